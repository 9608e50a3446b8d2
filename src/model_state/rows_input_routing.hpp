// Start-up scalars of the routing configuration and the readers it calls, and what the reader
// derives for the transfer rules and the files it names (no include guard: see state_macros.hpp).
VELK_SCALAR(int32_t, command_count, 0)         // command lines of the routing configuration read (the code-0 line included)
VELK_SCALAR(int32_t, day_loop_index, 0)        // day of year being simulated; at start-up the object number the next reader works on
VELK_SCALAR(int32_t, current_reach, 0)         // reach number for the main channel and stream water-quality readers
VELK_SCALAR(int32_t, current_routing_unit, 0)  // landscape unit number for the routing-unit reader
VELK_SCALAR(int32_t, current_subbasin, 0)      // subbasin number for the routing-unit reader
VELK_SCALAR(FixedText<240>, run_title, {})     // title of the run from "file.cio": 240 characters (60 pieces of 4)
VELK_ARRAY(int32_t, transfer_before_route, (100))  // 1 when the rule's transfer from a reach stands before the reach's route in the day: it takes a share of the inflow, not of the outflow
VELK_ARRAY(int32_t, transfer_cuts_reach_outflow, (100))  // 1 when the rule's transfer from a reach, after the reach's route, cuts the storage that route wrote: the reach's record of the day gives up what moves
VELK_ARRAY(FixedText<13>, rch_channel_file_name, (channel_dim))       // the reach's main channel file as the routing configuration names it: named when the reach's day is not finite
VELK_ARRAY(FixedText<13>, rch_quality_file_name, (channel_dim))       // the reach's stream water-quality file as named there (blank: none)
VELK_ARRAY(FixedText<13>, res_file_name, (reservoir_dim))               // the reservoir's file as the routing configuration names it: named when the reservoir's day is not finite
VELK_ARRAY(FixedText<13>, res_quality_file_name, (reservoir_dim))       // the reservoir's water-quality file as named there (blank: none)
