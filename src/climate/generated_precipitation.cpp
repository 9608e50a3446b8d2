// Generated precipitation: a first-order wet/dry chain on the monthly transition probabilities,
// a wet day's amount from a skewed normal or a mixed exponential distribution.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "climate/climate.hpp"
#include "model_state/model_state.hpp"

namespace velk {

void generate_precipitation(int32_t h) {
  const int32_t s = hru_subbasin(h);
  const int32_t m = current_month;
  float amount = 0.0f;
  // The chain's state is the one compute_max_radiation (or the daily step) left: wet when the
  // previous day had at least 0.1 mm.
  const float u = next_uniform_random(hru_random_seeds(random_stream_of_role(1), h));
  if (u <= sub_month_wet_day_probabilities(hru_wet_day_state(h), m, s)) {
    const float u2 = next_uniform_random(hru_random_seeds(random_stream_of_role(3), h));
    const float mean = sub_month_precipitation_stats(m, 1, s);
    float x;
    if (rain_distribution_option == 0) {
      // Skewed normal: the standard deviate bent by the month's skew coefficient g.
      const float z = normal_deviate(hru_last_uniform_precipitation(h), u2);
      hru_last_uniform_precipitation(h) = u2;
      const float sd = sub_month_precipitation_stats(m, 2, s);
      const float g = sub_month_precipitation_stats(m, 3, s);
      const float v = (z - g / 6.0f) * (g / 6.0f) + 1.0f;
      x = ((v * v * v - 1.0f) * 2.0f / g * sd + mean) * sub_month_precipitation_factor(m, s);
    } else {
      x = std::pow(-std::log(u2), rain_exponent) * mean * rain_exponent_scale;
    }
    amount = std::max(0.1f, x);
  }
  hru_precipitation(h) = amount;
  if (rainfall_runoff_routing_option > 0 && amount >= 0.01f && precip_input_option == 2)
    disaggregate_daily_rain(h);
}

}  // namespace velk
