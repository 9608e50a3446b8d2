// Constant, annual and monthly point-load records read at start-up.
#include <gtest/gtest.h>

#include <string>

#include "input/input.hpp"
#include "input/reader_fixture.hpp"

namespace velk {
namespace {

using testing::expect_fatal;

const std::string titles = "t1\nt2\nt3\nt4\nt5\nt6\n";

// A row of 18 loads: water w, then 2..18 for the other positions, metal 3 last.
std::string loads(int w) {
  std::string s = std::to_string(w);
  for (int i = 2; i <= 18; ++i) s += " " + std::to_string(i);
  return s;
}

class PointLoads : public testing::ReaderTest {
 protected:
  void open(int kind, const std::string& text) {
    write("loads.dat", text);
    open_input(FileKey{kind}, "loads.dat", false);
  }
};

TEST_F(PointLoads, ConstantRowMaySpanLinesAndMustBeComplete) {
  day_loop_index = 1;
  open(109, titles + "100 2 3 4 5 6 7 8 9\n\n10,11,12,13,14,15,16,17,18 rest ignored\n");
  read_constant_point_loads();
  EXPECT_EQ(rec_const_water(1), 100.0f);
  EXPECT_EQ(rec_const_sediment(1), 2.0f);
  EXPECT_EQ(rec_const_nitrate(1), 5.0f);
  EXPECT_EQ(rec_const_mineral_p(1), 8.0f);
  EXPECT_EQ(rec_const_chlorophyll(1), 11.0f);
  EXPECT_EQ(rec_const_less_persistent_bacteria(1), 15.0f);
  EXPECT_EQ(rec_const_metal_3(1), 18.0f);
  EXPECT_EQ(find_input(FileKey{109}), nullptr);

  open(109, titles + "1 2 3\n");
  expect_fatal([] { read_constant_point_loads(); }, "loads.dat", 7);
  open(109, titles + "1 2 x 4\n");
  expect_fatal([] { read_constant_point_loads(); }, "loads.dat", 7);
  open(109, "t1\nt2\n");
  expect_fatal([] { read_constant_point_loads(); }, "loads.dat", 2);
}

TEST_F(PointLoads, AnnualRowsPlacedByYear) {
  // First year 1990, two simulated years: columns 1..4.
  day_loop_index = 1;
  open(108, titles + "1988 " + loads(88) + "\n1989 " + loads(89) + "\n1990 " + loads(90) +
                "\n1991 " + loads(91) + "\n");
  read_annual_point_loads();
  EXPECT_EQ(rec_year_water(1, 1), 90.0f);  // the rows before the first year are passed over
  EXPECT_EQ(rec_year_water(1, 2), 91.0f);
  EXPECT_EQ(rec_year_metal_3(1, 2), 18.0f);
  EXPECT_EQ(rec_year_water(1, 3), 0.0f);  // the file ends early
  EXPECT_EQ(find_input(FileKey{108}), nullptr);

}

// Text where a load or a date stands stops the run at its line, as in the constant file: a load
// read as another would run the period with it.
TEST_F(PointLoads, TextInADatedRowStopsTheRun) {
  const struct {
    int kind;
    const char* row;  // line 8, after the row of 1990
  } cases[] = {{108, "1991 5 6 abc 8"}, {108, "1991 0x10"}, {108, "1991 1 0.3x"},
               {108, "next 1 2"},       {107, "1 1991 4 x"}, {107, "1 y1991 4"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    day_loop_index = 1;
    const std::string first = c.kind == 108 ? "1990 " : "1 1990 ";
    open(c.kind, titles + first + loads(90) + "\n" + c.row + "\n");
    const std::string message = expect_fatal(
        [&] { c.kind == 108 ? read_annual_point_loads() : read_monthly_point_loads(); }, "loads.dat", 8);
    EXPECT_NE(message.find("\" is not a number"), std::string::npos) << message;
  }
}

TEST_F(PointLoads, MonthlyRowsPlacedByMonthAndYear) {
  open_summary();
  day_loop_index = 2;
  std::string text = titles + "12 1989 " + loads(1) + "\n";
  text += "3 1990 " + loads(3) + "\n";  // the first row of the first year is March
  text += "4 1990 " + loads(4) + "\n";
  text += "1 1991 " + loads(13) + "\n";
  text += "13 1991 " + loads(99) + "\n";
  text += "12 1991 " + loads(24) + "\n";  // the run's last month
  open(107, text);
  read_monthly_point_loads();
  EXPECT_EQ(rec_month_water(2, 1, 1), 0.0f);
  EXPECT_EQ(rec_month_water(2, 1, 3), 3.0f);
  EXPECT_EQ(rec_month_water(2, 1, 4), 4.0f);
  EXPECT_EQ(rec_month_water(2, 2, 1), 13.0f);
  EXPECT_EQ(rec_month_metal_1(2, 2, 1), 16.0f);
  EXPECT_EQ(rec_month_water(1, 1, 3), 0.0f);  // record 1 untouched
  const std::string notes = summary();
  EXPECT_NE(notes.find("loads.dat line 8: row out of sequence"), std::string::npos) << notes;
  EXPECT_NE(notes.find("loads.dat line 10: row out of sequence"), std::string::npos) << notes;
  EXPECT_NE(notes.find("loads.dat line 11: row with month 13 is passed over"), std::string::npos);
  EXPECT_EQ(notes.find("line 9:"), std::string::npos);  // April follows March
  EXPECT_EQ(rec_month_water(2, 2, 12), 24.0f);
}

TEST_F(PointLoads, DatedFilesThatEndBeforeTheRunsLastPeriodStopTheRun) {
  // Two simulated years from 1990: the annual rows need 1991, the monthly rows December 1991
  // (or the month of the last day when the run ends earlier).
  day_loop_index = 1;
  open(108, titles + "1990 " + loads(90) + "\n");
  expect_fatal([] { read_annual_point_loads(); }, "loads.dat", 7);
  std::string months = titles;
  for (int m = 1; m <= 12; ++m) months += std::to_string(m) + " 1990 " + loads(m) + "\n";
  for (int m = 1; m <= 11; ++m) months += std::to_string(m) + " 1991 " + loads(m) + "\n";
  open(107, months);
  expect_fatal([] { read_monthly_point_loads(); }, "loads.dat", 29);
  last_day = 334;  // 30 November 1991: November is the last month
  open(107, months);
  read_monthly_point_loads();
  EXPECT_EQ(rec_month_water(1, 2, 11), 11.0f);
  last_day = 0;
}

}  // namespace
}  // namespace velk
