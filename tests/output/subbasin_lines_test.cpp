// Subbasin lines: the day line with its exponent forms and calendar form, the period lines with
// fixed-point values, the soil-water state and empty water-quality columns, and the records of
// "outputb.sub".
#include <string>
#include <vector>

#include "output_fixture.hpp"

namespace velk::test {
namespace {

class SubbasinLines : public OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    open(channel::kSub, "output.sub", 600);
    watershed_ha = 12.0f;
    for (int32_t s = 1; s <= 3; ++s) {
      sub_gis_id(s) = 200 + s;
      sub_area_km2(s) = 0.04f;
      sub_watershed_fraction(s) = 1.0f / 3.0f;  // 4 ha each
    }
    hru_subbasin(2) = 1;
    current_hru = 2;
    day_of_year = 45;
    current_month = 2;
    sub_day_sediment_yield(1) = 2.0f;  // 0.5 t/ha
    sub_day_precipitation(1) = 12.5f;
  }
  static void choose(std::initializer_list<int32_t> codes) { select(sub_print_codes, sub_print_column_count, codes); }
};

TEST_F(SubbasinLines, DayLineBuiltByHand) {
  choose({10, 1});
  write_subbasin_day();
  // "BIGSUB", subbasin in 4, GIS number in 8, day in 4, area exponent 10.5 without its leading
  // 0, the two values exponent 10.3, the subbasin again in 6
  EXPECT_EQ(lines("output.sub"),
            std::vector<std::string>{"BIGSUB   1      201   45.40000E-01 0.500E+00 0.125E+02     1"});
}

TEST_F(SubbasinLines, CalendarDayLineAndRecord) {
  choose({10, 1});
  open(channel::kSubBinary, "outputb.sub", 0, true);
  binary_output_flag = 1;
  calendar_date_output_flag = 1;
  write_subbasin_day();
  EXPECT_EQ(lines("output.sub"),
            std::vector<std::string>{"BIGSUB   1      201  2 14 2001 .40000E-01 0.500E+00 0.125E+02     1"});
  const auto r = records("outputb.sub");
  ASSERT_EQ(r.size(), 1u);
  ASSERT_EQ(r[0].size(), 4u * 6u);
  EXPECT_EQ(int_at(r[0], 0), 1);
  EXPECT_EQ(int_at(r[0], 1), 201);
  EXPECT_EQ(int_at(r[0], 2), 45);  // the day of year also with the calendar form
  EXPECT_EQ(real_at(r[0], 3), 0.04f);
  EXPECT_EQ(real_at(r[0], 4), 0.5f);
  EXPECT_EQ(real_at(r[0], 5), 12.5f);
}

TEST_F(SubbasinLines, EveryColumnWithoutASelection) {
  choose({0});
  sub_chlorophyll_a_day(1) = 8.0f;  // kg over 4 ha
  sub_day_tile_no3(1) = 3.0f;
  write_subbasin_day();
  const std::string l = lines("output.sub")[0];
  ASSERT_EQ(l.size(), 34u + 18u * 10u + 11u + 3u * 10u + 6u);
  EXPECT_EQ(l.substr(34, 10), " 0.125E+02");
  EXPECT_EQ(l.substr(34 + 180, 11), " .20000E+01");  // position 19: a blank, exponent 10.5
  EXPECT_EQ(l.substr(34 + 191 + 20, 10), " 0.300E+01");
  EXPECT_EQ(l.substr(l.size() - 6), "     1");
}

TEST_F(SubbasinLines, PeriodLines) {
  choose({1, 5, 3, 19, 22});
  sub_month_sums(1, 1) = 31.0f;
  sub_month_sums(5, 1) = 40.0f;   // PET
  sub_month_sums(18, 1) = 2.5f;   // tile nitrate
  sub_day_soil_water(1) = 150.0f;  // the state of the last day
  sub_chlorophyll_a_day(1) = 8.0f;  // not accumulated: 0 in the period lines
  simulated_month = 2;
  write_subbasin_monthly();
  sub_run_sums(1, 2) = 800.0f;
  write_subbasin_average_annual(2.5f);
  const auto l = lines("output.sub");
  ASSERT_EQ(l.size(), 6u);
  // fewer than 19 values: all in the fixed-point form of positions 1 to 18, whatever their column
  EXPECT_EQ(l[0], "BIGSUB   1      201    2.40000E-01    31.000   150.000    40.000     0.000     2.500     1");
  EXPECT_EQ(l[4].substr(0, 44), "BIGSUB   2      202  2.5.40000E-01   800.000");
}

}  // namespace
}  // namespace velk::test
