// Timing of the land phase and the sub-daily routing: times of concentration of every HRU and
// subbasin, the sediment factor, the release fractions of the surface, lateral and tile lag
// stores, the main channel rating of every subbasin, the bank-storage retention of every reach
// and the sub-daily unit hydrographs.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "input/input.hpp"
#include "model_state/model_state.hpp"
#include "platform/fatal_error.hpp"

namespace velk {

namespace {

// Channel travel time (h) of a tributary of `length` km draining `area` km2 with roughness n and
// slope S; 0 without a channel or an area to drain.
float channel_time(float length, float n, float area, float slope) {
  if (length <= 0.0f || area <= 0.0f) return 0.0f;
  return 0.62f * length * std::pow(n, 0.75f) / (std::pow(area, 0.125f) * std::pow(slope, 0.375f));
}

// Share of a lag store released per day when its water takes `days` to travel.
float daily_release(float days) { return days > 0.0f ? 1.0f - std::exp(-1.0f / days) : 1.0f; }

void init_hru_lags(int32_t j) {
  const int32_t s = hru_subbasin(j);
  const float overland =
      0.0556f * std::pow(SlpLgth(j) * hru_overland_n(j), 0.6f) / std::pow(hru_slope(j), 0.3f);
  const float n = ch_manning_n(1, s);
  const float slope = ch_slope(1, s);
  sub_time_of_concentration(s) =
      overland + channel_time(hru_tributary_length(j), n, watershed_km2 * sub_watershed_fraction(s),
                              slope);
  hru_tributary_length(j) =
      hru_tributary_length(j) * hru_watershed_fraction(j) / sub_watershed_fraction(s);
  hru_overland_concentration_time(j) = overland;
  TimeConc(j) = overland + channel_time(hru_tributary_length(j), n,
                                        watershed_km2 * hru_watershed_fraction(j), slope);
  // Every lag below divides by it.
  if (TimeConc(j) <= 0.0f)
    fatal("", 0,
          "HRU " + std::to_string(j) + " of subbasin " + std::to_string(s) +
              " has a time of concentration of 0: both its overland Manning's n and the "
              "tributary channel length of its subbasin are 0");
  hru_sediment_tc_factor(j) = std::min(0.95f, std::sqrt(TimeConc(j) / sub_time_of_concentration(s)));

  const float k = hru_surface_lag_coef(j);
  if (run_mode == 2)
    hru_surface_lag_factor(j) = 1.0f;
  else if (rainfall_runoff_routing_option > 1)
    hru_surface_lag_factor(j) =
        1.0f - std::exp(-k * (static_cast<float>(step_minutes) / 60.0f) / TimeConc(j));
  else
    hru_surface_lag_factor(j) = 1.0f - std::exp(-k / TimeConc(j));

  // Without a travel time it follows from the hillslope and the most conductive layer; with no
  // conductive layer lateral flow never leaves.
  if (hru_lateral_lag(j) > 0.0f) {
    hru_lateral_lag(j) = daily_release(hru_lateral_lag(j));
  } else {
    float conductivity = 0.0f;
    for (int32_t L = 1; L <= hru_soil_layer_count(j); ++L)
      conductivity = std::max(conductivity, sol_saturated_conductivity(L, j));
    hru_lateral_lag(j) = conductivity > 0.0f
                             ? daily_release(10.4f * hru_lateral_slope_length(j) / conductivity)
                             : 0.0f;
  }

  hru_tile_lag_factor(j) = hru_tile_layer(j) > 0 && hru_tile_lag_time(j) > 0.01f
                               ? 1.0f - std::exp(-24.0f / hru_tile_lag_time(j))
                               : 0.0f;

  if (ch_length(s) > 0.0f) init_channel_rating(s);
  if (j == sub_first_hru(s)) {
    if (rch_bank_recession_constant(s) <= 0.0f) rch_bank_recession_constant(s) = GWalpha(j);
    rch_bank_recession_factor(s) = std::exp(-rch_bank_recession_constant(s));
  }
}

// Ordinates of the sub-daily unit hydrograph of subbasin s, summing to 1.
void init_unit_hydrograph(int32_t s) {
  const int32_t room = sub_unit_hydrograph.extent(1);
  const float minutes = static_cast<float>(step_minutes);
  const float base_hours =
      std::min(0.6f * sub_time_of_concentration(s) + unit_hydrograph_time_base_adjust + 0.5f, 48.0f);
  const int32_t peak = std::max(static_cast<int32_t>(base_hours * 0.375f * 60.0f / minutes), 1);
  int32_t base = static_cast<int32_t>(std::ceil(base_hours * 60.0f / minutes));
  if (base == peak) ++base;

  int32_t count = 0;
  float previous = 0.0f;
  float sum = 0.0f;
  if (unit_hydrograph_method == 1) {
    count = std::min(base, room);
    for (int32_t i = 1; i <= count; ++i) {
      const float q = i < peak ? static_cast<float>(i) / static_cast<float>(peak)
                               : static_cast<float>(base - i) / static_cast<float>(base - peak);
      const float rate = std::max(q, 0.0f);
      sub_unit_hydrograph(s, i) = (previous + rate) / 2.0f;
      sum += sub_unit_hydrograph(s, i);
      previous = rate;
    }
  } else {
    const float shape = unit_hydrograph_gamma_shape;
    const int32_t last = std::min(3 * steps_per_day, room);
    for (int32_t i = 1; i <= last; ++i) {
      const float x = static_cast<float>(i) / static_cast<float>(peak);
      const float rate = std::max(std::pow(x, shape) * std::exp(shape * (1.0f - x)), 0.0f);
      sub_unit_hydrograph(s, i) = (previous + rate) / 2.0f;
      sum += sub_unit_hydrograph(s, i);
      previous = rate;
      count = i;
      if (rate <= 0.0001f) break;
    }
  }
  sub_unit_hydrograph_steps(s) = count;
  if (sum > 0.0f)
    for (int32_t i = 1; i <= count; ++i) sub_unit_hydrograph(s, i) /= sum;
}

}  // namespace

void init_hru_flow_lags() {
  for (int32_t j = 1; j <= hru_count; ++j) init_hru_lags(j);

  if (rainfall_runoff_routing_option <= 1) return;
  if (step_minutes < 1)
    fatal("file.cio", 0,
          "the sub-daily rainfall option needs a time step of 1 minute or more, not " +
              std::to_string(step_minutes));
  for (int32_t s = 1; s <= sub_unit_hydrograph.extent(0); ++s) init_unit_hydrograph(s);
}

}  // namespace velk
