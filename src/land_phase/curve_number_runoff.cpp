// The day's curve number from the soil water (or the plant-ET retention), and the runoff of the
// curve-number equation.
#include <algorithm>
#include <cmath>

#include "land_phase/land_phase.hpp"
#include "land_phase/water_helpers.hpp"
#include "model_state/model_state.hpp"

namespace velk {

// A negative excess would square into runoff, hence the early return. Rain of 50 on a retention of
// 50 gives 40 * 40 / 90, about 17.8.
float curve_number_runoff(float precip, float retention) {
  const float excess = precip - 0.2f * retention;
  if (excess <= 0.0f) return 0.0f;
  return excess * excess / (precip + 0.8f * retention);
}

void compute_daily_curve_number() {
  const int j = current_hru;
  const float w = sol_sw(j);
  // The bounds keep the exponential finite and above zero.
  const float e = std::clamp(hru_cn_shape_coefficients(1, j) - hru_cn_shape_coefficients(2, j) * w,
                             -20.0f, 20.0f);
  float r;
  if (cn_method <= 0) {
    const float ex = std::exp(e);
    // The bracket equals ex / (w + ex), so retention shrinks as the soil gets wetter.
    r = ex + w > 0.001f ? hru_cn_retention_factor(j) * hru_cn_retention_max(j) * (1.0f - w / (w + ex))
                        : 0.0f;
  } else {
    r = std::max(3.0f, hru_cn_retention(j));
  }
  if (hru_soil_layer_count(j) >= 1 && sol_temperature(frost_layer(j), j) <= 0.0f) {
    r = hru_cn_retention_max(j) * (1.0f - std::exp(-frozen_cn_coef * r));
  }
  // The floor of 3 caps the curve number at 25400 / 257, about 98.8.
  hru_daily_curve_number(j) = 25400.0f / (std::max(3.0f, r) + 254.0f);
  SW_INIT(j) = w;
}

// Outside the Green-Ampt branch, retention is recovered from the stored curve number, so
// compute_daily_curve_number must run first.
void generate_surface_runoff() {
  if (rainfall_runoff_routing_option != 0) {
    infiltrate_green_ampt();
    return;
  }
  const int j = current_hru;
  const float p = precip_day;
  const float s = 25400.0f / hru_daily_curve_number(j) - 254.0f;
  // With too little rain SURQ_GEN keeps its earlier value, which the urban blend below still
  // scales.
  if (p - 0.2f * s > 0.0f) SURQ_GEN(j) = curve_number_runoff(p, s);
  if (hru_urban_option(j) >= 1) {
    // The directly connected impervious part runs off with curve number 98.
    const float q = p > 1.0367371f ? (p - 1.0367371f) * (p - 1.0367371f) / (p + 4.1469483f) : 0.0f;
    const float c = connected_impervious_fraction(j);
    SURQ_GEN(j) = (1.0f - c) * SURQ_GEN(j) + c * q;
  }
}

}  // namespace velk
