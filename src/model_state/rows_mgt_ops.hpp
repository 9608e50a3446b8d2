// Management operations: the parameters that the dispatcher hands to an operation's handler, the
// values of the day's operations that the management line and the HRU outputs print, and the
// per-HRU counters and year totals of the operations (no include guard: see state_macros.hpp).

// Operation scalars: each keeps the value of the last operation that set it.
VELK_SCALAR(float, mgt_plant_initial_lai, 0.0f)          // leaf area index given by the last planting (m2/m2; 0: keep the HRU's)
VELK_SCALAR(float, mgt_plant_initial_biomass, 0.0f)      // biomass given by the last planting (kg/ha), used with its leaf area index
VELK_SCALAR(float, mgt_op_curve_number, 0.0f)            // curve number given by the last planting, harvest-and-kill or tillage (0: keep CN2)
VELK_SCALAR(int32_t, mgt_fert_id, 0)                     // fertilizer database number of the last fertilizer operation
VELK_SCALAR(float, mgt_fert_amount, 0.0f)                // fertilizer applied by that operation (kg/ha)
VELK_SCALAR(float, mgt_fert_surface_fraction, 0.0f)      // share of that fertilizer put into soil layer 1, the rest going to layer 2
VELK_SCALAR(int32_t, mgt_pest_id, 0)                     // pesticide database number of the last pesticide operation
VELK_SCALAR(float, mgt_pest_amount, 0.0f)                // pesticide applied by that operation (kg/ha)
VELK_SCALAR(float, mgt_pest_depth, 0.0f)                 // depth at which it is worked in (mm; 1e-6 or less: sprayed)
VELK_SCALAR(float, mgt_harvkill_biomass_fraction, 0.0f)  // harvest and kill: share of the whole biomass taken as yield (used above 1e-6)
VELK_SCALAR(float, mgt_harvkill_residue_fraction, 0.0f)  // harvest and kill: share of the crop residue removed with the yield
VELK_SCALAR(int32_t, mgt_till_id, 0)                     // tillage database number of the last tillage
VELK_SCALAR(float, mgt_harvest_efficiency, 0.0f)         // harvest only: share of the cut yield that leaves the field
VELK_SCALAR(float, mgt_harvest_biomass_fraction, 0.0f)   // harvest only: share of the above-ground biomass cut (used above 0)
VELK_SCALAR(float, mgt_harvest_residue_fraction, 0.0f)   // harvest only: share of the residue of soil layer 1 removed (used above 0)
VELK_SCALAR(float, mgt_burn_factor, 0.0f)                // burn: share of the biomass, residue and organic N that stays

// Values of the current HRU's operations of the day.
VELK_SCALAR(float, fert_no3_day, 0.0f)           // nitrate N of the last fertilizer application (kg/ha)
VELK_SCALAR(float, fert_nh3_day, 0.0f)           // ammonium N of the last fertilizer application (kg/ha)
VELK_SCALAR(float, fert_orgn_day, 0.0f)          // organic N of the last fertilizer application (kg/ha)
VELK_SCALAR(float, fert_solp_day, 0.0f)          // mineral P of the last fertilizer application (kg/ha)
VELK_SCALAR(float, fert_orgp_day, 0.0f)          // organic P of the last fertilizer application (kg/ha)
VELK_SCALAR(float, n_applied_day, 0.0f)          // fertilizer N applied to the current HRU today (kg/ha)
VELK_SCALAR(float, p_applied_day, 0.0f)          // fertilizer P applied to the current HRU today (kg/ha)
VELK_SCALAR(float, harvest_yield_day, 0.0f)      // yield removed by the current HRU's harvest today (kg/ha)
VELK_SCALAR(float, harvest_grain_yield, 0.0f)    // harvest only: grain part of the cut that left the field (kg/ha)
VELK_SCALAR(float, harvest_biomass_yield, 0.0f)  // harvest only: biomass part of the cut that left the field (kg/ha)
VELK_SCALAR(float, harvest_tuber_yield, 0.0f)    // harvest only: below-ground yield that left the field (kg/ha)
VELK_SCALAR(float, harvest_residue_yield, 0.0f)  // harvest only: residue of soil layer 1 removed (kg/ha)
VELK_SCALAR(float, harvest_yield_n, 0.0f)        // nitrogen removed with the last harvest's yield (kg/ha)
VELK_SCALAR(float, harvest_yield_p, 0.0f)        // phosphorus removed with the last harvest's yield (kg/ha)

// Per HRU.
VELK_ARRAY(int32_t, hru_fert_count, (hru_dim))          // fertilizer applications of the year, starting from 1
VELK_ARRAY(int32_t, hru_irr_count, (hru_dim))           // scheduled irrigation applications of the year, starting from 1
VELK_ARRAY(float, hru_year_fertilizer_n, (hru_dim))     // fertilizer N applied by the schedule this year (kg/ha)
VELK_ARRAY(float, hru_year_fertilizer_p, (hru_dim))     // fertilizer P applied by the schedule this year (kg/ha)
VELK_ARRAY(float, hru_year_auto_fertilizer_n, (hru_dim))        // N applied by automatic fertilisation this year (kg/ha)
VELK_ARRAY(float, hru_year_auto_fertilizer_p, (hru_dim))        // P applied by automatic fertilisation this year (kg/ha)
VELK_ARRAY(float, hru_year_continuous_fertilizer_n, (hru_dim))  // N applied by continuous fertilisation this year (kg/ha)
VELK_ARRAY(float, hru_year_continuous_fertilizer_p, (hru_dim))  // P applied by continuous fertilisation this year (kg/ha)
VELK_ARRAY(float, hru_min_surface_residue, (hru_dim))   // residue that a tillage must leave in soil layer 1 (kg/ha)

// Names of the database records as the management lines print them, by record number; the
// database readers fill them (these rows stand until the readers' own rows replace them).
