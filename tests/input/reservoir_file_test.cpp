// Reservoir file: a whole file converted to m3, m3/day and t/m3 with its surface-area relation
// and basin sums; the spillway and area defaults; the measured outflow files of methods 1 and 3;
// and the failures that name the file.
#include <cmath>
#include <string>
#include <vector>

#include "input/reach_fixture.hpp"
#include "routing/routing.hpp"

namespace velk {
namespace {

class ReservoirFileTest : public testing::ReachFixture {
 protected:
  // The reservoir file "res1.res" of reservoir 1, one entry per line.
  static std::vector<std::string> whole_file() {
    return {"Reservoir 1",
            "2        | subbasin",
            "4        | start month",
            "1998     | start year",
            "150      | emergency area (ha)",
            "200      | emergency volume (10^4 m3)",
            "100      | principal area (ha)",
            "100      | principal volume (10^4 m3)",
            "120      | initial volume (10^4 m3)",
            "50       | sediment (mg/L)",
            "10       | equilibrium sediment (mg/L)",
            "20       | median diameter (micrometres)",
            "0.5      | bottom conductivity (mm/h)",
            "4        | outflow method",
            "Largest outflow",
            "1 2 3 4 5 6 7",
            "Largest outflow",
            "7,8,9,10,11,12",
            "Smallest outflow",
            "0.1 0.2 0.3 0.4 0.5 0.6",
            "Smallest outflow",
            "0.7 0.8 0.9 1.0 1.1 1.2",
            "2.5      | principal release (m3/s)",
            "RES1.MON",
            "6        | flood season start",
            "9        | flood season end",
            "0        | target days",
            "Target volume",
            "10 20 30 40 50 60",
            "Target volume",
            "70 80 90 100 110 120",
            "  Res1.day",
            "Withdrawal",
            "0.01 0.02 0.03 0.04 0.05 0.06",
            "Withdrawal",
            "0.07 0.08 0.09 0.10 0.11 0.12",
            "0.25     | returned share",
            "0        | evaporation coefficient",
            "0.02     | smallest release of method 4",
            "0        | release threshold",
            "6        | weir sub-steps",
            "1.1",
            "1.2",
            "1.3",
            "9.9",
            "0.4",
            "0.05"};
  }
  static void read(const std::vector<std::string>& lines, int32_t reservoir = 1) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    give(FileKey{105}, "res1.res", text);
    day_loop_index = reservoir;
    read_reservoir_file();
  }
};

TEST_F(ReservoirFileTest, WholeFileIsConvertedToModelUnits) {
  read(whole_file());
  const int j = 1;
  EXPECT_EQ(res_subbasin(j), 2);
  EXPECT_EQ(res_start_month(j), 4);
  EXPECT_EQ(res_start_year(j), 1998);
  EXPECT_FLOAT_EQ(res_emergency_surface_area(j), 150.0f);
  EXPECT_FLOAT_EQ(res_principal_surface_area(j), 100.0f);
  EXPECT_FLOAT_EQ(res_emergency_volume(j), 2.0e6f);
  EXPECT_FLOAT_EQ(res_principal_volume(j), 1.0e6f);
  // 120 is above 100 + 0.1 x (200 - 100) = 110.
  EXPECT_FLOAT_EQ(res_volume(j), 1.1e6f);
  EXPECT_FLOAT_EQ(res_sediment_concentration(j), 5.0e-5f);
  EXPECT_FLOAT_EQ(res_silt_concentration(j), 5.0e-5f);
  EXPECT_EQ(res_clay_concentration(j), 0.0f);
  EXPECT_FLOAT_EQ(res_equilibrium_sediment_concentration(j), 1.0e-5f);
  // 9864 x 0.02^2 and exp(-0.184 x 20).
  EXPECT_FLOAT_EQ(res_settling_velocity(j), 3.9456f);
  EXPECT_NEAR(res_settling_factor(j), 0.0252230f, 1e-7f);
  EXPECT_FLOAT_EQ(res_bottom_conductivity(j), 0.5f);
  EXPECT_EQ(res_outflow_method(j), 4);
  // Month rows in m3/s times 86400: the seventh number of a row is ignored, a row may use commas.
  for (int m = 1; m <= 12; ++m) {
    EXPECT_FLOAT_EQ(res_month_max_outflow(m, j), static_cast<float>(m) * 86400.0f) << m;
    EXPECT_NEAR(res_month_min_outflow(m, j), 0.1f * static_cast<float>(m) * 86400.0f, 0.02f) << m;
    EXPECT_FLOAT_EQ(res_month_target_volume(m, j), static_cast<float>(m) * 1.0e5f) << m;
    EXPECT_NEAR(res_month_withdrawal(m, j), static_cast<float>(m) * 100.0f, 1e-3f) << m;
  }
  EXPECT_FLOAT_EQ(res_principal_release_rate(j), 216000.0f);
  EXPECT_EQ(res_flood_season_first_month(j), 6);
  EXPECT_EQ(res_flood_season_last_month(j), 9);
  EXPECT_EQ(res_target_days(j), 15);
  EXPECT_FLOAT_EQ(res_withdrawal_return_fraction(j), 0.25f);
  EXPECT_FLOAT_EQ(res_evaporation_coefficient(j), 0.6f);
  EXPECT_FLOAT_EQ(res_minimum_release(j), 20000.0f);  // 0.02 x 10^6 m3 a day
  EXPECT_FLOAT_EQ(res_release_volume_fraction(j), 1.0f);
  EXPECT_EQ(reservoir_weir_substeps, 6);
  EXPECT_FLOAT_EQ(res_weir_factor_1(j), 1.1f);
  EXPECT_FLOAT_EQ(res_weir_factor_3(j), 1.3f);
  EXPECT_FLOAT_EQ(res_weir_extra_value(j), 9.9f);
  EXPECT_FLOAT_EQ(res_weir_depth_linear_coefficient(j), 0.4f);
  EXPECT_FLOAT_EQ(res_weir_depth_quadratic_coefficient(j), 0.05f);
  // (log10 150 - log10 100) / (log10 2e6 - log10 1e6) = 0.584963; coefficient 150 / 2e6^0.584963.
  EXPECT_NEAR(res_surface_area_exponent(j), 0.584963f, 1e-5f);
  EXPECT_NEAR(res_surface_area_coefficient(j), 0.0309190f, 2e-6f);
  EXPECT_FLOAT_EQ(reservoir_balance_count, 1.0f);
  EXPECT_FLOAT_EQ(basin_initial_reservoir_volume, 1.1e6f);
  EXPECT_FLOAT_EQ(basin_initial_reservoir_sediment, 55.0f);
  // Method 4 needs neither outflow file; the reservoir file is closed.
  EXPECT_EQ(find_input(FileKey{350, 1}), nullptr);
  EXPECT_EQ(find_input(FileKey{105}), nullptr);
}

// Method 4 as a modeller writes it: a threshold of 0.8 of the 10^6 m3 principal volume and 10
// target days. Without inflow, rain, evaporation or seepage the volume above 8e5 m3 falls by a
// tenth a day: day 1 releases 2e4 m3 (0.2315 m3/s), and after 30 days 8e5 + 2e5 x 0.9^30 =
// 808,478 m3 are left.
TEST_F(ReservoirFileTest, MethodFourReleasesTheVolumeAboveItsShareOfThePrincipalVolume) {
  std::vector<std::string> lines = whole_file();
  lines[8] = "100";  // initial volume at the principal spillway
  lines[12] = "0";   // no seepage
  for (int row : {15, 17, 19, 21, 33, 35}) lines[static_cast<std::size_t>(row)] = "0 0 0 0 0 0";
  lines[26] = "10";  // target days
  lines[38] = "0";   // no smallest release
  lines[39] = "0.8";
  read(lines);
  command_num1 = 1;
  command_num2 = 1;
  command_out_store = 2;
  current_month = 6;
  for (int day = 1; day <= 30; ++day) {
    route_store(2, 1) = 0.0f;
    init_reservoir_day();
    route_reservoir_day();
    if (day == 1) {
      EXPECT_NEAR(reservoir_outflow / 86400.0f, 0.231481f, 1e-5f);
    }
  }
  EXPECT_NEAR(res_volume(1), 808478.0f, 2.0f);
}

TEST_F(ReservoirFileTest, SpillwayAndAreaDefaults) {
  struct Case {
    const char *ae, *e, *ap, *p, *v;
    float emergency_volume, principal_volume, emergency_area, principal_area, volume, exponent,
        coefficient;
  };
  const Case cases[] = {
      // E = 0: E = 1.11 P; areas 0.08 P and 1.5 of it; fitted exponent 3.89 > 0.9.
      {"0", "0", "0", "100", "0", 1.11e6f, 1.0e6f, 12.0f, 8.0f, 0.0f, 0.9f, 3.18486e-5f},
      // P = 0: P = 0.9 E; the volume is cut to 180 + 0.1 x 20; fitted exponent 3.85 > 0.9.
      {"75", "200", "50", "0", "500", 2.0e6f, 1.8e6f, 75.0f, 50.0f, 1.82e6f, 0.9f, 1.17280e-4f},
      // Equal volumes: exponent 0.9 and Ap / Vp^0.9.
      {"75", "100", "50", "100", "50", 1.0e6f, 1.0e6f, 75.0f, 50.0f, 5.0e5f, 0.9f, 1.99054e-4f},
      // Neither volume: P = 60000.
      {"0", "0", "0", "0", "0", 6.66e8f, 6.0e8f, 7200.0f, 4800.0f, 0.0f, 0.9f, 6.03817e-5f},
      // A negative initial volume is stored as empty.
      {"75", "100", "50", "100", "-5", 1.0e6f, 1.0e6f, 75.0f, 50.0f, 0.0f, 0.9f, 1.99054e-4f},
  };
  for (const Case& c : cases) {
    allocate_model_arrays();
    read({"Reservoir", "1", "1", "2000", c.ae, c.e, c.ap, c.p, c.v});
    EXPECT_FLOAT_EQ(res_emergency_volume(1), c.emergency_volume) << c.e << " " << c.p;
    EXPECT_FLOAT_EQ(res_principal_volume(1), c.principal_volume) << c.e << " " << c.p;
    EXPECT_FLOAT_EQ(res_emergency_surface_area(1), c.emergency_area) << c.e << " " << c.p;
    EXPECT_FLOAT_EQ(res_principal_surface_area(1), c.principal_area) << c.e << " " << c.p;
    EXPECT_FLOAT_EQ(res_volume(1), c.volume) << c.e << " " << c.p;
    EXPECT_FLOAT_EQ(res_surface_area_exponent(1), c.exponent) << c.e << " " << c.p;
    EXPECT_NEAR(res_surface_area_coefficient(1) / c.coefficient, 1.0f, 1e-5f) << c.e << " " << c.p;
  }
}

// A file that ends after its first value gives the rest their defaults; one that ends before
// it is no reservoir file, and the run stops naming the line that named it.
TEST_F(ReservoirFileTest, FileEndingAfterItsFirstValueTakesEveryDefault) {
  check_safe_file_name("res1.res", "watershed.fig", 6);
  for (const std::vector<std::string>& early : {std::vector<std::string>{}, {"title"}, {"", ""}}) {
    const FatalError e = fatal_of([&] { read(early); });
    EXPECT_EQ(e.file(), "watershed.fig");
    EXPECT_EQ(e.line(), 6);
    EXPECT_EQ(e.message().rfind("the file \"res1.res\" ends before", 0), 0u) << e.message();
  }
  read({"title", "1"});
  EXPECT_EQ(res_subbasin(1), 1);
  EXPECT_EQ(res_outflow_method(1), 0);
  EXPECT_EQ(res_target_days(1), 15);
  EXPECT_FLOAT_EQ(res_principal_volume(1), 6.0e8f);
  EXPECT_FLOAT_EQ(res_evaporation_coefficient(1), 0.6f);
  EXPECT_FLOAT_EQ(res_release_volume_fraction(1), 1.0f);
  // The diameter's default of 10 micrometres: 0.9864 and exp(-1.84) a day.
  EXPECT_FLOAT_EQ(res_settling_velocity(1), 0.9864f);
  EXPECT_NEAR(res_settling_factor(1), std::exp(-1.84f), 1e-7f);
  EXPECT_FLOAT_EQ(reservoir_balance_count, 1.0f);
  EXPECT_EQ(basin_initial_reservoir_volume, 0.0f);
}

TEST_F(ReservoirFileTest, SettlingFactorOfOneStepUnderHourlyRouting) {
  rainfall_runoff_routing_option = 3;
  steps_per_day = 24;
  read({"title", "1"});
  EXPECT_NEAR(res_settling_factor(1), 0.926199f, 1e-6f);  // exp(-1.84 / 24)
}

TEST_F(ReservoirFileTest, TextWhereAValueBelongsStopsNamingTheLine) {
  std::vector<std::string> lines = whole_file();
  lines[2] = "April";
  lines.resize(5);
  const FatalError e = fatal_of([&] { read(lines); });
  EXPECT_EQ(e.file(), "res1.res");
  EXPECT_EQ(e.line(), 3);
}

TEST_F(ReservoirFileTest, MonthRowContinuesOnTheNextLine) {
  std::vector<std::string> lines = whole_file();
  lines[15] = "1 2 3";
  lines.insert(lines.begin() + 16, "4 5 6");
  lines.resize(19);
  read(lines);
  for (int m = 1; m <= 12; ++m)
    EXPECT_FLOAT_EQ(res_month_max_outflow(m, 1), static_cast<float>(m) * 86400.0f) << m;
}

TEST_F(ReservoirFileTest, MonthlyOutflowFileOfMethodOne) {
  // Two simulated years: up to four lines are read; the file holds two.
  write_file("res1.mon",
             "Monthly outflow\n1 2 3 4 5 6 7 8 9 10 11 12\n0.5 0.5 0.5 0.5 0.5 0.5\n"
             "0.5 0.5 0.5 0.5 0.5 0.5\n");
  std::vector<std::string> lines = whole_file();
  lines[13] = "1";
  read(lines);
  for (int m = 1; m <= 12; ++m) {
    EXPECT_FLOAT_EQ(res_month_outflow(1, m, 1), static_cast<float>(m) * 86400.0f) << m;
    EXPECT_FLOAT_EQ(res_month_outflow(1, m, 2), 43200.0f) << m;
    EXPECT_EQ(res_month_outflow(1, m, 3), 0.0f) << m;
  }
  EXPECT_EQ(find_input(FileKey{101, 1}), nullptr);
}

TEST_F(ReservoirFileTest, DailyOutflowFileOfMethodThreeStaysOpenAfterItsTitle) {
  write_file("res1.day", "Daily outflow\n   12.50\n    8.00\n");
  std::vector<std::string> lines = whole_file();
  lines[13] = "3";
  read(lines, 2);
  InputFile* daily = find_input(FileKey{350, 2});
  ASSERT_NE(daily, nullptr);
  std::string first_day;
  ASSERT_EQ(daily->text_line(first_day), ReadStatus::Ok);
  EXPECT_EQ(first_day, "   12.50");
}

TEST_F(ReservoirFileTest, FailuresNameTheFile) {
  write_file("empty.mon", "");
  struct Case {
    std::size_t index;  // 0-based line replaced
    const char* text;
    const char* method;
    const char* file;
    int line;  // 0: not checked
  };
  const Case cases[] = {
      {1, "4", "0", "res1.res", 2},           // subbasin above the number of subbasins
      {31, "missing.day", "3", "res1.res", 32},  // named where the name is read
      {23, "empty.mon", "1", "res1.res", 24},  // no title line: named where the name is read
      {31, "", "3", "res1.res", 32},           // method 3 without a file name
      {31, "../up.day", "3", "res1.res", 32},  // a name outside the run directory
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = whole_file();
    lines[c.index] = c.text;
    lines[13] = c.method;
    const FatalError e = fatal_of([&] { read(lines); });
    EXPECT_EQ(e.file(), c.file) << c.text;
    if (c.line > 0) {
      EXPECT_EQ(e.line(), c.line) << c.text;
    }
  }
  const FatalError e = fatal_of([&] { read(whole_file(), 3); });
  EXPECT_EQ(e.file(), "res1.res");
}

TEST_F(ReservoirFileTest, MethodsAndStageRelationsThatCannotWorkStopTheRun) {
  for (const char* method : {"6", "-1"}) {
    std::vector<std::string> lines = whole_file();
    lines[13] = method;
    const FatalError e = fatal_of([&] { read(lines); });
    EXPECT_EQ(e.file(), "res1.res");
    EXPECT_EQ(e.line(), 14) << method;
  }
  // The weir: both depth coefficients 0 give no depth.
  std::vector<std::string> lines = whole_file();
  lines[13] = "5";
  lines[45] = "0";
  lines[46] = "0";
  const FatalError e = fatal_of([&] { read(lines); });
  EXPECT_EQ(e.line(), 47);
  lines[45] = "0.4";  // a linear relation serves
  read(lines);
  EXPECT_EQ(res_outflow_method(1), 5);
}

// The surface law runs through the principal spillway: its volume over its area must stand at
// least 10 mm deep (1000 x volume in 10^4 m3 / area in ha), else the run stops naming both lines.
TEST_F(ReservoirFileTest, PrincipalSpillwaySpreadThinnerThanTenMillimetresStops) {
  struct Case {
    const char *area, *volume;
    bool refused;
    const char* said;  // part of the message
  };
  const Case cases[] = {
      {"1000000", "1", true, "volume of 1 x 10^4 m3 (line 8) over its area of 1e+06 ha (line 7) is a mean depth of 0.001 mm"},
      {"1000", "9.9", true, "a mean depth of 9.9 mm"},
      {"1000", "10", false, ""},
      // A default area (0.08 of the volume) stands 12.5 m deep.
      {"0", "0.001", false, ""},
      // Neither volume: 60000 x 10^4 m3 over a million hectares is 60 mm.
      {"1000000", "0", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.area) + " ha, " + c.volume);
    allocate_model_arrays();
    const std::vector<std::string> lines = {"Reservoir", "1", "1", "2000", "0",
                                            "0",         c.area, c.volume, "0"};
    if (!c.refused) {
      read(lines);
      continue;
    }
    const FatalError e = fatal_of([&] { read(lines); });
    EXPECT_EQ(e.file(), "res1.res");
    EXPECT_EQ(e.line(), 7);
    EXPECT_NE(e.message().find(c.said), std::string::npos) << e.message();
  }
}

TEST_F(ReservoirFileTest, MonthlyOutflowFileShortOfTheSimulatedYearsStopsTheRun) {
  std::vector<std::string> lines = whole_file();
  lines[13] = "1";
  write_file("res1.mon", "Monthly outflow\n1 2 3 4 5 6 7 8 9 10 11 12\n");
  FatalError e = fatal_of([&] { read(lines); });
  EXPECT_EQ(e.file(), "res1.mon");
  EXPECT_EQ(e.line(), 3);
  write_file("res1.mon", "Monthly outflow\n1 2 3 4 5 6 7 8 9 10 11 12\n1 2 x 4 5 6 7 8 9 10 11 12\n");
  e = fatal_of([&] { read(lines); });
  EXPECT_EQ(e.line(), 3);
}

TEST_F(ReservoirFileTest, DailyOutflowWithoutADecimalPointIsNotedOnce) {
  open_output(FileKey{24}, "input.std");
  write_file("res1.day", "Daily outflow\n    2.50\n      12\n     250\n");
  std::vector<std::string> lines = whole_file();
  lines[13] = "3";
  read(lines);
  find_output(FileKey{24})->flush();
  std::ifstream in("input.std");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "res1.day line 3: outflow \"      12\" has no decimal point: its last two digits are read "
                  "as decimals (F8.2); further such lines are not noted\n");
  // The file still stands after its title; "12" reads as 0.12 m3/s.
  InputFile* daily = find_input(FileKey{350, 1});
  ASSERT_NE(daily, nullptr);
  std::string_view first;
  ASSERT_EQ(daily->raw_line(first), ReadStatus::Ok);
  EXPECT_EQ(first, "    2.50");
  std::string_view second;
  daily->raw_line(second);
  float value = 0.0f;
  ASSERT_EQ(daily->real_field(second, 1, 8, 2, value, {0.0f, 1.0e6f}, "the outflow"), ReadStatus::Ok);
  EXPECT_FLOAT_EQ(value, 0.12f);
}

}  // namespace
}  // namespace velk
