// Scalars of the derivation of the initial state and the pond file reader that no other topic
// holds (no include guard: see state_macros.hpp).
VELK_SCALAR(float, active_humus_fraction, 0.0f)  // fraction of the humic organic N and P in the active pool (basin file)
VELK_SCALAR(int32_t, current_hru, 0)             // HRU that the HRU-level readers and the HRU-day routines work on
