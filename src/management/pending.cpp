// Routines of this subsystem whose work is still open: one-line empty bodies.
#include "management/management.hpp"

namespace velk {

void mix_soil_layers(int32_t, float) {}
void run_scheduled_operations() {}

}  // namespace velk
