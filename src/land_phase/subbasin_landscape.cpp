// The landscape routing of a subbasin: its upland unit routed across its lowland unit through
// four pseudo storages of the hydrograph storage.
#include <algorithm>
#include <string>

#include "land_phase/hydrograph_storage.hpp"
#include "land_phase/land_day_helpers.hpp"
#include "land_phase/land_phase.hpp"
#include "model_state/model_state.hpp"
#include "platform/fatal_error.hpp"

namespace velk {

namespace {

float mean_slope_length(int32_t s) {
  const int32_t n = sub_hru_count(s);
  if (n <= 0) return 0.0f;
  float sum = 0.0f;
  for (int32_t j = 1; j <= n; ++j) sum += SlpLgth(sub_first_hru(s) + j - 1);
  return sum / static_cast<float>(n);
}

// The landscape pseudo storages lie above every storage number of the configuration, and their
// command-table entries after its last line.
int32_t largest_configured_store() {
  int32_t largest = 0;
  for (int32_t j = 1; j <= command_count; ++j) largest = std::max(largest, ic(j));
  return largest;
}

void record_landscape_entry(int32_t row, int32_t store, int32_t num1, int32_t num2) {
  ic(row) = store;
  inum1(row) = num1;
  inum2(row) = num2;
}

// The step columns of column o share out its day: each slot as its own step series shared it,
// or as the steps share the water when that series is empty (evenly when they hold no water);
// bacteria are counts in the steps, the day's concentration times the step's water.
void share_day_over_steps(int32_t o) {
  const int32_t n = day_step_count();
  if (n < 1) return;
  auto step_sum = [o, n](int32_t k) {
    float sum = 0.0f;
    for (int32_t i = 1; i <= n; ++i) sum += route_store_step(k, o, i);
    return sum;
  };
  const float even = 1.0f / static_cast<float>(n);
  const float water = route_store(2, o);
  // Water first: the other slots follow its new steps when their own series is empty.
  for (int32_t k = 2; k <= route_store_step.extent(0); ++k) {
    if (k == 18 || k == 19) continue;
    const float own = step_sum(k);
    const float day = route_store(k, o);
    const bool by_water = k != 2 && water > 0.0f;
    for (int32_t i = 1; i <= n; ++i) {
      float& x = route_store_step(k, o, i);
      if (own > 0.0f)
        x = day * (x / own);
      else
        x = day * (by_water ? route_store_step(2, o, i) / water : even);
    }
  }
  for (int32_t k : {18, 19})
    for (int32_t i = 1; i <= n; ++i) route_store_step(k, o, i) = route_store(k, o) * route_store_step(2, o, i);
}

// Under sub-daily routing the subbasin's column `plain` holds what its steps carry: the water,
// sediment and flow parts of the steps after the subbasin's unit hydrograph. The two unit columns
// (`base`, `base` + 1), built from the HRUs' days, are scaled slot by slot so that together they
// hold the same; a slot the units lack goes to them by their areas.
void take_unit_days_from_steps(int32_t s, int32_t base, int32_t plain) {
  using namespace store_slot;
  const float both_km2 = unit_area_km2(s, 1) + unit_area_km2(s, 2);
  const float lowland_share = both_km2 > 0.0f ? unit_area_km2(s, 2) / both_km2 : 0.0f;
  for (const int32_t slot : {route_water, route_sediment, route_surface_flow, route_lateral_flow,
                             route_pothole_drain_flow, route_groundwater_flow}) {
    float& upland = route_store(slot, base);
    float& lowland = route_store(slot, base + 1);
    const float units = upland + lowland;
    const float day = route_store(slot, plain);
    if (units > 0.0f) {
      const float r = day / units;
      upland *= r;
      lowland *= r;
    } else {
      upland = day * (1.0f - lowland_share);
      lowland = day * lowland_share;
    }
  }
}

// What subbasin s's HRUs add today to the watershed's surface runoff and lateral flow (mm over
// the watershed), read before the landscape route runs the lowland's soils again.
struct GeneratedFlows {
  float surface = 0.0f;
  float lateral = 0.0f;
};
GeneratedFlows generated_flows(int32_t s) {
  GeneratedFlows g;
  const int32_t first = sub_first_hru(s);
  for (int32_t h = first; h < first + sub_hru_count(s); ++h) {
    g.surface += SURQ_GEN(h) * hru_watershed_fraction(h);
    g.lateral += hru_lateral_flow(h) * hru_watershed_fraction(h);
  }
  return g;
}

// The part of `kept` (mm over the watershed), with what is still to be taken, that today's
// `generated` flow of the subbasin can give; the rest waits in `unbooked` for the next days.
float take_kept_part(float kept, float generated, float& unbooked) {
  unbooked += kept;
  const float taken = std::min(unbooked, std::max(0.0f, generated));
  unbooked -= taken;
  return taken;
}

// The run-on that the lowland keeps enters the watershed's day where the basin's water table can
// hold it: what its soils keep comes off the surface runoff and lateral flow it arrived as, and
// the ground water that joins its aquifers' recharge is a loss of the routed flows beside the
// transmission losses, which feed the recharge as well. The table then adds up to the water
// yield that the subbasin hands on. The runoff is counted as the HRUs generate it and reaches
// the lowland after its lag, so the lowland can keep more on a day than the subbasin generated:
// that part comes off the subbasin's next days, and no printed flow goes below zero. The parts
// follow the simulated flows alone, so warm-up years leave the later days as they are.
void book_kept_runon(int32_t s, const RunOnKept& kept, const GeneratedFlows& generated) {
  if (!(watershed_ha > 0.0f)) return;
  const float mm_per_m3 = 1.0f / (10.0f * watershed_ha);
  const float surface = take_kept_part(kept.surface * mm_per_m3, generated.surface, sub_runon_surface_unbooked(s));
  const float lateral = take_kept_part(kept.lateral * mm_per_m3, generated.lateral, sub_runon_lateral_unbooked(s));
  if (year_index <= skip_years || forecast_active_flag != 0 || basin_day_values.extent() < 38) return;
  // (the subbasin's share of the watershed's sums holds what is taken, up to their rounding)
  basin_day_values(3) = std::max(0.0f, basin_day_values(3) - surface);
  basin_day_values(4) = std::max(0.0f, basin_day_values(4) - lateral);
  basin_day_values(38) += kept.recharge * mm_per_m3;
}

}  // namespace

bool landscape_routing_runs(int32_t s) {
  return sub_landscape_routing_flag(s) > 0 && sub_hru_count(s) > 0 && mean_slope_length(s) > 0.0f;
}

// The upland unit (1) of subbasin s is routed across its lowland unit (2) through four pseudo
// storages: B unit 1, B + 1 unit 2, B + 2 unit 1 after crossing unit 2, B + 3 their sum, which
// replaces the subbasin's column `out_store`. The route's part switches stay those of the
// subbasin command's own line (its fifth integer field and its flags).
void route_subbasin_landscape(int32_t s, int32_t out_store) {
  const int32_t n = sub_hru_count(s);
  const int32_t first = sub_first_hru(s);
  const float length = mean_slope_length(s);
  const int32_t base = largest_configured_store() + 4 * (s - 1) + 1;
  const int32_t row = command_count + 4 * (s - 1) + 1;
  if (base + 3 > route_store.extent(1) || row + 3 > ic.extent())
    fatal("", 0, "no room for the landscape routing storages of subbasin " + std::to_string(s));

  current_subbasin = s;
  command_num1 = 1;
  command_num2 = s;
  command_out_store = base;
  build_routing_unit_hydrograph();

  command_out_store = base + 1;
  command_num1 = 2;
  // The lowland unit is the area of the HRUs that carry a landscape-unit code: its shares are
  // shares of that area.
  float area = 0.0f;
  for (int32_t h = first; h < first + n; ++h)
    if (hru_landscape_unit_code(h) != 0) area += hru_area_km2(h);
  unit_area_km2(s, 2) = area;
  build_routing_unit_hydrograph();
  if (rainfall_runoff_routing_option == 3) take_unit_days_from_steps(s, base, out_store);
  command_out_store = base;
  accumulate_command_summary();
  record_landscape_entry(row, base, 1, s);
  command_out_store = base + 1;
  accumulate_command_summary();
  record_landscape_entry(row + 1, base + 1, 2, s);

  command_num2 = base;
  command_out_store = base + 2;
  command_num1 = 2;
  command_num3 = s;
  command_real = 1.0f;
  float slope = 0.0f;
  float erodibility = 0.0f;
  for (int32_t j = 1; j <= n; ++j) {
    const int32_t h = first + j - 1;
    slope += hru_slope(h);
    erodibility += USLE_K(h) * unit_hru_fraction(2, h);
  }
  unit_usle_k(s, 2) = erodibility;
  unit_slope_length(s, 2) = length;
  unit_slope(s, 2) = slope / static_cast<float>(n);
  unit_transport_coef(s, 2) = 50.0f;
  // The same unit as the width of the configuration's landscape routes: area (km2) x 100 / m.
  unit_width(s, 2) = unit_area_km2(s, 1) * 100.0f / length;
  const GeneratedFlows generated = generated_flows(s);
  book_kept_runon(s, route_landscape_flow(1), generated);
  accumulate_command_summary();
  record_landscape_entry(row + 2, base + 2, 2, base);
  inum3(row + 2) = s;

  command_num1 = base + 2;
  command_num2 = base + 1;
  command_out_store = base + 3;
  add_hydrographs();
  accumulate_command_summary();
  record_landscape_entry(row + 3, base + 3, base + 2, base + 1);

  for (int32_t k = 1; k <= route_store.extent(0); ++k)
    route_store(k, out_store) = route_store(k, base + 3);
  // the same no-temperature rule as the subbasin's own column
  const float subbasin_ha = watershed_ha * sub_watershed_fraction(s);
  if (!(route_store(2, out_store) > no_temperature_yield_depth * 10.0f * subbasin_ha))
    route_store(1, out_store) = 0.0f;
  if (rainfall_runoff_routing_option > 1) share_day_over_steps(out_store);
  // The subbasin's own column enters its pass totals and its printed day with the values it
  // hands on.
  command_out_store = out_store;
  accumulate_command_summary();
  book_subbasin_day(s, out_store);
  command_out_store = base + 3;
}

}  // namespace velk
