// HRU water: interception, curve numbers, aquifers, drains and irrigation supply.
VELK_ARRAY(float, hru_irrigation_total, (hru_dim))             // irrigation water applied to the HRU after the skip years (mm), after the runoff share
VELK_HRU_ARRAY(float, hru_irrigation_applied, (hru_dim))           // irrigation water applied to the HRU today (mm) after the runoff share
VELK_HRU_ARRAY(float, GWalpha, (hru_dim))                          // baseflow recession constant of the shallow aquifer (per day), from the groundwater file (days)
VELK_ARRAY(float, hru_deep_recession_constant, (hru_dim))      // recession constant of the deep aquifer (per day), from the groundwater file
VELK_HRU_ARRAY(float, hru_baseflow_recession_factor, (hru_dim))    // daily recession factor of the shallow aquifer
VELK_HRU_ARRAY(float, hru_deep_recession_factor, (hru_dim))        // daily recession factor of the deep aquifer
VELK_HRU_ARRAY(float, hru_surface_lag_factor, (hru_dim))           // fraction of the surface runoff available in the HRU that reaches the channel each day (1 when run_mode is 2)
VELK_HRU_ARRAY(float, hru_max_canopy_storage, (hru_dim))           // water the canopy holds at the plant's maximum leaf area (mm), from the HRU file
VELK_HRU_ARRAY(float, hru_canopy_storage, (hru_dim))               // water held on the canopy now (mm)
VELK_ARRAY(float, CN1, (hru_dim))                              // curve number for moisture condition I (dry), derived from CN2 each time it is set
VELK_ARRAY(float, CN2, (hru_dim))                              // curve number for moisture condition II (average)
VELK_ARRAY(float, CN3, (hru_dim))                              // curve number for moisture condition III (wet), derived from CN2 each time it is set
VELK_HRU_ARRAY(float, hru_daily_curve_number, (hru_dim))           // curve number of the day: 25400 / (retention + 254), retention in mm
VELK_ARRAY(float, hru_drain_max_rate, (hru_dim))               // largest drainage rate of the drain-spacing method (mm/day)
VELK_ARRAY(float, hru_tile_depth, (hru_dim))                   // depth of the subsurface drains (mm), from the management file (the basin value when below 1e-6)
VELK_HRU_ARRAY(float, hru_deep_irrigation_withdrawal, (hru_dim))   // water taken today from the HRU's deep aquifer for irrigation (mm)
VELK_ARRAY(float, hru_deep_aquifer_storage, (hru_dim))         // water stored in the HRU's deep aquifer (mm)
VELK_ARRAY(float, GWdelay, (hru_dim))                          // delay of the recharge on its way to the shallow aquifer (days), from the groundwater file
VELK_ARRAY(float, hru_impervious_layer_depth, (hru_dim))       // depth to the impervious layer (mm), from the HRU file (the basin value when 0 or less)
VELK_HRU_ARRAY(float, hru_riparian_width, (hru_dim))               // width of the riparian zone (m)
VELK_ARRAY(float, hru_irrigation_max_diversion, (hru_dim))     // largest daily irrigation taken from the source reach (mm over the HRU; a negative value v: a volume of -v x 10^4 m3)
VELK_ARRAY(float, hru_initial_soil_water_fraction, (hru_dim))  // soil water at the start as a fraction of field capacity (mm)
VELK_ARRAY(float, EPCO, (hru_dim))                             // plant uptake compensation factor
VELK_HRU_ARRAY(float, ESCO, (hru_dim))                             // soil evaporation compensation factor
VELK_ARRAY(float, hru_irr_max_reach_fraction, (hru_dim))       // fraction of the reach flow above the minimum flow that irrigation may take
VELK_ARRAY(float, hru_irr_min_reach_flow, (hru_dim))           // flow that must stay in the source reach when it supplies irrigation (m3/s)
VELK_ARRAY(float, hru_tile_lag_time, (hru_dim))                // lag time of the tile drains (hours)
VELK_HRU_ARRAY(float, hru_recharge_delay_factor, (hru_dim))        // exp(-1 / (GWdelay + 1e-6)): today's recharge of the shallow aquifer is this x yesterday's recharge + (1 - this) x the water that left the soil profile today
VELK_HRU_ARRAY(float, hru_gw_no3_decay_factor, (hru_dim))          // daily survival factor of nitrate in the shallow aquifer
VELK_HRU_ARRAY(float, hru_gw_flow, (hru_dim))                      // groundwater flow of the shallow aquifer to the stream today (mm)
VELK_HRU_ARRAY(float, hru_deep_gw_flow, (hru_dim))                 // flow from the deep aquifer to the stream today (mm)
VELK_HRU_ARRAY(float, GWrevap, (hru_dim))                          // revap coefficient of the shallow aquifer
VELK_HRU_ARRAY(float, hru_gw_specific_yield, (hru_dim))            // specific yield of the shallow aquifer
VELK_HRU_ARRAY(float, hru_gw_height, (hru_dim))                    // height of the water table (m)
VELK_HRU_ARRAY(float, hru_gw_solp_conc, (hru_dim))                 // soluble phosphorus concentration of the groundwater flow (mg/L)
VELK_ARRAY(float, hru_gw_no3_conc_input, (hru_dim))            // nitrate concentration of the shallow aquifer water (mg/L) that the groundwater file gives
VELK_HRU_ARRAY(float, GWQmin, (hru_dim))                           // water depth in the shallow aquifer above which groundwater flow occurs (mm)
