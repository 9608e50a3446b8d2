// Plant water uptake: root depth, aeration stress of a wet profile, transpiration drawn from the
// layers of the root zone and the water stress factor.
#include <algorithm>
#include <cmath>

#include "management/management.hpp"
#include "management/plant_soil.hpp"
#include "model_state/layer_row.hpp"
#include "model_state/model_state.hpp"

namespace velk {

float root_zone_potential(float depth, float root_depth, float distribution, float norm) {
  const float n = norm > 0.0f ? norm : 1.0f;
  if (root_depth <= 0.01f) return 1.0f / n;
  return (1.0f - std::exp(-distribution * std::min(depth, root_depth) / root_depth)) / n;
}

namespace {

// Aeration stress factor of a profile holding more water than at field capacity.
float aeration_stress(int32_t j) {
  const float room = hru_profile_saturation(j) - ProfileAWC(j);
  if (room <= 0.0f) return 1.0f;
  const float s = ((sol_sw(j) - ProfileAWC(j)) / room - 0.85f) * 100.0f / 0.1501f;
  if (s <= 0.0f) return 1.0f;
  return 1.0f - s / (s + std::exp(2.9014f - 0.03867f * s));
}

}  // namespace

void take_up_soil_water() {
  const int32_t j = current_hru;
  const int32_t plant_class = plant_db_class(hru_plant_id(j));
  float root_depth = MaxRtDpth(j);
  if (plant_class == 1 || plant_class == 2 || plant_class == 4 || plant_class == 5) {
    root_depth = std::max(10.0f, std::min(MaxRtDpth(j), 2.5f * phuacc(j) * MaxRtDpth(j)));
  }
  current_root_depth = root_depth;
  hru_root_depth(j) = root_depth;

  const float demand = max_transpiration;
  if (demand <= 0.01f) {
    hru_water_stress_factor(j) = 1.0f;
    return;
  }
  if (sol_sw(j) > ProfileAWC(j)) hru_aeration_stress_factor(j) = aeration_stress(j);

  const int32_t layers = hru_soil_layer_count(j);
  const LayerColumn c(sol_st, j);
  const LayerRow<float> depth = c(sol_depth);
  const LayerRow<float> soil_water = c(sol_st);
  const LayerRow<float> field_capacity = c(sol_fc);
  const float compensation = EPCO(j);
  const float distribution = water_uptake_dist_param;
  const float norm = water_uptake_norm;
  float delivered = 0.0f;
  float previous = 0.0f;
  for (int32_t k = 1; k <= layers; ++k) {
    const float potential = demand * root_zone_potential(depth[k], root_depth, distribution, norm);
    // the compensation factor lets a layer take over part of the deficit left above it
    float w = potential - previous + (previous - delivered) * compensation;
    const float st = soil_water[k];
    const float fc = field_capacity[k];
    if (fc > 0.0f && st < 0.25f * fc) w *= std::exp(5.0f * (4.0f * st / fc - 1.0f));
    w = std::max(0.0f, std::min(w, st));
    soil_water[k] = std::max(1e-6f, st - w);
    delivered += w;
    previous = potential;
    if (depth[k] >= root_depth) break;
  }

  float profile = 0.0f;
  for (int32_t k = 1; k <= layers; ++k) profile += soil_water[k];
  sol_sw(j) = profile;
  transpiration_day = delivered;
  // the layer shares can add up to a hair over the demand in float: no factor above 1
  hru_water_stress_factor(j) = std::min(1.0f, delivered / demand);
}

}  // namespace velk
