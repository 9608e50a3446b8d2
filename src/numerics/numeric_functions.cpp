// Small functions shared by the climate code, the land phase and the routing.
#include <algorithm>
#include <cmath>

#include "numerics/numerics.hpp"

namespace velk {

float saturation_vapor_pressure(float t) {
  const float d = t + 237.3f;
  if (d == 0.0f) return 0.0f;
  return std::exp((16.78f * t - 116.9f) / d);
}

float triangular_random_fraction(float lower, float mode, float upper, int32_t& seed) {
  const float u = next_uniform_random(seed);
  const float h = 2.0f / (upper - lower);
  const float w = u / h;
  float x;
  if (u <= h * (mode - lower) * 0.5f) {
    const float a = 2.0f * w * (mode - lower);
    x = lower + (a > 0.0f ? std::sqrt(a) : 0.0f);
  } else {
    const float a =
        (upper - mode) * (upper - mode) - 2.0f * (upper - mode) * (w - (mode - lower) * 0.5f);
    x = upper - (a > 0.0f ? std::sqrt(a) : 0.0f);
  }
  // The sample scaled by the ratio of the mode to the distribution's mean.
  float r = x * mode / ((mode + lower + upper) / 3.0f);
  if (r >= 1.0f) r = 0.99f;
  if (r <= 0.0f) r = 0.001f;
  return r;
}

float adjust_rate_for_temperature(float rate, float theta, float t) {
  return rate * std::pow(theta, t - 20.0f);
}

int32_t first_non_finite_one_by_one(const float* v, int32_t n) {
  for (int32_t i = 0; i < n; ++i)
    if (!std::isfinite(v[i])) return i;
  return -1;
}

const char* non_finite_words(float v) { return std::isnan(v) ? " is not a number" : " is infinite"; }

float exp_clamped(float x) { return std::exp(std::clamp(x, -20.0f, 20.0f)); }

}  // namespace velk
