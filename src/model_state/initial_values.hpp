#pragma once
// The initial-value blocks. allocate_model_arrays runs them once, right after allocating, in this
// order; each sets the arrays and scalars it owns over their whole allocated extents. Together they
// leave every array at zero or blanks except the few start values listed in the blocks.

namespace velk {

// Clears every array, then the first group of start values; rotation and management slot counts
// become running values (1). `fresh`: the arrays were just allocated, zero or blank already, and
// are not cleared again, so that a page of them takes memory only once it is written.
void reset_state_a(bool fresh = false);
// Septic, pond, pothole, soil-chemistry and reach-sediment start values.
void reset_state_b();
// Accumulators, record inputs, reservoirs and hydrograph storage start values.
void reset_state_c();
// Month-start calendar tables and the run settings; steps_per_day becomes a running count (0).
void init_calendar_and_names();
// Urban stormwater practice and sub-daily start values.
void reset_state_d();

}  // namespace velk
