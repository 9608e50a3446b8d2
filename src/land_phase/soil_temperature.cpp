// Albedo of the day and the temperature of every soil layer, damped from the surface down.
#include <cmath>

#include "land_phase/land_phase.hpp"
#include "model_state/layer_row.hpp"
#include "model_state/model_state.hpp"

namespace velk {

// Sets albedo_day, which compute_soil_temperature reads for the same HRU, so this runs first.
void compute_albedo() {
  const int j = current_hru;
  const float cover = std::exp(-5e-5f * (hru_soil_cover(j) + 0.1f));
  if (SNO(j) > 0.5f) {
    albedo_day = 0.8f;
  } else if (hru_lai(j) > 0.0f) {
    // Soil cover shifts the weight from the soil's albedo to 0.23: a cover of 10000 leaves the
    // soil a weight of 0.61, so a soil albedo of 0.1 gives about 0.15.
    albedo_day = 0.23f * (1.0f - cover) + Albedo(j) * cover;
  } else {
    albedo_day = Albedo(j);
  }
}

void compute_soil_temperature() {
  const int j = current_hru;
  const int n = hru_soil_layer_count(j);
  if (n < 1) return;
  const float bd = hru_profile_bulk_density(j);
  const float dp = 1000.0f + 2500.0f * bd / (bd + 686.0f * std::exp(-5.63f * bd));
  const float holding = (0.356f - 0.144f * bd) * sol_depth(n, j);
  const float w = holding > 0.0f ? sol_sw(j) / holding : 0.0f;
  const float r = (1.0f - w) / (1.0f + w);
  // The damping depth runs from 500 mm at w = 0 (r = 1) up to dp at w = 1 (r = 0).
  const float dd = dp * std::exp(std::log(500.0f / dp) * r * r);

  const float cv = hru_soil_cover(j);
  float b = cv / (cv + std::exp(7.563f - 1.297e-4f * cv));
  const float snow = SNO(j);
  if (snow != 0.0f) {
    const float bs = snow <= 120.0f ? snow / (snow + std::exp(6.055f - 0.3002f * snow)) : 1.0f;
    if (bs > b) b = bs;
  }
  const float tb = TMP_AV(j) + (TMP_MX(j) - TMP_MN(j)) * 0.5f *
                                   ((1.0f - albedo_day) * hru_solar_radiation(j) - 14.0f) / 20.0f;
  // Read before the loop overwrites it, so this is still the temperature left by the previous
  // call.
  const float t2 = sol_temperature(n >= 2 ? 2 : 1, j);
  // With b = 0 the surface takes tb; with b = 1 it lies midway between tb and t2.
  const float ts = 0.5f * (tb + (1.0f - b) * tb + b * t2);
  const float gap = sub_annual_mean_temperature(hru_subbasin(j)) - ts;
  const bool septic = hru_septic_status(j) != 0 && current_year >= hru_septic_start_year(j);
  // a layer below this one is warmed by the septic effluent
  const int warmed = septic ? hru_septic_biozone_layer(j) : n + 1;
  const float keep = 0.8f;
  const float move = 1.0f - keep;
  const LayerColumn c(sol_depth, j);
  const LayerRow<float> depth = c(sol_depth);
  const LayerRow<float> temperature = c(sol_temperature);
  float above = 0.0f;
  for (int ly = 1; ly <= n; ++ly) {
    const float bottom = depth[ly];
    const float zd = 0.5f * (above + bottom) / dd;
    // Near 0 at the surface and near 1 far below dd, so deep layers tend to the annual mean and
    // shallow ones to ts.
    const float df = zd / (zd + std::exp(-0.8669f - 2.0775f * zd));
    float t = keep * temperature[ly] + move * (df * gap + ts);
    // Shrinks the shortfall below 10 degrees to a tenth: 0 becomes 9.
    if (ly >= warmed && t < 10.0f) t = 10.0f - (10.0f - t) * 0.1f;
    temperature[ly] = t;
    above = bottom;
  }
}

}  // namespace velk
