// Adjustments of every HRU's day: the monthly climate-change shifts of its subbasin, then the
// subbasin's elevation bands with their temperature and precipitation lapse rates.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "climate/climate.hpp"
#include "climate/climate_records.hpp"
#include "model_state/model_state.hpp"

namespace velk {

namespace {

// v[i] = max(0, v[i] x f) for i below n, four at a time (each lane the same float product and
// comparison as one at a time).
void scale_at_least_zero(float* v, float f, int32_t n) {
  using Four = float __attribute__((vector_size(16)));
  const Four zero = {};
  const Four factor = {f, f, f, f};
  int32_t i = 0;
  for (; i + 4 <= n; i += 4) {
    Four a;
    std::memcpy(&a, v + i, sizeof a);
    const Four p = a * factor;
    const Four r = zero < p ? p : zero;
    std::memcpy(v + i, &r, sizeof r);
  }
  for (; i < n; ++i) v[i] = std::max(0.0f, v[i] * f);
}

// Percent change of precipitation of subbasin s in month m as a factor; a change of -100 % or
// below leaves no rain (a negative factor would turn a negative mark into rain).
float precipitation_factor(int32_t s, int32_t m) {
  return std::max(0.0f, 1.0f + sub_month_precipitation_change(s, m) / 100.0f);
}

}  // namespace

void apply_climate_change_shifts() {
  const int32_t m = current_month;
  const int32_t steps = climate_step_count();
  int32_t kept_subbasin = -1;  // the subbasin whose changes are below, read once for its HRUs
  float factor = 0.0f;
  float dt = 0.0f;
  float radiation_change = 0.0f;
  float humidity_change = 0.0f;
  for (int32_t h = 1; h <= hru_count; ++h) {
    const int32_t s = hru_subbasin(h);
    if (s != kept_subbasin) {
      // Percent change of precipitation; negative amounts (missing marks left in steps) become 0.
      factor = precipitation_factor(s, m);
      dt = sub_month_temperature_change(s, m);
      radiation_change = sub_month_radiation_change(s, m);
      humidity_change = sub_month_humidity_change(s, m);
      kept_subbasin = s;
    }
    hru_precipitation(h) = std::max(0.0f, hru_precipitation(h) * factor);
    TMP_MX(h) += dt;
    TMP_MN(h) += dt;
    TMP_AV(h) += dt;
    hru_solar_radiation(h) = std::max(0.0f, hru_solar_radiation(h) + radiation_change);
    hru_relative_humidity(h) =
        std::min(0.99f, std::max(0.01f, hru_relative_humidity(h) + humidity_change));
  }
  // Without sub-daily rain in the land phase nothing writes the steps: they stay +0, which the
  // shift leaves as they are.
  if (rainfall_runoff_routing_option < 1) return;
  // The steps go step by step over all HRUs, so that the loop runs along memory, a run of HRUs
  // of one subbasin at a time.
  for (int32_t k = 1; k <= steps; ++k) {
    for (int32_t h = 1; h <= hru_count;) {
      const int32_t s = hru_subbasin(h);
      int32_t end = h + 1;
      while (end <= hru_count && hru_subbasin(end) == s) ++end;
      scale_at_least_zero(&hru_step_precipitation(h, k), precipitation_factor(s, m), end - h);
      h = end;
    }
  }
}

void apply_elevation_bands() {
  const int32_t steps = climate_step_count();
  for (int32_t h = 1; h <= hru_count; ++h) {
    const int32_t s = hru_subbasin(h);
    if (!(sub_band_elevation(1, s) > 0.0f && sub_band_fraction(1, s) > 0.0f)) continue;
    // Lapse rates count from the gauge of a measured variable, else from the weather station.
    const float temp_reference = temp_input_option == 1
                                     ? static_cast<float>(temp_gage_elevation(sub_temp_gage(s)))
                                     : sub_weather_station_elevation(s);
    const float precip_reference =
        precip_input_option == 1 ? static_cast<float>(precip_gage_elevation(sub_precip_gage(s)))
                                 : sub_weather_station_elevation(s);
    const float precipitation = hru_precipitation(h);
    float change = 0.0f;  // fraction-weighted precipitation change of the bands (mm)
    int32_t bands = 0;    // the list ends at the first negative fraction
    for (int32_t b = 1; b <= 10 && sub_band_fraction(b, s) >= 0.0f; ++b) {
      bands = b;
      const float dt =
          (sub_band_elevation(b, s) - temp_reference) * sub_temperature_lapse_rate(s) / 1000.0f;
      const float dp =
          (sub_band_elevation(b, s) - precip_reference) * sub_precip_lapse_rate(s) / 1000.0f;
      hru_band_mean_temperature(b, h) = TMP_AV(h) + dt;
      hru_band_max_temperature(b, h) = TMP_MX(h) + dt;
      hru_band_min_temperature(b, h) = TMP_MN(h) + dt;
      if (precipitation > 0.01f) hru_band_precipitation(b, h) = std::max(0.0f, precipitation + dp);
      change += dp * sub_band_fraction(b, s);
    }
    const float ratio = precipitation >= 0.01f ? change / precipitation : 0.0f;
    float mean_sum = 0.0f;
    float max_sum = 0.0f;
    float min_sum = 0.0f;
    float rain_sum = 0.0f;
    for (int32_t b = 1; b <= bands; ++b) {
      const float f = sub_band_fraction(b, s);
      mean_sum += hru_band_mean_temperature(b, h) * f;
      max_sum += hru_band_max_temperature(b, h) * f;
      min_sum += hru_band_min_temperature(b, h) * f;
      rain_sum += hru_band_precipitation(b, h) * f;
    }
    TMP_AV(h) = mean_sum;
    TMP_MX(h) = max_sum;
    TMP_MN(h) = min_sum;
    hru_precipitation(h) = rain_sum;
    for (int32_t k = 1; k <= steps; ++k) {
      const float v = hru_step_precipitation(h, k);
      if (v > 0.01f) hru_step_precipitation(h, k) = std::max(0.0f, v + ratio * v);
    }
  }
}

}  // namespace velk
