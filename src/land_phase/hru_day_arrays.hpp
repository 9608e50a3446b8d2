#pragma once
// The HRU values of one day that each HRU clears when its own day starts, rather than the daily
// reset for the whole watershed. Each is written only by the routines of its HRU's own day and
// read by that day, the subbasin totals and the output after it: nothing before the HRU's day
// (the climate, a land-use update, a routing or landscape command) reads or writes it.
#include "model_state/model_state.hpp"

namespace velk {

template <typename Op>
void for_each_hru_start_array(Op&& op) {
  op(hru_water_yield), op(SW_INIT), op(hru_daily_curve_number), op(hru_shallow_aquifer_addition);
  op(hru_sediment_yield), op(hru_sand_yield), op(hru_silt_yield), op(hru_clay_yield);
  op(hru_small_aggregate_yield), op(hru_large_aggregate_yield);
  op(hru_tile_no3), op(hru_lateral_no3), op(hru_gw_no3), op(hru_no3_leached), op(hru_gw_solp);
  op(hru_organic_n_yield), op(hru_organic_p_yield), op(hru_sediment_active_p);
  op(hru_sediment_stable_p), op(hru_n_uptake), op(hru_p_uptake);
  op(hru_runoff_cbod), op(hru_runoff_chlorophyll), op(hru_runoff_dissolved_oxygen);
}

}  // namespace velk
