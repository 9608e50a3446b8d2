// The end-of-pass report of the run summary: its pages and tables, the water balance lines, the
// destination by pass and the septic balance.
#include <string>
#include <vector>

#include "output/output.hpp"
#include "summary_fixture.hpp"

namespace velk::test {
namespace {

// Checks the text that write_run_summary_report writes, line by line. The fixture opens the two
// run summary files and sets a version text, a title and three plant codes. A test then fills the
// totals it needs, calls the report once and reads a file back with lines(). Most tests locate a
// heading with find_line and compare the lines at fixed distances from it, so an added or dropped
// report line moves the expected offsets. Totals that a test leaves alone are expected to print as
// zero.
class RunSummaryReport : public SummaryTest {
 protected:
  void SetUp() override {
    SummaryTest::SetUp();
    open(26, "output.std");
    open(19, "output2.std");
    version_text = "VELK test build";
    // The 240 characters print as three title lines of 80, which page_start expects behind four
    // blanks each.
    run_title = std::string(240, 't');
    // Plant numbers index these codes; set_rotations uses the numbers 1 to 3, so all three must
    // have one.
    plant_db_code(1) = "CORN";
    plant_db_code(2) = "SOYB";
    plant_db_code(3) = "WWHT";
  }
  // The six lines that open each page. The version text has 15 characters and is filled up to 80
  // with 65 blanks, so another version_text needs another blank count here.
  static std::vector<std::string> page_start() {
    return {"1", blanks(4) + "VELK test build" + blanks(65), "", blanks(4) + std::string(80, 't'),
            blanks(4) + std::string(80, 't'), blanks(4) + std::string(80, 't')};
  }
  // The lines of `v` from `from` on, `n` of them.
  static std::vector<std::string> slice(const std::vector<std::string>& v, std::size_t from, std::size_t n) {
    // A range past the end gives an empty vector, so a report that is too short fails the
    // comparison instead of being read out of bounds.
    if (from + n > v.size()) return {};
    return {v.begin() + static_cast<std::ptrdiff_t>(from), v.begin() + static_cast<std::ptrdiff_t>(from + n)};
  }
};

// HRU 1 gets the table's single row. The next page start is expected straight after it, so a row
// for HRU 2 with its 0.0001 mm would break the comparison.
TEST_F(RunSummaryReport, FinalValuesPageAndIrrigationTable) {
  hru_irrigation_total(1) = 150.5f;
  hru_irrigation_application_count(1) = 3;
  hru_irrigation_total(2) = 0.0001f;  // too little for a line
  write_run_summary_report();
  const std::vector<std::string> v = lines("output.std");
  // The expected text grows in print order: first page start, table, second page start, plant
  // heading. Its final size sets how many report lines are compared; what follows the plant
  // heading is left to other tests.
  std::vector<std::string> expected = page_start();
  for (const std::string& l : std::vector<std::string>{
           blanks(4) + "FINAL VALUES", "", "", "", blanks(20) + "IRRIGATION - AVE. ANNUAL",
           blanks(13) + "HRU" + blanks(10) + "NO.OF " + blanks(11) + "VOLUME",
           blanks(13) + "NO." + blanks(7) + "APPLICATIONS" + blanks(6) + "APPLIED(MM)", "",
           blanks(11) + "     1" + blanks(9) + "   3" + blanks(13) + " 150.500"}) {
    expected.push_back(l);
  }
  for (const std::string& l : page_start()) expected.push_back(l);
  expected.push_back(blanks(44) + "Average Plant Values (kg/ha)");
  EXPECT_EQ(slice(v, 0, expected.size()), expected);
}

// With no irrigation total set, neither the table nor its heading appears: one empty line follows
// "FINAL VALUES" and then the next page starts, where the table would have had three empty lines
// before it.
TEST_F(RunSummaryReport, NoIrrigationLeavesTheTableOut) {
  write_run_summary_report();
  const std::vector<std::string> v = lines("output.std");
  std::vector<std::string> expected = page_start();
  expected.push_back(blanks(4) + "FINAL VALUES");
  expected.push_back("");
  for (const std::string& l : page_start()) expected.push_back(l);
  EXPECT_EQ(slice(v, 0, expected.size()), expected);
}

// Seven crops on HRU 1, none on HRU 2, one on HRU 3.
void set_rotations() {
  hru_subbasin(1) = 1;
  hru_subbasin(3) = 2;
  // Seven is one crop more than a line holds, which forces a continuation line in the long form of
  // the table.
  hru_crop_output_count(1) = 7;
  for (int k = 1; k <= 7; ++k) {
    // The plant numbers run 1, 2, 3, 1, 2, 3, 1; crop 4, for example, gives 3 % 3 + 1 = 1, which
    // is CORN again.
    rotation_plant_id(k, 1) = (k - 1) % 3 + 1;
    // The 0.3 shows that yields print with one decimal: crop 2 reads 2000.3.
    rotation_mean_yield(k, 1) = 1000.0f * static_cast<float>(k) + 0.3f;
    rotation_mean_biomass(k, 1) = 2000.0f * static_cast<float>(k);
  }
  hru_crop_output_count(3) = 1;
  rotation_plant_id(1, 3) = 3;
  rotation_mean_yield(1, 3) = 55.0f;
  rotation_mean_biomass(1, 3) = 66.0f;
}

// HRU 1 takes a line of six crops and a second line with the seventh, which starts at the first
// column without repeating the HRU. HRU 2, with no crops, reads BARE and is followed by an empty
// line.
TEST_F(RunSummaryReport, PlantValuesSixCropsToALine) {
  set_rotations();
  write_run_summary_report();
  const std::vector<std::string> v = lines("output.std");
  const std::size_t at = find_line(v, blanks(44) + "Average Plant Values (kg/ha)");
  const char* codes[7] = {"CORN", "SOYB", "WWHT", "CORN", "SOYB", "WWHT", "CORN"};
  // Builds the text of crop k. The biomass is right-aligned in 8 characters: crop 1 has "2000.0"
  // behind two blanks, crop 5 has "10000.0" behind one. The yield takes 8 characters as well.
  const auto group = [&](int k) {
    const std::string biomass = std::to_string(2 * k) + "000.0";
    return std::string(codes[k - 1]) + "  Yld =" + "  " + std::to_string(k) + "000.3" + " BIOM = " +
           blanks(8 - static_cast<int>(biomass.size())) + biomass;
  };
  std::string first = "  HRU       1 SUB   1 ";
  // Two blanks separate the crops, but none follow the sixth, so the line ends with its biomass.
  for (int k = 1; k <= 6; ++k) first += group(k) + (k < 6 ? "  " : "");
  EXPECT_EQ(slice(v, at + 1, 6),
            (std::vector<std::string>{"", first, group(7), "  HRU       2 BARE", "",
                                      "  HRU       3 SUB   2 WWHT  Yld =    55.0 BIOM =     66.0"}));
}

// On pass 2 of run mode 1 the plant table goes to the second summary in a shorter layout, without
// the subbasin and the "Yld" and "BIOM" labels.
TEST_F(RunSummaryReport, SecondPassOfRunModeOneWritesTheShortCropLines) {
  set_rotations();
  run_mode = 1;
  pass_number = 2;
  basin_septic_bod = 1.25f;
  write_run_summary_report();
  const std::vector<std::string> v = lines("output2.std");
  const std::size_t at = find_line(v, blanks(44) + "Average Plant Values (kg/ha)");
  // HRU 1 fills the lines at + 2 and at + 3 with its seven crops, so HRU 2 begins at at + 4.
  EXPECT_EQ(slice(v, at + 4, 3), (std::vector<std::string>{" HRU      2  BARE", "",
                                                            " HRU      3 WWHT    55.0    66.0"}));
  // The 28 characters end inside the first crop's biomass: "  20" is the start of "  2000.0" in
  // its field of 8.
  EXPECT_EQ(v[at + 2].substr(0, 28), " HRU      1 CORN  1000.3  20");
  // the septic balance always goes to the first run summary
  const std::vector<std::string> first = lines("output.std");
  ASSERT_EQ(first.size(), 10u);
  EXPECT_EQ(first[7], blanks(19) + "BOD SEPTIC = " + "        1.25" + " (kg/ha)");
  // v.size() is the answer for a line that is not found, so this says the second summary holds no
  // BOD line.
  EXPECT_EQ(find_line(v, blanks(19) + "BOD SEPTIC = " + "        1.25" + " (kg/ha)"), v.size());
}

// On pass 3 the pages and tables are left out of both files. The ten lines that remain are the
// septic balance, from nitrate at index 0 to the restored phosphorus at index 9.
TEST_F(RunSummaryReport, LaterForecastPassesAddOnlyTheSepticBalance) {
  pass_number = 3;
  write_run_summary_report();
  EXPECT_TRUE(lines("output2.std").empty());
  const std::vector<std::string> v = lines("output.std");
  ASSERT_EQ(v.size(), 10u);
  EXPECT_EQ(v[0], blanks(19) + "NITRATE SEPTIC = " + "        0.00" + " (kg/ha)");
}

TEST_F(RunSummaryReport, HruStatisticsLine) {
  // With a single HRU the statistics table has one row, at + 3.
  hru_count = 1;
  hru_subbasin(1) = 1;
  // The soil name is cut to its first 8 characters, "Silty cl", in the row.
  SoilName(1) = "Silty clay loam";
  hru_area_km2(1) = 11.316f;
  CN2(1) = 78.0f;
  ProfileAWC(1) = 276.5f;
  USLE_LS(1) = 0.39f;
  MIXEF(1) = 0.2f;
  hru_run_biomass(1) = 9.5f;
  hru_run_yield_sum(1) = 4.25f;
  // The column numbers of hru_run_sums, paired by position with the values below. Two printed
  // fields are sums: columns 5 and 6 give 20 + 100 = 120.00 under GWQmm, and columns 37 and 38
  // give 3 + 1 = 4.00 under NO3kgh. The others print one column each.
  const int columns[] = {22, 28, 29, 1, 19, 5, 6, 12, 14, 37, 38, 35, 4};
  const float values[] = {150.5f, 12.0f, 3.0f, 900.0f, 80.0f, 20.0f, 100.0f, 500.0f, 1.5f, 3.0f, 1.0f, 7.0f, 60.0f};
  for (int i = 0; i < 13; ++i) hru_run_sums(columns[i], 1) = values[i];
  write_run_summary_report();
  const std::vector<std::string> v = lines("output.std");
  const std::size_t at = find_line(v, blanks(16) + "AVE ANNUAL VALUES");
  // Stops the test before the direct indexing below if the heading is missing or the row is cut
  // off.
  ASSERT_LT(at + 3, v.size());
  EXPECT_EQ(v[at - 2], blanks(4) + "HRU STATISTICS");
  EXPECT_EQ(v[at + 2], std::string("   HRU") + " " + " SUB" + "  " + "SOIL" + blanks(7) + "AREAkm2" + blanks(4) +
                           "CN" + blanks(5) + "AWCmm" + blanks(3) + "USLE_LS" + blanks(2) + "IRRmm" + blanks(2) +
                           "AUTONkh " + "AUTOPkh " + " " + "MIXEF" + " " + "PRECmm" + " " + "SURQGENmm" +
                           blanks(3) + "GWQmm" + blanks(4) + "ETmm" + blanks(3) + "SEDth " + " " + "NO3kgh " + " " +
                           "ORGNkgh " + "BIOMth" + blanks(3) + "YLDth" + blanks(2) + "SURQmm");
  // the area in an 8-wide exponent field loses its leading 0; lateral plus groundwater flow,
  // nitrate in surface runoff plus in lateral flow
  EXPECT_EQ(v[at + 3], std::string("      1") + "   1" + "   " + "Silty cl" + "   " + ".113E+02" + "   78.00" +
                           "  276.50" + "    0.39" + "  150.50" + "   12.00" + "    3.00" + "    0.20" + "  900.00" +
                           "   80.00" + "  120.00" + "  500.00" + "    1.50" + "    4.00" + "    7.00" + "    9.50" +
                           "    4.25" + "   60.00");
}

TEST_F(RunSummaryReport, MonthlyBasinValuesAndStressDays) {
  // The first index is the month and the second the printed column. Eight different values, 1.5 to
  // 12.0, make swapped columns show; month 2 is left at zero.
  for (int q = 1; q <= 8; ++q) basin_month_table(1, q) = 1.5f * static_cast<float>(q);
  // The nearest float lies slightly above 12.345, which is why two decimals give 12.35 and not
  // 12.34.
  basin_water_stress_days = 12.345f;
  basin_aeration_stress_days = 0.5f;
  write_run_summary_report();
  const std::vector<std::string> v = lines("output.std");
  const std::size_t at = find_line(v, blanks(16) + "AVE MONTHLY BASIN VALUES");
  ASSERT_LT(at + 19, v.size());
  EXPECT_EQ(slice(v, at - 3, 3), (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(slice(v, at + 1, 5),
            (std::vector<std::string>{
                blanks(19) + "SNOW" + blanks(22) + "WATER" + blanks(15) + "SED",
                std::string("  MON") + blanks(5) + "RAIN" + blanks(5) + "FALL" + blanks(3) + "SURF Q" + blanks(4) +
                    "LAT Q" + blanks(4) + "YIELD" + blanks(7) + "ET" + blanks(4) + "YIELD" + blanks(6) + "PET",
                blanks(10) + "(MM)" + blanks(5) + "(MM)" + blanks(5) + "(MM)" + blanks(5) + "(MM)" + blanks(5) +
                    "(MM)" + blanks(5) + "(MM)" + blanks(3) + "(T/HA)" + blanks(5) + "(MM)",
                std::string("    1") + "     1.50" + "     3.00" + "     4.50" + "     6.00" + "     7.50" +
                    "     9.00" + "    10.50" + "    12.00",
                std::string("    2") + "     0.00" + "     0.00" + "     0.00" + "     0.00" + "     0.00" +
                    "     0.00" + "     0.00" + "     0.00"}));
  // Three heading lines fill at + 1 to at + 3 and the twelve months at + 4 to at + 15, so the
  // empty line before the stress days is at at + 16.
  EXPECT_EQ(slice(v, at + 16, 7),
            (std::vector<std::string>{"", blanks(4) + " AVE ANNUAL BASIN STRESS DAYS",
                                      blanks(14) + " WATER STRESS DAYS = " + "   12.35",
                                      blanks(14) + " TEMPERATURE STRESS DAYS = " + "    0.00",
                                      blanks(14) + " NITROGEN STRESS DAYS = " + "    0.00",
                                      blanks(14) + " PHOSPHORUS STRESS DAYS = " + "    0.00",
                                      blanks(14) + " AERATION STRESS DAYS = " + "    0.50"}));
}

TEST_F(RunSummaryReport, AnnualWaterBalanceLines) {
  // Pairs of an element of basin_run_sums and its value. The numbering is not that of
  // hru_run_sums: element 5 is the percolation here, while column 5 there goes into the GWQmm
  // field. The pairs stand in the order of the printed lines.
  const std::pair<int, float> sums[] = {{1, 812.34f}, {39, 45.678f}, {36, 40.0f},  {37, 5.5f},   {3, 120.25f},
                                        {4, 30.0f},   {104, 150.0f}, {113, 2.0f},  {105, 10.0f}, {106, 8.0f},
                                        {107, 170.0f}, {6, 302.25f}, {5, 180.0f},  {7, 480.06f}, {108, 1100.4f},
                                        {38, 1.2f},   {12, 3.4567f}};
  for (auto [element, value] : sums) basin_run_sums(element) = value;
  // The septic inflow and the impounded water come from variables of their own and not from
  // basin_run_sums.
  basin_septic_inflow = 0.5f;
  basin_impound_seepage = 2.0f;
  write_run_summary_report();
  const std::vector<std::string> v = lines("output.std");
  const std::size_t at = find_line(v, blanks(9) + "AVE ANNUAL BASIN VALUES");
  ASSERT_LT(at, v.size());
  EXPECT_EQ(slice(v, at - 6, 6), page_start());
  const std::string c15 = blanks(14);
  // Decimals, field widths and blanks differ from line to line and are compared exactly: 812.34
  // prints as 812.3 with one decimal, 45.678 as 45.68 with two, 3.4567 as 3.457 with three, and
  // PET has no blank before its unit.
  EXPECT_EQ(slice(v, at + 1, 24),
            (std::vector<std::string>{"",
                                      c15 + "PRECIP = " + "   812.3" + " MM",
                                      c15 + "SNOW FALL =" + "   45.68" + " MM",
                                      c15 + "SNOW MELT = " + "   40.00" + " MM",
                                      c15 + "SUBLIMATION = " + "    5.50" + " MM",
                                      c15 + "SURFACE RUNOFF Q = " + "  120.25" + " MM",
                                      c15 + "LATERAL SOIL Q =" + "   30.00" + " MM",
                                      c15 + "TILE Q = " + "    0.00" + " MM",
                                      c15 + "GROUNDWATER (SHAL AQ) Q = " + "  150.00" + " MM",
                                      c15 + "GROUNDWATER (DEEP AQ) Q = " + "    2.00" + " MM",
                                      c15 + "REVAP (SHAL AQ => SOIL/PLANTS) =" + "   10.00" + " MM",
                                      c15 + "DEEP AQ RECHARGE = " + "    8.00" + " MM",
                                      c15 + "TOTAL AQ RECHARGE =" + "  170.00" + " MM",
                                      c15 + "TOTAL WATER YLD = " + "  302.25" + " MM",
                                      c15 + "PERCOLATION OUT OF SOIL =" + "  180.00" + " MM",
                                      c15 + "ET = " + "   480.1" + " MM",
                                      c15 + "PET = " + "  1100.4" + "MM",
                                      c15 + "TRANSMISSION LOSSES = " + "    1.20" + " MM",
                                      c15 + "SEPTIC INFLOW = " + "      0.50" + " MM",
                                      c15 + "TOTAL SEDIMENT LOADING =  " + "   3.457" + " T/HA",
                                      c15 + "TILE FROM IMPOUNDED WATER =  " + "   0.000" + " (MM)",
                                      c15 + "EVAPORATION FROM IMPOUNDED WATER =  " + "   0.000" + " (MM)",
                                      c15 + "SEEPAGE INTO SOIL FROM IMPOUNDED WATER = " + "   2.000" + " (MM)",
                                      c15 + "OVERFLOW FROM IMPOUNDED WATER = " + "   0.000" + " (MM)"}));
  // The 24 lines above end at at + 24, and the next page starts without an empty line between.
  EXPECT_EQ(slice(v, at + 25, 6), page_start());
}

// Picks the rows whose layout departs from the usual one: values 8, 10 or 12 characters wide, a
// unit without a blank before it, and a row without a unit.
TEST_F(RunSummaryReport, NutrientAndBacteriaRowsKeepTheirFieldsAndUnits) {
  basin_run_sums(40) = 4.5f;
  basin_solp_tile = 0.125f;
  basin_labile_active_p_flow = 12345.678f;
  basin_final_soil_org_p = 1733.129f;
  basin_no3_evap_layer2_to_1 = 0.25f;
  // 3.25 is exact in binary and halfway between two printable values; the tie goes to the even
  // digit and prints 3.2. By the same rule 0.375 prints as 0.38 below.
  basin_bactlp_incorporated = 3.25f;
  basin_septic_restore_n = 0.375f;
  basin_septic_restore_p = 12.5f;
  write_run_summary_report();
  const std::vector<std::string> v = lines("output.std");
  const std::size_t at = find_line(v, blanks(14) + "NUTRIENTS");
  ASSERT_LT(at, v.size());
  EXPECT_EQ(slice(v, at - 3, 3), (std::vector<std::string>{blanks(14) + "AVE ANNUAL BASIN VALUES", "", ""}));
  const std::string c20 = blanks(19);
  EXPECT_EQ(v[at + 1], c20 + "ORGANIC N =  " + "   4.500" + " (KG/HA)");
  EXPECT_EQ(v[at + 6], c20 + "SOLP YIELD (TILE) = " + "   0.125" + "(KG/HA)");
  EXPECT_EQ(v[at + 14], c20 + "ACTIVE TO SOLUTION P FLOW =  " + "   12345.678" + " (KG/HA)");
  EXPECT_EQ(v[at + 33], c20 + "FINAL ORG P IN SOIL =  " + "  1733.129" + " (KG/HA)");
  EXPECT_EQ(v[at + 43], c20 + "NO3 EVAP-LAYER 2 TO 1 = " + "   0.250");
  EXPECT_EQ(slice(v, at + 44, 1), std::vector<std::string>{""});
  EXPECT_EQ(v[at + 54], c20 + "BACT LP INCORP = " + "     3.2" + " (No/HA)");
  EXPECT_EQ(slice(v, at + 55, 2), (std::vector<std::string>{"", c20 + "NITRATE SEPTIC = " + "        0.00" + " (kg/ha)"}));
  // the N and P removed with the biozones of restored septic systems close the septic balance
  EXPECT_EQ(slice(v, at + 64, 2),
            (std::vector<std::string>{c20 + "N REMOVED BY RESTORE SEPTIC = " + "        0.38" + " (kg/ha)",
                                      c20 + "P REMOVED BY RESTORE SEPTIC = " + "       12.50" + " (kg/ha)"}));
  // The septic balance takes the ten lines from at + 56 to at + 65 and nothing follows it.
  EXPECT_EQ(v.size(), at + 66);
}

}  // namespace
}  // namespace velk::test
