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
void simulate_land_bacteria() {}

}  // namespace velk
