// Snowfall and snowmelt of the HRU, by elevation band when the subbasin has bands.
#include <algorithm>
#include <cmath>

#include "land_phase/land_phase.hpp"
#include "model_state/model_state.hpp"

namespace velk {
namespace {

// Melt (mm) of a pack of `snow` mm: degree-day melt at the seasonal factor, on the covered share,
// never negative and never more than the pack.
float snowmelt(float snow, float snow_temperature, float max_temperature, float melt_temperature,
               float factor_max, float factor_min, float season) {
  const float factor = (factor_max + factor_min + season * (factor_max - factor_min)) * 0.5f;
  float melt = ((snow_temperature + max_temperature) * 0.5f - melt_temperature) * factor *
               snow_cover_fraction(snow);
  if (melt < 0.0f) melt = 0.0f;
  return melt < snow ? melt : snow;
}

// Banded snow. The band precipitation is scaled down by the share the canopy intercepted
// today, so that water held on the leaves does not also fall as rain or snow; water shed by
// the canopy reaches the ground as rain.
void melt_snow_in_bands(int j, int s, float season) {
  float band_total = 0.0f;
  for (int b = 1; b <= 10 && sub_band_fraction(b, s) >= 0.0f; ++b) {
    band_total += hru_band_precipitation(b, j) * sub_band_fraction(b, s);
  }
  const float intercepted = canopy_interception_day > 0.0f ? canopy_interception_day : 0.0f;
  const float shed = canopy_interception_day < 0.0f ? -canopy_interception_day : 0.0f;
  float reaching = 1.0f;
  if (intercepted > 0.0f && band_total > 0.0f) {
    reaching = band_total > intercepted ? (band_total - intercepted) / band_total : 0.0f;
  }
  float rain = 0.0f;
  float pack = 0.0f;
  for (int b = 1; b <= 10; ++b) {
    const float f = sub_band_fraction(b, s);
    if (f < 0.0f) break;
    const float lag = sub_band_snow_temperature_lag(b, s);
    const float t_mean = hru_band_mean_temperature(b, j);
    float& t_snow = hru_band_snow_temperature(b, j);
    t_snow = (1.0f - lag) * t_snow + lag * t_mean;
    const float p = hru_band_precipitation(b, j) * reaching;
    float& w = hru_band_snow(b, j);
    if (sub_band_snowfall_temperature(b, s) > t_mean) {
      w += p;
      snowfall_day += p * f;
    } else if (hru_band_max_temperature(b, j) > sub_band_melt_temperature(b, s)) {
      const float m = snowmelt(w, t_snow, hru_band_max_temperature(b, j),
                               sub_band_melt_temperature(b, s), sub_band_melt_factor_max(b, s),
                               sub_band_melt_factor_min(b, s), season);
      w -= m;
      snowmelt_day += m * f;
    }
    rain += p * f;
    pack += f * w;
  }
  precip_day = rain + shed + snowmelt_day - snowfall_day;
  if (precip_day < 0.0f) precip_day = 0.0f;
  if (steps_per_day >= 1) {
    const float change = (snowmelt_day - snowfall_day) / static_cast<float>(steps_per_day);
    for (int k = 1; k <= steps_per_day; ++k) {
      float& e = precip_step_day(k + 1);
      e += change;
      if (e < 0.0f) e = 0.0f;
    }
  }
  SNO(j) = pack;
}

// One snow pack for the HRU, with the parameters of band 1.
void melt_snow_without_bands(int j, int s, float season) {
  const float lag = sub_band_snow_temperature_lag(1, s);
  hru_snow_temperature(j) = (1.0f - lag) * hru_snow_temperature(j) + lag * TMP_AV(j);
  if (sub_band_snowfall_temperature(1, s) >= TMP_AV(j)) {
    snowfall_day = precip_day;
    precip_day = 0.0f;
    SNO(j) += snowfall_day;
    if (steps_per_day >= 1)
      std::fill(&precip_step_day(2), &precip_step_day(steps_per_day + 1) + 1, 0.0f);
  }
  if (TMP_MX(j) > sub_band_melt_temperature(1, s) && SNO(j) > 0.0f) {
    const float m = snowmelt(SNO(j), hru_snow_temperature(j), TMP_MX(j),
                             sub_band_melt_temperature(1, s), sub_band_melt_factor_max(1, s),
                             sub_band_melt_factor_min(1, s), season);
    snowmelt_day = m;
    SNO(j) -= m;
    precip_day += m;
    if (precip_day < 0.0f) precip_day = 0.0f;
    if (steps_per_day >= 1) {
      const float per_step = m / static_cast<float>(steps_per_day);
      for (int k = 1; k <= steps_per_day; ++k) precip_step_day(k + 1) += per_step;
    }
  } else {
    snowmelt_day = 0.0f;
  }
}

}  // namespace

float snow_cover_fraction(float snow) {
  if (snow >= snow_cover_full_depth) return 1.0f;
  const float r = snow / snow_cover_full_depth;
  return r / (r + std::exp(snow_cover_curve_coef1 - snow_cover_curve_coef2 * r));
}

void melt_snow_by_band() {
  const int j = current_hru;
  const int s = hru_subbasin(j);
  current_subbasin = s;
  // The melt factor's season is the same for every HRU of the day.
  static int last_day = -1;
  static float season = 0.0f;
  if (day_of_year != last_day) {
    season = std::sin(static_cast<float>(day_of_year - 81) / 58.09f);
    last_day = day_of_year;
  }
  if (sub_band_elevation(1, s) > 0.0f && sub_band_fraction(1, s) > 0.0f) {
    melt_snow_in_bands(j, s, season);
  } else {
    melt_snow_without_bands(j, s, season);
  }
}

}  // namespace velk
