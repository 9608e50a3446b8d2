// The hydrograph storage's pass totals: what each command's out-storage carried over the pass.
#include "model_state/model_state.hpp"
#include "routing/reach_internal.hpp"
#include "routing/routing.hpp"

namespace velk {

void accumulate_command_summary() {
  const int32_t o = command_out_store;
  // Water, sediment, organic N, organic P, nitrate, mineral P, soluble and sorbed pesticide.
  constexpr int summed_slot[8] = {2, 3, 4, 5, 6, 7, 11, 12};
  float* const sum = column_slots(route_store_sum, o, 8);
  const float* const column = column_slots(route_store, o, 12);
  for (int e = 0; e < 8; ++e) sum[e] += column[summed_slot[e] - 1];
}

}  // namespace velk
