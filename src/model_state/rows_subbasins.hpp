// Subbasins: parameters, deposition, the day values summed over the HRUs, tropical dormancy windows.
VELK_ARRAY(float, sub_cn_coefficient, (subbasin_dim))                   // coefficient of the retention update of the plant-evapotranspiration curve-number methods
VELK_ARRAY(float, sub_co2_concentration, (subbasin_dim))                // atmospheric CO2 concentration over the subbasin (ppmv), from the subbasin file
VELK_ARRAY(float, sub_min_day_length, (subbasin_dim))                   // shortest day length of the year at the subbasin's latitude (hours)
VELK_ARRAY(float, sub_dry_nitrate_deposition, (subbasin_dim))           // dry deposition of nitrate on the subbasin (kg N/ha), from the atmospheric deposition file
VELK_ARRAY(float, sub_dry_ammonium_deposition, (subbasin_dim))          // dry deposition of ammonium (kg N/ha)
VELK_ARRAY(float, sub_rain_nitrate_conc_month_series, (deposition_month_dim, subbasin_dim))  // nitrate concentration of rainfall (mg N/L) per month of the deposition series and subbasin
VELK_ARRAY(float, sub_rain_ammonium_conc_month_series, (deposition_month_dim, subbasin_dim))  // ammonium concentration of rainfall (mg N/L) per month of the deposition series and subbasin
VELK_ARRAY(float, sub_dry_nitrate_deposition_month_series, (deposition_month_dim, subbasin_dim))  // dry deposition of nitrate (kg N/ha) per month of the deposition series and subbasin
VELK_ARRAY(float, sub_dry_ammonium_deposition_month_series, (deposition_month_dim, subbasin_dim))  // dry deposition of ammonium (kg N/ha) per month of the deposition series and subbasin
VELK_ARRAY(int32_t, sub_forecast_region, (subbasin_dim))                // forecast region of the subbasin: the column of the forecast tables that the generator takes
VELK_ARRAY(float, sub_hargreaves_coefficient, (subbasin_dim))           // coefficient of the Hargreaves potential-evapotranspiration equation
VELK_ARRAY(float, sub_step_runoff_carryover, (subbasin_dim, 4 * step_dim))  // surface runoff (mm) that the convolution of the subbasin's time-step runoff with its unit hydrograph places on time steps after the current day, by subbasin and step counted from the first step of the next day
VELK_ARRAY(float, sub_step_sediment_carryover, (subbasin_dim, 4 * step_dim))  // sediment that the same convolution places after the current day
VELK_ARRAY(int32_t, sub_first_hru, (subbasin_dim))                      // number of the subbasin's first HRU
VELK_ARRAY(int32_t, sub_hru_count, (subbasin_dim))                      // number of HRUs in the subbasin, from the subbasin file
VELK_ARRAY(int32_t, sub_humidity_gage, (subbasin_dim))                  // number of the relative-humidity gage whose measured record the subbasin uses, from the subbasin file
VELK_ARRAY(int32_t, sub_precip_class, (subbasin_dim))                   // annual-precipitation class of the subbasin for the urban regression-load equations
VELK_ARRAY(int32_t, sub_monthly_rh_flag, (subbasin_dim))                // 1: the monthly humidity row of the subbasin's weather-generator file holds relative humidity (fraction)
VELK_ARRAY(int32_t, sub_precip_gage, (subbasin_dim))                    // number of the precipitation gage whose measured record the subbasin uses, from the subbasin file
VELK_ARRAY(int32_t, sub_solar_gage, (subbasin_dim))                     // number of the solar-radiation gage
VELK_ARRAY(int32_t, sub_unit_hydrograph_steps, (subbasin_dim))          // number of ordinates of the subbasin's sub-daily unit hydrograph in sub_unit_hydrograph
VELK_ARRAY(int32_t, sub_temp_gage, (subbasin_dim))                      // number of the temperature gage
VELK_ARRAY(int32_t, sub_wind_gage, (subbasin_dim))                      // number of the wind-speed gage
VELK_ARRAY(float, sub_cos_latitude, (subbasin_dim))                     // cosine of the subbasin's latitude
VELK_ARRAY(float, sub_sin_latitude, (subbasin_dim))                     // sine of the subbasin's latitude
VELK_ARRAY(float, sub_annual_wet_days, (subbasin_dim))                  // mean number of days with precipitation in a year at the subbasin's weather station
VELK_ARRAY(float, sub_annual_heat_units, (subbasin_dim))                // annual heat units of the subbasin (deg C x days)
VELK_ARRAY(float, sub_precip_lapse_rate, (subbasin_dim))                // precipitation lapse rate of the subbasin (mm)
VELK_ARRAY(float, sub_rain_ammonium_conc, (subbasin_dim))               // ammonium concentration of rainfall on the subbasin (mg N/L), from the atmospheric deposition file
VELK_ARRAY(float, sub_rain_nitrate_conc, (subbasin_dim))                // nitrate concentration of rainfall (mg N/L), from the atmospheric deposition file
VELK_ARRAY(float, sub_less_persistent_bacteria_day, (subbasin_dim))     // less persistent bacteria leaving the subbasin's HRUs today
VELK_ARRAY(float, sub_persistent_bacteria_day, (subbasin_dim))          // persistent bacteria leaving the subbasin's HRUs today (in runoff solution and with sediment)
VELK_ARRAY(float, sub_top_layer_bulk_density, (subbasin_dim))           // bulk density of the top soil layer averaged over the subbasin's HRUs by their share (Mg/m3)
VELK_ARRAY(float, sub_cbod_day, (subbasin_dim))                         // carbonaceous biochemical oxygen demand leaving the subbasin today (kg)
VELK_ARRAY(float, sub_chlorophyll_a_day, (subbasin_dim))                // chlorophyll-a leaving the subbasin today (kg)
VELK_ARRAY(float, sub_sand_yield_day, (subbasin_dim))                   // sand in the subbasin's sediment yield today (t)
VELK_ARRAY(float, sub_silt_yield_day, (subbasin_dim))                   // silt in the subbasin's sediment yield today (t)
VELK_ARRAY(float, sub_clay_yield_day, (subbasin_dim))                   // clay in the subbasin's sediment yield today (t)
VELK_ARRAY(float, sub_small_aggregate_yield_day, (subbasin_dim))        // small aggregates in the subbasin's sediment yield today (t)
VELK_ARRAY(float, sub_large_aggregate_yield_day, (subbasin_dim))        // large aggregates in the subbasin's sediment yield today (t)
VELK_ARRAY(float, sub_dissolved_oxygen_day, (subbasin_dim))             // dissolved oxygen leaving the subbasin today (kg)
VELK_ARRAY(float, sub_elevation, (subbasin_dim))                        // mean elevation of the subbasin (m), from the subbasin file
VELK_ARRAY(float, sub_et_day, (subbasin_dim))                           // actual evapotranspiration of the subbasin today (mm)
VELK_ARRAY(float, sub_watershed_fraction, (subbasin_dim))               // fraction of the watershed area that lies in the subbasin (sub_area_km2 over the watershed area)
VELK_ARRAY(float, sub_groundwater_nitrate_day, (subbasin_dim))          // nitrate in the subbasin's groundwater flow today (kg N/ha)
VELK_ARRAY(float, sub_groundwater_soluble_p_day, (subbasin_dim))        // soluble phosphorus in the subbasin's groundwater flow today (kg P/ha)
VELK_ARRAY(float, sub_groundwater_flow_day, (subbasin_dim))             // groundwater flow of the subbasin to the stream today (mm over the subbasin's land
VELK_ARRAY(float, sub_deep_return_flow_day, (subbasin_dim))             // return flow from the deep aquifer of the subbasin today (mm over the subbasin's land)
VELK_ARRAY(float, sub_area_km2, (subbasin_dim))                         // area of the subbasin (km2), from the subbasin file
VELK_ARRAY(float, sub_latitude, (subbasin_dim))                         // latitude of the subbasin (degrees), from the subbasin file
VELK_ARRAY(float, sub_lateral_flow_day, (subbasin_dim))                 // lateral flow of the subbasin to the stream today (mm over the subbasin's land)
VELK_ARRAY(float, sub_tile_flow_day, (subbasin_dim))                    // drain flow of the subbasin today (mm over the subbasin's land) that goes, times the subbasin area
VELK_ARRAY(float, sub_lateral_nitrate_day, (subbasin_dim))              // nitrate in the subbasin's lateral flow today (kg N/ha)
VELK_ARRAY(float, sub_top_layer_active_p, (subbasin_dim))               // active mineral phosphorus of the top soil layer averaged over the subbasin's HRUs by their share (kg P/ha), rebuilt each day by the sediment-attached phosphorus loss and read by its subbasin-level form
VELK_ARRAY(float, sub_topsoil_stable_p, (subbasin_dim))                 // stable mineral phosphorus of the top soil layer averaged over the subbasin's HRUs by their share today (kg P/ha)
VELK_ARRAY(float, sub_day_surface_no3, (subbasin_dim))                  // nitrate in the subbasin's surface runoff today (kg N/ha)
VELK_ARRAY(float, sub_topsoil_organic_n, (subbasin_dim))                // organic nitrogen of the top soil layer averaged over the subbasin's HRUs by their share (kg N/ha)
VELK_ARRAY(float, sub_topsoil_organic_p, (subbasin_dim))                // organic phosphorus of the top soil layer averaged over the subbasin's HRUs by their share today (kg P/ha), as for sub_top_layer_active_p
VELK_ARRAY(float, sub_day_rain_and_snowmelt, (subbasin_dim))            // water reaching the ground in the subbasin today (mm)
VELK_ARRAY(float, sub_day_surface_runoff, (subbasin_dim))               // surface runoff of the subbasin reaching the channel today (mm over the subbasin's land)
VELK_ARRAY(float, sub_day_sediment_active_p, (subbasin_dim))            // active mineral phosphorus attached to the subbasin's sediment today (kg P/ha)
VELK_ARRAY(float, sub_day_sediment_stable_p, (subbasin_dim))            // stable mineral phosphorus attached to the subbasin's sediment today (kg P/ha)
VELK_ARRAY(float, sub_day_sediment_yield, (subbasin_dim))               // sediment yield of the subbasin today (t), the sum of the HRU yields
VELK_ARRAY(float, sub_day_percolation, (subbasin_dim))                  // percolation out of the bottom of the soil profile in the subbasin today (mm over the subbasin's land)
VELK_ARRAY(float, sub_day_tile_no3, (subbasin_dim))                     // nitrate in the subbasin's tile flow today (kg N/ha)
VELK_ARRAY(float, sub_day_snowmelt, (subbasin_dim))                     // snowmelt in the subbasin today (mm over the subbasin's land)
VELK_ARRAY(float, sub_day_soluble_p, (subbasin_dim))                    // soluble phosphorus in the subbasin's surface runoff today (kg P/ha)
VELK_ARRAY(float, sub_day_soluble_pesticide, (subbasin_dim))            // soluble load of the routed_pesticide leaving the subbasin today (mg)
VELK_ARRAY(float, sub_day_sorbed_pesticide, (subbasin_dim))             // sorbed load of the routed_pesticide leaving the subbasin today (mg)
VELK_ARRAY(float, sub_day_precipitation, (subbasin_dim))                // precipitation on the subbasin today (mm)
VELK_ARRAY(float, sub_day_gauge_precipitation, (subbasin_dim))          // precipitation of the subbasin today as the measured-precipitation reader writes it for each HRU's subbasin (mm)
VELK_ARRAY(float, hru_day_pet, (hru_dim))                               // potential evapotranspiration of the HRU today (mm), kept for hru_pet_window
VELK_ARRAY(float, hru_precipitation_window, (window_size, hru_dim))     // the last window_size daily values of sub_day_gauge_precipitation of the HRU's subbasin (mm)
VELK_ARRAY(float, hru_pet_window, (window_size, hru_dim))               // the last window_size daily values of hru_day_pet of the HRU (mm)
VELK_ARRAY(int32_t, hru_window_count, (hru_dim))                        // number of days held in the HRU's two windows (0 to window_size)
VELK_ARRAY(float, sub_day_field_capacity, (subbasin_dim))               // soil water of the subbasin's soil profiles at field capacity today (mm over the subbasin's land)
VELK_ARRAY(float, sub_day_surface_runoff_generated, (subbasin_dim))     // surface runoff generated in the subbasin today before the surface-runoff lag (mm)
VELK_ARRAY(float, sub_day_soil_water, (subbasin_dim))                   // soil water of the subbasin's soil profiles today (mm over the subbasin's land)
VELK_ARRAY(float, sub_time_of_concentration, (subbasin_dim))            // time of concentration of the subbasin (h)
VELK_ARRAY(float, sub_day_transmission_loss, (subbasin_dim))            // transmission losses in the subbasin's tributary channels today (mm)
VELK_ARRAY(float, sub_day_yield_temperature, (subbasin_dim))            // sum over the subbasin's HRUs of today's water yield times HRU share times (mm x deg C)
VELK_ARRAY(float, sub_day_water_yield, (subbasin_dim))                  // water yield of the subbasin today (mm over the subbasin's land)
VELK_ARRAY(float, sub_day_organic_n, (subbasin_dim))                    // organic nitrogen leaving the subbasin with sediment today (kg N/ha)
VELK_ARRAY(float, sub_day_organic_p, (subbasin_dim))                    // organic phosphorus leaving the subbasin with sediment today (kg P/ha)
VELK_ARRAY(float, sub_vegetated_fraction, (subbasin_dim))               // share of the subbasin's area in HRUs whose land cover at the start of the run has a radiation-use efficiency above 1e-6 in the plant database
VELK_ARRAY(int32_t, sub_gis_id, (subbasin_dim))                         // GIS number of the subbasin, taken from its subbasin command in the routing configuration
VELK_ARRAY(float, sub_temperature_lapse_rate, (subbasin_dim))           // air-temperature lapse rate of the subbasin (deg C), from the subbasin file
VELK_ARRAY(float, sub_annual_mean_temperature, (subbasin_dim))          // mean annual air temperature of the subbasin (deg C)
VELK_ARRAY(float, sub_day_usle_product, (subbasin_dim))                 // product of the USLE factors averaged over the subbasin's HRUs by their share, today
VELK_ARRAY(float, sub_weather_station_elevation, (subbasin_dim))        // elevation of the subbasin's weather station (m), from the weather-generator file
VELK_ARRAY(float, sub_weather_file_header_value, (subbasin_dim))        // first header value of the subbasin's weather-generator file (the line after its title)
VELK_ARRAY(float, sub_topsoil_pesticide, (pesticide_used_dim, subbasin_dim))  // top-soil pesticide of the subbasin per simulated-pesticide slot and subbasin (kg/ha)
