// Drainage of one soil layer: the water above field capacity leaves downward (percolation) and
// sideways toward the stream (lateral flow) by storage routing.
#include <cmath>

#include "land_phase/land_phase.hpp"
#include "land_phase/water_helpers.hpp"
#include "model_state/model_state.hpp"

namespace velk {

void route_layer_water(int ly) {
  const int j = current_hru;
  if (sol_temperature(ly, j) <= 0.0f) {
    layer_percolation_day = 0.0f;
    return;
  }
  const float excess = layer_excess_water;
  const float ks = sol_saturated_conductivity(ly, j);
  const float drainable = sol_ul(ly, j) - sol_fc(ly, j);
  const float thickness = layer_thickness(ly, j);

  // Lateral flow from the saturated thickness of the layer along the hillslope.
  const float saturated =
      drainable != 0.0f && thickness > 0.0f ? 2.0f * excess / (drainable / thickness) : 0.0f;
  const float slope_length = hru_lateral_slope_length(j);
  float lateral =
      slope_length > 0.0f ? 0.024f * saturated * ks * hru_slope(j) / slope_length : 0.0f;
  if (lateral < 0.0f) lateral = 0.0f;
  if (lateral > excess) lateral = excess;

  // Percolation by the layer's travel time; the biozone of a septic system drains slower.
  const bool biozone = ly == hru_septic_biozone_layer(j);
  const int septic = hru_septic_status(j);
  float perc = 0.0f;
  if (ks > 0.0f) {
    float travel = drainable / ks;
    float kb = ks;
    if (biozone && septic == 1) {
      if (drainable > 0.0f) {
        const float k_fill = (sol_st(ly, j) - sol_fc(ly, j)) * ks / drainable;
        kb = k_fill > 1e-6f ? k_fill : 1e-6f;
        if (kb > ks) kb = ks;
      }
      travel = drainable / kb;
    } else if (biozone && septic == 2) {
      travel = 1e10f;
    }
    if (travel < 2.0f) travel = 2.0f;
    sol_percolation_time(ly, j) = travel;
    perc = (1.0f - std::exp(-24.0f / travel)) * excess;
    if (biozone && septic == 1) {
      if (perc > 24.0f * kb) perc = 24.0f * kb;
      hru_septic_biozone_percolation(j) = perc;
    }
  } else {
    sol_percolation_time(ly, j) = 1e10f;
    if (biozone && septic == 1) hru_septic_biozone_percolation(j) = 0.0f;
  }

  // The bottom layer percolates only as far as the impervious layer lets it.
  const int n = hru_soil_layer_count(j);
  if (ly == n) {
    const float gap = (hru_impervious_layer_depth(j) - sol_depth(n, j)) / 1000.0f;
    perc = gap < 1e-4f ? 0.0f : perc * gap / (gap + std::exp(8.833f - 2.598f * gap));
  }
  if (perc + lateral > excess) {
    const float total = perc + lateral;
    const float share = perc / total;
    perc = excess * share;
    lateral = excess * (1.0f - share);
  }
  layer_lateral_flow_day = lateral;
  layer_percolation_day = perc;
}

}  // namespace velk
