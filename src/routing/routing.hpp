#pragma once
// Routing: hydrograph storage, the command loop, reaches, reservoirs, reach ponds.
// What the other subsystems may call.

namespace velk {

// Called by run control once a day: every command of the routing configuration in file order.
void run_route_commands();

}  // namespace velk
