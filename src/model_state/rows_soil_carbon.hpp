// Soil carbon pools, phosphorus sorption and soil names.
VELK_ARRAY(float, sol_organic_nitrogen_percent, (soil_layer_dim, hru_dim))  // organic nitrogen content of the layer (%) kept by carbon model 1
VELK_ARRAY(float, sol_tillage_disturbance_factor, (soil_layer_dim, hru_dim))  // tillage disturbance factor of the layer in carbon model 1
VELK_ARRAY(float, layer_root_fraction, (soil_layer_dim))                // fraction of the current HRU's roots in each soil layer
VELK_ARRAY(float, sol_manure_carbon, (soil_layer_dim, hru_dim))         // carbon of the layer's manure pool in carbon model 1 (kg/ha)
VELK_ARRAY(float, sol_manure_nitrogen, (soil_layer_dim, hru_dim))       // nitrogen of the layer's manure pool (kg/ha), carbon model 1
VELK_ARRAY(float, sol_manure_phosphorus, (soil_layer_dim, hru_dim))     // phosphorus of the layer's manure pool (kg/ha), carbon model 1
VELK_ARRAY(float, hru_decomposition_factor_exponent, (hru_dim))         // exponent applied to the combined soil water
VELK_ARRAY(float, hru_humification_multiplier, (hru_dim))               // multiplier of carbon model 1's humification coefficient 0.09 + 0.09 x (1 - exp(-0.055 x the layer's clay content in %))
VELK_ARRAY(float, hru_carbon_decay_rate, (hru_dim))                     // yearly decomposition rate of the soil organic carbon in carbon model 1 (per year; a day takes 1/365 of it)
VELK_ARRAY(FixedText<16>, SoilName, (hru_dim))                          // name of the HRU's soil: the 16 characters that follow the first 12 of the soil file's second line
VELK_ARRAY(FixedText<1>, Hydgrp, (hru_dim))                             // hydrologic soil group letter of the HRU
VELK_ARRAY(FixedText<1>, hru_irrigation_mark, (hru_dim))                // mark printed in the "Irrig" column of "HRU Input Summary Table 3:"
VELK_HRU_ARRAY(float, hru_groundwater_organic_n_concentration, (hru_dim))   // organic nitrogen concentration of the HRU's lateral and groundwater flow, from its groundwater file
VELK_HRU_ARRAY(float, hru_groundwater_organic_p_concentration, (hru_dim))   // organic phosphorus concentration of the same flows, from the groundwater file
VELK_ARRAY(int32_t, sol_solution_to_active_p_days, (soil_layer_dim, hru_dim))  // dynamic phosphorus sorption: number of days in a row on which mineral phosphorus of the layer has moved from the solution pool to the active pool
VELK_ARRAY(int32_t, sol_active_to_solution_p_days, (soil_layer_dim, hru_dim))  // number of days in a row on which the layer's mineral phosphorus has moved from the active pool back to the solution pool
VELK_ARRAY(float, sol_p_sorption_coefficient, (soil_layer_dim, hru_dim))  // phosphorus sorption coefficient of the layer
VELK_ARRAY(float, sol_stable_active_p_ratio, (soil_layer_dim, hru_dim))  // ratio of stable to active mineral phosphorus toward which the flow between the active and stable pools works
VELK_ARRAY(float, sol_stable_p_rate_input, (soil_layer_dim, hru_dim))   // per-layer value of the soil-file line that follows the line of sol_spare_value
VELK_ARRAY(float, sol_BMC, (soil_layer_dim, hru_dim))                   // microbial biomass carbon of the layer (kg/ha), carbon model 2
VELK_ARRAY(float, sol_BMN, (soil_layer_dim, hru_dim))                   // microbial biomass nitrogen (kg/ha)
VELK_ARRAY(float, sol_HSC, (soil_layer_dim, hru_dim))                   // slow humus carbon (kg/ha)
VELK_ARRAY(float, sol_HSN, (soil_layer_dim, hru_dim))                   // slow humus nitrogen (kg/ha)
VELK_ARRAY(float, sol_HPC, (soil_layer_dim, hru_dim))                   // passive humus carbon (kg/ha)
VELK_ARRAY(float, sol_HPN, (soil_layer_dim, hru_dim))                   // passive humus nitrogen (kg/ha)
VELK_ARRAY(float, sol_LM, (soil_layer_dim, hru_dim))                    // metabolic litter mass (kg/ha)
VELK_ARRAY(float, sol_LMC, (soil_layer_dim, hru_dim))                   // metabolic litter carbon (kg/ha)
VELK_ARRAY(float, sol_LMN, (soil_layer_dim, hru_dim))                   // metabolic litter nitrogen (kg/ha)
VELK_ARRAY(float, sol_LS, (soil_layer_dim, hru_dim))                    // structural litter mass (kg/ha)
VELK_ARRAY(float, sol_LSC, (soil_layer_dim, hru_dim))                   // structural litter carbon (kg/ha)
VELK_ARRAY(float, sol_LSN, (soil_layer_dim, hru_dim))                   // structural litter nitrogen (kg/ha)
VELK_ARRAY(float, sol_structural_litter_lignin, (soil_layer_dim, hru_dim))  // lignin in the layer's structural litter (kg/ha)
VELK_ARRAY(float, sol_structural_litter_lignin_carbon, (soil_layer_dim, hru_dim))  // lignin carbon of the structural litter (kg/ha)
VELK_ARRAY(float, sol_structural_litter_nonlignin_carbon, (soil_layer_dim, hru_dim))  // non-lignin carbon of the structural litter (kg/ha)
VELK_ARRAY(float, sol_total_organic_carbon, (soil_layer_dim, hru_dim))  // organic carbon of the layer summed over its carbon-model-2 pools (kg/ha)
VELK_ARRAY(float, sedc, (hru_dim))                                      // organic carbon that leaves the HRU with the day's sediment (kg/ha), carbon model 2
VELK_ARRAY(float, surfq_c, (hru_dim))                                   // carbon leaving the HRU with the day's surface runoff (kg/ha)
VELK_ARRAY(float, latc, (hru_dim))                                      // carbon leaving the HRU with the day's lateral flow (kg/ha)
VELK_ARRAY(float, percc, (hru_dim))                                     // carbon moved downward through the soil with the day's percolation (kg/ha)
VELK_ARRAY(float, foc, (hru_dim))                                       // value of the "foc" column of the daily carbon output
VELK_ARRAY(float, NPPC, (hru_dim))                                      // carbon of the day's plant growth (kg/ha)
VELK_ARRAY(float, rsdc, (hru_dim))                                      // carbon that the day's plant events put into the residue and litter (kg/ha)
VELK_ARRAY(float, grainc, (hru_dim))                                    // carbon removed with the harvested yield on the day (kg/ha)
VELK_ARRAY(float, stoverc, (hru_dim))                                   // carbon removed with the stover at a harvest-and-kill on the day (kg/ha)
VELK_ARRAY(float, emitc, (hru_dim))                                     // carbon emitted on the day by burning and by grazing (kg/ha)
VELK_ARRAY(float, rspc, (hru_dim))                                      // carbon respired by the day's decomposition, summed over the layers (kg/ha)
VELK_ARRAY(int32_t, hru_tillage_active_flag, (hru_dim))                 // 1 while the HRU counts as freshly tilled under carbon model 2
VELK_ARRAY(float, hru_tillage_depth, (hru_dim))                         // depth (mm) of the HRU's last tillage operation under carbon model 2
VELK_ARRAY(int32_t, hru_days_since_tillage, (hru_dim))                  // days since the HRU's last tillage under carbon model 2
VELK_ARRAY(float, Tillfactor, (hru_dim))                                // tillage factor of the HRU in carbon model 2, printed in the daily carbon output
