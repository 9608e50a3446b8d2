#pragma once
// Climate: measured and generated weather, sub-daily rainfall (the random streams: numerics).
// What the other subsystems may call.
#include <cstdint>

#include "numerics/numerics.hpp"

namespace velk {

// Daily climate: measured records and the weather generator -------------------------------
// Measured climate files stay open for the run in these slots: precipitation file i {100, i},
// temperature file i {118, i}, solar radiation {137}, relative humidity {138}, wind speed {139},
// potential evapotranspiration {140}. Run control rewinds them between passes and re-reads their
// headings (4 lines of each precipitation and temperature file, 1 of each other file).

// Opens every named climate file, reads its headings and the gauge elevations, and checks the
// gauge counts and the gauges that the subbasins use.
void open_climate_files();
// The weather of the day for every HRU: measured records, generated values shared by the HRUs
// of a subbasin, then the climate-change shifts and the elevation bands.
void update_daily_climate();

// Measured records of the day for every HRU; a missing value is generated once per subbasin.
void read_precipitation_records();
void read_temperature_records();
void read_radiation_records();
void read_humidity_records();
void read_wind_records();
// The watershed's potential evapotranspiration of the day from its file, into pet_read_day.
void read_potential_et_record();

// Weather generator for HRU h.
void generate_precipitation(int32_t h);
void disaggregate_daily_rain(int32_t h);
void compute_max_radiation(int32_t h);
void generate_temperature_deviates(int32_t h);
void generate_temperatures(int32_t h);
void generate_solar_radiation(int32_t h);
void generate_relative_humidity(int32_t h);
void generate_wind_speed(int32_t h);

// Monthly climate-change shifts of every HRU's day, then the elevation bands of its subbasin.
void apply_climate_change_shifts();
void apply_elevation_bands();

// 2 (wet) when a day's precipitation reaches 0.1 mm, else 1 (dry).
inline int32_t wet_day_state_of(float precipitation) { return precipitation >= 0.1f ? 2 : 1; }

}  // namespace velk
