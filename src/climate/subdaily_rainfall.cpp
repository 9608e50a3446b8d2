// Sub-daily rainfall: one HRU's day spread over the day's steps as a single storm from midnight,
// rising exponentially to its peak and falling exponentially after it.
#include <cmath>
#include <cstdint>

#include "climate/climate.hpp"
#include "climate/climate_records.hpp"
#include "model_state/model_state.hpp"
#include "numerics/numerics.hpp"

namespace velk {

void disaggregate_daily_rain(int32_t h) {
  const int32_t s = hru_subbasin(h);
  const int32_t m = current_month;
  const float p = hru_precipitation(h);

  // Fraction of the day's rain in its wettest half hour.
  half_hour_rain_fraction_day = 0.0f;
  const float upper = 1.0f - exp_clamped(-125.0f / (5.0f + p));
  const float r = triangular_random_fraction(0.02083f, sub_month_half_hour_rain_fraction(m, s),
                                             upper, hru_random_seeds(10, h));
  half_hour_rain_fraction_day = r;
  const int32_t steps = climate_step_count();
  if (steps < 1) return;

  // Peak intensity (mm/h). A time of concentration of 0 takes the limit of the expression as
  // the time goes to 0, so that no HRU divides by zero.
  const float tc = TimeConc(h);
  float ip;
  if (tc > 0.0f)
    ip = (1.0f - exp_clamped(2.0f * tc * std::log(1.0f - r))) * p / tc;
  else
    ip = -2.0f * std::log(1.0f - r) * p;

  // The peak position is a fixed rule of the model: the same draw from a seed of 8 every time.
  int32_t peak_seed = 8;
  const float c = triangular_random_fraction(0.05f, 0.25f, 0.95f, peak_seed);
  const float a = c / 4.605f;
  const float b = (1.0f - c) / 4.605f;
  float duration = p / (ip * (a + b));  // h
  if (duration > 24.0f) {
    duration = 24.0f;
    ip = p / ((a + b) * 24.0f);
  }
  const float peak_time = c * 60.0f * duration;  // min
  const float rise_constant = 60.0f * a * duration;
  const float fall_constant = 60.0f * b * duration;
  const float rise_amount = a * duration * ip;
  const float fall_amount = b * duration * ip;
  const float before_peak = c * p;

  // Cumulative amounts at the end of each step; every turn moves one step on.
  int32_t i = 1;
  int32_t t = step_minutes;
  float sum = 0.0f;
  const int32_t peak_minute = static_cast<int32_t>(peak_time);
  while (t < peak_minute) {
    const float cum =
        before_peak -
        rise_amount * (1.0f - std::exp((static_cast<float>(t) - peak_time) / rise_constant));
    hru_step_precipitation(h, i) = cum - sum;
    ++i;
    t += step_minutes;
    if (i > steps) return;
    sum = cum;
  }
  const int32_t end_minute = static_cast<int32_t>(60.0f * duration);
  while (t < end_minute) {
    const float cum =
        fall_amount * (1.0f - std::exp((peak_time - static_cast<float>(t)) / fall_constant)) +
        before_peak;
    hru_step_precipitation(h, i) = cum - sum;
    ++i;
    t += step_minutes;
    if (i > steps) return;
    sum = cum;
  }
  if (p > sum) hru_step_precipitation(h, i) = p - sum;
}

}  // namespace velk
