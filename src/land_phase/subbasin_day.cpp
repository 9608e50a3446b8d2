// The subbasin command's day: every HRU of the subbasin through its fixed sequence of steps, then,
// for a subbasin with landscape units, its landscape routing (subbasin_landscape.cpp).
#include <algorithm>
#include <cmath>

#include "land_phase/land_day_helpers.hpp"
#include "land_phase/land_phase.hpp"
#include "management/management.hpp"
#include "model_state/model_state.hpp"

namespace velk {

namespace {

// A tilled HRU counts as freshly tilled for 30 days (carbon model 2).
void advance_tillage_counter(int32_t h) {
  if (carbon_model != 2 || hru_tillage_active_flag(h) != 1) return;
  if (hru_days_since_tillage(h) < 30) {
    ++hru_days_since_tillage(h);
  } else {
    hru_tillage_active_flag(h) = 0;
    hru_days_since_tillage(h) = 0;
  }
}

void record_rotation_plant(int32_t h) {
  if (mgt_crop_index(h) < 1) mgt_crop_index(h) = 1;
  if (rotation_plant_id.in_range(0, mgt_crop_index(h)))
    rotation_plant_id(mgt_crop_index(h), h) = hru_plant_id(h);
}

bool is_water_body(int32_t h) {
  const int32_t plant = hru_plant_id(h);
  return plant != 0 && plant_db_code.in_range(0, plant) && plant_db_code(plant).view() == "WATR";
}

void accumulate_heat_units(int32_t h) {
  const float annual = sub_annual_heat_units(hru_subbasin(h));
  if (TMP_AV(h) > 0.0f && annual > 0.01f) phubase(h) += TMP_AV(h) / annual;
}

// The retention parameter of the plant-evapotranspiration curve-number methods follows the day's
// water balance of the HRU.
void update_cn_retention(int32_t h) {
  if (cn_method != 1 && cn_method != 2) return;
  const float r = hru_cn_retention(h);
  const float r_max = hru_cn_retention_max(h);
  const float k = sub_cn_coefficient(hru_subbasin(h));
  // At no retention room (r_max 0, curve number 100) the evaporative recovery vanishes.
  const float recovery = r_max > 0.0f ? std::exp(-k * r / r_max) : 0.0f;
  float next = r + pet_day * recovery - precip_day + surq_day + tile_flow_day +
               hru_lateral_flow(h) + hru_percolation(h);
  if (cn_method == 2) next = std::min(next, cn_retention_cap * r_max);
  hru_cn_retention(h) = next;
}

void run_continuous_operations(int32_t h) {
  if (hru_cont_fert_flag(h) == 1) {
    ++hru_cont_fert_day_counter(h);
    apply_continuous_fertilizer();
  }
  if (hru_cont_pest_flag(h) == 1) {
    ++hru_cont_pest_day_counter(h);
    apply_continuous_pesticide();
  }
  if (hru_grazing_flag(h) == 1) {
    ++hru_grazing_day_counter(h);
    apply_daily_grazing();
  }
}

void cycle_soil_nutrients(int32_t h) {
  switch (carbon_model) {
    case 0:
      mineralize_soil_nutrients();
      break;
    case 1:
      cycle_soil_carbon_simple();
      break;
    case 2:
      cycle_soil_carbon_pools();
      break;
    default:
      break;
  }
  nitrify_and_volatilize();
  if (p_sorption_model == 1)
    transform_mineral_p_fixed();
  else
    transform_mineral_p_dynamic();
  const int32_t layer = hru_septic_biozone_layer(h);
  if (hru_septic_status(h) != 0 && current_year >= hru_septic_start_year(h) && layer >= 1 &&
      layer <= hru_soil_layer_count(h) && sol_temperature(layer, h) > 0.0f)
    simulate_septic_biozone();
}

void compute_sediment_attached_losses(int32_t h) {
  if (!(SURQ_GEN(h) > 0.0f && peak_flow_rate > 1.0e-6f && precip_day > 0.0f)) return;
  compute_enrichment_ratio(0);
  if (hru_sediment_yield(h) > 0.0f) compute_sorbed_pesticide_loss(0);
  switch (carbon_model) {
    case 0:
      compute_sediment_organic_n_loss(0);
      break;
    case 1:
      compute_sediment_organic_loss_simple(0);
      break;
    case 2:
      compute_sediment_organic_loss_pools(0);
      break;
    default:
      break;
  }
  compute_sediment_p_loss(0);
}

void apply_edge_of_field_practices(int32_t h) {
  if (hru_filter_strip_flag(h) > 0.0f) {
    apply_filter_strip();
    if (hru_buffer_width(h) > 0.0f) reduce_buffer_nitrate();
  }
  if (hru_filter_strip_flag(h) == 0.0f && hru_buffer_width(h) > 0.0f) {
    apply_riparian_buffer();
    reduce_buffer_nitrate();
  }
  if (waterway_flag(h) == 1.0f) route_grassed_waterway();
  if (bmp_efficiency_flag(h) == 1.0f) apply_bmp_removal_efficiencies();
}

void compute_water_yield(int32_t h) {
  float yield = hru_gw_flow(h) + hru_deep_gw_flow(h);
  yield += surq_day;
  yield += hru_lateral_flow(h);
  yield += tile_flow_day;
  hru_water_yield(h) = std::max(0.0f, yield);
  surface_share_of_yield = hru_water_yield(h) > 0.0f ? surq_day / hru_water_yield(h) : 0.0f;
}

// The lines of HRU h's elements of an array whose last index is the HRU (they lie together).
template <typename Rows>
void prefetch_hru_row(const Rows& a, int32_t h) {
  if (h < 1 || h > a.extent(Rows::rank - 1)) return;
  prefetch_lines(a.last_index_start(h), a.last_index_share());
}

template <typename T>
void prefetch_element(const T& element) {
  prefetch_line(reinterpret_cast<const char*>(&element));
}

// Ask, in two parts during an HRU's day, for the lines of HRU h (the next) that its day reads
// outside its records, whose lines the start of the day asked for: in two parts, so that the
// requests do not queue behind one another, and late enough that the slot and the flags read
// from the records wait for nothing. Hints; nothing for an HRU that does not exist.
// The first part: the soil rows kept apart, this month's water use, today's slots of the 30-day
// records and the next operation of its schedule ...
void prefetch_hru_soil_rows(int32_t h) {
  if (h > hru_count) return;
  for (const auto* rows : {&sol_no3, &sol_ammonium, &sol_solp, &sol_wilting_point, &sol_porosity,
                           &sol_percolation, &sol_lateral_flow, &sol_percolation_time,
                           &sol_saturated_conductivity, &sol_st_previous_day}) {
    prefetch_hru_row(*rows, h);
  }
  if (hru_shallow_water_use.in_range(0, current_month)) {
    prefetch_element(hru_shallow_water_use(current_month, h));
    prefetch_element(hru_deep_water_use(current_month, h));
    prefetch_element(hru_pond_water_use(current_month, h));
  }
  if (hru_30day_water_balance.in_range(0, thirty_day_slot)) {
    prefetch_element(hru_30day_water_balance(thirty_day_slot, h));
    prefetch_element(hru_30day_pet(thirty_day_slot, h));
  }
  if (const int32_t slot = mgt_op_index(h); mgt_op_day.in_range(0, slot)) {
    prefetch_element(mgt_op_day(slot, h));
    prefetch_element(mgt_op_code(slot, h));
    prefetch_element(mgt_op_heat_fraction(slot, h));
  }
}

// ... the second: its month sums, its lag stores and its pesticide.
void prefetch_hru_yield_rows(int32_t h) {
  if (h > hru_count) return;
  for (const auto* rows : {&hru_month_sums, &impound_month_sums, &hru_surface_lag_store})
    prefetch_hru_row(*rows, h);
  if (hru_pesticide_flag(h) != 1) return;
  prefetch_hru_row(pest_hru_lag_store, h);
  prefetch_hru_row(pest_hru_day_values, h);
  prefetch_hru_row(pest_hru_runoff_yield, h);
  prefetch_hru_row(pest_hru_sediment_yield, h);
  // the pesticide of one layer lies apart from that of the next
  const int32_t count = std::min(pesticide_count, sol_pesticide.extent(0));
  if (count < 1 || !sol_pesticide.in_range(1, h)) return;
  const int32_t last = std::min(hru_soil_layer_count(h), sol_pesticide.upper(2));
  for (int32_t ly = sol_pesticide.lower(2); ly <= last; ++ly) {
    prefetch_lines(&sol_pesticide(1, h, ly), count);
    prefetch_lines(&sol_pesticide_partition(1, h, ly), count);
  }
}

// Steps 5 to 44 of the day of a land HRU.
void run_land_hru_day(int32_t h) {
  accumulate_heat_units(h);
  apply_scheduled_conservation_ops();
  compute_albedo();
  compute_soil_temperature();
  compute_surface_runoff();
  infiltration_day = std::max(0.0f, precip_day - SURQ_GEN(h));
  if (mgt_year_done_flag(h) == 0) run_scheduled_operations();
  if (hru_auto_irrigation_threshold(h) > 1.0e-6f && hru_irr_source_default(h) > 2)
    apply_auto_irrigation();
  percolate_soil_profile();
  prefetch_hru_soil_rows(h + 1);
  compute_potential_et();
  compute_actual_et();
  update_moisture_index();
  update_cn_retention(h);
  run_continuous_operations(h);
  simulate_plant_day();
  prefetch_hru_yield_rows(h + 1);
  if (hru_plant_growing_flag(h) == 1) update_plant_dormancy();
  et_day = transpiration_day + soil_evap_day + canopy_evap_day;
  cycle_soil_nutrients(h);
  compute_shallow_groundwater();
  compute_deep_aquifer_flow();
  if (precip_day >= 2.54f) wash_off_pesticide();
  decay_pesticide();
  leach_pesticide();
  compute_sediment_attached_losses(h);
  add_rainfall_nitrogen();
  move_nitrate();
  move_soluble_p();
  simulate_land_bacteria();
  if (hru_urban_type(h) > 0) {
    if (rainfall_runoff_routing_option >= 3)
      compute_urban_runoff_quality_substep();
    else
      compute_urban_runoff_quality_daily();
  }
  compute_subsurface_sediment();
  compute_groundwater_soluble_p();
  compute_groundwater_nitrate();
  lag_surface_constituents();
  lag_lateral_flow();
  const float before_practices = hru_sediment_yield(h);
  apply_edge_of_field_practices(h);
  follow_day_sediment_on_steps(h, before_practices);
  compute_water_yield(h);
  simulate_hru_wetland();
  if (rainfall_runoff_routing_option >= 3)
    route_hru_to_pond_substep();
  else
    route_hru_to_pond_daily();
  if (pot_fraction(h) > 0.0f) simulate_pothole();
  if (hru_max_sed_conc(h) + hru_max_no3_conc(h) + hru_max_solp_conc(h) + hru_max_orgn_conc(h) +
          hru_max_sed_p_conc(h) >
      1.0e-6f) {
    const float before_caps = hru_sediment_yield(h);
    cap_yield_concentrations();
    follow_day_sediment_on_steps(h, before_caps);
  }
  // under sub-daily routing the steps carry the day's sediment: the day is their sum
  if (rainfall_runoff_routing_option >= 3) take_hru_day_sediment_from_steps(h);
  // chlorophyll-a, CBOD and oxygen are concentrations of the day's water yield, so they follow it
  compute_runoff_water_quality();
  withdraw_aquifer_water_use();
  empty_hook();
  hru_surface_runoff_day(h) = surq_day;
}

}  // namespace

void run_subbasin_land_day() {
  const int32_t s = command_num1;
  const int32_t out_store = command_out_store;
  current_hru = sub_first_hru(s);
  prepare_subbasin_substeps();
  hru_in_subbasin = 1;
  const int32_t n = sub_hru_count(s);
  for (int32_t i = 1; i <= n; ++i) {
    const int32_t h = current_hru;
    // the next HRU's records now, its other lines during this day
    prefetch_hru_records(h + 1);
    advance_tillage_counter(h);
    reset_hru_day();
    record_rotation_plant(h);
    if (is_water_body(h)) {
      evaporate_water_hru();
      prefetch_hru_soil_rows(h + 1);
      prefetch_hru_yield_rows(h + 1);
    } else {
      run_land_hru_day(h);
    }
    accumulate_hru_outputs();
    close_hru_day();
    hru_irrigation_applied(h) = 0.0f;
    ++current_hru;
    ++hru_in_subbasin;
  }
  if (landscape_routing_runs(s)) route_subbasin_landscape(s, out_store);
}

}  // namespace velk
