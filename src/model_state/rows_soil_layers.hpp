// Soil layers (layer, HRU) and the per-HRU profile and season sums.
VELK_ARRAY(float, sol_water_table_factor, (soil_layer_dim, hru_dim))    // change of hru_water_table_depth per mm of change of the layer's soil water (dimensionless)
VELK_ARRAY(float, hru_water_table_depth, (hru_dim))                     // depth of the water table below the surface computed from the soil profile (mm)
VELK_ARRAY(float, hru_profile_water_previous, (hru_dim))                // soil water of the whole profile (mm) at the last update of hru_water_table_depth
VELK_ARRAY(float, sol_lateral_conductivity, (soil_layer_dim, hru_dim))  // lateral hydraulic conductivity of the layer (mm/h)
VELK_HRU_ARRAY(float, hru_cn_retention_factor, (hru_dim))                   // multiplier of the maximum retention parameter in the soil-moisture curve-number method, the last value of the HRU general file
VELK_ARRAY(float, sol_st_previous_day, (soil_layer_dim, hru_dim))       // sol_st of the layer at the last water-table update (mm)
VELK_HRU_ARRAY(float, sol_soil_mass, (soil_layer_dim, hru_dim))             // mass of dry soil in the layer (kg/ha)
VELK_ARRAY(float, sol_crack_volume_max, (soil_layer_dim, hru_dim))      // potential crack volume of the layer (mm), from the HRU's crack-volume potential
VELK_ARRAY(float, sol_lateral_flow, (soil_layer_dim, hru_dim))          // lateral flow leaving the layer today (mm)
VELK_HRU_ARRAY(float, sol_p_leaching_coefficient, (soil_layer_dim, hru_dim))  // phosphorus percolation coefficient of the layer, from the fifth layer row of the soil chemistry file
VELK_HRU_ARRAY(float, sol_actp, (soil_layer_dim, hru_dim))                  // active mineral phosphorus of the layer (kg P/ha)
VELK_HRU_ARRAY(float, sol_active_organic_n, (soil_layer_dim, hru_dim))      // active humic organic nitrogen of the layer (kg N/ha)
VELK_ARRAY(float, sol_available_water_capacity, (soil_layer_dim, hru_dim))  // available water capacity of the layer (mm water), the third layer row of the soil file
VELK_HRU_ARRAY(float, sol_bulk_density, (soil_layer_dim, hru_dim))          // moist bulk density of the layer (Mg/m3), from the soil file
VELK_HRU_ARRAY(float, sol_organic_carbon, (soil_layer_dim, hru_dim))        // organic carbon content of the layer (percent of soil weight), from the soil file
VELK_ARRAY(float, sol_clay, (soil_layer_dim, hru_dim))                  // clay content of the layer (percent), from the soil file
VELK_ARRAY(float, sol_spare_value, (soil_layer_dim, hru_dim))           // value of each layer from the soil-file line that follows the USLE K line
VELK_HRU_ARRAY(float, sol_fc, (soil_layer_dim, hru_dim))                    // water that the layer holds between wilting point and field capacity (mm)
VELK_HRU_ARRAY(float, sol_fresh_organic_n, (soil_layer_dim, hru_dim))       // fresh organic nitrogen of the layer, in residue (kg N/ha)
VELK_HRU_ARRAY(float, sol_fop, (soil_layer_dim, hru_dim))                   // fresh organic phosphorus of the layer, in residue (kg P/ha)
VELK_ARRAY(float, sol_percolation_time, (soil_layer_dim, hru_dim))      // travel time of percolation through the layer (h)
VELK_ARRAY(float, sol_organic_matter, (soil_layer_dim, hru_dim))        // organic matter of the layer (kg/ha)
VELK_ARRAY(float, sol_saturated_conductivity, (soil_layer_dim, hru_dim))  // saturated hydraulic conductivity of the layer (mm/h), from the soil file
VELK_ARRAY(float, sol_ammonium, (soil_layer_dim, hru_dim))              // ammonium nitrogen of the layer (kg N/ha)
VELK_ARRAY(float, sol_no3, (soil_layer_dim, hru_dim))                   // nitrate nitrogen of the layer (kg N/ha)
VELK_HRU_ARRAY(float, sol_stable_organic_n, (soil_layer_dim, hru_dim))      // stable humic organic nitrogen of the layer (kg N/ha)
VELK_HRU_ARRAY(float, sol_orgp, (soil_layer_dim, hru_dim))                  // humic organic phosphorus of the layer (kg P/ha)
VELK_ARRAY(float, sol_porosity, (soil_layer_dim, hru_dim))              // total porosity of the layer (fraction)
VELK_ARRAY(float, sol_percolation, (soil_layer_dim, hru_dim))           // water percolating out of the layer today (mm)
VELK_ARRAY(float, sol_rock_fragments, (soil_layer_dim, hru_dim))        // rock fragment content of the layer (percent by weight), from the soil file
VELK_HRU_ARRAY(float, sol_rsd, (soil_layer_dim, hru_dim))                   // crop residue in the layer (kg/ha)
VELK_ARRAY(float, sol_sand, (soil_layer_dim, hru_dim))                  // sand content of the layer (percent), from the soil file
VELK_ARRAY(float, sol_silt, (soil_layer_dim, hru_dim))                  // silt content of the layer (percent), from the soil file
VELK_ARRAY(float, sol_solp, (soil_layer_dim, hru_dim))                  // soluble (labile) mineral phosphorus of the layer (kg P/ha)
VELK_HRU_ARRAY(float, sol_st, (soil_layer_dim, hru_dim))                    // soil water of the layer above wilting point (mm), from 0 up to sol_ul
VELK_HRU_ARRAY(float, sol_stap, (soil_layer_dim, hru_dim))                  // stable mineral phosphorus of the layer (kg P/ha)
VELK_HRU_ARRAY(float, sol_temperature, (soil_layer_dim, hru_dim))           // temperature of the layer (deg C)
VELK_HRU_ARRAY(float, sol_ul, (soil_layer_dim, hru_dim))                    // water that the layer holds between wilting point and saturation (mm)
VELK_ARRAY(float, sol_field_capacity_content, (soil_layer_dim, hru_dim))  // water content of the layer at field capacity (mm), kept below the porosity
VELK_ARRAY(float, sol_wilting_point_content, (soil_layer_dim, hru_dim))  // water content of the layer at wilting point (mm)
VELK_ARRAY(float, sol_wilting_point, (soil_layer_dim, hru_dim))         // water that the layer holds at wilting point (mm)
VELK_HRU_ARRAY(float, sol_depth, (soil_layer_dim, hru_dim))                 // depth from the soil surface to the bottom of the layer (mm)
VELK_ARRAY(float, sol_crack_volume, (soil_layer_dim, hru_dim))          // current crack volume of the layer (mm), at most sol_crack_volume_max
VELK_ARRAY(float, sol_pesticide_partition, (pesticide_used_dim, hru_dim, soil_layer_dim))  // sorption coefficient of each simulated pesticide in the layer, per pesticide slot, HRU and layer
VELK_ARRAY(float, sol_pesticide, (pesticide_used_dim, hru_dim, soil_layer_dim))  // pesticide in the layer (kg/ha), per pesticide slot, HRU and layer
VELK_ARRAY(float, hru_profile_mineral_nitrogen, (hru_dim))              // nitrate plus ammonium summed over the HRU's layers (kg N/ha), rebuilt at the start of each day
VELK_ARRAY(float, hru_profile_soluble_phosphorus, (hru_dim))            // soluble mineral phosphorus summed over the HRU's layers (kg P/ha), rebuilt at the start of each day
VELK_ARRAY(float, hru_season_water_stress_days, (hru_dim))              // water stress days of the HRU's current crop since planting
VELK_ARRAY(float, hru_season_temperature_stress_days, (hru_dim))        // temperature stress days of the current crop since planting
VELK_ARRAY(float, hru_season_nitrogen_stress_days, (hru_dim))           // nitrogen stress days of the current crop since planting
VELK_ARRAY(float, hru_season_phosphorus_stress_days, (hru_dim))         // phosphorus stress days of the current crop since planting
VELK_ARRAY(float, hru_season_aeration_stress_days, (hru_dim))           // aeration stress days of the current crop since planting
