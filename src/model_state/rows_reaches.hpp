// Reaches: in-stream water quality, channel sediment, pesticides, storage and the reach output record.
VELK_ARRAY(float, rch_algae_conc, (channel_dim))                      // algal biomass concentration in the reach (mg/L)
VELK_ARRAY(float, rch_bank_recession_constant, (channel_dim))         // bank flow recession constant of the reach (1/day)
VELK_ARRAY(float, rch_bank_recession_factor, (channel_dim))           // daily retention factor of bank storage = exp(-rch_bank_recession_constant)
VELK_ARRAY(float, rch_ammonium_conc, (channel_dim))                   // ammonium N concentration in the reach (mg/L)
VELK_ARRAY(float, rch_bank_storage, (channel_dim))                    // water held in bank storage of the reach (m3)
VELK_ARRAY(float, rch_ammonium_oxidation_rate, (channel_dim))         // rate of biological oxidation of ammonium to nitrite (1/day)
VELK_ARRAY(float, rch_nitrite_oxidation_rate, (channel_dim))          // rate of biological oxidation of nitrite to nitrate (1/day)
VELK_ARRAY(float, rch_organic_n_hydrolysis_rate, (channel_dim))       // rate of hydrolysis of organic N to ammonium (1/day)
VELK_ARRAY(float, rch_organic_p_mineralization_rate, (channel_dim))   // rate of mineralization of organic P to dissolved P (1/day)
VELK_ARRAY(float, rch_bank_bulk_density, (channel_dim))               // bulk density of the channel bank material (g/cm3)
VELK_ARRAY(float, rch_erodibility_factor, (channel_dim))              // channel erodibility factor of the reach
VELK_ARRAY(float, rch_cover_factor, (channel_dim))                    // channel cover factor of the reach
VELK_ARRAY(float, rch_bank_d50, (channel_dim))                        // median particle diameter of the bank material (micrometres)
VELK_ARRAY(int32_t, rch_sediment_method, (channel_dim))               // channel sediment routing method of the reach
VELK_ARRAY(float, rch_initial_length, (channel_dim))                  // main channel length as read (km), kept for the degradation limit
VELK_ARRAY(float, rch_eroded_sediment_organic_n, (channel_dim))       // organic N content of eroded channel material (mg/kg)
VELK_ARRAY(float, rch_eroded_sediment_organic_p, (channel_dim))       // organic P content of eroded channel material (mg/kg)
VELK_ARRAY(float, rch_eroded_organic_n, (channel_dim))                // organic N carried off today with the eroded channel material (kg)
VELK_ARRAY(float, rch_eroded_organic_p, (channel_dim))                // organic P carried off today with the eroded channel material (kg)
VELK_ARRAY(float, rch_initial_slope, (channel_dim))                   // main channel slope as read (m/m), kept for the degradation limit
VELK_ARRAY(float, rch_width_depth_ratio, (channel_dim))               // width-to-depth ratio of the main channel used when degradation deepens it (new width = ratio x new depth)
VELK_ARRAY(float, rch_initial_width, (channel_dim))                   // main channel width as read (m), kept with the initial depth and slope
VELK_ARRAY(float, rch_monthly_erodibility_factor, (channel_dim, 12))  // channel erodibility factor of the reach by month
VELK_ARRAY(float, rch_chlorophyll_a_conc, (channel_dim))              // chlorophyll-a concentration in the reach = algae x chlorophyll ratio / 1000
VELK_ARRAY(float, rch_pest_conc, (channel_dim))                       // pesticide concentration in the reach water (mg/m3)
VELK_ARRAY(float, rch_pest_partition_coefficient, (channel_dim))      // partition coefficient of the pesticide between water and sediment (m3/g)
VELK_ARRAY(float, rch_pest_diffusion_velocity, (channel_dim))         // mixing (diffusion) velocity between water and bed (m/day)
VELK_ARRAY(float, rch_pest_reaction_rate, (channel_dim))              // reaction (decay) coefficient of the pesticide in the reach water (1/day)
VELK_ARRAY(float, rch_pest_resuspension_velocity, (channel_dim))      // resuspension velocity of pesticide from the bed (m/day)
VELK_ARRAY(float, rch_pest_settling_velocity, (channel_dim))          // settling velocity of sorbed pesticide (m/day)
VELK_ARRAY(float, rch_pest_volatilization_rate, (channel_dim))        // volatilization coefficient of the pesticide (m/day)
VELK_ARRAY(float, rch_depth_day, (channel_dim))                       // flow depth in the reach today (m)
VELK_ARRAY(float, rch_soluble_p_conc, (channel_dim))                  // dissolved (mineral) P concentration in the reach (mg/L)
VELK_ARRAY(float, rch_previous_inflow, (channel_dim))                 // reach inflow volume of the previous routing step (m3), kept for the Muskingum equation
VELK_ARRAY(float, rch_previous_outflow, (channel_dim))                // reach outflow volume of the previous step (m3)
VELK_ARRAY(int32_t, rch_retain_outflow_flag, (channel_dim))           // 1: the reach's routed outflow of the day is added to its water storage instead of leaving the reach
VELK_ARRAY(float, rch_nitrate_conc, (channel_dim))                    // nitrate N concentration in the reach (mg/L)
VELK_ARRAY(float, rch_nitrite_conc, (channel_dim))                    // nitrite N concentration in the reach (mg/L)
VELK_ARRAY(float, rch_organic_n_conc, (channel_dim))                  // organic N concentration in the reach (mg/L)
VELK_ARRAY(float, rch_organic_p_conc, (channel_dim))                  // organic P concentration in the reach (mg/L)
VELK_ARRAY(float, rch_less_persistent_bacteria_conc, (channel_dim))   // concentration of less persistent bacteria in the reach water
VELK_ARRAY(float, rch_persistent_bacteria_conc, (channel_dim))        // concentration of persistent bacteria in the reach water
VELK_ARRAY(float, rch_cbod_conc, (channel_dim))                       // carbonaceous BOD concentration in the reach (mg/L)
VELK_ARRAY(float, rch_dissolved_oxygen_conc, (channel_dim))           // dissolved oxygen concentration in the reach (mg/L)
VELK_ARRAY(float, rch_water_storage, (channel_dim))                   // water stored in the reach at the end of the day (m3)
VELK_ARRAY(float, rch_cbod_deoxygenation_rate, (channel_dim))         // CBOD deoxygenation rate (1/day)
VELK_ARRAY(float, rch_reaeration_rate, (channel_dim))                 // reaeration rate (1/day)
VELK_ARRAY(float, rch_cbod_settling_rate, (channel_dim))              // CBOD settling rate (1/day)
VELK_ARRAY(float, rch_sediment_oxygen_demand_rate, (channel_dim))     // sediment oxygen demand rate (mg O2/m2/day)
VELK_ARRAY(float, rch_wq_rate_12, (channel_dim))                      // twelfth of the 17 in-stream rate values of the stream water-quality file
VELK_ARRAY(float, rch_wq_rate_13, (channel_dim))                      // thirteenth of those values
VELK_ARRAY(float, rch_algae_settling_rate, (channel_dim))             // algal settling rate (m/day), temperature-corrected
VELK_ARRAY(float, rch_benthic_soluble_p_rate, (channel_dim))          // benthic (sediment) source rate of dissolved P (mg/m2/day)
VELK_ARRAY(float, rch_benthic_ammonium_rate, (channel_dim))           // benthic source rate of ammonium N (mg/m2/day)
VELK_ARRAY(float, rch_organic_n_settling_rate, (channel_dim))         // organic N settling rate (1/day)
VELK_ARRAY(float, rch_organic_p_settling_rate, (channel_dim))         // organic P settling rate (1/day)
VELK_ARRAY(float, rch_wq_rate_6, (channel_dim))                       // sixth of the 17 in-stream rate values
VELK_ARRAY(float, rch_wq_rate_7, (channel_dim))                       // seventh of the 17 in-stream rate values
VELK_ARRAY(float, rch_bed_active_depth, (channel_dim))                // depth of the active bed-sediment layer (m)
VELK_ARRAY(float, rch_bed_pest_reaction_rate, (channel_dim))          // reaction coefficient of the pesticide in the bed sediment
VELK_ARRAY(float, rch_bed_pest_conc, (channel_dim))                   // pesticide concentration in the bed sediment (mg/m3)
VELK_ARRAY(float, rch_pest_burial_rate, (channel_dim))                // burial coefficient of bed pesticide
VELK_ARRAY(float, rch_sediment_storage, (channel_dim))                // sediment stored in the reach (t)
VELK_ARRAY(float, rch_velocity_day, (channel_dim))                    // flow velocity in the reach today (m/s)
VELK_ARRAY(float, rch_monthly_water_withdrawal, (12, channel_dim))    // water withdrawn from the reach on each day of a month (10^4 m3/day), by month and reach
VELK_ARRAY(float, rch_bank_sand_fraction, (channel_dim))              // sand fraction of the bank material, from rch_bank_d50
VELK_ARRAY(float, rch_bank_silt_fraction, (channel_dim))              // silt fraction of the bank material
VELK_ARRAY(float, rch_bank_clay_fraction, (channel_dim))              // clay fraction of the bank material
VELK_ARRAY(float, rch_bank_gravel_fraction, (channel_dim))            // gravel fraction of the bank material
VELK_ARRAY(float, rch_bed_sand_fraction, (channel_dim))               // sand fraction of the bed material, from rch_bed_d50 by the same rule
VELK_ARRAY(float, rch_bed_silt_fraction, (channel_dim))               // silt fraction of the bed material
VELK_ARRAY(float, rch_bed_clay_fraction, (channel_dim))               // clay fraction of the bed material
VELK_ARRAY(float, rch_bed_gravel_fraction, (channel_dim))             // gravel fraction of the bed material
VELK_ARRAY(float, rch_bed_bulk_density, (channel_dim))                // bulk density of the channel bed material (g/cm3)
VELK_ARRAY(float, rch_bed_d50, (channel_dim))                         // median particle diameter of the bed material (micrometres)
VELK_ARRAY(float, rch_bank_erodibility, (channel_dim))                // erodibility coefficient of the bank (cm3/N-s)
VELK_ARRAY(float, rch_bed_erodibility, (channel_dim))                 // erodibility coefficient of the bed
VELK_ARRAY(float, rch_bank_critical_shear, (channel_dim))             // critical shear stress of the bank (N/m2)
VELK_ARRAY(float, rch_bed_critical_shear, (channel_dim))              // critical shear stress of the bed (N/m2)
VELK_ARRAY(float, rch_floodplain_deposit, (channel_dim))              // silt and clay deposited on the floodplain of the reach, accumulated (t)
VELK_ARRAY(float, rch_floodplain_deposit_previous, (channel_dim))     // rch_floodplain_deposit at the end of the previous routing of the reach
VELK_ARRAY(float, rch_floodplain_silt, (channel_dim))                 // silt deposited on the floodplain, accumulated (t)
VELK_ARRAY(float, rch_floodplain_clay, (channel_dim))                 // clay deposited on the floodplain, accumulated (t)
VELK_ARRAY(float, rch_channel_deposit, (channel_dim))                 // sediment deposited in the channel and available for resuspension (t)
VELK_ARRAY(float, rch_channel_deposit_previous, (channel_dim))        // rch_channel_deposit at the end of the previous routing of the reach
VELK_ARRAY(float, rch_deposit_sand, (channel_dim))                    // sand part of the channel deposit (t)
VELK_ARRAY(float, rch_deposit_silt, (channel_dim))                    // silt part of the channel deposit (t)
VELK_ARRAY(float, rch_deposit_clay, (channel_dim))                    // clay part of the channel deposit (t)
VELK_ARRAY(float, rch_deposit_small_aggregates, (channel_dim))        // small-aggregate part of the channel deposit (t)
VELK_ARRAY(float, rch_deposit_large_aggregates, (channel_dim))        // large-aggregate part of the channel deposit (t)
VELK_ARRAY(float, rch_deposit_gravel, (channel_dim))                  // gravel part of the channel deposit (t)
VELK_ARRAY(float, rch_sand_storage, (channel_dim))                    // sand held in the reach water at the end of the day (t)
VELK_ARRAY(float, rch_silt_storage, (channel_dim))                    // silt held in the reach water (t)
VELK_ARRAY(float, rch_clay_storage, (channel_dim))                    // clay held in the reach water (t)
VELK_ARRAY(float, rch_small_aggregate_storage, (channel_dim))         // small aggregates held in the reach water (t)
VELK_ARRAY(float, rch_large_aggregate_storage, (channel_dim))         // large aggregates held in the reach water (t)
VELK_ARRAY(float, rch_gravel_storage, (channel_dim))                  // gravel held in the reach water (t)
VELK_ARRAY(int32_t, rch_output_column_start, (reach_row_length))      // start column of each reach output value in an "output.rch" line
VELK_ARRAY(int32_t, rch_output_codes, (46))                           // reach output column codes chosen in "file.cio" (up to 20)
VELK_ARRAY(float, rch_run_sums, (reach_row_length, channel_dim))      // sums of the reach's values over the whole pass
VELK_ARRAY(float, rch_day_values, (reach_row_length, channel_dim))    // values of the reach for the current day, 66 per reach (1 inflow m3/s, 2 outflow m3/s, ...)
VELK_ARRAY(float, rch_month_sums, (reach_row_length, channel_dim))    // sums of the reach's daily values over the current month
VELK_ARRAY(float, rch_year_sums, (reach_row_length, channel_dim))     // sums over the current year
VELK_ARRAY(float, rch_bank_evaporation_coefficient, (channel_dim))    // coefficient of evaporation from bank storage
