// Shrink-swell cracks: their volume from the dryness of the layers, the runoff they swallow and
// the bypass flow that runs down them into the profile.
#include "land_phase/land_phase.hpp"
#include "land_phase/water_helpers.hpp"
#include "model_state/model_state.hpp"

namespace velk {

void compute_crack_volume() {
  const int j = current_hru;
  crack_flow_day = 0.0f;
  const int n = hru_soil_layer_count(j);
  if (n < 1) return;
  const bool dry = sol_sw(j) < 0.9f * ProfileAWC(j);
  for (int ly = 1; ly <= n; ++ly) {
    const float fc = sol_fc(ly, j);
    const float target = fc > 0.0f ? sol_crack_volume_max(ly, j) * (fc - sol_st(ly, j)) / fc : 0.0f;
    float& v = sol_crack_volume(ly, j);
    const float weight = dry && v < target ? 0.99f : 0.0f;
    v = v * weight + target * (1.0f - weight);
    if (v < 0.0f) v = 0.0f;
    crack_flow_day += v;
  }
}

void reduce_runoff_by_cracks() {
  const int j = current_hru;
  if (!subdaily_runoff_option()) {
    SURQ_GEN(j) = SURQ_GEN(j) > crack_flow_day ? SURQ_GEN(j) - crack_flow_day : 0.0f;
    return;
  }
  // Sub-daily: the cracks take the pervious step runoff from the first steps on; the day's
  // generated runoff loses what the steps gave (the impervious runoff stays on the surface).
  float room = crack_flow_day;
  float taken = 0.0f;
  for (int k = 1; k <= steps_per_day && room > 0.0f; ++k) {
    float& q = runoff_step_day(k);
    if (room < q) {
      q -= room;
      taken += room;
      room = 0.0f;
    } else {
      room -= q;
      taken += q;
      q = 0.0f;
    }
  }
  SURQ_GEN(j) = SURQ_GEN(j) > taken ? SURQ_GEN(j) - taken : 0.0f;
}

void compute_crack_flow() {
  const int j = current_hru;
  const int n = hru_soil_layer_count(j);
  bypass_flow_day = crack_flow_day < infiltration_day ? crack_flow_day : infiltration_day;
  // A bypass of 1e-4 mm or less stays in the infiltration.
  crack_flow_remainder = 0.0f;
  if (bypass_flow_day <= 1e-4f || n < 1) {
    bypass_flow_day = 0.0f;
    return;
  }
  float left = bypass_flow_day;
  for (int ly = n; ly >= 1; --ly) {
    if (ly == n) {
      const float thickness = layer_thickness(n, j);
      const float direct =
          thickness > 0.0f ? 0.5f * crack_flow_day * sol_crack_volume(n, j) / thickness : 0.0f;
      const float out = left > direct ? direct : left;
      hru_percolation(j) += out;
      sol_percolation(n, j) += out;
      left -= out;
    }
    const float room = sol_fc(ly, j) - sol_st(ly, j);
    if (room > 0.0f) {
      const float x = left < room ? left : room;
      sol_st(ly, j) += x;
      left -= x;
      if (ly > 1) sol_percolation(ly - 1, j) += x;
    }
    if (left < 1e-6f) break;
  }
  // Whatever the layers could not hold leaves the bottom of the profile.
  if (left > 0.0f) {
    hru_percolation(j) += left;
    sol_percolation(n, j) += left;
  }
  crack_flow_remainder = left;
}

}  // namespace velk
