// Routines of this subsystem whose work is still open: one-line empty bodies.
#include "management/management.hpp"
#include "routing/routing.hpp"

namespace velk {

void apply_daily_grazing() {}
void apply_burn() {}
// Built by the routing; this line goes when the routing's definition is merged.
void apply_irrigation_to_hru(int32_t, float) {}
void apply_auto_fertilizer() {}

}  // namespace velk
