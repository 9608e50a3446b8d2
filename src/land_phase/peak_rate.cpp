// The surface-runoff lag, the share of the day's rain in its wettest half hour, and the peak
// runoff rate of the rational formula.
#include <cmath>

#include "land_phase/land_phase.hpp"
#include "land_phase/water_helpers.hpp"
#include "model_state/model_state.hpp"
#include "numerics/numerics.hpp"

namespace velk {

void lag_surface_runoff() {
  const int j = current_hru;
  const float f = hru_surface_lag_factor(j);
  if (!subdaily_runoff_option()) {
    float s = SURQ_GEN(j) + hru_surface_lag_store(1, j);
    if (s < 0.000001f) s = 0.000001f;
    surq_day = f * s;
    hru_surface_lag_store(1, j) = s - surq_day;
    return;
  }
  const int n = steps_per_day;
  if (n < 1) return;
  float s = hru_step_lag_store(1, j, n);
  float total = 0.0f;
  for (int k = 1; k <= n; ++k) {
    s += runoff_step_day(k);
    if (s < 0.0f) s = 0.0f;
    const float release = f * s;
    runoff_step_day(k) = release;
    s -= release;
    hru_step_lag_store(1, j, k) = s;
    total += release;
  }
  for (int k = 1; k <= n; ++k) total += hru_step_impervious_runoff(k);
  surq_day = total;
}

void compute_half_hour_rain_fraction() {
  const int j = current_hru;
  const int n = steps_per_day;
  if (subdaily_runoff_option() && step_minutes > 0 && step_minutes <= 30 && n >= 1) {
    // Windows of half an hour over the step rain, from the zero entry before step 1 on.
    const int width = 30 / step_minutes;
    const float threshold = (hru_pending_irrigation(j) + snowmelt_day) / static_cast<float>(n);
    float largest = 0.0f;
    for (int first = 1; first + width - 1 <= n + 1; ++first) {
      float rain = 0.0f;
      for (int e = first; e < first + width; ++e) {
        const float p = precip_step_day(e);
        if (p > threshold) rain += p - threshold;
      }
      if (rain > largest) largest = rain;
    }
    const float p_day = hru_precipitation(j);
    if (p_day > 0.01f) {
      const float a = largest / p_day;
      half_hour_rain_fraction_day = a < 0.99f ? a : 0.99f;
    } else {
      half_hour_rain_fraction_day = 0.02083f;
    }
    return;
  }
  float rain = precip_day - snowmelt_day;
  if (rain < 0.0f) rain = 0.0f;
  rain -= hru_pending_irrigation(j);
  if (rain < 0.0f) rain = 0.0f;
  const float c = exp_clamped(-125.0f / (rain + 5.0f));
  const float mean = sub_month_half_hour_rain_fraction(current_month, hru_subbasin(j));
  if (half_hour_rain_option != 0) {
    half_hour_rain_fraction_day = mean;
  } else {
    int32_t& seed = hru_random_seeds(random_stream_of_role(6), j);
    half_hour_rain_fraction_day = triangular_random_fraction(0.02083f, mean, 1.0f - c, seed);
  }
}

void compute_peak_runoff_rate() {
  const int j = current_hru;
  const float a = half_hour_rain_fraction_day;
  const float t = TimeConc(j);
  const float log_dry = std::log(1.0f - a);
  if (t > 0.0f) {
    const float alpha = 1.0f - exp_clamped(2.0f * t * log_dry);
    peak_flow_rate = alpha * surq_day / t * hru_area_km2(j) / 3.6f;
  } else {
    // A time of concentration of 0: the limit of alpha / T as T tends to 0.
    peak_flow_rate = -2.0f * log_dry * surq_day * hru_area_km2(j) / 3.6f;
  }
}

}  // namespace velk
