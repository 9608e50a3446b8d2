// The subbasin reader: the subbasin's values and defaults, the numbering of its HRUs, the files of
// each HRU line, the values derived while the file is read, and the stops on bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "input/hru_files.hpp"

namespace velk {
namespace {

using testing::band_row;
using testing::expect_fatal;
using testing::general_text;
using testing::groundwater_text;
using testing::HruLine;
using testing::HruReaderTest;
using testing::management_header;
using testing::Soil;
using testing::Subbasin;
using testing::Weather;

// Checks the arrays and messages that read_subbasin_file leaves behind. SetUp writes one set of
// HRU files that HRU lines share unless a test names another file. A test then edits a Subbasin
// line by line, and `read` writes it out, opens it and runs the reader. The reader takes its place
// in the model from globals, day_loop_index for the subbasin and hru_count for the HRUs before it,
// so both must be set before each call. Model arrays keep their contents between reads inside one
// test, so later reads there mostly use another subbasin number and HRU offset.
class SubbasinFile : public HruReaderTest {
 protected:
  void SetUp() override {
    HruReaderTest::SetUp();
    open_summary();
    // Each role gets the random stream of its own number, so no two roles share a stream.
    for (int r = 1; r <= 9; ++r) random_stream_of_role(r) = r;
    // Seeds go to the whole extent of the array, not just to HRUs 1 and 2, because the `before`
    // offset of `read` moves the HRUs of a test to higher numbers.
    for (int j = 1; j <= hru_random_seeds.extent(1); ++j)
      for (int s = 1; s <= 10; ++s) hru_random_seeds(s, j) = 5000 + s;
    write("w.wgn", Weather().text());
    // The first number is the HRU's share of the subbasin: 0.5 of the usual 10 km2 gives 5 km2,
    // the area the later expectations build on.
    write("h.hru", general_text(0.5, 50, 0.05));
    write("h.mgt", management_header());
    write("h.sol", Soil().text());
    write("h.chm", "");
    write("h.gw", groundwater_text({10, 1000, 31, 0.048, 0, 0.02, 0, 0}));
  }
  // Reads `sub` as the file of subbasin i after `before` HRUs of earlier subbasins.
  void read(const Subbasin& sub, int i = 1, int before = 0) {
    // The file is rewritten under the same name on each call, so a test can change `sub` and read
    // again.
    write("s.sub", sub.text());
    open_input(FileKey{101}, "s.sub", false);
    // The reader takes the subbasin number from this loop index, not from an argument.
    day_loop_index = i;
    // HRU numbers start at before + 1. The reader leaves hru_count as it is, so a test that reads
    // several subbasins has to pass the running total itself.
    hru_count = before;
    read_subbasin_file();
  }
  // Two default HRU lines of share 0.5 each, which together fill the subbasin exactly.
  static Subbasin two_hrus() {
    Subbasin sub;
    sub.hrus = {HruLine(), HruLine()};
    return sub;
  }
};

TEST_F(SubbasinFile, StoresTheSubbasinAndNumbersItsHrus) {
  // Shares of 0.5 and 0.6 add up to 1.1 and are used as they stand, without rescaling: the mean
  // curve number below is 75 x 1.1 = 82.5.
  write("h2.hru", general_text(0.6, 50, 0.05));
  Subbasin sub;
  HruLine second;
  second.general = "h2.hru";
  second.landscape_code = 5;
  sub.hrus = {HruLine(), second};
  sub.set(2, "10.0");
  sub.set(6, "450");
  sub.set(7, "2");
  sub.set(18, band_row({100, 200}));
  sub.set(20, band_row({0.5, 0.5}));
  sub.set(22, band_row({3, 4}));
  sub.set(23, "120");
  sub.set(25, "7.5");
  sub.set(27, "2.5");
  sub.set(28, "0.01");
  sub.set(29, "4");
  sub.set(31, "0.05");
  sub.set(41, band_row({1, 2, 3, 4, 5, 6}));  // precipitation change, July to December
  sub.set(45, band_row({0, 0, 0, 0, 0, -1.5}));
  sub_gis_id(2) = 202;
  watershed_km2 = 5.0f;
  // Three HRUs come before subbasin 2, so its own two are numbers 4 and 5.
  read(sub, 2, 3);

  EXPECT_EQ(sub_hru_count(2), 2);
  EXPECT_EQ(sub_first_hru(2), 4);
  EXPECT_EQ(hru_count, 3);  // the caller adds the subbasin's HRUs
  for (int j : {4, 5}) {
    SCOPED_TRACE(j);
    EXPECT_EQ(hru_subbasin(j), 2);
    EXPECT_EQ(hru_number_in_subbasin(j), j - 3);
    EXPECT_EQ(hru_subbasin_gis_number(j), 202);
    EXPECT_FLOAT_EQ(hru_band_snow(2, j), 4.0f);
    EXPECT_FLOAT_EQ(SNO(j), 7.5f);
    EXPECT_FLOAT_EQ(hru_tributary_length(j), 2.5f);
    EXPECT_EQ(hru_soil_layer_count(j), 3);  // the readers of the HRU line ran
    EXPECT_FLOAT_EQ(CN2(j), 75.0f);
  }
  // The HRU after the last one of this subbasin stays unassigned, so the numbering loop does not
  // run one too far.
  EXPECT_EQ(hru_subbasin(6), 0);
  EXPECT_FLOAT_EQ(sub_elevation(2), 450.0f);
  EXPECT_EQ(sub_precip_gage(2), 2);
  EXPECT_FLOAT_EQ(sub_band_elevation(2, 2), 200.0f);
  EXPECT_FLOAT_EQ(ch_slope(1, 2), 0.01f);
  EXPECT_FLOAT_EQ(ch_width(1, 2), 4.0f);
  EXPECT_FLOAT_EQ(ch_manning_n(1, 2), 0.05f);
  EXPECT_FLOAT_EQ(sub_month_precipitation_change(2, 8), 2.0f);
  EXPECT_FLOAT_EQ(sub_month_temperature_change(2, 12), -1.5f);
  EXPECT_FLOAT_EQ(sub_month_temperature_change(2, 1), 0.0f);
  // The lapse rate is divided by the annual wet days of the statistics.
  EXPECT_FLOAT_EQ(sub_precip_lapse_rate(2), 120.0f / sub_annual_wet_days(2));
  // Were the wet days exactly 1, the check above would also pass for a lapse rate that had never
  // been divided.
  EXPECT_GT(sub_annual_wet_days(2), 1.0f);
  EXPECT_FLOAT_EQ(watershed_km2, 15.0f);
  // The ratio is 0.42 x area^-0.125 with the area in km2: about 0.315 for 10 km2.
  EXPECT_FLOAT_EQ(sub_sediment_delivery_ratio(2), 0.42f * std::pow(10.0f, -0.125f));
  // Landscape units: shares 0.5 and 0.6 of 10 km2, the second HRU in unit 2.
  EXPECT_EQ(sub_landscape_routing_flag(2), 1);
  EXPECT_FLOAT_EQ(unit_area_km2(2, 1), 5.0f);
  EXPECT_FLOAT_EQ(unit_area_km2(2, 2), 6.0f);
  // The first index is the landscape unit and the second the HRU: HRU 5 makes up the whole of unit
  // 2, and HRU 4 has no part in it.
  EXPECT_FLOAT_EQ(unit_hru_fraction(2, 5), 1.0f);
  EXPECT_FLOAT_EQ(unit_hru_fraction(2, 4), 0.0f);
  EXPECT_FLOAT_EQ(sub_average_cn2(2), 75.0f * 1.1f);
  EXPECT_EQ(summary(), "");  // band fractions add up to 1
  EXPECT_EQ(find_input(FileKey{101}), nullptr);
}

TEST_F(SubbasinFile, TwoSubbasinsNumberTheirHrusInTurn) {
  Subbasin three;
  three.hrus = {HruLine(), HruLine(), HruLine()};
  read(three, 1, 0);
  // The offset 3 is the HRU count of subbasin 1, so HRU 5 becomes the second of subbasin 2.
  read(two_hrus(), 2, 3);
  EXPECT_EQ(sub_first_hru(1), 1);
  EXPECT_EQ(sub_first_hru(2), 4);
  EXPECT_EQ(hru_number_in_subbasin(5), 2);
  EXPECT_EQ(hru_subbasin(3), 1);

  // A subbasin without HRUs gets 0 as its first HRU, not the 6 that would follow from the offset.
  Subbasin none;
  read(none, 3, 5);
  EXPECT_EQ(sub_hru_count(3), 0);
  EXPECT_EQ(sub_first_hru(3), 0);
}

TEST_F(SubbasinFile, SubbasinDefaults) {
  // The basin coefficient stands in where the subbasin file gives none. When it is itself 0, as in
  // the second block, the result is 1.
  basin_cn_coefficient = 0.8f;
  {
    Subbasin sub = two_hrus();
    sub.set(2, "0");
    sub.set(5, "-12");
    sub.set(31, "0.001");
    read(sub);
    EXPECT_FLOAT_EQ(sub_area_km2(1), 1.0f);
    EXPECT_FLOAT_EQ(hru_area_km2(1), 0.0f);  // worked out before the default
    // Unlike the HRU area, this ratio uses the defaulted 1 km2: 0.42 x 1^-0.125 = 0.42. An area of
    // 0 would make the power infinite.
    EXPECT_FLOAT_EQ(sub_sediment_delivery_ratio(1), 0.42f);
    EXPECT_EQ(sub_tropic_window_start_month(1), 8);
    EXPECT_EQ(sub_tropic_window_end_month(1), 9);
    // Manning's n is held between 0.005 and 0.7: 0.001 is raised to the lower end here, and 0.9 is
    // cut to the upper end in the next block.
    EXPECT_FLOAT_EQ(ch_manning_n(1, 1), 0.005f);
    EXPECT_FLOAT_EQ(ch_slope(1, 1), 0.0001f);
    EXPECT_FLOAT_EQ(sub_co2_concentration(1), 330.0f);
    EXPECT_FLOAT_EQ(sub_hargreaves_coefficient(1), 0.0023f);
    EXPECT_FLOAT_EQ(sub_cn_coefficient(1), 0.8f);
    EXPECT_EQ(sub_forecast_region(1), 1);
  }
  {
    Subbasin sub = two_hrus();
    sub.set(5, "40");
    sub.set(14, "15");
    sub.set(31, "0.9");
    basin_cn_coefficient = 0.0f;
    read(sub, 2, 2);
    EXPECT_EQ(sub_tropic_window_start_month(2), 12);
    EXPECT_EQ(sub_tropic_window_end_month(2), 4);
    EXPECT_FLOAT_EQ(ch_manning_n(1, 2), 0.7f);
    EXPECT_FLOAT_EQ(sub_cn_coefficient(2), 1.0f);
  }
}

TEST_F(SubbasinFile, BandFractionsThatDoNotAddUp) {
  Subbasin sub = two_hrus();
  // A sum of 1.2 draws no message, whereas the 0.95 further down does.
  sub.set(20, band_row({0.6, 0.6}));
  read(sub, 1);
  EXPECT_EQ(summary(), "");
  sub.set(20, band_row({0.5, 0.45}, "%8.2f"));
  read(sub, 3, 2);
  const std::string three =
      "ERROR: Elevation Band Fractions in Subbasin    3 do not add up to 100% of subbasin area!\n";
  EXPECT_EQ(summary(), three);
  // A negative fraction ends the bands: the fractions before it are the ones that must add up.
  sub.set(20, band_row({0.6, 0.4, -1, 0.5}));
  // 0.6 + 0.4 is a full 1 before the -1, so the summary stays as it was. The summary accumulates
  // over the reads of a test, hence the comparison with the earlier text.
  read(sub, 1);
  EXPECT_EQ(summary(), three);
  // The first index is the band: the -1 that ends the bands is itself stored in band 3.
  EXPECT_FLOAT_EQ(sub_band_fraction(3, 1), -1.0f);
  // All the positive fractions add up to 1, but those before the -1 give 0.95, which is what gets
  // reported.
  sub.set(20, band_row({0.5, 0.45, -1, 0.05}, "%8.2f"));
  read(sub, 2, 4);
  EXPECT_EQ(summary(), three + "ERROR: Elevation Band Fractions in Subbasin    2 do not add up to "
                               "100% of subbasin area!\n");
}

// A precipitation change below -100 % is read as it stands: the day's shift leaves no rain.
TEST_F(SubbasinFile, PrecipitationChangesBelowMinusOneHundredPercent) {
  Subbasin sub = two_hrus();
  // The three values fall on January to March.
  sub.set(39, band_row({-100, -150, -9999}));
  read(sub, 1);
  EXPECT_FLOAT_EQ(sub_month_precipitation_change(1, 2), -150.0f);
  EXPECT_FLOAT_EQ(sub_month_precipitation_change(1, 3), -9999.0f);
}

TEST_F(SubbasinFile, ElevationBandLine) {
  basin_melt_factor_max = 4.5f;
  write("BANDS.snw", "title\n\n\n" + band_row({2.5, 3.0}, "%8.3f") + "\n");
  struct Case {
    const char* line;
    float band1;
  };
  // A blank line and the bare heading both mean that no snow file is named, so the basin value of
  // 4.5 applies. Any other text is taken as a file name.
  const Case cases[] = {{"", 4.5f}, {"Climate Change", 4.5f}, {"BANDS.snw", 2.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Subbasin sub = two_hrus();
    sub.set(36, c.line);
    // The arrays outlive a case, so without this reset a value left by one case could pass for the
    // result of the next.
    for (int b = 1; b <= 10; ++b) sub_band_melt_factor_max(b, 1) = 0.0f;
    read(sub);
    EXPECT_FLOAT_EQ(sub_band_melt_factor_max(1, 1), c.band1);
    // The snow file gives values for two bands, so band 3 falls back to the basin value even when
    // the file is read.
    EXPECT_FLOAT_EQ(sub_band_melt_factor_max(3, 1), 4.5f);
  }
  Subbasin sub = two_hrus();
  sub.set(36, "Climate Change and more");  // a file name, which does not exist
  expect_fatal([&] { read(sub); }, "s.sub", 36);
}

TEST_F(SubbasinFile, RunMode2LineSetsEveryBand) {
  run_mode = 2;
  Subbasin sub = two_hrus();
  // Hargreaves coefficient (8 columns, 4 decimals), curve-number coefficient (4, 2), then the
  // five snow parameters of band 1 (8 columns, 3 decimals each).
  sub.set(3, "      23  90   6.000   2.000  -1.000   0.500   0.800");
  read(sub);
  EXPECT_FLOAT_EQ(sub_hargreaves_coefficient(1), 0.0023f);
  EXPECT_FLOAT_EQ(sub_cn_coefficient(1), 0.9f);
  // Bands 1 and 10 are the two ends of the range, so the single set of values on the line has
  // reached beyond the first band.
  for (int b : {1, 10}) {
    EXPECT_FLOAT_EQ(sub_band_melt_factor_max(b, 1), 6.0f);
    EXPECT_FLOAT_EQ(sub_band_melt_factor_min(b, 1), 2.0f);
    EXPECT_FLOAT_EQ(sub_band_melt_temperature(b, 1), 0.5f);
    EXPECT_FLOAT_EQ(sub_band_snow_temperature_lag(b, 1), 0.8f);
  }
  // A snowfall temperature of -1 is below 1e-6: the basin value.
  EXPECT_FLOAT_EQ(sub_band_snowfall_temperature(1, 1), basin_snowfall_temperature);
}

TEST_F(SubbasinFile, UrbanHrusDrainToThePracticesUnlessExcluded) {
  urban_db_code(1) = "URHD";
  urban_db_impervious_fraction(1) = 0.5f;
  urban_db_connected_impervious_fraction(1) = 0.4f;
  urban_db_impervious_curve_number(1) = 98.0f;
  // These two management lines make the HRU urban with the first row of the urban table, URHD.
  write("u.mgt", management_header({{16, "1"}, {17, "1"}}));
  Subbasin sub = two_hrus();
  sub.hrus[1].management = "u.mgt";
  read(sub, 1, 0);
  EXPECT_EQ(hru_urban_bmp_drain_flag(2), 1);
  EXPECT_EQ(hru_urban_bmp_drain_flag(1), 0);
  EXPECT_FLOAT_EQ(sub_bmp_urban_area(1), 500.0f);  // half of 10 km2
  // In hectares, 500 x the impervious fraction 0.5 = 250. The connected fraction would give 200.
  // The next check holds the same area in km2, 2.5.
  EXPECT_FLOAT_EQ(sub_bmp_impervious_area(1), 250.0f);
  EXPECT_FLOAT_EQ(route_impervious_area(1), 2.5f);

  basin_bmp_excluded_urban_types(1) = "UIDU";
  // The matching code stands second, so the search has to go past the first entry of the list.
  basin_bmp_excluded_urban_types(2) = "URHD";
  read(sub, 2, 2);
  EXPECT_EQ(hru_urban_bmp_drain_flag(4), 0);
  EXPECT_FLOAT_EQ(sub_bmp_urban_area(2), 0.0f);
  EXPECT_FLOAT_EQ(route_impervious_area(2), 2.5f);  // the storage sum holds for every urban HRU
}

TEST_F(SubbasinFile, RetentionIrrigationHrus) {
  urban_db_code(1) = "URMD";
  urban_db_impervious_fraction(1) = 0.4f;
  write("u.mgt", management_header({{16, "1"}, {17, "1"}}));
  Soil shallow;
  // Depth is what separates the two urban HRUs: the one on this 250 mm soil is not irrigated, the
  // one on the default soil is.
  shallow.depth = {250};
  write("shallow.sol", shallow.text());
  Subbasin sub;
  HruLine deep_urban, shallow_urban;
  deep_urban.management = shallow_urban.management = "u.mgt";
  shallow_urban.soil = "shallow.sol";
  sub.hrus = {deep_urban, shallow_urban, HruLine()};
  sub_ri_count(1) = 1;  // as the urban-practice files leave it
  read(sub);
  EXPECT_EQ(hru_ri_irrigated_flag(1), 1);
  EXPECT_EQ(hru_ri_irrigated_flag(2), 0);
  EXPECT_EQ(hru_ri_irrigated_flag(3), 0);
  // The pervious part of the flagged HRU: (1 - 0.4) x 5 km2 = 3 km2. The HRUs without the flag add
  // nothing.
  EXPECT_FLOAT_EQ(sub_ri_irrigated_area(1), 0.6f * 5.0f);

  sub_ri_count(2) = 1;
  sub_ri_excluded_type_count(2) = 1;
  // The exclusion list belongs to one subbasin. HRU 4 repeats the deep urban HRU that was
  // irrigated in subbasin 1 and loses its flag through its type alone.
  sub_ri_excluded_urban_types(2, 1) = "URMD";
  read(sub, 2, 3);
  EXPECT_EQ(hru_ri_irrigated_flag(4), 0);
  EXPECT_FLOAT_EQ(sub_ri_irrigated_area(2), 0.0f);
}

TEST_F(SubbasinFile, OptionalHruFilesAndMissingOnes) {
  Subbasin sub = two_hrus();
  sub.hrus[0].operations = "none.ops";
  sub.hrus[0].drainage = "none.tdr";
  sub.hrus[1].chemistry = "none.chm";
  sub.set(35, "none.wus");
  read(sub);
  const std::string notes = summary();
  for (const char* name : {"none.ops", "none.tdr", "none.chm", "none.wus"})
    EXPECT_NE(notes.find(std::string(name) + ": the file does not exist"), std::string::npos) << name;
  EXPECT_FALSE(std::filesystem::exists("none.ops"));  // nothing is created

  struct Case {
    const char* name;
    HruLine hru;
    std::string file;
    int line;
  };
  HruLine septic, soil, blank_soil, management;
  septic.septic = "none.sep";
  soil.soil = "none.sol";
  blank_soil.soil = "";
  management.management = "none.mgt";
  const Case cases[] = {{"missing septic file", septic, "s.sub", 64},
                        {"missing soil file", soil, "s.sub", 64},
                        {"missing management file", management, "s.sub", 64},
                        {"no soil file named", blank_soil, "s.sub", 64}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Subbasin bad;
    bad.hrus = {c.hru};
    expect_fatal([&] { read(bad); }, c.file, c.line);
  }
}

TEST_F(SubbasinFile, BadInputEndsTheRunNamingTheLine) {
  struct Case {
    const char* name;
    int line;
    const char* value;
    int fatal_line;
  };
  precip_input_option = 1;
  precip_gage_count = 2;
  temp_input_option = 1;
  temp_gage_count = 1;  // one temperature gauge in a model of two gauge records
  forecast_start_year = 1991;
  forecast_start_day = 1;
  const Case cases[] = {
      {"unreadable elevation", 6, "high", 6},
      {"precipitation record beyond the gauges", 7, "3", 7},
      {"temperature gauge beyond the temperature file's gauges", 8, "2", 8},
      {"forecast region beyond the tables", 13, "4", 13},
      {"more HRUs than the model holds", 55, "", 55},
      {"unreadable landscape code", 0, "", 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Subbasin sub = two_hrus();
    // Valid gauges first, so that a case fails on its own line and not earlier on a gauge.
    sub.set(7, "1");
    sub.set(8, "1");
    if (c.line > 0 && c.line != 55) sub.set(c.line, c.value);
    if (c.line == 55) sub.hrus.resize(7);
    std::string text = sub.text();
    if (c.line == 0) text.replace(text.rfind("     0\n", text.size() - 8), 6, "     x");
    write("s.sub", text);
    open_input(FileKey{101}, "s.sub", false);
    day_loop_index = 1;
    hru_count = 0;
    expect_fatal([] { read_subbasin_file(); }, "s.sub", c.fatal_line);
  }
  // Values outside their physical range, each on its line.
  precip_input_option = 0;
  temp_input_option = 0;
  const Case ranges[] = {
      {"a band elevation of 1e10", 18, "    1e10", 18},
      {"a precipitation lapse rate of 1e10", 23, "1e10", 23},
      {"a temperature lapse rate of 1e10", 24, "1e10", 24},
      {"a CO2 concentration of 1e10", 37, "1e10", 37},
      {"a precipitation change of 1e10 %", 39, "    1e10", 39},
      {"a temperature change of 1e10", 43, "    1e10", 43},
      {"a radiation change of 1e10", 49, "    1e10", 49},
      {"a humidity change of 1e10", 53, "    1e10", 53},
  };
  for (const Case& c : ranges) {
    SCOPED_TRACE(c.name);
    Subbasin sub = two_hrus();
    sub.set(c.line, c.value);
    write("s.sub", sub.text());
    open_input(FileKey{101}, "s.sub", false);
    hru_count = 0;
    const std::string m = expect_fatal([] { read_subbasin_file(); }, "s.sub", c.fatal_line);
    EXPECT_NE(m.find("is outside the allowed range"), std::string::npos) << m;
  }
  // A file that ends in its head.
  const std::string text = two_hrus().text();
  std::size_t end = 0;
  for (int line = 0; line < 40; ++line) end = text.find('\n', end) + 1;
  write("s.sub", text.substr(0, end));
  open_input(FileKey{101}, "s.sub", false);
  expect_fatal([] { read_subbasin_file(); }, "s.sub", 40);
}

// A wind gauge names a record of the wind file only where wind is read: under measured wind
// with the evapotranspiration method that uses it.
TEST_F(SubbasinFile, TheWindGaugeIsCheckedOnlyWhereWindIsRead) {
  wind_input_option = 1;
  for (int method : {0, 2, 3}) {
    SCOPED_TRACE(method);
    pet_method = method;
    Subbasin sub = two_hrus();
    sub.set(11, "0");
    read(sub);
    EXPECT_EQ(sub_wind_gage(1), 0);
  }
  pet_method = 1;
  Subbasin sub = two_hrus();
  sub.set(11, "0");
  write("s.sub", sub.text());
  open_input(FileKey{101}, "s.sub", false);
  hru_count = 0;
  expect_fatal([] { read_subbasin_file(); }, "s.sub", 11);
}

}  // namespace
}  // namespace velk
