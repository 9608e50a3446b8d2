// The input tables of "input.std" and the initial channel dimensions of "chan.deg".
#include <string>
#include <vector>

#include "output/output.hpp"
#include "summary_fixture.hpp"

namespace velk::test {
namespace {

// Fixture that plants one small watershed, two subbasins with three HRUs, and leaves the writing
// to the tests. Each test adjusts a few values, calls write_input_summary_tables once per open
// file, then compares the text read back. Values that no test or SetUp assigns are expected to
// print as zero or blank, so a new assignment here can change the expected rows of several tests.
class InputSummary : public SummaryTest {
 protected:
  void SetUp() override {
    SummaryTest::SetUp();
    open(24, "input.std");
    open(16, "chan.deg");
    // subbasin 1: HRUs 1 and 2; subbasin 2: HRU 3
    sub_hru_count(1) = 2;
    // The first HRU and the count together give a subbasin its HRUs: 1 with a count of 2 covers
    // HRUs 1 and 2, so subbasin 2 starts at 3.
    sub_first_hru(1) = 1;
    sub_hru_count(2) = 1;
    sub_first_hru(2) = 3;
    sub_latitude(1) = 42.314f;
    sub_elevation(1) = 312.0f;
    sub_latitude(2) = -5.5f;
    sub_elevation(2) = 1234.567f;
    pnd_fraction(1) = 0.1f;
    wet_fraction(2) = 0.3f;  // not the first HRU of its subbasin: no mark
    wet_fraction(3) = 0.2f;
    // The indices are band, then subbasin: this is band 1 of subbasin 2, which puts the Elevbnds
    // mark in the second row only.
    sub_band_fraction(1, 2) = 0.4f;
    hru_subbasin(1) = 1;
    hru_subbasin(2) = 1;
    hru_subbasin(3) = 2;
    plant_db_code(2) = "PAST";
    // HRU 1 keeps no plant, so the two rows of the CN table show both cases: BARR for HRU 1 and
    // PAST for HRU 2.
    hru_plant_id(2) = 2;
    hru_area_ha(1) = 1131.6f;
    hru_slope(1) = 0.03f;
    SlpLgth(1) = 60.0f;
    hru_overland_n(1) = 0.14f;
    CN1(1) = 60.54f;
    CN2(1) = 78.0f;
    CN3(1) = 90.44f;
    TimeConc(1) = 1.1789f;
    ESCO(1) = 0.95f;
    EPCO(1) = 1.0f;
    SoilName(1) = "Silty clay loam X";  // 17 characters: the state keeps 16
    Hydgrp(1) = "B";
    hru_profile_wilting_point(1) = 215.5f;
    // Printed in two tables with different decimals: 276.5 in the CN table and 276.500 in Table 2.
    ProfileAWC(1) = 276.5f;
    hru_profile_saturation(1) = 471.34f;
    MaxRtDpth(1) = 1500.0f;
    Albedo(1) = 0.13f;
    USLE_K(1) = 0.37f;
    USLE_P(1) = 1.0f;
    USLE_LS(1) = 0.391f;
    sol_sw(1) = 116.815f;
    hru_tile_depth(1) = 1000.0f;
    hru_pesticide_flag(1) = 1;
    Biomix(1) = 0.2f;
    Biomix(2) = 0.2f;
    hru_septic_file_flag(1) = 1;
    // Only a flag of 1 gives the septic mark at the end of Table 3; the 2 here must leave HRU 2
    // blank.
    hru_septic_file_flag(2) = 2;
    hru_urban_option(2) = 2;
    hru_irrigation_mark(2) = "y";
    pot_fraction(2) = 0.5f;
    GWdelay(1) = 31.0f;
    GWalpha(1) = 0.048f;
    GWQmin(1) = 1000.0f;
    GWrevap(1) = 0.02f;
    Revapmin(1) = 750.0f;
    Deepfr(1) = 0.05f;
    hru_gw_no3_conc_input(1) = 2.0f;
    hru_gw_solp_conc(1) = 0.02f;
    // channels of subbasin 1; subbasin 2's first HRU has no share of its subbasin
    hru_tributary_length(1) = 2.6f;
    // The printed tributary length is the HRU's length divided by its share of the subbasin: 2.6 /
    // 0.5 = 5.20 km.
    hru_subbasin_fraction(1) = 0.5f;
    // The length is not zero, so the 0.00 expected for subbasin 2 can only come from the share of
    // zero, which cannot be a divisor.
    hru_tributary_length(3) = 1.0f;
    // The first index picks the channel: 1 is the tributary and 2 the main channel. The length and
    // depth set below have no such index and belong to the main channel.
    ch_slope(1, 1) = 0.012f;
    ch_width(1, 1) = 3.5f;
    ch_conductivity(1, 1) = 0.5f;
    ch_manning_n(1, 1) = 0.05f;
    ch_length(1) = 7.8f;
    ch_slope(2, 1) = 0.004f;
    ch_width(2, 1) = 8.5f;
    ch_depth(1) = 0.9f;
    ch_conductivity(2, 1) = 0.25f;
    ch_manning_n(2, 1) = 0.04f;
    // Entry 10 goes with the bankfull weight and entry 13 with the low one. The unequal values
    // expose a swap, which would give 2 x 0.2 + 10 x 0.8 = 8.40 instead of 3.60.
    rch_rating_table(10, 1) = 2.0f;
    rch_rating_table(13, 1) = 10.0f;
    muskingum_weight_bankfull = 0.8f;
    muskingum_weight_low = 0.2f;
  }
  // The rows of the table titled `title` (after its column line), up to the next empty line.
  static std::vector<std::string> rows(const std::vector<std::string>& v, const std::string& title) {
    std::size_t at = find_line(v, blanks(9) + title);
    std::vector<std::string> out;
    // Skips the title and a single column line, then stops at an empty line or the end of the
    // file. A table with a second heading line, such as the channel table, would return that
    // heading as a row.
    for (at += 2; at < v.size() && !v[at].empty(); ++at) out.push_back(v[at]);
    return out;
  }
  // The texts must come already padded: 4 characters for the subbasin, 6 for the HRU and 11 for
  // the area. With the 9 blanks and the separator, the table's own columns begin at offset 31.
  static std::string hru_start(const char* sub, const char* hru, const char* area) {
    return blanks(9) + sub + " " + hru + area;
  }
};

TEST_F(InputSummary, SubbasinMarksFollowTheFirstHruAndBandOne) {
  write_input_summary_tables();
  const std::vector<std::string> v = lines("input.std");
  const std::size_t at = find_line(v, blanks(9) + "Subbasin Input Summary:");
  ASSERT_LT(at + 1, v.size());
  EXPECT_EQ(v[at - 1], "");
  EXPECT_EQ(v[at + 1], blanks(9) + " Sub Latitude  Elev(m) #HRUs Ponds Elevbnds Wetlnd");
  EXPECT_EQ(rows(v, "Subbasin Input Summary:"),
            (std::vector<std::string>{
                blanks(9) + "   1" + "    42.31" + "   312.00" + "     2" + "   x" + "      " + " " + "       " + " ",
                blanks(9) + "   2" + "    -5.50" + "  1234.57" + "     1" + "    " + "      " + "x" + "       " + "x"}));
}

TEST_F(InputSummary, HruTablesRowByRow) {
  // Limits the HRU tables to one row, so each expected vector holds HRU 1 alone.
  hru_count = 1;
  write_input_summary_tables();
  const std::vector<std::string> v = lines("input.std");
  const std::string start = hru_start("   1", "     1", "    1131.60");
  EXPECT_EQ(rows(v, "HRU Input Summary Table 1:"),
            std::vector<std::string>{start + " 0.030" + "      60.00" + "    0.140" + "     78.00" +
                                     "        1.179" + " 0.95" + " 1.00"});
  // no land cover: BARR; the soil name cut to 8 characters
  EXPECT_EQ(rows(v, "HRU CN Input Summary Table:"),
            std::vector<std::string>{start + "  BARR  Silty cl" + "   60.5" + "   78.0" + "   90.4" + blanks(18) +
                                     " 215.5" + blanks(19) + " 276.5" + blanks(15) + " 471.3"});
  // the soil name whole (16 characters)
  EXPECT_EQ(rows(v, "HRU Input Summary Table 2:"),
            std::vector<std::string>{start + " Silty clay loam " + "   B   " + "       1500.00" + "   0.13" +
                                     "   0.37" + "   1.00" + "    0.39" + "    276.500" + "        116.815"});
  EXPECT_EQ(rows(v, "HRU Input Summary Table 4 (Groundwater):"),
            std::vector<std::string>{start + "        31.000" + "         0.048" + "   1000.000" + "   0.020" +
                                     "      750.000" + "  0.050" + "    2.000" + "     0.020"});
}

TEST_F(InputSummary, LandCoverAndMarksOfTable3) {
  hru_count = 2;
  write_input_summary_tables();
  const std::vector<std::string> v = lines("input.std");
  // Offset 31 is the first character after the part built by hru_start, so these 8 characters are
  // the land cover with its padding.
  EXPECT_EQ(rows(v, "HRU CN Input Summary Table:")[1].substr(31, 8), "  PAST  ");
  // HRU 2 was given no area and prints 0.00, yet its row is still written.
  EXPECT_EQ(rows(v, "HRU Input Summary Table 3:"),
            (std::vector<std::string>{
                hru_start("   1", "     1", "    1131.60") + "    " + "      " + "        x" + "         " +
                    "      x" + "       0.20" + " x",
                hru_start("   1", "     2", "       0.00") + "   x" + "     y" + "         " + "        x" +
                    "       " + "       0.20" + "  "}));
}

TEST_F(InputSummary, ChannelTableWidensUnderMuskingum) {
  const std::string trib = std::string("      5.20") + " 0.012" + "     3.50" + "      0.5000" + " 0.050";
  const std::string main = std::string("      7.80") + " 0.004" + "     8.50" + "     0.90" + "      0.2500" + " 0.040";
  const std::string zero_main =
      std::string("      0.00") + " 0.000" + "     0.00" + "     0.00" + "      0.0000" + " 0.000";
  const std::string zero_trib = std::string("      0.00") + " 0.000" + "     0.00" + "      0.0000" + " 0.000";
  // Both methods run on the same channel values, so the rows differ only in the layout and the
  // added MSK_K column.
  for (int method : {0, 1}) {
    SCOPED_TRACE(method);
    // Reopening the file gives each pass its own output; text left from the first pass would break
    // the line count checked below.
    close_all_files();
    open(24, "input.std");
    channel_routing_method = method;
    write_input_summary_tables();
    const std::vector<std::string> v = lines("input.std");
    const std::size_t at = find_line(v, blanks(9) + "Tributary/Main Channel Characteristics");
    // Title, two heading lines and two subbasin rows make five lines, and nothing may follow them:
    // this is the last table.
    ASSERT_EQ(at + 5, v.size());
    if (method == 0) {
      EXPECT_EQ(v[at + 1], blanks(9) + "     |--------------Tributary--------------------|---------------------Main"
                                        "---------------------------|");
      EXPECT_EQ(v[at + 2], blanks(9) + " Sub  Length(km) Slope Width(m) Cond(mm/hr)     N Length(km) Slope "
                                        "Width(m) Depth(m) Cond(mm/hr)     N");
      EXPECT_EQ(v[at + 3], blanks(9) + "   1" + "  " + trib + " " + main);
      // a first HRU without a share of its subbasin gives no tributary length
      EXPECT_EQ(v[at + 4], blanks(9) + "   2" + "  " + zero_trib + " " + zero_main);
    } else {
      // In this form the subbasin number is 6 wide instead of 4, so the values stand two
      // characters further right than in the other form.
      EXPECT_EQ(v[at + 1], blanks(9) + "     |--------------Tributary--------------------|---------------------Main"
                                        "-------------------------------------|");
      EXPECT_EQ(v[at + 2], blanks(9) + " Sub  Length(km) Slope Width(m) Cond(mm/hr)     N Length(km) Slope "
                                        "Width(m) Depth(m) Cond(mm/hr)     N      MSK_K");
      // MSK_K = 2 x 0.8 + 10 x 0.2
      EXPECT_EQ(v[at + 3], blanks(9) + "     1" + "  " + trib + " " + main + " " + "    3.60");
    }
  }
}

TEST_F(InputSummary, SubbasinWithoutHrusHasNoMarksAndNoTributaryLength) {
  sub_hru_count(2) = 0;
  // Zero means there is no first HRU to look up. The wetland share of HRU 3 is still set, but its
  // mark must disappear, while the band mark stays because it belongs to the subbasin.
  sub_first_hru(2) = 0;
  write_input_summary_tables();
  const std::vector<std::string> v = lines("input.std");
  EXPECT_EQ(rows(v, "Subbasin Input Summary:")[1],
            blanks(9) + "   2" + "    -5.50" + "  1234.57" + "     0" + "    " + "      " + "x" + "       " + " ");
  const std::size_t at = find_line(v, blanks(9) + "Tributary/Main Channel Characteristics");
  ASSERT_LT(at + 4, v.size());
  // The 16 characters are the subbasin number in 4, two blanks and the tributary length in 10.
  EXPECT_EQ(v[at + 4].substr(9, 16), "   2        0.00");
}

TEST_F(InputSummary, InitialChannelDimensionsOfEveryReach) {
  // Reach 1 keeps the main channel values of SetUp. Each line holds the reach number, then depth,
  // width and slope, each 12 wide with 4 decimals.
  ch_depth(2) = 1.4f;
  ch_width(2, 2) = 14.0f;
  ch_slope(2, 2) = 0.0018f;
  write_input_summary_tables();
  EXPECT_EQ(lines("chan.deg"), (std::vector<std::string>{"   1" + std::string("      0.9000") + "      8.5000" +
                                                              "      0.0040",
                                                          "   2" + std::string("      1.4000") + "     14.0000" +
                                                              "      0.0018"}));
}

}  // namespace
}  // namespace velk::test
