// Routines of this subsystem whose work is still open: one-line empty bodies.
#include "management/management.hpp"
#include "routing/routing.hpp"

namespace velk {

void apply_daily_grazing() {}
void apply_burn() {}
void apply_auto_fertilizer() {}
void apply_auto_irrigation() {}
void apply_continuous_fertilizer() {}
void apply_continuous_pesticide() {}
void simulate_septic_biozone() {}
void simulate_land_bacteria() {}
void compute_urban_runoff_quality_daily() {}
void compute_urban_runoff_quality_substep() {}

}  // namespace velk
