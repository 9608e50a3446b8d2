// The year and day loop: the order of the daily steps, the calendar, the output triggers, the
// console lines, the land-use updates, the forecast start and the deposition month count.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model_state/model_state.hpp"
#include "numerics/numerics.hpp"
#include "platform/fatal_error.hpp"
#include "run_control/run_control.hpp"
#include "run_fixture.hpp"

namespace velk::test {
namespace {

class DayLoop : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    run_steps = traced(isolated_steps());
    precip_input_option = 1;
    hru_count = hru_dim;
  }
  // Runs one pass with the console captured.
  std::string run_pass() {
    ::testing::internal::CaptureStdout();
    run_simulation_cycle();
    return ::testing::internal::GetCapturedStdout();
  }
  // The simulation period: `years` years from `year`, the first from day `first`, the last to day `last`.
  static void period(int32_t years, int32_t year, int32_t first, int32_t last) {
    year_count = years;
    current_year = year;
    first_day = first;
    last_day = last;
  }
  int count(const std::string& step) const {
    int n = 0;
    for (const StepEvent& e : trace) n += e.step == step;
    return n;
  }
};

// Days 100 of 2003 to 120 of 2005, 2004 a leap year, the first year without output.
TEST_F(DayLoop, ShortRunOverALeapYearRunsTheStepsInOrderWithMonthlyAndYearlyTriggers) {
  period(3, 2003, 100, 120);
  skip_years = 1;
  soil_nutrient_output_flag = 1;
  const std::string console = run_pass();

  // The order of the steps, year by year and day by day.
  std::vector<std::string> expected;
  const int first[] = {100, 1, 1};
  const int last[] = {365, 366, 120};
  for (int y = 0; y < 3; ++y) {
    for (const char* s : {"reset_year_state", "write_year_header", "find_month_of_day"}) expected.push_back(s);
    for (int d = first[y]; d <= last[y]; ++d) {
      for (const char* s : {"reset_day_state", "update_daily_climate", "run_route_commands"}) expected.push_back(s);
      if (y == 0) {
        expected.push_back("find_month_of_day");
      } else {
        for (const char* s : {"write_daily_outputs", "write_daily_snu", "find_month_of_day", "write_monthly_outputs"}) {
          expected.push_back(s);
        }
      }
    }
    for (int h = 0; h < hru_count; ++h) expected.push_back("run_scheduled_operations");  // year-end advance
  }
  std::vector<std::string> steps;
  for (const StepEvent& e : trace) steps.push_back(e.step);
  ASSERT_EQ(steps, expected);

  // The monthly output finds tomorrow in another month exactly at the month ends; after
  // 31 December of the leap year tomorrow is day 367, month 1.
  std::vector<std::pair<int, int>> month_ends;
  for (const StepEvent& e : trace) {
    if (e.step != "write_monthly_outputs") continue;
    EXPECT_EQ(e.day_of_year, e.day_loop_index + 1);
    if (e.current_month != e.simulated_month) month_ends.push_back({e.current_year, e.day_loop_index});
    if (e.current_year == 2004 && e.day_loop_index == 366) {
      EXPECT_EQ(e.day_of_year, 367);
      EXPECT_EQ(e.current_month, 1);
      EXPECT_EQ(e.simulated_month, 12);
    }
  }
  const std::vector<std::pair<int, int>> hand = {
      {2004, 31},  {2004, 60},  {2004, 91},  {2004, 121}, {2004, 152}, {2004, 182},
      {2004, 213}, {2004, 244}, {2004, 274}, {2004, 305}, {2004, 335}, {2004, 366},
      {2005, 31},  {2005, 59},  {2005, 90},  {2005, 120}};
  EXPECT_EQ(month_ends, hand);

  // Days counted per calendar month in the output years: 2004 and 2005 to 30 April.
  const int days[12] = {62, 57, 62, 60, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(month_output_day_count(m), days[m - 1]) << "month " << m;

  EXPECT_EQ(console, "  Executing year    1\n  Executing year    2\n  Executing year    3\n");
  EXPECT_EQ(year_index, 4);
  EXPECT_EQ(current_year, 2006);
  EXPECT_EQ(thirty_day_slot, 2);  // 752 days: 1, 2, ..., 30, 1, ... over the year ends
  EXPECT_EQ(simulated_month_count, 25);  // April to December 2003, all of 2004, January to April 2005
}

// A year is a leap year every fourth year, except the centuries not divisible by 400.
TEST_F(DayLoop, LeapYearsFollowTheGregorianCalendar) {
  const std::pair<int, int> cases[] = {{1900, 365}, {2000, 366}, {2001, 365}, {2004, 366}, {2100, 365}};
  for (auto [year, length] : cases) {
    trace.clear();
    period(1, year, 0, 0);
    run_pass();
    EXPECT_EQ(count("run_route_commands"), length) << year;
    EXPECT_EQ(non_leap_year_flag, 366 - length) << year;
    EXPECT_EQ(month_start_days(3), length == 366 ? 60 : 59) << year;
    EXPECT_EQ(month_start_days(13), length) << year;
  }
}

TEST_F(DayLoop, NoYearRunsNothing) {
  year_count = 0;
  EXPECT_EQ(run_pass(), "");
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(year_index, 1);
}

TEST_F(DayLoop, LastDayBeforeTheFirstStillStartsAndEndsTheYear) {
  period(1, 2001, 100, 50);
  EXPECT_EQ(run_pass(), "  Executing year    1\n");
  std::vector<std::string> steps;
  for (const StepEvent& e : trace) steps.push_back(e.step);
  const std::vector<std::string> expected = {"reset_year_state", "write_year_header", "find_month_of_day",
                                             "run_scheduled_operations", "run_scheduled_operations",
                                             "run_scheduled_operations"};
  EXPECT_EQ(steps, expected);
}

TEST_F(DayLoop, DayLineOnlyWithASubDailyStepShorterThanAnHour) {
  struct Case {
    int option, minutes;
    bool line;
  } cases[] = {{2, 30, true}, {3, 15, true}, {2, 60, false}, {1, 30, false}};
  for (const Case& c : cases) {
    period(1, 2001, 37, 37);
    rainfall_runoff_routing_option = c.option;
    step_minutes = c.minutes;
    const std::string console = run_pass();
    EXPECT_EQ(console, c.line ? "  Executing year    1\n    2001  day:  37\n" : "  Executing year    1\n")
        << c.option << " " << c.minutes;
  }
}

// Updates apply in list order, at most one a day, after the day's climate and before the
// command loop; an entry whose date passes holds back the later ones.
TEST_F(DayLoop, LandUseUpdatesApplyInOrderOneADay) {
  period(1, 2004, 1, 10);
  land_use_update_day(1) = 3;
  land_use_update_year(1) = 2004;
  land_use_update_day(2) = 3;  // the same day: never applied, and holds back update 3
  land_use_update_year(2) = 2004;
  land_use_update_day(3) = 6;
  land_use_update_year(3) = 2004;
  run_pass();
  EXPECT_EQ(count("apply_landuse_update"), 1);
  EXPECT_EQ(land_use_update_index, 2);
  for (std::size_t i = 0; i < trace.size(); ++i) {
    if (trace[i].step != "apply_landuse_update") continue;
    EXPECT_EQ(trace[i].day_loop_index, 3);
    EXPECT_EQ(trace[i - 1].step, "update_daily_climate");
    EXPECT_EQ(trace[i + 1].step, "run_route_commands");
  }
}

// After the last entry of the table the index points past it; no entry is read there.
TEST_F(DayLoop, LandUseIndexPastTheTableAppliesNothing) {
  period(1, 2004, 1, 10);
  const int32_t last = land_use_update_day.upper();
  land_use_update_index = last;
  land_use_update_day(last) = 5;
  land_use_update_year(last) = 2004;
  run_pass();
  EXPECT_EQ(count("apply_landuse_update"), 1);
  EXPECT_EQ(land_use_update_index, last + 1);
}

TEST_F(DayLoop, ForecastStartSwitchesTheWeatherBeforeTheDaysClimate) {
  period(1, 2004, 1, 8);
  forecast_start_year = 2004;
  forecast_start_day = 5;
  random_generator_cycles = 3;
  pass_number = 2;
  subbasin_count = 0;
  temp_input_option = 1;
  run_pass();
  ASSERT_EQ(count("init_weather_random_seeds"), 1);
  for (std::size_t i = 0; i < trace.size(); ++i) {
    if (trace[i].step != "init_weather_random_seeds") continue;
    EXPECT_EQ(trace[i].day_loop_index, 5);
    EXPECT_EQ(trace[i - 1].step, "reset_day_state");
    EXPECT_EQ(trace[i + 1].step, "update_daily_climate");
  }
  EXPECT_EQ(forecast_active_flag, 1);
  EXPECT_EQ(precip_input_option, 2);
  EXPECT_EQ(temp_input_option, 2);
  EXPECT_EQ(random_generator_cycles, 5);
}

// The climate of the day is computed only for precipitation codes below 3.
TEST_F(DayLoop, NoClimateWithPrecipitationCodeThreeOrMore) {
  period(1, 2001, 1, 4);
  precip_input_option = 3;
  run_pass();
  EXPECT_EQ(count("update_daily_climate"), 0);
  EXPECT_EQ(count("run_route_commands"), 4);
}

// The month of the dated deposition series that each simulated day reads.
struct DepositionDay {
  int32_t year, month, index;
};
inline std::vector<DepositionDay> deposition_days;

// A series that starts in September 2003 serves a run from day 300 of 2003 (October, month 2 of
// the series) to day 40 of 2005: every day reads the series month of its own calendar month, in
// the skip year as after it, and the second pass reads the same months as the first.
TEST_F(DayLoop, DepositionMonthFollowsTheCalendarInEverySimulatedMonthAndEveryPass) {
  deposition_input_option = 1;
  deposition_start_year = 2003;
  deposition_start_month = 9;
  period(3, 2003, 300, 40);
  skip_years = 1;
  hru_subbasin.fill(1);  // a run that starts after day 180 looks at each HRU's latitude on day 180
  run_steps.run_route_commands = [] {
    deposition_days.push_back({current_year, current_month, deposition_month_index});
  };
  save_cycle_snapshot();
  std::vector<DepositionDay> passes[2];
  for (auto& pass : passes) {
    deposition_days.clear();
    run_pass();
    pass = deposition_days;
    reset_for_next_pass();
  }
  ASSERT_EQ(passes[0].size(), 66u + 366u + 40u);
  for (int p = 0; p < 2; ++p) {
    for (const DepositionDay& d : passes[p]) {
      const int32_t expected = (d.year - 2003) * 12 + d.month - 9 + 1;
      ASSERT_EQ(d.index, expected) << "pass " << p + 1 << ", " << d.year << "/" << d.month;
    }
  }
  EXPECT_EQ(passes[0].front().index, 2);
  EXPECT_EQ(passes[1].back().index, 18);  // February 2005
}

TEST_F(DayLoop, DepositionSeriesThatCannotServeTheRunStopsItNamingTheFile) {
  struct Case {
    int start_year, start_month;
    int32_t index;  // 0: the run stops
  } cases[] = {{2004, 4, 1}, {2004, 5, 0}, {2004, 13, 0},
               // the file holds 12 months: May 2003 to April 2004 covers the run, a series from
               // April 2003 ends before it, one from 1954 long before
               {2003, 5, 12}, {2003, 4, 0}, {1954, 5, 0}};
  for (const Case& c : cases) {
    period(1, 2004, 100, 99);  // starts in April
    deposition_input_option = 1;
    deposition_index_pending_flag = 1;
    deposition_month_index = 0;
    deposition_start_year = c.start_year;
    deposition_start_month = c.start_month;
    atmo_file_name = "atmo.atm";
    if (c.index > 0) {
      run_pass();
      EXPECT_EQ(deposition_month_index, c.index) << c.start_year << "/" << c.start_month;
    } else {
      ::testing::internal::CaptureStdout();
      try {
        run_simulation_cycle();
        ADD_FAILURE() << "no error for " << c.start_year << "/" << c.start_month;
      } catch (const FatalError& e) {
        EXPECT_EQ(e.file(), "atmo.atm");
      }
      ::testing::internal::GetCapturedStdout();
    }
  }
}

}  // namespace
}  // namespace velk::test
