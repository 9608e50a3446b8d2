// In-stream nutrients without transformation: the inflow's algae, nitrogen, phosphorus, CBOD and
// dissolved oxygen are mixed into the water the reach holds, by day or by sub-daily step.
#include "model_state/model_state.hpp"
#include "routing/reach_internal.hpp"
#include "routing/routing.hpp"
#include "routing/stream_quality_terms.hpp"

namespace velk {

void route_nutrients_mixing_daily() {
  const int32_t r = command_num1;
  const int32_t s = command_num2;
  const float f = 1.0f - command_real;
  const float water = f * route_store(2, s);
  const float held = channel_start_storage;
  const bool enters = water > 0.01f;
  if (!enters && !(held > 0.01f)) {
    // Nothing enters and an empty reach holds nothing.
    for (int q = 0; q < kQualityCount; ++q) reach_quality_array(q)(r) = 0.0f;
    rch_chlorophyll_a_conc(r) = 0.0f;
    return;
  }
  // Nothing enters: the reach keeps what it holds, less the water that evaporates.
  QualityValues c = held_quality(r);
  if (enters) {
    for (int slot : {13, 16, 17})
      if (route_store(slot, s) < 1.0e-6f) route_store(slot, s) = 0.0f;
    for (int q = 0; q < kQualityCount; ++q)
      c[q] = floor_small(mix(floor_small(c[q]), held,
                             inflow_conc(q, f * route_store(quality_inflow_slot[q], s), water), water));
  }
  concentrate_by_evaporation(c, held + (enters ? water : 0.0f), channel_evaporation);
  keep_reach_quality(r, c);
}

void route_nutrients_mixing_substeps() {
  const int32_t r = command_num1;
  const int32_t s = command_num2;
  const float f = 1.0f - command_real;
  const int32_t n = routing_step_count();
  for (int32_t i = 1; i <= n; ++i) {
    const float water = f * route_store_step(2, s, i);
    const float held = rch_step_storage_start(i);
    QualityValues c = i == 1 ? held_quality(r) : step_quality(i - 1);  // a step without inflow keeps what it holds
    if (water > 0.01f) {
      for (int q = 0; q < kQualityCount; ++q) {
        const float in = floor_small(inflow_conc(q, f * route_store_step(quality_inflow_slot[q], s, i), water));
        c[q] = mix(c[q], held, in, water);
      }
    } else if (!(held > 0.01f)) {
      c = QualityValues{};
    }
    concentrate_by_evaporation(c, held + (water > 0.01f ? water : 0.0f), rch_step_evaporation(i));
    keep_step_quality(i, c);
  }
  if (n <= 0) return;
  for (int q = 0; q < kQualityCount; ++q) reach_quality_array(q)(r) = floor_small(step_quality_array(q)(n));
  rch_chlorophyll_a_conc(r) = floor_small(rch_step_chlorophyll_conc(n));
}

}  // namespace velk
