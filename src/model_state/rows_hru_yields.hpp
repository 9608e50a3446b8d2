// HRU yields, aquifer, weather of the day, soil profile, stresses, erosion, practices and wetlands.
VELK_HRU_ARRAY(float, hru_water_yield, (hru_dim))                   // water yield of the HRU on the day (mm)
VELK_HRU_ARRAY(float, hru_surface_runoff_day, (hru_dim))            // surface runoff of the HRU on the day at the end of the HRU's land phase (mm)
VELK_ARRAY(float, rch_drainage_area, (channel_dim))             // drainage area (km2), indexed by subbasin or reach number
VELK_HRU_ARRAY(float, hru_recharge, (hru_dim))                      // recharge reaching the aquifers of the HRU on the day after the recharge delay (mm)
VELK_HRU_ARRAY(float, hru_no3_recharge, (hru_dim))                  // nitrate-N reaching the HRU's shallow aquifer on the day after the recharge delay (kg N/ha)
VELK_HRU_ARRAY(float, Deepfr, (hru_dim))                            // fraction of the HRU's recharge that goes to the deep aquifer, from the groundwater file
VELK_ARRAY(float, hru_drain_radius, (hru_dim))                  // effective radius of the HRU's drains (mm)
VELK_HRU_ARRAY(float, Revapmin, (hru_dim))                          // threshold water depth in the shallow aquifer of the HRU for revap (mm), from the groundwater file
VELK_ARRAY(float, hru_relative_humidity, (hru_dim))             // relative humidity of the day on the HRU (fraction), measured or generated
VELK_ARRAY(float, hru_last_uniform_radiation, (hru_dim))        // last uniform random number drawn from the HRU's solar-radiation stream
VELK_ARRAY(float, hru_last_uniform_precipitation, (hru_dim))    // last uniform random number drawn from the HRU's precipitation-amount stream, kept in the same way
VELK_ARRAY(float, hru_last_uniform_max_temperature, (hru_dim))  // last uniform random number drawn from the HRU's maximum-temperature stream, kept in the same way
VELK_ARRAY(float, hru_last_uniform_min_temperature, (hru_dim))  // last uniform random number drawn from the HRU's minimum-temperature stream, kept in the same way
VELK_ARRAY(float, hru_initial_residue, (hru_dim))               // initial residue on the soil surface of the HRU (kg/ha), from the HRU file
VELK_ARRAY(float, hru_root_fraction, (hru_dim))                 // fraction of the plant's biomass that is root
VELK_ARRAY(float, hru_cn_retention, (hru_dim))                  // retention parameter of the curve-number methods driven by plant evapotranspiration, updated each day (mm)
VELK_ARRAY(float, hru_drain_spacing, (hru_dim))                 // distance between the HRU's drains (mm)
VELK_ARRAY(float, hru_max_surface_storage_input, (hru_dim))     // maximum depressional surface storage of the HRU as read (mm)
VELK_HRU_ARRAY(float, pnd_secchi_coef, (hru_dim))                   // coefficient of the Secchi-depth relation of the HRU's pond
VELK_ARRAY(float, wet_secchi_coef, (hru_dim))                   // coefficient of the Secchi-depth relation of the HRU's wetland
VELK_HRU_ARRAY(float, hru_impound_settling_factor, (hru_dim))       // fraction of the suspended sediment above the equilibrium concentration that stays in suspension for a day in the HRU's pond and wetland
VELK_HRU_ARRAY(float, hru_sediment_active_p, (hru_dim))             // active mineral P attached to the sediment leaving the HRU on the day (kg P/ha)
VELK_HRU_ARRAY(float, hru_sediment_stable_p, (hru_dim))             // stable mineral P attached to the sediment leaving the HRU on the day (kg P/ha)
VELK_HRU_ARRAY(float, hru_organic_n_yield, (hru_dim))               // organic N leaving the HRU on the day with sediment and with lateral and groundwater flow (kg N/ha)
VELK_HRU_ARRAY(float, hru_organic_p_yield, (hru_dim))               // organic P leaving the HRU on the day with sediment and with lateral and groundwater flow (kg P/ha)
VELK_HRU_ARRAY(float, hru_sediment_yield, (hru_dim))                // sediment yield of the HRU on the day (t)
VELK_HRU_ARRAY(float, hru_sand_yield, (hru_dim))                    // sand part of the HRU's sediment yield on the day (t)
VELK_HRU_ARRAY(float, hru_silt_yield, (hru_dim))                    // silt part of the HRU's sediment yield on the day (t)
VELK_HRU_ARRAY(float, hru_clay_yield, (hru_dim))                    // clay part of the HRU's sediment yield on the day (t)
VELK_HRU_ARRAY(float, hru_small_aggregate_yield, (hru_dim))         // small-aggregate part of the HRU's sediment yield on the day (t)
VELK_HRU_ARRAY(float, hru_large_aggregate_yield, (hru_dim))         // large-aggregate part of the HRU's sediment yield on the day (t)
VELK_HRU_ARRAY(float, hru_max_sed_conc, (hru_dim))                  // upper limit of the sediment concentration in the HRU's water yield (mg/L), from the HRU file
VELK_ARRAY(float, hru_percolation, (hru_dim))                   // water percolating out of the bottom of the HRU's soil profile on the day (mm)
VELK_HRU_ARRAY(float, SA_IRR, (hru_dim))                            // irrigation water taken from the shallow aquifer for the HRU on the day (mm)
VELK_HRU_ARRAY(float, hru_shallow_aquifer_addition, (hru_dim))      // water added to the HRU's shallow aquifer on the day by a negative shallow-aquifer water-use entry (mm)
VELK_HRU_ARRAY(float, SA_ST, (hru_dim))                             // water stored in the HRU's shallow aquifer (mm)
VELK_HRU_ARRAY(float, hru_shallow_aquifer_no3, (hru_dim))           // nitrate-N stored in the HRU's shallow aquifer (kg N/ha)
VELK_ARRAY(float, hru_lateral_slope_length, (hru_dim))          // hillslope length for lateral subsurface flow (m), from the HRU file
VELK_ARRAY(float, SlpLgth, (hru_dim))                           // average slope length of the HRU (m), from the HRU file (50 when 0 or less)
VELK_HRU_ARRAY(float, hru_cn_retention_max, (hru_dim))              // maximum retention parameter of the curve-number method for the HRU (mm), from its curve numbers
VELK_HRU_ARRAY(float, SNO, (hru_dim))                               // water held in the HRU's snow pack (mm)
VELK_HRU_ARRAY(float, hru_snow_temperature, (hru_dim))              // snow-pack temperature of an HRU whose subbasin has no elevation bands (deg C)
VELK_HRU_ARRAY(float, hru_max_no3_conc, (hru_dim))                  // upper limit of the nitrate concentration in the HRU's water yield (mg/L), from the HRU file
VELK_HRU_ARRAY(float, hru_max_solp_conc, (hru_dim))                 // upper limit of the soluble P concentration in the HRU's water yield (mg/L), from the HRU file
VELK_ARRAY(float, Albedo, (hru_dim))                            // moist soil albedo of the HRU (the first layer's value of the soil file)
VELK_HRU_ARRAY(float, hru_profile_bulk_density, (hru_dim))          // average bulk density of the HRU's soil profile from its porosity (Mg/m3)
VELK_HRU_ARRAY(float, SW_INIT, (hru_dim))                           // soil water of the HRU's profile at the start of the day (mm)
VELK_HRU_ARRAY(float, hru_soil_cover, (hru_dim))                    // soil cover of the HRU: 0.8 x plant biomass + residue of the first layer (kg/ha)
VELK_ARRAY(float, hru_crack_volume_potential, (hru_dim))        // crack volume potential of the HRU's soil (fraction), from the soil file
VELK_ARRAY(int32_t, hru_soil_layer_count, (hru_dim))            // number of soil layers of the HRU (the file's layers plus the layers inserted at initialisation)
VELK_HRU_ARRAY(float, ProfileAWC, (hru_dim))                        // available water capacity of the HRU's whole soil profile (mm)
VELK_ARRAY(float, hru_profile_saturation, (hru_dim))            // water content of the HRU's whole soil profile at saturation, above wilting point (mm)
VELK_ARRAY(float, hru_profile_wilting_point, (hru_dim))         // wilting-point water of the HRU's whole soil profile (mm)
VELK_HRU_ARRAY(float, sol_sw, (hru_dim))                            // soil water of the HRU's whole profile, above wilting point (mm)
VELK_HRU_ARRAY(float, MaxRtDpth, (hru_dim))                         // maximum rooting depth of the HRU's soil profile (mm), from the soil file
VELK_ARRAY(float, sched_strip_manning_n, (20, hru_dim))         // scheduled strip-cropping operation (code 5) in that slot
VELK_ARRAY(float, sched_strip_cn, (20, hru_dim))                // scheduled strip-cropping operation (code 5)
VELK_ARRAY(float, sched_strip_usle_p, (20, hru_dim))            // scheduled strip-cropping operation (code 5)
VELK_ARRAY(float, hru_max_surface_storage, (hru_dim))           // maximum depressional surface storage of the HRU in use by the drainage flux (mm)
VELK_ARRAY(float, hru_aeration_stress_factor, (hru_dim))        // plant growth factor for aeration stress on the day (1 = no stress)
VELK_ARRAY(float, hru_nitrogen_stress_factor, (hru_dim))        // plant growth factor for nitrogen stress on the day (1 = no stress)
VELK_ARRAY(float, hru_phosphorus_stress_factor, (hru_dim))      // plant growth factor for phosphorus stress on the day (1 = no stress)
VELK_ARRAY(float, hru_temperature_stress_factor, (hru_dim))     // plant growth factor for temperature stress on the day (1 = no stress)
VELK_HRU_ARRAY(float, hru_water_stress_factor, (hru_dim))           // plant growth factor for water stress (1 = no stress)
VELK_HRU_ARRAY(float, hru_root_depth, (hru_dim))                    // rooting depth of the HRU's plant on the day (mm), set by the water uptake
VELK_ARRAY(float, hru_precipitation, (hru_dim))                 // precipitation of the day on the HRU (mm), measured or generated
VELK_ARRAY(float, MIXEF, (hru_dim))                             // sum of the soil-mixing efficiencies applied to the HRU after the skip years
VELK_ARRAY(float, SURQ_GEN, (hru_dim))                          // surface runoff generated on the HRU on the day before the surface-runoff lag (mm)
VELK_ARRAY(float, hru_surface_no3, (hru_dim))                   // nitrate-N carried off the HRU in surface runoff on the day (kg N/ha)
VELK_ARRAY(float, hru_surface_solp, (hru_dim))                  // soluble P carried off the HRU in surface runoff on the day (kg P/ha)
VELK_ARRAY(int32_t, hru_storm_carryover_flag, (hru_dim))        // 1 when the day's rain on the HRU (the sum of its time steps) exceeded 12 mm
VELK_ARRAY(float, hru_overland_concentration_time, (hru_dim))   // overland-flow part of the HRU's time of concentration (h)
VELK_ARRAY(float, TimeConc, (hru_dim))                          // time of concentration of the HRU (h)
VELK_ARRAY(float, hru_tile_drain_time, (hru_dim))               // time to drain the HRU's soil to field capacity through tile drains (h)
VELK_ARRAY(float, hru_waterway_concentration_time, (hru_dim))   // time of concentration of the HRU with its grassed waterway (h)
VELK_ARRAY(float, sched_terrace_cn, (20, hru_dim))              // scheduled terrace operation (code 1)
VELK_ARRAY(float, sched_terrace_usle_p, (20, hru_dim))          // scheduled terrace operation (code 1)
VELK_ARRAY(float, sched_terrace_slope_length, (20, hru_dim))    // scheduled terrace operation (code 1) (m)
VELK_HRU_ARRAY(float, hru_tile_lag_factor, (hru_dim))               // fraction of the stored tile flow released per day
VELK_ARRAY(float, pot_tile_flow_sum, (hru_dim))                 // tile outflow of the HRU's pothole summed over all days of the run (mm)
VELK_HRU_ARRAY(float, hru_tile_no3, (hru_dim))                      // nitrate-N leaving the HRU in tile drainage on the day, before the subsurface lag (kg N/ha)
VELK_ARRAY(float, TMP_MN, (hru_dim))                            // minimum air temperature of the day on the HRU (deg C), measured or generated
VELK_ARRAY(float, TMP_AV, (hru_reach_dim))                      // mean air temperature of the day (deg C), indexed by HRU number
VELK_ARRAY(float, hru_hourly_curve_max_temperature, (hru_dim))  // maximum air temperature in effect for the HRU's hourly temperature curve
VELK_ARRAY(float, hru_hourly_curve_min_temperature, (hru_dim))  // minimum air temperature in effect for the HRU's hourly temperature curve
VELK_ARRAY(float, TMP_MX, (hru_dim))                            // maximum air temperature of the day on the HRU (deg C), measured or generated
VELK_ARRAY(float, hru_filter_strip_trapping, (hru_dim))         // fraction of the sediment and nutrient yields trapped by the HRU's edge-of-field filter strip
VELK_ARRAY(float, hru_urban_buildup_days, (hru_dim))            // time over which solids have built up on the HRU's impervious area (days)
VELK_ARRAY(float, hru_wind_speed, (hru_dim))                    // wind speed of the day on the HRU (m/s), measured or generated
VELK_HRU_ARRAY(int32_t, hru_urban_type, (hru_dim))                  // urban land type of the HRU: record number in the urban database
VELK_HRU_ARRAY(float, hru_usle_c_factor, (hru_dim))                 // USLE cover and management factor of the day for the HRU
VELK_ARRAY(float, hru_rainfall_erosivity, (hru_dim))            // rainfall erosion index of the day for the HRU
VELK_ARRAY(float, USLE_K, (hru_dim))                            // USLE soil erodibility factor of the HRU (the first layer's value of the soil file)
VELK_ARRAY(float, hru_usle_fixed_product, (hru_dim))            // fixed part of the HRU's MUSLE equation
VELK_ARRAY(float, USLE_LS, (hru_dim))                           // USLE topographic factor of the HRU, from its slope and slope length
VELK_ARRAY(float, USLE_P, (hru_dim))                            // USLE support practice factor of the HRU, from the management file (limited to 0 to 1)
VELK_ARRAY(float, pnd_settling_velocity, (hru_dim))             // settling velocity of the pond sediment
VELK_HRU_ARRAY(float, hru_climate_water_table_depth, (hru_dim))     // water-table depth of the HRU estimated from its 30-day climate balance (m)
VELK_ARRAY(float, wet_chla, (hru_dim))                          // chlorophyll a in the HRU's wetland (kg)
VELK_HRU_ARRAY(float, wet_fraction, (hru_dim))                      // fraction of the HRU's area that drains into its wetland (from the pond and wetland file)
VELK_ARRAY(float, wet_bottom_conductivity, (hru_dim))           // hydraulic conductivity of the wetland bottom (mm/h)
VELK_ARRAY(float, wet_max_area, (hru_dim))                      // surface area of the HRU's wetland at the maximum water level (ha)
VELK_ARRAY(float, wet_max_volume, (hru_dim))                    // wetland volume at the maximum water level
VELK_ARRAY(float, wet_no3_surface, (hru_dim))                   // nitrate-N in the wetland that came with surface runoff (kg)
VELK_ARRAY(float, wet_no3_groundwater, (hru_dim))               // nitrate-N in the wetland that came with groundwater flow (kg)
VELK_ARRAY(float, wet_no3_lateral, (hru_dim))                   // nitrate-N in the wetland that came with lateral flow (kg)
VELK_ARRAY(float, wet_normal_area, (hru_dim))                   // surface area of the HRU's wetland at the normal water level (ha)
VELK_ARRAY(float, wet_sed_equilibrium_conc, (hru_dim))          // equilibrium sediment concentration of the wetland water (read in mg/L)
VELK_ARRAY(float, wet_normal_volume, (hru_dim))                 // wetland volume at the normal water level
VELK_ARRAY(float, wet_orgn, (hru_dim))                          // organic N in the wetland (kg)
VELK_ARRAY(float, wet_orgp, (hru_dim))                          // organic P in the wetland (kg)
VELK_ARRAY(float, wet_sed_minp, (hru_dim))                      // stable mineral P in the wetland (kg)
VELK_ARRAY(float, wet_secchi_depth, (hru_dim))                  // Secchi depth of the wetland (m)
VELK_ARRAY(float, wet_sed_conc, (hru_dim))                      // sediment concentration of the wetland water (read in mg/L)
VELK_ARRAY(float, wet_solp_surface, (hru_dim))                  // soluble and active mineral P in the wetland that came with surface runoff and sediment (kg)
VELK_ARRAY(float, wet_solp_groundwater, (hru_dim))              // soluble P in the wetland that came with groundwater flow (kg)
VELK_ARRAY(float, wet_volume, (hru_dim))                        // water stored in the HRU's wetland (m3)
VELK_ARRAY(float, hru_wetting_front_suction, (hru_dim))         // wetting-front suction of the HRU's soil for Green & Ampt infiltration (mm), from porosity
VELK_ARRAY(float, hru_run_yield_sum, (hru_dim))                 // sum over the output years of hru_year_yield (t/ha)
VELK_ARRAY(float, hru_year_yield, (hru_dim))                    // crop yield harvested from the HRU in the current year (t/ha)
VELK_ARRAY(float, wet_sand, (hru_dim))                          // sand part of the wetland water's sediment concentration (t/m3)
VELK_ARRAY(float, wet_silt, (hru_dim))                          // silt part of the wetland water's sediment concentration (t/m3)
VELK_ARRAY(float, wet_clay, (hru_dim))                          // clay part of the wetland water's sediment concentration (t/m3)
VELK_ARRAY(float, wet_small_aggregates, (hru_dim))              // small-aggregate part of the wetland water's sediment concentration (t/m3)
VELK_ARRAY(float, wet_large_aggregates, (hru_dim))              // large-aggregate part of the wetland water's sediment concentration (t/m3)
