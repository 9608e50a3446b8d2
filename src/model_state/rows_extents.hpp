// Extents of the state arrays. The dimension pre-scan sets the counts, the allocation stores the
// fixed lengths and computes the derived extents, then clamps every extent at 0 and allocates.
// Each array keeps the extents it was given (ArrayN::extent): `steps_per_day`, `mgt_op_dim` and
// `rotation_dim` become running values after allocation and must never be read as extents; the
// frozen copies `step_dim`, `mgt_slot_dim` and `rotation_slot_dim` below may.

// Counts set by the pre-scan.
VELK_SCALAR(int32_t, hru_dim, 0)              // HRUs of the watershed (at least 1)
VELK_SCALAR(int32_t, subbasin_dim, 0)         // subbasins: subbasin command lines (at least 1)
VELK_SCALAR(int32_t, reach_dim, 0)            // reaches, with one spare: 1 + route command lines
VELK_SCALAR(int32_t, reservoir_dim, 0)        // reservoirs: reservoir command lines (at least 1)
VELK_SCALAR(int32_t, route_store_dim, 0)      // hydrograph storage locations
VELK_SCALAR(int32_t, soil_layer_dim, 0)       // soil layers per HRU: the most layers of any soil file + 4
VELK_SCALAR(int32_t, steps_per_day, 0)        // at allocation: steps per day + 1 (24 under option 1); later the running count
VELK_SCALAR(int32_t, year_dim, 0)             // simulated years + 2
VELK_SCALAR(int32_t, plant_db_dim, 0)         // plant database records: largest plant id (at least 1)
VELK_SCALAR(int32_t, tillage_db_dim, 0)       // tillage database records: largest id (at least 1)
VELK_SCALAR(int32_t, pesticide_db_dim, 0)     // pesticide database records: largest id (at least 1)
VELK_SCALAR(int32_t, fertilizer_db_dim, 0)    // fertilizer database records: largest id (at least 1)
VELK_SCALAR(int32_t, urban_db_dim, 0)         // urban database records: largest id (at least 1)
VELK_SCALAR(int32_t, septic_db_dim, 0)        // septic database records: largest id; 0 without a septic database
VELK_SCALAR(int32_t, pesticide_used_dim, 0)   // pesticides in use + 1
VELK_SCALAR(int32_t, mgt_op_dim, 0)           // at allocation: management slots per HRU; later a running value (1)
VELK_SCALAR(int32_t, rotation_dim, 0)         // at allocation: planting slots per HRU (at least 2); later a running value (1)
VELK_SCALAR(int32_t, climate_gage_dim, 0)     // climate gauge records: the largest of the five gauge counts (at least 1)
VELK_SCALAR(int32_t, fig_cmd6_dim, 0)         // sub-daily record inputs (code 6)
VELK_SCALAR(int32_t, fig_cmd7_dim, 0)         // monthly record inputs (code 7)
VELK_SCALAR(int32_t, fig_cmd8_dim, 0)         // annual record inputs (code 8)
VELK_SCALAR(int32_t, fig_cmd10_dim, 0)        // daily record inputs (code 10)
VELK_SCALAR(int32_t, fig_cmd11_dim, 0)        // constant record inputs (code 11)
VELK_SCALAR(int32_t, fig_cmd13_dim, 0)        // dated load inputs (code 13); 0 when there is none
VELK_SCALAR(int32_t, fig_cmd17_dim, 0)        // landscape units (code 17)
VELK_SCALAR(int32_t, forecast_region_dim, 0)  // largest forecast region number + 1 (1 without a forecast file)
VELK_SCALAR(int32_t, window_size, 0)          // days of the moving windows of the tropical dormancy test (5 by default)
// Command lines for the command table, set by the pre-scan: every configuration line that is not
// a comment, the closing code-0 line included, + 4 x subbasin_dim when some HRU carries a
// landscape-unit code (the rows of the internal landscape-routing steps).
VELK_SCALAR(int32_t, command_dim, 0)

// Fixed lengths, stored again by the allocation.
VELK_SCALAR(int32_t, route_slot_count, 33)        // quantities per hydrograph storage location
VELK_SCALAR(int32_t, hru_row_length, 78)          // HRU output variables
VELK_SCALAR(int32_t, reach_row_length, 66)        // values of the reach day record and its sums
VELK_SCALAR(int32_t, sub_row_length, 22)          // subbasin output variables
VELK_SCALAR(int32_t, basin_row_length, 113)       // values of the basin day, month, year and run rows
VELK_SCALAR(int32_t, deposition_month_dim, 600)   // months of the atmospheric-deposition monthly series

// Derived extents, computed by the allocation from the extents above (after clamping them at 0).
// Every array indexed by a reach number (reach, channel, reach-pond and reach-step arrays) has
// channel_dim slots, so a reach number may be any subbasin or reach number; readers check reach
// numbers against it.
VELK_SCALAR(int32_t, channel_dim, 0)        // max(subbasin_dim, reach_dim) + 1
VELK_SCALAR(int32_t, hru_reach_dim, 0)      // max(hru_dim, channel_dim): the HRU array that reach routines also index
VELK_SCALAR(int32_t, hru_print_dim, 0)      // max(hru_dim, 20): the list of HRUs chosen for output
VELK_SCALAR(int32_t, septic_row_dim, 0)     // septic_db_dim + 2: septic tables, rows 0 .. septic_db_dim + 1
VELK_SCALAR(int32_t, forecast_dim, 0)       // max(subbasin_dim, forecast_region_dim): region index of the forecast tables
VELK_SCALAR(int32_t, command_row_dim, 0)    // max(command_dim, route_store_dim): rows of the command table
VELK_SCALAR(int32_t, step_dim, 0)           // steps_per_day at allocation: the extent of every step index
VELK_SCALAR(int32_t, mgt_slot_dim, 0)       // mgt_op_dim at allocation: management slots per HRU
VELK_SCALAR(int32_t, rotation_slot_dim, 0)  // rotation_dim at allocation: planting slots per HRU
VELK_SCALAR(int32_t, sched_slot_dim, 0)     // max(mgt_op_dim, 20): day, year and code slots of scheduled operations
