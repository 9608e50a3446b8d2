// Basin parameter file: the value of every line, the defaults of missing and non-positive
// values, the excluded urban codes, the ranges, the derived values and the files opened.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "input/input.hpp"
#include "input/startup_fixture.hpp"

namespace velk {
namespace {

// Lines that hold no value of their own.
const std::map<int, std::string> kFixedLines = {
    {1, "Basin parameters of a test watershed"}, {2, "written by the reader tests"}, {3, "Snow:"},
    {12, "PET.PET"}, {17, "Runoff:"}, {25, "Nutrients:"}, {35, "Pesticides:"}, {37, "Algae:"},
    {39, "Bacteria:"}, {57, "Channels:"}, {64, "WQ.WWQ"}, {94, "Reach rates:"}, {108, "codes:"},
    {109, "URLD URHD"}, {110, "Sub-daily erosion:"}};
// Integer lines and the values the default file gives them.
const std::map<int, std::string> kIntegerLines = {
    {11, "1"},  {18, "0"},  {19, "1"},  {22, "2"},  {38, "1"},  {56, "   1"}, {58, "1"},
    {62, "1"},  {63, "1"},  {67, "3"},  {68, "2"},  {100, "1"}, {103, "0"},  {106, "2"},
    {114, "1"}, {123, "1"}, {124, "1"}, {125, "1"}, {127, "1"}, {130, "1"},  {131, "1"}};

// Every other line holds line / 100 (BFLO_DIST on line 105 0.5, within its range).
std::vector<std::string> default_basin_file() {
  // Index n - 1 holds line n of the file, so the tests can speak in the file's own line numbers,
  // counted from 1.
  std::vector<std::string> l(131);
  for (int n = 1; n <= 131; ++n) {
    std::string& s = l[static_cast<std::size_t>(n - 1)];
    if (auto f = kFixedLines.find(n); f != kFixedLines.end()) {
      s = f->second;
    } else if (auto i = kIntegerLines.find(n); i != kIntegerLines.end()) {
      s = i->second + "    | integer";
    } else {
      s = std::to_string(n / 100.0) + "    | value";
    }
  }
  l[104] = "0.5";
  return l;
}

class BasinParameters : public test::ReaderTest {
 protected:
  test::NumberedLines bsn{default_basin_file()};
  void set(int line, const std::string& text) { bsn.set(line, text); }
  // The argument is the number of leading lines the file gets, so a smaller one imitates a file
  // that ends early. The restart comes first because the reader fills globals, which a second run
  // in the same test would otherwise find already set. Key 103 is the slot the file is provided
  // under.
  void run(int lines = 131) {
    restart();
    provide(103, "basins.bsn", bsn.text(lines));
    read_basin_parameters();
  }
};

// Pairs a line of the file with the global that the reader stores its value in, so that one loop
// can check them all.
struct RealLine {
  int line;
  float* value;
};

// Reads the complete default file and compares the stored globals with what each line holds, then
// the values computed from them, and last which files are left open.
TEST_F(BasinParameters, StoresTheValueOfEveryLine) {
  run();
  const RealLine reals[] = {
      {4, &basin_snowfall_temperature}, {5, &basin_melt_temperature}, {6, &basin_melt_factor_max},
      {7, &basin_melt_factor_min}, {8, &basin_snow_temperature_lag}, {9, &snow_cover_full_depth},
      {10, &snow_cover_half_fraction}, {15, &pothole_evap_lai_limit},
      {16, &basin_initial_soil_water_fraction}, {20, &basin_surface_lag_coef},
      {21, &half_hour_rain_adjustment}, {23, &channel_sediment_coef},
      {24, &channel_sediment_exponent}, {26, &basin_rain_nitrate_conc}, {27, &humus_mineralization_rate},
      {28, &n_uptake_dist_param}, {29, &p_uptake_dist_param}, {30, &no3_percolation_coef},
      {31, &p_percolation_coef}, {32, &p_soil_partition_coef}, {33, &p_availability_index},
      {34, &basin_residue_decomposition_rate}, {36, &pest_percolation_coef},
      {40, &bactp_soluble_die_off_rate}, {41, &bactp_soluble_growth_rate},
      {42, &bactlp_soluble_die_off_rate}, {43, &bactlp_soluble_growth_rate},
      {45, &bactp_sorbed_growth_rate}, {46, &bactlp_sorbed_die_off_rate},
      {47, &bactlp_sorbed_growth_rate}, {48, &bact_partition_coef}, {49, &bact_temperature_factor},
      {50, &bactp_washoff_fraction}, {51, &bactlp_washoff_fraction},
      {52, &bactp_foliage_die_off_rate}, {53, &bactp_foliage_growth_rate},
      {54, &bactlp_foliage_die_off_rate}, {55, &bactlp_foliage_growth_rate},
      {59, &muskingum_weight_bankfull}, {60, &muskingum_weight_low}, {61, &muskingum_x},
      {65, &tloss_deep_fraction}, {66, &channel_evap_coef}, {69, &basin_cn_coefficient},
      {70, &denitrification_rate_coef}, {71, &denitrification_water_threshold},
      {72, &manure_active_bacteria_fraction}, {73, &bact_percolation_coef},
      {74, &bactlp_min_level}, {75, &bactp_min_level}, {76, &bactlp_stream_die_off_rate},
      {77, &bactp_stream_die_off_rate}, {78, &bsn_line_78_value}, {79, &bsn_line_79_value},
      {80, &unit_hydrograph_time_base_adjust}, {81, &basin_impervious_layer_depth},
      {82, &basin_tile_depth}, {83, &basin_file_idle_value}, {84, &basin_file_idle_value_2},
      {85, &frozen_cn_coef}, {86, &basin_dormancy_threshold}, {87, &cn_retention_cap},
      {88, &n_fixation_coef}, {89, &n_fixation_max}, {90, &basin_anion_exclusion_fraction},
      {91, &basin_channel_organic_n}, {92, &basin_channel_organic_p},
      {93, &basin_gw_no3_half_life}, {95, &ammonium_oxidation_rate_default},
      {96, &nitrite_oxidation_rate_default}, {97, &organic_n_hydrolysis_rate_default},
      {98, &organic_p_mineralization_rate_default}, {99, &min_residue_decay_rate},
      {101, &usle_c_residue_coef}, {102, &channel_sediment_min_velocity},
      {104, &impound_settling_coefficient}, {107, &unit_hydrograph_gamma_shape},
      {111, &splash_depth_decay_coef}, {112, &flow_detach_coef}, {113, &flow_detach_exponent},
      {115, &flow_detach_adjust}, {116, &channel_sediment_d50}, {117, &channel_sediment_geo_std},
      {118, &basin_drain_radius}, {119, &basin_drain_spacing}, {120, &tile_flow_max_day},
      {121, &basin_drain_pump_capacity}, {122, &basin_lateral_conductivity_factor},
      {126, &surface_storage_max}, {129, &basin_drain_depression_storage}};
  for (const RealLine& r : reals) EXPECT_FLOAT_EQ(*r.value, r.line / 100.0f) << "line " << r.line;
  EXPECT_FLOAT_EQ(BFLO_DIST, 0.5f);
  // Listed in the order of their lines, 11 to 131, and matched by position with the expected
  // values below, so an entry added here needs its partner there at the same place. The two
  // integer lines that hold 0, 18 and 103, are checked after the loop.
  const int32_t integers[] = {pet_method, crack_flow_flag, basin_peak_rate_factor,
                              subbasin_wq_loading_flag, half_hour_rain_option,
                              channel_routing_method, channel_degradation_flag, instream_wq_option,
                              routed_pesticide, cn_method, usle_c_method, unit_hydrograph_method,
                              channel_erosion_model, tile_drain_equation_flag,
                              water_table_depth_method, p_sorption_model, deposition_input_option,
                              drain_property_estimate_flag, hru_area_fraction_zero_flag};
  const int32_t expected[] = {1, 1, 2, 1, 1, 1, 1, 1, 3, 2, 1, 2, 1, 1, 1, 1, 1, 1, 1};
  for (std::size_t k = 0; k < std::size(integers); ++k) EXPECT_EQ(integers[k], expected[k]) << k;
  EXPECT_EQ(rainfall_runoff_routing_option, 0);
  EXPECT_EQ(carbon_model, 0);
  // The file gives "PET.PET" and "WQ.WWQ": file names are stored in lower case, while the urban
  // codes below keep their capitals.
  EXPECT_EQ(pet_file_name.trimmed(), "pet.pet");
  EXPECT_EQ(water_quality_file_name.trimmed(), "wq.wwq");
  EXPECT_EQ(std::string(basin_bmp_excluded_urban_types(1).view()), "URLD");
  EXPECT_EQ(std::string(basin_bmp_excluded_urban_types(2).view()), "URHD");
  EXPECT_TRUE(basin_bmp_excluded_urban_types(3).blank());

  // Derived values.
  for (int h = 1; h <= hru_dim; ++h) {
    EXPECT_FLOAT_EQ(ESCO(h), 0.13f);
    EXPECT_FLOAT_EQ(EPCO(h), 0.14f);
  }
  EXPECT_FLOAT_EQ(bactp_soluble_net_decay, 0.40f - 0.41f);
  EXPECT_FLOAT_EQ(bactp_sorbed_net_decay, 0.44f - 0.45f);
  EXPECT_FLOAT_EQ(bactlp_foliage_net_decay, 0.54f - 0.55f);
  EXPECT_FLOAT_EQ(water_uptake_dist_param, 10.0f);
  EXPECT_FLOAT_EQ(water_uptake_norm, 0.9999546f);
  EXPECT_NEAR(n_uptake_norm, 1.0f - std::exp(-0.28f), 1e-6f);
  EXPECT_NEAR(p_uptake_norm, 1.0f - std::exp(-0.29f), 1e-6f);
  EXPECT_FLOAT_EQ(active_humus_fraction, 0.02f);
  EXPECT_FLOAT_EQ(surface_storage, 1.26f);
  // The basin file is closed; the water-quality file waits in its slot.
  EXPECT_EQ(find_input(FileKey{103}), nullptr);
  // ASSERT rather than EXPECT, because the next line dereferences the pointer and must not run on
  // null.
  ASSERT_NE(find_input(FileKey{101}), nullptr);
  EXPECT_EQ(find_input(FileKey{101})->name(), "wq.wwq");
}

TEST_F(BasinParameters, FileEndingAfterLine72TakesTheTailDefaults) {
  set(64, "");  // no water-quality file, whose absence the console would tell
  ::testing::internal::CaptureStdout();
  run(72);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(carbon_model, 0);
  EXPECT_FLOAT_EQ(BFLO_DIST, 0.0f);
  EXPECT_EQ(unit_hydrograph_method, 1);
  EXPECT_FLOAT_EQ(unit_hydrograph_gamma_shape, 1.0f);
  EXPECT_FLOAT_EQ(basin_dormancy_threshold, -1.0f);
  EXPECT_EQ(channel_erosion_model, 0);
  EXPECT_FLOAT_EQ(tile_flow_max_day, 10.0f);
  EXPECT_FLOAT_EQ(basin_drain_depression_storage, 20.0f);
  EXPECT_FLOAT_EQ(bact_percolation_coef, 10.0f);
  EXPECT_FLOAT_EQ(frozen_cn_coef, 0.000862f);
  EXPECT_FLOAT_EQ(basin_impervious_layer_depth, 6000.0f);
  EXPECT_FLOAT_EQ(usle_c_residue_coef, 0.3f);
  EXPECT_TRUE(basin_bmp_excluded_urban_types(1).blank());
  // The files are closed before looking on disk. With carbon model 0 neither of the two carbon
  // output files may have been created.
  close_all_files();
  EXPECT_FALSE(exists("cvelk_profile.txt"));
  EXPECT_FALSE(exists("cvelk_daily.txt"));
}

// All listed lines are set to 0 and then to -3, and each stored value must be its default, not the
// number in the file.
TEST_F(BasinParameters, ZeroAndNegativeValuesTakeTheirDefaults) {
  struct Case {
    int line;
    float* value;
    float by;
  } cases[] = {
      {6, &basin_melt_factor_max, 4.5f}, {7, &basin_melt_factor_min, 4.5f}, {8, &basin_snow_temperature_lag, 1.0f},
      {9, &snow_cover_full_depth, 1.0f}, {10, &snow_cover_half_fraction, 0.5f},
      {15, &pothole_evap_lai_limit, 3.0f}, {20, &basin_surface_lag_coef, 4.0f},
      {21, &half_hour_rain_adjustment, 1.0f}, {23, &channel_sediment_coef, 0.0001f},
      {24, &channel_sediment_exponent, 1.0f}, {26, &basin_rain_nitrate_conc, 1.0f},
      {27, &humus_mineralization_rate, 0.0003f}, {28, &n_uptake_dist_param, 20.0f},
      {29, &p_uptake_dist_param, 20.0f}, {30, &no3_percolation_coef, 0.2f},
      {31, &p_percolation_coef, 10.0f}, {32, &p_soil_partition_coef, 175.0f},
      {33, &p_availability_index, 0.4f}, {34, &basin_residue_decomposition_rate, 0.05f},
      {36, &pest_percolation_coef, 0.5f}, {48, &bact_partition_coef, 75.0f},
      {49, &bact_temperature_factor, 1.07f}, {61, &muskingum_x, 0.2f},
      {66, &channel_evap_coef, 0.6f}, {69, &basin_cn_coefficient, 1.0f},
      {70, &denitrification_rate_coef, 1.4f}, {71, &denitrification_water_threshold, 1.3f},
      {72, &manure_active_bacteria_fraction, 0.15f}, {73, &bact_percolation_coef, 10.0f},
      {74, &bactlp_min_level, 0.0f}, {75, &bactp_min_level, 0.0f},
      {81, &basin_impervious_layer_depth, 6000.0f}, {85, &frozen_cn_coef, 0.000862f},
      {87, &cn_retention_cap, 1.0f}, {88, &n_fixation_coef, 0.5f}, {89, &n_fixation_max, 20.0f},
      {90, &basin_anion_exclusion_fraction, 0.2f}, {91, &basin_channel_organic_n, 0.0f},
      {92, &basin_channel_organic_p, 0.0f}, {93, &basin_gw_no3_half_life, 5.0f},
      {99, &min_residue_decay_rate, 0.01f}, {101, &usle_c_residue_coef, 0.3f},
      {104, &impound_settling_coefficient, 0.184f}, {120, &tile_flow_max_day, 10.0f},
      {129, &basin_drain_depression_storage, 20.0f}};
  for (const char* low : {"0", "-3"}) {
    // The lines are all changed before one run, so this also shows that no replacement depends on
    // a neighbour having a valid value.
    for (const Case& c : cases) set(c.line, low);
    set(22, low);
    set(100, "-2");
    set(106, "0");
    run();
    for (const Case& c : cases) EXPECT_FLOAT_EQ(*c.value, c.by) << "line " << c.line << ": " << low;
    EXPECT_EQ(basin_peak_rate_factor, 1);
    EXPECT_EQ(usle_c_method, 0);
    EXPECT_EQ(unit_hydrograph_method, 1);
  }
  // Thresholds of 1e-6: a small positive value below it is replaced, one at it is not.
  set(90, "0.0000005");
  set(72, "0.000001");
  // The other lines still hold -3 from the last round, which is harmless because only the two
  // lines just set are checked. The comparison is relative, so a stored 0.15 could not pass for
  // 0.000001.
  run();
  EXPECT_FLOAT_EQ(basin_anion_exclusion_fraction, 0.2f);
  EXPECT_FLOAT_EQ(manure_active_bacteria_fraction, 0.000001f);
}

TEST_F(BasinParameters, MuskingumWeightsDefaultOnlyTogether) {
  set(59, "0");
  set(60, "0.4");
  // A zero beside a positive weight is a real choice and stays. Replacing each weight on its own
  // would turn the pair 0 and 0.4 into 0.75 and 0.4.
  run();
  EXPECT_FLOAT_EQ(muskingum_weight_bankfull, 0.0f);
  EXPECT_FLOAT_EQ(muskingum_weight_low, 0.4f);
  set(60, "0");
  run();
  EXPECT_FLOAT_EQ(muskingum_weight_bankfull, 0.75f);
  EXPECT_FLOAT_EQ(muskingum_weight_low, 0.25f);
  // Both below 0 take the defaults too.
  set(59, "-1");
  set(60, "-2.5");
  run();
  EXPECT_FLOAT_EQ(muskingum_weight_bankfull, 0.75f);
  EXPECT_FLOAT_EQ(muskingum_weight_low, 0.25f);
  // A negative weight beside a positive one has no meaning: refused on its own line.
  for (const auto& [bankfull, low, line] :
       {std::tuple{"-0.5", "0.4", 59}, std::tuple{"0.4", "-1e30", 60}}) {
    set(59, bankfull);
    set(60, low);
    // The reported line must be that of the negative weight: 59 in the first pair, 60 in the
    // second.
    const FatalError e = test::expect_fatal([&] { run(); });
    EXPECT_EQ(e.line(), line) << e.what();
    EXPECT_NE(e.message().find("only both at or below 0 take the defaults"), std::string::npos)
        << e.what();
  }
}

TEST_F(BasinParameters, SnowCoverCurveThroughItsHalfPoint) {
  set(10, "0.5");
  run();
  // coef2 = (ln 0.5 - ln 0.05) / 0.45, coef1 = ln 0.5 + 0.5 coef2.
  EXPECT_NEAR(snow_cover_curve_coef2, 5.117f, 1e-3f);
  // With numbers: ln 0.5 - ln 0.05 = 2.3026, and 2.3026 / 0.45 = 5.117; then -0.6931 + 0.5 * 5.117
  // = 1.865. The divisor is 0.95 - 0.5, the distance from the half point to x = 0.95.
  EXPECT_NEAR(snow_cover_curve_coef1, 1.865f, 1e-3f);
  set(10, "0.95");  // the curve would have to pass twice through x = 0.95
  FatalError e = test::expect_fatal([&] { run(); });
  EXPECT_EQ(e.file(), "basins.bsn");
  EXPECT_EQ(e.line(), 10);
}

// Lines up to 72 form the head, where a value must be present; the lines after it may be missing
// or hold only a label. Unreadable text stops the run in both.
TEST_F(BasinParameters, RequiredHeadAndTolerantTail) {
  struct Case {
    int line;
    const char* text;
  } cases[] = {{4, "cold"}, {22, "1.5"}, {56, "  x1"}, {72, "-"}};
  for (const Case& c : cases) {
    // The lines are reset for each case; otherwise the bad line of the previous case would still
    // be there and, coming earlier in the file, would be the one reported.
    bsn.lines = default_basin_file();
    set(c.line, c.text);
    FatalError e = test::expect_fatal([&] { run(); });
    EXPECT_EQ(e.file(), "basins.bsn");
    EXPECT_EQ(e.line(), c.line) << c.text;
  }
  bsn.lines = default_basin_file();
  // A file of 50 lines ends inside the head, so it stops the run, unlike the file of 72 lines in
  // the test above.
  EXPECT_EQ(test::expect_fatal([&] { run(50); }).file(), "basins.bsn");

  // In the tail, too, text where a value belongs stops the run naming its line; a line that holds
  // only its label keeps the initial value, then the default. In the head such a line stops.
  set(90, "          | anion exclusion fraction");
  set(114, "    | channel erosion model");
  run();
  EXPECT_FLOAT_EQ(basin_anion_exclusion_fraction, 0.2f);  // its default
  // This line has no separate default step to show: the initial value 0 is what remains.
  EXPECT_EQ(channel_erosion_model, 0);
  EXPECT_FLOAT_EQ(flow_detach_adjust, 1.15f);  // the next line is read
  for (const Case& c : {Case{90, "wide"}, Case{114, "x"}, Case{90, "0,5"}, Case{4, "   | snow"}}) {
    bsn.lines = default_basin_file();
    set(c.line, c.text);
    FatalError e = test::expect_fatal([&] { run(); });
    EXPECT_EQ(e.file(), "basins.bsn");
    EXPECT_EQ(e.line(), c.line) << c.text;
  }
}

// Checks how the code line is split into words, how many codes fit, and when the line may be
// missing.
TEST_F(BasinParameters, ExcludedUrbanCodesAreTheWordsOfTheirOwnLine) {
  struct Case {
    const char* line;
    std::vector<std::string> codes;
  } cases[] = {
      {"URLD URHD", {"URLD", "URHD"}},
      {"URLD,URHD,UCOM", {"URLD", "URHD", "UCOM"}},
      {"URLD, URHD", {"URLD", "URHD"}},  // a comma and a blank are one separator
      {"  UTR", {"UTR "}},                // a lone 3-letter code is a code
      {"", {}},
      {"RESIDENTIAL UIDU", {"RESI", "UIDU"}},  // longer words are cut to 4 characters
  };
  for (const Case& c : cases) {
    set(109, c.line);
    run();
    // The table has 30 places. All of them are compared, so that the places after the last code
    // are shown to hold four blanks.
    for (std::size_t k = 0; k < 30; ++k) {
      // Codes are 4 characters wide and padded with blanks, which is why the expected text for UTR
      // ends in one.
      const std::string code(basin_bmp_excluded_urban_types(static_cast<int>(k + 1)).view());
      EXPECT_EQ(code, k < c.codes.size() ? c.codes[k] : "    ") << "\"" << c.line << "\" code " << k + 1;
    }
    EXPECT_FLOAT_EQ(splash_depth_decay_coef, 1.11f) << "the next lines keep their places";
  }
  std::string many;
  // U0 to U9 take 3 characters each with their comma and U10 to U30 take 4, together 30 + 84 = 114
  // columns. The line length is therefore fine, and only the 31st code, one more than the table
  // holds, can be the cause of the stop.
  for (int k = 0; k < 31; ++k) many += "U" + std::to_string(k) + ",";  // 31 codes within 130 columns
  set(109, many);
  EXPECT_EQ(test::expect_fatal([&] { run(); }).line(), 109);
  // The file may end within lines 73-107; once line 107 is read, the code line 109 is required
  // whether the word line 108 is there or not.
  set(109, "URLD");
  run(106);
  EXPECT_TRUE(basin_bmp_excluded_urban_types(1).blank());
  for (int lines : {107, 108}) {
    // The code line does not exist, so the error carries the number of the last line that does:
    // 107 or 108.
    const auto error = test::expect_fatal([&] { run(lines); });
    EXPECT_EQ(error.file(), "basins.bsn");
    EXPECT_EQ(error.line(), lines) << "the last line read";
    EXPECT_NE(error.message().find("the file ends before the line of excluded urban codes"),
              std::string::npos)
        << error.message();
  }
}

// The baseflow distribution factor is a share of the day's base flow: 0..1 is read as given with
// no message; outside it the step shares would go negative, and the run stops naming the line. A
// channel erosion model above 2 is told on the console and kept.
TEST_F(BasinParameters, BaseflowFactorIsAShareAndAnErosionModelAboveTwoIsTold) {
  struct Case {
    const char *bflo, *erosion, *console;
    bool read;
  } cases[] = {
      {"1.0", "2", "", true}, {"0.0", "1", "", true}, {"0.35", "0", "", true},
      {"0.5", "3",
       " Error in choosing channel erosion model:\t0-Bagnold, 1-Brownlie, 2-Yang\n"
       " Check *.bsn file to correct the error\n",
       true},
      {"0.5", "-1", "", true},
      {"1.01", "0", "", false}, {"-0.2", "0", "", false}, {"2", "0", "", false}, {"1000", "0", "", false},
  };
  set(64, "");  // no water-quality file, whose absence the console would tell
  // The accepted cases include both ends of the range, 0.0 and 1.0. An erosion model of -1 is
  // stored as it is and, unlike 3, without a message.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bflo);
    set(105, c.bflo);
    set(114, c.erosion);
    if (c.read) {
      ::testing::internal::CaptureStdout();
      run();
      EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.console);
      // The expected numbers are parsed from the same text that was put in the file, so a case
      // cannot disagree with itself.
      EXPECT_FLOAT_EQ(BFLO_DIST, std::stof(c.bflo));
      EXPECT_EQ(channel_erosion_model, std::stoi(c.erosion));
    } else {
      FatalError e = test::expect_fatal([&] { run(); });
      EXPECT_EQ(e.file(), "basins.bsn");
      EXPECT_EQ(e.line(), 105);
      EXPECT_NE(e.message().find("the baseflow distribution factor of "), std::string::npos) << e.message();
      EXPECT_NE(e.message().find("is outside the allowed range (0..1)"), std::string::npos) << e.message();
    }
  }
}

// Option 1 writes one heading separated by semicolons to the profile file; option 2 writes
// fixed-width headings to both the profile and the daily file.
TEST_F(BasinParameters, CarbonModelFilesOpenWithTheirHeadings) {
  set(103, "1");
  run();
  // Closing comes before reading back, so that a heading still held in a buffer has reached the
  // disk.
  close_all_files();
  EXPECT_EQ(read_file("cvelk_profile.txt"), " year;day;hru;cmass;sol_rsd;mancmass\n");
  EXPECT_FALSE(exists("cvelk_daily.txt"));

  set(103, "2");
  run();
  close_all_files();
  const auto profile = file_lines("cvelk_profile.txt");
  // Exactly one line also shows that the heading of the option 1 run above is not left in the
  // file. ASSERT is needed because profile[0] is read next.
  ASSERT_EQ(profile.size(), 1u);
  // Three columns of 5 and 22 of 15 make 345 characters. The 30 characters compared below are the
  // three narrow columns and the first wide one.
  EXPECT_EQ(profile[0].size(), 3u * 5 + 22u * 15);
  EXPECT_EQ(profile[0].substr(0, 30), " year  day  lay            hru");
  EXPECT_EQ(profile[0].substr(profile[0].size() - 15), "       sol_solp");
  const auto daily = file_lines("cvelk_daily.txt");
  ASSERT_EQ(daily.size(), 1u);
  // The first 16 characters hold year, day and hru, and 47 columns of 16 follow: 768 in all. The
  // last 32 characters are thus the last two columns.
  EXPECT_EQ(daily[0].size(), 16u + 47u * 16);
  EXPECT_EQ(daily[0].substr(0, 32), "year day     hru            rsdc");
  EXPECT_EQ(daily[0].substr(daily[0].size() - 32), "          WFSC10          WFSC11");
}

TEST_F(BasinParameters, WaterQualityFileName) {
  set(64, "");
  run();
  // An empty name is allowed and leaves slot 101 without a file.
  EXPECT_EQ(find_input(FileKey{101}), nullptr);  // the water-quality reader takes every default
  set(64, "../wq.wwq");
  // A name that leads into another directory is refused on its own line.
  FatalError e = test::expect_fatal([&] { run(); });
  EXPECT_EQ(e.file(), "basins.bsn");
  EXPECT_EQ(e.line(), 64);
}

}  // namespace
}  // namespace velk

namespace velk {
namespace {

// Every value of a tail method code has a meaning: "other values" select the second method (a
// water table layer by layer, dynamic sorption, a dated deposition series, residue and canopy C
// factors), a unit hydrograph shape other than 2 is the triangular one, and a channel erosion
// model above 2 is reported and kept.
TEST_F(BasinParameters, TailMethodCodesKeepEveryValue) {
  // The code pointer refers to the global itself and is read after the run, so it shows the value
  // that this run stored.
  struct Case {
    int line;
    const char* value;
    const int32_t* code;
    int32_t stored;
  } cases[] = {{100, "2", &usle_c_method, 2},   {100, "-5", &usle_c_method, 0},
               {106, "3", &unit_hydrograph_method, 1}, {106, "-1", &unit_hydrograph_method, 1},
               {106, "0", &unit_hydrograph_method, 1}, {114, "3", &channel_erosion_model, 3},
               {114, "-1", &channel_erosion_model, -1}, {124, "9", &water_table_depth_method, 9},
               {125, "9", &p_sorption_model, 9},  {125, "-1", &p_sorption_model, -1},
               {127, "2", &deposition_input_option, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.line) + ": " + c.value);
    set(c.line, c.value);
    ::testing::internal::CaptureStdout();
    // The output is captured only to keep the message about erosion model 3 off the test log; its
    // text is checked in another test.
    run();
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(*c.code, c.stored);
    set(c.line, kIntegerLines.at(c.line));
  }
}

TEST_F(BasinParameters, InStreamWaterQualityOptionOutsideItsListStopsTheRun) {
  for (const char* option : {"0", "2"}) {
    set(63, option);
    run();
    EXPECT_EQ(instream_wq_option, std::stoi(option));
  }
  for (const char* option : {"3", "-1"}) {
    set(63, option);
    FatalError e = test::expect_fatal([&] { run(); });
    EXPECT_EQ(e.file(), "basins.bsn") << option;
    EXPECT_EQ(e.line(), 63) << option;
  }
}

}  // namespace
}  // namespace velk
