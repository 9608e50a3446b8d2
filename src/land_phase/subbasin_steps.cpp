// The sub-daily part of the subbasin totals: the HRUs' step runoff and sediment, their routing
// through the subbasin's unit hydrograph, the hourly air temperature and the step columns of the
// subbasin's storage.
#include <algorithm>
#include <cmath>

#include "land_phase/land_day_helpers.hpp"
#include "land_phase/land_phase.hpp"
#include "model_state/model_state.hpp"

namespace velk {

namespace {

// Step sums below this are stored as 0.
constexpr float tiny_step_sum = 1.0e-20f;

void add_step(Array2<float>& sums, int32_t s, int32_t k, float value) {
  float& sum = sums(s, k);
  sum += value;
  if (sum < tiny_step_sum) sum = 0.0f;
}

// Under sub-daily routing the reach routes the steps: the day's water, sediment and flow parts are
// what the steps carry (the runoff routed through the unit hydrograph, with what it carries over
// from the day before), and the day's bacteria concentrations keep their amounts in that water.
void take_day_from_steps(int32_t o, int32_t n) {
  using namespace store_slot;
  float sums[route_groundwater_flow + 1] = {};
  for (int32_t k = 1; k <= n; ++k)
    for (const int32_t slot : {route_water, route_sediment, route_surface_flow, route_lateral_flow,
                               route_pothole_drain_flow, route_groundwater_flow})
      sums[slot] += route_store_step(slot, o, k);
  const float water = route_store(route_water, o);
  for (const int32_t slot : {route_persistent_bacteria, route_less_persistent_bacteria}) {
    const float amount = route_store(slot, o) * water;
    route_store(slot, o) = sums[route_water] > 0.1f ? amount / sums[route_water] : 0.0f;
    for (int32_t k = 1; k <= n; ++k)
      route_store_step(slot, o, k) = route_store(slot, o) * route_store_step(route_water, o, k);
  }
  for (const int32_t slot : {route_water, route_sediment, route_surface_flow, route_lateral_flow,
                             route_pothole_drain_flow, route_groundwater_flow})
    route_store(slot, o) = sums[slot];
}

}  // namespace

float interpolate_hourly_temperature(float hour, int32_t hru) {
  if (hour == 3.0f) hru_hourly_curve_min_temperature(hru) = TMP_MN(hru);
  if (hour == 15.0f) hru_hourly_curve_max_temperature(hru) = TMP_MX(hru);
  const float mn = hru_hourly_curve_min_temperature(hru);
  const float mx = hru_hourly_curve_max_temperature(hru);
  return ((mx + mn) + (mx - mn) * std::cos(0.2618f * (hour - 15.0f))) / 2.0f;
}

void add_hru_steps_to_subbasin(int32_t h, int32_t s) {
  const float w = hru_subbasin_fraction(h);
  const bool to_practices = hru_urban_bmp_drain_flag(h) == 1;
  Array2<float>& runoff_sums = to_practices ? sub_step_bmp_runoff : sub_step_surface_runoff;
  Array2<float>& sediment_sums = to_practices ? sub_step_bmp_sediment : sub_step_sediment;
  const int32_t n = day_step_count();
  for (int32_t k = 1; k <= n; ++k) {
    // Runoff is a depth weighted by the HRU's share; sediment is a mass and enters whole.
    add_step(runoff_sums, s, k, (runoff_step_day(k) + hru_step_impervious_runoff(k)) * w);
    add_step(sediment_sums, s, k, hru_step_urban_sediment(k) + hru_step_sediment_yield(h, k));
    const float hour = static_cast<float>(k * step_minutes) / 60.0f;
    sub_step_air_temperature(s, k) += w * interpolate_hourly_temperature(hour, h);
  }
}

void follow_day_sediment_on_steps(int32_t h, float before) {
  if (rainfall_runoff_routing_option < 3 || !(before > 0.0f)) return;
  const float after = hru_sediment_yield(h);
  if (after == before) return;
  const float r = after / before;
  const int32_t n = day_step_count();
  for (int32_t k = 1; k <= n; ++k) {
    hru_step_sediment_yield(h, k) *= r;
    hru_step_urban_sediment(k) *= r;
  }
}

void take_hru_day_sediment_from_steps(int32_t h) {
  const int32_t n = day_step_count();
  float soil = 0.0f, urban = 0.0f;
  for (int32_t k = 1; k <= n; ++k) {
    soil += hru_step_sediment_yield(h, k);
    urban += hru_step_urban_sediment(k);
  }
  HruArray1<float>* const classes[] = {&hru_sand_yield, &hru_silt_yield, &hru_clay_yield,
                                       &hru_small_aggregate_yield, &hru_large_aggregate_yield};
  float in_classes = 0.0f;
  for (HruArray1<float>* c : classes) in_classes += (*c)(h);
  if (in_classes > 0.0f) {
    const float r = soil / in_classes;
    for (HruArray1<float>* c : classes) (*c)(h) *= r;
  } else {
    hru_silt_yield(h) = soil;
  }
  hru_silt_yield(h) += urban;  // street dirt washes off as silt, as by day
  hru_sediment_yield(h) = soil + urban;
}

void route_subbasin_steps(int32_t s) {
  simulate_urban_bmps();
  const int32_t n = day_step_count();
  for (int32_t k = 1; k <= n; ++k) {
    sub_step_surface_runoff(s, k) += sub_step_bmp_runoff(s, k);
    sub_step_sediment(s, k) += sub_step_bmp_sediment(s, k);
  }
  // Ordinates of the unit hydrograph, within the rows that hold them and their carry-over; the
  // work rows hold the day's n steps and the L ordinates beyond them.
  const int32_t ordinates =
      std::min({sub_unit_hydrograph_steps(s), sub_unit_hydrograph.extent(1),
                sub_step_runoff_carryover.extent(1), uh_runoff_work.extent() - n});
  const int32_t span = n + std::max(0, ordinates);
  for (int32_t i = 1; i <= span; ++i) uh_runoff_work(i) = uh_sediment_work(i) = 0.0f;
  for (int32_t k = 1; k <= n; ++k) {
    const float runoff = sub_step_surface_runoff(s, k);
    const float sediment = sub_step_sediment(s, k);
    for (int32_t j = 1; j <= ordinates; ++j) {
      const float u = sub_unit_hydrograph(s, j);
      uh_runoff_work(k + j - 1) += runoff * u;
      uh_sediment_work(k + j - 1) += sediment * u;
    }
  }
  for (int32_t j = 1; j <= ordinates; ++j) {
    uh_runoff_work(j) += sub_step_runoff_carryover(s, j);
    uh_sediment_work(j) += sub_step_sediment_carryover(s, j);
  }
  for (int32_t k = 1; k <= n; ++k) {
    sub_step_surface_runoff(s, k) = std::max(0.0f, uh_runoff_work(k));
    sub_step_sediment(s, k) = std::max(0.0f, uh_sediment_work(k));
  }
  for (int32_t j = 1; j <= ordinates; ++j) {
    sub_step_runoff_carryover(s, j) = uh_runoff_work(n + j);
    sub_step_sediment_carryover(s, j) = uh_sediment_work(n + j);
  }
}

void fill_subbasin_step_columns(int32_t s, int32_t o, float area_ha) {
  using namespace store_slot;
  const int32_t n = day_step_count();
  for (int32_t k = 1; k <= route_store_step.extent(2); ++k)
    for (int32_t slot = 1; slot <= route_store_step.extent(0); ++slot)
      route_store_step(slot, o, k) = 0.0f;
  if (n == 0) return;
  // Base flow is spread over the steps, partly after the day's rain of the subbasin's last HRU.
  // It is the yield beside the surface runoff: ground water, deep ground water, lateral and tile
  // flow, less what the HRUs' wetlands took and with what their potholes let go.
  const float base = std::max(0.0f, sub_day_water_yield(s) - sub_day_surface_runoff(s));
  const float rain = day_step_rain();
  const float steps = static_cast<float>(n);
  constexpr int32_t scaled[] = {route_organic_n,
                                route_organic_p,
                                route_nitrate,
                                route_mineral_p,
                                route_soluble_pesticide,
                                route_sorbed_pesticide,
                                route_chlorophyll_a,
                                route_cbod,
                                route_dissolved_oxygen};
  // Step flows first: the day's loads go to the steps in the shares of their water, so that the
  // steps carry the day's loads whatever the day's water yield; without step water, evenly.
  float step_water = 0.0f, step_sediment = 0.0f;
  for (int32_t k = 1; k <= n; ++k) {
    const float q = sub_step_surface_runoff(s, k) + base_flow_step_part(base, k, steps, base, rain);
    uh_runoff_work(k) = std::max(q, 0.0f);  // the routed runoff is in the steps already
    step_water += uh_runoff_work(k);
    step_sediment += sub_step_sediment(s, k);
  }
  const float volume_per_mm = 10.0f * area_ha;
  for (int32_t k = 1; k <= n; ++k) {
    sub_step_water_temperature(s, k) = 0.75f * sub_step_air_temperature(s, k) + 5.0f;
    const float q = uh_runoff_work(k);
    const float r = step_water > 0.0f ? q / step_water : 1.0f / steps;
    if (q > 0.0f) route_store_step(route_temperature, o, k) = sub_step_water_temperature(s, k);
    route_store_step(route_water, o, k) = q * 10.0f * area_ha;
    route_store_step(route_sediment, o, k) = sub_step_sediment(s, k);
    for (const int32_t slot : scaled) route_store_step(slot, o, k) = route_store(slot, o) * r;
    // the daily column holds bacteria per m3, a step column the bacteria of the step's water
    for (const int32_t slot : {route_persistent_bacteria, route_less_persistent_bacteria})
      route_store_step(slot, o, k) = route_store(slot, o) * route_store_step(route_water, o, k);
    const float sediment_share = step_sediment > 0.0f ? sub_step_sediment(s, k) / step_sediment : r;
    for (int32_t slot = route_sand; slot <= route_large_aggregates; ++slot)
      route_store_step(slot, o, k) = route_store(slot, o) * sediment_share;
    const float surface = sub_step_surface_runoff(s, k);
    route_store_step(route_surface_flow, o, k) = surface * volume_per_mm;
    const float base_share = base > 0.0f ? (q - surface) / base : 0.0f;
    for (const int32_t slot : {route_lateral_flow, route_pothole_drain_flow, route_groundwater_flow})
      route_store_step(slot, o, k) = route_store(slot, o) * base_share;
  }
  if (rainfall_runoff_routing_option == 3) take_day_from_steps(o, n);
}

}  // namespace velk
