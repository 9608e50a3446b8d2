// Multi-valued HRU state: time steps, lag stores, random streams, bands, water use, pesticides, output rows.
VELK_ARRAY(float, hru_step_radiation_fraction, (hru_dim, step_dim))     // fraction of the day's solar radiation on the HRU that falls in each time step of the day
VELK_ARRAY(float, step_precipitation_record, (step_dim))                // work row of the daily climate step (mm)
VELK_ARRAY(float, hru_step_precipitation, (hru_dim, step_dim))          // precipitation of each time step of the day on the HRU (mm), by HRU and step
VELK_ARRAY(float, precip_step_day, (step_dim + 1))                      // precipitation of the steps of the current HRU's day (mm): element 1 is 0, element k + 1 holds step k
VELK_HRU_ARRAY(float, hru_subsurface_lag_store, (4, hru_dim))               // lag stores of the HRU's subsurface flow (mm)
VELK_HRU_ARRAY(float, pnd_nitrogen_settling_rate, (2, hru_dim))             // nitrogen settling rate of the HRU's pond (m/day)
VELK_ARRAY(float, wet_nitrogen_settling_rate, (2, hru_dim))             // nitrogen settling rate of the HRU's wetland (m/day), elements as for pnd_nitrogen_settling_rate
VELK_HRU_ARRAY(float, pnd_phosphorus_settling_rate, (2, hru_dim))           // phosphorus settling rate of the HRU's pond (m/day), elements as for pnd_nitrogen_settling_rate
VELK_ARRAY(float, wet_phosphorus_settling_rate, (2, hru_dim))           // phosphorus settling rate of the HRU's wetland (m/day), elements as for pnd_nitrogen_settling_rate
VELK_HRU_ARRAY(float, hru_cn_shape_coefficients, (2, hru_dim))              // the two shape coefficients w1, w2 of the HRU's retention curve for the soil-moisture curve-number method
VELK_ARRAY(float, hru_weather_residuals, (3, hru_dim))                  // the day's correlated residuals of the weather generator for the HRU
VELK_ARRAY(float, hru_previous_weather_residuals, (3, hru_dim))         // the previous day's residuals, same elements
VELK_ARRAY(float, hru_surface_lag_store, (17, hru_dim))                 // surface-runoff lag stores of the HRU, by slot (mm)
VELK_ARRAY(int32_t, hru_random_seeds, (10, hru_dim))                    // state of the HRU's ten random-number streams
VELK_ARRAY(float, hru_band_precipitation, (10, hru_dim))                // precipitation of each of the HRU's ten elevation bands on the day (mm)
VELK_ARRAY(float, hru_band_snow, (10, hru_dim))                         // snow water of each elevation band of the HRU (mm)
VELK_ARRAY(float, hru_band_snow_temperature, (10, hru_dim))             // snow-pack temperature of each elevation band of the HRU (deg C)
VELK_ARRAY(float, hru_band_mean_temperature, (10, hru_dim))             // mean air temperature of each elevation band of the HRU on the day (deg C)
VELK_ARRAY(float, hru_band_min_temperature, (10, hru_dim))              // minimum air temperature of each elevation band of the HRU on the day (deg C)
VELK_ARRAY(float, hru_band_max_temperature, (10, hru_dim))              // maximum air temperature of each elevation band of the HRU on the day (deg C)
VELK_ARRAY(float, hru_deep_water_use, (12, hru_dim))                    // water taken from the HRU's deep aquifer on each day of the month (10^4 m3/day)
VELK_ARRAY(float, hru_pond_water_use, (12, hru_dim))                    // water taken from the HRU's pond on each day of the month (10^4 m3/day), by month and HRU
VELK_ARRAY(float, hru_shallow_water_use, (12, hru_dim))                 // water taken from the HRU's shallow aquifer on each day of the month (10^4 m3/day), by month and HRU
VELK_ARRAY(float, rch_rating_table, (13, channel_dim))                  // geometry and rating of each reach's main channel from its width, depth, side slope, length (m2)
VELK_ARRAY(float, hru_waterway_rating_table, (13, hru_dim))             // geometry and rating of the HRU's grassed waterway
VELK_ARRAY(float, hru_30day_water_balance, (30, hru_dim))               // precipitation minus surface runoff minus potential evapotranspiration of the HRU on each of the last 30 days (mm)
VELK_ARRAY(float, hru_30day_pet, (30, hru_dim))                         // potential evapotranspiration of the HRU on each of the last 30 days (mm)
VELK_HRU_ARRAY(float, hru_30day_heads, (3, hru_dim))                        // the HRU's 30-day sums from slot 1 to the slot of its last moisture-index day, added in slot order: 1 water balance, 2 potential evapotranspiration (mm); 3 that slot (0: none yet)
VELK_HRU_ARRAY(float, pest_hru_foliage, (pesticide_used_dim, hru_dim))      // pesticide on the plant foliage of the HRU (kg/ha), by watershed pesticide number and HRU
VELK_ARRAY(float, pest_hru_enrichment_ratio, (pesticide_used_dim, hru_dim))  // enrichment ratio of the sorbed pesticide in the HRU's sediment, by pesticide and HRU
VELK_ARRAY(float, pest_hru_sediment_yield, (pesticide_used_dim, hru_dim))  // pesticide sorbed to the sediment leaving the HRU on the day (kg/ha), by pesticide and HRU
VELK_ARRAY(float, pest_hru_runoff_yield, (pesticide_used_dim, hru_dim))  // pesticide dissolved in the surface runoff leaving the HRU on the day (kg/ha), by pesticide and HRU
VELK_HRU_ARRAY(float, pest_hru_surface_partition_storage, (pesticide_used_dim, hru_dim))  // partition storage of the HRU's first soil layer for each pesticide
VELK_ARRAY(float, pest_hru_lag_store, (pesticide_used_dim, 3, hru_dim))  // lag stores of pesticide leaving the HRU, by pesticide, form and HRU
VELK_ARRAY(float, pest_hru_run_sums, (pesticide_used_dim, 4, hru_dim))  // whole-pass sums of pest_hru_day_values
VELK_ARRAY(float, pest_hru_day_values, (pesticide_used_dim, 4, hru_dim))  // pesticide loads of the HRU on the day, by pesticide, quantity and HRU (mg)
VELK_ARRAY(float, pest_hru_month_sums, (pesticide_used_dim, 4, hru_dim))  // monthly sums of pest_hru_day_values
VELK_ARRAY(float, pest_hru_year_sums, (pesticide_used_dim, 4, hru_dim))  // yearly sums of pest_hru_day_values
VELK_ARRAY(int32_t, hru_print_codes, (hru_row_length))                  // numbers of the columns of the HRU output row that the HRU output files print, in print order
VELK_ARRAY(float, hru_month_sums, (73, hru_dim))                        // monthly HRU accumulator: column c of an HRU holds the sum over the month of the HRU output variable of column c
VELK_ARRAY(float, hru_year_sums, (73, hru_dim))                         // yearly HRU accumulator, same columns
VELK_ARRAY(float, hru_run_sums, (73, hru_dim))                          // whole-pass HRU accumulator, same columns
VELK_ARRAY(float, impound_month_sums, (40, hru_dim))                    // monthly impoundment accumulator
VELK_ARRAY(float, impound_year_sums, (40, hru_dim))                     // yearly impoundment accumulator, same columns
VELK_ARRAY(float, impound_run_sums, (40, hru_dim))                      // whole-pass impoundment accumulator, same columns
VELK_ARRAY(float, pest_lateral_yield, (pesticide_used_dim))             // pesticide carried by lateral flow out of the current HRU on the day (kg/ha)
VELK_ARRAY(int32_t, pest_list_db_number, (pesticide_used_dim))          // pesticide database record of each pesticide used in the watershed
VELK_ARRAY(float, pest_leached_yield, (pesticide_used_dim))             // pesticide leached below the soil profile of the current HRU on the day (kg/ha)
VELK_ARRAY(float, pest_basin_applied, (pesticide_used_dim))             // pesticide applied in the watershed after the skip years
VELK_ARRAY(float, pest_basin_decayed, (pesticide_used_dim))             // pesticide decayed on the foliage and in the soil in the watershed after the skip years
