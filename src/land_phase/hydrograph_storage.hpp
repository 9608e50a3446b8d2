#pragma once
// The routing's hydrograph-storage steps that the subbasin day ends with: the land phase books its
// columns and, with landscape routing, routes its units through them. Implemented by the routing
// (command_loop.cpp, hydrograph_commands.cpp, landscape_routing.cpp), declared here so that the
// land phase does not include the routing above it.
#include <cstdint>

namespace velk {

// Adds the day's water, sediment, nutrients and pesticides of storage `command_out_store` into
// its pass totals `route_store_sum`.
void accumulate_command_summary();
// Add command (code 5): storage `command_num1` plus `command_num2` into `command_out_store`.
void add_hydrographs();
// Landscape units (codes 17, 18): the hydrograph of unit `command_num1` of subbasin
// `command_num2`, and the flow parts of storage `command_num2` routed across unit
// `command_num1` of subbasin `command_num3` (shares of the unit when `share_switch` is not 0,
// else of the subbasin). The route returns the run-on that the receiving HRUs keep (m3): what
// their soils hold of the surface and drain water and of the lateral flow, and the ground water
// that joins their aquifers' recharge.
struct RunOnKept {
  float surface = 0.0f;
  float lateral = 0.0f;
  float recharge = 0.0f;
};
void build_routing_unit_hydrograph();
RunOnKept route_landscape_flow(int32_t share_switch);

}  // namespace velk
