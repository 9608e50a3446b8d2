// Routines of this subsystem whose work is still open: one-line empty bodies.
#include "routing/routing.hpp"

namespace velk {

void run_route_commands() {}

}  // namespace velk
