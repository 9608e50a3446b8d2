// Run scalars with their start values: options, counters, the operation in progress, basin
// parameters and totals, file names. The rows are grouped by the initial-value block that gives
// them their start value; a block defines VELK_SCALAR_GROUP to its number and includes this file
// to reset its group (1 first block, 2 second, 3 third, 4 calendar and run settings, 5 fifth,
// 0 no block: the value read by the pre-scan stays). Without VELK_SCALAR_GROUP every row is seen.

#if !defined(VELK_SCALAR_GROUP) || VELK_SCALAR_GROUP == 0
VELK_SCALAR(float, window_ratio_threshold, 0.0f)     // PET/precipitation ratio threshold of the tropical dormancy test, from "window size.txt" (0.5 used when not positive)
#endif

#if !defined(VELK_SCALAR_GROUP) || VELK_SCALAR_GROUP == 1
VELK_SCALAR(int32_t, deposition_index_pending_flag, 1)  // 1 until the first simulated year has counted deposition_month_index
VELK_SCALAR(int32_t, land_use_update_index, 1)      // number of the next scheduled land-use update
VELK_SCALAR(int32_t, deposition_month_index, 0)     // months from the start of the dated deposition series to the current month
VELK_SCALAR(int32_t, snow_band_output_flag, 0)      // 1: "output.snw" is written
VELK_SCALAR(int32_t, mgt_output_flag, 0)            // 1: "output.mgt" is written
VELK_SCALAR(int32_t, impoundment_output_flag, 0)    // 1: "output.wtr" and "output.pot" are written
VELK_SCALAR(int32_t, year_index, 0)                 // simulation year of the pass, 1 .. year_count
VELK_SCALAR(int32_t, year_end_ops_flag, 0)          // 1 while a management-year advance forces the remaining heat-unit operations
VELK_SCALAR(int32_t, accumulated_day_count, 0)      // days counted by the forecast period
VELK_SCALAR(int32_t, forecast_active_flag, 0)       // 1 from the forecast start date on
VELK_SCALAR(int32_t, deposition_input_option, 0)    // deposition file form: 0 one line per subbasin, otherwise dated monthly series
VELK_SCALAR(int32_t, calendar_date_output_flag, 0)  // 1: daily lines carry month, day and year instead of the day of year
VELK_SCALAR(int32_t, till_op_tillage, 0)            // tillage database number of the operation being run
VELK_SCALAR(int32_t, fert_op_fertilizer, 0)         // fertilizer database number of the operation being run
VELK_SCALAR(int32_t, pest_op_pesticide, 0)          // pesticide database number of the operation being run
VELK_SCALAR(int32_t, hru_area_fraction_zero_flag, 0)  // 1: the start-up area pass sets the HRU area fractions of every subbasin command to 0
VELK_SCALAR(int32_t, velocity_depth_output_flag, 0)  // 1: "output.vel" and "output.dep" are written
VELK_SCALAR(int32_t, basin_peak_rate_factor, 0)   // basin peak rate factor of channel sediment routing, default of every reach (read as an integer)
VELK_SCALAR(int32_t, command_index, 0)              // routing configuration row being filled
VELK_SCALAR(float, basin_dormancy_threshold, -1.0f)  // day-length threshold of dormancy given to every HRU (h); 0 derives it from the latitude
VELK_SCALAR(float, basin_anion_exclusion_fraction, 0.0f)   // anion exclusion fraction of the porosity, default of the HRUs
VELK_SCALAR(float, basin_channel_organic_n, 0.0f)  // organic N content of eroded channel material, default of the reaches (mg/kg)
VELK_SCALAR(float, basin_channel_organic_p, 0.0f)  // organic P content of eroded channel material, default of the reaches (mg/kg)
VELK_SCALAR(float, basin_gw_no3_half_life, 0.0f)  // half-life of nitrate in the shallow aquifer, default of the HRUs (days)
VELK_SCALAR(float, basin_rain_nitrate_conc, 0.0f)         // nitrate concentration of rainfall, copied into every subbasin (mg/L)
VELK_SCALAR(float, ammonium_oxidation_rate_default, 0.0f)  // reach ammonium oxidation rate from the basin parameter file (1/day)
VELK_SCALAR(float, nitrite_oxidation_rate_default, 0.0f)   // reach nitrite oxidation rate from the basin parameter file (1/day)
VELK_SCALAR(float, organic_n_hydrolysis_rate_default, 0.0f)  // reach organic N hydrolysis rate from the basin parameter file (1/day)
VELK_SCALAR(float, organic_p_mineralization_rate_default, 0.0f)  // reach organic P mineralisation rate from the basin parameter file (1/day)
VELK_SCALAR(float, min_residue_decay_rate, 0.0f)    // lower bound of the daily fraction of fresh residue decomposed
VELK_SCALAR(float, plant_op_initial_lai, 0.0f)      // initial leaf area index given by the planting being run
VELK_SCALAR(float, plant_op_initial_biomass, 0.0f)  // initial biomass given by the planting being run (kg/ha)
VELK_SCALAR(float, op_curve_number, 0.0f)           // curve number given by the management operation being run
VELK_SCALAR(float, tile_flow_max_day, 0.0f)         // largest tile flow of a day (mm)
VELK_SCALAR(float, basin_tile_depth, 0.0f)        // tile drain depth, default of the HRUs (mm)
VELK_SCALAR(float, basin_impervious_layer_depth, 0.0f)  // depth to the impervious layer, default of the HRUs (mm)
VELK_SCALAR(float, basin_file_idle_value, 0.0f)     // basin parameter file value read and not used
VELK_SCALAR(float, basin_file_idle_value_2, 0.0f)   // second basin parameter file value read and not used
VELK_SCALAR(float, fert_op_amount, 0.0f)            // fertilizer amount of the operation being run (kg/ha)
VELK_SCALAR(float, fert_op_surface_fraction, 0.0f)  // fraction of that fertilizer put into the top 10 mm
VELK_SCALAR(float, harvest_kill_op_harvest_index, 0.0f)  // harvest index given by the harvest-and-kill operation being run
VELK_SCALAR(float, harvest_kill_op_residue_removal, 0.0f)  // residue removal fraction given by the harvest-and-kill operation being run
VELK_SCALAR(float, basin_lateral_conductivity_factor, 0.0f)  // lateral conductivity factor of drain spacing, default of the HRUs
VELK_SCALAR(float, basin_drain_pump_capacity, 0.0f)  // inflow limit of the drain-spacing method, default of the HRUs (mm/h)
VELK_SCALAR(float, basin_drain_spacing, 0.0f)     // distance between tile drains, default of the HRUs (mm)
VELK_SCALAR(float, basin_drain_depression_storage, 0.0f)  // depressional storage of the drain-spacing method, default of the HRUs (mm)
VELK_SCALAR(float, unit_hydrograph_time_base_adjust, 0.0f)  // hours added to the base time of the triangular sub-daily unit hydrograph (h)
VELK_SCALAR(float, crack_flow_remainder, 0.0f)      // crack flow of the day left after the layers are filled from the bottom up (mm)
VELK_SCALAR(float, irrigation_runoff_fraction, 0.0f)  // runoff fraction of the irrigation being applied
VELK_SCALAR(float, tile_water_table_height, 0.0f)   // height of the current HRU's water table above the impervious layer (mm)
#endif

#if !defined(VELK_SCALAR_GROUP) || VELK_SCALAR_GROUP == 2
VELK_SCALAR(float, pest_application_amount, 0.0f)   // amount of the pesticide operation being applied (kg/ha)
VELK_SCALAR(float, pest_application_depth, 0.0f)    // depth of the pesticide operation being applied (mm)
VELK_SCALAR(float, reach_sand_out_day, 0.0f)        // sand leaving the current reach on the day (t)
VELK_SCALAR(float, reach_silt_out_day, 0.0f)        // silt leaving the current reach on the day (t)
VELK_SCALAR(float, reach_clay_out_day, 0.0f)        // clay leaving the current reach on the day (t)
VELK_SCALAR(float, reach_small_aggregate_out_day, 0.0f)  // small aggregates leaving the current reach on the day (t)
VELK_SCALAR(float, reach_large_aggregate_out_day, 0.0f)  // large aggregates leaving the current reach on the day (t)
VELK_SCALAR(float, reach_gravel_out_day, 0.0f)      // gravel leaving the current reach on the day (t)
VELK_SCALAR(float, basin_septic_no3, 0.0f)          // nitrate from septic systems, watershed sum (kg/ha)
VELK_SCALAR(float, basin_septic_ammonia, 0.0f)      // ammonium from septic systems, watershed sum (kg/ha)
VELK_SCALAR(float, basin_septic_org_n, 0.0f)        // organic N from septic systems, watershed sum (kg/ha)
VELK_SCALAR(float, basin_septic_fresh_org_n, 0.0f)  // fresh organic N from septic systems, watershed sum (kg/ha)
VELK_SCALAR(float, basin_septic_org_p, 0.0f)        // organic P from septic systems, watershed sum (kg/ha)
VELK_SCALAR(float, basin_septic_fresh_org_p, 0.0f)  // fresh organic P from septic systems, watershed sum (kg/ha)
VELK_SCALAR(float, basin_septic_sol_p, 0.0f)        // soluble P from septic systems, watershed sum (kg/ha)
VELK_SCALAR(float, basin_septic_bod, 0.0f)          // BOD from septic systems, watershed sum (kg/ha)
VELK_SCALAR(float, basin_septic_inflow, 0.0f)       // septic effluent, watershed sum (mm)
#endif

#if !defined(VELK_SCALAR_GROUP) || VELK_SCALAR_GROUP == 3
VELK_SCALAR(float, harvest_efficiency, 0.0f)        // fraction of the harvestable yield removed by the harvest-only operation being run
VELK_SCALAR(int32_t, p_sorption_model, 0)           // mineral P sorption: 1 fixed, otherwise dynamic
#endif

#if !defined(VELK_SCALAR_GROUP) || VELK_SCALAR_GROUP == 4
// Options and switches.
VELK_SCALAR(int32_t, run_mode, 0)                   // 0 one pass; 1 two passes, the second writing the "output2" files; 2 clears the harvest-index targets
VELK_SCALAR(int32_t, calibration_option, 0)         // 4: no simulation pass is run
VELK_SCALAR(int32_t, print_code, 0)                 // output step: 0 monthly, 1 daily, 2 annual, 3 daily with sub-daily reach lines
VELK_SCALAR(int32_t, reach_log_flow_flag, 0)        // above 0: reach flows printed as base-10 logarithms
VELK_SCALAR(int32_t, pesticide_output_flag, 0)      // 1: pesticide lines are written to "output.pst"
VELK_SCALAR(int32_t, rainfall_runoff_routing_option, 0)  // 0 daily CN; 1 daily Green & Ampt; 2 sub-daily, daily routing; 3 sub-daily, hourly routing
VELK_SCALAR(int32_t, pet_method, 0)                 // 0 Priestley-Taylor, 1 Penman-Monteith, 2 Hargreaves, 3 read in
VELK_SCALAR(int32_t, carbon_model, 0)               // soil carbon model: 0 standard pools, 1 single pool, 2 multiple pools
VELK_SCALAR(int32_t, crack_flow_flag, 0)            // 1: crack (bypass) flow is modelled
VELK_SCALAR(int32_t, usle_c_method, 0)              // USLE C method: 0 from the plant's minimum C, otherwise from residue and canopy
VELK_SCALAR(int32_t, channel_routing_method, 0)     // 0 variable storage, 1 Muskingum
VELK_SCALAR(int32_t, channel_degradation_flag, 0)   // 1: channel dimensions change by deposition and degradation
VELK_SCALAR(int32_t, instream_wq_option, 0)         // 0 no in-stream nutrient transformations; 1 or 2 transformations modelled
VELK_SCALAR(int32_t, algae_growth_limit_option, 0)  // algal growth limitation: 1 multiplicative, 2 limiting nutrient, 3 harmonic mean
VELK_SCALAR(int32_t, stream_wq_line2_option, 0)     // first value of the stream water-quality file after its title; 2 once the file is read
VELK_SCALAR(int32_t, subbasin_wq_loading_flag, 0)   // 1: subbasin algae and CBOD loadings are modelled
VELK_SCALAR(int32_t, half_hour_rain_option, 0)      // non-zero: the half-hour rain fraction is the monthly value instead of a random draw
VELK_SCALAR(int32_t, rain_distribution_option, 0)   // generated rain amounts: 0 skewed normal, otherwise mixed exponential
VELK_SCALAR(int32_t, routed_pesticide, 0)           // number of the pesticide routed through the channels (0 none)
VELK_SCALAR(int32_t, precip_input_option, 0)        // precipitation source: 1 measured, 2 generated
VELK_SCALAR(int32_t, temp_input_option, 0)          // temperature source: 1 measured, 2 generated
VELK_SCALAR(int32_t, solar_input_option, 0)         // solar radiation source: 1 measured, 2 generated
VELK_SCALAR(int32_t, humidity_input_option, 0)      // relative humidity source: 1 measured, 2 generated
VELK_SCALAR(int32_t, wind_input_option, 0)          // wind speed source: 1 measured, 2 generated
VELK_SCALAR(int32_t, solar_first_read_flag, 1)      // 1 until the solar radiation file has been searched for the first simulated day
VELK_SCALAR(int32_t, humidity_first_read_flag, 1)   // the same for the relative humidity file
VELK_SCALAR(int32_t, wind_first_read_flag, 1)       // the same for the wind speed file
VELK_SCALAR(int32_t, pet_first_read_flag, 1)        // the same for the potential evapotranspiration file
// Simulation period and calendar.
VELK_SCALAR(int32_t, year_count, 0)                 // number of years to simulate
VELK_SCALAR(int32_t, first_day, 0)                  // day of year on which the first year starts (0 or less: day 1)
VELK_SCALAR(int32_t, last_day, 0)                   // day of year on which the last year ends (0 or less: the year's last day)
VELK_SCALAR(int32_t, current_year, 0)               // calendar year being simulated
VELK_SCALAR(int32_t, skip_years, 0)                 // number of first years without output
VELK_SCALAR(int32_t, step_minutes, 0)               // length of the sub-daily time step (min)
VELK_SCALAR(int32_t, forecast_start_year, 0)        // calendar year of the forecast start (0 none)
VELK_SCALAR(int32_t, forecast_start_day, 0)         // day of year of the forecast start (0 none)
VELK_SCALAR(int32_t, forecast_cycles, 0)            // number of forecast passes
VELK_SCALAR(int32_t, random_generator_cycles, 0)    // generator cycles used when seeding the weather streams
VELK_SCALAR(int32_t, simulated_month_count, 0)      // months simulated in the pass
VELK_SCALAR(int32_t, thirty_day_slot, 0)            // slot of today in the 30-day circular records, 1 .. 30
VELK_SCALAR(float, simulated_day_count, 0.0f)       // days simulated, counted as a real
// Counts.
VELK_SCALAR(int32_t, hru_count, 0)                  // HRUs read so far
VELK_SCALAR(int32_t, subbasin_count, 0)             // subbasins read so far
VELK_SCALAR(int32_t, reach_count, 0)                // reaches read so far
VELK_SCALAR(int32_t, reservoir_count, 0)            // reservoirs read so far
VELK_SCALAR(int32_t, pesticide_count, 1)            // pesticides in use, with one spare slot
VELK_SCALAR(int32_t, sub_print_column_count, 0)     // number of subbasin columns printed
VELK_SCALAR(int32_t, reach_print_column_count, 0)   // number of reach columns printed
VELK_SCALAR(int32_t, hru_print_column_count, 0)     // number of HRU columns printed
VELK_SCALAR(int32_t, hru_print_list_count, 0)       // number of entries of hru_print_list in use
VELK_SCALAR(float, reservoir_balance_count, 0.0f)   // number of reservoirs read, counted as a real
// Watershed size.
VELK_SCALAR(float, watershed_ha, 0.0f)              // area of the watershed (ha)
VELK_SCALAR(float, watershed_km2, 0.0f)             // area of the watershed (km2)
// Basin parameters.
VELK_SCALAR(float, basin_snowfall_temperature, 0.0f)      // snowfall temperature, default of the elevation bands (deg C)
VELK_SCALAR(float, basin_melt_temperature, 0.0f)          // snow-melt base temperature, default of the bands (deg C)
VELK_SCALAR(float, basin_melt_factor_max, 0.0f)           // melt factor of June 21, default of the bands (mm/deg C/day)
VELK_SCALAR(float, basin_melt_factor_min, 0.0f)           // melt factor of December 21, default of the bands (mm/deg C/day)
VELK_SCALAR(float, basin_snow_temperature_lag, 0.0f)      // snow-pack temperature lag factor, default of the bands
VELK_SCALAR(float, snow_cover_full_depth, 0.0f)     // snow water at which the whole area is covered (mm)
VELK_SCALAR(float, snow_cover_half_fraction, 0.0f)     // fraction of snow_cover_full_depth at which half the area is covered
VELK_SCALAR(float, snow_cover_curve_coef1, 0.0f)    // first coefficient of the snow-cover S-curve
VELK_SCALAR(float, snow_cover_curve_coef2, 0.0f)    // second coefficient of the snow-cover S-curve
VELK_SCALAR(float, pothole_evap_lai_limit, 0.0f)    // leaf area index at which pothole evaporation stops
VELK_SCALAR(float, basin_initial_soil_water_fraction, 0.0f)  // initial soil water as a fraction of field capacity (0 or less: from precipitation)
VELK_SCALAR(float, basin_surface_lag_coef, 0.0f)  // surface runoff lag coefficient, default of the HRUs
VELK_SCALAR(float, half_hour_rain_adjustment, 0.0f)  // multiplier of the monthly maximum half-hour rain fraction
VELK_SCALAR(float, rain_exponent, 0.0f)             // exponent of the mixed exponential rain distribution
VELK_SCALAR(float, rain_exponent_scale, 0.0f)       // normalising factor of the mixed exponential rain amounts
VELK_SCALAR(float, basin_cn_coefficient, 0.0f)    // curve-number retention coefficient, default of the subbasins
VELK_SCALAR(float, cn_retention_cap, 0.0f)          // cap multiplier of the retention parameter in curve number method 2
VELK_SCALAR(float, frozen_cn_coef, 0.0f)            // retention coefficient for frozen soil
VELK_SCALAR(float, crack_volume_layer_offset, 0.0f)  // amount added to each layer's crack volume when the total is formed (mm)
VELK_SCALAR(float, usle_c_residue_coef, 0.0f)       // residue coefficient of the alternative USLE C method
VELK_SCALAR(float, basin_residue_decomposition_rate, 0.0f)  // residue decomposition rate coefficient, default of the plants
VELK_SCALAR(float, humus_mineralization_rate, 0.0f)  // rate coefficient of humus mineralisation
VELK_SCALAR(float, n_uptake_dist_param, 0.0f)       // nitrogen uptake distribution parameter
VELK_SCALAR(float, p_uptake_dist_param, 0.0f)       // phosphorus uptake distribution parameter
VELK_SCALAR(float, n_fixation_coef, 0.0f)           // weight of limited fixation against plant demand in legume N fixation
VELK_SCALAR(float, n_fixation_max, 0.0f)            // largest N fixed by a legume in one day (kg/ha)
VELK_SCALAR(float, no3_percolation_coef, 0.0f)      // nitrate percolation coefficient
VELK_SCALAR(float, p_percolation_coef, 0.0f)        // soluble P percolation coefficient
VELK_SCALAR(float, p_soil_partition_coef, 0.0f)     // P soil partitioning coefficient
VELK_SCALAR(float, p_availability_index, 0.0f)      // P availability index
VELK_SCALAR(float, pest_percolation_coef, 0.0f)     // pesticide percolation coefficient
VELK_SCALAR(float, bact_partition_coef, 0.0f)       // bacteria soil partitioning coefficient
VELK_SCALAR(float, bact_percolation_coef, 0.0f)     // bacteria percolation coefficient
VELK_SCALAR(float, bact_temperature_factor, 0.0f)   // temperature adjustment factor of bacteria die-off and growth
VELK_SCALAR(float, manure_active_bacteria_fraction, 0.0f)  // fraction of applied manure that carries active bacteria
VELK_SCALAR(float, bactp_min_level, 0.0f)           // minimum level of persistent bacteria
VELK_SCALAR(float, bactlp_min_level, 0.0f)          // minimum level of less persistent bacteria
VELK_SCALAR(float, bactp_washoff_fraction, 0.0f)    // fraction of persistent bacteria on foliage washed off
VELK_SCALAR(float, bactlp_washoff_fraction, 0.0f)   // fraction of less persistent bacteria on foliage washed off
VELK_SCALAR(float, bactp_soluble_die_off_rate, 0.0f)  // die-off rate of persistent bacteria in soil solution (1/day)
VELK_SCALAR(float, bactp_soluble_growth_rate, 0.0f)  // growth rate of persistent bacteria in soil solution (1/day)
VELK_SCALAR(float, bactlp_soluble_die_off_rate, 0.0f)  // die-off rate of less persistent bacteria in soil solution (1/day)
VELK_SCALAR(float, bactlp_soluble_growth_rate, 0.0f)  // growth rate of less persistent bacteria in soil solution (1/day)
VELK_SCALAR(float, bactp_sorbed_growth_rate, 0.0f)  // growth rate of persistent bacteria sorbed to soil (1/day)
VELK_SCALAR(float, bactlp_sorbed_die_off_rate, 0.0f)  // die-off rate of less persistent bacteria sorbed to soil (1/day)
VELK_SCALAR(float, bactlp_sorbed_growth_rate, 0.0f)  // growth rate of less persistent bacteria sorbed to soil (1/day)
VELK_SCALAR(float, bactp_foliage_die_off_rate, 0.0f)  // die-off rate of persistent bacteria on foliage (1/day)
VELK_SCALAR(float, bactp_foliage_growth_rate, 0.0f)  // growth rate of persistent bacteria on foliage (1/day)
VELK_SCALAR(float, bactlp_foliage_die_off_rate, 0.0f)  // die-off rate of less persistent bacteria on foliage (1/day)
VELK_SCALAR(float, bactlp_foliage_growth_rate, 0.0f)  // growth rate of less persistent bacteria on foliage (1/day)
VELK_SCALAR(float, bactp_soluble_net_decay, 0.0f)   // net decay of persistent bacteria in soil solution, die-off less growth (1/day)
VELK_SCALAR(float, bactlp_soluble_net_decay, 0.0f)  // net decay of less persistent bacteria in soil solution (1/day)
VELK_SCALAR(float, bactp_sorbed_net_decay, 0.0f)    // net decay of persistent bacteria sorbed to soil (1/day)
VELK_SCALAR(float, bactlp_sorbed_net_decay, 0.0f)   // net decay of less persistent bacteria sorbed to soil (1/day)
VELK_SCALAR(float, bactp_foliage_net_decay, 0.0f)   // net decay of persistent bacteria on foliage (1/day)
VELK_SCALAR(float, bactlp_foliage_net_decay, 0.0f)  // net decay of less persistent bacteria on foliage (1/day)
VELK_SCALAR(float, bactp_stream_die_off_rate, 0.0f)  // die-off rate of persistent bacteria in streams (1/day)
VELK_SCALAR(float, bactlp_stream_die_off_rate, 0.0f)  // die-off rate of less persistent bacteria in streams (1/day)
VELK_SCALAR(float, bsn_line_78_value, 0.0f)         // basin parameter file line 78, read and not used
VELK_SCALAR(float, bsn_line_79_value, 0.0f)         // basin parameter file line 79, read and not used
VELK_SCALAR(float, channel_evap_coef, 0.0f)         // reach evaporation coefficient
VELK_SCALAR(float, tloss_deep_fraction, 0.0f)       // fraction of reach transmission loss going to the deep aquifer
VELK_SCALAR(float, muskingum_x, 0.0f)               // Muskingum weighting factor X
VELK_SCALAR(float, muskingum_weight_bankfull, 0.0f)  // weight of the bankfull storage time constant in the Muskingum K
VELK_SCALAR(float, muskingum_weight_low, 0.0f)      // weight of the low-flow storage time constant in the Muskingum K
VELK_SCALAR(float, channel_sediment_coef, 0.0f)     // coefficient of the simplified channel sediment capacity
VELK_SCALAR(float, channel_sediment_exponent, 0.0f)  // exponent of the simplified channel sediment capacity
VELK_SCALAR(float, routed_pest_solubility, 0.0f)    // solubility of the routed pesticide (mg/m3)
VELK_SCALAR(float, impound_settling_coefficient, 0.0f)     // coefficient k of the pond and wetland settling factor exp(-k x median diameter)
VELK_SCALAR(float, algae_max_growth_rate, 0.0f)     // largest specific algal growth rate (1/day)
VELK_SCALAR(float, algae_respiration_rate, 0.0f)    // algal respiration rate (1/day)
VELK_SCALAR(float, algae_ammonia_preference, 0.0f)  // algal preference factor for ammonia nitrogen
VELK_SCALAR(float, algae_n_fraction, 0.0f)          // fraction of algal biomass that is nitrogen
VELK_SCALAR(float, algae_p_fraction, 0.0f)          // fraction of algal biomass that is phosphorus
VELK_SCALAR(float, algae_o2_production, 0.0f)       // oxygen produced per unit of algal growth (mg O2/mg algae)
VELK_SCALAR(float, algae_o2_uptake, 0.0f)           // oxygen used per unit of algal respiration (mg O2/mg algae)
VELK_SCALAR(float, algae_self_shading_linear, 0.0f)  // linear algal self-shading coefficient
VELK_SCALAR(float, algae_self_shading_nonlinear, 0.0f)  // non-linear algal self-shading coefficient
VELK_SCALAR(float, chla_algae_ratio, 0.0f)          // chlorophyll-a per algal biomass (ug chl-a/mg algae)
VELK_SCALAR(float, light_extinction_base, 0.0f)     // non-algal part of the light extinction coefficient (1/m)
VELK_SCALAR(float, light_half_saturation, 0.0f)     // half-saturation coefficient of light for algal growth
VELK_SCALAR(float, n_half_saturation, 0.0f)         // half-saturation coefficient of nitrogen for algal growth (mg N/L)
VELK_SCALAR(float, p_half_saturation, 0.0f)         // half-saturation coefficient of phosphorus for algal growth (mg P/L)
VELK_SCALAR(float, par_fraction, 0.0f)              // fraction of solar radiation that is photosynthetically active
VELK_SCALAR(float, nh3_oxidation_o2, 0.0f)          // oxygen used per unit of ammonia oxidation (mg O2/mg N)
VELK_SCALAR(float, no2_oxidation_o2, 0.0f)          // oxygen used per unit of nitrite oxidation (mg O2/mg N)
VELK_SCALAR(float, runoff_chla_factor, 0.0f)        // factor of chlorophyll-a in surface runoff
// Basin balance totals.
VELK_SCALAR(float, basin_initial_soil_no3, 0.0f)    // soil nitrate of the watershed at the start (kg/ha)
VELK_SCALAR(float, basin_initial_soil_org_n, 0.0f)  // soil organic N of the watershed at the start (kg/ha)
VELK_SCALAR(float, basin_initial_soil_org_p, 0.0f)  // soil organic P of the watershed at the start (kg/ha)
VELK_SCALAR(float, basin_initial_soil_min_p, 0.0f)  // soil mineral P of the watershed at the start (kg/ha)
VELK_SCALAR(float, basin_final_soil_no3, 0.0f)      // soil nitrate of the watershed at the end of the pass (kg/ha)
VELK_SCALAR(float, basin_final_soil_org_n, 0.0f)    // soil organic N at the end of the pass (kg/ha)
VELK_SCALAR(float, basin_final_soil_org_p, 0.0f)    // soil organic P at the end of the pass (kg/ha)
VELK_SCALAR(float, basin_final_soil_min_p, 0.0f)    // soil mineral P at the end of the pass (kg/ha)
VELK_SCALAR(float, basin_initial_soil_water, 0.0f)  // soil water of the watershed at the start (mm)
VELK_SCALAR(float, basin_initial_snow, 0.0f)        // snow water of the watershed at the start (mm)
VELK_SCALAR(float, basin_initial_pond_volume, 0.0f)  // water in ponds at the start (m3)
VELK_SCALAR(float, basin_initial_pond_sediment, 0.0f)  // sediment in ponds at the start (t)
VELK_SCALAR(float, basin_initial_reservoir_volume, 0.0f)  // water in reservoirs at the start (m3)
VELK_SCALAR(float, basin_initial_reservoir_sediment, 0.0f)  // sediment in reservoirs at the start (t)
VELK_SCALAR(float, pond_balance_area, 0.0f)         // watershed area draining into ponds, divisor of the pond balance (ha)
VELK_SCALAR(float, reservoir_balance_area, 0.0f)    // reservoir count times watershed_ha, divisor of the reservoir balance (ha)
VELK_SCALAR(float, basin_pond_drainage_fraction, 0.0f)  // sum of HRU watershed fractions times their fractions draining into ponds
VELK_SCALAR(float, basin_wetland_drainage_fraction, 0.0f)  // the same sum for wetlands
VELK_SCALAR(float, basin_fert_n_applied, 0.0f)      // fertilizer N applied, watershed sum (kg/ha)
VELK_SCALAR(float, basin_fert_p_applied, 0.0f)      // fertilizer P applied, watershed sum (kg/ha)
VELK_SCALAR(float, basin_fert_no3, 0.0f)            // fertilizer nitrate applied (kg/ha)
VELK_SCALAR(float, basin_fert_ammonia, 0.0f)        // fertilizer ammonium applied (kg/ha)
VELK_SCALAR(float, basin_fert_org_n, 0.0f)          // fertilizer organic N applied (kg/ha)
VELK_SCALAR(float, basin_fert_org_p, 0.0f)          // fertilizer organic P applied (kg/ha)
VELK_SCALAR(float, basin_fert_mineral_p, 0.0f)      // fertilizer mineral P applied (kg/ha)
VELK_SCALAR(float, basin_n_fixation, 0.0f)          // N fixed by legumes (kg/ha)
VELK_SCALAR(float, basin_denitrification, 0.0f)     // N lost by denitrification (kg/ha)
VELK_SCALAR(float, basin_ammonia_nitrification, 0.0f)  // ammonium nitrified (kg/ha)
VELK_SCALAR(float, basin_ammonia_volatilization, 0.0f)  // ammonium volatilised (kg/ha)
VELK_SCALAR(float, basin_active_org_n_mineralized, 0.0f)  // N mineralised from active organic N (kg/ha)
VELK_SCALAR(float, basin_active_org_p_mineralized, 0.0f)  // P mineralised from active organic P (kg/ha)
VELK_SCALAR(float, basin_fresh_org_n_mineralized, 0.0f)  // N mineralised from fresh organic matter (kg/ha)
VELK_SCALAR(float, basin_fresh_org_p_mineralized, 0.0f)  // P mineralised from fresh organic matter (kg/ha)
VELK_SCALAR(float, basin_active_to_stable_org_n, 0.0f)  // organic N moved from the active to the stable pool (kg/ha)
VELK_SCALAR(float, basin_active_to_stable_p, 0.0f)  // mineral P moved from the active to the stable pool (kg/ha)
VELK_SCALAR(float, basin_labile_active_p_flow, 0.0f)  // mineral P moved between the labile and the active pool (kg/ha)
VELK_SCALAR(float, basin_p_leached, 0.0f)           // soluble P leached below the profile (kg/ha)
VELK_SCALAR(float, basin_p_uptake, 0.0f)            // P taken up by plants (kg/ha)
VELK_SCALAR(float, basin_rain_no3, 0.0f)            // nitrate added with rainfall (kg/ha)
VELK_SCALAR(float, basin_yield_n, 0.0f)             // N removed with the yield (kg/ha)
VELK_SCALAR(float, basin_yield_p, 0.0f)             // P removed with the yield (kg/ha)
VELK_SCALAR(float, basin_solp_surface_inlet, 0.0f)  // soluble P leaving through pothole surface inlets (kg/ha)
VELK_SCALAR(float, basin_solp_tile, 0.0f)           // soluble P leaving with tile flow (kg/ha)
VELK_SCALAR(float, basin_no3_evap_layer2_to_1, 0.0f)  // nitrate moved up from the second to the first layer by evaporation (kg/ha)
VELK_SCALAR(float, basin_water_stress_days, 0.0f)   // water stress days of the plants, watershed sum
VELK_SCALAR(float, basin_temperature_stress_days, 0.0f)  // temperature stress days, watershed sum
VELK_SCALAR(float, basin_nitrogen_stress_days, 0.0f)  // nitrogen stress days, watershed sum
VELK_SCALAR(float, basin_phosphorus_stress_days, 0.0f)  // phosphorus stress days, watershed sum
VELK_SCALAR(float, basin_aeration_stress_days, 0.0f)  // aeration stress days, watershed sum
VELK_SCALAR(float, basin_impound_evaporation, 0.0f)  // evaporation from impoundments (mm)
VELK_SCALAR(float, basin_impound_seepage, 0.0f)     // seepage from impoundments (mm)
VELK_SCALAR(float, basin_impound_overflow, 0.0f)    // overflow from impoundments (mm)
VELK_SCALAR(float, basin_impound_tile, 0.0f)        // tile outflow from impoundments (mm)
VELK_SCALAR(float, basin_pothole_hru_precip, 0.0f)  // precipitation on pothole HRUs (mm)
VELK_SCALAR(float, basin_bactp_runoff, 0.0f)        // persistent bacteria in surface runoff, watershed sum
VELK_SCALAR(float, basin_bactlp_runoff, 0.0f)       // less persistent bacteria in surface runoff
VELK_SCALAR(float, basin_bactp_sediment, 0.0f)      // persistent bacteria with sediment
VELK_SCALAR(float, basin_bactlp_sediment, 0.0f)     // less persistent bacteria with sediment
VELK_SCALAR(float, basin_bactp_incorporated, 0.0f)  // persistent bacteria incorporated into the soil
VELK_SCALAR(float, basin_bactlp_incorporated, 0.0f)  // less persistent bacteria incorporated into the soil
VELK_SCALAR(float, basin_bactp_die_grow_runoff, 0.0f)  // net die-off and growth of persistent bacteria in runoff
VELK_SCALAR(float, basin_bactlp_die_grow_runoff, 0.0f)  // net die-off and growth of less persistent bacteria in runoff
VELK_SCALAR(float, basin_bactp_die_grow_sediment, 0.0f)  // net die-off and growth of persistent bacteria with sediment
VELK_SCALAR(float, basin_bactlp_die_grow_sediment, 0.0f)  // net die-off and growth of less persistent bacteria with sediment
// Day values of the current HRU.
VELK_SCALAR(float, bactlp_runoff_day, 0.0f)         // less persistent bacteria in the current HRU's surface runoff on the day
VELK_SCALAR(float, bactlp_sediment_day, 0.0f)       // less persistent bacteria with the current HRU's sediment on the day
// Run control.
VELK_SCALAR(int32_t, run_sums_cleared_flag, 0)       // 1 once the yearly reset has cleared the run-long sums at the first output year
// File names.
VELK_SCALAR(FixedText<13>, solar_file_name, FixedText<13>())      // measured solar radiation file
VELK_SCALAR(FixedText<13>, humidity_file_name, FixedText<13>())   // measured relative humidity file
VELK_SCALAR(FixedText<13>, wind_file_name, FixedText<13>())       // measured wind speed file
VELK_SCALAR(FixedText<13>, pet_file_name, FixedText<13>())        // measured potential evapotranspiration file
VELK_SCALAR(FixedText<13>, atmo_file_name, FixedText<13>())       // atmospheric deposition file (blank: none)
VELK_SCALAR(FixedText<13>, calibration_file_name, FixedText<13>())  // calibration file, read and not used
VELK_SCALAR(FixedText<13>, septic_db_name, FixedText<13>())       // septic database (blank: none)
VELK_SCALAR(FixedText<13>, weir_pond_file_name, FixedText<13>())  // stage-outlet pond file of the subbasin being read
VELK_SCALAR(FixedText<13>, pipe_pond_file_name, FixedText<13>())  // pipe-outlet pond file of the subbasin being read
VELK_SCALAR(FixedText<13>, ri_file_name, FixedText<13>())         // retention-irrigation basin file of the subbasin being read
VELK_SCALAR(FixedText<13>, sedfil_file_name, FixedText<13>())     // sedimentation-filtration file of the subbasin being read
#endif

#if !defined(VELK_SCALAR_GROUP) || VELK_SCALAR_GROUP == 5
VELK_SCALAR(int32_t, unit_hydrograph_method, 1)           // sub-daily unit hydrograph: 1 triangular, otherwise shaped by unit_hydrograph_gamma_shape
VELK_SCALAR(float, unit_hydrograph_gamma_shape, 1.0f)  // shape factor f of the non-triangular sub-daily unit hydrograph
VELK_SCALAR(float, BFLO_DIST, 0.0f)                 // share of the sub-daily base flow distributed by rainfall (0..1)
VELK_SCALAR(float, surface_storage, 0.0f)           // surface storage between sub-daily rain events (mm)
VELK_SCALAR(float, surface_storage_max, 0.0f)       // largest surface storage refilled between sub-daily rain events (mm)
VELK_SCALAR(float, flow_detach_coef, 0.0f)          // coefficient of the flow detachment term of sub-daily erosion
VELK_SCALAR(float, flow_detach_exponent, 0.0f)      // exponent of the flow shear term of sub-daily erosion
VELK_SCALAR(float, flow_detach_adjust, 0.0f)        // second coefficient of the flow detachment term
VELK_SCALAR(float, channel_sediment_d50, 0.0f)      // median particle diameter of the channel sediment (mm)
VELK_SCALAR(float, channel_sediment_geo_std, 0.0f)  // geometric standard deviation of the channel sediment particle size
#endif
