// "file.cio": the values of its 85 lines, the derived run settings, the required head and the
// tolerant tail, the column selections, the names it checks and the files it opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "climate/climate.hpp"
#include "input/input.hpp"
#include "input/startup_fixture.hpp"
#include "numerics/numerics.hpp"

namespace velk {
namespace {

std::vector<std::string> default_master_file() {
  std::vector<std::string> l(85);
  l[0] = "Master control file of a test watershed";
  l[1] = "written by the reader tests";
  l[2] = "Title line one of the run";
  l[3] = "Second title line";
  l[4] = "";
  l[5] = "Watershed configuration:";
  l[6] = "FIG.FIG      | routing configuration";
  l[7] = "       2    | years simulated";
  l[8] = "    2000    | first year";
  l[9] = "       1    | first day";
  l[10] = "     365    | last day";
  l[11] = "Climate:";
  const char* climate[] = {"0", "2", "60", "0", "1.3", "1", "0", "0", "2", "1", "0",
                           "0", "2", "3", "2", "4", "2", "5", "0", "0", "0"};
  for (int i = 0; i < 21; ++i) l[12 + i] = std::string("       ") + climate[i] + "    | climate value";
  l[33] = "Precipitation files:";
  l[34] = "PCP1.PCP     PCP2.PCP";
  l[37] = "Temperature files:";
  l[38] = "TMP1.TMP";
  l[45] = "Basin options:";
  l[46] = "BASINS.BSN";
  l[47] = "Databases:";
  l[48] = "PLANT.DAT";
  l[49] = "TILL.DAT";
  l[50] = "PEST.DAT";
  l[51] = "FERT.DAT";
  l[52] = "URBAN.DAT";
  l[53] = "Special projects:";
  l[54] = "       0    | run mode";
  l[55] = "       0    | calibration";
  l[56] = "CALIB.DAT";
  l[57] = "Output:";
  l[58] = "       1    | print code";
  l[59] = "       0    | skip years";
  l[60] = "       0    | log flows";
  l[61] = "       0    | pesticide output";
  l[62] = "Reach output variables:";
  l[63] = "";
  const std::string zeros20 = "   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0";
  l[64] = zeros20;
  l[65] = "Subbasin output variables:";
  l[66] = "   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0";
  l[67] = "HRU output variables:";
  l[68] = zeros20;
  l[69] = "HRU data to be printed:";
  l[70] = zeros20;
  l[71] = "Atmospheric deposition:";
  for (int i = 73; i < 85; ++i) l[i] = "       0    | switch";
  l[77] = "SEPTIC.DAT";
  return l;
}

// A selection line of `n` integers: `first` and then zeros.
std::string selection(std::initializer_list<int> first, int n = 20) {
  std::string s;
  int k = 0;
  for (int v : first) {
    s += "  " + std::to_string(v);
    ++k;
  }
  for (; k < n; ++k) s += "   0";
  return s;
}

class MasterControl : public test::ReaderTest {
 protected:
  test::NumberedLines cio{default_master_file()};

  void set(int line, const std::string& text) { cio.set(line, text); }
  // Writes the first `lines` lines as "file.cio" and reads it from a freshly allocated state.
  void run(int lines = 85) {
    restart();
    write_file("file.cio", cio.text(lines));
    // The routing configuration and the basin file must exist; their contents are not read here.
    for (const char* name : {"fig.fig", "basins.bsn"})
      if (!std::filesystem::exists(name)) write_file(name, "");
    read_master_control_file();
  }
  FatalError run_fails(int lines = 85) {
    return test::expect_fatal([&] { run(lines); });
  }
};

TEST_F(MasterControl, StoresTheValuesOfEveryLine) {
  set(15, "      60");
  set(21, "1");
  set(55, "0");
  set(56, "4");
  set(59, "2");
  set(60, "1");
  set(61, "1");
  set(62, "1");
  set(73, "ATMO.DAT");
  set(74, "1");
  set(77, "1");
  set(84, "0");
  run();
  EXPECT_EQ(year_count, 2);
  EXPECT_EQ(current_year, 2000);
  EXPECT_EQ(first_day, 1);
  EXPECT_EQ(last_day, 365);
  EXPECT_EQ(precip_input_option, 2);
  EXPECT_EQ(steps_per_day, 24);
  EXPECT_FLOAT_EQ(rain_exponent, 1.3f);
  EXPECT_EQ(temp_input_option, 1);
  EXPECT_EQ(solar_gage_count, 3);
  EXPECT_EQ(humidity_gage_count, 4);
  EXPECT_EQ(wind_gage_count, 5);
  EXPECT_EQ(forecast_cycles, 1);
  EXPECT_EQ(calibration_option, 4);
  EXPECT_EQ(print_code, 2);
  EXPECT_EQ(skip_years, 1);
  EXPECT_EQ(reach_log_flow_flag, 1);
  EXPECT_EQ(pesticide_output_flag, 1);
  EXPECT_EQ(hourly_output_flag, 1);
  EXPECT_EQ(sediment_routing_flag, 1);
  EXPECT_EQ(run_title.view().substr(0, 24), "Title line one of the ru");
  EXPECT_EQ(run_title.view().substr(80, 17), "Second title line");
  EXPECT_EQ(run_title.trimmed().size(), 97u);  // the third line is blank
  // Names in use are lower-cased; names beyond the file counts stay as read; the deposition
  // file keeps its case.
  EXPECT_EQ(routing_config_file_name.trimmed(), "fig.fig");
  EXPECT_EQ(basin_file_name.trimmed(), "basins.bsn");
  EXPECT_EQ(urban_db_name.trimmed(), "urban.dat");
  EXPECT_EQ(precip_file_names(1).trimmed(), "pcp1.pcp");
  EXPECT_EQ(precip_file_names(2).trimmed(), "PCP2.PCP");
  EXPECT_EQ(temp_file_names(1).trimmed(), "tmp1.tmp");
  EXPECT_EQ(atmo_file_name.trimmed(), "ATMO.DAT");
  EXPECT_EQ(septic_db_name.trimmed(), "septic.dat");
  for (int kind : {102, 103, 104, 105, 106, 107, 108, 122}) {
    EXPECT_NE(find_input(FileKey{kind}), nullptr) << kind;
  }
  EXPECT_EQ(find_input(FileKey{109}), nullptr);  // no forecast file named
  EXPECT_EQ(find_input(FileKey{101}), nullptr);  // "file.cio" is closed
  EXPECT_EQ(find_input(FileKey{103})->name(), "basins.bsn");
}

TEST_F(MasterControl, FileEndingAfterLine71KeepsTheTailDefaults) {
  run(71);
  EXPECT_TRUE(atmo_file_name.blank());
  EXPECT_TRUE(septic_db_name.blank());
  for (int32_t flag : {hourly_output_flag, soil_water_output_flag, soil_nutrient_output_flag,
                       sediment_routing_flag, binary_output_flag, water_quality_output_flag,
                       velocity_depth_output_flag, snow_band_output_flag, mgt_output_flag,
                       impoundment_output_flag, calendar_date_output_flag}) {
    EXPECT_EQ(flag, 0);
  }
  EXPECT_NE(find_input(FileKey{122}), nullptr);  // "lup.dat" is opened in every run
  close_all_files();
  std::set<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(".")) files.insert(e.path().filename());
  const std::set<std::string> expected = {
      "file.cio", "input.std", "output.std", "output.hru", "output.pst", "output.sub",
      "output.rch", "output.rsv", "output.sed", "bmp-sedfil.out", "bmp-ri.out", "hyd.out",
      "chan.deg", "velk.qst", "septic.out", "fig.fig", "basins.bsn"};
  EXPECT_EQ(files, expected);
}

TEST_F(MasterControl, BadValueOrEndOfFileInTheRequiredHeadEndsTheRun) {
  struct Case {
    int line;
    const char* text;
  } cases[] = {{8, "two"}, {33, "2.5"}, {60, "x"}, {69, "   1   2  x3"}};
  for (const Case& c : cases) {
    cio.lines = default_master_file();
    set(c.line, c.text);
    FatalError e = run_fails();
    EXPECT_EQ(e.file(), "file.cio");
    EXPECT_EQ(e.line(), c.line) << c.text;
  }
  cio.lines = default_master_file();
  EXPECT_EQ(run_fails(40).file(), "file.cio");
}

TEST_F(MasterControl, StepsPerDayFromTheStepLength) {
  for (auto [minutes, steps] : {std::pair{"60", 24}, {"7", 205}, {"1440", 1}, {"1", 1440}}) {
    set(15, minutes);
    run();
    EXPECT_EQ(steps_per_day, steps) << minutes;
  }
}

// Values that no default replaces and that would give an empty, endless or wrong run: refused
// naming "file.cio" and the line.
TEST_F(MasterControl, RunPeriodStepAndRainOptionsOutsideTheirRangesEndTheRun) {
  struct Case {
    int line;
    const char* text;
    int failing_line;  // where the message points
    const char* says;
  } cases[] = {
      {8, "0", 8, "number of years"}, {8, "-2", 8, "number of years"},
      {10, "367", 10, "first day"},   {11, "367", 11, "last day"},
      {15, "1441", 15, "time step"},
  };
  for (const Case& c : cases) {
    cio.lines = default_master_file();
    set(c.line, c.text);
    const FatalError e = run_fails();
    EXPECT_EQ(e.file(), "file.cio") << c.line << " " << c.text;
    EXPECT_EQ(e.line(), c.failing_line) << c.text;
    EXPECT_NE(e.message().find(c.says), std::string::npos) << e.what();
  }
  // 2000 is a leap year and 1900 is not: day 366 is the last day of the one and beyond the other.
  cio.lines = default_master_file();
  set(10, "366");
  set(8, "1");
  set(11, "366");
  run();
  EXPECT_EQ(first_day, 366);
  set(9, "1900");
  EXPECT_EQ(run_fails().line(), 10);
  // The last day lies in the last year (2001 here, not a leap year).
  cio.lines = default_master_file();
  set(11, "366");
  EXPECT_EQ(run_fails().line(), 11);
  // One year that would end before it starts.
  cio.lines = default_master_file();
  set(8, "1");
  set(10, "200");
  set(11, "100");
  EXPECT_EQ(run_fails().line(), 11);
}

// Values that stand for another: a first day of 0 or less is day 1, a last day of 0 or less the
// year's last day (so one year from day 0 to day 0 runs, and so does day 200 to day 0), a time
// step of 0 or less leaves the steps per day as they are (the pre-scan refuses it where steps
// are used), and every rainfall distribution option but 0 draws the mixed exponential amounts,
// with the exponent's default and scale.
TEST_F(MasterControl, RunPeriodStepAndRainOptionsThatStandForAnotherValue) {
  struct Case {
    std::vector<std::pair<int, const char*>> lines;
  } cases[] = {
      {{{10, "0"}}}, {{{10, "-1"}}}, {{{11, "0"}}}, {{{11, "-1"}}},
      {{{8, "1"}, {10, "0"}, {11, "0"}}}, {{{8, "1"}, {10, "200"}, {11, "0"}}},
  };
  for (const Case& c : cases) {
    cio.lines = default_master_file();
    for (const auto& [line, text] : c.lines) set(line, text);
    run();
    EXPECT_EQ(first_day, std::stoi(cio.lines[9]));
    EXPECT_EQ(last_day, std::stoi(cio.lines[10]));
  }
  for (const char* step : {"0", "-1"}) {
    cio.lines = default_master_file();
    set(15, step);
    restart();
    const int32_t initial = steps_per_day;
    run();
    EXPECT_EQ(step_minutes, std::stoi(step));
    EXPECT_EQ(steps_per_day, initial);
  }
  for (const char* option : {"2", "-1"}) {
    cio.lines = default_master_file();
    set(16, option);
    set(17, "0");
    run();
    EXPECT_EQ(rain_distribution_option, std::stoi(option));
    EXPECT_FLOAT_EQ(rain_exponent, 1.3f);
    EXPECT_NEAR(rain_exponent_scale, 0.8657f, 0.02f);  // as for option 1 (below)
  }
}

// Measured precipitation or temperature with a counted file left unnamed: the line of the name.
TEST_F(MasterControl, BlankGaugeFileNameUnderMeasuredRecordsEndsTheRun) {
  set(14, "1");
  set(35, "             PCP2.PCP");
  FatalError e = run_fails();
  EXPECT_EQ(e.file(), "file.cio");
  EXPECT_EQ(e.line(), 35);
  EXPECT_NE(e.message().find("precipitation file 1"), std::string::npos) << e.what();
  cio.lines = default_master_file();
  set(21, "1");
  set(39, "");
  e = run_fails();
  EXPECT_EQ(e.line(), 39);
  EXPECT_NE(e.message().find("temperature file 1"), std::string::npos) << e.what();
  // Generated precipitation needs no names.
  cio.lines = default_master_file();
  set(35, "");
  run();
}

TEST_F(MasterControl, MixedExponentialScaleUsesAPrivateCopyOfTheRainStream) {
  set(16, "1");
  set(17, "-1");
  run();
  EXPECT_FLOAT_EQ(rain_exponent, 1.3f);
  // The mean of (-ln u)^1.3 over uniform u is Gamma(2.3) = 1.16671 (gamma function tables), so
  // the scale is near 10100 / (10000 x 1.16671) = 0.8657; 10,000 draws give it within 2 %.
  EXPECT_NEAR(rain_exponent_scale, 0.8657f, 0.02f);
  // The stream itself only took the one draw of the seeding.
  int32_t seeded = 1631331038;
  next_uniform_random(seeded);
  EXPECT_EQ(hru_random_seeds(3, 1), seeded);

  set(16, "0");
  run();
  EXPECT_FLOAT_EQ(rain_exponent, -1.0f);
  EXPECT_FLOAT_EQ(rain_exponent_scale, 0.0f);
}

TEST_F(MasterControl, GaugeCountsDefaultFromTheFileCounts) {
  struct Case {
    const char *files, *total, *per_file;
    int32_t per_file_result, total_result;
  } cases[] = {{"3", "0", "0", 10, 30}, {"2", "0", "-4", 10, 20}, {"2", "12", "5", 5, 12}};
  for (const Case& c : cases) {
    set(18, c.files);
    set(19, c.total);
    set(20, c.per_file);
    set(22, c.files);
    set(23, c.total);
    set(24, c.per_file);
    run();
    EXPECT_EQ(precip_gages_per_file, c.per_file_result);
    EXPECT_EQ(precip_gage_count, c.total_result);
    EXPECT_EQ(temp_gages_per_file, c.per_file_result);
    EXPECT_EQ(temp_gage_count, c.total_result);
  }
  set(18, "19");
  EXPECT_EQ(run_fails().line(), 18);
  set(18, "1");
  set(22, "19");
  EXPECT_EQ(run_fails().line(), 22);
}

TEST_F(MasterControl, ForecastSettings) {
  struct Case {
    const char *year, *day, *cycles, *name;
    int32_t year_result, day_result, cycles_result;
    bool opened;
  } cases[] = {{"2010", "0", "5", "FCST.DAT", 2010, 0, 1, true},
               {"2010", "100", "5", "", 0, 0, 5, false},
               {"2010", "100", "5", "FCST.DAT", 2010, 100, 5, true}};
  for (const Case& c : cases) {
    set(31, c.year);
    set(32, c.day);
    set(33, c.cycles);
    set(45, c.name);
    write_file("fcst.dat", "");
    run();
    EXPECT_EQ(forecast_start_year, c.year_result);
    EXPECT_EQ(forecast_start_day, c.day_result);
    EXPECT_EQ(forecast_cycles, c.cycles_result);
    const InputFile* forecast = find_input(FileKey{109});
    ASSERT_EQ(forecast != nullptr, c.opened);
    if (forecast) {
      EXPECT_EQ(forecast->name(), "fcst.dat");
    }
  }
}

TEST_F(MasterControl, SkipYearsAtMostOneBelowTheYearCount) {
  struct Case {
    const char *skip, *years;
    int32_t result;
  } cases[] = {{"5", "3", 2}, {"5", "1", 0}, {"1", "3", 1}};
  for (const Case& c : cases) {
    set(60, c.skip);
    set(8, c.years);
    run();
    EXPECT_EQ(skip_years, c.result) << c.skip << " of " << c.years;
  }
}

TEST_F(MasterControl, ColumnSelections) {
  allocate(25, 3);
  set(65, selection({0, 5, 7}));
  set(67, selection({5, 0, 7}, 15));
  set(69, selection({29, 1, 29}));
  run();
  EXPECT_EQ(reach_print_column_count, 46);
  for (int i = 1; i <= 46; ++i) EXPECT_EQ(rch_output_codes(i), i);
  // The positive codes in their order; a zero between them selects nothing.
  EXPECT_EQ(sub_print_column_count, 2);
  EXPECT_EQ(sub_print_codes(1), 5);
  EXPECT_EQ(sub_print_codes(2), 7);
  EXPECT_EQ(sub_print_codes(3), 0);
  EXPECT_EQ(hru_print_column_count, 3);
  EXPECT_EQ(hru_print_codes(3), 29);
  // The first HRU entry 0 selects every HRU, also beyond 20.
  EXPECT_EQ(hru_print_list_count, 25);
  EXPECT_EQ(hru_print_list(25), 25);

  set(71, selection({2, 4}));
  run();
  EXPECT_EQ(hru_print_list_count, 2);
  EXPECT_EQ(hru_print_list(2), 4);
}

TEST_F(MasterControl, ColumnCodeOutsideItsTableEndsTheRun) {
  struct Case {
    int line;
    std::string list;
  } cases[] = {{65, selection({1, 53})}, {67, selection({23}, 15)}, {69, selection({79})},
               {71, selection({3, 6})}};
  for (const Case& c : cases) {
    cio.lines = default_master_file();
    set(c.line, c.list);
    FatalError e = run_fails();
    EXPECT_EQ(e.line(), c.line) << e.message();
  }
}

TEST_F(MasterControl, BlankLineWhereAValueBelongsShiftsTheLaterValues) {
  // In the tail every later switch takes the value of the line after its own.
  const char* values[] = {"", "1", "0", "1", "0", "1", "0"};  // lines 79 to 85
  for (int i = 0; i < 7; ++i) set(79 + i, values[i]);
  run();
  EXPECT_EQ(binary_output_flag, 1);
  EXPECT_EQ(water_quality_output_flag, 0);
  EXPECT_EQ(velocity_depth_output_flag, 1);
  EXPECT_EQ(snow_band_output_flag, 0);
  EXPECT_EQ(mgt_output_flag, 1);
  EXPECT_EQ(impoundment_output_flag, 0);
  EXPECT_EQ(calendar_date_output_flag, 0);  // its line was taken by the switch before it

  // In the head the shift runs into the next heading line, which holds no value.
  cio.lines = default_master_file();
  set(31, "");
  set(32, "2010");
  set(33, "100");
  EXPECT_EQ(run_fails().line(), 34);
}

TEST_F(MasterControl, CalendarDatesForceDailyOutput) {
  set(59, "2");
  set(85, "1");
  run();
  EXPECT_EQ(print_code, 1);
}

TEST_F(MasterControl, TailSwitchesOpenTheirFiles) {
  set(55, "1");   // two passes
  set(74, "2");   // hourly
  set(75, "3");   // soil water
  set(76, "1");   // soil nutrients
  set(79, "1");   // unformatted twins
  set(80, "2");   // water quality: only 1 opens it
  set(81, "1");   // velocity and depth
  set(82, "1");   // snow bands
  set(83, "1");   // management
  set(84, "1");   // impoundments
  run();
  close_all_files();
  for (const char* name : {"hourq.out", "output.swr", "output.snu", "outputb.hru", "outputb.sub",
                           "outputb.rch", "output.vel", "output.dep", "output.snw", "output.mgt",
                           "output.wtr", "output.pot", "output2.std", "output2.rch", "output2.hru",
                           "output2.rsv"}) {
    EXPECT_TRUE(exists(name)) << name;
  }
  EXPECT_FALSE(exists("output.wql"));
}

TEST_F(MasterControl, NamesMustStayInTheRunDirectory) {
  struct Case {
    int line;
    const char* text;
  } cases[] = {{7, "../FIG.FIG"}, {7, ""}, {47, "/tmp/b.bsn"}, {47, ""}, {35, "PCP1.PCP     a/b"},
               {49, "..\\plant"}, {73, "../atmo"}, {78, "dir/septic"}};
  for (const Case& c : cases) {
    cio.lines = default_master_file();
    set(18, "2");
    set(c.line, c.text);
    FatalError e = run_fails();
    EXPECT_EQ(e.file(), "file.cio");
    EXPECT_EQ(e.line(), c.line) << c.text;
  }
}

TEST_F(MasterControl, MissingNamedFilesAreNotedInTheInputSummary) {
  write_file("fig.fig", "\n");
  write_file("basins.bsn", "\n");
  run();
  close_all_files();
  const std::vector<std::string> lines = file_lines("input.std");
  const std::set<std::string> noted(lines.begin(), lines.end());
  for (const char* name : {"plant.dat", "till.dat", "pest.dat", "fert.dat", "urban.dat"}) {
    EXPECT_EQ(noted.count(std::string(name) + ": the file does not exist and is read as an empty file"), 1u)
        << name;
  }
  EXPECT_EQ(lines.size(), 5u);
}

// The routing configuration, the basin file and a named forecast file must exist: a missing
// one stops the run on the line that names it. The databases may be missing (noted above).
TEST_F(MasterControl, MissingRequiredFilesStopOnTheLineThatNamesThem) {
  struct Case {
    int line;
    const char* name;
  } cases[] = {{7, "NOSUCH.FIG"}, {47, "NOSUCH.BSN"}, {45, "NOSUCH.FCS"}};
  for (const Case& c : cases) {
    cio.lines = default_master_file();
    set(c.line, c.name);
    FatalError e = run_fails();
    EXPECT_EQ(e.file(), "file.cio");
    EXPECT_EQ(e.line(), c.line) << c.name;
    EXPECT_NE(e.message().find("does not exist"), std::string::npos) << e.what();
  }
}

// The sources, counts, run mode and print code take only the values the file gives for them;
// a measured source needs at least one file or gauge.
TEST_F(MasterControl, CodesAndCountsOutsideTheirValuesEndTheRun) {
  struct Case {
    std::vector<std::pair<int, const char*>> lines;
    int line;
    const char* message;
  };
  const Case cases[] = {
      {{{14, "0"}}, 14, "the precipitation source 0 is not one of the allowed values (1 or 2)"},
      {{{21, "3"}}, 21, "the temperature source 3 is not one of the allowed values (1 or 2)"},
      {{{14, "1"}, {18, "0"}}, 18,
       "the number of precipitation files 0 is not one of the allowed values (1..18)"},
      {{{18, "-1"}}, 18, "the number of precipitation files -1 is not one of the allowed values (0..18)"},
      {{{21, "1"}, {22, "0"}}, 22,
       "the number of temperature files 0 is not one of the allowed values (1..18)"},
      {{{27, "1"}, {28, "0"}}, 28,
       "the number of relative humidity gauges 0 is not one of the allowed values (at least 1)"},
      {{{30, "-1"}}, 30, "the number of wind speed gauges -1 is not one of the allowed values (at least 0)"},
      {{{29, "9"}}, 29, "the wind speed source 9 is not one of the allowed values (1 or 2)"},
      {{{55, "3"}}, 55, "the run mode 3 is not one of the allowed values (0, 1 or 2)"},
      {{{59, "4"}}, 59, "the print code 4 is not one of the allowed values (0, 1, 2 or 3)"},
      {{{60, "-1"}}, 60, "the number of years without output -1 is not one of the allowed values (at least 0)"},
  };
  for (const Case& c : cases) {
    cio.lines = default_master_file();
    for (const auto& [line, text] : c.lines) set(line, text);
    FatalError e = run_fails();
    EXPECT_EQ(e.line(), c.line) << c.message;
    EXPECT_EQ(e.message(), c.message);
  }
  // Generated weather needs no file or gauge; every print code of the list is read.
  cio.lines = default_master_file();
  set(18, "0");
  set(22, "0");
  set(26, "0");
  set(59, "3");
  run();
  EXPECT_EQ(print_code, 3);
}

}  // namespace
}  // namespace velk
