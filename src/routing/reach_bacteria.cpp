// Reach bacteria: the inflowing persistent and less persistent bacteria mix with those the reach
// holds and die off at first-order rates corrected for the water temperature.
#include <cmath>

#include "model_state/model_state.hpp"
#include "numerics/numerics.hpp"
#include "routing/reach_internal.hpp"
#include "routing/routing.hpp"

namespace velk {

namespace {

// The current reach's water temperature for die-off (above 0 C).
float die_off_temperature() {
  const float t = 0.75f * reach_air_temperature + 5.0f;
  return t <= 0.0f ? 0.1f : t;
}

}  // namespace

BacteriaSurvival bacteria_step_survival() {
  // Die-off over one step: the daily rate times the step's share of the day.
  const float theta = bact_temperature_factor;
  const float t = die_off_temperature();
  const float day_share = static_cast<float>(step_minutes) / 1440.0f;
  const float kp = adjust_rate_for_temperature(bactp_stream_die_off_rate * day_share, theta, t);
  const float kl = adjust_rate_for_temperature(bactlp_stream_die_off_rate * day_share, theta, t);
  return {std::exp(-kp), std::exp(-kl)};
}

void route_bacteria() {
  const int32_t r = command_num1;
  const int32_t s = command_num2;
  const float f = 1.0f - command_real;
  const float theta = bact_temperature_factor;
  const float t = die_off_temperature();

  if (routing_by_steps()) {
    const BacteriaSurvival survive = bacteria_step_survival();
    float cp = rch_persistent_bacteria_conc(r);
    float cl = rch_less_persistent_bacteria_conc(r);
    const int32_t n = routing_step_count();
    for (int32_t k = 1; k <= n; ++k) {
      const float held = rch_step_storage_start(k);
      const float volume = f * route_store_step(2, s, k) + held;
      // A step column holds the bacteria of the step's water (a daily column a concentration).
      const float mp = cp * held + route_store_step(18, s, k) * f;
      const float ml = cl * held + route_store_step(19, s, k) * f;
      if (volume >= 1.0f) {
        cp = std::fmax(0.0f, mp * survive.persistent) / volume;
        cl = std::fmax(0.0f, ml * survive.less_persistent) / volume;
      } else {
        cp = 0.0f;
        cl = 0.0f;
      }
      rch_step_persistent_bacteria(k) = cp;
      rch_step_less_persistent_bacteria(k) = cl;
    }
  }

  const float travel = std::fmin(1.0f, channel_travel_time / 24.0f);
  const float inflow = route_store(2, s) * f;
  float mp = rch_persistent_bacteria_conc(r) * channel_start_storage + route_store(18, s) * inflow;
  float ml = rch_less_persistent_bacteria_conc(r) * channel_start_storage + route_store(19, s) * inflow;
  // Both die-off rates take the same temperature factor (theta^(t - 20)).
  const float factor = adjust_rate_for_temperature(1.0f, theta, t);
  mp = std::fmax(0.0f, mp * std::exp(-travel * (bactp_stream_die_off_rate * factor)));
  ml = std::fmax(0.0f, ml * std::exp(-travel * (bactlp_stream_die_off_rate * factor)));
  if (mp < 1.0e-6f) mp = 0.0f;
  if (ml < 1.0e-6f) ml = 0.0f;
  const float volume = inflow + channel_start_storage;
  rch_persistent_bacteria_conc(r) = volume >= 1.0f ? mp / volume : 0.0f;
  rch_less_persistent_bacteria_conc(r) = volume >= 1.0f ? ml / volume : 0.0f;
}

}  // namespace velk
