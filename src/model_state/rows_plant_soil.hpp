// State of plant growth, uptake and the soil nutrient cycles beyond the catalogue (no include
// guard: see state_macros.hpp).

// HRU day scalars of the current HRU that the land day sets or zeroes at the start of each HRU's
// day and that the plant and soil routines read or fill.
VELK_SCALAR(float, transpiration_day, 0.0f)       // plant transpiration of the day (mm)
VELK_SCALAR(float, enrichment_ratio, 0.0f)        // nutrient enrichment ratio of the day's sediment
VELK_SCALAR(float, current_root_depth, 0.0f)      // root depth of the HRU's plant (mm)
VELK_SCALAR(float, biomass_increase_day, 0.0f)    // potential biomass increase of the day (kg/ha)
VELK_SCALAR(float, n_demand_day, 0.0f)            // plant nitrogen demand (kg/ha)
VELK_SCALAR(float, n_fixation_day, 0.0f)          // N fixed by the plant (kg/ha)
VELK_SCALAR(float, n_rain_day, 0.0f)              // nitrate N added with rainfall (kg/ha)
VELK_SCALAR(float, denitrification_day, 0.0f)     // denitrification (kg/ha)
VELK_SCALAR(float, active_org_n_mineralized_day, 0.0f)  // N mineralised from active organic N (kg/ha)
VELK_SCALAR(float, fresh_org_n_mineralized_day, 0.0f)   // N mineralised from fresh organic matter (kg/ha)
VELK_SCALAR(float, active_to_stable_n_day, 0.0f)        // organic N moved from the active to the stable pool (kg/ha)
VELK_SCALAR(float, active_org_p_mineralized_day, 0.0f)  // P mineralised from active organic P (kg/ha)
VELK_SCALAR(float, fresh_org_p_mineralized_day, 0.0f)   // P mineralised from fresh organic matter (kg/ha)
VELK_SCALAR(float, labile_to_active_p_day, 0.0f)        // mineral P moved from the labile to the active pool (kg/ha)
VELK_SCALAR(float, active_to_stable_p_day, 0.0f)        // mineral P moved from the active to the stable pool (kg/ha)
VELK_SCALAR(float, oxygen_saturation, 0.0f)             // saturation concentration of dissolved oxygen of the last water yield (mg/L)

// Watershed sum of the nutrient sinks that no other sum holds.
VELK_SCALAR(float, basin_riparian_no3_removed, 0.0f)  // lateral-flow nitrate removed by riparian buffers, watershed sum (kg/ha)
