// Landscape units, record inputs, gauge elevations, the septic database and systems, potholes.
VELK_ARRAY(float, hru_tile_no3_lag_weight, (hru_dim))                   // the day's weight exp(-1 / (hru_no3_lag_time + 1e-6)) of the lagged nitrate term of the HRU's tile-drain layer
VELK_ARRAY(float, hru_tile_no3_lag_term, (hru_dim))                     // lagged nitrate term of the tile-drain layer
VELK_ARRAY(int32_t, hru_tropical_dormancy_flag, (hru_dim))              // 1 once the HRU's plant has gone through tropical dormancy this year
VELK_ARRAY(int32_t, sub_tropic_window_start_month, (subbasin_dim))      // first month of the yearly window in which plant growth of low-latitude HRUs keeps its moving-window records
VELK_ARRAY(int32_t, sub_tropic_window_end_month, (subbasin_dim))        // last month (1-12) of that window
VELK_ARRAY(float, hru_surface_lag_coef, (hru_dim))                      // surface runoff lag coefficient of the HRU (HRU general file; the basin value when 0 or less)
VELK_ARRAY(float, drain_layer_saturated_thickness, (soil_layer_dim))    // work array of the drain-spacing tile flow (mm)
VELK_ARRAY(float, unit_hru_fraction, (fig_cmd17_dim, hru_dim))          // fraction of each HRU of a subbasin that belongs to the landscape unit
VELK_ARRAY(float, unit_area_km2, (subbasin_dim, fig_cmd17_dim))         // area of the landscape unit (km2), per subbasin and unit
VELK_ARRAY(float, unit_usle_k, (subbasin_dim, fig_cmd17_dim))           // area-weighted USLE K factor of the landscape unit
VELK_ARRAY(float, unit_usle_c, (subbasin_dim, fig_cmd17_dim))           // area-weighted USLE C factor of the unit's HRUs
VELK_ARRAY(float, unit_erosivity_runoff, (subbasin_dim, fig_cmd17_dim))  // runoff term of the landscape unit
VELK_ARRAY(float, unit_slope, (subbasin_dim, fig_cmd17_dim))            // slope of the landscape unit (m/m)
VELK_ARRAY(float, unit_slope_length, (subbasin_dim, fig_cmd17_dim))     // slope length of the landscape unit (m)
VELK_ARRAY(float, unit_width, (subbasin_dim, fig_cmd17_dim))            // width of the landscape unit: unit area divided by unit_slope_length
VELK_ARRAY(float, unit_transport_coef, (subbasin_dim, fig_cmd17_dim))   // factor of the unit's sediment transport capacity in the landscape routing
VELK_HRU_ARRAY(float, hru_runon_recharge, (hru_dim))                        // run-on water that infiltrated the HRU during landscape routing and waits to join the groundwater recharge (mm)
VELK_ARRAY(int32_t, hru_landscape_unit_code, (hru_dim))                 // landscape-unit code of the HRU from its line in the subbasin file (0 none)
VELK_ARRAY(int32_t, sub_landscape_routing_flag, (subbasin_dim))         // 1 when some HRU of the subbasin carries a landscape-unit code
VELK_ARRAY(int32_t, step_record_first_read_flag, (fig_cmd6_dim))        // 1 until the sub-daily record file of the code-6 input has been searched for the start date
VELK_ARRAY(int32_t, day_record_first_read_flag, (fig_cmd10_dim))        // the same for each daily record file (code 10)
VELK_ARRAY(int32_t, run_clock_values, (8))                              // date and time of the run: year, month, day, minutes from UTC, hour, minute, second, millisecond
VELK_ARRAY(int32_t, precip_gage_elevation, (climate_gage_dim))          // elevation of each precipitation gauge record (m), from the fourth line of the precipitation files
VELK_ARRAY(int32_t, temp_gage_elevation, (climate_gage_dim))            // elevation of each temperature gauge record (m), from the fourth line of the temperature files
VELK_ARRAY(int32_t, precip_file_first_read_flag, (climate_gage_dim))    // 1 until the precipitation file has been searched for the start record, per file
VELK_ARRAY(int32_t, temp_file_first_read_flag, (climate_gage_dim))      // the same for each temperature file
VELK_ARRAY(int32_t, dated_load_first_read_flag, (fig_cmd13_dim))        // the same for each dated-load file (code 13)
VELK_ARRAY(int32_t, dated_load_year, (fig_cmd13_dim))                   // year of the dated-load record last read, per code-13 input
VELK_ARRAY(int32_t, dated_load_day, (fig_cmd13_dim))                    // day of year of that record
VELK_ARRAY(float, dated_load_water, (fig_cmd13_dim))                    // water of that record (m3)
VELK_ARRAY(float, dated_load_sediment, (fig_cmd13_dim))                 // sediment of that record (t)
VELK_ARRAY(float, dated_load_organic_n, (fig_cmd13_dim))                // organic N of that record (kg)
VELK_ARRAY(float, dated_load_organic_p, (fig_cmd13_dim))                // organic P of that record (kg)
VELK_ARRAY(float, dated_load_nitrate, (fig_cmd13_dim))                  // nitrate N of that record (kg)
VELK_ARRAY(float, dated_load_mineral_p, (fig_cmd13_dim))                // mineral P of that record (kg)
VELK_ARRAY(int32_t, hru_septic_file_flag, (hru_dim))                    // 1 when the HRU names a septic input file
VELK_ARRAY0(float, septic_db_flow, (septic_row_dim))                    // effluent flow rate of the septic type (m3)
VELK_ARRAY0(float, septic_db_bod, (septic_row_dim))                     // BOD concentration of the septic effluent (mg/L), by septic type
VELK_ARRAY0(float, septic_db_suspended_solids, (septic_row_dim))        // suspended-solids concentration of the effluent (mg/L)
VELK_ARRAY0(float, septic_db_total_n, (septic_row_dim))                 // total N concentration of the effluent (mg/L)
VELK_ARRAY0(float, septic_db_ammonium, (septic_row_dim))                // ammonium N concentration of the effluent (mg/L)
VELK_ARRAY0(float, septic_db_nitrate, (septic_row_dim))                 // nitrate N concentration of the effluent (mg/L)
VELK_ARRAY0(float, septic_db_nitrite, (septic_row_dim))                 // nitrite N concentration of the effluent (mg/L)
VELK_ARRAY0(float, septic_db_organic_n, (septic_row_dim))               // organic N concentration of the effluent (mg/L)
VELK_ARRAY0(float, septic_db_total_p, (septic_row_dim))                 // total P concentration of the effluent (mg/L)
VELK_ARRAY0(float, septic_db_phosphate, (septic_row_dim))               // mineral (phosphate) P concentration of the effluent (mg/L)
VELK_ARRAY0(float, septic_db_organic_p, (septic_row_dim))               // organic P concentration of the effluent (mg/L)
VELK_ARRAY0(float, septic_db_fecal_coliform, (septic_row_dim))          // fecal coliform concentration of the effluent
VELK_ARRAY(float, pot_tile_flow_run_sum, (hru_dim))                     // second run sum of the water leaving the HRU's pothole through its tile outlet
VELK_HRU_ARRAY(float, pot_seepage, (hru_dim))                               // water seeping from the pothole into the soil today, at most the water in the pothole
VELK_ARRAY(float, pot_sed_in_sum, (hru_dim))                            // run sum of the sediment entering the pothole (t)
VELK_ARRAY(float, pot_evap_sum, (hru_dim))                              // run sum of the water evaporated from the pothole
VELK_ARRAY(float, pot_solp, (hru_dim))                                  // soluble P held in the pothole (kg)
VELK_ARRAY(float, pot_solp_in_sum, (hru_dim))                           // run sum of the soluble P entering the pothole with surface runoff (kg)
VELK_ARRAY(float, pot_orgp, (hru_dim))                                  // organic P held in the pothole (kg)
VELK_ARRAY(float, pot_orgp_in_sum, (hru_dim))                           // run sum of the organic P entering the pothole (kg)
VELK_ARRAY(float, pot_orgn, (hru_dim))                                  // organic N held in the pothole (kg)
VELK_ARRAY(float, pot_orgn_in_sum, (hru_dim))                           // run sum of the organic N entering the pothole (kg)
VELK_ARRAY(float, pot_stable_p, (hru_dim))                              // stable mineral P (sorbed to sediment) held in the pothole (kg)
VELK_ARRAY(float, pot_stable_p_in_sum, (hru_dim))                       // run sum of the stable mineral P entering the pothole (kg)
VELK_ARRAY(float, pot_active_p, (hru_dim))                              // active mineral P (sorbed to sediment) held in the pothole (kg)
VELK_ARRAY(float, pot_active_p_in_sum, (hru_dim))                       // run sum of the active mineral P entering the pothole (kg)
VELK_ARRAY(float, pot_no3_in_sum, (hru_dim))                            // run sum of the nitrate entering the pothole with surface runoff (kg)
VELK_ARRAY(float, pot_sed_out_sum, (hru_dim))                           // run sum of the sediment leaving the pothole through its surface inlet
VELK_ARRAY(float, pot_no3_out_sum, (hru_dim))                           // run sum of the nitrate leaving the pothole through its surface inlet (kg)
VELK_ARRAY(float, hru_pothole_inlet_soluble_p, (hru_dim))               // run sum of the soluble P leaving the pothole through its surface inlet (kg)
VELK_ARRAY(float, pot_orgn_out_sum, (hru_dim))                          // run sum of the organic N leaving through the surface inlet (kg)
VELK_ARRAY(float, pot_orgp_out_sum, (hru_dim))                          // run sum of the organic P leaving through the surface inlet (kg)
VELK_ARRAY(float, pot_stable_p_out_sum, (hru_dim))                      // run sum of the stable mineral P leaving through the surface inlet (kg)
VELK_ARRAY(float, pot_active_p_out_sum, (hru_dim))                      // run sum of the active mineral P leaving through the surface inlet (kg)
VELK_ARRAY(float, hru_p_leached, (hru_dim))                             // soluble P leached today (kg/ha)
VELK_HRU_ARRAY(int32_t, hru_septic_biozone_layer, (hru_dim))                // number of the soil layer that holds the septic biozone
VELK_ARRAY(int32_t, hru_septic_failure_days, (hru_dim))                 // days since the septic system failed
VELK_ARRAY(int32_t, hru_septic_failure_duration, (hru_dim))             // days a failing septic system stays failed before its biozone is restored (septic file)
VELK_ARRAY(float, hru_septic_failure_year, (hru_dim))                   // time of the first failure of the septic system
VELK_HRU_ARRAY(float, hru_septic_effluent_depth, (hru_dim))                 // daily septic effluent applied to the biozone (mm)
VELK_ARRAY(float, hru_septic_capacity, (hru_dim))                       // number of persons served by the septic system (septic file)
VELK_ARRAY(float, hru_septic_drainfield_area, (hru_dim))                // drainfield area of the septic system (m2)
VELK_ARRAY(float, hru_septic_biozone_bod, (hru_dim))                    // BOD held in the biozone, carried from day to day
VELK_ARRAY(float, hru_septic_biomass_total, (hru_dim))                  // running total of the daily biozone biomass values
VELK_ARRAY(float, hru_septic_biomass, (hru_dim))                        // live biomass of the biozone after the day's growth, respiration
VELK_ARRAY(float, hru_septic_coliform_conc, (hru_dim))                  // fecal coliform concentration in the biozone
VELK_HRU_ARRAY(float, hru_septic_biozone_percolation, (hru_dim))            // water percolating out of the biozone layer of a working septic system today (mm)
VELK_ARRAY(float, hru_septic_biozone_depth, (hru_dim))                  // depth from the surface to the top of the septic biozone (mm)
VELK_ARRAY(float, hru_septic_biozone_thickness, (hru_dim))              // thickness of the septic biozone (mm)
VELK_ARRAY(float, hru_septic_biomass_density, (hru_dim))                // density of the biozone biomass (default 1000)
VELK_ARRAY(float, hru_top_layer_carbon, (hru_dim))                      // carbon mass of the top soil layer (kg/ha)
VELK_ARRAY(float, hru_profile_carbon, (hru_dim))                        // carbon mass of the whole soil profile (kg/ha)
VELK_ARRAY(float, hru_septic_bod_decay_rate, (hru_dim))                 // BOD decay rate coefficient in the biozone (default 9.33)
VELK_ARRAY(float, hru_septic_bod_to_biomass, (hru_dim))                 // conversion factor from BOD removed to biomass grown (default 0.42)
VELK_ARRAY(float, hru_septic_clogging_coefficient, (hru_dim))           // coefficient of the field-capacity increase of the biozone with biomass (default 30)
VELK_ARRAY(float, hru_septic_clogging_exponent, (hru_dim))              // exponent of that field-capacity increase (default 0.7)
VELK_ARRAY(float, hru_septic_coliform_decay_rate, (hru_dim))            // fecal coliform die-off rate coefficient in the biozone (default 0.11)
VELK_ARRAY(float, hru_septic_plaque_coefficient, (hru_dim))             // fraction of the effluent suspended solids that accumulates as plaque (default 0.1)
VELK_ARRAY(float, hru_septic_mortality_rate, (hru_dim))                 // biomass mortality coefficient (read value x 0.01; default 0.025)
VELK_ARRAY(float, hru_septic_respiration_rate, (hru_dim))               // biomass respiration coefficient (read value x 0.01; default 0.0156)
VELK_ARRAY(float, hru_septic_sloughing_coefficient, (hru_dim))          // coefficient of the biomass and plaque loss term coefficient x value^exponent x biomass
VELK_ARRAY(float, hru_septic_sloughing_exponent, (hru_dim))             // exponent of that loss term (default 1.5)
VELK_ARRAY(float, hru_septic_nitrification_rate, (hru_dim))             // nitrification rate coefficient in the biozone (read value x 0.01; default 0.086)
VELK_ARRAY(float, hru_septic_denitrification_rate, (hru_dim))           // denitrification rate coefficient in the biozone (read value x 0.01; default 0.00432)
VELK_ARRAY(int32_t, hru_septic_type, (hru_dim))                         // septic system type of the HRU: record number in the septic database
VELK_ARRAY(int32_t, hru_septic_status, (hru_dim))                       // septic system status of the HRU: 0 none, 1 working, 2 failing
VELK_ARRAY(float, hru_septic_plaque, (hru_dim))                         // plaque accumulated in the biozone
VELK_ARRAY(float, hru_septic_p_sorption_coefficient, (hru_dim))         // linear phosphorus sorption coefficient of the biozone
VELK_ARRAY(float, hru_septic_p_sorption_max, (hru_dim))                 // maximum phosphorus sorption of the biozone
VELK_ARRAY(float, hru_septic_solution_p_slope, (hru_dim))               // slope of the solution-P limit used when the sorption capacity is exceeded
VELK_ARRAY(float, hru_septic_solution_p_intercept, (hru_dim))           // intercept of that solution-P limit
VELK_ARRAY(int32_t, hru_septic_start_year, (hru_dim))                   // first year of operation of the septic system
VELK_ARRAY(int32_t, hru_septic_line10_value, (hru_dim))                 // integer on line 10 of the HRU's septic file
VELK_ARRAY(int32_t, hru_septic_line11_value, (hru_dim))                 // integer on line 11 of the HRU's septic file
VELK_HRU_ARRAY(float, hru_irrigation_runoff, (hru_dim))                     // part of an irrigation application that runs off (mm)
