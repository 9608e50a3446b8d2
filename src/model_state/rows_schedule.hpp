// The management schedule and the scheduled conservation operations.
VELK_ARRAY(int32_t, sched_op_day, (sched_slot_dim, hru_dim))       // day of year of scheduled conservation operation i of HRU h
VELK_ARRAY(int32_t, sched_op_year, (sched_slot_dim, hru_dim))      // calendar year of scheduled operation i of HRU h
VELK_ARRAY(int32_t, sched_op_code, (sched_slot_dim, hru_dim))      // kind of scheduled operation i of HRU h
VELK_ARRAY(int32_t, sched_op_next, (hru_dim))                      // slot of the HRU's next scheduled operation (starts at 1)
VELK_ARRAY(float, sched_op_contour_cn, (20, hru_dim))              // curve number for moisture condition II set by a contouring operation (code 3) in slot i
VELK_ARRAY(float, sched_op_contour_usle_p, (20, hru_dim))          // USLE support-practice factor of a contouring operation
VELK_ARRAY(float, sched_op_plant_index, (20, hru_dim))             // plant database number, held as a real
VELK_ARRAY(float, sched_plant_harvest_index, (20, hru_dim))        // new harvest index that a plant-parameter operation gives that plant record
VELK_ARRAY(float, sched_op_tile_depth, (20, hru_dim))              // depth of the tile drains (mm) installed by a tile-drain operation (code 2)
VELK_ARRAY(float, sched_op_impervious_layer_depth, (20, hru_dim))  // depth to the impervious layer (mm) set by a tile-drain operation (6000 when the line gives less than 1e-6)
VELK_ARRAY(float, sched_op_tile_drain_time, (20, hru_dim))         // time to drain the soil to field capacity (hours) set by a tile-drain operation
VELK_ARRAY(float, sched_op_tile_lag_time, (20, hru_dim))           // drain tile lag time (hours) set by a tile-drain operation
VELK_ARRAY(float, sched_fire_cn, (20, hru_dim))                    // curve number for moisture condition II set by a curve-number change operation (code 6)
VELK_ARRAY(float, sched_waterway_flag, (20, hru_dim))              // grassed-waterway switch of a waterway operation (code 7), the line's first integer held as a real
VELK_ARRAY(float, sched_waterway_manning_n, (20, hru_dim))         // Manning's n of the waterway (0.35 when the line gives 0 or less)
VELK_ARRAY(float, sched_waterway_length, (20, hru_dim))            // length of the waterway (km)
VELK_ARRAY(float, sched_waterway_width, (20, hru_dim))             // width of the waterway (m)
VELK_ARRAY(float, sched_waterway_depth, (20, hru_dim))             // depth of the waterway (m)
VELK_ARRAY(float, sched_waterway_slope, (20, hru_dim))             // slope of the waterway (m/m)
VELK_ARRAY(float, sched_waterway_sed_coef, (20, hru_dim))          // sediment coefficient of the waterway (0.005 when the line gives 0 or less)
VELK_ARRAY(int32_t, mgt_op_code, (mgt_slot_dim, hru_dim))          // code (1 to 17) of management operation i of HRU h
VELK_ARRAY(int32_t, mgt_op_day, (mgt_slot_dim, hru_dim))           // day of year on which operation i is due, from the month and day of its line
VELK_ARRAY(float, mgt_op_heat_fraction, (mgt_slot_dim, hru_dim))   // heat-unit fraction at which operation i is due
VELK_ARRAY(int32_t, mgt_op_param1, (mgt_slot_dim, hru_dim))        // parameter 1 of operation i (its meaning depends on the operation code)
VELK_ARRAY(int32_t, mgt_op_param2, (mgt_slot_dim, hru_dim))        // parameter 2
VELK_ARRAY(int32_t, mgt_op_param3, (mgt_slot_dim, hru_dim))        // parameter 3
VELK_ARRAY(float, mgt_op_param4, (mgt_slot_dim, hru_dim))          // parameter 4
VELK_ARRAY(float, mgt_op_param5, (mgt_slot_dim, hru_dim))          // parameter 5
VELK_ARRAY(float, mgt_op_param6, (mgt_slot_dim, hru_dim))          // parameter 6
VELK_ARRAY(float, mgt_op_param7, (mgt_slot_dim, hru_dim))          // parameter 7
VELK_ARRAY(float, mgt_op_param8, (mgt_slot_dim, hru_dim))          // parameter 8
VELK_ARRAY(float, mgt_op_param9, (mgt_slot_dim, hru_dim))          // parameter 9
VELK_ARRAY(float, mgt_op_param10, (mgt_slot_dim, hru_dim))         // parameter 10: an integer (the number of a source object) held as a real
VELK_HRU_ARRAY(int32_t, mgt_op_count, (hru_dim))                       // number of slots of mgt_op_code filled for the HRU, end-of-year markers included
VELK_HRU_ARRAY(int32_t, mgt_year_done_flag, (hru_dim))                 // 1 once the HRU has reached its end-of-year slot (code 17) this year
VELK_ARRAY(float, hru_irr_amount, (hru_dim))                       // irrigation depth (mm) of the HRU's latest irrigate operation (code 2)
VELK_ARRAY(int32_t, hru_irr_request_flag, (hru_dim))               // 1 on a day on which an irrigate operation asks for water from a reach or a reservoir
VELK_ARRAY(float, hru_biomass_target, (hru_dim))                   // biomass target of the crop planted last (kg/ha)
