#pragma once
// The ground floor above the state: the calendar, the random streams and the small numeric
// functions that the readers, the processes and the output share.
#include <cstdint>
#include <cstring>

#include "model_state/arrays.hpp"

namespace velk {

// Calendar ----------------------------------------------------------------------------------
// Gregorian calendar: every fourth year, except centuries not divisible by 400.
constexpr bool is_leap_year(int32_t year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}
// Day of year of a month and day in the days-before-month `table`; 0 for month 0 (no date) and
// for a month outside 1..12.
int32_t day_of_year_from_month_day(const Array1<int32_t>& table, int32_t day, int32_t month);
// `current_month` from `day_of_year` and `month_start_days`.
void find_month_of_day();

// Random streams ----------------------------------------------------------------------------
// Minimal standard generator: replaces `seed` by the next seed and returns it scaled to (0, 1].
// The scaled value is formed in double and rounded to float, so seeds near the modulus give 1.0.
float next_uniform_random(int32_t& seed);
// The seed that `steps` calls of next_uniform_random would leave from `seed` (1..2^31-2).
int32_t jump_uniform_random(int32_t seed, int64_t steps);
// Standard normal deviate from two uniform numbers supplied by the caller.
float normal_deviate(float u1, float u2);
// Seeds every HRU's ten streams and the role table from `random_generator_cycles`, then draws
// the first uniform number of the radiation, precipitation and temperature streams.
void init_weather_random_seeds();
// Triangular deviate on (lower, mode, upper) from one draw of `seed`, scaled by mode / mean and
// kept inside [0.001, 0.99].
float triangular_random_fraction(float lower, float mode, float upper, int32_t& seed);

// Numeric functions -------------------------------------------------------------------------
// Saturation vapour pressure (kPa) at `t` degrees C; 0 at t = -237.3.
float saturation_vapor_pressure(float t);
// exp(x) with x limited to -20..20.
float exp_clamped(float x);
// rate x theta^(t - 20): a rate at 20 deg C corrected to the temperature t.
float adjust_rate_for_temperature(float rate, float theta, float t);
// Index (from 0) of the first of the n values that is NaN or infinite, or -1 when all are
// finite, looked for one by one.
[[gnu::noinline, gnu::cold]] int32_t first_non_finite_one_by_one(const float* values, int32_t n);
// The same, the values summed without branches first: a NaN makes its lane of the sum NaN and an
// infinity keeps it infinite or NaN, whatever else is added, so that the sum less itself is NaN
// where a finite sum gives 0. Only a sum that is not finite (a value that is not, or finite
// values whose sum overflows) looks at the values one by one.
inline int32_t first_non_finite(const float* v, int32_t n) {
  using Four = float __attribute__((vector_size(16)));
  Four s0 = {0.0f, 0.0f, 0.0f, 0.0f}, s1 = s0;
  int32_t i = 0;
  for (; i + 8 <= n; i += 8) {
    Four x, y;
    std::memcpy(&x, v + i, sizeof x);
    std::memcpy(&y, v + i + 4, sizeof y);
    s0 += x;
    s1 += y;
  }
  for (; i + 4 <= n; i += 4) {
    Four x;
    std::memcpy(&x, v + i, sizeof x);
    s0 += x;
  }
  s0 += s1;
  // at most three values are left, added in order (written out: a loop here draws a false
  // out-of-bounds warning from the compiler once the count is known)
  float tail = 0.0f;
  if (i < n) tail += v[i];
  if (i + 1 < n) tail += v[i + 1];
  if (i + 2 < n) tail += v[i + 2];
  const float total = s0[0] + s0[1] + s0[2] + s0[3] + tail;
  if (total - total == 0.0f) return -1;
  return first_non_finite_one_by_one(v, n);
}
// " is not a number" or " is infinite": the words of a stop for the value `v`.
const char* non_finite_words(float v);
// Coefficients of y = x / (x + exp(c1 - c2 x)) through (x1, y1) and (x2, y2).
void fit_s_curve_coefficients(float y1, float y2, float x1, float x2, float& c1, float& c2);

// Channel flow ------------------------------------------------------------------------------
// Manning's equation: area x radius^0.6666 x sqrt(slope) / n; a flow in m3/s from an area in
// m2 and a radius in m, or the velocity in m/s when the area is 1.
float manning_flow(float area, float hydraulic_radius, float n, float slope);
// Side slope of reach r's main channel as its rating table and routing use it: the slope read
// (2 when none), steepened where the bottom would be too narrow so that the top width stays W.
float channel_side_slope(int32_t reach);

// Curve number ------------------------------------------------------------------------------
// Sets CN2 of `hru` and everything derived from it; CN2 stays inside 1 .. 99.5, and a value at
// or below 0 keeps the HRU's current one.
void set_curve_number(float curve_number, int32_t hru);

}  // namespace velk
