// The management schedule of an HRU: which operations are due today, what each operation code
// means, and the pointer that walks the schedule and wraps at its end, so that a rotation of
// several years repeats for the whole run.
#include <algorithm>
#include <iterator>
#include <span>

#include "management/management.hpp"
#include "model_state/model_state.hpp"

namespace velk {

namespace {

constexpr int32_t kEndOfYear = 17;
constexpr float kForcedHeatUnits = 999.0f;  // heat-unit value of the year-end pass

// Slot k of HRU j's schedule holds an operation; a pointer past the schedule means none.
bool slot_in_schedule(int32_t j, int32_t k) {
  return k >= 1 && k <= mgt_op_count(j) && mgt_op_code.in_range(0, k);
}

int32_t code_at_pointer(int32_t j) {
  const int32_t k = mgt_op_index(j);
  return slot_in_schedule(j, k) ? mgt_op_code(k, j) : 0;
}

// Heat-unit value against which the heat-unit operations are tested.
float heat_unit_value(int32_t j) {
  if (year_end_ops_flag == 1) return kForcedHeatUnits;
  return hru_plant_growing_flag(j) == 1 ? phuacc(j) : phubase(j);
}

// A whole number held as a real, truncated toward zero (0 when it is out of the integer range).
int32_t whole_number(float v) {
  if (!(v > -2.0e9f && v < 2.0e9f)) return 0;
  return static_cast<int32_t>(v);
}

bool plant_record(int32_t p) { return plant_db_class.in_range(0, p); }
bool fertilizer_record(int32_t f) { return fert_db_mineral_nitrogen_fraction.in_range(0, f); }
bool tillage_record(int32_t t) { return till_db_mixing_depth.in_range(0, t); }
bool pesticide_record(int32_t p) {
  return pest_db_list_index.in_range(0, p) && pest_hru_foliage.in_range(0, pest_db_list_index(p));
}

// The database records an operation uses exist; an operation naming another is skipped.
bool records_exist(int32_t code, int32_t k, int32_t j) {
  switch (code) {
    case 1: return plant_record(mgt_op_param1(k, j));
    case 3: case 11: return fertilizer_record(mgt_op_param1(k, j));
    case 4: return pesticide_record(mgt_op_param1(k, j));
    case 5: case 7: return plant_record(hru_plant_id(j));
    case 6: return tillage_record(mgt_op_param1(k, j));
    case 9: case 14: return fertilizer_record(mgt_op_param2(k, j));
    case 15: return pesticide_record(mgt_op_param1(k, j));
    default: return true;
  }
}

std::string_view plant_name(int32_t j) {
  const int32_t p = hru_plant_id(j);
  return plant_db_code.in_range(0, p) ? plant_db_code(p).view() : std::string_view{};
}

// The line of a harvest: the biomass before or after it, the yield and the season's stress days,
// and with `components` the parts of the yield of a harvest only.
void write_harvest_line(int32_t j, std::string_view label, float biomass, bool components) {
  const ManagementColumn columns[] = {
      {4, biomass},
      {8, harvest_yield_day},
      {12, hru_season_nitrogen_stress_days(j)},
      {13, hru_season_phosphorus_stress_days(j)},
      {14, hru_season_temperature_stress_days(j)},
      {15, hru_season_water_stress_days(j)},
      {16, hru_season_aeration_stress_days(j)},
      {19, harvest_grain_yield},
      {20, harvest_biomass_yield},
      {21, harvest_tuber_yield},
      {22, harvest_residue_yield},
      {23, harvest_yield_n},
      {24, harvest_yield_p},
  };
  const std::size_t stress_columns_end = 7;
  write_management_line(plant_name(j), label,
                        std::span(columns, components ? std::size(columns) : stress_columns_end));
}

// Code 1.
void plant(int32_t k, int32_t j) {
  hru_plant_growing_flag(j) = 1;
  mgt_plant_initial_biomass = mgt_op_param6(k, j);
  hru_harvest_index_target(j) = mgt_op_param7(k, j);
  mgt_plant_initial_lai = mgt_op_param5(k, j);
  hru_biomass_target(j) = mgt_op_param8(k, j) * 1000.0f;
  mgt_op_curve_number = mgt_op_param9(k, j);
  hru_tree_age(j) = mgt_op_param3(k, j);
  // a young tree's size is capped by its age; only a planting of age 0 is full-grown
  hru_tree_uncapped_flag(j) = mgt_op_param3(k, j) == 0 ? 1 : 0;
  hru_plant_id(j) = mgt_op_param1(k, j);
  // the default replaces the schedule's value for the later turns of the rotation too
  if (mgt_op_param4(k, j) < 700.0f) mgt_op_param4(k, j) = 1700.0f;
  hru_heat_units_to_maturity(j) = mgt_op_param4(k, j);
  apply_planting();
  write_management_line(plant_name(j), "PLANT");
}

// Code 2.
void irrigate(int32_t k, int32_t j) {
  hru_irrigation_source(j) = mgt_op_param2(k, j);
  hru_irrigation_source_number(j) = whole_number(mgt_op_param10(k, j));
  hru_irr_amount(j) = mgt_op_param4(k, j);
  hru_irrigation_runoff_ratio(j) = mgt_op_param7(k, j);
  hru_irr_request_flag(j) = 1;
  hru_irrigation_efficiency(j) = mgt_op_param6(k, j) < 1e-6f ? 1.0f : mgt_op_param6(k, j);
  if (hru_irrigation_source(j) <= 0) hru_irrigation_source(j) = hru_irr_source_default(j);
  if (hru_irrigation_source_number(j) <= 0) {
    hru_irrigation_source_number(j) = hru_irr_source_number_default(j) > 0
                                          ? hru_irr_source_number_default(j)
                                          : hru_subbasin(j);
  }
  // reaches and reservoirs serve the request in the routing
  if (hru_irrigation_source(j) > 2) apply_scheduled_irrigation();
  write_management_line({}, "IRRIGATE",
                        {{9, hru_irr_amount(j)},
                         {17, static_cast<float>(hru_irrigation_source(j))},
                         {18, static_cast<float>(hru_irrigation_source_number(j))}});
}

// Code 3.
void fertilize(int32_t k, int32_t j) {
  mgt_fert_id = mgt_op_param1(k, j);
  mgt_fert_amount = mgt_op_param4(k, j);
  // a share above 1 would leave layer 2 with negative pools
  mgt_fert_surface_fraction = mgt_op_param5(k, j) <= 1e-6f ? 0.2f : std::min(mgt_op_param5(k, j), 1.0f);
  apply_fertilizer();
  write_management_line(fert_db_name(mgt_fert_id).view(), "FERT",
                        {{10, mgt_fert_amount},
                         {12, fert_no3_day},
                         {13, fert_nh3_day},
                         {14, fert_orgn_day},
                         {15, fert_solp_day},
                         {16, fert_orgp_day}});
}

// Code 4.
void spray_or_work_in_pesticide(int32_t k, int32_t j) {
  hru_pesticide_flag(j) = 1;
  mgt_pest_id = mgt_op_param1(k, j);
  mgt_pest_amount = mgt_op_param4(k, j);
  mgt_pest_depth = mgt_op_param5(k, j);
  apply_pesticide();
  write_management_line(pest_db_name(mgt_pest_id).view(), "PEST",
                        {{10, mgt_pest_amount}});
}

// Code 5.
void harvest_and_kill(int32_t k, int32_t j) {
  mgt_op_curve_number = mgt_op_param4(k, j);
  mgt_harvkill_biomass_fraction = mgt_op_param5(k, j);
  mgt_harvkill_residue_fraction = mgt_op_param6(k, j);
  const float biomass_before = bio_ms(j);
  apply_harvest_and_kill();
  write_harvest_line(j, "HARV/KILL", biomass_before, false);
  phubase(j) = 0.0f;
  phuacc(j) = 0.0f;
}

// Code 6.
void till(int32_t k, int32_t j) {
  mgt_till_id = mgt_op_param1(k, j);
  mgt_op_curve_number = mgt_op_param4(k, j);
  mix_soil_layers(j, 0.0f);
  write_management_line(till_db_name(mgt_till_id).view(), "TILLAGE",
                        {{11, till_db_mixing_efficiency(mgt_till_id)}});
}

// Code 7.
void harvest_only(int32_t k, int32_t j) {
  mgt_harvest_biomass_fraction = mgt_op_param5(k, j);
  mgt_harvest_residue_fraction = mgt_op_param6(k, j);
  mgt_harvest_efficiency = mgt_op_param4(k, j) <= 0.0f ? 1.0f : mgt_op_param4(k, j);
  apply_harvest_only();
  write_harvest_line(j, "HARVEST ONLY", bio_ms(j), true);
}

// Code 8.
void kill(int32_t j) {
  apply_kill();
  write_management_line({}, "KILL");
  phubase(j) = 0.0f;
  phuacc(j) = 0.0f;
}

// Code 9. The land phase grazes every day of the period, the operation's day included; only a
// period of no days is grazed here, once.
void graze(int32_t k, int32_t j) {
  hru_grazing_manure_id(j) = mgt_op_param2(k, j);
  hru_grazing_days(j) = mgt_op_param1(k, j);
  hru_grazing_eaten(j) = mgt_op_param4(k, j);
  hru_grazing_day_counter(j) = 0;
  hru_grazing_trampled(j) = mgt_op_param5(k, j);
  hru_grazing_flag(j) = 1;
  hru_grazing_manure(j) = mgt_op_param6(k, j) <= 0.0f ? 0.95f * mgt_op_param4(k, j) : mgt_op_param6(k, j);
  if (hru_grazing_days(j) < 1) apply_daily_grazing();
  write_management_line({}, "GRAZE", {{10, hru_grazing_manure(j)}});
}

// Code 10.
void schedule_auto_irrigation(int32_t k, int32_t j) {
  hru_auto_irrigation_threshold(j) = mgt_op_param4(k, j);
  hru_auto_irrigation_runoff_ratio(j) = mgt_op_param7(k, j);
  int32_t number = whole_number(mgt_op_param10(k, j));
  if (number <= 0) number = hru_irr_source_number_default(j);
  if (number <= 0) number = hru_subbasin(j);
  hru_auto_irrigation_source_number(j) = number;
  hru_auto_irrigation_trigger(j) = mgt_op_param1(k, j) <= 0 ? 1 : mgt_op_param1(k, j);
  float efficiency = mgt_op_param5(k, j) > 1.0f ? 0.0f : mgt_op_param5(k, j);
  if (efficiency <= 0.0f) efficiency = 1.0f;
  hru_auto_irrigation_efficiency(j) = efficiency;
  hru_auto_irrigation_max_amount(j) = mgt_op_param6(k, j) < 1e-6f ? 25.4f : mgt_op_param6(k, j);
  hru_auto_irrigation_source(j) = mgt_op_param2(k, j) <= 0 ? hru_irr_source_default(j) : mgt_op_param2(k, j);
  // the automatic source becomes the HRU's source at once, so that the land phase (aquifers and
  // outside) or the routing (reaches) serves it from the next irrigation check on
  hru_irr_source_default(j) = hru_auto_irrigation_source(j);
  hru_irr_source_number_default(j) = hru_auto_irrigation_source_number(j);
  write_management_line({}, "SCHED AUTORR");
}

// Code 11.
void schedule_auto_fertilization(int32_t k, int32_t j) {
  hru_auto_fert_id(j) = mgt_op_param1(k, j);
  hru_auto_fert_method(j) = mgt_op_param2(k, j);
  hru_auto_fert_stress_threshold(j) = mgt_op_param4(k, j);
  hru_auto_fert_max_application(j) = mgt_op_param5(k, j) < 1e-6f ? 250.0f : mgt_op_param5(k, j);
  hru_auto_fert_max_year(j) = mgt_op_param6(k, j) < 1e-6f ? 350.0f : mgt_op_param6(k, j);
  hru_auto_fert_efficiency(j) = mgt_op_param7(k, j) <= 0.0f ? 1.3f : mgt_op_param7(k, j);
  hru_auto_fert_surface_fraction(j) = mgt_op_param8(k, j) <= 1e-6f ? 0.8f : mgt_op_param8(k, j);
  // without a plant there is no record to take the default target from: it stays
  const int32_t p = hru_plant_id(j);
  if (hru_auto_fert_nitrogen_target(j) < 1e-6f && plant_record(p)) {
    hru_auto_fert_nitrogen_target(j) =
        150.0f * plant_db_yield_nitrogen_fraction(p) * plant_db_radiation_use_efficiency(p);
  }
}

// Code 14.
void start_continuous_fertilizer(int32_t k, int32_t j) {
  hru_cont_fert_duration(j) = mgt_op_param1(k, j);
  hru_cont_fert_id(j) = static_cast<float>(mgt_op_param2(k, j));
  hru_cont_fert_interval(j) = mgt_op_param3(k, j);
  hru_cont_fert_amount(j) = mgt_op_param4(k, j);
  hru_cont_fert_flag(j) = 1;
  hru_cont_fert_day_counter(j) = 1;
  hru_cont_fert_interval_counter(j) = mgt_op_param3(k, j);
}

// Code 15.
void start_continuous_pesticide(int32_t k, int32_t j) {
  hru_cont_pest_id(j) = static_cast<float>(mgt_op_param1(k, j));
  hru_cont_pest_duration(j) = mgt_op_param2(k, j);
  hru_cont_pest_interval(j) = mgt_op_param3(k, j);
  hru_cont_pest_amount(j) = mgt_op_param4(k, j);
  hru_cont_pest_flag(j) = 1;
  hru_cont_pest_day_counter(j) = 0;
  hru_cont_pest_interval_counter(j) = mgt_op_param3(k, j);
}

void run_operation(int32_t code, int32_t k, int32_t j) {
  switch (code) {
    case 1: plant(k, j); break;
    case 2: irrigate(k, j); break;
    case 3: fertilize(k, j); break;
    case 4: spray_or_work_in_pesticide(k, j); break;
    case 5: harvest_and_kill(k, j); break;
    case 6: till(k, j); break;
    case 7: harvest_only(k, j); break;
    case 8: kill(j); break;
    case 9: graze(k, j); break;
    case 10: schedule_auto_irrigation(k, j); break;
    case 11: schedule_auto_fertilization(k, j); break;
    case 12: write_management_line({}, "STREET SWEEP"); break;
    case 13:
      hru_pothole_release_flag(j) = mgt_op_param1(k, j);
      write_management_line({}, "RELEASE/IMPOUND");
      break;
    case 14: start_continuous_fertilizer(k, j); break;
    case 15: start_continuous_pesticide(k, j); break;
    case 16:
      mgt_burn_factor = mgt_op_param4(k, j);
      apply_burn();
      write_management_line({}, "BURN");
      break;
    case 17: mgt_year_done_flag(j) = 1; break;
    default: break;  // not an operation: passed over
  }
}

}  // namespace

void dispatch_management_operation() {
  const int32_t j = current_hru;
  const int32_t k = mgt_op_index(j);
  if (!slot_in_schedule(j, k)) return;
  const int32_t code = mgt_op_code(k, j);
  if (records_exist(code, k, j)) run_operation(code, k, j);
  // the end-of-year marker holds the pointer until run control's year-end advance
  if (mgt_op_code(k, j) == kEndOfYear) return;
  mgt_op_index(j) = k + 1 > mgt_op_count(j) ? 1 : k + 1;
}

void run_scheduled_operations() {
  const int32_t j = current_hru;
  auto slot = [j] { return mgt_op_index(j); };
  if (!slot_in_schedule(j, slot())) return;
  // Every slot runs at most once a call; an end-of-year marker ends the day's operations.
  int32_t budget = mgt_op_count(j);
  auto dispatch = [&budget, j] {
    if (code_at_pointer(j) != kEndOfYear) --budget;
    dispatch_management_operation();
  };

  // Date operations of today, in schedule order.
  if (mgt_op_day(slot(), j) > 0) {
    while (budget > 0 && slot_in_schedule(j, slot()) && mgt_op_day(slot(), j) == day_of_year) {
      dispatch();
      if (code_at_pointer(j) == kEndOfYear) dispatch();
      if (mgt_year_done_flag(j) == 1) break;
      if (!slot_in_schedule(j, slot()) || mgt_op_day(slot(), j) <= 0) break;
    }
  }

  // Heat-unit operations whose fraction the heat units have passed.
  float h = heat_unit_value(j);
  while (budget > 0 && slot_in_schedule(j, slot()) && mgt_op_heat_fraction(slot(), j) > 0.0f &&
         h > mgt_op_heat_fraction(slot(), j)) {
    dispatch();
    h = heat_unit_value(j);
    if (code_at_pointer(j) == kEndOfYear) dispatch();
    if (mgt_year_done_flag(j) == 1) break;
  }
}

}  // namespace velk
