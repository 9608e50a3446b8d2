// Reach lines: the standard, calendar, run-mode-2, sub-daily and average-annual layouts, the
// logarithmic flows and the nitrate concentration of the day, the period divisions, the
// destinations and the records of "outputb.rch".
#include <string>
#include <utility>
#include <vector>

#include "output_fixture.hpp"

namespace velk::test {
namespace {

class ReachLines : public OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    for (int32_t j = 1; j <= 3; ++j) {
      sub_gis_id(j) = 100 + j;
      rch_drainage_area(j) = 12.5f * static_cast<float>(j);
    }
    choose({2, 2, 43});
    day_of_year = 45;
    day_loop_index = 45;
    current_month = 2;
  }
  static void choose(std::initializer_list<int32_t> codes) { select(rch_output_codes, reach_print_column_count, codes); }
  // The day line and, for January of 31 days, the month line of reach 1.
  std::pair<std::string, std::string> day_and_month_of_reach_one() {
    write_reach_daily();
    simulated_month = 1;
    write_reach_monthly(31);
    const auto l = lines("output.rch");
    EXPECT_EQ(l.size(), 6u);
    return {l.at(0), l.at(3)};
  }
  // Organic N, nitrate, nitrite and ammonium out of reach 1: total N 10 kg.
  static void set_nitrogen_out() {
    rch_day_values(9, 1) = 1.0f;
    rch_day_values(13, 1) = 2.0f;
    rch_day_values(17, 1) = 3.0f;
    rch_day_values(15, 1) = 4.0f;
  }
};

TEST_F(ReachLines, DailyLinesBuiltByHand) {
  open(channel::kRch, "output.rch", 800);
  reach_log_flow_flag = 1;
  rch_day_values(2, 1) = 100.0f;  // log10: 2
  set_nitrogen_out();
  write_reach_daily();
  const auto l = lines("output.rch");
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0], "REACH    1      101    45  0.1250E+02  0.2000E+01  0.2000E+01  0.1000E+02     1");
  EXPECT_EQ(l[2], "REACH    3      103    45  0.3750E+02  0.0000E+00  0.0000E+00  0.0000E+00     3");
}

TEST_F(ReachLines, LogarithmicFlowsAndNitrateConcentration) {
  open(channel::kRch, "output.rch", 800);
  choose({1, 2, 45});
  struct Case {
    int log;
    float inflow, outflow, nitrate;
    double in, out, concentration;
  };
  const Case cases[] = {
      {1, 0.5f, 100.0f, 2.0f, 0.0, 2.0, 2.0 / 8640.0},  // the concentration from the outflow in m3/s
      {1, 1.0f, 0.001f, 2.0f, 0.0, 0.0, 0.0},           // no concentration at 0.001 m3/s
      {0, 0.5f, 100.0f, 8.64f, 0.5, 100.0, 0.001},
  };
  for (const Case& c : cases) {
    close_all_files();
    open(channel::kRch, "output.rch", 800);
    reach_log_flow_flag = c.log;
    rch_day_values(1, 1) = c.inflow;
    rch_day_values(2, 1) = c.outflow;
    rch_day_values(13, 1) = c.nitrate;
    write_reach_daily();
    const std::string l = lines("output.rch")[0];
    EXPECT_NEAR(number(field(l, 37, 12, 1)), c.in, 1e-6);
    EXPECT_NEAR(number(field(l, 37, 12, 2)), c.out, 1e-6);
    EXPECT_NEAR(number(field(l, 37, 12, 3)), c.concentration, 1e-7);
  }
}

TEST_F(ReachLines, PeriodRowsFromTheSums) {
  open(channel::kRch, "output.rch", 800);
  choose({2, 5, 7, 3, 37, 43, 44, 45, 46, 12, 26});
  // a 30-day month
  rch_month_sums(2, 1) = 300.0f;  // outflow: 10 m3/s a day
  rch_month_sums(3, 1) = 7.0f;    // sediment in: a sum
  rch_month_sums(5, 1) = 60.0f;   // sediment concentration: 2 a day
  rch_month_sums(10, 1) = 90.0f;  // evaporation: 3 m3/s a day
  rch_month_sums(7, 1) = 1.0f;    // organic N out
  rch_month_sums(16, 1) = 2.0f;   // nitrate out
  rch_month_sums(35, 1) = 3.0f;   // nitrite out
  rch_month_sums(33, 1) = 4.0f;   // ammonium out
  rch_month_sums(9, 1) = 5.0f;    // organic P out
  rch_month_sums(18, 1) = 6.0f;   // mineral P out
  rch_month_sums(15, 1) = 11.0f;  // nitrate in
  rch_month_sums(19, 1) = 13.0f;  // soluble pesticide in
  rch_day_values(37, 1) = 9.0f;   // bed pesticide of the last day
  rch_day_values(60, 1) = 15.0f;  // water temperature: no period value
  simulated_month = 6;
  write_reach_monthly(30);
  const std::string l = lines("output.rch")[0];
  EXPECT_EQ(l.substr(0, 25), "REACH    1      101     6");
  const double expected[] = {10, 7, 2, 3, 9, 10, 11, 0, 0, 11, 13};
  for (int k = 0; k < 11; ++k) EXPECT_NEAR(number(field(l, 37, 12, k + 1)), expected[k], 1e-4) << "value " << k + 1;
  EXPECT_EQ(rch_month_sums(2, 1), 300.0f);  // the sums are left as they are
}

// Columns printed only when chosen: 47 and 48, the nitrogen and phosphorus gone with the deep
// share of the transmission loss (day elements 61 and 62, month sums 59 and 60); 49 to 52, the
// water (a rate, divided by the month's 31 days), nitrogen, phosphorus and pesticide that the
// withdrawals take (day elements 63 to 66, month sums 61 to 64).
TEST_F(ReachLines, ColumnsPrintedOnlyWhenChosen) {
  struct Case {
    int32_t column, day_element, month_element;
    float day, month;
    const char *day_text, *month_text;
  } cases[] = {{47, 61, 59, 1.5f, 30.0f, "0.1500E+01", "0.3000E+02"},
               {48, 62, 60, 0.25f, 6.0f, "0.2500E+00", "0.6000E+01"},
               {49, 63, 61, 0.035f, 1.085f, "0.3500E-01", "0.3500E-01"},
               {50, 64, 62, 2.0f, 40.0f, "0.2000E+01", "0.4000E+02"},
               {51, 65, 63, 0.5f, 7.0f, "0.5000E+00", "0.7000E+01"},
               {52, 66, 64, 300.0f, 9000.0f, "0.3000E+03", "0.9000E+04"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    rch_day_values.clear();
    rch_month_sums.clear();
    open(channel::kRch, "output.rch", 800);
    choose({c.column});
    rch_day_values(c.day_element, 1) = c.day;
    rch_month_sums(c.month_element, 1) = c.month;
    const auto [day, month] = day_and_month_of_reach_one();
    EXPECT_EQ(day, std::string("REACH    1      101    45  0.1250E+02  ") + c.day_text + "     1");
    EXPECT_EQ(month, std::string("REACH    1      101     1  0.1250E+02  ") + c.month_text + "     1");
    close_all_files();
  }
  // Without a choice the 46 columns of the stored layout.
  open(channel::kRch, "output.rch", 800);
  rch_output_codes.clear();
  write_reach_daily();
  EXPECT_EQ(lines("output.rch")[0].size(), 37u + 46u * 12u + 6u);
}

// The reach day records the diffused pesticide with its sign turned: a day without diffusion
// leaves -0, which prints as 0 in the day line and in the month line that sums such days; a
// real negative value keeps its sign.
TEST_F(ReachLines, DiffusedPesticideOfNoDiffusionPrintsAsZero) {
  open(channel::kRch, "output.rch", 800);
  choose({34, 33});
  rch_day_values(34, 1) = -0.0f;
  rch_day_values(33, 1) = -2.0f;
  rch_month_sums(27, 1) = -0.0f - 0.0f;
  const auto [day, month] = day_and_month_of_reach_one();
  EXPECT_EQ(day, "REACH    1      101    45  0.1250E+02  0.0000E+00 -0.2000E+01     1");
  EXPECT_EQ(month, "REACH    1      101     1  0.1250E+02  0.0000E+00  0.0000E+00     1");
}

TEST_F(ReachLines, AnnualLineDividesByTheDaysOfTheYearAndLeavesTheSums) {
  open(channel::kRch, "output.rch", 800);
  choose({2, 6});
  year_first_day = 1;
  day_loop_index = 100;
  rch_year_sums(2, 1) = 500.0f;
  rch_year_sums(4, 1) = 8.0f;  // sediment out: a sum
  write_reach_annual();
  EXPECT_EQ(period_days, 100);
  EXPECT_EQ(lines("output.rch")[0], "REACH    1      101  2001  0.1250E+02  0.5000E+01  0.8000E+01     1");
  EXPECT_EQ(rch_year_sums(2, 1), 500.0f);
}

TEST_F(ReachLines, AverageAnnualLine) {
  open(channel::kRch, "output.rch", 800);
  choose({2});
  rch_run_sums(2, 1) = 7.0f;  // a mean already: not divided again
  write_reach_average_annual(2.5f);
  EXPECT_EQ(lines("output.rch")[0], "REACH    1      101   2.5  0.1250E+02  0.7000E+01     1");
}

TEST_F(ReachLines, CalendarAndRunModeTwoLayouts) {
  choose({2});
  rch_day_values(2, 1) = 1.0f;
  day_of_year = 32;
  day_loop_index = 32;
  struct Case {
    int mode, calendar;
    const char* first;
  };
  const Case cases[] = {
      {0, 1, "REACH    1      101   2  1 2001   0.1250E+02  0.1000E+01"},
      {2, 1, "REACH    1      101  2  1 2001   0.1250E+02  0.1000E+01 2001"},
      {2, 0, "REACH    1      101    32  0.1250E+02  0.1000E+01 2001"},
  };
  for (const Case& c : cases) {
    close_all_files();
    open(channel::kRch, "output.rch", 800);
    run_mode = c.mode;
    calendar_date_output_flag = c.calendar;
    current_month = 1;  // the writer looks up the month of the day
    write_reach_daily();
    EXPECT_EQ(lines("output.rch")[0], c.first);
  }
  // another calendar setting gives no text line
  close_all_files();
  open(channel::kRch, "output.rch", 800);
  run_mode = 0;
  calendar_date_output_flag = 2;
  write_reach_daily();
  EXPECT_TRUE(lines("output.rch").empty());
}

TEST_F(ReachLines, SubDailyLinesReplaceTheDailyLine) {
  open(channel::kRch, "output.rch", 800);
  rainfall_runoff_routing_option = 3;
  print_code = 3;
  steps_per_day = 3;
  choose({2, 46});
  for (int k = 1; k <= 3; ++k) {
    rch_step_values(2, 1, k) = static_cast<float>(k);
    rch_step_values(46, 1, k) = 20.0f;
  }
  write_reach_daily();
  const auto l = lines("output.rch");
  ASSERT_EQ(l.size(), 9u);
  EXPECT_EQ(l[0], "REACH    1      101    45     1  0.1250E+02  0.1000E+01  0.2000E+02     1");
  EXPECT_EQ(l[2], "REACH    1      101    45     3  0.1250E+02  0.3000E+01  0.2000E+02     1");
  // under another routing option print code 3 writes the daily lines
  close_all_files();
  open(channel::kRch, "output.rch", 800);
  rainfall_runoff_routing_option = 2;
  write_reach_daily();
  EXPECT_EQ(lines("output.rch").size(), 3u);
}

TEST_F(ReachLines, DestinationsAndTheUnformattedTwin) {
  struct Case {
    int mode, pass;
    std::size_t first, second, records;
  };
  const Case cases[] = {{0, 1, 3, 0, 3}, {0, 2, 0, 0, 0}, {1, 1, 0, 3, 0}, {1, 2, 0, 3, 0}, {2, 1, 3, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("run mode " + std::to_string(c.mode) + ", pass " + std::to_string(c.pass));
    close_all_files();
    open(channel::kRch, "output.rch", 800);
    open(channel::kRch2, "output2.rch", 600);
    open(channel::kRchBinary, "outputb.rch", 0, true);
    binary_output_flag = 1;
    run_mode = c.mode;
    pass_number = c.pass;
    rch_day_values(2, 2) = 4.0f;
    set_nitrogen_out();
    write_reach_daily();
    EXPECT_EQ(lines("output.rch").size(), c.first);
    EXPECT_EQ(lines("output2.rch").size(), c.second);
    const auto r = records("outputb.rch");
    ASSERT_EQ(r.size(), c.records);
    if (c.records == 0) continue;
    ASSERT_EQ(r[1].size(), 4u * 7u);
    EXPECT_EQ(int_at(r[1], 0), 2);
    EXPECT_EQ(int_at(r[1], 1), 102);
    EXPECT_EQ(int_at(r[1], 2), 45);
    EXPECT_EQ(real_at(r[1], 3), 25.0f);
    EXPECT_EQ(real_at(r[1], 4), 4.0f);
    EXPECT_EQ(real_at(r[1], 5), 4.0f);
    EXPECT_EQ(real_at(r[0], 6), 10.0f);  // total N of reach 1
  }
}

}  // namespace
}  // namespace velk::test
