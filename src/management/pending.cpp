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
void wash_off_pesticide() {}
void decay_pesticide() {}
void leach_pesticide() {}
void compute_sorbed_pesticide_loss(int32_t) {}
void simulate_land_bacteria() {}

}  // namespace velk
