// The end-of-pass step: the years of output, the averages in place, the rotation means and final
// soil stocks, and the lines of "output.pst", "hyd.out", "velk.qst" and "septic.out".
#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "output/output.hpp"
#include "summary_fixture.hpp"

namespace velk::test {
namespace {

// One period and its expected length in years. The period's values are, in order, the number of
// years, the skipped years, the first day, the last day, the first calendar year and the forecast
// days. A first or last day of 0 means that year is not cut short at that end.
struct YearsCase {
  const char* name;
  OutputPeriod period;
  float expected;
};

// Both end days are simulated, so day 100 to the end of a 365-day year is 365 - 100 + 1 = 266
// days. Each partial year is divided by its own length, and skipped years add nothing.
TEST(OutputYears, PartialYearsCountTheirSimulatedDays) {
  const YearsCase cases[] = {
      {"3 years from day 100 to day 200", {3, 0, 100, 200, 2001, 0}, 266.0f / 365.0f + 1.0f + 200.0f / 365.0f},
      {"one year from day 10 to day 100: its 91 days", {1, 0, 10, 100, 2001, 0}, 91.0f / 365.0f},
      {"the only year skipped", {1, 1, 0, 0, 2001, 0}, 0.0f},
      {"a skipped first year takes its first day along", {3, 1, 100, 200, 2001, 0}, 1.0f + 200.0f / 365.0f},
      {"each year its own length (2004 is a leap year)", {2, 0, 100, 60, 2003, 0}, 266.0f / 365.0f + 60.0f / 366.0f},
      {"whole years", {4, 0, 0, 0, 2001, 0}, 4.0f},
      {"forecast days leave a partial last year", {2, 0, 0, 300, 2001, 30}, 1.0f + 270.0f / 365.0f},
      {"forecast days cancel in one year with both days", {1, 0, 10, 100, 2001, 20}, 91.0f / 365.0f},
  };
  for (const YearsCase& c : cases) {
    // The tolerance allows for float rounding in the sum of fractions; one day more or less would
    // shift the result by about 0.0027.
    EXPECT_NEAR(output_years(c.period), c.expected, 1e-6f) << c.name;
  }
}

// Fixture of two whole output years. Tests put sums into the state, call
// write_average_annual_outputs, then read the same arrays back, because the averages replace the
// sums in place. A second call in one test therefore needs its sums set again.
class AverageAnnual : public SummaryTest {
 protected:
  void SetUp() override {
    SummaryTest::SetUp();
    open_pass_files();
    // two whole years, 2001 and 2002: after the pass the calendar stands at 2003
    year_count = 2;
    // The first year follows as current_year - year_count = 2003 - 2 = 2001. A test that changes
    // one of the two has to change the other to keep the start year.
    current_year = 2003;
    month_start_days.copy_from(month_start_days_common);
    // An area above 0 is needed for the land sums to be averaged;
    // WatershedWithoutLandAveragesOnlyTheReaches sets it to 0.
    watershed_ha = 5640.0f;
    print_code = 0;
    // 2 x 365 = 730 simulated days, which must agree with year_count and the day limits, since
    // reach rates are means over days and loads are means over years.
    set_output_days({31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}, 2);
  }
  // The simulated days after the skip years in each calendar month: `years` times `days`.
  static void set_output_days(const std::array<int32_t, 12>& days, int32_t years) {
    // The state array counts months from 1, the std::array from 0, hence m - 1.
    for (int32_t m = 1; m <= 12; ++m) month_output_day_count(m) = years * days[static_cast<std::size_t>(m - 1)];
  }
};

// Most sums are halved, for two years of output. The exceptions are reach column 2, a rate divided
// by the 730 days, and the month table, where each month has its own divisor.
TEST_F(AverageAnnual, SumsBecomePerYearValues) {
  hru_run_sums(1, 1) = 1000.0f;
  hru_run_sums(12, 2) = 800.0f;
  hru_run_biomass(1) = 9.0f;
  hru_irrigation_application_count(1) = 5;
  hru_irrigation_total(1) = 300.0f;
  MIXEF(1) = 0.4f;
  rch_run_sums(2, 1) = 7300.0f;  // 10 m3/s on each of the 730 days
  rch_run_sums(4, 1) = 10.0f;    // t
  sub_run_sums(1, 2) = 6.0f;
  basin_run_sums(1) = 1600.0f;
  pest_basin_applied(1) = 3.0f;
  basin_water_stress_days = 10.0f;
  basin_yield_n = 50.0f;
  basin_bactp_runoff = 4.0f;
  basin_septic_no3 = 6.0f;
  basin_septic_restore_p = 0.8f;
  carbon_model = 2;
  basin_active_org_n_mineralized = 40.0f;  // per year under every carbon model
  // The divisor of a month row is its share of years, so partial months count by their fraction:
  // 100 / 2 = 50, 30 / 1 = 30 and 90 / 1.5 = 60.
  month_output_year_share(1) = 2.0f;       // two Januaries
  basin_month_table(1, 1) = 100.0f;
  month_output_year_share(3) = 1.0f;       // one March
  basin_month_table(3, 8) = 30.0f;
  month_output_year_share(4) = 1.5f;       // a whole April and half of another
  basin_month_table(4, 1) = 90.0f;
  basin_month_table(2, 1) = 7.0f;          // no February day: left as it is
  write_average_annual_outputs();
  EXPECT_FLOAT_EQ(hru_run_sums(1, 1), 500.0f);
  EXPECT_FLOAT_EQ(hru_run_sums(12, 2), 400.0f);
  EXPECT_FLOAT_EQ(hru_run_biomass(1), 4.5f);
  EXPECT_EQ(hru_irrigation_application_count(1), 2);  // 2.5 truncated
  EXPECT_FLOAT_EQ(hru_irrigation_total(1), 150.0f);
  EXPECT_FLOAT_EQ(MIXEF(1), 0.2f);
  EXPECT_FLOAT_EQ(rch_run_sums(2, 1), 10.0f);
  EXPECT_FLOAT_EQ(rch_run_sums(4, 1), 5.0f);
  EXPECT_FLOAT_EQ(sub_run_sums(1, 2), 3.0f);
  EXPECT_FLOAT_EQ(basin_run_sums(1), 800.0f);
  EXPECT_FLOAT_EQ(pest_basin_applied(1), 1.5f);
  EXPECT_FLOAT_EQ(basin_water_stress_days, 5.0f);
  EXPECT_FLOAT_EQ(basin_yield_n, 25.0f);
  EXPECT_FLOAT_EQ(basin_bactp_runoff, 2.0f);
  EXPECT_FLOAT_EQ(basin_septic_no3, 3.0f);
  EXPECT_FLOAT_EQ(basin_septic_restore_p, 0.4f);
  EXPECT_FLOAT_EQ(basin_active_org_n_mineralized, 20.0f);
  EXPECT_FLOAT_EQ(basin_month_table(1, 1), 50.0f);
  EXPECT_FLOAT_EQ(basin_month_table(3, 8), 30.0f);
  EXPECT_FLOAT_EQ(basin_month_table(4, 1), 60.0f);
  EXPECT_FLOAT_EQ(basin_month_table(2, 1), 7.0f);
  // The report must show the averaged 800, not the sum of 1600, so averaging has to come before
  // printing. A result below the line count means the line was found.
  const std::vector<std::string> report = lines("output.std");
  EXPECT_LT(find_line(report, blanks(14) + "PRECIP =    800.0 MM"), report.size());
}

// Runs with a partial first or last year: the rates and concentrations of a reach are their
// means over the simulated days, the loads their sums per year of output.
TEST_F(AverageAnnual, ReachRatesAreMeansOverTheSimulatedDaysOfPartialYears) {
  // The month counts must add up to the days of the period. Day 10 to day 100 gives 22 + 28 + 31 +
  // 10 = 91. In the second case April has 21 + 30 + 30 = 81 days and July 31 + 31 + 19 = 81, and
  // the whole run 266 + 365 + 200 = 831.
  struct Case {
    const char* name;
    int32_t years, first, last, after_year;
    std::array<int32_t, 12> days;  // simulated days of each calendar month over the run
  } cases[] = {
      {"one year from day 10 to day 100 of 2001", 1, 10, 100, 2002, {22, 28, 31, 10, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"day 100 of 2001 to day 200 of 2003", 3, 100, 200, 2004,
       {62, 56, 62, 81, 93, 90, 81, 62, 60, 62, 60, 62}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    year_count = c.years;
    first_day = c.first;
    last_day = c.last;
    current_year = c.after_year;
    set_output_days(c.days, 1);
    int32_t days = 0;
    for (int32_t d : c.days) days += d;
    // The start year is derived as in the fixture: 2002 - 1 and 2004 - 3 both give 2001. The
    // results are 91 / 365 and 831 / 365 years.
    const float years = output_years({c.years, 0, c.first, c.last, c.after_year - c.years, 0});
    // The previous case left its averages in this array, so each case starts from zeros.
    rch_run_sums.clear();
    rch_run_sums(1, 2) = 4.0f * static_cast<float>(days);   // 4 m3/s in on every day
    rch_run_sums(58, 2) = 5.0f * static_cast<float>(days);  // 5 mg/L
    rch_run_sums(4, 2) = static_cast<float>(days);          // 1 t out a day
    write_average_annual_outputs();
    EXPECT_FLOAT_EQ(rch_run_sums(1, 2), 4.0f);
    EXPECT_FLOAT_EQ(rch_run_sums(58, 2), 5.0f);
    // A load of 1 t a day comes to 365 t a year in both cases, as 91 / (91 / 365) shows, while
    // dividing by whole years would give 91.
    EXPECT_NEAR(rch_run_sums(4, 2), static_cast<float>(days) / years, 1e-3f);
  }
  EXPECT_NEAR(rch_run_sums(4, 2), 365.0f, 1e-3f);  // 831 days over 266/365 + 1 + 200/365 years
}

TEST_F(AverageAnnual, MeanYieldAndBiomassPerHarvest) {
  hru_crop_output_count(1) = 2;
  rotation_harvest_count(1, 1) = 3;
  rotation_yield_sum(1, 1) = 9000.0f;
  rotation_biomass_sum(1, 1) = 12000.0f;
  rotation_yield_sum(2, 1) = 50.0f;  // never harvested
  // A stale mean from before, which must be overwritten with 0 when the harvest count is 0,
  // without a division by that count.
  rotation_mean_yield(2, 1) = 8.0f;
  write_average_annual_outputs();
  EXPECT_FLOAT_EQ(rotation_mean_yield(1, 1), 3000.0f);  // per harvest, not per year
  EXPECT_FLOAT_EQ(rotation_mean_biomass(1, 1), 4000.0f);
  EXPECT_FLOAT_EQ(rotation_mean_yield(2, 1), 0.0f);
  EXPECT_FLOAT_EQ(rotation_mean_biomass(2, 1), 0.0f);
}

// Stocks are summed over the layers of each HRU's own profile, then weighted by its watershed
// fraction. Nitrate gives (4 + 6) x 0.25 + 8 x 0.75 = 8.5. The soil pools are only read, so one
// set of values serves all four calls.
TEST_F(AverageAnnual, FinalSoilStocksByCarbonModel) {
  hru_count = 2;
  hru_watershed_fraction(1) = 0.25f;
  hru_watershed_fraction(2) = 0.75f;
  hru_soil_layer_count(1) = 2;
  hru_soil_layer_count(2) = 1;
  sol_no3(1, 1) = 4.0f;
  sol_no3(2, 1) = 6.0f;
  sol_no3(1, 2) = 8.0f;
  sol_no3(2, 2) = 100.0f;  // below the HRU's profile
  sol_solp(1, 1) = 1.0f;
  sol_actp(1, 1) = 2.0f;
  sol_stap(1, 1) = 3.0f;
  sol_solp(1, 2) = 4.0f;
  sol_active_organic_n(1, 1) = 10.0f;
  sol_stable_organic_n(1, 1) = 20.0f;
  sol_fresh_organic_n(1, 1) = 2.0f;
  sol_manure_nitrogen(1, 1) = 4.0f;
  sol_LMN(1, 1) = 1.0f;
  sol_LSN(1, 1) = 2.0f;
  sol_HPN(1, 1) = 3.0f;
  sol_BMN(1, 1) = 4.0f;
  sol_HSN(1, 1) = 5.0f;
  sol_orgp(1, 1) = 8.0f;
  sol_fop(1, 1) = 4.0f;
  sol_manure_phosphorus(1, 1) = 4.0f;
  struct Case {
    int32_t model;
    float org_n, org_p;  // HRU 1 profile sums times 0.25
  };
  // The organic pools depend on the carbon model. Nitrogen is 10 + 20 + 2 = 32 for model 0, 20 + 2
  // + 4 = 26 for model 1 and 1 + 2 + 3 + 4 + 5 = 15 for model 2. Phosphorus is 8 + 4 = 12, with 4
  // more from manure for model 1 only. Model 3 has no organic stock.
  for (const Case c : {Case{0, 32.0f * 0.25f, 12.0f * 0.25f}, Case{1, 26.0f * 0.25f, 16.0f * 0.25f},
                       Case{2, 15.0f * 0.25f, 12.0f * 0.25f}, Case{3, 0.0f, 0.0f}}) {
    SCOPED_TRACE(c.model);
    carbon_model = c.model;
    basin_final_soil_no3 = 99.0f;  // not added to: set anew each pass
    write_average_annual_outputs();
    EXPECT_FLOAT_EQ(basin_final_soil_no3, 10.0f * 0.25f + 8.0f * 0.75f);
    EXPECT_FLOAT_EQ(basin_final_soil_min_p, 6.0f * 0.25f + 4.0f * 0.75f);
    EXPECT_FLOAT_EQ(basin_final_soil_org_n, c.org_n);
    EXPECT_FLOAT_EQ(basin_final_soil_org_p, c.org_p);
  }
}

// One year, itself skipped, leaves 0 years to divide by. The step then warns on the console and in
// the summary, and leaves the sums undivided.
TEST_F(AverageAnnual, NoOutputYearWarnsAndLeavesTheSums) {
  year_count = 1;
  skip_years = 1;
  current_year = 2002;
  hru_run_sums(1, 1) = 1000.0f;
  ::testing::internal::CaptureStdout();
  write_average_annual_outputs();
  const std::string console = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(console.find("Warning: no simulated day after the skip years"), std::string::npos);
  EXPECT_FLOAT_EQ(hru_run_sums(1, 1), 1000.0f);
  const std::vector<std::string> summary = lines("output.std");
  // An assertion that stops the test, because the next check reads element 0.
  ASSERT_EQ(summary.size(), 1u);
  EXPECT_NE(summary[0].find("Warning: no simulated day after the skip years"), std::string::npos);
  EXPECT_TRUE(lines("hyd.out").empty());
  EXPECT_TRUE(lines("septic.out").empty());
}

TEST_F(AverageAnnual, WatershedWithoutLandAveragesOnlyTheReaches) {
  watershed_ha = 0.0f;
  rch_run_sums(1, 1) = 1460.0f;  // 2 m3/s a day
  rch_run_sums(3, 1) = 10.0f;    // t
  hru_run_sums(1, 1) = 1000.0f;
  // Gives command 1 a storage to report, so that the empty "hyd.out" below comes from the missing
  // land and not from a lack of commands.
  ic(1) = 1;
  write_average_annual_outputs();
  EXPECT_FLOAT_EQ(rch_run_sums(1, 1), 2.0f);
  EXPECT_FLOAT_EQ(rch_run_sums(3, 1), 5.0f);
  EXPECT_FLOAT_EQ(hru_run_sums(1, 1), 1000.0f);
  EXPECT_TRUE(lines("output.std").empty());
  EXPECT_TRUE(lines("hyd.out").empty());
}

TEST_F(AverageAnnual, PesticideLoadingsOfEveryHruHoldingPesticides) {
  pesticide_output_flag = 1;
  pesticide_count = 2;
  hru_pesticide_flag(2) = 1;
  hru_pesticide_flag(3) = 1;  // all loads zero: a line all the same
  for (int j = 1; j <= 3; ++j) {
    hru_subbasin_text(j) = "00001";
    hru_sequence_text(j) = "000" + std::to_string(j);
  }
  pest_hru_run_sums(1, 1, 1) = 77.0f;  // no pesticide flag: no line
  pest_hru_run_sums(1, 1, 2) = 2000.0f;
  pest_hru_run_sums(2, 1, 2) = -5.0f;
  pest_hru_run_sums(2, 2, 2) = 0.0002f;
  write_average_annual_outputs();
  // A line starts with the subbasin and HRU texts and the years of output. Loads follow pesticide
  // by pesticide, the second index running fastest, each divided by 2: 2000 becomes 1000, -5
  // becomes -2.5 and 0.0002 becomes 0.0001.
  EXPECT_EQ(lines("output.pst"),
            (std::vector<std::string>{
                "Average Annual Loadings",
                std::string(" 000010002   2.     ") + "      0.1000E+04" + " " + "      0.0000E+00" + " " +
                    "     -0.2500E+01" + " " + "      0.1000E-03",
                std::string(" 000010003   2.     ") + "      0.0000E+00" + " " + "      0.0000E+00" + " " +
                    "      0.0000E+00" + " " + "      0.0000E+00"}));
}

// An HRU holding pesticides is not enough: without the output flag even the heading is left out.
TEST_F(AverageAnnual, PesticideBlockOnlyWithPesticideOutput) {
  hru_pesticide_flag(1) = 1;
  write_average_annual_outputs();
  EXPECT_TRUE(lines("output.pst").empty());
}

// Only command 2 names a storage, so there is one line. Its name, number 17 and sums are looked up
// by the storage number 3, not by the command number.
TEST_F(AverageAnnual, HydrographTotalsOfTheStoragesCommandsWrite) {
  icode(2) = 1;
  ic(2) = 3;
  inum1(2) = 2;
  subed(3) = 17;
  recmonps(3) = "rec3.mon";
  route_store_sum(1, 3) = 123456.0f;  // a pass sum, not divided by the years
  write_average_annual_outputs();
  std::string expected = std::string("       1 ") + "       3 " + "       2 " + "       0 " + "       0 " + "      17 " +
                         "rec3.mon   " + "           " + "  0.1235E+06";
  // The other seven of the eight sums are zero but still printed.
  for (int q = 2; q <= 8; ++q) expected += "  0.0000E+00";
  EXPECT_EQ(lines("hyd.out"), std::vector<std::string>{expected});
}

// The first call has no active forecast and must write no record; the second, after 30 forecast
// days, writes exactly one.
TEST_F(AverageAnnual, ForecastRecordOnlyAfterForecastDays) {
  pass_number = 1;
  for (int k = 1; k <= 16; ++k) basin_qst_sums(k) = static_cast<float>(k);
  write_average_annual_outputs();
  EXPECT_TRUE(lines("velk.qst").empty());
  forecast_active_flag = 1;
  accumulated_day_count = 30;
  write_average_annual_outputs();
  const std::vector<std::string> record = lines("velk.qst");
  ASSERT_EQ(record.size(), 1u);
  std::istringstream in(record[0]);
  int pass = 0;
  in >> pass;
  EXPECT_EQ(pass, 1);
  for (int k = 1; k <= 16; ++k) {
    double v = 0.0;
    in >> v;
    EXPECT_DOUBLE_EQ(v, k);  // sums over the forecast days, not averaged
  }
  // Nothing but blanks may follow the sixteenth value. Reading it may already have reached the end
  // of the line, so that is tested first.
  EXPECT_TRUE(in.eof() || (in >> std::ws).eof());
}

TEST_F(AverageAnnual, SepticFailureList) {
  hru_septic_status(1) = 1;
  hru_septic_status(3) = 2;
  hru_septic_failure_year(2) = 1.5f;  // no septic system: no line
  hru_septic_failure_year(3) = 3.2479f;
  write_average_annual_outputs();
  // HRU 2 is left out for its status of 0 despite its failure year. HRU 1 has no failure year and
  // gets the text instead, and 3.2479 is rounded to three decimals.
  EXPECT_EQ(lines("septic.out"), (std::vector<std::string>{blanks(20) + "Year the first failure occured", "",
                                                            "  HRU Failyr", "    1No Fail", "    3  3.248"}));
}

}  // namespace
}  // namespace velk::test
