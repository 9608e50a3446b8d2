// Start-up scalars of the reach and reservoir readers (no include guard: see state_macros.hpp).
VELK_SCALAR(int32_t, reservoir_weir_substeps, 0)  // sub-steps of the day of outflow method 5, one value for every reservoir: the last reservoir file that gives it
