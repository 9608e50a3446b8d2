// The reservoir command's day values beyond the catalogue, zeroed by init_reservoir_day at the
// start of every reservoir command, and the lists of HRUs irrigated from each reservoir (no
// include guard: see state_macros.hpp).

VELK_SCALAR(float, reservoir_inflow, 0.0f)                 // water entering the reservoir today (m3)
VELK_SCALAR(float, reservoir_outflow, 0.0f)                // water leaving the reservoir today: release plus the returned share of the withdrawal (m3)
VELK_SCALAR(float, reservoir_precipitation, 0.0f)          // rain on the water surface today (m3)
VELK_SCALAR(float, reservoir_evaporation, 0.0f)            // evaporation from the water surface today (m3)
VELK_SCALAR(float, reservoir_seepage, 0.0f)                // seepage through the reservoir bottom today (m3)
VELK_SCALAR(float, reservoir_withdrawal, 0.0f)             // water taken by the month's withdrawal today (m3)
VELK_SCALAR(float, reservoir_irrigation, 0.0f)             // water taken today for the irrigation of HRUs (m3)
VELK_SCALAR(float, reservoir_sediment_in, 0.0f)            // sediment entering today (t)
VELK_SCALAR(float, reservoir_sediment_out, 0.0f)           // sediment leaving today (t)
VELK_SCALAR(float, reservoir_sediment_deposited, 0.0f)     // sediment deposited in the reservoir today (t)
VELK_SCALAR(float, reservoir_surface_area, 0.0f)           // water surface area the nutrient and pesticide balances use (ha)
VELK_SCALAR(float, reservoir_sand_in, 0.0f)                // sand entering today (t)
VELK_SCALAR(float, reservoir_silt_in, 0.0f)                // silt entering today (t)
VELK_SCALAR(float, reservoir_clay_in, 0.0f)                // clay entering today (t)
VELK_SCALAR(float, reservoir_small_aggregate_in, 0.0f)     // small aggregates entering today (t)
VELK_SCALAR(float, reservoir_large_aggregate_in, 0.0f)     // large aggregates entering today (t)
VELK_SCALAR(float, reservoir_gravel_in, 0.0f)              // gravel entering today (t)
VELK_SCALAR(float, reservoir_sand_out, 0.0f)               // sand leaving today (t)
VELK_SCALAR(float, reservoir_silt_out, 0.0f)               // silt leaving today (t)
VELK_SCALAR(float, reservoir_clay_out, 0.0f)               // clay leaving today (t)
VELK_SCALAR(float, reservoir_small_aggregate_out, 0.0f)    // small aggregates leaving today (t)
VELK_SCALAR(float, reservoir_large_aggregate_out, 0.0f)    // large aggregates leaving today (t)
VELK_SCALAR(float, reservoir_gravel_out, 0.0f)             // gravel leaving today (t)
VELK_SCALAR(float, reservoir_organic_n_out, 0.0f)          // organic nitrogen leaving today (kg)
VELK_SCALAR(float, reservoir_organic_p_out, 0.0f)          // organic phosphorus leaving today (kg)
VELK_SCALAR(float, reservoir_nitrate_out, 0.0f)            // nitrate nitrogen leaving today (kg)
VELK_SCALAR(float, reservoir_mineral_p_out, 0.0f)          // mineral phosphorus leaving today (kg)
VELK_SCALAR(float, reservoir_chlorophyll_a_out, 0.0f)      // chlorophyll-a leaving today (kg)
VELK_SCALAR(float, reservoir_nitrite_out, 0.0f)            // nitrite nitrogen leaving today (kg)
VELK_SCALAR(float, reservoir_ammonium_out, 0.0f)           // ammonium nitrogen leaving today (kg)
VELK_SCALAR(float, reservoir_soluble_pest_in, 0.0f)        // dissolved pesticide entering today (mg)
VELK_SCALAR(float, reservoir_sorbed_pest_in, 0.0f)         // sorbed pesticide entering today (mg)
VELK_SCALAR(float, reservoir_pest_in, 0.0f)                // pesticide entering today, dissolved plus sorbed (mg)
VELK_SCALAR(float, reservoir_pest_reacted, 0.0f)           // pesticide lost by reaction in the water today (mg)
VELK_SCALAR(float, reservoir_pest_volatilized, 0.0f)       // pesticide volatilised today (mg)
VELK_SCALAR(float, reservoir_pest_settled, 0.0f)           // pesticide settled from the water to the bed today (mg)
VELK_SCALAR(float, reservoir_pest_resuspended, 0.0f)       // pesticide resuspended from the bed today (mg)
VELK_SCALAR(float, reservoir_pest_diffused, 0.0f)          // pesticide diffused between bed and water today, positive from the bed to the water (mg)
VELK_SCALAR(float, reservoir_bed_pest_decayed, 0.0f)       // pesticide lost by reaction in the bed today (mg)
VELK_SCALAR(float, reservoir_pest_buried, 0.0f)            // pesticide buried below the active bed today (mg)
VELK_SCALAR(float, reservoir_soluble_pest_out, 0.0f)       // dissolved pesticide leaving today (mg)
VELK_SCALAR(float, reservoir_sorbed_pest_out, 0.0f)        // sorbed pesticide leaving today (mg)

// Each reservoir's "RES" day line, held from its command to the end of the day's commands so
// that a transfer out of the reservoir placed after the command is in it.
VELK_ARRAY(float, res_day_line_values, (43, reservoir_dim))  // today's day line values of the reservoir, in the order of the line (42 and 43 printed when chosen)
VELK_ARRAY(int32_t, res_day_line_held, (reservoir_dim))       // 1 while today's day line of the reservoir waits for the end of the day's commands
VELK_ARRAY(float, res_day_transfer_out, (41, reservoir_dim))  // water and loads moved out of the reservoir by transfer commands today, in the day line's out columns and units

// The HRUs irrigated from each reservoir, rebuilt with the reach lists when a source changes.
VELK_ARRAY(int32_t, hru_irrigation_source_reservoir, (2, hru_dim))  // reservoir of the HRU's scheduled (1) and automatic (2) irrigation source as the lists hold it, 0 none
VELK_ARRAY(int32_t, res_irrigated_hru_start, (reservoir_dim + 1))    // first entry of reservoir j's HRUs in res_irrigated_hru_list; entry j + 1 ends them
VELK_ARRAY(int32_t, res_irrigated_hru_fill, (reservoir_dim + 1))     // next free entry of each reservoir while the lists are built
VELK_ARRAY(int32_t, res_irrigated_hru_list, (2 * hru_dim))           // HRU numbers irrigated from reservoir 1, then from reservoir 2, ..., each in HRU order
