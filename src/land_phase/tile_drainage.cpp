// Tile drainage: the water the drains carry out of the profile when the water table stands above
// them, by a drain-time release or by the drain-spacing equations (free water table and ponded
// surface).
#include <cmath>

#include "land_phase/land_phase.hpp"
#include "land_phase/water_helpers.hpp"
#include "model_state/model_state.hpp"

namespace velk {
namespace {

constexpr float kPi = 3.142857f;

// Kirkham's coefficient of the ponded-surface drain equation.
float kirkham_coefficient(float spacing, float radius, float drain_height, float depth) {
  const float u = std::cos(kPi * radius / (2.0f * depth));
  const float v = std::cos(kPi * (2.0f * drain_height - radius) / (2.0f * depth));
  float sum = 0.0f;
  for (int m = 1; m <= 2; ++m) {
    const float t = std::cosh(kPi * static_cast<float>(m) * spacing / (2.0f * depth));
    if (!std::isfinite(t)) continue;  // a very wide spacing: the term's logarithm is 0
    sum += std::log(((t + u) / (t - u)) * ((t - v) / (t + v)));
  }
  const float ratio = std::tan(kPi * (2.0f * drain_height - radius) / (4.0f * depth)) /
                      std::tan(kPi * radius / (4.0f * depth));
  return ratio >= 1.0f ? 2.0f * sum + 2.0f * std::log(ratio) : 1.0f;
}

}  // namespace

void compute_tile_drainage(float drain_height) {
  const int j = current_hru;
  const float awc = ProfileAWC(j);
  const float height = tile_water_table_height;
  if (sol_sw(j) <= awc || height <= 0.0f) {
    tile_flow_day = 0.0f;
    return;
  }
  const float w = (height - drain_height) / height * (sol_sw(j) - awc);
  layer_excess_water = w;
  const float time = hru_tile_drain_time(j);
  const float release = time > 0.0f ? 1.0f - std::exp(-24.0f / time) : 1.0f;
  const float q = w * release;
  tile_flow_day = q < tile_flow_max_day ? q : tile_flow_max_day;
}

void compute_tile_drainage_spacing() {
  const int j = current_hru;
  const float depth = hru_impervious_layer_depth(j);
  const float drains = hru_tile_depth(j);
  const float spacing = hru_drain_spacing(j);
  const float radius = hru_drain_radius(j);
  const float g = depth - drains;
  tile_flow_day = 0.0f;

  // Depth of the water table and the saturated thickness of each layer below it.
  const float z = depth - tile_water_table_height < depth ? depth - tile_water_table_height : depth;
  const int layers = sol_depth.extent(0);
  int k = 0;
  for (int ly = 1; ly <= layers; ++ly) {
    if (sol_depth(ly, j) > 0.0f) k = ly;
  }
  drain_layer_saturated_thickness.clear();
  float saturated = 0.0f, conductance = 0.0f, whole = 0.0f;
  float above = 0.0f;
  for (int ly = 1; ly <= k; ++ly) {
    const float bottom = sol_depth(ly, j);
    float thick = 0.0f;
    if (z <= bottom) {
      const float layer = bottom - above;
      const float wet = bottom - z;
      thick = layer < wet ? layer : wet;
    }
    drain_layer_saturated_thickness(ly) = thick;
    const float lateral_k = sol_saturated_conductivity(ly, j) * hru_lateral_ksat_factor(j);
    sol_lateral_conductivity(ly, j) = lateral_k;
    saturated += thick;
    conductance += thick * lateral_k;
    whole += lateral_k * (bottom - above);
    above = bottom;
  }
  float kl = 0.0f;
  if (saturated > 0.001f && conductance > 0.001f) {
    kl = conductance / saturated;
  } else if (k > 0) {
    kl = whole / (0.001f + sol_depth(k, j));
  }

  // Equivalent depth of the free water-table equation (Hooghoudt, Moody's correction).
  float de = g;
  if (spacing > 0.0f && radius > 0.0f && g > 0.0f && g / spacing < 0.3f) {
    const float gl = g / spacing;
    de = g / (1.0f + gl * (2.5454545f * std::log(g / radius) - (2.0f * gl * gl + 3.55f - 1.6f * gl)));
  }

  if (drain_property_estimate_flag == 1) {
    estimate_depression_storage();
  } else {
    hru_max_surface_storage(j) = hru_max_surface_storage_input(j);
  }
  const float storage = hru_max_surface_storage(j);

  // Ponded depth: pothole water over its surface area, else the surface storage or the day's
  // water left on the surface.
  float ponded;
  if (pot_surface_area(j) > 0.0f) {
    ponded = pot_volume(j) * hru_area_ha(j) / pot_surface_area(j);
  } else if (SURQ_GEN(j) > 0.0f) {
    ponded = storage;
  } else {
    ponded = precip_day - infiltration_day - et_day;
  }
  if (spacing <= 0.0f) return;

  if (ponded > 0.2f * storage && z < 5.0f) {
    float gk = radius > 0.0f && depth > 0.0f ? kirkham_coefficient(spacing, radius, g, depth) : 1.0f;
    if (gk < 1.0f) gk = 1.0f;
    if (gk > 12.0f) gk = 12.0f;
    const float q = 301.5929f * kl * (drains + ponded) / (gk * spacing);
    tile_flow_day = q < hru_drain_max_rate(j) ? q : hru_drain_max_rate(j);
    return;
  }
  const float m = drains - z;
  if (m < 0.0f) return;
  const float q = 96.0f * kl * m * (2.0f * de + m) / (spacing * spacing);
  const float capped = q < hru_drain_max_rate(j) ? q : hru_drain_max_rate(j);
  tile_flow_day = capped > 0.0f ? capped : 0.0f;
}

}  // namespace velk
