// The year-end work of every HRU, the management-year advance and its day-180 form, and the
// forecast switch of the weather-generator statistics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model_state/model_state.hpp"
#include "platform/fatal_error.hpp"
#include "run_control/loop_steps.hpp"
#include "run_control/run_control.hpp"
#include "run_fixture.hpp"

namespace velk::test {
namespace {

// What the management and mixing steps saw when they ran.
struct OperationsCall {
  int32_t hru, ops_flag;
};
std::vector<OperationsCall> operations_calls;
std::vector<std::pair<int32_t, float>> mix_calls;

class YearEnd : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    operations_calls.clear();
    mix_calls.clear();
    run_steps.run_scheduled_operations = [] { operations_calls.push_back({current_hru, year_end_ops_flag}); };
    run_steps.mix_soil_layers = [](int32_t h, float e) { mix_calls.push_back({h, e}); };
    run_steps.init_weather_random_seeds = no_step;
    hru_count = 3;
    first_day = 1;
    year_index = 1;
  }
  // Schedule of HRU j: the codes of its slots in order.
  void schedule(int32_t j, std::vector<int32_t> codes, int32_t pointer) {
    for (std::size_t k = 0; k < codes.size(); ++k) mgt_op_code(static_cast<int32_t>(k) + 1, j) = codes[k];
    mgt_op_count(j) = static_cast<int32_t>(codes.size());
    mgt_op_index(j) = pointer;
  }
};

TEST_F(YearEnd, NitrogenTargetIsTheRunningMeanOfTheSeasonDemand) {
  year_index = 3;
  hru_auto_fert_nitrogen_target(1) = 100.0f;
  hru_season_nitrogen_demand(1) = 10.0f;
  finish_year_for_hrus();
  EXPECT_FLOAT_EQ(hru_auto_fert_nitrogen_target(1), 77.5f);  // (100 x 3 + 10) / 4
}

TEST_F(YearEnd, TreesAgeUpToTheirYearsToMaturity) {
  plant_db_class(2) = 7;
  plant_db_years_to_maturity(2) = 10;
  plant_db_class(3) = 5;
  plant_db_years_to_maturity(3) = 10;
  hru_plant_id(1) = 2;
  hru_tree_age(1) = 12;  // older than maturity: set back
  hru_plant_id(2) = 2;
  hru_tree_age(2) = 3;
  hru_plant_id(3) = 3;  // not a tree
  hru_tree_age(3) = 3;
  finish_year_for_hrus();
  EXPECT_EQ(hru_tree_age(1), 10);
  EXPECT_EQ(hru_tree_age(2), 4);
  EXPECT_EQ(hru_tree_age(3), 3);
  hru_plant_id(2) = 0;  // no plant: the age stays
  finish_year_for_hrus();
  EXPECT_EQ(hru_tree_age(2), 4);
}

TEST_F(YearEnd, MixingRunsAboveTheThresholdWithTheHrusEfficiency) {
  Biomix(1) = 0.001f;
  Biomix(2) = 0.2f;
  hru_tropical_dormancy_flag(3) = 1;
  finish_year_for_hrus();
  ASSERT_EQ(mix_calls.size(), 1u);
  EXPECT_EQ(mix_calls[0].first, 2);
  EXPECT_FLOAT_EQ(mix_calls[0].second, 0.2f);
  EXPECT_EQ(hru_tropical_dormancy_flag(3), 0);
}

// Slots 5, 17, 17 with the pointer on the 5: the year's remaining operations are forced, the
// advance moves to the first marker, the skip to the second, and the year has no operations.
TEST_F(YearEnd, AdvanceForcesPendingOperationsAndSkipsAMarkerPair) {
  hru_count = 1;
  schedule(1, {5, 17, 17}, 1);
  phubase(1) = 0.4f;
  mgt_year_done_flag(1) = 1;
  finish_year_for_hrus();
  ASSERT_EQ(operations_calls.size(), 1u);
  EXPECT_EQ(operations_calls[0].hru, 1);
  EXPECT_EQ(operations_calls[0].ops_flag, 1);
  EXPECT_EQ(year_end_ops_flag, 0);
  EXPECT_EQ(mgt_op_index(1), 3);
  EXPECT_EQ(mgt_year_done_flag(1), 1);
  EXPECT_EQ(phubase(1), 0.0f);
}

// A marker in the last slot is passed over to the first slot: the schedule repeats next year.
TEST_F(YearEnd, MarkerSkipFromTheLastSlotWrapsToTheFirst) {
  hru_count = 2;
  schedule(1, {5, 5, 5, 17}, 3);
  schedule(2, {17, 5, 17}, 2);  // on HRU 2 the wrap lands on a second marker: a year without operations
  finish_year_for_hrus();  // advance 3 -> 4 (the marker), skip -> 1
  EXPECT_EQ(mgt_op_index(1), 1);
  EXPECT_EQ(next_operation_code(1), 5);
  EXPECT_EQ(mgt_year_done_flag(1), 0);
  EXPECT_EQ(mgt_op_index(2), 1);
  EXPECT_EQ(mgt_year_done_flag(2), 1);
}

TEST_F(YearEnd, AdvanceAtTheMarkerRunsNoOperation) {
  hru_count = 1;
  schedule(1, {1, 17, 4}, 2);
  finish_year_for_hrus();
  EXPECT_TRUE(operations_calls.empty());
  EXPECT_EQ(mgt_op_index(1), 3);
}

// A run starting after day 180 advances only the southern HRUs, on day 180; at the year end
// every HRU still gets the marker skip but no advance.
TEST_F(YearEnd, LateStartAdvancesSouthernHrusOnDay180Only) {
  first_day = 200;
  sub_latitude(1) = -10.0f;
  sub_latitude(2) = 0.0f;  // the equator is not south
  hru_subbasin(1) = 1;
  hru_subbasin(2) = 2;
  hru_subbasin(3) = 1;
  for (int32_t j = 1; j <= 3; ++j) schedule(j, {5, 17, 6}, 1);
  day_loop_index = 179;
  advance_southern_management_years();
  EXPECT_TRUE(operations_calls.empty());
  EXPECT_EQ(current_hru, 4);
  day_loop_index = 180;
  advance_southern_management_years();
  ASSERT_EQ(operations_calls.size(), 2u);
  EXPECT_EQ(operations_calls[0].hru, 1);
  EXPECT_EQ(operations_calls[1].hru, 3);
  EXPECT_EQ(mgt_op_index(1), 2);
  EXPECT_EQ(mgt_op_index(2), 1);
  EXPECT_EQ(current_hru, 4);
  operations_calls.clear();
  finish_year_for_hrus();
  EXPECT_TRUE(operations_calls.empty());
  EXPECT_EQ(mgt_op_index(1), 3);  // the marker skipped
  EXPECT_EQ(mgt_op_index(2), 1);
}

TEST_F(YearEnd, EarlyStartNeverAdvancesOnDay180) {
  first_day = 180;
  sub_latitude(1) = -10.0f;
  hru_subbasin(1) = 1;
  schedule(1, {5, 17}, 1);
  day_loop_index = 180;
  advance_southern_management_years();
  EXPECT_TRUE(operations_calls.empty());
  hru_count = 0;
  advance_southern_management_years();
  EXPECT_EQ(current_hru, 1);
}

class ForecastSwitch : public YearEnd {
 protected:
  void SetUp() override {
    YearEnd::SetUp();
    subbasin_count = 2;
    for (int m = 1; m <= 12; ++m) {
      for (int32_t j = 1; j <= 2; ++j) {
        sub_month_mean_max_temperature(m, j) = 20.0f + j;
        for (int k = 1; k <= 3; ++k) sub_month_wet_day_probabilities(k, m, j) = 0.1f * k + j;
      }
      for (int32_t r = 1; r <= 3; ++r) {
        forecast_region_read_flag(r) = 1;
        forecast_month_mean_max_temperature(m, r) = 30.0f + r;
        forecast_month_mean_min_temperature(m, r) = 10.0f + r;
        forecast_month_max_temperature_deviation(m, r) = 3.0f + r;
        forecast_month_min_temperature_deviation(m, r) = 2.0f + r;
        for (int k = 1; k <= 3; ++k) {
          forecast_month_precipitation_stats(m, k, r) = 5.0f * k + r;
          forecast_month_wet_day_probabilities(k, m, r) = 0.5f + 0.01f * k + 0.1f * r;
        }
      }
    }
  }
};

TEST_F(ForecastSwitch, SubbasinsTakeTheirRegionsStatisticsButKeepTheirWetDayFraction) {
  sub_forecast_region(1) = 0;  // read as region 1
  sub_forecast_region(2) = 3;
  random_generator_cycles = 4;
  pass_number = 3;
  switch_to_forecast_weather();
  EXPECT_EQ(random_generator_cycles, 7);
  EXPECT_EQ(forecast_active_flag, 1);
  EXPECT_EQ(wind_input_option, 2);
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(sub_month_mean_max_temperature(m, 1), 31.0f);
    EXPECT_EQ(sub_month_mean_max_temperature(m, 2), 33.0f);
    EXPECT_EQ(sub_month_min_temperature_deviation(m, 2), 5.0f);
    EXPECT_EQ(sub_month_precipitation_stats(m, 3, 2), 18.0f);
    EXPECT_EQ(sub_month_wet_day_probabilities(1, m, 2), forecast_month_wet_day_probabilities(1, m, 3));
    EXPECT_EQ(sub_month_wet_day_probabilities(2, m, 1), forecast_month_wet_day_probabilities(2, m, 1));
    EXPECT_FLOAT_EQ(sub_month_wet_day_probabilities(3, m, 1), 1.3f);  // the subbasin's own
    EXPECT_FLOAT_EQ(sub_month_wet_day_probabilities(3, m, 2), 2.3f);
  }
}

// A region outside the tables, or one inside them that the forecast file does not give, stops
// the run naming the file and the region: before the first day of the pass and at the switch.
TEST_F(ForecastSwitch, RegionWithoutStatisticsStopsTheRunNamingTheForecastFileAndTheRegion) {
  forecast_file_name = "region.wst";
  const int32_t outside = forecast_month_mean_max_temperature.extent(1) + 1;
  for (const int32_t region : {outside, 2}) {
    SCOPED_TRACE(region);
    for (int32_t r = 1; r <= 3; ++r) forecast_region_read_flag(r) = r == 2 ? 0 : 1;
    sub_forecast_region(2) = region;
    for (void (*step)() : {check_forecast_regions, switch_to_forecast_weather}) {
      try {
        step();
        ADD_FAILURE() << "no error";
      } catch (const FatalError& e) {
        EXPECT_EQ(e.file(), "region.wst");
        EXPECT_NE(std::string(e.what()).find("forecast region " + std::to_string(region)), std::string::npos)
            << e.what();
      }
    }
  }
  sub_forecast_region(2) = 3;
  EXPECT_NO_THROW(check_forecast_regions());
}

}  // namespace
}  // namespace velk::test
