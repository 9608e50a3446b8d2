// Subbasin climate tables, forecast tables, elevation bands, unit hydrograph, channels and output sums.
VELK_ARRAY(float, sub_month_humidity_change, (subbasin_dim, 12))        // climate-change shift added to the day's relative humidity (fraction), per subbasin and month
VELK_ARRAY(float, sub_month_radiation_change, (subbasin_dim, 12))       // climate-change shift added to the day's solar radiation (MJ/m2), per subbasin and month
VELK_ARRAY(float, sub_month_precipitation_change, (subbasin_dim, 12))   // climate-change change of precipitation (percent), per subbasin and month
VELK_ARRAY(float, sub_month_temperature_change, (subbasin_dim, 12))     // climate-change shift added to the day's maximum, minimum and mean air temperature (deg C)
VELK_ARRAY(float, sub_band_snowfall_temperature, (10, subbasin_dim))    // snowfall temperature of each elevation band (deg C)
VELK_ARRAY(float, sub_band_melt_temperature, (10, subbasin_dim))        // snowmelt base temperature of each elevation band (deg C)
VELK_ARRAY(float, sub_band_melt_factor_max, (10, subbasin_dim))         // melt factor of each elevation band on June 21 (mm)
VELK_ARRAY(float, sub_band_melt_factor_min, (10, subbasin_dim))         // melt factor of each elevation band on December 21 (mm)
VELK_ARRAY(float, sub_band_snow_temperature_lag, (10, subbasin_dim))    // snowpack temperature lag factor of each elevation band (0 to 1)
VELK_ARRAY(float, sub_step_surface_runoff, (subbasin_dim, step_dim))    // surface runoff of the subbasin in each time step of the day (mm)
VELK_ARRAY(float, sub_step_water_temperature, (subbasin_dim, step_dim))  // temperature of the subbasin's outflow in each time step (deg C)
VELK_ARRAY(float, sub_unit_hydrograph, (subbasin_dim, 3 * step_dim + 1))  // ordinates of the subbasin's sub-daily unit hydrograph
VELK_ARRAY(float, ch_conductivity, (2, channel_dim))                    // effective hydraulic conductivity of the channel bed (mm/h)
VELK_ARRAY(float, ch_manning_n, (2, channel_dim))                       // Manning roughness coefficient: row 1 tributary channel (held within 0.005 to 0.7)
VELK_ARRAY(float, ch_slope, (2, channel_dim))                           // channel slope (m/m): row 1 tributary channel (1e-4 when the file gives 0 or less)
VELK_ARRAY(float, ch_width, (2, channel_dim))                           // channel width (m): row 1 tributary channel, row 2 main channel
VELK_ARRAY(float, ch_length, (channel_dim))                             // length of the main channel of each reach (km), from the reach file
VELK_ARRAY(float, ch_depth, (channel_dim))                              // depth of the main channel of each reach (m), which the channel degradation changes
VELK_ARRAY(float, ch_side_slope, (channel_dim))                         // side slope of the main channel banks of each reach
VELK_ARRAY(float, ch_initial_depth, (channel_dim))                      // depth of the main channel as read from the reach file (m)
VELK_ARRAY(float, sub_day_pet, (channel_dim))                           // potential evapotranspiration of the subbasin today (mm)
VELK_ARRAY(float, sub_band_elevation, (10, subbasin_dim))               // mean elevation of each of up to ten elevation bands of the subbasin (m), from the subbasin file
VELK_ARRAY(float, sub_band_fraction, (10, subbasin_dim))                // fraction of the subbasin's area in each elevation band, from the subbasin file
VELK_ARRAY(float, sub_month_half_hour_rain_fraction, (12, subbasin_dim))  // weather generator: fraction of a day's rain that falls in its wettest half hour
VELK_ARRAY(float, sub_month_mean_dewpoint, (12, subbasin_dim))          // weather generator: mean dew-point temperature per month and subbasin (deg C)
VELK_ARRAY(float, sub_month_precipitation_factor, (12, subbasin_dim))   // weather generator: multiplier of the generated daily precipitation amount per month and subbasin
VELK_ARRAY(float, sub_month_mean_solar_radiation, (12, subbasin_dim))   // weather generator: mean daily solar radiation per month and subbasin (MJ/m2)
VELK_ARRAY(float, sub_month_mean_min_temperature, (12, subbasin_dim))   // weather generator: mean daily minimum air temperature per month and subbasin (deg C)
VELK_ARRAY(float, sub_month_mean_max_temperature, (12, subbasin_dim))   // weather generator: mean daily maximum air temperature per month and subbasin (deg C)
VELK_ARRAY(float, sub_month_min_temperature_deviation, (12, subbasin_dim))  // weather generator: standard deviation of the daily minimum temperature per month and subbasin (deg C)
VELK_ARRAY(float, sub_month_max_temperature_deviation, (12, subbasin_dim))  // weather generator: standard deviation of the daily maximum temperature per month and subbasin (deg C)
VELK_ARRAY(float, sub_month_mean_wind_speed, (12, subbasin_dim))        // weather generator: mean daily wind speed per month and subbasin (m/s)
VELK_ARRAY(float, sub_month_precipitation_stats, (12, 3, subbasin_dim))  // weather generator: 1 mean wet-day amount (mm), 2 its standard deviation (mm), 3 skew, per month and subbasin
VELK_ARRAY(float, sub_month_wet_day_probabilities, (3, 12, subbasin_dim))  // weather generator: 1 P(wet after dry), 2 P(wet after wet), 3 wet-day fraction, per month and subbasin
VELK_ARRAY(float, forecast_month_mean_min_temperature, (12, forecast_dim))  // forecast statistics: mean daily minimum air temperature per month and forecast region (deg C)
VELK_ARRAY(float, forecast_month_mean_max_temperature, (12, forecast_dim))  // forecast statistics: mean daily maximum air temperature per month and forecast region (deg C)
VELK_ARRAY(float, forecast_month_min_temperature_deviation, (12, forecast_dim))  // forecast statistics: standard deviation of the daily minimum temperature per month and forecast region (deg C)
VELK_ARRAY(float, forecast_month_max_temperature_deviation, (12, forecast_dim))  // forecast statistics: standard deviation of the daily maximum temperature per month and forecast region (deg C)
VELK_ARRAY(float, forecast_month_precipitation_stats, (12, 3, forecast_dim))  // forecast statistics: as sub_month_precipitation_stats, per month and forecast region
VELK_ARRAY(float, forecast_month_wet_day_probabilities, (3, 12, forecast_dim))  // forecast statistics: as sub_month_wet_day_probabilities, per month and forecast region
VELK_ARRAY(float, sub_month_sums, (sub_row_length, subbasin_dim))       // sums of the current month per subbasin output column and subbasin
VELK_ARRAY(float, sub_run_sums, (sub_row_length, subbasin_dim))         // sums of the pass (from the first printed year) per subbasin output column and subbasin
VELK_ARRAY(float, sub_year_sums, (sub_row_length, subbasin_dim))        // sums of the current year per subbasin output column and subbasin
VELK_ARRAY(int32_t, sub_print_codes, (sub_row_length))                  // subbasin output columns chosen in "file.cio"
VELK_ARRAY(int32_t, sub_output_column_start, (sub_row_length))          // start position of each subbasin output column in a line
