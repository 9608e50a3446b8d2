// Routines of this subsystem whose work is still open: one-line empty bodies.
#include "management/management.hpp"
#include "routing/routing.hpp"

namespace velk {

void apply_daily_grazing() {}
void apply_burn() {}
void apply_auto_fertilizer() {}

}  // namespace velk
