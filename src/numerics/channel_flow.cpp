// Manning's equation and the side slope of a reach's main channel as its rating table and the
// routing use it.
#include <cmath>
#include <cstdint>

#include "model_state/model_state.hpp"
#include "numerics/numerics.hpp"

namespace velk {

float manning_flow(float area, float hydraulic_radius, float n, float slope) {
  // The exponent is the model's 0.6666, not 2/3.
  return area * std::pow(hydraulic_radius, 0.6666f) * std::sqrt(slope) / n;
}

float channel_side_slope(int32_t reach) {
  const float z = ch_side_slope(reach) <= 1.0e-6f ? 2.0f : ch_side_slope(reach);
  const float d = ch_depth(reach);
  const float w = ch_width(2, reach);
  if (d > 0.0f && w - 2.0f * z * d <= 0.0f) return (w - 0.5f * w) / (2.0f * d);
  return z;
}

}  // namespace velk
