// Start values of the model state after allocation: every array is zero or blank over its whole
// extent except a short table of start values, the calendar tables are right, and what the
// pre-scan read survives.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model_state/initial_values.hpp"
#include "model_state/model_state.hpp"

namespace velk {
namespace {

// A small watershed: every extent a different small number, so a fill bounded by the wrong
// extent shows up.
void set_small_extents() {
  hru_dim = 7;
  subbasin_dim = 3;
  reach_dim = 4;
  reservoir_dim = 2;
  route_store_dim = 9;
  soil_layer_dim = 6;
  steps_per_day = 25;
  year_dim = 4;
  plant_db_dim = 5;
  tillage_db_dim = 3;
  pesticide_db_dim = 4;
  fertilizer_db_dim = 3;
  urban_db_dim = 2;
  septic_db_dim = 2;
  pesticide_used_dim = 3;
  mgt_op_dim = 8;
  rotation_dim = 3;
  climate_gage_dim = 2;
  fig_cmd6_dim = 2;
  fig_cmd7_dim = 1;
  fig_cmd8_dim = 2;
  fig_cmd10_dim = 3;
  fig_cmd11_dim = 1;
  fig_cmd13_dim = 2;
  fig_cmd17_dim = 3;
  forecast_region_dim = 1;
  window_size = 7;
  command_dim = 11;
}

// Arrays whose start value is not zero or blank, with that value in every element.
struct StartValue {
  const char* name;
  double value;
};
const StartValue kStartValues[] = {
    {"hru_tile_no3_lag_term", 0.1},
    {"hru_climate_water_table_depth", 0.8},
    {"hru_random_roughness", 20.0},
    {"hru_auto_fert_stress_threshold", -1.0},
    {"hru_irrigation_efficiency", 1.0},
    {"hru_cn_retention_factor", 1.0},
    {"hru_water_stress_factor", 1.0},
    {"hru_wet_day_state", 1},
    {"hru_harvest_only_count", 1},
    {"hru_tillage_count", 1},
    {"sched_op_next", 1},
    {"rotation_plant_id", 1},
    {"sub_monthly_rh_flag", 1},
    {"sub_precip_class", 1},
    {"precip_file_first_read_flag", 1},
    {"temp_file_first_read_flag", 1},
    {"step_record_first_read_flag", 1},
    {"day_record_first_read_flag", 1},
    {"dated_load_first_read_flag", 1},
    {"cmd_flag3", 1},
    {"mgt_op_index", 1},
    {"pot_bottom_conductivity", -1.0},
    {"hru_pothole_release_flag", 1},
    {"sub_month_precipitation_factor", 1.0},
    {"sub_step_hours_since_rain", 100.0},
    {"sub_sedfil_filter_porosity", 0.4},
    {"rch_weir_pond_stage_coefficient", 1.0},
};
// The calendar tables hold different values in different elements; checked on their own.
const char* const kCalendarTables[] = {"month_start_days", "month_start_days_leap",
                                       "month_start_days_common"};

// Number of elements of `e` that differ from `value` (reals compared as floats).
std::size_t count_other_than(const StateEntry& e, double value) {
  std::size_t bad = 0;
  if (e.type == ElementType::Real) {
    for (std::size_t i = 0; i < e.count; ++i) {
      bad += *static_cast<const float*>(state_element(e, i)) != static_cast<float>(value);
    }
  } else if (e.type == ElementType::Integer) {
    for (std::size_t i = 0; i < e.count; ++i) {
      bad += *static_cast<const int32_t*>(state_element(e, i)) != static_cast<int32_t>(value);
    }
  } else {
    ADD_FAILURE() << e.name << " is text";
  }
  return bad;
}

// Number of elements of `e` that are not zero (numbers) or blanks (text).
std::size_t count_not_cleared(const StateEntry& e) {
  const unsigned char want = e.type == ElementType::Text ? ' ' : 0;
  std::size_t bad = 0;
  for (std::size_t i = 0; i < e.count; ++i) {
    const unsigned char* p = static_cast<const unsigned char*>(state_element(e, i));
    for (std::size_t b = 0; b < e.element_size; ++b) {
      if (p[b] != want) {
        ++bad;
        break;
      }
    }
  }
  return bad;
}

const StateEntry& entry(const char* name) {
  const StateEntry* e = find_state_array(name);
  if (e == nullptr) {
    ADD_FAILURE() << "no state array " << name;
    static const StateEntry none{};
    return none;
  }
  return *e;
}

std::vector<int32_t> table(const char* name) {
  const StateEntry& e = entry(name);
  const int32_t* p = static_cast<const int32_t*>(e.data);
  return std::vector<int32_t>(p, p + e.count);
}

// Every array holds its start value in every element.
void expect_start_values() {
  std::set<std::string_view> listed(std::begin(kCalendarTables), std::end(kCalendarTables));
  for (const StartValue& s : kStartValues) {
    const StateEntry& e = entry(s.name);
    EXPECT_GT(e.count, 0u) << s.name;
    EXPECT_EQ(count_other_than(e, s.value), 0u) << s.name;
    listed.insert(s.name);
  }
  std::size_t checked = 0;
  for (const StateEntry& e : state_arrays()) {
    if (listed.count(e.name) != 0) continue;
    EXPECT_EQ(count_not_cleared(e), 0u) << e.name << " is not all zero or blank";
    ++checked;
  }
  EXPECT_GT(checked, 1000u);  // the whole catalogue was looked at
  EXPECT_EQ(table("month_start_days"),
            (std::vector<int32_t>{0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366}));
  EXPECT_EQ(table("month_start_days_leap"),
            (std::vector<int32_t>{0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366}));
  EXPECT_EQ(table("month_start_days_common"),
            (std::vector<int32_t>{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365}));
}

// Every array filled with a pattern that is neither zero nor blank nor a start value.
void scribble_over_every_array() {
  for (const StateEntry& e : state_arrays()) {
    fill_state_bytes(e, 0x5a);
  }
}

void run_the_five_blocks() {
  reset_state_a();
  reset_state_b();
  reset_state_c();
  init_calendar_and_names();
  reset_state_d();
}

class InitialValues : public ::testing::Test {
 protected:
  void SetUp() override {
    set_small_extents();
    window_ratio_threshold = 0.6f;  // read by the pre-scan from "window size.txt"
    allocate_model_arrays();
  }
};

TEST_F(InitialValues, EveryArrayHoldsItsStartValueOverItsWholeExtent) {
  expect_start_values();
  // The blocks themselves set every element, whatever the arrays held before.
  scribble_over_every_array();
  run_the_five_blocks();
  expect_start_values();
}

TEST_F(InitialValues, FillsCoverTheAllocatedExtentsNotTheRunningCounts) {
  // Step 0 of every subbasin included: subbasins x (steps + 1) values.
  EXPECT_EQ(entry("sub_step_hours_since_rain").count, 3u * 26u);
  EXPECT_EQ(entry("sub_step_hours_since_rain").lower[1], 0);
  EXPECT_EQ(sub_step_hours_since_rain(1, 0), 100.0f);
  EXPECT_EQ(sub_step_hours_since_rain(3, 25), 100.0f);
  // Every planting slot although rotation_dim is back to 1; every operation slot although
  // mgt_op_dim is back to 1.
  EXPECT_EQ(rotation_plant_id.extent(0), 3);
  EXPECT_EQ(rotation_plant_id(3, 7), 1);
  EXPECT_EQ(mgt_op_heat_fraction.extent(0), 8);
  EXPECT_EQ(mgt_op_heat_fraction(8, 7), 0.0f);
  EXPECT_EQ(sub_sedfil_filter_porosity(3, 10), 0.4f);
  EXPECT_EQ(sub_sedfil_filter_depth(3, 10), 0.0f);
}

TEST_F(InitialValues, SlotAndStepCountsBecomeRunningValuesWhileOtherPrescanValuesSurvive) {
  EXPECT_EQ(rotation_dim, 1);
  EXPECT_EQ(mgt_op_dim, 1);
  EXPECT_EQ(steps_per_day, 0);
  EXPECT_EQ(window_ratio_threshold, 0.6f);
  EXPECT_EQ(window_size, 7);
  EXPECT_EQ(hru_dim, 7);
  EXPECT_EQ(subbasin_dim, 3);
  EXPECT_EQ(soil_layer_dim, 6);
  EXPECT_EQ(septic_db_dim, 2);
  EXPECT_EQ(fig_cmd13_dim, 2);
}

TEST_F(InitialValues, RunScalarsStartFromTheirValues) {
  // Values a reader could have left from an earlier use of the state.
  print_code = 3;
  rainfall_runoff_routing_option = 2;
  hru_count = 7;
  current_year = 1990;
  basin_dormancy_threshold = 12.0f;
  harvest_efficiency = 0.9f;
  basin_septic_bod = 4.0f;
  channel_sediment_d50 = 0.2f;
  pesticide_count = 5;
  septic_db_name = "septic.dat";
  sedfil_file_name = "sf.sub";
  run_the_five_blocks();

  EXPECT_EQ(print_code, 0);
  EXPECT_EQ(rainfall_runoff_routing_option, 0);
  EXPECT_EQ(hru_count, 0);
  EXPECT_EQ(current_year, 0);
  EXPECT_EQ(harvest_efficiency, 0.0f);
  EXPECT_EQ(basin_septic_bod, 0.0f);
  EXPECT_EQ(channel_sediment_d50, 0.0f);
  EXPECT_TRUE(septic_db_name.blank());
  EXPECT_TRUE(sedfil_file_name.blank());
  // The start values that are not zero.
  EXPECT_EQ(basin_dormancy_threshold, -1.0f);
  EXPECT_EQ(pesticide_count, 1);
  EXPECT_EQ(solar_first_read_flag, 1);
  EXPECT_EQ(humidity_first_read_flag, 1);
  EXPECT_EQ(wind_first_read_flag, 1);
  EXPECT_EQ(pet_first_read_flag, 1);
  EXPECT_EQ(deposition_index_pending_flag, 1);
  EXPECT_EQ(land_use_update_index, 1);
  EXPECT_EQ(unit_hydrograph_method, 1);
  EXPECT_EQ(unit_hydrograph_gamma_shape, 1.0f);
}

TEST(InitialValuesEmpty, ZeroExtentsGiveEmptyArraysAndTheBlocksComplete) {
  set_small_extents();
  hru_dim = 0;
  fig_cmd13_dim = 0;
  reservoir_dim = 0;
  steps_per_day = 0;
  allocate_model_arrays();
  EXPECT_EQ(hru_wet_day_state.size(), 0u);
  EXPECT_EQ(dated_load_first_read_flag.size(), 0u);
  EXPECT_EQ(rotation_plant_id.size(), 0u);
  // A subbasin still has its step-0 value.
  EXPECT_EQ(entry("sub_step_hours_since_rain").count, 3u);
  EXPECT_EQ(sub_step_hours_since_rain(2, 0), 100.0f);
  EXPECT_EQ(table("month_start_days_common").back(), 365);
}

}  // namespace
}  // namespace velk
