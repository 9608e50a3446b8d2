// Start-up scalars of the reach and reservoir readers (no include guard: see state_macros.hpp).
VELK_SCALAR(int32_t, reservoir_weir_substeps, 0)  // sub-steps of the day of outflow method 5, one value for every reservoir: the last reservoir file that gives it
// The object numbers that the configuration reader hands to these readers; its own rows file
// declares them once it is built in.
#if !__has_include("model_state/rows_input_routing.hpp")
VELK_SCALAR(int32_t, day_loop_index, 0)           // day of year being simulated; at start-up the object number the next reader works on
VELK_SCALAR(int32_t, current_reach, 0)            // reach number for the main channel and stream water-quality readers
#endif
