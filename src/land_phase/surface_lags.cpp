// Lags of what leaves an HRU: the constituents of surface runoff pass the same lag store as its
// water; lateral and tile flow and the nitrate and pesticide they carry pass their own stores.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "land_phase/land_day_helpers.hpp"
#include "land_phase/land_phase.hpp"
#include "model_state/model_state.hpp"

namespace velk {

namespace {

// Slots of hru_surface_lag_store.
constexpr int32_t slot_sediment = 2;

// Lags the sediment step by step (sub-daily routing): each step's detached sediment joins the
// step store, which releases the share `factor` of itself; the day's yield is the sum released.
void lag_step_sediment(int32_t j, float factor) {
  const int32_t n = day_step_count();
  if (n == 0) return;
  float store = hru_step_lag_store(2, j, n);  // the previous day's last step
  float day_sum = 0.0f;
  for (int32_t k = 1; k <= n; ++k) {
    store = std::max(0.0f, store + hru_step_sediment_yield(j, k));
    const float release = factor * store;
    hru_step_sediment_yield(j, k) = release;
    store -= release;
    hru_step_lag_store(2, j, k) = store;
    day_sum += release;
  }
  hru_sediment_yield(j) = day_sum;
}

// Bacteria are not lagged: a negative day value counts as none, and a store only keeps what the
// day could not give (a store that starts at 0 stays 0).
void pass_bacteria(float& day_value, float& store) {
  const float released = std::max(0.0f, day_value);
  store = std::max(0.0f, store + day_value) - released;
  day_value = released;
}

// exp(-rate) of a decay rate (1/day), kept for the last rate met: the HRUs of a subbasin share
// their reach's rates.
struct KeptSurvival {
  bool have = false;
  uint32_t rate_bits = 0;
  float survival = 0.0f;
  float of(float rate) {
    if (!have || std::bit_cast<uint32_t>(rate) != rate_bits) {
      survival = std::exp(-rate);
      rate_bits = std::bit_cast<uint32_t>(rate);
      have = true;
    }
    return survival;
  }
};

}  // namespace

void lag_surface_constituents() {
  const int32_t j = current_hru;
  const float f = hru_surface_lag_factor(j);
  float* const stores = &hru_surface_lag_store(1, j);  // the HRU's slots lie side by side
  auto lag = [stores, f](int32_t slot, float& day_value, float floor) {
    day_value = release_from_lag_store(stores[slot - 1], day_value, floor, f);
  };

  if (rainfall_runoff_routing_option == 3)
    lag_step_sediment(j, f);
  else
    lag(slot_sediment, hru_sediment_yield(j), 1.0e-9f);

  lag(3, hru_organic_n_yield(j), 1.0e-9f);
  lag(4, hru_organic_p_yield(j), 1.0e-9f);
  lag(5, hru_surface_no3(j), 1.0e-9f);
  lag(6, hru_surface_solp(j), 1.0e-9f);
  lag(7, hru_sediment_active_p(j), 1.0e-9f);
  lag(8, hru_sediment_stable_p(j), 1.0e-9f);
  lag(13, hru_sand_yield(j), 0.000001f);
  lag(14, hru_silt_yield(j), 0.000001f);
  lag(15, hru_clay_yield(j), 0.000001f);
  lag(16, hru_small_aggregate_yield(j), 0.000001f);
  lag(17, hru_large_aggregate_yield(j), 0.000001f);

  pass_bacteria(bactlp_runoff_day, stores[9 - 1]);
  pass_bacteria(bactp_runoff_day, stores[10 - 1]);
  pass_bacteria(bactlp_sediment_day, stores[11 - 1]);
  pass_bacteria(bactp_sediment_day, stores[12 - 1]);

  if (hru_pesticide_flag(j) != 1) return;
  // Pesticide decays in the store at the rates of the reach of the subbasin being processed.
  const int32_t r = command_num1;
  static KeptSurvival water, bed;
  const float water_survival = water.of(rch_pest_reaction_rate(r));
  const float bed_survival = bed.of(rch_bed_pest_reaction_rate(r));
  const int32_t count = std::min(pesticide_count, pest_hru_lag_store.extent(0));
  for (int32_t k = 1; k <= count; ++k) {
    float& dissolved = pest_hru_lag_store(k, 1, j);
    float& sorbed = pest_hru_lag_store(k, 2, j);
    dissolved = dissolved * water_survival + pest_hru_runoff_yield(k, j);
    if (dissolved < 1.0e-10f) dissolved = 0.0f;
    sorbed = sorbed * bed_survival + pest_hru_sediment_yield(k, j);
    if (sorbed < 1.0e-10f) sorbed = 0.0f;
    pest_hru_runoff_yield(k, j) = f * dissolved;
    pest_hru_sediment_yield(k, j) = f * sorbed;
    dissolved -= pest_hru_runoff_yield(k, j);
    sorbed -= pest_hru_sediment_yield(k, j);
  }
}

void lag_lateral_flow() {
  const int32_t j = current_hru;
  const float w = hru_lateral_lag(j);
  const float v = hru_tile_lag_factor(j);
  float* const stores = &hru_subsurface_lag_store(1, j);  // the HRU's slots lie side by side
  auto lag = [stores](int32_t slot, float& day_value, float factor) {
    float available = stores[slot - 1] + day_value;
    if (available < 0.000001f) available = 0.0f;
    float release = available * factor;
    if (release < 0.000001f) release = 0.0f;
    day_value = release;
    stores[slot - 1] = available - release;
  };

  if (hru_pesticide_flag(j) == 1) {
    const int32_t count = std::min(pesticide_count, pest_hru_lag_store.extent(0));
    for (int32_t k = 1; k <= count; ++k) {
      float& store = pest_hru_lag_store(k, 3, j);
      const int32_t record = pest_list_db_number(k);
      const float survival =
          pest_db_soil_decay_factor.in_range(0, record) ? pest_db_soil_decay_factor(record) : 0.0f;
      const float available = (store < 0.000001f ? 0.0f : store) * survival + pest_lateral_yield(k);
      pest_lateral_yield(k) = available * w;
      store = available - pest_lateral_yield(k);
    }
  }
  lag(1, hru_lateral_flow(j), w);
  lag(2, hru_lateral_no3(j), w);
  lag(3, tile_flow_day, v);
  lag(4, hru_tile_no3(j), v);
}

}  // namespace velk
