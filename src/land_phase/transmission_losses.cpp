// Transmission losses: surface runoff lost into the bed of the HRU's tributary channel, which
// lowers the runoff reaching the main channel and its peak rate.
#include <cmath>

#include "land_phase/land_phase.hpp"
#include "model_state/model_state.hpp"

namespace velk {

// Loss follows a linear relation, outflow volume = ax + bx * inflow volume, with ax at most 0 and
// bx between 0 and 1 for a positive channel width and length. An early return leaves surq_day,
// peak_flow_rate and transmission_loss_day as they were.
void compute_transmission_losses() {
  const int j = current_hru;
  const int s = hru_subbasin(j);
  const float k = ch_conductivity(1, s);
  const float area = hru_area_km2(j);
  const float q_peak = peak_flow_rate;
  if (k <= 0.0f || area <= 0.0f || q_peak <= 0.0f) return;
  const float q_in = surq_day;
  // Depth in mm over km2 times 1000 is m3: 10 mm on 2 km2 gives 20000 m3, which a peak of 1 m3/s
  // carries in about 5.6 hours.
  const float volume = q_in * area * 1000.0f;
  float duration = volume / (3600.0f * q_peak);
  if (duration > 24.0f) duration = 24.0f;
  if (volume <= 0.0f || duration <= 0.0f) return;
  const float a = 2.6466f * k * duration / volume;
  if (a >= 1.0f) return;
  const float b = -2.22f * std::log(1.0f - a);
  const float u = std::exp(-0.4905f * b);
  const float x = -b * ch_width(1, s) * hru_tributary_length(j);
  if (1.0f - u < 0.0f || x < -30.0f) {
    surq_day = 0.0f;
    peak_flow_rate = 0.0f;
  } else {
    const float bx = std::exp(x);
    const float ax = 1.0f - u > 0.01f ? -0.2258f * k * duration / (1.0f - u) * (1.0f - bx) : 0.0f;
    // ax / -bx is the inflow volume at which outflow reaches zero; at or below it the bed takes
    // all the runoff.
    if (volume > ax / -bx) {
      surq_day = (bx * volume + ax) / (area * 1000.0f);
      if (surq_day < 0.0f) surq_day = 0.0f;
      if (surq_day > 0.0f) {
        const float p = q_peak * bx + (ax - (1.0f - bx) * volume) / (3600.0f * duration);
        peak_flow_rate = p > 0.0f ? p : 0.0f;
      } else {
        peak_flow_rate = 0.0f;
      }
    } else {
      surq_day = 0.0f;
      peak_flow_rate = 0.0f;
    }
  }
  transmission_loss_day = q_in - surq_day;
  if (transmission_loss_day < 0.0f) {
    surq_day = q_in;
    transmission_loss_day = 0.0f;
  }
}

}  // namespace velk
