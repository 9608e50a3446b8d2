// Values of "file.cio", the basin parameter file and the databases that no other topic holds:
// file names, gauge counts, output switches, a few basin settings and the fixed-size name tables
// (no include guard: see state_macros.hpp). The database name tables are indexed by record number.

// "file.cio": file names.
VELK_SCALAR(FixedText<13>, routing_config_file_name, FixedText<13>())  // routing configuration file
VELK_SCALAR(FixedText<13>, forecast_file_name, FixedText<13>())   // forecast-region weather statistics file (blank: no forecast)
VELK_SCALAR(FixedText<13>, basin_file_name, FixedText<13>())      // basin parameter file
VELK_SCALAR(FixedText<13>, plant_db_name, FixedText<13>())        // plant database
VELK_SCALAR(FixedText<13>, tillage_db_name, FixedText<13>())      // tillage database
VELK_SCALAR(FixedText<13>, pesticide_db_name, FixedText<13>())    // pesticide database
VELK_SCALAR(FixedText<13>, fertilizer_db_name, FixedText<13>())   // fertilizer database
VELK_SCALAR(FixedText<13>, urban_db_name, FixedText<13>())        // urban database
// "file.cio": measured climate gauges.
VELK_SCALAR(int32_t, precip_file_count, 0)          // precipitation gauge files in use (at most 18)
VELK_SCALAR(int32_t, precip_gage_count, 0)          // precipitation gauges in all files
VELK_SCALAR(int32_t, precip_gages_per_file, 0)      // precipitation gauges per file (10 when not positive)
VELK_SCALAR(int32_t, temp_file_count, 0)            // temperature gauge files in use (at most 18)
VELK_SCALAR(int32_t, temp_gage_count, 0)            // temperature gauges in all files
VELK_SCALAR(int32_t, temp_gages_per_file, 0)        // temperature gauges per file (10 when not positive)
VELK_SCALAR(int32_t, solar_gage_count, 0)           // solar radiation gauges
VELK_SCALAR(int32_t, humidity_gage_count, 0)        // relative humidity gauges
VELK_SCALAR(int32_t, wind_gage_count, 0)            // wind speed gauges
// "file.cio": output switches of the optional tail.
VELK_SCALAR(int32_t, hourly_output_flag, 0)         // above 0: "hourq.out" is written
VELK_SCALAR(int32_t, soil_water_output_flag, 0)     // above 0: "output.swr" is written
VELK_SCALAR(int32_t, soil_nutrient_output_flag, 0)  // 1: "output.snu" is written
VELK_SCALAR(int32_t, sediment_routing_flag, 0)      // 0: a route command fed by its own reach number passes its sediment through
VELK_SCALAR(int32_t, binary_output_flag, 0)         // 1: unformatted twins of the HRU, subbasin and reach files are written
VELK_SCALAR(int32_t, water_quality_output_flag, 0)  // 1: "output.wql" is written

// Basin parameter file values that no other topic holds.
VELK_SCALAR(FixedText<13>, water_quality_file_name, FixedText<13>())  // basin water-quality file
VELK_SCALAR(int32_t, cn_method, 0)                  // daily curve number: 0 soil moisture, 1 plant ET, 2 plant ET with the retention capped
VELK_SCALAR(float, denitrification_rate_coef, 0.0f)  // denitrification rate coefficient
VELK_SCALAR(float, denitrification_water_threshold, 0.0f)  // soil water factor at or above which denitrification occurs
VELK_SCALAR(float, channel_sediment_min_velocity, 0.0f)  // peak channel velocity below which simplified channel sediment routing does nothing (m/s)
VELK_SCALAR(float, splash_depth_decay_coef, 0.0f)   // decrease of splash detachment with surface water depth (sub-daily erosion)
VELK_SCALAR(int32_t, channel_erosion_model, 0)      // sub-daily channel sediment method: 0 Bagnold, 1 Brownlie, 2 Yang
VELK_SCALAR(float, basin_drain_radius, 0.0f)        // drain radius, default of the HRUs (mm)
VELK_SCALAR(int32_t, tile_drain_equation_flag, 0)   // 1: tile flow by the drain-spacing equations
VELK_SCALAR(int32_t, water_table_depth_method, 0)   // 0: water table depth from the whole profile's water; otherwise layer by layer
VELK_SCALAR(int32_t, drain_property_estimate_flag, 0)  // 1: the drain-spacing routine first estimates two soil drainage properties
VELK_SCALAR(float, water_uptake_dist_param, 0.0f)   // water uptake distribution parameter (10)
VELK_SCALAR(float, water_uptake_norm, 0.0f)         // 1 - exp(-water_uptake_dist_param)
VELK_SCALAR(float, n_uptake_norm, 0.0f)             // 1 - exp(-n_uptake_dist_param)
VELK_SCALAR(float, p_uptake_norm, 0.0f)             // 1 - exp(-p_uptake_dist_param)
VELK_SCALAR(float, active_humus_fraction, 0.0f)     // fraction of the humus in the active pool (0.02)

// Atmospheric deposition: start of the dated monthly series.
VELK_SCALAR(int32_t, deposition_start_month, 0)     // month of the first value of the series
VELK_SCALAR(int32_t, deposition_start_year, 0)      // year of the first value of the series

// Fixed-size name tables of the databases, by record number.
VELK_ARRAY(FixedText<4>, plant_db_code, (plant_db_dim))       // 4-character plant code ("WATR": water)
VELK_ARRAY(FixedText<8>, till_db_name, (tillage_db_dim))      // tillage implement name
VELK_ARRAY(FixedText<17>, pest_db_name, (pesticide_db_dim))   // pesticide name
VELK_ARRAY(FixedText<8>, fert_db_name, (fertilizer_db_dim))   // fertilizer name
VELK_ARRAY(FixedText<4>, urban_db_code, (urban_db_dim))       // 4-character urban land type code
VELK_ARRAY0(FixedText<4>, septic_db_code, (septic_row_dim))   // 4-character septic system type code
