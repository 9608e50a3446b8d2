// Climate settings and work tables of the daily climate step that no other topic holds (no
// include guard: see state_macros.hpp).
// Measured climate files named in "file.cio".
// Day values.
VELK_SCALAR(float, half_hour_rain_fraction_day, 0.0f)  // fraction of the day's rain in its wettest half hour, drawn by the last rainfall distribution
VELK_ARRAY(float, shared_step_precipitation, (step_dim))  // step precipitation of the last HRU that generated its precipitation, kept for the other HRUs of its subbasin (mm)
// Work tables of the measured readers: the day's record of every gauge, refilled each day.
VELK_ARRAY(float, gage_day_precipitation, (climate_gage_dim))           // precipitation of the day at each gauge (mm; below -97 missing)
VELK_ARRAY(float, gage_step_precipitation, (climate_gage_dim, step_dim))  // precipitation of each step of the day at each gauge of a sub-daily file (mm)
VELK_ARRAY(float, gage_day_max_temperature, (climate_gage_dim))         // maximum temperature of the day at each gauge (deg C; below -97 missing)
VELK_ARRAY(float, gage_day_min_temperature, (climate_gage_dim))         // minimum temperature of the day at each gauge (deg C; below -97 missing)
VELK_ARRAY(float, gage_day_value, (climate_gage_dim))                   // radiation (MJ/m2), humidity (fraction or dew point, deg C) or wind (m/s) of the day at each gauge, for the reader running
