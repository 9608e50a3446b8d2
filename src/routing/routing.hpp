#pragma once
// Routing: hydrograph storage, the command loop, reaches, reservoirs, reach ponds.
// What the other subsystems may call.
#include <cstdint>

namespace velk {

// Called by run control once a day: every command of the routing configuration in file order.
void run_route_commands();

// Applies `amount` mm of irrigation to HRU `hru`, of which `irrigation_runoff_fraction` runs
// off; counts it in the HRU's totals once the skip years are over.
void apply_irrigation_to_hru(int32_t hru, float amount);

}  // namespace velk
