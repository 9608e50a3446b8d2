// Mixing of the soil layers from the surface down to a depth: a share of every layer's soil, and
// of all it holds, is taken out, pooled and handed back to the mixed layers in proportion to the
// soil each gave. A tillage mixes with its implement; biological mixing with the HRU's efficiency.
#include <algorithm>
#include <array>

#include "management/management.hpp"
#include "management/soil_profile.hpp"
#include "model_state/model_state.hpp"
#include "model_state/prescan.hpp"
#include "numerics/numerics.hpp"

namespace velk {

namespace {

constexpr float kBiologicalDepth = 50.0f;  // biological mixing reaches at most this deep (mm)

// Soil of one layer and the part of it that a mixing to `depth` with `efficiency` takes (kg/ha).
struct LayerSoil {
  float mass = 0.0f;
  float mixed = 0.0f;
};

LayerSoil layer_soil(int32_t l, int32_t j, float efficiency, float depth) {
  const float top = layer_top(l, j);
  const float bottom = sol_depth(l, j);
  const float thickness = bottom - top;
  LayerSoil s;
  s.mass = thickness / 1000.0f * 10000000.0f * sol_bulk_density(l, j) *
           (1.0f - sol_rock_fragments(l, j) / 100.0f);
  // a layer without soil has nothing to give and keeps what it holds
  if (!(s.mass > 0.0f) || !(thickness > 0.0f)) return {0.0f, 0.0f};
  if (bottom <= depth) {
    s.mixed = efficiency * s.mass;
  } else if (top < depth) {
    s.mixed = efficiency * s.mass * (depth - top) / thickness;
  }
  return s;
}

// Layers a profile can hold: those of a soil file and the ones inserted at initialisation.
constexpr int32_t kMostLayers = soil_file_max_layers + 4;

// The layers of one mixing: how many, how deep and how efficient, the soil of each (which the
// mixing does not change) and the soil mixed in all.
struct Mixing {
  int32_t hru;
  int32_t layers;
  float efficiency;
  float depth;
  float mixed_total;
  std::array<LayerSoil, kMostLayers> soil;
  const LayerSoil& layer(int32_t l) const { return soil[static_cast<std::size_t>(l - 1)]; }
};

// An amount (kg/ha or the pool's own unit) mixed by mass: the profile total stays the same.
template <class Pool>
void mix_amount(const Mixing& m, Pool&& pool) {
  float pooled = 0.0f;
  for (int32_t l = 1; l <= m.layers; ++l) {
    const LayerSoil& s = m.layer(l);
    if (s.mixed > 0.0f) pooled += pool(l) * s.mixed / s.mass;
  }
  for (int32_t l = 1; l <= m.layers; ++l) {
    const LayerSoil& s = m.layer(l);
    if (!(s.mixed > 0.0f)) continue;
    pool(l) = pool(l) * (s.mass - s.mixed) / s.mass + pooled * s.mixed / m.mixed_total;
  }
}

// A content (% of the soil mass) mixed as the mass-weighted mean of the mixed soil.
void mix_content(const Mixing& m, Array2<float>& content) {
  const int32_t j = m.hru;
  float weighted = 0.0f;
  for (int32_t l = 1; l <= m.layers; ++l) {
    const LayerSoil& s = m.layer(l);
    if (s.mixed > 0.0f) weighted += content(l, j) * s.mixed;
  }
  const float mean = weighted / m.mixed_total;
  for (int32_t l = 1; l <= m.layers; ++l) {
    const LayerSoil& s = m.layer(l);
    if (!(s.mixed > 0.0f)) continue;
    content(l, j) = (content(l, j) * (s.mass - s.mixed) + mean * s.mixed) / s.mass;
  }
}

void mix_layer_pools(const Mixing& m) {
  const int32_t j = m.hru;
  auto layer_pool = [j](Array2<float>& a) { return [p = &a, j](int32_t l) -> float& { return (*p)(l, j); }; };
  for (Array2<float>* a : {&sol_no3, &sol_stable_organic_n, &sol_ammonium, &sol_solp, &sol_orgp,
                           &sol_active_organic_n, &sol_actp, &sol_fresh_organic_n, &sol_fop,
                           &sol_stap, &sol_rsd, &sol_manure_carbon, &sol_manure_nitrogen,
                           &sol_manure_phosphorus}) {
    mix_amount(m, layer_pool(*a));
  }
  const int32_t slots = std::min(pesticide_count, sol_pesticide.extent(0));
  for (int32_t k = 1; k <= slots; ++k) {
    mix_amount(m, [k, j](int32_t l) -> float& { return sol_pesticide(k, j, l); });
  }
  if (carbon_model == 2) {
    for (Array2<float>* a : {&sol_LSC, &sol_structural_litter_lignin_carbon,
                             &sol_structural_litter_nonlignin_carbon, &sol_LMC, &sol_LM,
                             &sol_structural_litter_lignin, &sol_LS, &sol_LSN, &sol_LMN, &sol_BMN,
                             &sol_HSN, &sol_HPN}) {
      mix_amount(m, layer_pool(*a));
    }
  }
  for (Array2<float>* a : {&sol_organic_carbon, &sol_organic_nitrogen_percent, &sol_clay,
                           &sol_silt, &sol_sand}) {
    mix_content(m, *a);
  }
}

}  // namespace

void mix_soil_layers(int32_t hru, float biological_efficiency) {
  const int32_t j = hru;
  const int32_t n = profile_layer_count(j);
  const bool biological = biological_efficiency > 1e-6f;
  const int32_t implement = mgt_till_id;
  if (!biological && !till_db_mixing_depth.in_range(0, implement)) return;

  float efficiency = biological ? biological_efficiency : till_db_mixing_efficiency(implement);
  float depth = biological ? std::min(sol_depth(n, j), kBiologicalDepth) : till_db_mixing_depth(implement);

  // A tillage leaves a fresh rough surface; biological mixing leaves the surface as it is.
  if (!biological) {
    hru_rain_since_tillage(j) = 0.0f;
    hru_rain_since_tillage_prev(j) = 0.0f;
    hru_energy_since_tillage(j) = 0.0f;
    hru_energy_since_tillage_prev(j) = 0.0f;
    hru_random_roughness(j) = till_db_random_roughness(implement);
  }
  if (carbon_model == 2) {
    hru_tillage_active_flag(j) = 1;
    hru_days_since_tillage(j) = 0;
    hru_tillage_depth(j) = depth;
  }
  if (depth > 10.0f) {
    hru_persistent_bacteria_solution(j) *= 1.0f - efficiency;
    hru_persistent_bacteria_sorbed(j) *= 1.0f - efficiency;
    hru_less_persistent_bacteria_solution(j) *= 1.0f - efficiency;
    hru_less_persistent_bacteria_sorbed(j) *= 1.0f - efficiency;
  }
  // a tillage must leave the conservation residue on the surface
  if (hru_min_surface_residue(j) > 1.0f && biological_efficiency < 0.001f) {
    const float residue = sol_rsd(1, j);
    const float limit = residue > 0.0f ? std::max(0.05f, 1.0f - hru_min_surface_residue(j) / residue) : 0.05f;
    efficiency = std::min(efficiency, limit);
  }

  if (depth > 0.0f) {
    if (depth < 10.0f) depth = 11.0f;
    Mixing m{j, std::min(n, kMostLayers), efficiency, depth, 0.0f, {}};
    for (int32_t l = 1; l <= m.layers; ++l) {
      m.soil[static_cast<std::size_t>(l - 1)] = layer_soil(l, j, efficiency, depth);
      m.mixed_total += m.layer(l).mixed;
    }
    if (m.mixed_total > 0.0f) mix_layer_pools(m);
    for (int32_t l = 1; l <= n; ++l) sol_rsd(l, j) = std::max(sol_rsd(l, j), 1e-10f);

    // the output counts the efficiency the layers were mixed with
    const float used = efficiency;
    if (carbon_model == 1) update_layer_tillage_factor(j, biological_efficiency, efficiency, depth);
    if (year_index > skip_years) MIXEF(j) += used;
  }

  if (!biological && mgt_op_curve_number > 1e-4f) set_curve_number(mgt_op_curve_number, j);
}

}  // namespace velk
