// Routines of this subsystem whose work is still open: one-line empty bodies.
#include "land_phase/land_phase.hpp"

namespace velk {

void apply_scheduled_conservation_ops() {}
void apply_filter_strip() {}
void reduce_buffer_nitrate() {}
void apply_riparian_buffer() {}
void route_grassed_waterway() {}
void apply_bmp_removal_efficiencies() {}
void simulate_hru_wetland() {}
void route_hru_to_pond_daily() {}
void route_hru_to_pond_substep() {}
void simulate_pothole() {}

}  // namespace velk
