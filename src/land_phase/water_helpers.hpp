#pragma once
// Small shared pieces of the water routines of the HRU day (land phase only).
#include <algorithm>

#include "model_state/model_state.hpp"

namespace velk {

// The runoff options 2 and 3 work on sub-daily steps.
inline bool subdaily_runoff_option() { return rainfall_runoff_routing_option >= 2; }

// Thickness of layer `ly` of HRU `j` (mm); the surface is the top of layer 1.
inline float layer_thickness(int ly, int j) {
  return ly > 1 ? sol_depth(ly, j) - sol_depth(ly - 1, j) : sol_depth(1, j);
}

// The layer whose temperature stands for the frozen state of the profile below the 10 mm top
// layer: layer 2, or layer 1 of a one-layer profile.
inline int frost_layer(int j) { return std::clamp(hru_soil_layer_count(j), 1, 2); }

// Directly connected and total impervious fractions of an urban HRU; 0 without an urban type.
inline float connected_impervious_fraction(int j) {
  const int u = hru_urban_type(j);
  return u > 0 ? urban_db_connected_impervious_fraction(u) : 0.0f;
}
inline float impervious_fraction(int j) {
  const int u = hru_urban_type(j);
  return u > 0 ? urban_db_impervious_fraction(u) : 0.0f;
}

}  // namespace velk
