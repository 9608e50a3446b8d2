// Routines of this subsystem whose work is still open: one-line empty bodies.
#include "routing/routing.hpp"

namespace velk {

void run_route_commands() {}
void build_routing_unit_hydrograph() {}
void route_landscape_flow(int32_t) {}
void add_hydrographs() {}
void accumulate_command_summary() {}

}  // namespace velk
