// The pesticide, plant, fertilizer, urban and tillage databases, by record number.
VELK_ARRAY(float, pest_db_application_efficiency, (pesticide_db_dim))   // fraction of a scheduled or continuous pesticide application that reaches the land
VELK_ARRAY(float, pest_db_foliage_decay_factor, (pesticide_db_dim))     // daily survival factor of the pesticide on foliage
VELK_ARRAY(float, pest_db_soil_decay_factor, (pesticide_db_dim))        // daily survival factor of the pesticide in the soil
VELK_ARRAY(float, pest_db_foliage_half_life, (pesticide_db_dim))        // half-life of the pesticide on foliage (days), as read
VELK_ARRAY(float, pest_db_soil_half_life, (pesticide_db_dim))           // half-life of the pesticide in the soil (days), as read
VELK_ARRAY(int32_t, pest_db_list_index, (pesticide_db_dim))             // position of the pesticide in the watershed's list of pesticides in use
VELK_ARRAY(float, pest_db_washoff_fraction, (pesticide_db_dim))         // fraction of the pesticide on the foliage that a day with at least 2.54 mm of precipitation washes off to the soil
VELK_ARRAY(float, pest_db_solubility, (pesticide_db_dim))               // water solubility of the pesticide (mg/L)
VELK_ARRAY(float, pest_db_carbon_partition_coef, (pesticide_db_dim))    // soil adsorption coefficient normalised for organic carbon (%)
VELK_ARRAY(float, plant_db_min_leaf_area_index, (plant_db_dim))         // minimum leaf area index kept during dormancy
VELK_ARRAY(float, plant_db_radiation_use_efficiency, (plant_db_dim))    // biomass produced per unit of intercepted radiation at ambient CO2 ((kg/ha)/(MJ/m2))
VELK_ARRAY(float, plant_db_tree_dormancy_residue_fraction, (plant_db_dim))  // fraction of a tree's (class 7) biomass that turns to residue at dormancy
VELK_ARRAY(float, plant_db_nitrogen_curve_coef1, (plant_db_dim))        // first coefficient of the S-curve of the plant's nitrogen fraction over the season
VELK_ARRAY(float, plant_db_nitrogen_curve_coef2, (plant_db_dim))        // second coefficient of that curve
VELK_ARRAY(float, plant_db_phosphorus_curve_coef1, (plant_db_dim))      // first coefficient of the S-curve of the plant's phosphorus fraction
VELK_ARRAY(float, plant_db_phosphorus_curve_coef2, (plant_db_dim))      // second coefficient of that curve
VELK_ARRAY(float, plant_db_max_leaf_area_index, (plant_db_dim))         // maximum leaf area index (stored within 0 to 13)
VELK_ARRAY(float, plant_db_dormancy_residue_fraction, (plant_db_dim))   // fraction of a perennial's (classes 3 and 6) biomass that turns to residue at dormancy
VELK_ARRAY(float, plant_db_max_tree_biomass, (plant_db_dim))            // biomass of a full-grown tree (kg/ha)
VELK_ARRAY(float, plant_db_max_canopy_height, (plant_db_dim))           // maximum canopy height (m)
VELK_ARRAY(float, plant_db_yield_nitrogen_fraction, (plant_db_dim))     // nitrogen fraction of the yield (kg N/kg)
VELK_ARRAY(float, plant_db_yield_phosphorus_fraction, (plant_db_dim))   // phosphorus fraction of the yield (kg P/kg)
VELK_ARRAY(float, plant_db_log_min_usle_c, (plant_db_dim))              // natural logarithm of the plant's minimum USLE cover factor
VELK_ARRAY(float, plant_db_leaf_decline_fraction, (plant_db_dim))       // fraction of the heat units to maturity after which the leaf area declines
VELK_ARRAY(float, plant_db_light_extinction_coef, (plant_db_dim))       // light extinction coefficient of the canopy (0.65 when the database gives less than 1e-6)
VELK_ARRAY(float, plant_db_max_leaf_conductance, (plant_db_dim))        // maximum stomatal conductance of the leaves
VELK_ARRAY(float, plant_db_harvest_index, (plant_db_dim))               // potential harvest index: yield as a fraction of the above-ground biomass
VELK_ARRAY(int32_t, plant_db_class, (plant_db_dim))                     // plant class 1 to 7: classes 1 to 3 fix nitrogen
VELK_ARRAY(float, plant_db_leaf_area_curve_coef1, (plant_db_dim))       // first coefficient c1 of the leaf-area S-curve
VELK_ARRAY(float, plant_db_leaf_area_curve_coef2, (plant_db_dim))       // second coefficient c2 of that curve
VELK_ARRAY(int32_t, plant_db_years_to_maturity, (plant_db_dim))         // years a tree (class 7) takes to reach full size
VELK_ARRAY(float, plant_db_max_root_depth, (plant_db_dim))              // maximum rooting depth (m)
VELK_ARRAY(float, plant_db_residue_decomposition_rate, (plant_db_dim))  // decomposition rate coefficient of the plant's residue
VELK_ARRAY(float, plant_db_root_fraction_at_emergence, (plant_db_dim))  // fraction of the total biomass in the roots at emergence (0.4 when the database gives 0 or less)
VELK_ARRAY(float, plant_db_root_fraction_at_maturity, (plant_db_dim))   // fraction of the total biomass in the roots at maturity (0.2 when the database gives 0 or less)
VELK_ARRAY(float, plant_db_base_temperature, (plant_db_dim))            // base temperature of growth (deg C)
VELK_ARRAY(float, plant_db_optimal_temperature, (plant_db_dim))         // optimal temperature of growth (deg C)
VELK_ARRAY(float, plant_db_conductance_decline_rate, (plant_db_dim))    // decline of the leaf-conductance factor per unit of vapour-pressure deficit above 1
VELK_ARRAY(float, plant_db_co2_curve_coef1, (plant_db_dim))             // first coefficient of the S-curve of radiation-use efficiency against the CO2 concentration
VELK_ARRAY(float, plant_db_co2_curve_coef2, (plant_db_dim))             // second coefficient of that curve
VELK_ARRAY(float, plant_db_efficiency_decline_rate, (plant_db_dim))     // decline of radiation-use efficiency per unit of vapour-pressure deficit above 1
VELK_ARRAY(float, plant_db_min_harvest_index, (plant_db_dim))           // harvest index under severe water stress (lower bound of the water-stress adjustment of the harvest index)
VELK_ARRAY(float, plant_db_nitrogen_fractions, (3, plant_db_dim))       // plant nitrogen fraction (kg N/kg biomass) at 1 emergence, 2 half of the heat units to maturity
VELK_ARRAY(float, plant_db_phosphorus_fractions, (3, plant_db_dim))     // plant phosphorus fraction at the same three stages
VELK_ARRAY(float, fert_db_bacteria_solution_fraction, (fertilizer_db_dim))  // fraction of the bacteria reaching the soil with the fertilizer that goes into the soil solution
VELK_ARRAY(float, fert_db_less_persistent_bacteria, (fertilizer_db_dim))  // less persistent bacteria content of the fertilizer (count)
VELK_ARRAY(float, fert_db_persistent_bacteria, (fertilizer_db_dim))     // persistent bacteria content of the fertilizer (count)
VELK_ARRAY(float, fert_db_mineral_nitrogen_fraction, (fertilizer_db_dim))  // mineral nitrogen fraction of the fertilizer (kg N/kg)
VELK_ARRAY(float, fert_db_mineral_phosphorus_fraction, (fertilizer_db_dim))  // mineral phosphorus fraction (kg P/kg)
VELK_ARRAY(float, fert_db_ammonium_fraction, (fertilizer_db_dim))       // fraction of the mineral nitrogen that is ammonium
VELK_ARRAY(float, fert_db_organic_nitrogen_fraction, (fertilizer_db_dim))  // organic nitrogen fraction (kg N/kg)
VELK_ARRAY(float, fert_db_organic_phosphorus_fraction, (fertilizer_db_dim))  // organic phosphorus fraction (kg P/kg)
VELK_ARRAY(float, urban_db_curb_length_density, (urban_db_dim))         // curb length per unit area of the urban land type
VELK_ARRAY(float, urban_db_max_dirt, (urban_db_dim))                    // maximum dirt build-up per curb length (1000 when the database gives 0 or less)
VELK_ARRAY(float, urban_db_connected_impervious_fraction, (urban_db_dim))  // directly connected impervious fraction of the land type
VELK_ARRAY(float, urban_db_impervious_fraction, (urban_db_dim))         // total impervious fraction of the land type (same limits)
VELK_ARRAY(float, urban_db_dirt_half_time, (urban_db_dim))              // days the dirt build-up takes to reach half of its maximum (1 when the database gives 0 or less)
VELK_ARRAY(float, urban_db_dirt_nitrogen, (urban_db_dim))               // total nitrogen concentration of the dirt (mg/kg)
VELK_ARRAY(float, urban_db_dirt_nitrate, (urban_db_dim))                // nitrate concentration of the dirt (mg/kg)
VELK_ARRAY(float, urban_db_dirt_phosphorus, (urban_db_dim))             // total phosphorus concentration of the dirt (mg/kg)
VELK_ARRAY(float, urban_db_washoff_coef, (urban_db_dim))                // wash-off coefficient of the surface dirt
VELK_ARRAY(float, urban_db_impervious_curve_number, (urban_db_dim))     // curve number of the impervious area (98 when the database gives 0 or less)
VELK_ARRAY(float, till_db_mixing_depth, (tillage_db_dim))               // mixing depth of the tillage implement (mm)
VELK_ARRAY(float, till_db_mixing_efficiency, (tillage_db_dim))          // mixing efficiency of the implement (fraction)
VELK_ARRAY(float, till_db_random_roughness, (tillage_db_dim))           // random surface roughness that the implement leaves (mm)
