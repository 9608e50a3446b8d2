#pragma once
// Land phase: the HRU day of water and sediment and the subbasin totals.
// What the other subsystems may call.

namespace velk {

// Subbasin command: the day of every HRU of subbasin `command_num1`, summed into storage
// `command_out_store`.
void run_subbasin_land_day();

}  // namespace velk
