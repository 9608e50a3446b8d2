// The close of each HRU's day: its lines, its share of the subbasin totals and, after the
// subbasin's last HRU, the subbasin's column of the hydrograph storage and its month sums; and
// the limits on the concentrations of an HRU's water yield.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <initializer_list>

#include "land_phase/day_lines.hpp"
#include "land_phase/hydrograph_storage.hpp"
#include "land_phase/land_day_helpers.hpp"
#include "land_phase/land_phase.hpp"
#include "model_state/model_state.hpp"

namespace velk {

namespace {

// Organic N of the top soil layer of HRU h, by carbon model (kg/ha).
float topsoil_organic_n(int32_t h) {
  switch (carbon_model) {
    case 0:
      return sol_stable_organic_n(1, h) + sol_active_organic_n(1, h) + sol_fresh_organic_n(1, h);
    case 1:
      return sol_organic_nitrogen_percent(1, h) + sol_fresh_organic_n(1, h) +
             sol_manure_nitrogen(1, h);
    case 2:
      return sol_LMN(1, h) + sol_LSN(1, h) + sol_HPN(1, h) + sol_HSN(1, h) + sol_BMN(1, h);
    default:
      return 0.0f;
  }
}

// The nutrient yields enter the sums at no less than 1e-12 kg/ha; lateral nitrate below 1e-6 is
// dropped.
void floor_nutrient_yields(int32_t h) {
  auto floor = [h](auto& yield) { yield(h) = std::max(1.0e-12f, yield(h)); };
  floor(hru_surface_no3);
  floor(hru_gw_no3);
  floor(hru_lateral_no3);
  floor(hru_surface_solp);
  floor(hru_gw_solp);
  floor(hru_organic_n_yield);
  floor(hru_organic_p_yield);
  floor(hru_sediment_active_p);
  floor(hru_sediment_stable_p);
  if (hru_lateral_no3(h) < 1.0e-6f) hru_lateral_no3(h) = 0.0f;
}

// The HRU's day as the part of its subbasin's column it makes (`area` its area in the sums, ha;
// the terms as add_hru_to_subbasin forms them): the source of the columns of landscape units.
struct HruColumnTerms {
  float pesticide_dissolved, pesticide_sorbed, bacteria_persistent, bacteria_less_persistent;
  float cbod, chlorophyll_a, oxygen;
};

void record_hru_day_hydrograph(int32_t h, float area, const HruColumnTerms& t) {
  using namespace store_slot;
  auto slot = [h](int32_t k) -> float& { return hru_day_hydrograph(k, h); };
  const float volume = 10.0f * area;
  const float water = hru_water_yield(h) * volume;
  slot(route_temperature) = water * (0.75f * TMP_AV(h) + 5.0f);
  slot(route_water) = water;
  slot(route_sediment) = hru_sediment_yield(h);
  slot(route_organic_n) = hru_organic_n_yield(h) * area;
  slot(route_organic_p) =
      (hru_organic_p_yield(h) + hru_sediment_stable_p(h) + hru_sediment_active_p(h)) * area;
  slot(route_nitrate) =
      (hru_surface_no3(h) + hru_lateral_no3(h) + hru_tile_no3(h) + hru_gw_no3(h)) * area;
  slot(route_mineral_p) = (hru_gw_solp(h) + hru_surface_solp(h)) * area;
  slot(route_soluble_pesticide) = t.pesticide_dissolved;
  slot(route_sorbed_pesticide) = t.pesticide_sorbed;
  slot(route_chlorophyll_a) = t.chlorophyll_a;
  slot(route_cbod) = t.cbod;
  slot(route_dissolved_oxygen) = t.oxygen;
  slot(route_persistent_bacteria) = t.bacteria_persistent * area;
  slot(route_less_persistent_bacteria) = t.bacteria_less_persistent * area;
  slot(route_sand) = hru_sand_yield(h);
  slot(route_silt) = hru_silt_yield(h);
  slot(route_clay) = hru_clay_yield(h);
  slot(route_small_aggregates) = hru_small_aggregate_yield(h);
  slot(route_large_aggregates) = hru_large_aggregate_yield(h);
  slot(route_surface_flow) = surq_day * volume;
  slot(route_lateral_flow) = hru_lateral_flow(h) * volume;
  slot(route_pothole_drain_flow) = tile_flow_day * volume;
  slot(route_groundwater_flow) = hru_gw_flow(h) * volume;
}

// The subbasin's day sums that its HRUs add to. They are gathered in one row while the
// subbasin's HRUs run (a few cache lines instead of one line per sum) and stored back before the
// subbasin's day is closed: the same additions in the same order.
#define VELK_SUBBASIN_DAY_SUMS(X) \
  X(sub_day_precipitation) X(sub_day_rain_and_snowmelt) X(sub_day_snowmelt) X(sub_day_pet) \
  X(sub_et_day) X(sub_day_soil_water) X(sub_day_field_capacity) X(sub_day_surface_runoff) \
  X(sub_day_surface_runoff_generated) X(sub_day_transmission_loss) X(sub_day_percolation) \
  X(sub_lateral_flow_day) X(sub_tile_flow_day) X(sub_groundwater_flow_day) X(sub_day_water_yield) \
  X(sub_day_yield_temperature) X(sub_day_sediment_yield) X(sub_sand_yield_day) \
  X(sub_silt_yield_day) X(sub_clay_yield_day) X(sub_small_aggregate_yield_day) \
  X(sub_large_aggregate_yield_day) X(sub_day_organic_n) X(sub_day_organic_p) \
  X(sub_day_sediment_active_p) X(sub_day_sediment_stable_p) X(sub_day_surface_no3) \
  X(sub_lateral_nitrate_day) X(sub_day_tile_no3) X(sub_groundwater_nitrate_day) \
  X(sub_day_soluble_p) X(sub_groundwater_soluble_p_day) X(sub_day_soluble_pesticide) \
  X(sub_day_sorbed_pesticide) X(sub_persistent_bacteria_day) X(sub_less_persistent_bacteria_day) \
  X(sub_cbod_day) X(sub_chlorophyll_a_day) X(sub_dissolved_oxygen_day) X(sub_day_usle_product) \
  X(sub_top_layer_bulk_density) X(sub_topsoil_organic_n)

// A sum's place in the row: day_sum::sub_day_precipitation is that of sub_day_precipitation.
namespace day_sum {
#define VELK_DAY_SUM_PLACE(name) name,
enum : int { VELK_SUBBASIN_DAY_SUMS(VELK_DAY_SUM_PLACE) count };
#undef VELK_DAY_SUM_PLACE
}  // namespace day_sum

#define VELK_DAY_SUM_ARRAY(name) &name,
Array1<float>* const kDaySums[] = {VELK_SUBBASIN_DAY_SUMS(VELK_DAY_SUM_ARRAY)};
#undef VELK_DAY_SUM_ARRAY
#undef VELK_SUBBASIN_DAY_SUMS
static_assert(std::size(kDaySums) == 42 && day_sum::count == 42,
              "the row subbasin_day_sum_work holds every day sum");

// The row of subbasin s's day sums, taken from the sums at its first HRU.
float* subbasin_day_sums(int32_t s) {
  float* const t = subbasin_day_sum_work.data();
  if (hru_in_subbasin == 1 || subbasin_day_sum_owner != s) {
    for (std::size_t i = 0; i < std::size(kDaySums); ++i) t[i] = (*kDaySums[i])(s);
    subbasin_day_sum_owner = s;
  }
  return t;
}

// The row back into subbasin s's day sums, before anything reads them.
void store_subbasin_day_sums(int32_t s) {
  if (subbasin_day_sum_owner != s) return;
  const float* const t = subbasin_day_sum_work.data();
  for (std::size_t i = 0; i < std::size(kDaySums); ++i) (*kDaySums[i])(s) = t[i];
  subbasin_day_sum_owner = 0;
}

// Depths (mm) and loads (kg/ha) enter weighted by the HRU's share w of the subbasin; tonnes and
// milligrams enter whole.
void add_hru_to_subbasin(int32_t h, int32_t s) {
  const float w = hru_subbasin_fraction(h);
  const float volume_per_mm = hru_area_ha(h) * 10.0f;  // m3 per mm over the HRU
  const float yield = hru_water_yield(h);
  float* const sums = subbasin_day_sums(s);
  sums[day_sum::sub_day_precipitation] += hru_precipitation(h) * w;
  sums[day_sum::sub_day_rain_and_snowmelt] += precip_day * w;
  sums[day_sum::sub_day_snowmelt] += snowmelt_day * w;
  sums[day_sum::sub_day_pet] += pet_day * w;
  sums[day_sum::sub_et_day] += et_day * w;
  sums[day_sum::sub_day_soil_water] += sol_sw(h) * w;
  sums[day_sum::sub_day_field_capacity] += ProfileAWC(h) * w;
  sums[day_sum::sub_day_surface_runoff] += surq_day * w;
  sums[day_sum::sub_day_surface_runoff_generated] += SURQ_GEN(h) * w;
  sums[day_sum::sub_day_transmission_loss] += transmission_loss_day * w;
  sums[day_sum::sub_day_percolation] += hru_percolation(h) * w;
  sums[day_sum::sub_lateral_flow_day] += hru_lateral_flow(h) * w;
  sums[day_sum::sub_tile_flow_day] += tile_flow_day * w;
  sums[day_sum::sub_groundwater_flow_day] += hru_gw_flow(h) * w;
  sums[day_sum::sub_day_water_yield] += yield * w;
  sums[day_sum::sub_day_yield_temperature] += yield * w * (0.75f * TMP_AV(h) + 5.0f);

  sums[day_sum::sub_day_sediment_yield] += hru_sediment_yield(h);
  sums[day_sum::sub_sand_yield_day] += hru_sand_yield(h);
  sums[day_sum::sub_silt_yield_day] += hru_silt_yield(h);
  sums[day_sum::sub_clay_yield_day] += hru_clay_yield(h);
  sums[day_sum::sub_small_aggregate_yield_day] += hru_small_aggregate_yield(h);
  sums[day_sum::sub_large_aggregate_yield_day] += hru_large_aggregate_yield(h);

  sums[day_sum::sub_day_organic_n] += hru_organic_n_yield(h) * w;
  sums[day_sum::sub_day_organic_p] += hru_organic_p_yield(h) * w;
  sums[day_sum::sub_day_sediment_active_p] += hru_sediment_active_p(h) * w;
  sums[day_sum::sub_day_sediment_stable_p] += hru_sediment_stable_p(h) * w;
  sums[day_sum::sub_day_surface_no3] += hru_surface_no3(h) * w;
  sums[day_sum::sub_lateral_nitrate_day] += hru_lateral_no3(h) * w;
  sums[day_sum::sub_day_tile_no3] += hru_tile_no3(h) * w;
  sums[day_sum::sub_groundwater_nitrate_day] += hru_gw_no3(h) * w;
  sums[day_sum::sub_day_soluble_p] += hru_surface_solp(h) * w;
  sums[day_sum::sub_groundwater_soluble_p_day] += hru_gw_solp(h) * w;

  HruColumnTerms t{};
  const int32_t p = routed_pesticide;
  if (p > 0 && pest_hru_day_values.in_range(0, p)) {
    t.pesticide_dissolved = pest_hru_day_values(p, 1, h) + pest_hru_day_values(p, 4, h);
    t.pesticide_sorbed = pest_hru_day_values(p, 2, h);
  }
  t.bacteria_persistent = bactp_runoff_day + bactp_sediment_day;
  t.bacteria_less_persistent = bactlp_runoff_day + bactlp_sediment_day;
  const float f = surface_share_of_yield;
  t.cbod = hru_runoff_cbod(h) * 0.001f * volume_per_mm * yield * f;
  t.chlorophyll_a = volume_per_mm * 1.0e-6f * surq_day * hru_runoff_chlorophyll(h) * f;
  t.oxygen = (hru_runoff_dissolved_oxygen(h) * f + (1.0f - f) * oxygen_saturation) * yield *
             volume_per_mm * 0.001f;
  sums[day_sum::sub_day_soluble_pesticide] += t.pesticide_dissolved;
  sums[day_sum::sub_day_sorbed_pesticide] += t.pesticide_sorbed;
  sums[day_sum::sub_persistent_bacteria_day] += t.bacteria_persistent * w;
  sums[day_sum::sub_less_persistent_bacteria_day] += t.bacteria_less_persistent * w;
  sums[day_sum::sub_cbod_day] += t.cbod;
  sums[day_sum::sub_chlorophyll_a_day] += t.chlorophyll_a;
  sums[day_sum::sub_dissolved_oxygen_day] += t.oxygen;
  sums[day_sum::sub_day_usle_product] += hru_day_usle_product(h) * w;
  sums[day_sum::sub_top_layer_bulk_density] += sol_bulk_density(1, h) * w;
  sums[day_sum::sub_topsoil_organic_n] += topsoil_organic_n(h) * w;
  if (sub_landscape_routing_flag(s) > 0)
    record_hru_day_hydrograph(h, w * watershed_ha * sub_watershed_fraction(s), t);
}

// Column o of the hydrograph storage from the day sums of subbasin s (area_ha its area).
void fill_subbasin_column(int32_t s, int32_t o, float area_ha) {
  using namespace store_slot;
  std::fill_n(&route_store(1, o), route_store.extent(0), 0.0f);  // the column is contiguous
  const float volume_per_mm = 10.0f * area_ha;
  route_store(route_temperature, o) = sub_day_yield_temperature(s);
  route_store(route_water, o) = sub_day_water_yield(s) * volume_per_mm;
  route_store(route_sediment, o) = sub_day_sediment_yield(s);
  route_store(route_organic_n, o) = sub_day_organic_n(s) * area_ha;
  route_store(route_organic_p, o) =
      (sub_day_organic_p(s) + sub_day_sediment_stable_p(s) + sub_day_sediment_active_p(s)) *
      area_ha;
  route_store(route_nitrate, o) = (sub_day_surface_no3(s) + sub_lateral_nitrate_day(s) +
                                   sub_day_tile_no3(s) + sub_groundwater_nitrate_day(s)) *
                                  area_ha;
  route_store(route_mineral_p, o) =
      (sub_groundwater_soluble_p_day(s) + sub_day_soluble_p(s)) * area_ha;
  route_store(route_soluble_pesticide, o) = sub_day_soluble_pesticide(s);
  route_store(route_sorbed_pesticide, o) = sub_day_sorbed_pesticide(s);
  route_store(route_chlorophyll_a, o) = sub_chlorophyll_a_day(s);
  route_store(route_cbod, o) = sub_cbod_day(s);
  route_store(route_dissolved_oxygen, o) = sub_dissolved_oxygen_day(s);
  const float water = route_store(route_water, o);
  if (water > 0.1f) {  // bacteria travel as a concentration
    route_store(route_persistent_bacteria, o) = sub_persistent_bacteria_day(s) * area_ha / water;
    route_store(route_less_persistent_bacteria, o) =
        sub_less_persistent_bacteria_day(s) * area_ha / water;
  }
  route_store(route_sand, o) = sub_sand_yield_day(s);
  route_store(route_silt, o) = sub_silt_yield_day(s);
  route_store(route_clay, o) = sub_clay_yield_day(s);
  route_store(route_small_aggregates, o) = sub_small_aggregate_yield_day(s);
  route_store(route_large_aggregates, o) = sub_large_aggregate_yield_day(s);
  route_store(route_surface_flow, o) = sub_day_surface_runoff(s) * volume_per_mm;
  route_store(route_lateral_flow, o) = sub_lateral_flow_day(s) * volume_per_mm;
  route_store(route_pothole_drain_flow, o) = sub_tile_flow_day(s) * volume_per_mm;
  route_store(route_groundwater_flow, o) = sub_groundwater_flow_day(s) * volume_per_mm;
}

// Parts of one load, rescaled to add up to `total`; without any, the first part takes it.
void rescale_parts(std::initializer_list<Array1<float>*> parts, int32_t s, float total) {
  float sum = 0.0f;
  for (Array1<float>* p : parts) sum += (*p)(s);
  if (sum > 0.0f) {
    const float r = total / sum;
    for (Array1<float>* p : parts) (*p)(s) *= r;
  } else {
    (**parts.begin())(s) = total;
  }
}

// The printed day of subbasin s holds what its column o hands on: under sub-daily routing the
// water and sediment its steps carry, with landscape units what the units' routing lets go, its
// loads as well. The flow parts stay the HRUs' own.
void print_what_the_column_hands_on(int32_t s, int32_t o, float area_ha) {
  using namespace store_slot;
  if (!(area_ha > 0.0f)) return;
  sub_day_water_yield(s) = route_store(route_water, o) / (10.0f * area_ha);
  sub_day_sediment_yield(s) = route_store(route_sediment, o);
  if (!landscape_routing_runs(s)) return;  // the steps carry the day's classes and loads
  sub_sand_yield_day(s) = route_store(route_sand, o);
  sub_silt_yield_day(s) = route_store(route_silt, o);
  sub_clay_yield_day(s) = route_store(route_clay, o);
  sub_small_aggregate_yield_day(s) = route_store(route_small_aggregates, o);
  sub_large_aggregate_yield_day(s) = route_store(route_large_aggregates, o);
  sub_day_organic_n(s) = route_store(route_organic_n, o) / area_ha;
  rescale_parts({&sub_day_organic_p, &sub_day_sediment_stable_p, &sub_day_sediment_active_p}, s,
                route_store(route_organic_p, o) / area_ha);
  rescale_parts({&sub_day_surface_no3, &sub_lateral_nitrate_day, &sub_day_tile_no3,
                 &sub_groundwater_nitrate_day},
                s, route_store(route_nitrate, o) / area_ha);
  rescale_parts({&sub_day_soluble_p, &sub_groundwater_soluble_p_day}, s,
                route_store(route_mineral_p, o) / area_ha);
  sub_day_soluble_pesticide(s) = route_store(route_soluble_pesticide, o);
  sub_day_sorbed_pesticide(s) = route_store(route_sorbed_pesticide, o);
  sub_chlorophyll_a_day(s) = route_store(route_chlorophyll_a, o);
  sub_cbod_day(s) = route_store(route_cbod, o);
  sub_dissolved_oxygen_day(s) = route_store(route_dissolved_oxygen, o);
}

void add_subbasin_month(int32_t s, float area_ha) {
  auto add = [s](int32_t e, float value) { sub_month_sums(e, s) += value; };
  add(1, sub_day_precipitation(s));
  add(2, sub_day_snowmelt(s));
  add(3, sub_day_surface_runoff(s));
  add(4, sub_day_water_yield(s));
  add(5, sub_day_pet(s));
  add(6, sub_et_day(s));
  add(7, area_ha > 0.0f ? sub_day_sediment_yield(s) / area_ha : 0.0f);
  add(8, sub_day_organic_n(s));
  add(9, sub_day_organic_p(s));
  add(10, sub_day_surface_no3(s));
  add(11, sub_day_soluble_p(s));
  add(12, sub_groundwater_flow_day(s));
  add(13, sub_day_percolation(s));
  add(14, sub_day_sediment_active_p(s) + sub_day_sediment_stable_p(s));
  add(15, sub_lateral_flow_day(s));
  add(16, sub_lateral_nitrate_day(s));
  add(17, sub_groundwater_nitrate_day(s));
  add(18, sub_day_tile_no3(s));
}

// After the subbasin's last HRU: its storage column, step columns, month sums and day line.
void close_subbasin_day(int32_t s) {
  const int32_t o = command_out_store;
  const float area_ha = watershed_ha * sub_watershed_fraction(s);
  store_subbasin_day_sums(s);
  if (rainfall_runoff_routing_option > 1) route_subbasin_steps(s);
  sub_day_yield_temperature(s) =
      sub_day_water_yield(s) > no_temperature_yield_depth
          ? sub_day_yield_temperature(s) / sub_day_water_yield(s)
          : 0.0f;
  // The depths of the day sums are already depths over the whole subbasin: the sum of each HRU's
  // depth times its share of the subbasin's area.
  fill_subbasin_column(s, o, area_ha);
  if (rainfall_runoff_routing_option > 1) fill_subbasin_step_columns(s, o, area_ha);
  sub_previous_day_pet(s) = sub_day_pet(s);
  // When the landscape routing replaces the column, it adds the final column to the pass totals
  // and books the day.
  if (landscape_routing_runs(s)) return;
  accumulate_command_summary();
  book_subbasin_day(s, o);
}

void end_hru_day(int32_t h) {
  SA_IRR(h) = 0.0f;
  hru_deep_irrigation_withdrawal(h) = 0.0f;
  hru_pending_irrigation(h) = 0.0f;
  pot_inflow(h) = 0.0f;
  pot_sed_in(h) = 0.0f;
  pot_sand_in(h) = 0.0f;
  pot_silt_in(h) = 0.0f;
  pot_clay_in(h) = 0.0f;
  pot_small_aggregates_in(h) = 0.0f;
  pot_large_aggregates_in(h) = 0.0f;
  hru_previous_mean_temperature(h) = TMP_AV(h);
}

// The HRU's step precipitation into its subbasin's steps, by its share of the subbasin.
void add_step_precipitation(int32_t h, int32_t s) {
  const int32_t n = day_step_count();
  if (n < 1) return;
  const float w = hru_subbasin_fraction(h);
  // Without sub-daily rain in the land phase the HRU's steps stay +0: a finite share adds a zero,
  // which leaves each sum as it is.
  if (rainfall_runoff_routing_option < 1 && std::isfinite(w)) return;
  // Both arrays store the HRU (subbasin) index fastest: a step is one row further on.
  const float* from = &hru_step_precipitation(h, 1);
  float* to = &sub_step_precip(s, 1);
  const std::ptrdiff_t from_row = hru_step_precipitation.extent(0);
  const std::ptrdiff_t to_row = sub_step_precip.extent(0);
  for (int32_t k = 1;; ++k) {
    *to += *from * w;
    if (k == n) break;
    to += to_row;
    from += from_row;
  }
}

}  // namespace

void book_subbasin_day(int32_t s, int32_t o) {
  const float area_ha = watershed_ha * sub_watershed_fraction(s);
  const bool replaced = rainfall_runoff_routing_option == 3 || landscape_routing_runs(s);
  const float water = sub_day_water_yield(s), sediment = sub_day_sediment_yield(s);
  if (replaced) print_what_the_column_hands_on(s, o, area_ha);
  if (year_index <= skip_years) return;
  // The watershed's day holds the HRUs' yields: it takes the subbasin's change too, so that the
  // run summary's water and sediment yields are what the subbasins hand on.
  if (replaced && basin_day_values.extent() >= 12) {
    // (what the subbasins hand on is never below zero, the difference of the sums may round so)
    basin_day_values(6) =
        std::max(0.0f, basin_day_values(6) + (sub_day_water_yield(s) - water) * sub_watershed_fraction(s));
    basin_day_values(12) += sub_day_sediment_yield(s) - sediment;
  }
  add_subbasin_month(s, area_ha);
  if (print_code != 1) return;
  // the day line is the subbasin of the current HRU: its last
  const int32_t h = current_hru;
  current_hru = sub_first_hru(s) + sub_hru_count(s) - 1;
  write_subbasin_day();
  current_hru = h;
}

void close_hru_day() {
  const int32_t h = current_hru;
  const int32_t s = command_num1;
  if ((print_code == 1 || print_code == 3) && year_index > skip_years) write_hru_day();
  if ((print_code == 1 || print_code == 3) && year_index > skip_years) write_impoundment_day();
  // The day's harvest yield belongs to this HRU and day only, printed or not.
  harvest_yield_day = 0.0f;
  if (s < 1) return;
  floor_nutrient_yields(h);
  add_hru_to_subbasin(h, s);
  add_step_precipitation(h, s);
  if (rainfall_runoff_routing_option > 1) add_hru_steps_to_subbasin(h, s);
  if (hru_in_subbasin == sub_hru_count(s)) close_subbasin_day(s);
  end_hru_day(h);
}

float concentration_cap_ratio(float concentration, float limit) {
  return limit > 0.0f && concentration > limit ? limit / concentration : 1.0f;
}

namespace {

float sum_of(std::initializer_list<float*> parts) {
  float sum = 0.0f;
  for (const float* p : parts) sum += *p;
  return sum;
}

// Scales the parts of one group of the yield, whose concentration is `concentration` (mg/L), down
// to `limit`, so that they keep their shares.
void cap_group(std::initializer_list<float*> parts, float concentration, float limit) {
  const float r = concentration_cap_ratio(concentration, limit);
  if (r < 1.0f)
    for (float* p : parts) *p *= r;
}

}  // namespace

void cap_yield_concentrations() {
  const int32_t h = current_hru;
  const float yield = hru_water_yield(h);
  if (yield <= 0.1f) return;
  const float a = 100.0f / yield;  // kg/ha to mg/L
  const float area = hru_area_ha(h);
  // Sediment (t; 1000 t/ha is kg/ha) with its particle classes.
  if (area > 0.0f)
    cap_group({&hru_sediment_yield(h), &hru_sand_yield(h), &hru_silt_yield(h), &hru_clay_yield(h),
               &hru_small_aggregate_yield(h), &hru_large_aggregate_yield(h)},
              1000.0f * a * hru_sediment_yield(h) / area, hru_max_sed_conc(h));
  // Tile flow is part of the water yield, so its nitrate is part of the yield's nitrate.
  const std::initializer_list<float*> nitrate = {&hru_surface_no3(h), &hru_lateral_no3(h),
                                                 &hru_tile_no3(h), &hru_gw_no3(h)};
  cap_group(nitrate, sum_of(nitrate) * a, hru_max_no3_conc(h));
  const std::initializer_list<float*> soluble_p = {&hru_surface_solp(h), &hru_gw_solp(h)};
  cap_group(soluble_p, sum_of(soluble_p) * a, hru_max_solp_conc(h));
  cap_group({&hru_organic_n_yield(h)}, hru_organic_n_yield(h) * a, hru_max_orgn_conc(h));
  const std::initializer_list<float*> sediment_p = {
      &hru_organic_p_yield(h), &hru_sediment_active_p(h), &hru_sediment_stable_p(h)};
  cap_group(sediment_p, sum_of(sediment_p) * a, hru_max_sed_p_conc(h));
}

}  // namespace velk
