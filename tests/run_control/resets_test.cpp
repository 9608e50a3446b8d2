// The yearly and daily resets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "model_state/model_state.hpp"
#include "run_control/run_control.hpp"
#include "run_fixture.hpp"

namespace velk::test {
namespace {

// Every element of a registry array with one byte pattern, so nothing is zero.
void scribble(const char* name) {
  const StateEntry* e = find_state_array(name);
  ASSERT_NE(e, nullptr) << name;
  fill_state_bytes(*e, 0x41);
}

// Every byte of the array is `value`.
bool all_bytes(const char* name, unsigned char value) {
  const StateEntry* e = find_state_array(name);
  for (unsigned char b : state_bytes(*e)) {
    if (b != value) return false;
  }
  return true;
}
bool all_zero(const char* name) { return all_bytes(name, 0); }
bool untouched(const char* name) { return all_bytes(name, 0x41); }

using YearlyReset = RunFixture;

TEST_F(YearlyReset, MonthAndRunSumsAreClearedOncePerPassAtTheFirstOutputYear) {
  const char* yearly[] = {"hru_year_yield", "hru_year_biomass", "hru_year_max_lai", "hru_auto_fert_year_amount",
                          "hru_window_count", "hru_precipitation_window", "hru_pet_window",
                          "hru_year_fertilizer_n", "hru_year_fertilizer_p", "hru_year_auto_fertilizer_n",
                          "hru_year_auto_fertilizer_p", "hru_year_continuous_fertilizer_n",
                          "hru_year_continuous_fertilizer_p"};
  const char* once[] = {"hru_month_sums", "impound_month_sums", "sub_month_sums", "rch_month_sums",
                        "res_month_sums", "hru_run_yield_sum", "hru_run_biomass", "hru_run_max_lai_sum"};
  skip_years = 2;
  // year: whether the month and run sums are cleared at its start
  const std::pair<int, bool> years[] = {{1, false}, {2, false}, {3, true}, {4, false}};
  for (auto [year, cleared] : years) {
    for (const char* n : yearly) scribble(n);
    for (const char* n : once) scribble(n);
    year_index = year;
    reset_year_state();
    for (const char* n : yearly) EXPECT_TRUE(all_zero(n)) << n << " year " << year;
    for (const char* n : once) EXPECT_EQ(cleared ? all_zero(n) : untouched(n), true) << n << " year " << year;
  }
  EXPECT_EQ(run_sums_cleared_flag, 1);
}

TEST_F(YearlyReset, WithoutSkipYearsTheSumsAreClearedInYearOne) {
  scribble("rch_month_sums");
  skip_years = 0;
  year_index = 1;
  reset_year_state();
  EXPECT_TRUE(all_zero("rch_month_sums"));
  EXPECT_EQ(run_sums_cleared_flag, 1);
}

// Keeps the options that the daily reset looks at for the tests that follow.
class DailyReset : public RunFixture {
 protected:
  void TearDown() override {
    rainfall_runoff_routing_option = routing_;
    print_code = print_;
    RunFixture::TearDown();
  }

 private:
  int32_t routing_ = rainfall_runoff_routing_option;
  int32_t print_ = print_code;
};

// The step, band and reach-step arrays of the day, which only some options write.
const char* const optional_day_arrays[] = {"hru_step_precipitation", "sub_step_water_temperature",
                                           "sub_step_precip", "hru_step_radiation_fraction",
                                           "rch_step_values", "hru_band_max_temperature",
                                           "hru_band_precipitation"};

// Switches on every option under which the optional day arrays are written or read: sub-daily
// routing, sub-daily reach output and a subbasin with elevation bands (subbasin 2, past the first).
void switch_on_optional_day_arrays() {
  rainfall_runoff_routing_option = 3;
  print_code = 3;
  sub_band_elevation(1, 2) = 1500.0f;
  sub_band_fraction(1, 2) = 0.4f;
}

// Whatever the previous day left, a day starts with zero in its arrays over their whole extent
// (also past the objects in use) and no stress.
TEST_F(DailyReset, DayArraysStartAtZeroAndStressFactorsAtOne) {
  const char* day_arrays[] = {"hru_precipitation", "TMP_AV", "SURQ_GEN", "sol_percolation", "hru_irr_request_flag",
                              "hru_step_impervious_runoff", "pest_hru_day_values",
                              "sub_day_pet", "rch_day_values",
                              "basin_day_values", "NPPC", "pest_basin_day_values"};
  for (const char* n : day_arrays) scribble(n);
  for (const char* n : optional_day_arrays) scribble(n);
  switch_on_optional_day_arrays();
  ASSERT_GT(TMP_AV.extent(), hru_dim);
  ASSERT_GT(sub_day_pet.extent(), subbasin_dim);
  hru_aeration_stress_factor.fill(0.2f);
  hru_temperature_stress_factor.fill(0.0f);
  pet_read_day = 4.5f;
  current_month = 7;
  simulated_month = 6;
  reset_day_state();
  for (const char* n : day_arrays) EXPECT_TRUE(all_zero(n)) << n;
  for (const char* n : optional_day_arrays) EXPECT_TRUE(all_zero(n)) << n;
  for (int32_t i = 1; i <= hru_dim; ++i) {
    EXPECT_EQ(hru_aeration_stress_factor(i), 1.0f);
    EXPECT_EQ(hru_nitrogen_stress_factor(i), 1.0f);
    EXPECT_EQ(hru_phosphorus_stress_factor(i), 1.0f);
    EXPECT_EQ(hru_temperature_stress_factor(i), 1.0f);
  }
  EXPECT_EQ(pet_read_day, 0.0f);
  EXPECT_EQ(simulated_month, 7);
}

// Each optional array is cleared under its own option only: daily routing writes no step
// values, daily reach output no step record, the stream quality of daily routing reads no
// step radiation, and without bands nothing is banded. Each stays as it was otherwise.
TEST_F(DailyReset, OptionalDayArraysAreClearedOnlyUnderTheirOptions) {
  struct Case {
    int32_t routing, print;
    bool banded;
    std::vector<const char*> cleared;
  };
  const Case cases[] = {
      {0, 1, false, {}},
      {1, 1, false, {"hru_step_precipitation", "sub_step_water_temperature", "sub_step_precip"}},
      {3, 1, false, {"hru_step_precipitation", "sub_step_water_temperature", "sub_step_precip",
                     "hru_step_radiation_fraction"}},
      {0, 3, false, {"rch_step_values"}},
      {0, 0, true, {"hru_band_max_temperature", "hru_band_precipitation"}},
  };
  for (const Case& c : cases) {
    for (const char* n : optional_day_arrays) scribble(n);
    sub_band_elevation.clear();
    sub_band_fraction.clear();
    if (c.banded) switch_on_optional_day_arrays();
    rainfall_runoff_routing_option = c.routing;
    print_code = c.print;
    reset_day_state();
    for (const char* n : optional_day_arrays) {
      const bool cleared = std::find_if(c.cleared.begin(), c.cleared.end(), [n](const char* m) {
                             return std::string(m) == n;
                           }) != c.cleared.end();
      EXPECT_TRUE(cleared ? all_zero(n) : untouched(n)) << n << " routing " << c.routing << " print " << c.print;
    }
  }
}

// The reset touches the day's arrays only: what lasts beyond the day keeps its value.
TEST_F(DailyReset, LastingStateIsLeftAlone) {
  const char* lasting[] = {"sol_no3", "SA_ST", "rch_month_sums", "route_store", "hru_lai"};
  for (const char* n : lasting) scribble(n);
  reset_day_state();
  for (const char* n : lasting) EXPECT_TRUE(untouched(n)) << n;
}

}  // namespace
}  // namespace velk::test
