// The output schedule: the days of a closed month, the month and year tests, the roll-ups
// day -> month -> year -> run with their clearing, the basin lines and their destinations.
#include <string>
#include <vector>

#include "input/input.hpp"
#include "numerics/numerics.hpp"
#include "output_fixture.hpp"

namespace velk::test {
namespace {

class Schedule : public OutputTest {
 protected:
  // The calendar of run control around the output steps of one simulated day.
  void simulate_day(int32_t day) {
    day_loop_index = day;
    day_of_year = day;
    find_month_of_day();
    if (current_month != simulated_month) simulated_month_count += 1;
    simulated_month = current_month;
    day_values(day);
    write_daily_outputs();
    day_of_year = day + 1;
    find_month_of_day();
    write_monthly_outputs();
  }
  // One year of the run, from its first to its last simulated day.
  void simulate_year(int32_t first, int32_t last) {
    year_first_day = first;
    for (int32_t d = first; d <= last; ++d) simulate_day(d);
  }
  // What the land phase and the routing leave for the day: 1 mm of precipitation, a maximum
  // temperature of 10 deg C and 50 t of sediment over the watershed; 1 mm of precipitation in
  // HRU 1 and subbasin 1; reach 1 flowing out at 10 m3/s with a suspended-sediment concentration
  // of 5 mg/L and 2 t of sediment leaving; reservoir 1 taking in 3 m3/s.
  virtual void day_values(int32_t) {
    basin_day_values(1) = 1.0f;
    basin_day_values(8) = 10.0f;
    basin_day_values(12) = 50.0f;
    hru_month_sums(1, 1) += 1.0f;
    sub_month_sums(1, 1) += 1.0f;
    rch_month_sums(2, 1) += 10.0f;
    rch_month_sums(4, 1) += 2.0f;
    rch_month_sums(58, 1) += 5.0f;
    res_month_sums(1, 1) += 3.0f;
  }
};

TEST_F(Schedule, DaysOfTheClosedMonth) {
  struct Case {
    const char* what;
    bool leap;
    int32_t first_day, last_day, month_count, month, next_month, day;
    int32_t expected;
  };
  const Case cases[] = {
      {"February of a common year", false, 0, 0, 3, 2, 3, 59, 28},
      {"February of a leap year", true, 0, 0, 3, 2, 3, 60, 29},
      {"first month, run starting on day 45 of a leap year", true, 45, 0, 1, 2, 3, 60, 16},
      {"run ending on day 100 of a common year", false, 0, 100, 4, 4, 4, 100, 10},
      {"run starting on day 10 and ending on day 20", false, 10, 20, 1, 1, 1, 20, 11},
      {"December", false, 0, 0, 12, 12, 1, 365, 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    use_calendar(c.leap);
    print_code = 1;  // no annual writer, which would set the year's days
    first_day = c.first_day;
    last_day = c.last_day;
    simulated_month_count = c.month_count;
    simulated_month = c.month;
    current_month = c.next_month;
    day_loop_index = c.day;
    year_first_day = c.first_day > 0 ? c.first_day : 1;
    period_days = -1;
    write_monthly_outputs();
    EXPECT_EQ(period_days, c.expected);
  }
}

TEST_F(Schedule, NoMonthEndNoWork) {
  simulated_month = 3;
  current_month = 3;
  day_loop_index = 70;
  last_day = 0;
  period_days = -1;
  basin_month_sums(1) = 4.0f;
  write_monthly_outputs();
  EXPECT_EQ(period_days, -1);
  EXPECT_EQ(basin_month_sums(1), 4.0f);
  EXPECT_EQ(basin_year_sums(1), 0.0f);
  EXPECT_EQ(deposition_month_index, 0);
}

TEST_F(Schedule, DayOfMonth) {
  use_calendar(true);
  current_month = 2;
  EXPECT_EQ(day_of_month(32), 1);
  current_month = 3;
  EXPECT_EQ(day_of_month(61), 1);  // March 1st of a leap year
}

// A run of January and February of a common year ending on day 59: every family reaches the run
// level, and no level below it keeps anything.
TEST_F(Schedule, RollUpsMonthYearRunWithClearing) {
  for (int print : {0, 1, 2, 3}) {
    SCOPED_TRACE("print code " + std::to_string(print));
    close_all_files();
    reallocate();
    watershed_ha = 500.0f;
    print_code = print;
    first_day = 0;
    last_day = 59;
    simulated_month_count = 0;
    simulated_month = 0;
    simulate_year(1, 59);
    EXPECT_FLOAT_EQ(basin_run_sums(1), 59.0f);
    EXPECT_NEAR(basin_run_sums(12), 5.9f, 1e-4f);  // t/ha: 50 t over 500 ha a day
    EXPECT_FLOAT_EQ(basin_run_sums(8), 10.0f);          // mean of the monthly means
    EXPECT_FLOAT_EQ(basin_month_table(1, 1), 31.0f);
    EXPECT_FLOAT_EQ(basin_month_table(2, 1), 28.0f);
    EXPECT_NEAR(basin_month_table(2, 7), 2.8f, 1e-4f);
    EXPECT_FLOAT_EQ(hru_run_sums(1, 1), 59.0f);
    EXPECT_FLOAT_EQ(sub_run_sums(1, 1), 59.0f);
    // the reach run sums are the sums of the days, rates and concentrations too (the
    // average-annual step takes their means over the days); reservoir rates enter as yearly means
    EXPECT_FLOAT_EQ(rch_run_sums(2, 1), 590.0f);
    EXPECT_FLOAT_EQ(rch_run_sums(58, 1), 295.0f);
    EXPECT_FLOAT_EQ(rch_run_sums(4, 1), 118.0f);
    EXPECT_FLOAT_EQ(res_run_sums(1, 1), 3.0f);
    EXPECT_FLOAT_EQ(month_output_year_share(1), 1.0f);
    EXPECT_FLOAT_EQ(month_output_year_share(2), 1.0f);
    for (const float* level : {&basin_month_sums(1), &basin_year_sums(1), &hru_month_sums(1, 1),
                               &hru_year_sums(1, 1), &sub_year_sums(1, 1), &rch_month_sums(2, 1),
                               &rch_year_sums(2, 1), &res_year_sums(1, 1)}) {
      EXPECT_EQ(*level, 0.0f);
    }
  }
}

// Each month counts in the monthly table over its own length: the February of 2003 (28 days)
// and 14 days of the February of 2004 (29 days) make 1 + 14/29 Februaries.
TEST_F(Schedule, MonthTableCountsEachMonthOverItsOwnLength) {
  watershed_ha = 500.0f;
  print_code = 2;
  year_count = 2;
  first_day = 32;
  last_day = 45;
  year_index = 1;
  current_year = 2003;
  use_calendar(false);
  simulate_year(32, 59);
  year_index = 2;
  current_year = 2004;
  use_calendar(true);
  simulate_year(1, 45);
  EXPECT_FLOAT_EQ(month_output_year_share(1), 1.0f);
  EXPECT_NEAR(month_output_year_share(2), 1.0f + 14.0f / 29.0f, 1e-6f);
  EXPECT_FLOAT_EQ(basin_month_table(2, 1), 42.0f);  // 1 mm a day
  EXPECT_EQ(month_output_year_share(3), 0.0f);
}

TEST_F(Schedule, PlantValuesOfTheYearReachTheRun) {
  hru_year_biomass(2) = 3.0f;
  hru_year_max_lai(2) = 4.0f;
  hru_year_yield(2) = 1.5f;
  hru_run_biomass(2) = 1.0f;
  simulated_month = 12;
  current_month = 1;
  day_loop_index = 365;
  write_annual_outputs();
  EXPECT_FLOAT_EQ(hru_run_biomass(2), 4.0f);
  EXPECT_FLOAT_EQ(hru_run_max_lai_sum(2), 4.0f);
  EXPECT_FLOAT_EQ(hru_run_yield_sum(2), 1.5f);
}

TEST_F(Schedule, YearTestWaitsForTheLastMonth) {
  basin_year_sums(1) = 7.0f;
  simulated_month = 6;
  current_month = 7;
  day_loop_index = 181;
  write_annual_outputs();
  EXPECT_EQ(basin_year_sums(1), 7.0f);
  EXPECT_EQ(basin_run_sums(1), 0.0f);
}

// Basin lines of a day, a month and a year, built by hand from the layout: the period in 5
// characters, 19 values fixed-point 8 wide with 2 decimals, a blank before the 16th value.
TEST_F(Schedule, BasinLines) {
  open(channel::kStd, "output.std");
  watershed_ha = 500.0f;
  const int elements[] = {1, 3, 4, 104, 5, 109, 35, 7, 108, 6, 12, 42, 45, 46, 44, 40, 43, 41, 111};
  for (int k = 0; k < 19; ++k) basin_day_values(elements[k]) = static_cast<float>(k + 1);
  basin_day_values(1) = 123456.0f;  // too wide for its field
  basin_day_values(12) = 50.0f;     // 0.10 t/ha
  basin_day_values(35) = 0.125f;    // a tie, to the even 0.12
  basin_day_values(40) = -0.5f;
  print_code = 1;
  day_of_year = 45;
  write_daily_outputs();
  // the month level holds the day, element 12 in t/ha
  EXPECT_FLOAT_EQ(basin_month_sums(12), 50.0f / 500.000001f);
  EXPECT_FLOAT_EQ(basin_month_sums(3), 2.0f);

  const std::string day_line =
      "   45********    2.00    3.00    4.00    5.00    6.00    0.12    8.00    9.00   10.00    0.10"
      "   12.00   13.00   14.00   15.00    -0.50   17.00   18.00   19.00";
  auto l = lines("output.std");
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0], day_line);
  EXPECT_EQ(l[0].size(), 5u + 19u * 8u + 1u);

  // month end: the monthly line from the month sums, soil water from the day values
  simulated_month = 2;
  current_month = 3;
  day_loop_index = 45;
  basin_month_sums(1) = 31.0f;
  basin_day_values(35) = 250.0f;
  write_monthly_outputs();
  l = lines("output.std");
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[1].substr(0, 13), "    2   31.00");
  EXPECT_EQ(field(l[1], 5, 8, 7), "  250.00");
  EXPECT_EQ(field(l[1], 5, 8, 11), "    0.10");

  // year end: an empty line, then the year line with the calendar year
  current_year = 2001;
  simulated_month = 12;
  current_month = 1;
  day_loop_index = 365;
  basin_year_sums(3) = 90.0f;
  write_annual_outputs();
  l = lines("output.std");
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[2], "");
  EXPECT_EQ(l[3].substr(0, 21), " 2001   31.00   90.00");  // the month rolled into the year
}

TEST_F(Schedule, BasinLineDestinations) {
  struct Case {
    int pass, mode;
    std::size_t first, second;
  };
  for (const Case c : {Case{1, 1, 1, 0}, Case{2, 1, 0, 1}, Case{2, 0, 0, 0}}) {
    close_all_files();
    open(channel::kStd, "output.std");
    open(channel::kStd2, "output2.std");
    watershed_ha = 10.0f;
    print_code = 1;
    pass_number = c.pass;
    run_mode = c.mode;
    write_daily_outputs();
    EXPECT_EQ(lines("output.std").size(), c.first) << c.pass << " " << c.mode;
    EXPECT_EQ(lines("output2.std").size(), c.second) << c.pass << " " << c.mode;
  }
}

TEST_F(Schedule, WatershedWithoutLandWritesOnlyTheReachLines) {
  open(channel::kStd, "output.std");
  open(channel::kRch, "output.rch", 800);
  open(channel::kSed, "output.sed", 800);
  rch_output_codes(1) = 0;
  watershed_ha = 0.0f;
  print_code = 1;
  basin_day_values(1) = 3.0f;
  write_daily_outputs();
  EXPECT_TRUE(lines("output.std").empty());
  EXPECT_EQ(lines("output.rch").size(), 3u);
  EXPECT_EQ(lines("output.sed").size(), 3u);
  EXPECT_EQ(basin_month_sums(1), 0.0f);
}

TEST_F(Schedule, WhichLinesEachPrintCodeWrites) {
  struct Case {
    int print;
    std::size_t reach_lines;  // reach lines of a 31-day month: daily, monthly, annual
    std::size_t basin_lines;
  };
  // three reaches; the month closes the run, so a year line follows the month line
  const Case cases[] = {{0, 3 + 3, 1 + 2}, {1, 31 * 3, 31 + 1 + 2}, {2, 3, 2}, {3, 31 * 3 + 3, 31 + 1 + 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE("print code " + std::to_string(c.print));
    close_all_files();
    reallocate();
    open(channel::kStd, "output.std");
    open(channel::kRch, "output.rch", 800);
    rch_output_codes(1) = 0;
    watershed_ha = 100.0f;
    print_code = c.print;
    last_day = 31;
    simulated_month = 0;
    simulated_month_count = 0;
    simulate_year(1, 31);
    EXPECT_EQ(lines("output.rch").size(), c.reach_lines);
    EXPECT_EQ(lines("output.std").size(), c.basin_lines);  // the year line has an empty line before it
  }
}

}  // namespace
}  // namespace velk::test
