// Shared pieces of the HRU pond and wetland.
#include "land_phase/impoundments/water_body.hpp"

#include <algorithm>
#include <cmath>

#include "land_phase/land_day_helpers.hpp"
#include "model_state/model_state.hpp"

namespace velk {

namespace {

// The HRU yields that feed and receive each pool, in the pools' order.
struct Yields {
  float* nitrogen[4];
  float* phosphorus[4];
};

// The entries are pointers into the state, so writing through them changes the HRU's own yields.
// Index k must name the same kind of nutrient here and in the pools of hru_pond and hru_wetland.
Yields hru_yields(int32_t j) {
  return {{&hru_organic_n_yield(j), &hru_surface_no3(j), &hru_lateral_no3(j), &hru_gw_no3(j)},
          {&hru_organic_p_yield(j), &hru_surface_solp(j), &hru_sediment_stable_p(j), &hru_gw_solp(j)}};
}

}  // namespace

float take_in_order(float* const (&pools)[5], float amount) {
  float rest = amount;
  for (float* p : pools) {
    if (rest <= 0.0f) break;
    // A negative pool counts as 0, so it cannot increase the rest. Pools 3, 1, 5 with amount 5
    // give up 3, 1 and 1.
    const float taken = std::min(std::max(0.0f, *p), rest);
    *p -= taken;
    rest -= taken;
  }
  // Covers the pools behind an early break too, which may have come in negative.
  for (float* p : pools) *p = std::max(0.0f, *p);
  return std::max(0.0f, rest);
}

WaterBody hru_pond(int32_t j) {
  // Filled by position: the order must follow the members of WaterBody.
  return {pnd_volume(j),
          pnd_sed_conc(j),
          {&pnd_large_aggregates(j), &pnd_sand(j), &pnd_small_aggregates(j), &pnd_silt(j), &pnd_clay(j)},
          {&pnd_orgn(j), &pnd_no3_surface(j), &pnd_no3_lateral(j), &pnd_no3_groundwater(j)},
          {&pnd_orgp(j), &pnd_solp_surface(j), &pnd_sed_minp(j), &pnd_solp_groundwater(j)},
          pnd_chla(j),
          pnd_secchi_depth(j)};
}

WaterBody hru_wetland(int32_t j) {
  return {wet_volume(j),
          wet_sed_conc(j),
          {&wet_large_aggregates(j), &wet_sand(j), &wet_small_aggregates(j), &wet_silt(j), &wet_clay(j)},
          {&wet_orgn(j), &wet_no3_surface(j), &wet_no3_lateral(j), &wet_no3_groundwater(j)},
          {&wet_orgp(j), &wet_solp_surface(j), &wet_sed_minp(j), &wet_solp_groundwater(j)},
          wet_chla(j),
          wet_secchi_depth(j)};
}

void divert_nutrients(int32_t j, const WaterBody& w, float kept, float drained_ha, bool floor_first) {
  const Yields y = hru_yields(j);
  for (int k = 0; k < 4; ++k) {
    float* pools[2] = {w.nitrogen[k], w.phosphorus[k]};
    float* yields[2] = {y.nitrogen[k], y.phosphorus[k]};
    for (int m = 0; m < 2; ++m) {
      if (floor_first && *pools[m] < 1.0e-6f) *pools[m] = 0.0f;
      // Read before the yield is scaled below, since the pool's gain is based on the full yield.
      float in = *yields[m];
      // The runoff's mineral P pool also takes the active mineral P of the sediment.
      if (m == 1 && k == 1) {
        in += hru_sediment_active_p(j);
        // Scaled by the same share, so that what entered the pool does not also stay whole on the
        // HRU.
        hru_sediment_active_p(j) *= kept;
      }
      *pools[m] += in * drained_ha;
      *yields[m] *= kept;
    }
  }
}

void return_nutrients(int32_t j, const WaterBody& w, float f, float area_ha) {
  // Leaves before any pool is reduced, so no mass is lost when there is no area to spread it over.
  if (area_ha <= 0.0f) return;
  const Yields y = hru_yields(j);
  for (int k = 0; k < 4; ++k) {
    *y.nitrogen[k] += *w.nitrogen[k] * f / area_ha;
    *w.nitrogen[k] *= 1.0f - f;
    *y.phosphorus[k] += *w.phosphorus[k] * f / area_ha;
    *w.phosphorus[k] *= 1.0f - f;
  }
}

void empty_water_body(const WaterBody& w, bool classes) {
  w.volume = 0.0f;
  w.sed_conc = 0.0f;
  if (classes)
    for (float* c : w.classes) *c = 0.0f;
  for (int k = 0; k < 4; ++k) *w.nitrogen[k] = *w.phosphorus[k] = 0.0f;
  w.chla = 0.0f;
  w.secchi = 0.0f;
}

float settled_concentration(float c, float equilibrium, float k) {
  if (c <= equilibrium) return c;
  // With c 0.5, equilibrium 0.1 and k 0.25 the result is 0.2; the minimum matters when k exceeds
  // 1.
  return std::min(c, (c - equilibrium) * k + equilibrium);
}

float settling_remainder(float rate, float area_ha, float volume) {
  if (volume <= 0.0f) return 0.0f;
  // The factor 10000 turns ha into m2. A rate of 0.05 over 2 ha clears 1000 m3; from 4000 m3 that
  // leaves 0.75.
  return 1.0f - std::clamp(rate * area_ha * 10000.0f / volume, 0.0f, 1.0f);
}

int32_t settling_season_row(int32_t j) {
  return hru_impound_season_start_month(j) <= current_month &&
                 current_month <= hru_impound_season_end_month(j)
             ? 1
             : 2;
}

float chlorophyll_concentration(float tp_kg, float water, float coef) {
  if (water <= 0.0f) return 0.0f;
  // From kg/m3 to ug/L: 2 kg in 10000 m3 is 200.
  const float tp = tp_kg * 1000000.0f / water;
  return tp > 1.0e-4f ? coef * 0.551f * std::pow(tp, 0.76f) : 0.0f;
}

float secchi_depth(float chla, float coef) {
  // The negative exponent makes the depth grow without bound as chla nears 0, hence the cutoff.
  return chla > 1.0e-4f ? coef * 6.35f * std::pow(chla, -0.473f) : 0.0f;
}

void divert_hru_steps(int32_t j, float kept, float released_mm, float released_t) {
  const int32_t n = day_step_count();
  if (n < 1 || rainfall_runoff_routing_option < 2) return;
  // Equal shares make the steps add up to the day's release: 12 mm over 24 steps adds 0.5 mm to
  // each.
  const float share = 1.0f / static_cast<float>(n);
  for (int32_t k = 1; k <= n; ++k) {
    runoff_step_day(k) = runoff_step_day(k) * kept + released_mm * share;
    hru_step_sediment_yield(j, k) = hru_step_sediment_yield(j, k) * kept + released_t * share;
  }
}

}  // namespace velk
