#pragma once
// Small helpers on the soil profile of an HRU, shared by the operations.
#include <algorithm>
#include <cstdint>

#include "model_state/model_state.hpp"

namespace velk {

// Soil layers of HRU j that the layer arrays hold (at least 1).
inline int32_t profile_layer_count(int32_t j) {
  return std::max(1, std::min(hru_soil_layer_count(j), sol_depth.extent(0)));
}

// Depth of the top of layer l of HRU j (mm): 0 for the first layer.
inline float layer_top(int32_t l, int32_t j) { return l > 1 ? sol_depth(l - 1, j) : 0.0f; }

}  // namespace velk
