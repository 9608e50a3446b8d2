#pragma once
// Routing: hydrograph storage, the command loop, reaches, reservoirs, reach ponds.
// What the other subsystems may call.
#include <cstdint>

namespace velk {

// Called by run control once a day: every command of the routing configuration in file order.
void run_route_commands();

// Called by the subbasin land day in its landscape routing, on the current-command fields.
void build_routing_unit_hydrograph();
void route_landscape_flow(int32_t share_switch);
void add_hydrographs();
void accumulate_command_summary();

}  // namespace velk
