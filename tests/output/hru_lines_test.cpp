// HRU lines: the leading fields, the value forms by printed position, the 78-value rows of the
// day and of the periods, the divisors of the mean columns, the destinations by pass and run
// mode, the calendar and year forms, and the records of "outputb.hru".
#include <string>
#include <vector>

#include "output_fixture.hpp"

namespace velk::test {
namespace {

class HruLines : public OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    plant_db_code(1).assign("CORN");
    for (int32_t j = 1; j <= 3; ++j) {
      hru_plant_id(j) = 1;
      hru_subbasin_text(j).assign("00001");
      hru_sequence_text(j).assign("000" + std::to_string(j));
      hru_subbasin(j) = 1;
      hru_subbasin_gis_number(j) = 17;
      hru_mgt_code(j) = 3;
      hru_area_km2(j) = 0.12345f;
      hru_area_ha(j) = 12.345f;
    }
    hru_print_list(1) = 2;
    hru_print_list_count = 1;
    mark_printed_hrus();
    choose({5, 67, 1});
    day_of_year = 45;
    day_loop_index = 45;
    current_hru = 2;
    pet_day = 4.5f;
    bactp_runoff_day = 1000.0f;
    bactp_sediment_day = 234.0f;
    hru_precipitation(2) = 12.0f;
  }
  static void choose(std::initializer_list<int32_t> codes) { select(hru_print_codes, hru_print_column_count, codes); }
  static void choose_all() {
    hru_print_codes.clear();  // a first code below 1: every column
    hru_print_column_count = 78;
  }
  // Leading fields of HRU 2: crop, HRU, GIS code, subbasin, management code.
  static constexpr const char* kLead = "CORN    2 000010002    1    3";
};

TEST_F(HruLines, DailyLineBuiltByHand) {
  open(channel::kHru, "output.hru", 1500);
  write_hru_day();
  // period: a blank and the day in 4; the area exponent 10 wide with 5 digits, one place short
  // for the leading 0; then PETmm, BACTPct and PRECIPmm each fixed-point 10 wide with 3 decimals
  EXPECT_EQ(lines("output.hru"),
            std::vector<std::string>{std::string(kLead) + "   45.12345E+00     4.500  1234.000    12.000"});
}

// The day lines keep their column selection between calls: codes chosen again, or one code
// changed in place with the count kept, are what the next line prints.
TEST_F(HruLines, ColumnsChosenAgainAreTheOnesPrinted) {
  open(channel::kHru, "output.hru", 1500);
  write_hru_day();
  choose({1});
  write_hru_day();
  hru_print_codes(1) = 5;  // same count and extent, another column
  write_hru_day();
  const std::string lead = std::string(kLead) + "   45.12345E+00";
  EXPECT_EQ(lines("output.hru"), (std::vector<std::string>{lead + "     4.500  1234.000    12.000",
                                                           lead + "    12.000", lead + "     4.500"}));
}

TEST_F(HruLines, CalendarFormAndNoPlant) {
  open(channel::kHru, "output.hru", 1500);
  calendar_date_output_flag = 1;
  hru_plant_id(2) = 0;
  write_hru_day();
  EXPECT_EQ(lines("output.hru"),
            std::vector<std::string>{"NOCR    2 000010002    1    3  2 14 2001 .12345E+00     4.500  1234.000    12.000"});
}

TEST_F(HruLines, OnlyTheListedHrusGetLines) {
  open(channel::kHru, "output.hru", 1500);
  for (int32_t j = 1; j <= 3; ++j) {
    current_hru = j;
    write_hru_day();
  }
  ASSERT_EQ(lines("output.hru").size(), 1u);
  // the period lines follow the HRU numbers, whatever the order of the list
  hru_print_list(1) = 3;
  hru_print_list(2) = 1;
  hru_print_list_count = 2;
  mark_printed_hrus();
  simulated_month = 2;
  period_days = 28;
  write_hru_monthly();
  const auto l = lines("output.hru");
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[1].substr(0, 9), "CORN    1");
  EXPECT_EQ(l[2].substr(0, 9), "CORN    3");
  hru_print_list_count = 0;
  mark_printed_hrus();
  write_hru_monthly();
  EXPECT_EQ(lines("output.hru").size(), 3u);
}

// The day row, position by position, with every column printed: each value set through the
// state the column names, read back from its field.
TEST_F(HruLines, DayRowPositions) {
  open(channel::kHru, "output.hru", 1500);
  choose_all();
  using Set = void (*)(float);
  const std::vector<std::pair<int, Set>> cases = {
      {1, [](float v) { hru_precipitation(2) = v; }}, {2, [](float v) { snowfall_day = v; }},
      {3, [](float v) { snowmelt_day = v; }}, {4, [](float v) { hru_irrigation_applied(2) = v; }},
      {5, [](float v) { pet_day = v; }}, {6, [](float v) { et_day = v; }},
      {7, [](float v) { SW_INIT(2) = v; }}, {8, [](float v) { sol_sw(2) = v; }},
      {9, [](float v) { hru_percolation(2) = v; }}, {10, [](float v) { hru_recharge(2) = v; }},
      {11, [](float v) { deep_recharge_day = v; }}, {12, [](float v) { revap_day = v; }},
      {13, [](float v) { SA_IRR(2) = v; }}, {14, [](float v) { hru_deep_irrigation_withdrawal(2) = v; }},
      {15, [](float v) { SA_ST(2) = v; }}, {16, [](float v) { hru_deep_aquifer_storage(2) = v; }},
      {17, [](float v) { SURQ_GEN(2) = v; }}, {18, [](float v) { surq_day = v; }},
      {19, [](float v) { transmission_loss_day = v; }}, {20, [](float v) { hru_lateral_flow(2) = v; }},
      {21, [](float v) { hru_gw_flow(2) = v; }}, {22, [](float v) { hru_water_yield(2) = v; }},
      {23, [](float v) { hru_daily_curve_number(2) = v; }}, {24, [](float v) { TMP_AV(2) = v; }},
      {25, [](float v) { TMP_MX(2) = v; }}, {26, [](float v) { TMP_MN(2) = v; }},
      {27, [](float v) { sol_temperature(2, 2) = v; }}, {28, [](float v) { hru_solar_radiation(2) = v; }},
      {29, [](float v) { hru_sediment_yield(2) = v * hru_area_ha(2); }},
      {30, [](float v) { usle_soil_loss_day = v; }}, {31, [](float v) { n_applied_day = v; }},
      {32, [](float v) { p_applied_day = v; }}, {33, [](float v) { n_auto_fert_day = v; }},
      {34, [](float v) { p_auto_fert_day = v; }}, {35, [](float v) { n_grazing_day = v; }},
      {36, [](float v) { p_grazing_day = v; }}, {37, [](float v) { n_cont_fert_day = v; }},
      {38, [](float v) { p_cont_fert_day = v; }}, {39, [](float v) { n_rain_day = v; }},
      {40, [](float v) { n_fixation_day = v; }}, {41, [](float v) { fresh_org_n_mineralized_day = v; }},
      {42, [](float v) { active_org_n_mineralized_day = v; }}, {43, [](float v) { active_to_stable_n_day = v; }},
      {44, [](float v) { fresh_org_p_mineralized_day = v; }}, {45, [](float v) { active_org_p_mineralized_day = v; }},
      {46, [](float v) { labile_to_active_p_day = v; }}, {47, [](float v) { active_to_stable_p_day = v; }},
      {48, [](float v) { denitrification_day = v; }}, {49, [](float v) { hru_n_uptake(2) = v; }},
      {50, [](float v) { hru_p_uptake(2) = v; }}, {51, [](float v) { hru_organic_n_yield(2) = v; }},
      {52, [](float v) { hru_organic_p_yield(2) = v; }},
      {53, [](float v) { hru_sediment_active_p(2) = v - 1.0f; hru_sediment_stable_p(2) = 1.0f; }},
      {54, [](float v) { hru_surface_no3(2) = v; }}, {55, [](float v) { hru_lateral_no3(2) = v; }},
      {56, [](float v) { hru_no3_leached(2) = v; }}, {57, [](float v) { hru_gw_no3(2) = v; }},
      {58, [](float v) { hru_surface_solp(2) = v; }}, {59, [](float v) { hru_gw_solp(2) = v; }},
      {60, [](float v) { hru_water_stress_factor(2) = 1.0f - v; }},
      {61, [](float v) { hru_temperature_stress_factor(2) = 1.0f - v; }},
      {62, [](float v) { hru_nitrogen_stress_factor(2) = 1.0f - v; }},
      {63, [](float v) { hru_phosphorus_stress_factor(2) = 1.0f - v; }},
      {64, [](float v) { bio_ms(2) = 1000.0f * v; }}, {65, [](float v) { hru_lai(2) = v; }},
      {66, [](float v) { harvest_yield_day = 1000.0f * v; }},
      {67, [](float v) { bactp_runoff_day = v - 7.0f; bactp_sediment_day = 7.0f; }},
      {68, [](float v) { bactlp_runoff_day = v - 8.0f; bactlp_sediment_day = 8.0f; }},
      {69, [](float v) { hru_climate_water_table_depth(2) = v; }}, {70, [](float v) { hru_water_table_depth(2) = 1000.0f * v; }},  // mm, printed in m
      {71, [](float v) { SNO(2) = v; }}, {72, [](float v) { hru_top_layer_carbon(2) = v; }},
      {73, [](float v) { hru_profile_carbon(2) = v; }}, {74, [](float v) { tile_flow_day = v; }},
      {75, [](float v) { hru_tile_no3(2) = v; }}, {77, [](float v) { hru_deep_gw_flow(2) = v; }},
  };
  // a value of its own for every position: 60-63 are stress values below 1
  auto value = [](int p) { return p >= 60 && p <= 63 ? static_cast<float>(p) / 100.0f : static_cast<float>(p); };
  for (const auto& [p, set] : cases) set(value(p));
  pond_lateral_in_day = 1.0f;
  wetland_lateral_in_day = 2.0f;
  write_hru_day();
  const auto l = lines("output.hru");
  ASSERT_EQ(l.size(), 1u);
  ASSERT_EQ(l[0].size(), 826u);
  // printed width of each position: 67 and 68 a blank and 10 characters
  auto at = [&](int p) {
    int start = 44 + 10 * (p - 1) + (p > 67 ? 1 : 0) + (p > 68 ? 1 : 0);
    return number(l[0].substr(static_cast<std::size_t>(start), p == 67 || p == 68 ? 11u : 10u));
  };
  for (const auto& [p, set] : cases) EXPECT_NEAR(at(p), value(p), 1e-3) << "position " << p;
  EXPECT_NEAR(at(76), 55.0, 1e-3);         // the lateral-flow nitrate again
  EXPECT_NEAR(at(78), 20.0 - 3.0, 1e-3);  // lateral flow less what the pond and wetland took
}

// Printed forms by position in the line, whichever column the value came from.
TEST_F(HruLines, FormsByPrintedPosition) {
  open(channel::kHru, "output.hru", 1500);
  choose_all();
  hru_precipitation(2) = 1.5f;
  bactp_runoff_day = 1234.0f;
  bactp_sediment_day = 0.0f;
  hru_climate_water_table_depth(2) = 1.5f;
  tile_flow_day = 0.0f;
  hru_lateral_flow(2) = 123456789.0f;  // too wide for fixed-point 10.3: asterisks
  write_hru_day();
  const std::string l = lines("output.hru")[0];
  EXPECT_EQ(l.substr(44, 10), "     1.500");
  EXPECT_EQ(l.substr(44 + 660, 11), " .12340E+04");         // 67: a blank, exponent 10.5
  EXPECT_EQ(l.substr(44 + 660 + 22, 10), " 0.150E+01");    // 69: exponent 10.3
  EXPECT_EQ(l.substr(44 + 660 + 22 + 50, 10), " 0.000E+00");  // 74: exponent 10.3
  EXPECT_EQ(l.substr(44 + 190, 10), "**********");        // 20
}

// Period row from the accumulator, position by position: sums as they stand, means divided by the
// days of the period, the state at the moment of writing, and the monthly plant values.
TEST_F(HruLines, MonthlyRowPositions) {
  open(channel::kHru, "output.hru", 1500);
  choose_all();
  const int32_t j = 2;
  for (int c = 1; c <= 73; ++c) hru_month_sums(c, j) = static_cast<float>(c);
  sol_sw(j) = 108.0f;
  SA_ST(j) = 115.0f;
  hru_deep_aquifer_storage(j) = 116.0f;
  hru_climate_water_table_depth(j) = 169.0f;
  hru_water_table_depth(j) = 1700.0f;  // mm: 1.7 m
  SNO(j) = 171.0f;
  hru_top_layer_carbon(j) = 172.0f;
  hru_profile_carbon(j) = 173.0f;
  bio_ms(j) = 4000.0f;
  hru_lai(j) = 2.5f;
  hru_root_fraction(j) = 0.25f;
  hru_harvest_index(j) = 0.5f;
  simulated_month = 2;
  period_days = 2;
  write_hru_monthly();
  // position: accumulator column, sum (s) or mean (m)
  struct Expect {
    int pos;
    double value;
  };
  const Expect expected[] = {
      {1, 1},     {2, 2},     {3, 3},     {4, 22},    {5, 25},    {6, 12},    {7, 21 / 2.0}, {8, 108},
      {9, 11},    {10, 9},    {11, 8},    {12, 7},    {13, 23},   {14, 24},   {15, 115},     {16, 116},
      {17, 19},   {18, 4},    {19, 13},   {20, 5},    {21, 6},    {22, 10},   {23, 20 / 2.0}, {24, 57 / 2.0},
      {25, 55 / 2.0}, {26, 56 / 2.0}, {27, 30 / 2.0}, {28, 58 / 2.0}, {29, 14}, {30, 61}, {31, 45}, {32, 46},
      {33, 28},   {34, 29},   {35, 26},   {36, 27},   {37, 17},   {38, 18},   {39, 54},      {40, 47},
      {41, 52},   {42, 49},   {43, 50},   {44, 53},   {45, 51},   {46, 43},   {47, 44},      {48, 48},
      {49, 40},   {50, 42},   {51, 35},   {52, 36},   {53, 67},   {54, 37},   {55, 38},      {56, 41},
      {57, 65},   {58, 39},   {59, 66},   {60, 31},   {61, 32},   {62, 33},   {63, 34},      {64, 4.0},
      {65, 2.5},  {66, 0.75 * 0.5 * 4.0}, {67, 63}, {68, 64},   {69, 169},  {70, 1.7},     {71, 171},
      {72, 172},  {73, 173},  {74, 62},   {75, 68},   {76, 69},   {77, 70},   {78, 71}};
  const auto l = lines("output.hru");
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].substr(0, 34), std::string(kLead) + "    2");
  auto at = [&](int p) {
    int start = 44 + 10 * (p - 1) + (p > 67 ? 1 : 0) + (p > 68 ? 1 : 0);
    return number(l[0].substr(static_cast<std::size_t>(start), p == 67 || p == 68 ? 11u : 10u));
  };
  for (const Expect& e : expected) EXPECT_NEAR(at(e.pos), e.value, 1e-3) << "position " << e.pos;
}

TEST_F(HruLines, MeanColumnsDivideByTheDaysSimulated) {
  open(channel::kHru, "output.hru", 1500);
  choose({24});
  struct Case {
    const char* what;
    int32_t first, last;  // simulated days of the year
    float sum;            // of the mean temperature
    const char* printed;
  };
  const Case cases[] = {{"a whole common year", 1, 365, 730.0f, "     2.000"},
                        {"a year ending on day 100", 1, 100, 300.0f, "     3.000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    close_all_files();
    open(channel::kHru, "output.hru", 1500);
    year_first_day = c.first;
    day_loop_index = c.last;
    hru_year_sums(57, 2) = c.sum;
    write_hru_annual();
    EXPECT_EQ(lines("output.hru")[0].substr(44), c.printed);
  }
  // the average-annual line divides the yearly means by 365.4 and prints the years of output
  close_all_files();
  open(channel::kHru, "output.hru", 1500);
  hru_run_sums(57, 2) = 730.8f;
  write_hru_average_annual(10.0f);
  write_hru_average_annual(100.0f);
  const auto l = lines("output.hru");
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0], std::string(kLead) + " 10.0.12345E+00     2.000");
  EXPECT_EQ(l[1].substr(29, 5), " ****");
}

TEST_F(HruLines, SpecialColumnsOfTheYearAndTheRun) {
  open(channel::kHru, "output.hru", 1500);
  choose({64, 65, 66});
  hru_year_biomass(2) = 5.0f;
  hru_year_max_lai(2) = 3.0f;
  hru_year_yield(2) = 2.0f;
  hru_run_biomass(2) = 4.0f;
  hru_run_max_lai_sum(2) = 2.5f;
  hru_run_yield_sum(2) = 1.5f;
  day_loop_index = 365;
  write_hru_annual();
  write_hru_average_annual(2.0f);
  const auto l = lines("output.hru");
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0], std::string(kLead) + " 2001.12345E+00     5.000     3.000     2.000");
  EXPECT_EQ(l[1], std::string(kLead) + "  2.0.12345E+00     4.000     2.500     1.500");
}

TEST_F(HruLines, RunModeTwoAddsTheYear) {
  open(channel::kHru, "output.hru", 1500);
  run_mode = 2;
  choose_all();
  tile_flow_day = 2.0f;
  write_hru_day();  // the daily line keeps the exponent form of positions 74-76
  hru_year_sums(62, 2) = 2.0f;
  day_loop_index = 365;
  write_hru_annual();  // the period lines print them fixed-point
  const auto l = lines("output.hru");
  ASSERT_EQ(l.size(), 2u);
  for (const std::string& line : l) {
    ASSERT_EQ(line.size(), 826u + 5u);
    EXPECT_EQ(line.substr(826), " 2001");
  }
  EXPECT_EQ(l[0].substr(44 + 730 + 2, 10), " 0.200E+01");
  EXPECT_EQ(l[1].substr(44 + 730 + 2, 10), "     2.000");
}

TEST_F(HruLines, DestinationsByPassAndRunMode) {
  struct Case {
    int mode, pass;
    std::size_t day_first, day_second, month_first, month_second, year_first, year_second;
  };
  const Case cases[] = {
      {0, 1, 1, 0, 1, 0, 1, 0}, {0, 2, 0, 0, 0, 0, 0, 0}, {1, 1, 0, 1, 0, 1, 0, 1},
      {1, 2, 0, 1, 0, 0, 0, 1}, {2, 1, 1, 0, 1, 0, 1, 0}, {2, 2, 0, 0, 0, 0, 0, 0},
      {3, 1, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("run mode " + std::to_string(c.mode) + ", pass " + std::to_string(c.pass));
    for (int writer = 0; writer < 3; ++writer) {
      close_all_files();
      open(channel::kHru, "output.hru", 1500);
      open(channel::kHru2, "output2.hru", 1500);
      run_mode = c.mode;
      pass_number = c.pass;
      calendar_date_output_flag = 1;  // the second-pass file keeps the day of year
      if (writer == 0) write_hru_day();
      if (writer == 1) write_hru_monthly();
      if (writer == 2) write_hru_average_annual(1.0f);
      const std::size_t first[] = {c.day_first, c.month_first, c.year_first};
      const std::size_t second[] = {c.day_second, c.month_second, c.year_second};
      const auto l1 = lines("output.hru");
      const auto l2 = lines("output2.hru");
      EXPECT_EQ(l1.size(), first[writer]) << "writer " << writer;
      EXPECT_EQ(l2.size(), second[writer]) << "writer " << writer;
      if (writer == 0 && !l2.empty()) {
        EXPECT_EQ(l2[0].substr(29, 5), "   45");
      }
    }
  }
}

TEST_F(HruLines, UnformattedRecordOfTheDailyLine) {
  open(channel::kHru, "output.hru", 1500);
  open(channel::kHruBinary, "outputb.hru", 0, true);
  binary_output_flag = 1;
  calendar_date_output_flag = 1;  // the record still holds the day of year
  write_hru_day();
  const auto r = records("outputb.hru");
  ASSERT_EQ(r.size(), 1u);
  ASSERT_EQ(r[0].size(), 4u * 9u);
  EXPECT_EQ(int_at(r[0], 0), 2);
  EXPECT_EQ(int_at(r[0], 1), 17);
  EXPECT_EQ(int_at(r[0], 2), 1);
  EXPECT_EQ(int_at(r[0], 3), 3);
  EXPECT_EQ(int_at(r[0], 4), 45);
  EXPECT_EQ(real_at(r[0], 5), 0.12345f);
  EXPECT_EQ(real_at(r[0], 6), 4.5f);
  EXPECT_EQ(real_at(r[0], 7), 1234.0f);
  EXPECT_EQ(real_at(r[0], 8), 12.0f);
  // no record in the second pass
  pass_number = 2;
  write_hru_day();
  EXPECT_EQ(records("outputb.hru").size(), 1u);
}

}  // namespace
}  // namespace velk::test
