// Carbon model 1: a tillage disturbs the soil it mixes and raises the layers' tillage
// disturbance factor, which speeds up the decay of humus until it wears off.
#include <cmath>

#include "management/management.hpp"
#include "management/soil_profile.hpp"
#include "model_state/model_state.hpp"

namespace velk {

void update_layer_tillage_factor(int32_t hru, float biological_efficiency, float& efficiency,
                                 float depth) {
  const int32_t j = hru;
  // biological mixing does not disturb the soil
  float e = efficiency - biological_efficiency;
  if (e <= 0.0f) {
    efficiency = e;
    return;
  }
  const int32_t n = profile_layer_count(j);
  for (int32_t l = 1; l <= n; ++l) {
    const float top = layer_top(l, j);
    const float bottom = sol_depth(l, j);
    if (bottom > depth) {
      if (!(top < depth)) {
        efficiency = 0.0f;
        return;
      }
      const float thickness = bottom - top;
      e = thickness > 0.0f ? e * (depth - top) / thickness : 0.0f;
    }
    if (e == 0.0f) {
      efficiency = 0.0f;
      return;
    }
    float& factor = sol_tillage_disturbance_factor(l, j);
    const float zz = 3.0f + 5.0f * std::exp(-5.5f * sol_clay(l, j) / 100.0f);
    const float y = factor / zz;
    // the disturbance x that the present factor stands for: y = x / (x + exp(1 - 2x)) inverted
    float x = 0.0f;
    if (y > 0.01f) {
      x = std::pow(y, std::exp(1.06f * y - 0.13f)) * std::exp(0.64f * std::pow(y, 100.0f) + 0.64f);
    }
    const float c = x + e;
    factor = zz * c / (c + std::exp(1.0f - 2.0f * c));
  }
  efficiency = e;
}

}  // namespace velk
