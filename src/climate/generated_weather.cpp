// Generated temperature, radiation, humidity and wind of one HRU from its subbasin's monthly
// statistics, and the day length and maximum radiation of its latitude.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "climate/climate.hpp"
#include "climate/climate_records.hpp"
#include "input/input.hpp"
#include "model_state/model_state.hpp"

namespace velk {

namespace {

// Lag-one model of the residuals of maximum temperature, minimum temperature and radiation:
// x = A p + B z, p the previous day's residuals, z three standard normal deviates.
constexpr float weather_residual_lag_matrix[3][3] = {
    {0.567f, 0.086f, -0.002f}, {0.253f, 0.504f, -0.050f}, {-0.006f, -0.039f, 0.244f}};
constexpr float weather_residual_noise_matrix[3][3] = {
    {0.781f, 0.0f, 0.0f}, {0.328f, 0.637f, 0.0f}, {0.238f, -0.341f, 0.873f}};

// A normal deviate from the stream of `role`, paired with that stream's last uniform number,
// which the new draw then replaces.
float stream_normal_deviate(int32_t h, int role, Array1<float>& last_uniform) {
  const float u = next_uniform_random(hru_random_seeds(random_stream_of_role(role), h));
  const float z = normal_deviate(last_uniform(h), u);
  last_uniform(h) = u;
  return z;
}

float wet_day_fraction(int32_t h) {
  return sub_month_wet_day_probabilities(3, current_month, hru_subbasin(h));
}

}  // namespace

float humidity_of_dewpoint(float dewpoint, int32_t s, int32_t m) {
  const float t =
      (sub_month_mean_max_temperature(m, s) + sub_month_mean_min_temperature(m, s)) * 0.5f;
  return saturation_vapor_pressure(dewpoint) / saturation_vapor_pressure(t);
}

void compute_max_radiation(int32_t h) {
  hru_wet_day_state(h) = wet_day_state_of(hru_precipitation(h));
  const int32_t s = hru_subbasin(h);
  const float d = static_cast<float>(day_of_year);
  const float sd = std::asin(0.4f * std::sin((d - 82.0f) / 58.09f));  // declination
  const float dd = 1.0f + 0.033f * std::cos(d / 58.09f);              // earth-sun distance factor
  const float sin_lat = sub_sin_latitude(s);
  const float cos_lat = sub_cos_latitude(s);
  const float ch = -sin_lat * std::tan(sd) / cos_lat;
  float hs;  // sunrise hour angle
  if (ch > 1.0f)
    hs = 0.0f;
  else if (ch < -1.0f)
    hs = 3.1416f;
  else
    hs = std::acos(ch);
  hru_day_length(h) = 7.6394f * hs;
  const float ys = sin_lat * std::sin(sd);
  const float yc = cos_lat * std::cos(sd);
  hru_max_radiation(h) = dd * 30.0f * (hs * ys + yc * std::sin(hs));

  // Share of each step: the sun's height at the step's hour angle.
  const int32_t steps = climate_step_count();
  auto weight = [&](int32_t i) {
    const float angle =
        0.2618f * static_cast<float>(step_minutes) * (12.5f - static_cast<float>(i)) / 60.0f;
    return std::max(0.0f, ys + yc * std::cos(angle));
  };
  float total = 0.0f;
  for (int32_t i = 1; i <= steps; ++i) total += weight(i);
  if (total > 0.001f)
    for (int32_t i = 1; i <= steps; ++i) hru_step_radiation_fraction(h, i) = weight(i) / total;
}

void generate_temperature_deviates(int32_t h) {
  const float z[3] = {stream_normal_deviate(h, 8, hru_last_uniform_max_temperature),
                      stream_normal_deviate(h, 9, hru_last_uniform_min_temperature),
                      stream_normal_deviate(h, 2, hru_last_uniform_radiation)};
  float x[3];
  for (int i = 0; i < 3; ++i) {
    float lag = 0.0f;
    float noise = 0.0f;
    for (int j = 0; j < 3; ++j) {
      lag += weather_residual_lag_matrix[i][j] * hru_previous_weather_residuals(j + 1, h);
      noise += weather_residual_noise_matrix[i][j] * z[j];
    }
    x[i] = lag + noise;
  }
  for (int i = 0; i < 3; ++i) {
    hru_weather_residuals(i + 1, h) = x[i];
    hru_previous_weather_residuals(i + 1, h) = x[i];
  }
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
