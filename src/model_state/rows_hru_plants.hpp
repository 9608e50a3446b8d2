// HRU management settings, plants, subsurface flow, ponds and potholes.
VELK_ARRAY(int32_t, hru_print_list, (hru_print_dim))              // HRU numbers whose lines the HRU output writers print, read from "file.cio" (up to 20 entries)
VELK_HRU_ARRAY(int32_t, hru_impound_season_start_month, (hru_dim))    // first month (1-12) of the mid-year season of the HRU's pond and wetland
VELK_ARRAY(int32_t, hru_impound_season_end_month, (hru_dim))      // last month (1-12) of that season
VELK_ARRAY(int32_t, hru_irrigation_application_count, (hru_dim))  // number of irrigation applications on the HRU counted after the skip years
VELK_ARRAY(int32_t, hru_irr_source_number_default, (hru_dim))     // number of the object that hru_irr_source_default names
VELK_ARRAY(int32_t, hru_irr_source_default, (hru_dim))            // irrigation source code in effect: 1 reach, 2 reservoir, 3 shallow aquifer, 4 deep aquifer, 5 outside
VELK_ARRAY(int32_t, hru_urban_option, (hru_dim))                  // urban water-quality option of the HRU
VELK_ARRAY(float, hru_run_max_lai_sum, (hru_dim))                 // sum over the output years of hru_year_max_lai
VELK_ARRAY(float, hru_year_max_lai, (hru_dim))                    // highest leaf area index that the HRU's plant reached in the current year
VELK_HRU_ARRAY(float, hru_lai, (hru_dim))                             // leaf area index of the plant growing on the HRU (m2/m2)
VELK_ARRAY(float, hru_lai_fraction, (hru_dim))                    // fraction of the plant's maximum leaf area index reached on the leaf-development curve at the current heat-unit fraction
VELK_ARRAY(float, hru_lateral_ksat_factor, (hru_dim))             // multiplier that turns each layer's saturated hydraulic conductivity into the lateral conductivity used by the tile-drainage flux
VELK_ARRAY(float, sched_plant_max_lai, (20, hru_dim))             // scheduled plant-parameter operation (code 8) in that slot of the HRU's scheduled operations
VELK_HRU_ARRAY(float, hru_subsurface_sed_conc, (hru_dim))             // sediment concentration of the lateral and groundwater flow leaving the HRU (km2)
VELK_HRU_ARRAY(float, hru_lateral_lag, (hru_dim))                     // lateral-flow travel time of the HRU (days) as read
VELK_HRU_ARRAY(float, hru_lateral_no3, (hru_dim))                     // nitrate-N carried by lateral flow out of the HRU on the day (kg N/ha)
VELK_ARRAY(float, hru_lateral_flow, (hru_dim))                    // lateral flow reaching the stream from the HRU on the day (mm)
VELK_HRU_ARRAY(int32_t, hru_tile_layer, (hru_dim))                    // soil layer that holds the HRU's tile drain
VELK_HRU_ARRAY(float, hru_gw_solp, (hru_dim))                         // soluble P carried by groundwater flow out of the HRU on the day (kg P/ha)
VELK_ARRAY(int32_t, hru_grazing_day_counter, (hru_dim))           // days of the current grazing period that have passed
VELK_ARRAY(int32_t, hru_cont_fert_day_counter, (hru_dim))         // days of the current continuous-fertilization period that have passed (1 when the operation starts)
VELK_ARRAY(int32_t, hru_cont_pest_day_counter, (hru_dim))         // days of the current continuous-pesticide period that have passed (0 when the operation starts)
VELK_ARRAY(int32_t, pnd_target_days, (hru_dim))                   // number of days over which the HRU's pond releases the water stored above its target volume
VELK_ARRAY(float, hru_carried_infiltration, (hru_dim))            // cumulative Green & Ampt infiltration (mm) at the end of the last time step of a day whose rain on the HRU exceeded 12 mm
VELK_HRU_ARRAY(int32_t, hru_mgt_code, (hru_dim))                      // management code of the HRU: the first value after the title line of its management file
VELK_HRU_ARRAY(int32_t, mgt_op_index, (hru_dim))                      // position in the HRU's management schedule of the next operation to run (starts at 1)
VELK_HRU_ARRAY(float, hru_gw_no3, (hru_dim))                          // nitrate-N carried by groundwater flow out of the HRU on the day (kg N/ha)
VELK_ARRAY(int32_t, hru_wet_day_state, (hru_dim))                 // wet or dry state of the HRU's day for the weather generator
VELK_ARRAY(int32_t, hru_harvest_only_count, (hru_dim))            // counter of harvest-only operations: 1 at the start of each pass, raised by each one
VELK_ARRAY(int32_t, hru_tillage_count, (hru_dim))                 // counter of the HRU's tillage operations: 1 at the start of each pass
VELK_HRU_ARRAY(float, hru_n_uptake, (hru_dim))                        // nitrogen taken up from the soil by the HRU's plant on the day (kg N/ha)
VELK_ARRAY(float, hru_lai_decline_start, (hru_dim))               // leaf area index of the plant when leaf decline begins
VELK_HRU_ARRAY(float, hru_max_orgn_conc, (hru_dim))                   // upper limit of the organic N concentration in the HRU's water yield (mg/L), from the HRU file
VELK_HRU_ARRAY(float, hru_max_sed_p_conc, (hru_dim))                  // upper limit of the concentration of organic P plus sediment-attached mineral P in the HRU's water yield (mg/L), from the HRU file
VELK_ARRAY(float, hru_overland_n, (hru_dim))                      // Manning's n of overland flow on the HRU, from the HRU file
VELK_ARRAY(float, hru_drain_pump_capacity, (hru_dim))             // pump capacity of the HRU's drainage system (mm/h)
VELK_HRU_ARRAY(float, hru_no3_leached, (hru_dim))                     // nitrate-N leached below the soil profile of the HRU on the day (kg N/ha)
VELK_HRU_ARRAY(float, phuacc, (hru_dim))                              // fraction of the heat units to maturity that the HRU's plant has accumulated since planting (0 to 1 and beyond)
VELK_ARRAY(float, phubase, (hru_dim))                             // fraction of the year's base-zero heat units accumulated on the HRU since the start of the year
VELK_ARRAY(float, hru_plant_n, (hru_dim))                         // nitrogen in the plant biomass of the HRU (kg N/ha)
VELK_ARRAY(float, hru_plant_p, (hru_dim))                         // phosphorus in the plant biomass of the HRU (kg P/ha)
VELK_ARRAY(float, hru_late_season_et_sum, (hru_dim))              // actual evapotranspiration (plant and soil) of the HRU summed over the late season
VELK_ARRAY(float, hru_late_season_pet_sum, (hru_dim))             // potential evapotranspiration of the HRU summed over the same late-season window (mm)
VELK_ARRAY(float, hru_plant_n_optimal_fraction, (hru_dim))        // optimal fraction of nitrogen in the plant biomass at the current growth stage
VELK_ARRAY(float, hru_plant_p_optimal_fraction, (hru_dim))        // optimal fraction of phosphorus in the plant biomass at the current growth stage
VELK_HRU_ARRAY(float, pnd_chla, (hru_dim))                            // chlorophyll a in the HRU's pond (kg)
VELK_ARRAY(float, pnd_emergency_area, (hru_dim))                  // surface area of the HRU's pond at the emergency spillway (ha)
VELK_HRU_ARRAY(float, pnd_emergency_volume, (hru_dim))                // pond volume at the emergency spillway
VELK_HRU_ARRAY(float, pnd_fraction, (hru_dim))                        // fraction of the HRU's area that drains into its pond (from the pond file)
VELK_HRU_ARRAY(float, pnd_bottom_conductivity, (hru_dim))             // hydraulic conductivity of the pond bottom (mm/h)
VELK_HRU_ARRAY(float, pnd_no3_surface, (hru_dim))                     // nitrate-N in the pond that came with surface runoff (kg)
VELK_HRU_ARRAY(float, pnd_no3_groundwater, (hru_dim))                 // nitrate-N in the pond that came with groundwater flow (kg)
VELK_HRU_ARRAY(float, pnd_no3_lateral, (hru_dim))                     // nitrate-N in the pond that came with lateral flow (kg)
VELK_HRU_ARRAY(float, pnd_sed_equilibrium_conc, (hru_dim))            // equilibrium sediment concentration of the pond water (read in mg/L)
VELK_HRU_ARRAY(float, pnd_orgn, (hru_dim))                            // organic N in the pond (kg)
VELK_HRU_ARRAY(float, pnd_orgp, (hru_dim))                            // organic P in the pond (kg)
VELK_ARRAY(float, pnd_principal_area, (hru_dim))                  // surface area of the HRU's pond at the principal spillway (ha)
VELK_HRU_ARRAY(float, pnd_sed_minp, (hru_dim))                        // sediment-attached mineral P in the pond (kg)
VELK_HRU_ARRAY(float, pnd_principal_volume, (hru_dim))                // pond volume at the principal spillway
VELK_HRU_ARRAY(float, pnd_secchi_depth, (hru_dim))                    // Secchi depth of the pond (m)
VELK_HRU_ARRAY(float, pnd_sed_conc, (hru_dim))                        // sediment concentration of the pond water (read in mg/L)
VELK_HRU_ARRAY(float, pnd_sand, (hru_dim))                            // sand part of the pond water's sediment concentration (t/m3)
VELK_HRU_ARRAY(float, pnd_silt, (hru_dim))                            // silt part of the pond water's sediment concentration (t/m3)
VELK_HRU_ARRAY(float, pnd_clay, (hru_dim))                            // clay part of the pond water's sediment concentration (t/m3)
VELK_HRU_ARRAY(float, pnd_small_aggregates, (hru_dim))                // small-aggregate part of the pond water's sediment concentration (t/m3)
VELK_HRU_ARRAY(float, pnd_large_aggregates, (hru_dim))                // large-aggregate part of the pond water's sediment concentration (t/m3)
VELK_HRU_ARRAY(float, pnd_solp_surface, (hru_dim))                    // mineral P in the pond that came with surface runoff and sediment (kg)
VELK_HRU_ARRAY(float, pnd_solp_groundwater, (hru_dim))                // soluble P in the pond that came with groundwater flow (kg)
VELK_HRU_ARRAY(float, pnd_volume, (hru_dim))                          // water stored in the HRU's pond (m3)
VELK_HRU_ARRAY(float, pot_fraction, (hru_dim))                        // fraction of the HRU's area that drains into its pothole (closed depression)
VELK_ARRAY(float, pot_no3, (hru_dim))                             // nitrate-N stored in the pothole (kg)
VELK_ARRAY(float, pot_no3_loss_fraction, (hru_dim))               // fraction of the pothole's nitrate lost per day
VELK_ARRAY(float, pot_bottom_conductivity, (hru_dim))             // saturated hydraulic conductivity of the pothole bottom (mm/h)
VELK_ARRAY(float, pot_solp_loss_fraction, (hru_dim))              // fraction of the pothole's soluble P lost per day
VELK_ARRAY(float, pot_initial_sed_conc, (hru_dim))                // initial sediment concentration of the pothole water (mg/L), from the HRU file
VELK_ARRAY(float, pot_sed, (hru_dim))                             // sediment stored in the pothole (t)
VELK_ARRAY(float, pot_sand, (hru_dim))                            // sand stored in the pothole (t)
VELK_ARRAY(float, pot_silt, (hru_dim))                            // silt stored in the pothole (t)
VELK_ARRAY(float, pot_clay, (hru_dim))                            // clay stored in the pothole (t)
VELK_ARRAY(float, pot_small_aggregates, (hru_dim))                // small aggregates stored in the pothole (t)
VELK_ARRAY(float, pot_large_aggregates, (hru_dim))                // large aggregates stored in the pothole (t)
VELK_ARRAY(float, hru_no3_lag_time, (hru_dim))                    // time parameter of the lagged nitrate term of the HRU's tile-drain layer
VELK_ARRAY(float, hru_no3_lag_exponent, (hru_dim))                // exponent in the daily new value of that lagged nitrate term, from the HRU file
VELK_ARRAY(float, hru_no3_lag_coef, (hru_dim))                    // coefficient of the daily new value of that lagged nitrate term, from the HRU file
VELK_ARRAY(float, pot_volume, (hru_dim))                          // water stored in the pothole (mm over the HRU's area)
VELK_ARRAY(float, pot_tile_outflow, (hru_dim))                    // maximum daily outflow of the pothole through tile drains (mm)
VELK_ARRAY(float, pot_initial_volume, (hru_dim))                  // initial water in the pothole (mm), from the HRU file
VELK_ARRAY(float, pot_max_volume, (hru_dim))                      // most water the pothole holds (mm)
VELK_HRU_ARRAY(float, pot_inflow, (hru_dim))                          // water that entered the pothole on the day (mm over the HRU's area)
VELK_ARRAY(float, pot_surface_area, (hru_dim))                    // surface area of the pothole water (ha)
VELK_HRU_ARRAY(float, pot_sed_in, (hru_dim))                          // sediment in the pothole after the day's inflow (t)
VELK_HRU_ARRAY(float, pot_sand_in, (hru_dim))                         // sand in the pothole after the day's inflow (t)
VELK_HRU_ARRAY(float, pot_silt_in, (hru_dim))                         // silt in the pothole after the day's inflow (t)
VELK_HRU_ARRAY(float, pot_clay_in, (hru_dim))                         // clay in the pothole after the day's inflow (t)
VELK_HRU_ARRAY(float, pot_small_aggregates_in, (hru_dim))             // small aggregates in the pothole after the day's inflow (t)
VELK_HRU_ARRAY(float, pot_large_aggregates_in, (hru_dim))             // large aggregates in the pothole after the day's inflow (t)
VELK_HRU_ARRAY(float, hru_p_uptake, (hru_dim))                        // phosphorus taken up from the soil by the HRU's plant on the day (kg P/ha)
VELK_ARRAY(float, rch_peak_rate_factor, (channel_dim))            // peak rate adjustment factor of the reach's sediment routing
