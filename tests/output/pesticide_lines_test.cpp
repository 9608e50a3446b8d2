// The pesticide lines of "output.pst" by day, month and year, and the average-annual pesticide
// summary of the run summary with its conversion to mg/ha.
#include <string>
#include <vector>

#include "output/output.hpp"
#include "summary_fixture.hpp"

namespace velk::test {
namespace {

class PesticideLines : public SummaryTest {
 protected:
  void SetUp() override {
    SummaryTest::SetUp();
    open_pass_files();
    pesticide_output_flag = 1;
    pesticide_count = 2;
    current_year = 2003;
    day_of_year = 45;
    simulated_month = 2;
    for (int32_t j = 1; j <= 3; ++j) {
      hru_subbasin_text(j) = "00002";
      hru_sequence_text(j) = "000" + std::to_string(j);
    }
    hru_pesticide_flag(2) = 1;
    hru_pesticide_flag(3) = 1;  // holds pesticides, no load in the period: no line
    pest_hru_day_values(1, 1, 1) = 9.0f;  // no pesticide flag: no line
    pest_hru_day_values(1, 1, 2) = 1500.0f;
    pest_hru_day_values(2, 2, 2) = 0.25f;
    pest_hru_day_values(2, 3, 3) = 7.0f;  // a quantity the lines do not print
    pest_hru_month_sums.copy_from(pest_hru_day_values);
    pest_hru_year_sums.copy_from(pest_hru_day_values);
  }
  static std::string values() {
    return std::string("      0.1500E+04 ") + "      0.0000E+00 " + "      0.0000E+00 " + "      0.2500E+00";
  }
};

TEST_F(PesticideLines, DayMonthAndYearLines) {
  write_pesticide_daily_lines();
  write_pesticide_monthly_lines();
  write_pesticide_annual_lines();
  // the annual line has five blanks between the year and the first value group
  EXPECT_EQ(lines("output.pst"), (std::vector<std::string>{" 000020002 2003  45 " + values(),
                                                           " 000020002 2003   2 " + values(),
                                                           " 000020002 2003     " + values()}));
}

TEST_F(PesticideLines, NoLinesWithoutPesticideOutput) {
  pesticide_output_flag = 0;
  write_pesticide_daily_lines();
  write_pesticide_annual_lines();
  EXPECT_TRUE(lines("output.pst").empty());
}

TEST_F(PesticideLines, SummaryBlockPerPesticideInMgPerHa) {
  pest_list_db_number(1) = 2;
  pest_list_db_number(2) = 1;
  pest_db_name(2) = "Glyphosate";
  pest_db_name(1) = "Atrazine-desethyl-x";  // cut to 16 characters
  pest_basin_applied(1) = 1.5f;  // kg/ha per year
  pest_basin_decayed(1) = 1.25f;
  pest_basin_run_sums(1, 1) = 2000.0f;  // mg/ha per year already
  pest_basin_run_sums(1, 2) = 300.0f;
  pest_basin_run_sums(1, 3) = 0.5f;
  pest_basin_run_sums(1, 4) = 0.25f;
  // final amounts: HRUs 2 and 3 hold pesticides, weighted by their watershed shares
  hru_watershed_fraction(1) = 0.5f;
  hru_watershed_fraction(2) = 0.25f;
  hru_watershed_fraction(3) = 0.5f;
  hru_soil_layer_count(2) = 2;
  hru_soil_layer_count(3) = 3;
  pest_hru_foliage(1, 1) = 9.0f;  // no pesticide flag: not counted
  pest_hru_foliage(1, 2) = 0.5f;
  sol_pesticide(1, 2, 1) = 0.25f;
  sol_pesticide(1, 2, 2) = 0.25f;
  sol_pesticide(1, 2, 3) = 5.0f;  // below the HRU's layers
  sol_pesticide(1, 3, 3) = 0.5f;
  write_pesticide_summary();
  const auto row = [](const std::string& label, const char* value) {
    return blanks(19) + label + value + " mg/ha";
  };
  const std::vector<std::string> got = lines("output.std");
  ASSERT_EQ(got.size(), 22u);
  EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 11),
            (std::vector<std::string>{
                "",
                "AVERAGE ANNUAL PESTICIDE SUMMARY DATA, PESTICIDE #  2: Glyphosate      ",
                row("APPLIED = ", "   1500000.0000"),
                row("DECAYED = ", "   1250000.0000"),
                row("IN SURFACE RUNOFF ENTERING STREAM (DISSOLVED) = ", "      2000.0000"),
                row("IN SURFACE RUNOFF ENTERING STREAM (SORBED) = ", "       300.0000"),
                row("LEACHED OUT OF SOIL PROFILE = ", "    500000.0000"),
                row("IN LATERAL FLOW ENTERING STREAM = ", "    250000.0000"),
                "",
                row("FINAL AMOUNT OF PESTICIDE ON PLANT = ", "    125000.0000"),  // 0.5 x 0.25
                row("FINAL AMOUNT OF PESTICIDE IN GROUND = ", "    375000.0000"),  // 0.5 x 0.25 + 0.5 x 0.5
            }));
  EXPECT_EQ(got[12], "AVERAGE ANNUAL PESTICIDE SUMMARY DATA, PESTICIDE #  1: Atrazine-desethy");
  EXPECT_EQ(got[21], row("FINAL AMOUNT OF PESTICIDE IN GROUND = ", "         0.0000"));
}

TEST_F(PesticideLines, LaterPassOfAForecastRunConvertsButWritesNothing) {
  pass_number = 2;
  run_mode = 0;
  pest_basin_applied(1) = 1.5f;
  pest_basin_run_sums(1, 3) = 0.5f;
  pest_basin_run_sums(1, 1) = 7.0f;
  write_pesticide_summary();
  EXPECT_FLOAT_EQ(pest_basin_applied(1), 1.5e6f);
  EXPECT_FLOAT_EQ(pest_basin_run_sums(1, 3), 5.0e5f);
  EXPECT_FLOAT_EQ(pest_basin_run_sums(1, 1), 7.0f);
  EXPECT_TRUE(lines("output.std").empty());
  EXPECT_TRUE(lines("output2.std").empty());
  // a watershed without pesticides writes nothing
  pass_number = 1;
  pesticide_count = 0;
  write_pesticide_summary();
  EXPECT_TRUE(lines("output.std").empty());
}

}  // namespace
}  // namespace velk::test
