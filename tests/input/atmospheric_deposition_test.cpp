// Atmospheric deposition: the basin nitrate without a file, the constant form that tolerates a
// short file, the dated series that must be complete, and the closing of the file.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "input/input.hpp"
#include "input/startup_fixture.hpp"

namespace velk {
namespace {

constexpr const char* kTitle = "t1\nt2\nt3\nt4\nt5\n";

// A series line of n values, 10 columns each.
std::string series(int n, const char* value) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    char field[16];
    std::snprintf(field, sizeof field, "%10s", value);
    s += field;
  }
  return s + "\n";
}

class AtmosphericDeposition : public test::ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    allocate(5, 5);
  }
  void run(const std::string& text, int32_t option = 0) {
    subbasin_count = 5;
    basin_rain_nitrate_conc = 1.5f;
    deposition_input_option = option;
    atmo_file_name.assign("ATMO.DAT");
    write_file("ATMO.DAT", text);
    read_atmospheric_deposition();
  }
};

TEST_F(AtmosphericDeposition, WithoutAFileEverySubbasinTakesTheBasinNitrate) {
  basin_rain_nitrate_conc = 1.0f;
  sub_rain_ammonium_conc(2) = 7.0f;
  read_atmospheric_deposition();
  for (int s = 1; s <= 5; ++s) {
    EXPECT_FLOAT_EQ(sub_rain_nitrate_conc(s), 1.0f);
    EXPECT_FLOAT_EQ(sub_rain_ammonium_conc(s), 0.0f);
  }
}

TEST_F(AtmosphericDeposition, ConstantFormToleratesAShortFile) {
  run(std::string(kTitle) +
      "sub 1        0.3       2.5      1500        25\n"
      "sub 2       0.4       1.5\n");  // blank fields read as 0
  EXPECT_FLOAT_EQ(sub_rain_ammonium_conc(1), 0.3f);
  EXPECT_FLOAT_EQ(sub_rain_nitrate_conc(1), 2.5f);
  EXPECT_FLOAT_EQ(sub_dry_ammonium_deposition(1), 1.5f);  // digits without a point: thousandths
  EXPECT_FLOAT_EQ(sub_dry_nitrate_deposition(1), 0.025f);
  EXPECT_FLOAT_EQ(sub_rain_ammonium_conc(2), 0.4f);
  EXPECT_FLOAT_EQ(sub_rain_nitrate_conc(2), 1.5f);
  EXPECT_FLOAT_EQ(sub_dry_ammonium_deposition(2), 0.0f);
  for (int s = 3; s <= 5; ++s) {
    EXPECT_FLOAT_EQ(sub_rain_nitrate_conc(s), 1.5f);
    EXPECT_FLOAT_EQ(sub_rain_ammonium_conc(s), 0.0f);
    EXPECT_FLOAT_EQ(sub_dry_nitrate_deposition(s), 0.0f);
  }
  EXPECT_EQ(find_input(FileKey{127}), nullptr);  // closed after reading
  // Text where a value belongs stops the run naming its line.
  FatalError e = test::expect_fatal([&] {
    run(std::string(kTitle) + "sub 1       0.4      oops       9.0       8.0\n");
  });
  EXPECT_EQ(e.file(), "ATMO.DAT");
  EXPECT_EQ(e.line(), 6);
}

// Concentrations and depositions are amounts: a negative or overflowing one is refused on its
// line, in either form.
TEST_F(AtmosphericDeposition, ValuesOutsideTheirRangesEndTheRun) {
  FatalError e = test::expect_fatal(
      [&] { run(std::string(kTitle) + "sub 1        0.3   -2.5000\n"); });
  EXPECT_EQ(e.file(), "ATMO.DAT");
  EXPECT_EQ(e.line(), 6);
  EXPECT_EQ(e.message().rfind("the nitrate concentration of rain (mg/L) of -2.5", 0), 0u) << e.message();
  year_count = 1;
  e = test::expect_fatal(
      [&] { run(std::string(kTitle) + "     1  2001\n" + series(12, "0.1") + series(12, "1.0e30"), 1); });
  EXPECT_EQ(e.line(), 8);
  EXPECT_EQ(e.message().rfind("the nitrate concentration of rain (mg/L) of 1e+30", 0), 0u) << e.message();
}

TEST_F(AtmosphericDeposition, DatedSeriesOfTwelveMonthsPerYear) {
  year_count = 3;
  std::string text = std::string(kTitle) + "     4  2001\n";
  for (int s = 1; s <= 5; ++s) {
    text += series(36, "1.0") + series(36, "2.0") + series(36, "3.0") + series(36, "4000");
  }
  run(text, 1);
  EXPECT_EQ(deposition_start_month, 4);
  EXPECT_EQ(deposition_start_year, 2001);
  for (int s : {1, 5}) {
    EXPECT_FLOAT_EQ(sub_rain_ammonium_conc_month_series(36, s), 1.0f);
    EXPECT_FLOAT_EQ(sub_rain_nitrate_conc_month_series(1, s), 2.0f);
    EXPECT_FLOAT_EQ(sub_dry_ammonium_deposition_month_series(20, s), 3.0f);
    EXPECT_FLOAT_EQ(sub_dry_nitrate_deposition_month_series(36, s), 4.0f);
    EXPECT_FLOAT_EQ(sub_dry_nitrate_deposition_month_series(37, s), 0.0f);
  }
}

TEST_F(AtmosphericDeposition, DatedSeriesMustBeCompleteAndFitTheirTables) {
  year_count = 1;
  std::string text = std::string(kTitle) + "     1  2001\n";
  for (int s = 1; s <= 4; ++s) text += series(12, "1.0") + series(12, "1.0") + series(12, "1.0") + series(12, "1.0");
  FatalError e = test::expect_fatal([&] { run(text, 1); });  // the fifth subbasin is missing
  EXPECT_EQ(e.file(), "ATMO.DAT");
  close_all_files();
  year_count = 51;  // 612 months: more than the 600 the series tables hold
  e = test::expect_fatal([&] { run(std::string(kTitle) + "     1  2001\n", 1); });
  EXPECT_EQ(e.file(), "ATMO.DAT");
  close_all_files();
  e = test::expect_fatal([&] { run("t1\nt2\n"); });  // the five title lines are required
  EXPECT_EQ(e.file(), "ATMO.DAT");
}

}  // namespace
}  // namespace velk
