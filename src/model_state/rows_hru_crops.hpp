// HRU crops, operations in progress and the rotation sums.
VELK_HRU_ARRAY(float, hru_auto_irrigation_threshold, (hru_dim))             // threshold of automatic irrigation
VELK_ARRAY(float, hru_cont_fert_id, (hru_dim))                          // fertilizer database number of the continuous fertilization, held as a real
VELK_ARRAY(float, hru_cont_fert_amount, (hru_dim))                      // fertilizer applied at each continuous-fertilization event (kg/ha)
VELK_ARRAY(float, hru_cont_pest_id, (hru_dim))                          // pesticide database number of the continuous pesticide application, held as a real
VELK_ARRAY(float, hru_cont_pest_amount, (hru_dim))                      // pesticide applied at each continuous-application event (kg/ha)
VELK_ARRAY(int32_t, hru_auto_irrigation_trigger, (hru_dim))             // trigger of automatic irrigation: 1 plant water stress, 2 soil water deficit
VELK_ARRAY(int32_t, hru_cont_fert_interval, (hru_dim))                  // days between continuous-fertilization events
VELK_ARRAY(int32_t, hru_cont_pest_interval, (hru_dim))                  // days between continuous pesticide applications
VELK_ARRAY(int32_t, hru_pothole_release_flag, (hru_dim))                // pothole switch: 0 = the pothole impounds water, 1 = released (the pothole is not simulated)
VELK_ARRAY(float, hru_auto_irrigation_runoff_ratio, (hru_dim))          // fraction of the automatic irrigation water that becomes surface runoff
VELK_ARRAY(float, hru_auto_irrigation_max_amount, (hru_dim))            // largest automatic irrigation per application (mm)
VELK_ARRAY(float, hru_irrigation_runoff_ratio, (hru_dim))               // fraction of the scheduled irrigation water that becomes surface runoff
VELK_ARRAY(float, hru_auto_irrigation_efficiency, (hru_dim))            // efficiency of automatic irrigation
VELK_ARRAY(float, hru_irrigation_efficiency, (hru_dim))                 // factor of the scheduled irrigation
VELK_ARRAY(int32_t, hru_irrigation_source, (hru_dim))                   // source of the scheduled irrigation
VELK_ARRAY(int32_t, hru_irrigation_source_number, (hru_dim))            // number of the reach, reservoir or subbasin (for the aquifer sources) that supplies the scheduled irrigation
VELK_ARRAY(int32_t, hru_auto_irrigation_source, (hru_dim))              // source code of automatic irrigation (as hru_irr_source_default)
VELK_ARRAY(int32_t, hru_auto_irrigation_source_number, (hru_dim))       // number of the object that supplies automatic irrigation
VELK_ARRAY(int32_t, hru_cont_fert_duration, (hru_dim))                  // days that the continuous fertilization lasts
VELK_ARRAY(int32_t, hru_cont_pest_duration, (hru_dim))                  // days that the continuous pesticide application lasts
VELK_ARRAY(float, rotation_mean_biomass, (rotation_slot_dim, hru_dim))  // mean biomass per season end of crop k of the HRU's rotation (kg/ha)
VELK_ARRAY(float, rotation_biomass_sum, (rotation_slot_dim, hru_dim))   // biomass (kg/ha) of crop k summed over its season ends
VELK_ARRAY(float, hru_harvest_index_target, (hru_dim))                  // harvest index that the harvest-and-kill operation uses instead of the computed one
VELK_HRU_ARRAY(int32_t, hru_plant_id, (hru_dim))                            // plant database number of the land cover of the HRU
VELK_ARRAY(int32_t, hru_crop_output_count, (hru_dim))                   // number of crops of the HRU whose mean yield and biomass are printed
VELK_HRU_ARRAY(int32_t, rotation_plant_id, (rotation_slot_dim, hru_dim))    // plant database number of crop k of the HRU's rotation
VELK_ARRAY(int32_t, rotation_harvest_count, (rotation_slot_dim, hru_dim))  // number of season ends of crop k, the divisor of the means
VELK_ARRAY(float, hru_heat_units_to_maturity, (hru_dim))                // heat units (deg C days) that the current crop needs to reach maturity
VELK_ARRAY(int32_t, hru_auto_fert_method, (hru_dim))                    // amount rule of automatic fertilization
VELK_ARRAY(int32_t, hru_tree_uncapped_flag, (hru_dim))                  // 1 once a planting operation gave a tree age of 0
VELK_ARRAY(float, hru_season_nitrogen_demand, (hru_dim))                // estimate of the season's nitrogen demand made at harvest (kg/ha)
VELK_ARRAY(float, hru_auto_fert_nitrogen_target, (hru_dim))             // nitrogen target of automatic fertilization by target (kg/ha)
VELK_ARRAY(float, rotation_yield_sum, (rotation_slot_dim, hru_dim))     // yield (kg/ha) of crop k summed over its harvests after the skip years
VELK_ARRAY(float, rotation_mean_yield, (rotation_slot_dim, hru_dim))    // mean yield per season end of crop k (kg/ha)
VELK_ARRAY(float, hru_grazing_eaten, (hru_dim))                         // dry biomass eaten per day of grazing (kg/ha)
VELK_ARRAY(float, hru_grazing_trampled, (hru_dim))                      // dry biomass trampled into residue per day of grazing (kg/ha)
VELK_ARRAY(int32_t, hru_grazing_days, (hru_dim))                        // days that the grazing lasts
VELK_ARRAY(int32_t, hru_grazing_manure_id, (hru_dim))                   // fertilizer database number of the manure deposited by grazing
VELK_ARRAY(float, hru_grazing_manure, (hru_dim))                        // manure deposited per day of grazing (kg/ha)
VELK_ARRAY(float, hru_random_roughness, (hru_dim))                      // random roughness of the soil surface (mm)
VELK_ARRAY(float, hru_auto_fert_surface_fraction, (hru_dim))            // fraction of an automatic fertilization put into the top soil layer
VELK_ARRAY(float, hru_auto_fert_year_amount, (hru_dim))                 // mineral nitrogen applied by automatic fertilization in the current year (kg/ha)
VELK_ARRAY(float, hru_auto_fert_efficiency, (hru_dim))                  // efficiency factor of automatic fertilization
VELK_ARRAY(float, hru_auto_fert_max_year, (hru_dim))                    // largest mineral nitrogen of automatic fertilization per year (kg/ha)
VELK_ARRAY(float, hru_auto_fert_max_application, (hru_dim))             // largest mineral nitrogen per automatic fertilization (kg/ha)
VELK_ARRAY(float, hru_auto_fert_stress_threshold, (hru_dim))            // nitrogen stress factor below which automatic fertilization applies
VELK_ARRAY(float, hru_run_biomass, (hru_dim))                           // hru_year_biomass summed over the output years (t/ha), divided by their number at the end of a pass
VELK_ARRAY(float, hru_grazing_min_biomass, (hru_dim))                   // smallest plant biomass for grazing to take place (kg/ha), from the management file
VELK_HRU_ARRAY(float, bio_ms, (hru_dim))                                    // plant biomass of the HRU (kg/ha)
VELK_ARRAY(float, hru_year_biomass, (hru_dim))                          // biomass removed by harvest or kill or turned to residue at dormancy in the current year (t/ha)
VELK_ARRAY(float, Biomix, (hru_dim))                                    // biological mixing efficiency of the soil (fraction), from the management file
VELK_HRU_ARRAY(float, hru_canopy_height, (hru_dim))                         // canopy height of the current plant (m)
VELK_ARRAY(float, hru_energy_since_tillage_prev, (hru_dim))             // hru_energy_since_tillage before the current day's addition
VELK_ARRAY(float, hru_energy_since_tillage, (hru_dim))                  // rainfall energy (the day's erosion index x 18.7633) summed since the latest tillage
VELK_ARRAY(float, hru_rain_since_tillage_prev, (hru_dim))               // hru_rain_since_tillage before the current day's addition
VELK_ARRAY(float, hru_rain_since_tillage, (hru_dim))                    // precipitation summed since the latest tillage (mm)
VELK_ARRAY(int32_t, hru_tree_age, (hru_dim))                            // age of the tree cover (years)
VELK_HRU_ARRAY(float, hru_dormancy_threshold, (hru_dim))                    // day-length threshold (hours): the plant goes dormant while the day length is less than the subbasin's minimum day length plus this
VELK_ARRAY(int32_t, hru_pesticide_flag, (hru_dim))                      // 1 when a pesticide is present or applied in the HRU
VELK_ARRAY(float, hru_harvest_index, (hru_dim))                         // harvest index of the current crop at its current stage, adjusted for water stress
VELK_ARRAY(int32_t, hru_auto_fert_id, (hru_dim))                        // fertilizer database number of automatic fertilization
VELK_HRU_ARRAY(int32_t, hru_cont_fert_flag, (hru_dim))                      // 1 while a continuous fertilization runs
VELK_HRU_ARRAY(int32_t, hru_cont_pest_flag, (hru_dim))                      // 1 while a continuous pesticide application runs
VELK_HRU_ARRAY(int32_t, mgt_crop_index, (hru_dim))                          // slot k of the current crop in the HRU's rotation
VELK_ARRAY(int32_t, mgt_crop_count, (hru_dim))                          // number of crops in the HRU's rotation
VELK_ARRAY(int32_t, hru_cont_fert_interval_counter, (hru_dim))          // days counted toward the next continuous-fertilization event
VELK_ARRAY(int32_t, hru_cont_pest_interval_counter, (hru_dim))          // the same for the continuous pesticide application
VELK_HRU_ARRAY(int32_t, hru_dormant_flag, (hru_dim))                        // 1 while the HRU's plant is dormant
VELK_HRU_ARRAY(int32_t, hru_plant_growing_flag, (hru_dim))                  // 1 while a plant grows in the HRU
VELK_HRU_ARRAY(int32_t, hru_grazing_flag, (hru_dim))                        // 1 while grazing runs
