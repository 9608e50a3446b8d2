// Reservoir lines of "output.rsv": the monthly and annual values from the period sums with the
// rates and concentrations as day means, the volume and Secchi depth at the period's end, the
// reservoirs in operation, the run-mode destinations and the year of run mode 2.
#include <string>
#include <vector>

#include "output_fixture.hpp"

namespace velk::test {
namespace {

class ReservoirLines : public OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    reservoir_dim = 2;
    reallocate();
    reservoir_count = 2;
    for (int32_t j = 1; j <= 2; ++j) {
      res_start_year(j) = 2000;
      res_start_month(j) = 1;
    }
    simulated_month = 3;
    period_days = 31;
    // Reservoir 2: 31 days of 2 m3/s in and 1 m3/s out, 3100 m3 of rain, 620 of evaporation.
    res_volume(2) = 123456.0f;
    res_secchi_depth(2) = 1.5f;
    res_month_sums(1, 2) = 62.0f;
    res_month_sums(2, 2) = 31.0f;
    res_month_sums(19, 2) = 3100.0f;
    res_month_sums(17, 2) = 620.0f;
    res_month_sums(38, 2) = 15.5f;  // organic N ppm, summed over the days
    res_month_sums(22, 2) = 7.0f;   // organic N in (kg)
  }
  // The k-th value (1-based) of a reservoir line.
  static float value(const std::string& line, int k) { return std::stof(line.substr(19 + 12 * (k - 1), 12)); }
};

TEST_F(ReservoirLines, MonthlyLineShowsDayMeansSumsAndTheStateAtTheEnd) {
  open(channel::kRsv, "output.rsv", 600);
  write_reservoir_monthly_lines();
  const auto l = lines("output.rsv");
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[1].size(), 19u + 41u * 12u);
  EXPECT_EQ(l[1].substr(0, 79), "RES          2    3  0.1235E+06  0.2000E+01  0.1000E+01  0.3100E+04  0.6200E+03");
  EXPECT_FLOAT_EQ(value(l[1], 10), 7.0f);   // ORGN_INkg
  EXPECT_FLOAT_EQ(value(l[1], 12), 0.5f);   // RES_ORGNppm, a mean
  EXPECT_FLOAT_EQ(value(l[1], 30), 1.5f);   // SECCHIDEPTHm
  EXPECT_EQ(res_month_sums(1, 2), 62.0f);  // the sums stay
}

TEST_F(ReservoirLines, OnlyReservoirsInOperationGetLines) {
  open(channel::kRsv, "output.rsv", 600);
  res_start_year(1) = 2001;
  res_start_month(1) = 6;  // from June of this year: no March line, but a year line
  res_start_year(2) = 2002;  // next year: no line at all
  write_reservoir_monthly_lines();
  EXPECT_TRUE(lines("output.rsv").empty());
  day_loop_index = 365;
  year_first_day = 1;
  write_reservoir_annual_lines();
  const auto l = lines("output.rsv");
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].substr(0, 19), "RES          1 2001");
}

TEST_F(ReservoirLines, AnnualLineDividesTheRatesByTheDaysSimulated) {
  open(channel::kRsv, "output.rsv", 600);
  year_first_day = 1;
  day_loop_index = 100;  // a last year that ends on day 100
  res_year_sums(1, 2) = 250.0f;
  res_year_sums(20, 2) = 1.0e6f;
  res_year_sums(17, 2) = 900.0f;
  write_reservoir_annual_lines();
  EXPECT_EQ(period_days, 100);
  const auto l = lines("output.rsv");
  ASSERT_EQ(l.size(), 2u);
  EXPECT_FLOAT_EQ(value(l[1], 2), 2.5f);
  EXPECT_FLOAT_EQ(value(l[1], 5), 900.0f);
  EXPECT_EQ(res_year_sums(1, 2), 250.0f);
}

TEST_F(ReservoirLines, RunModesChooseTheFileAndRunModeTwoAddsTheYear) {
  open(channel::kRsv, "output.rsv", 600);
  open(channel::kRsv2, "output2.rsv", 600);
  run_mode = 1;
  pass_number = 2;
  write_reservoir_monthly_lines();
  run_mode = 0;  // a later pass of run mode 0: nothing
  write_reservoir_monthly_lines();
  EXPECT_EQ(lines("output2.rsv").size(), 2u);
  EXPECT_TRUE(lines("output.rsv").empty());
  run_mode = 2;
  pass_number = 1;
  write_reservoir_monthly_lines();
  const auto l = lines("output.rsv");
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].substr(l[0].size() - 5), " 2001");
}

}  // namespace
}  // namespace velk::test
