// Generated temperature, radiation, humidity and wind of one HRU from its subbasin's monthly
// statistics, and the day length and maximum radiation of its latitude.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "climate/climate.hpp"
#include "climate/climate_records.hpp"
#include "model_state/model_state.hpp"
#include "numerics/numerics.hpp"

namespace velk {

namespace {

// Lag-one model of the residuals of maximum temperature, minimum temperature and radiation:
// x = A p + B z, p the previous day's residuals, z three standard normal deviates.
constexpr float weather_residual_lag_matrix[3][3] = {
    {0.567f, 0.086f, -0.002f}, {0.253f, 0.504f, -0.050f}, {-0.006f, -0.039f, 0.244f}};
constexpr float weather_residual_noise_matrix[3][3] = {
    {0.781f, 0.0f, 0.0f}, {0.328f, 0.637f, 0.0f}, {0.238f, -0.341f, 0.873f}};

float wet_day_fraction(int32_t h) {
  return sub_month_wet_day_probabilities(3, current_month, hru_subbasin(h));
}

}  // namespace

float humidity_of_dewpoint(float dewpoint, int32_t s, int32_t m) {
  const float t =
      (sub_month_mean_max_temperature(m, s) + sub_month_mean_min_temperature(m, s)) * 0.5f;
  return saturation_vapor_pressure(dewpoint) / saturation_vapor_pressure(t);
}

namespace {

// The sun of one latitude on one day, with the day and latitude (as bits) it belongs to.
struct SunOfDay {
  int32_t day = -1;
  uint32_t sin_lat_bits = 0;
  uint32_t cos_lat_bits = 0;
  float day_length = 0.0f;
  float max_radiation = 0.0f;
  float ys = 0.0f;  // sine terms of the sun's height
  float yc = 0.0f;
};

SunOfDay sun_of_day(int32_t day, float sin_lat, float cos_lat) {
  SunOfDay sun;
  sun.day = day;
  sun.sin_lat_bits = std::bit_cast<uint32_t>(sin_lat);
  sun.cos_lat_bits = std::bit_cast<uint32_t>(cos_lat);
  const float d = static_cast<float>(day);
  const float sd = std::asin(0.4f * std::sin((d - 82.0f) / 58.09f));  // declination
  const float dd = 1.0f + 0.033f * std::cos(d / 58.09f);              // earth-sun distance factor
  const float ch = -sin_lat * std::tan(sd) / cos_lat;
  float hs;  // sunrise hour angle
  if (ch > 1.0f)
    hs = 0.0f;
  else if (ch < -1.0f)
    hs = 3.1416f;
  else
    hs = std::acos(ch);
  sun.day_length = 7.6394f * hs;
  sun.ys = sin_lat * std::sin(sd);
  sun.yc = cos_lat * std::cos(sd);
  sun.max_radiation = dd * 30.0f * (hs * sun.ys + sun.yc * std::sin(hs));
  return sun;
}

// Hour angle of the middle of step i of the day: noon lies (1440 / minutes + 1) / 2 - i steps
// after that middle (12.5 - i for hourly steps), at 0.2618 rad an hour.
float step_hour_angle(int32_t i) {
  const float minutes = static_cast<float>(step_minutes);
  const float steps_to_noon = (1440.0f / minutes + 1.0f) * 0.5f - static_cast<float>(i);
  return 0.2618f * minutes * steps_to_noon / 60.0f;
}

// The sun of the last latitude and day asked for, with the steps' shares of its radiation.
struct SunCache {
  SunOfDay sun;
  int32_t share_minutes = -1;
  int32_t share_steps = -1;  // -1: shares not worked out for this sun
  bool has_shares = false;   // false when the day has no sun to share
  std::vector<float> share;
};

// The steps' shares of the day's radiation: the sun's height at each step's hour angle.
void work_out_shares(SunCache& c, int32_t steps) {
  c.share_minutes = step_minutes;
  c.share_steps = steps;
  if (c.share.size() < static_cast<std::size_t>(steps))
    c.share.resize(static_cast<std::size_t>(steps));
  float total = 0.0f;
  for (int32_t i = 1; i <= steps; ++i) {
    const float weight = std::max(0.0f, c.sun.ys + c.sun.yc * std::cos(step_hour_angle(i)));
    c.share[static_cast<std::size_t>(i - 1)] = weight;
    total += weight;
  }
  c.has_shares = total > 0.001f;
  if (c.has_shares)
    for (int32_t i = 0; i < steps; ++i) c.share[static_cast<std::size_t>(i)] /= total;
}

}  // namespace

void compute_max_radiation(int32_t h) {
  hru_wet_day_state(h) = wet_day_state_of(hru_precipitation(h));
  const int32_t s = hru_subbasin(h);
  const float sin_lat = sub_sin_latitude(s);
  const float cos_lat = sub_cos_latitude(s);
  // Every subbasin at one latitude gets the same values on one day: they are worked out once for
  // each of the last few latitudes met.
  static std::array<SunCache, 8> caches;
  static std::size_t next_replaced = 0;
  const uint32_t sin_bits = std::bit_cast<uint32_t>(sin_lat);
  const uint32_t cos_bits = std::bit_cast<uint32_t>(cos_lat);
  SunCache* found = nullptr;
  for (SunCache& c : caches) {
    if (c.sun.day == day_of_year && c.sun.sin_lat_bits == sin_bits &&
        c.sun.cos_lat_bits == cos_bits) {
      found = &c;
      break;
    }
  }
  if (found == nullptr) {
    found = &caches[next_replaced];
    next_replaced = (next_replaced + 1) % caches.size();
    found->sun = sun_of_day(day_of_year, sin_lat, cos_lat);
    found->share_steps = -1;
  }
  SunCache& cache = *found;
  hru_day_length(h) = cache.sun.day_length;
  hru_max_radiation(h) = cache.sun.max_radiation;

  // Only sub-daily runs read the steps' shares of the radiation (as the HRUs that share it).
  if (rainfall_runoff_routing_option < 1) return;
  const int32_t steps = climate_step_count();
  if (cache.share_steps != steps || cache.share_minutes != step_minutes)
    work_out_shares(cache, steps);
  if (cache.has_shares)
    for (int32_t i = 1; i <= steps; ++i)
      hru_step_radiation_fraction(h, i) = cache.share[static_cast<std::size_t>(i - 1)];
}

namespace {

// What the residual chain of one HRU's day reads (before) or leaves (after): the seeds of its
// maximum temperature, minimum temperature and radiation streams, their last uniform numbers and
// the residuals.
struct ResidualChain {
  int32_t seed[3];
  float last_uniform[3];
  float residual[3];
};

// The same bits in every field (a float compared as its bits, so that -0 and NaN count too).
bool same_chain(const ResidualChain& a, const ResidualChain& b) {
  uint32_t differ = 0;
  for (int i = 0; i < 3; ++i) {
    differ |= static_cast<uint32_t>(a.seed[i] ^ b.seed[i]);
    differ |=
        std::bit_cast<uint32_t>(a.last_uniform[i]) ^ std::bit_cast<uint32_t>(b.last_uniform[i]);
    differ |= std::bit_cast<uint32_t>(a.residual[i]) ^ std::bit_cast<uint32_t>(b.residual[i]);
  }
  return differ == 0;
}

ResidualChain advance_residual_chain(const ResidualChain& before) {
  ResidualChain after = before;
  float z[3];
  for (int i = 0; i < 3; ++i) {
    const float u = next_uniform_random(after.seed[i]);
    z[i] = normal_deviate(before.last_uniform[i], u);
    after.last_uniform[i] = u;
  }
  for (int i = 0; i < 3; ++i) {
    float lag = 0.0f;
    float noise = 0.0f;
    for (int j = 0; j < 3; ++j) {
      lag += weather_residual_lag_matrix[i][j] * before.residual[j];
      noise += weather_residual_noise_matrix[i][j] * z[j];
    }
    after.residual[i] = lag + noise;
  }
  return after;
}

}  // namespace

void generate_temperature_deviates(int32_t h) {
  int32_t* const seeds = &hru_random_seeds(1, h);  // an HRU's slots lie side by side
  int32_t& max_seed = seeds[random_stream_of_role(8) - 1];
  int32_t& min_seed = seeds[random_stream_of_role(9) - 1];
  int32_t& radiation_seed = seeds[random_stream_of_role(2) - 1];
  float* const previous = &hru_previous_weather_residuals(1, h);
  const ResidualChain before{
      {max_seed, min_seed, radiation_seed},
      {hru_last_uniform_max_temperature(h), hru_last_uniform_min_temperature(h),
       hru_last_uniform_radiation(h)},
      {previous[0], previous[1], previous[2]}};
  // The chain's step depends on these values alone, and every HRU's streams start alike: an HRU
  // that stands where the last one stood takes its step without drawing again.
  static ResidualChain last_before;
  static ResidualChain last_after;
  static bool have_last = false;
  if (!have_last || !same_chain(before, last_before)) {
    last_before = before;
    last_after = advance_residual_chain(before);
    have_last = true;
  }
  const ResidualChain& after = last_after;
  max_seed = after.seed[0];
  min_seed = after.seed[1];
  radiation_seed = after.seed[2];
  hru_last_uniform_max_temperature(h) = after.last_uniform[0];
  hru_last_uniform_min_temperature(h) = after.last_uniform[1];
  hru_last_uniform_radiation(h) = after.last_uniform[2];
  float* const residuals = &hru_weather_residuals(1, h);
  residuals[0] = previous[0] = after.residual[0];
  residuals[1] = previous[1] = after.residual[1];
  residuals[2] = previous[2] = after.residual[2];
}

void generate_temperatures(int32_t h) {
  const int32_t s = hru_subbasin(h);
  const int32_t m = current_month;
  const float mx = sub_month_mean_max_temperature(m, s);
  const float mn = sub_month_mean_min_temperature(m, s);
  const float amp = (mx - mn) * 0.5f;
  const float dry_max = mx + wet_day_fraction(h) * amp;  // mean maximum of a dry day
  const float mean_max = hru_precipitation(h) > 0.0f ? dry_max - amp : dry_max;
  TMP_MX(h) = sub_month_max_temperature_deviation(m, s) * hru_weather_residuals(1, h) + mean_max;
  float t = mn + sub_month_min_temperature_deviation(m, s) * hru_weather_residuals(2, h);
  if (t > TMP_MX(h)) t = TMP_MX(h) - 0.2f * std::fabs(TMP_MX(h));
  TMP_MN(h) = t;
}

void generate_solar_radiation(int32_t h) {
  const int32_t s = hru_subbasin(h);
  float mean =
      sub_month_mean_solar_radiation(current_month, s) / (1.0f - 0.5f * wet_day_fraction(h));
  if (hru_precipitation(h) > 0.0f) mean *= 0.5f;
  float rad = mean + (hru_max_radiation(h) - mean) * hru_weather_residuals(3, h) * 0.25f;
  if (rad <= 0.0f) rad = 0.05f * hru_max_radiation(h);
  hru_solar_radiation(h) = rad;
}

void generate_relative_humidity(int32_t h) {
  const int32_t s = hru_subbasin(h);
  const int32_t m = current_month;
  float month_mean;
  if (sub_monthly_rh_flag(s) == 1) {
    month_mean = sub_month_mean_dewpoint(m, s);
  } else {
    month_mean = humidity_of_dewpoint(sub_month_mean_dewpoint(m, s), s, m);
  }
  const float cw = 0.9f * wet_day_fraction(h);
  float day_mean = (month_mean - cw) / (1.0f - cw);  // mean of a dry day
  if (day_mean < 0.05f) day_mean = 0.5f * month_mean;
  if (hru_precipitation(h) > 0.0f) day_mean = day_mean * 0.1f + 0.9f;
  const float lower = day_mean * (1.0f - std::exp(-day_mean));
  const float upper = day_mean - (day_mean - 1.0f) * std::exp(day_mean - 1.0f);
  hru_relative_humidity(h) = triangular_random_fraction(
      lower, day_mean, upper, hru_random_seeds(random_stream_of_role(7), h));
}

void generate_wind_speed(int32_t h) {
  const float u = next_uniform_random(hru_random_seeds(random_stream_of_role(5), h));
  hru_wind_speed(h) =
      sub_month_mean_wind_speed(current_month, hru_subbasin(h)) * std::pow(-std::log(u), 0.3f);
}

}  // namespace velk
