#pragma once
// HRU ponds, wetlands and potholes (internal to the land phase).
#include <cstdint>

namespace velk {

// Water, sediment and the class flows of the HRU pond over one day or one sub-daily step.
struct PondFlows {
  float inflow = 0.0f, sed_in = 0.0f, precip = 0.0f, evap = 0.0f, seepage = 0.0f;
  float outflow = 0.0f, sed_out = 0.0f, settled = 0.0f;
  float class_in[5] = {}, class_out[5] = {};  // large aggregates, sand, small aggregates, silt, clay (t)
};

// The pond balance of HRU `j` over one day with the day's inflows in `d` (m3, t).
void simulate_pond_daily(int32_t j, PondFlows& d);
// The pond balance of HRU `j` over step `i` of `steps` steps; the class concentrations are not
// used.
void simulate_pond_substep(int32_t j, int32_t i, int32_t steps, PondFlows& d);
// The final limits of the wetland and the daily pond: water yield and sediment not below 0.
void clamp_impoundment_yields(int32_t j);
// Surface area (ha) of a pothole holding `volume` mm over an HRU of `area_ha` ha with wall slope
// `slope` (m/m), at most the HRU's area.
float pothole_surface_area(float volume, float area_ha, float slope);

}  // namespace velk
