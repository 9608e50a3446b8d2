// Sub-daily steps of the current HRU, subbasin, reach and reservoir.
VELK_ARRAY(float, rch_step_algae_conc, (step_dim))                      // algal biomass concentration in the reach water at the end of each step (mg/L), current reach
VELK_ARRAY(float, rch_step_less_persistent_bacteria, (step_dim))        // less persistent bacteria in the reach water at the end of each step
VELK_ARRAY(float, rch_step_persistent_bacteria, (step_dim))             // persistent bacteria in the reach water at the end of each step
VELK_ARRAY(float, rch_step_cbod_conc, (step_dim))                       // carbonaceous biochemical oxygen demand in the reach water at the end of each step (mg/L)
VELK_ARRAY(float, rch_step_chlorophyll_conc, (step_dim))                // chlorophyll-a concentration at the end of each step (mg/L)
VELK_ARRAY(float, rch_step_flow_depth, (step_dim))                      // flow depth in the reach channel during each step (m)
VELK_ARRAY(float, rch_step_oxygen_conc, (step_dim))                     // dissolved oxygen in the reach water at the end of each step (mg/L)
VELK_ARRAY(float, rch_step_flow_area, (step_dim))                       // cross-sectional flow area during each step (m2)
VELK_ARRAY(float, rch_step_storage_end, (step_dim))                     // water stored in the reach at the end of each step (m3)
VELK_ARRAY(float, rch_step_travel_time, (step_dim))                     // travel time of the water through the reach during each step (h)
VELK_ARRAY(float, rch_step_ammonium_conc, (step_dim))                   // ammonium nitrogen in the reach water at the end of each step (mg/L)
VELK_ARRAY(float, rch_step_nitrite_conc, (step_dim))                    // nitrite nitrogen at the end of each step (mg/L)
VELK_ARRAY(float, rch_step_nitrate_conc, (step_dim))                    // nitrate nitrogen at the end of each step (mg/L)
VELK_ARRAY(float, rch_step_organic_n_conc, (step_dim))                  // organic nitrogen at the end of each step (mg/L)
VELK_ARRAY(float, rch_step_organic_p_conc, (step_dim))                  // organic phosphorus at the end of each step (mg/L)
VELK_ARRAY(float, rch_step_storage_start, (step_dim))                   // water stored in the reach at the start of each step (m3)
VELK_ARRAY(float, rch_step_outflow, (step_dim))                         // water leaving the reach in each step (m3), after transmission loss and evaporation
VELK_ARRAY(float, rch_step_flow_rate, (step_dim))                       // flow rate in the reach during each step (m3/s)
VELK_ARRAY(float, rch_step_sediment_storage, (step_dim))                // sediment stored in the reach at the end of each step (t)
VELK_ARRAY(float, rch_step_sediment_out, (step_dim))                    // sediment leaving the reach in each step (t)
VELK_ARRAY(float, rch_step_soluble_p_conc, (step_dim))                  // soluble (mineral) phosphorus at the end of each step (mg/L)
VELK_ARRAY(float, rch_step_soluble_pesticide_conc, (step_dim))          // soluble pesticide in the reach water in each step (mg/m3)
VELK_ARRAY(float, rch_step_sorbed_pesticide_conc, (step_dim))           // sorbed pesticide in the reach water in each step (mg/m3)
VELK_ARRAY(float, rch_step_hydraulic_radius, (step_dim))                // hydraulic radius of the flow in each step (m)
VELK_ARRAY(float, rch_step_evaporation, (step_dim))                     // evaporation from the reach water surface in each step (m3)
VELK_ARRAY(float, rch_step_transmission_loss, (step_dim))               // transmission loss through the channel bed in each step (m3)
VELK_ARRAY(float, rch_step_withdrawal, (4, step_dim))                  // what the reach's irrigation and water use took in each step, as channel_withdrawal
VELK_ARRAY(float, rch_step_values, (reach_row_length, channel_dim, step_dim))  // sub-daily rows of the reach output, by value, reach and step (m3/s)
VELK_ARRAY(float, rch_water_temperature, (channel_dim))                 // water temperature of the reach (deg C) kept from day to day by the daily in-stream water quality of instream_wq_option 2
VELK_ARRAY(float, runoff_step_day, (step_dim))                          // surface runoff of the current HRU in each step (mm)
VELK_ARRAY(float, hru_step_lag_store, (2, hru_dim, step_dim))           // lag storage of surface runoff at the end of each step: 1 runoff (mm), 2 sediment (t)
VELK_ARRAY(float, hru_step_impervious_runoff, (step_dim))               // runoff from the impervious part of the current urban HRU in each step (mm)
VELK_ARRAY(float, hru_step_urban_sediment, (step_dim))                  // solids washed off the impervious part of the current urban HRU in each step (t)
VELK_ARRAY(float, hru_step_sediment_yield, (hru_dim, step_dim))         // sediment yield of each HRU in each step (t)
VELK_ARRAY(float, sub_step_bmp_runoff, (subbasin_dim, step_dim))        // surface runoff of each step from the subbasin's HRUs whose runoff drains to the urban stormwater practices (mm over the subbasin)
VELK_ARRAY(float, sub_step_bmp_sediment, (subbasin_dim, step_dim))      // sediment of each step from the same HRUs
VELK_ARRAY(float, sub_step_precip, (subbasin_dim, step_dim))            // precipitation on the subbasin in each step (mm)
VELK_ARRAY(float, sub_step_sediment, (subbasin_dim, step_dim))          // sediment of each step from the subbasin's other HRUs, weighted as in sub_step_bmp_sediment
VELK_ARRAY(float, sub_step_air_temperature, (subbasin_dim, step_dim))   // air temperature of the subbasin in each step (deg C)
VELK_ARRAY(float, sub_sediment_delivery_ratio, (subbasin_dim))          // sediment delivery factor of the sub-daily erosion (km2)
VELK_ARRAY(float, res_step_inflow, (step_dim))                          // water entering the reservoir of the current command in each step (m3)
VELK_ARRAY(float, res_step_outflow, (step_dim))                         // water released by the reservoir in each step (m3)
VELK_ARRAY(float, res_step_sediment_in, (step_dim))                     // sediment entering the reservoir in each step (t)
VELK_ARRAY(float, res_step_sediment_out, (step_dim))                    // sediment leaving the reservoir in each step (t)
