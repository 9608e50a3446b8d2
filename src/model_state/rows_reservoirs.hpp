// Water-transfer month windows and reservoirs.
VELK_ARRAY(int32_t, transfer_first_month, (100))                        // first month (1-12) in which a water-transfer rule is active
VELK_ARRAY(int32_t, transfer_last_month, (100))                         // last month (1-12) in which the rule is active
VELK_ARRAY(int32_t, transfer_source_storage, (100))                     // hydrograph storage number whose water the rule reduces by the transferred volume when the source is a reach
VELK_ARRAY(float, res_surface_area_coefficient, (reservoir_dim))        // coefficient a of the reservoir's surface area (ha) = a x volume (m3) to the power b
VELK_ARRAY(float, res_surface_area_exponent, (reservoir_dim))           // exponent b of that relation: the ratio of the logarithmic differences of the spillway surface areas and of the spillway volumes, at most 0.9
VELK_ARRAY(float, res_chlorophyll_coefficient, (reservoir_dim))         // multiplier of the chlorophyll-a concentration computed from the total phosphorus concentration
VELK_ARRAY(float, res_evaporation_coefficient, (reservoir_dim))         // lake evaporation coefficient: evaporation (m3)
VELK_ARRAY(int32_t, res_flood_season_first_month, (reservoir_dim))      // first month of the flood season of outflow method 2 (used when the month has no target volume)
VELK_ARRAY(int32_t, res_flood_season_last_month, (reservoir_dim))       // last month of that flood season
VELK_ARRAY(int32_t, res_settling_season_first_month, (reservoir_dim))   // first month of the nutrient settling season (water-quality file)
VELK_ARRAY(int32_t, res_settling_season_last_month, (reservoir_dim))    // last month of the nutrient settling season
VELK_ARRAY(int32_t, res_outflow_method, (reservoir_dim))                // outflow method of the reservoir (0 to 5)
VELK_ARRAY(int32_t, res_start_year, (reservoir_dim))                    // year in which the reservoir begins to operate
VELK_ARRAY(float, res_pesticide_water_concentration, (reservoir_dim))   // pesticide concentration in the reservoir water (mg/m3)
VELK_ARRAY(float, res_pesticide_partition_coefficient, (reservoir_dim))  // partition coefficient of the pesticide between water and suspended sediment (m3/g)
VELK_ARRAY(float, res_pesticide_diffusion_velocity, (reservoir_dim))    // velocity of pesticide diffusion (mixing) between the water and the bed (m/day)
VELK_ARRAY(float, res_pesticide_reaction_rate, (reservoir_dim))         // reaction coefficient of the pesticide in the water (1/day)
VELK_ARRAY(float, res_pesticide_resuspension_velocity, (reservoir_dim))  // resuspension velocity of the pesticide in the bed (m/day)
VELK_ARRAY(float, res_pesticide_settling_velocity, (reservoir_dim))     // settling velocity of the sorbed pesticide (m/day)
VELK_ARRAY(float, res_pesticide_volatilization_rate, (reservoir_dim))   // volatilization coefficient of the pesticide (m/day)
VELK_ARRAY(float, res_active_bed_depth, (reservoir_dim))                // depth of the active bed sediment layer (m)
VELK_ARRAY(float, res_pesticide_burial_velocity, (reservoir_dim))       // burial velocity of the pesticide in the bed (m/day)
VELK_ARRAY(float, res_pesticide_bed_concentration, (reservoir_dim))     // pesticide concentration in the active bed sediment (mg/m3)
VELK_ARRAY(float, res_bed_pesticide_reaction_rate, (reservoir_dim))     // reaction coefficient of the pesticide in the bed sediment (1/day)
VELK_ARRAY(int32_t, res_start_month, (reservoir_dim))                   // month of res_start_year in which the reservoir begins to operate
VELK_ARRAY(int32_t, res_target_days, (reservoir_dim))                   // number of days over which outflow methods 2 and 4 release the volume above the target
VELK_ARRAY(float, res_minimum_release, (reservoir_dim))                 // smallest outflow of method 4 (m3/day)
VELK_ARRAY(float, res_chlorophyll_a, (reservoir_dim))                   // chlorophyll-a in the reservoir (kg)
VELK_ARRAY(float, res_emergency_surface_area, (reservoir_dim))          // surface area of the reservoir at the emergency spillway (ha)
VELK_ARRAY(float, res_emergency_volume, (reservoir_dim))                // volume at the emergency spillway (m3)
VELK_ARRAY(float, res_bottom_conductivity, (reservoir_dim))             // hydraulic conductivity of the reservoir bottom (mm/h)
VELK_ARRAY(float, res_ammonium, (reservoir_dim))                        // ammonium nitrogen in the reservoir (kg)
VELK_ARRAY(float, res_nitrite, (reservoir_dim))                         // nitrite nitrogen in the reservoir (kg)
VELK_ARRAY(float, res_nitrate, (reservoir_dim))                         // nitrate nitrogen in the reservoir (kg)
VELK_ARRAY(float, res_equilibrium_sediment_concentration, (reservoir_dim))  // equilibrium sediment concentration of the reservoir (t/m3)
VELK_ARRAY(float, res_organic_n, (reservoir_dim))                       // organic nitrogen in the reservoir (kg)
VELK_ARRAY(float, res_organic_p, (reservoir_dim))                       // organic phosphorus in the reservoir (kg)
VELK_ARRAY(float, res_principal_surface_area, (reservoir_dim))          // surface area of the reservoir at the principal spillway (ha)
VELK_ARRAY(float, res_principal_volume, (reservoir_dim))                // volume at the principal spillway (m3)
VELK_ARRAY(float, res_principal_release_rate, (reservoir_dim))          // largest daily release of outflow method 0 (m3/day)
VELK_ARRAY(float, res_secchi_depth, (reservoir_dim))                    // Secchi depth of the reservoir (m)
VELK_ARRAY(float, res_sediment_concentration, (reservoir_dim))          // suspended sediment concentration of the reservoir (t/m3)
VELK_ARRAY(float, res_sand_concentration, (reservoir_dim))              // sand concentration of the reservoir (t/m3)
VELK_ARRAY(float, res_silt_concentration, (reservoir_dim))              // silt concentration of the reservoir (t/m3)
VELK_ARRAY(float, res_clay_concentration, (reservoir_dim))              // clay concentration of the reservoir (t/m3)
VELK_ARRAY(float, res_small_aggregate_concentration, (reservoir_dim))   // small-aggregate concentration of the reservoir (t/m3)
VELK_ARRAY(float, res_large_aggregate_concentration, (reservoir_dim))   // large-aggregate concentration of the reservoir (t/m3)
VELK_ARRAY(float, res_gravel_concentration, (reservoir_dim))            // gravel concentration of the reservoir (t/m3)
VELK_ARRAY(float, res_mineral_p, (reservoir_dim))                       // mineral phosphorus in the reservoir (kg)
VELK_ARRAY(int32_t, res_subbasin, (reservoir_dim))                      // subbasin in which the reservoir lies
VELK_ARRAY(float, res_volume, (reservoir_dim))                          // water stored in the reservoir (m3)
VELK_ARRAY(float, res_secchi_coefficient, (reservoir_dim))              // multiplier of the Secchi depth computed from the chlorophyll-a concentration (water-quality file)
VELK_ARRAY(float, res_settling_factor, (reservoir_dim))                 // share of the sediment concentration above res_equilibrium_sediment_concentration that remains after one day
VELK_ARRAY(float, res_release_volume_fraction, (reservoir_dim))         // outflow method 4: fraction of res_principal_volume above which the water is released
VELK_ARRAY(float, res_weir_factor_1, (reservoir_dim))                   // outflow method 5: first of three factors whose product is the weir coefficient
VELK_ARRAY(float, res_weir_factor_2, (reservoir_dim))                   // outflow method 5: second factor of the weir coefficient
VELK_ARRAY(float, res_weir_factor_3, (reservoir_dim))                   // outflow method 5: third factor of the weir coefficient
VELK_ARRAY(float, res_weir_extra_value, (reservoir_dim))                // the reservoir file's value after the three weir factors
VELK_ARRAY(float, res_weir_depth_linear_coefficient, (reservoir_dim))   // outflow method 5: coefficient a of the relative storage above the principal volume as a function of the depth d over the weir: (volume - res_principal_volume) / res_principal_volume = a x d + b x d^2
VELK_ARRAY(float, res_weir_depth_quadratic_coefficient, (reservoir_dim))  // outflow method 5: coefficient b of the same relation
VELK_ARRAY(float, res_withdrawal_return_fraction, (reservoir_dim))      // fraction of the month's withdrawal from the reservoir (res_month_withdrawal) that returns to the outflow
VELK_ARRAY(float, res_pesticide_water, (reservoir_dim))                 // pesticide mass in the reservoir water (mg)
VELK_ARRAY(float, res_pesticide_bed, (reservoir_dim))                   // pesticide mass in the active bed sediment layer (mg)
VELK_ARRAY(float, res_n_settling_rate, (2, reservoir_dim))              // apparent settling velocity of nitrogen (m/day)
VELK_ARRAY(float, res_p_settling_rate, (2, reservoir_dim))              // apparent settling velocity of phosphorus (m/day)
VELK_ARRAY(float, res_month_max_outflow, (12, reservoir_dim))           // largest daily outflow per month and reservoir (m3/day)
VELK_ARRAY(float, res_month_min_outflow, (12, reservoir_dim))           // smallest daily outflow per month and reservoir (m3/day)
VELK_ARRAY(float, res_month_target_volume, (12, reservoir_dim))         // target volume of outflow method 2 per month and reservoir (m3)
VELK_ARRAY(float, res_month_withdrawal, (12, reservoir_dim))            // water taken from the reservoir on each day of the month (m3), per month and reservoir
VELK_ARRAY(float, res_settling_velocity, (reservoir_dim))               // settling velocity of the reservoir's suspended sediment (m/day)
VELK_ARRAY(int32_t, res_output_column_start, (41))                      // start position of each reservoir output column in a line
VELK_ARRAY(float, res_month_sums, (43, reservoir_dim))                  // sums of the current month per reservoir output quantity and reservoir (42 and 43: the water given for irrigation and kept by the water use, m3)
VELK_ARRAY(float, res_run_sums, (43, reservoir_dim))                    // sums of the pass (from the first printed year) per reservoir output quantity and reservoir
VELK_ARRAY(float, res_year_sums, (43, reservoir_dim))                   // sums of the current year per reservoir output quantity and reservoir
VELK_ARRAY(float, basin_reservoir_totals, (7))                          // seven watershed totals over all reservoirs that the end-of-pass output forms from res_run_sums and averages over the years of the pass
VELK_ARRAY(float, res_month_outflow, (reservoir_dim, 12, year_dim))     // measured outflow of outflow method 1 per reservoir, month and simulated year (m3/day)
