// In-stream nutrients without transformation: the inflow's algae, nitrogen, phosphorus, CBOD and
// dissolved oxygen are mixed into the water the reach holds, by day or by sub-daily step.
#include "model_state/model_state.hpp"
#include "routing/reach_internal.hpp"
#include "routing/routing.hpp"

namespace velk {

namespace {

// The nine mixed quantities: algae (entering as chlorophyll-a, slot 13), organic N, ammonium,
// nitrite, nitrate, organic P, soluble P, CBOD, dissolved oxygen.
constexpr int mixed = 9;
constexpr int inflow_slot[mixed] = {13, 4, 14, 15, 6, 5, 7, 16, 17};

ArrayN<float, 1>* reach_conc(int q) {
  static ArrayN<float, 1>* const conc[mixed] = {
      &rch_algae_conc,   &rch_organic_n_conc, &rch_ammonium_conc,
      &rch_nitrite_conc, &rch_nitrate_conc,   &rch_organic_p_conc,
      &rch_soluble_p_conc, &rch_cbod_conc,    &rch_dissolved_oxygen_conc};
  return conc[q];
}

ArrayN<float, 1>* step_conc(int q) {
  static ArrayN<float, 1>* const conc[mixed] = {
      &rch_step_algae_conc,   &rch_step_organic_n_conc, &rch_step_ammonium_conc,
      &rch_step_nitrite_conc, &rch_step_nitrate_conc,   &rch_step_organic_p_conc,
      &rch_step_soluble_p_conc, &rch_step_cbod_conc,    &rch_step_oxygen_conc};
  return conc[q];
}

float floor_small(float v) { return v < 1.0e-6f ? 0.0f : v; }

// Concentration (mg/L) of the inflow's quantity q: a load of `load` kg in `water` m3; algae come
// as chlorophyll-a.
float inflow_conc(int q, float load, float water) {
  const float conc = load * 1000.0f / water;
  if (q != 0) return conc;
  return chla_algae_ratio > 0.0f ? conc * 1000.0f / chla_algae_ratio : 0.0f;
}

// The load-weighted mean of `held` m3 at `held_conc` and `water` m3 at `in_conc`.
float mix(float held_conc, float held, float in_conc, float water) {
  return (held_conc * held + in_conc * water) / (held + water);
}

float chlorophyll_of(float algae) { return algae * chla_algae_ratio / 1000.0f; }

}  // namespace

void route_nutrients_mixing_daily() {
  const int32_t r = command_num1;
  const int32_t s = command_num2;
  const float f = 1.0f - command_real;
  const float water = f * route_store(2, s);
  const float held = channel_start_storage;
  if (!(water > 0.01f)) {
    // Nothing enters: the reach keeps what it holds, and an empty reach holds nothing.
    if (!(held > 0.01f)) {
      for (int q = 0; q < mixed; ++q) (*reach_conc(q))(r) = 0.0f;
      rch_chlorophyll_a_conc(r) = 0.0f;
    }
    return;
  }
  for (int slot : {13, 16, 17})
    if (route_store(slot, s) < 1.0e-6f) route_store(slot, s) = 0.0f;
  for (int q = 0; q < mixed; ++q) {
    float& conc = (*reach_conc(q))(r);
    const float before = floor_small(conc);
    conc = floor_small(mix(before, held, inflow_conc(q, f * route_store(inflow_slot[q], s), water), water));
  }
  rch_chlorophyll_a_conc(r) = chlorophyll_of(rch_algae_conc(r));
}

void route_nutrients_mixing_substeps() {
  const int32_t r = command_num1;
  const int32_t s = command_num2;
  const float f = 1.0f - command_real;
  const int32_t n = routing_step_count();
  for (int32_t i = 1; i <= n; ++i) {
    const float water = f * route_store_step(2, s, i);
    const float held = rch_step_storage_start(i);
    for (int q = 0; q < mixed; ++q) {
      const float before = i == 1 ? (*reach_conc(q))(r) : (*step_conc(q))(i - 1);
      float now = before;  // a step without inflow keeps what it holds
      if (water > 0.01f) {
        const float in = floor_small(inflow_conc(q, f * route_store_step(inflow_slot[q], s, i), water));
        now = mix(before, held, in, water);
      } else if (!(held > 0.01f)) {
        now = 0.0f;
      }
      (*step_conc(q))(i) = floor_small(now);
    }
    rch_step_chlorophyll_conc(i) = chlorophyll_of(rch_step_algae_conc(i));
  }
  if (n <= 0) return;
  for (int q = 0; q < mixed; ++q) (*reach_conc(q))(r) = floor_small((*step_conc(q))(n));
  rch_chlorophyll_a_conc(r) = floor_small(rch_step_chlorophyll_conc(n));
}

}  // namespace velk
