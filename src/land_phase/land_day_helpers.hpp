#pragma once
// Small helpers shared by the files of the land day (internal to the land phase).
#include <algorithm>
#include <cstdint>

#include "model_state/model_state.hpp"

namespace velk {

// Sub-daily steps of today's day, kept within the extent that the step rows were given.
inline int32_t day_step_count() { return std::clamp(steps_per_day, 0, step_dim); }

// The rain of the day's steps (mm): every entry of the step rain row.
inline float day_step_rain() {
  float rain = 0.0f;
  for (int32_t i = 1; i <= precip_step_day.extent(); ++i) rain += precip_step_day(i);
  return rain;
}

// The part of step k (of `steps`) of an `amount` that goes with the day's base flow `base` (mm):
// the share BFLO_DIST after the step rain of the day's `rain` (mm), the rest evenly; evenly on
// a day with hardly any base flow or rain.
inline float base_flow_step_part(float amount, int32_t k, float steps, float base, float rain) {
  return base > 0.1f && rain > 0.1f
             ? amount * (BFLO_DIST * precip_step_day(k + 1) / rain + (1.0f - BFLO_DIST) / steps)
             : amount / steps;
}

// A lag store: the day's amount joins the store (the sum raised to `floor`), the fraction
// `factor` of it is released and returned, the rest stays in the store.
inline float release_from_lag_store(float& store, float added, float floor, float factor) {
  const float available = std::max(floor, store + added);
  const float release = factor * available;
  store = available - release;
  return release;
}

// Slots of a hydrograph storage column that the subbasin column fills.
namespace store_slot {
constexpr int32_t route_temperature = 1;
constexpr int32_t route_water = 2;
constexpr int32_t route_sediment = 3;
constexpr int32_t route_organic_n = 4;
constexpr int32_t route_organic_p = 5;
constexpr int32_t route_nitrate = 6;
constexpr int32_t route_mineral_p = 7;
constexpr int32_t route_soluble_pesticide = 11;
constexpr int32_t route_sorbed_pesticide = 12;
constexpr int32_t route_chlorophyll_a = 13;
constexpr int32_t route_cbod = 16;
constexpr int32_t route_dissolved_oxygen = 17;
constexpr int32_t route_persistent_bacteria = 18;
constexpr int32_t route_less_persistent_bacteria = 19;
constexpr int32_t route_sand = 23;
constexpr int32_t route_silt = 24;
constexpr int32_t route_clay = 25;
constexpr int32_t route_small_aggregates = 26;
constexpr int32_t route_large_aggregates = 27;
constexpr int32_t route_surface_flow = 29;
constexpr int32_t route_lateral_flow = 30;
constexpr int32_t route_pothole_drain_flow = 31;
constexpr int32_t route_groundwater_flow = 32;
}  // namespace store_slot

// True when subbasin `s` routes its day through its landscape units: it has some, and HRUs with
// a positive mean slope length (subbasin_landscape.cpp).
bool landscape_routing_runs(int32_t s);
// After the HRUs of subbasin `s`: its landscape routing, whose result replaces the column
// `out_store` of the subbasin command.
void route_subbasin_landscape(int32_t s, int32_t out_store);

// Once column `o` of subbasin `s` holds what the subbasin hands on: the printed day values follow
// it, and the day enters the month sums and the day line (subbasin_totals.cpp).
void book_subbasin_day(int32_t s, int32_t o);

// The sub-daily part of the subbasin totals (subbasin_steps.cpp).
// The HRU `h`'s step runoff, sediment and air temperature into the step sums of subbasin `s`.
void add_hru_steps_to_subbasin(int32_t h, int32_t s);
// After the last HRU: the urban practices, then the step runoff and sediment of subbasin `s`
// through its unit hydrograph, with what falls beyond the day carried to the next.
void route_subbasin_steps(int32_t s);
// Under sub-daily routing the sediment HRU `h` hands on is what its steps carry. A practice that
// changes the day's sediment from `before` to hru_sediment_yield(h) changes the steps (soil and
// urban wash-off) in the same proportion.
void follow_day_sediment_on_steps(int32_t h, float before);
// At the end of the HRU's day under sub-daily routing: the day's sediment is the sum of its steps,
// the soil's classes scaled to the soil's steps and the urban wash-off added as silt.
void take_hru_day_sediment_from_steps(int32_t h);
// The step columns of storage `o` from the subbasin's step sums and its day column; `area_ha`
// is the subbasin's area.
void fill_subbasin_step_columns(int32_t s, int32_t o, float area_ha);

}  // namespace velk
