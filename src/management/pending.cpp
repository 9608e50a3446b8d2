// Routines of this subsystem whose work is still open: one-line empty bodies.
#include "management/management.hpp"
#include "routing/routing.hpp"

namespace velk {

void wash_off_pesticide() {}
void decay_pesticide() {}
void leach_pesticide() {}
void compute_sorbed_pesticide_loss(int32_t) {}

}  // namespace velk
