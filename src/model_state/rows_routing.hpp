// The routing command table and the hydrograph storage.
VELK_ARRAY(float, route_area_km2, (route_store_dim))                    // drainage area (km2) of the water held in storage n, set once when the area fractions are set up
VELK_ARRAY(int32_t, icode, (command_row_dim))                           // command code of command line j (0 to 18; the command loop does nothing for 15 and 16)
VELK_ARRAY(int32_t, ic, (command_row_dim))                              // storage number that command j writes
VELK_ARRAY(int32_t, inum1, (command_row_dim))                           // first integer field of command j: the object or file number
VELK_ARRAY(int32_t, inum2, (command_row_dim))                           // second integer field of command j
VELK_ARRAY(int32_t, inum3, (command_row_dim))                           // third integer field of command j
VELK_ARRAY(int32_t, inum4, (command_row_dim))                           // fourth integer field of command j
VELK_ARRAY(int32_t, inum5, (command_row_dim))                           // fifth integer field of command j
VELK_ARRAY(int32_t, cmd_flag1, (command_row_dim))                       // first flag field of command j: 1 when the field's three characters are exactly "  1", otherwise 0
VELK_ARRAY(int32_t, cmd_flag2, (command_row_dim))                       // second flag field of command j: 1 when exactly "  1", otherwise 0
VELK_ARRAY(int32_t, cmd_flag3, (command_row_dim))                       // third flag field of command j: 0 when exactly "  0", otherwise 1
VELK_ARRAY(FixedText<10>, reccnstps, (route_store_dim))                 // by storage number: the name, up to its first "."
VELK_ARRAY(FixedText<10>, recmonps, (route_store_dim))                  // by storage number: the same for the monthly-load record file of a code-7 command
VELK_ARRAY(float, rnum1, (command_row_dim))                             // real field of command j
VELK_ARRAY(int32_t, subed, (route_store_dim))                           // by storage number: the GIS number of the subbasin whose subbasin command writes that storage
VELK_ARRAY(float, route_store_sum, (8, route_store_dim))                // running sums over the pass of eight quantities of storage n (m3)
VELK_ARRAY(float, route_store, (route_slot_count, route_store_dim))     // the hydrograph storage: column n is storage number n, the day's output of the command that writes it
VELK_ARRAY(float, route_transfer_store, (route_slot_count, route_store_dim))  // water and constituents moved by transfer commands, by destination
VELK_ARRAY(float, route_store_step, (route_slot_count, route_store_dim, step_dim))  // the sub-daily twin of route_store: slot k of storage n in step t of the day
