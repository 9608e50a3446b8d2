// The S-curve fit, and the one place where an HRU's curve number changes: CN2 and everything
// derived from it (the dry and wet curve numbers, the retention parameters and the shape of the
// soil-moisture retention curve).
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model_state/model_state.hpp"
#include "numerics/numerics.hpp"

namespace velk {

namespace {

// Retention parameter (mm) of a curve number.
float retention(float cn) { return 254.0f * (100.0f / cn - 1.0f); }

}  // namespace

void fit_s_curve_coefficients(float y1, float y2, float x1, float x2, float& c1, float& c2) {
  const float b = std::log(x1 / y1 - x1);
  const float d = std::log(x2 / y2 - x2);
  c2 = (b - d) / (x2 - x1);
  c1 = b + c2 * x1;
}

void set_curve_number(float curve_number, int32_t hru) {
  const int32_t j = hru;
  const float s_old = CN1(j) > 0.000001f ? retention(CN1(j)) : 0.0f;

  // An operation without a curve number (0 or less) leaves the HRU's own. Above 99.5 the maximum
  // retention falls below the 2.54 mm of saturation and the retention curve cannot be fitted.
  float cn2 = curve_number > 0.0f ? curve_number : CN2(j);
  cn2 = std::clamp(cn2, 1.0f, 99.5f);
  CN2(j) = cn2;

  const float d = 100.0f - cn2;
  CN1(j) = std::max(cn2 - 20.0f * d / (d + std::exp(2.533f - 0.0636f * d)), 0.4f * cn2);
  CN3(j) = cn2 * std::exp(0.006729f * d);
  const float s_max = retention(CN1(j));
  hru_cn_retention_max(j) = s_max;
  const float s_3 = retention(CN3(j));

  // At field capacity the retention is that of the wet condition, at saturation 2.54 mm. A
  // profile without water capacity has no curve to fit.
  const float x1 = ProfileAWC(j);
  const float x2 = hru_profile_saturation(j);
  if (x1 > 0.0f && x2 > x1)
    fit_s_curve_coefficients(1.0f - s_3 / s_max, 1.0f - 2.54f / s_max, x1, x2,
                             hru_cn_shape_coefficients(1, j), hru_cn_shape_coefficients(2, j));

  // During the simulation the plant-ET retention keeps its share of the maximum retention.
  const float r = hru_cn_retention(j);
  hru_cn_retention(j) = year_index != 0 && s_old > 0.0f ? (1.0f - (s_old - r) / s_old) * s_max
                                                        : 0.9f * s_max;
}

}  // namespace velk
