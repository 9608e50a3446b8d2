// Sediment lines: one line per reach and period, the 19 budget values from the day record or the
// period sums, the concentration as the mean over the period's days.
#include <string>
#include <vector>

#include "output_fixture.hpp"

namespace velk::test {
namespace {

class SedimentLines : public OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    open(channel::kSed, "output.sed", 800);
    for (int32_t r = 1; r <= 3; ++r) {
      sub_gis_id(r) = 100 + r;
      rch_drainage_area(r) = 12.5f;
    }
  }
  static constexpr int kLead = 37;  // "REACH ", reach, GIS number, period and area
};

TEST_F(SedimentLines, DayLineFromTheDayRecord) {
  const int day_elements[] = {5, 6, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59};
  for (int k = 0; k < 19; ++k) rch_day_values(day_elements[k], 1) = static_cast<float>(k + 1);
  day_of_year = 32;
  write_sediment_daily();
  const auto l = lines("output.sed");
  ASSERT_EQ(l.size(), 3u);  // reaches 1 to subbasin_count
  EXPECT_EQ(l[0].substr(0, kLead), "REACH    1      101    32  0.1250E+02");
  ASSERT_EQ(l[0].size(), static_cast<std::size_t>(kLead + 19 * 12));
  for (int k = 1; k <= 19; ++k) EXPECT_EQ(number(field(l[0], kLead, 12, k)), k) << "value " << k;
  EXPECT_EQ(l[2].substr(0, 10), "REACH    3");
}

TEST_F(SedimentLines, PeriodLinesPrintTheMeanConcentrationAndKeepTheSums) {
  const int sum_elements[] = {3, 4, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57};
  for (int k = 0; k < 18; ++k) rch_month_sums(sum_elements[k], 1) = static_cast<float>(k + 1);
  rch_month_sums(58, 1) = 300.0f;  // daily concentrations of a 30-day month
  simulated_month = 6;
  write_sediment_monthly(30);
  rch_year_sums(58, 1) = 3650.0f;
  period_days = 365;
  write_sediment_annual();
  rch_run_sums(58, 1) = 10.0f;  // a yearly mean already
  write_sediment_average_annual(2.5f);
  const auto l = lines("output.sed");
  ASSERT_EQ(l.size(), 9u);
  EXPECT_EQ(l[0].substr(0, 25), "REACH    1      101     6");
  for (int k = 1; k <= 18; ++k) EXPECT_EQ(number(field(l[0], kLead, 12, k)), k) << "value " << k;
  EXPECT_EQ(field(l[0], kLead, 12, 19), "  0.1000E+02");
  EXPECT_EQ(rch_month_sums(58, 1), 300.0f);
  EXPECT_EQ(l[3].substr(0, 25), "REACH    1      101  2001");
  EXPECT_EQ(field(l[3], kLead, 12, 19), "  0.1000E+02");
  EXPECT_EQ(rch_year_sums(58, 1), 3650.0f);
  EXPECT_EQ(l[6].substr(0, 25), "REACH    1      101   2.5");
  EXPECT_EQ(field(l[6], kLead, 12, 19), "  0.1000E+02");
}

}  // namespace
}  // namespace velk::test
