// The daily soil-nutrient, soil-water, velocity and depth lines and the year-end channel
// dimensions: golden lines built from their layouts, with an HRU that is not HRU 1 and one
// without soil layers.
#include <string>
#include <vector>

#include "output_fixture.hpp"

namespace velk::test {
namespace {

// Compares the daily soil-nutrient, soil-water, velocity and depth lines and the yearly channel
// dimensions with complete expected lines. The fixture sets the day and the HRU texts; each test
// opens the channels it needs, fills the state arrays, calls the writer and reads the file back.
// Entries beyond an HRU's layer count or the reach count get conspicuous values, so a loop that
// runs too far changes the output. Where a writer is called repeatedly, its lines gather in the
// same open file, and the tests rely on that order.
class SoilChannelLines : public OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    day_of_year = 45;
    day_loop_index = 45;
    for (int32_t j = 1; j <= 3; ++j) {
      // Subbasin and sequence texts are printed joined, so HRU 2 appears as 000020001. Adding j to
      // '0' gives a digit only up to 9.
      hru_subbasin_text(j) = std::string("0000") + static_cast<char>('0' + j);
      hru_sequence_text(j) = "0001";
    }
  }
};

// HRU 2 with two layers (a third below its profile is not summed), HRU 3 without layers.
TEST_F(SoilChannelLines, SoilNutrientLinesByCarbonModel) {
  open(121, "output.snu");
  hru_soil_layer_count(1) = 1;
  hru_soil_layer_count(2) = 2;
  hru_soil_layer_count(3) = 0;
  sol_rsd(1, 2) = 1234.0f;  // kg/ha: 1.23 t/ha
  sol_solp(1, 2) = 1.5f;
  sol_solp(2, 2) = 2.25f;
  sol_no3(1, 2) = 10.0f;
  sol_no3(2, 2) = 0.2f;
  sol_no3(3, 2) = 500.0f;  // below the profile
  sol_stable_organic_n(1, 2) = 1000.0f;
  sol_stable_organic_n(2, 2) = 500.0f;
  sol_active_organic_n(1, 2) = 77.0f;  // not in the column
  sol_fresh_organic_n(1, 2) = 66.0f;
  sol_organic_nitrogen_percent(1, 2) = 0.12f;
  sol_organic_nitrogen_percent(2, 2) = 0.08f;
  sol_HSN(1, 2) = 300.0f;
  sol_HPN(2, 2) = 40.0f;
  sol_orgp(1, 2) = 50.0f;
  sol_orgp(2, 2) = 25.0f;
  hru_daily_curve_number(2) = 77.5f;
  // This residue is printed as 0.50 although the HRU has no layers, so the residue column does not
  // depend on the layer count as the summed columns do.
  sol_rsd(1, 3) = 500.0f;
  sol_no3(1, 3) = 9.0f;  // no layers: not printed
  hru_daily_curve_number(3) = 60.0f;
  // Each model takes its organic nitrogen from other arrays, summed over the two layers of HRU 2:
  // model 0 stable 1000 + 500, model 1 percent 0.12 + 0.08, model 2 HSN 300 + HPN 40. Model 3
  // prints zero.
  const struct {
    int32_t model;
    const char* organic_n;
  } cases[] = {{0, "   1500.00"}, {1, "      0.20"}, {2, "    340.00"}, {3, "      0.00"}};
  for (const auto& c : cases) {
    carbon_model = c.model;
    write_daily_snu();
  }
  const auto l = lines("output.snu");
  // Four models with three HRUs each; the lines of case k start at index 3 * k, with HRU 1 first.
  ASSERT_EQ(l.size(), 12u);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(cases[k].model);
    EXPECT_EQ(l[static_cast<std::size_t>(3 * k + 1)],
              std::string("SNU     45 000020001       1.23      3.75     10.20") + cases[k].organic_n +
                  "     75.00     77.50");
    EXPECT_EQ(l[static_cast<std::size_t>(3 * k + 2)],
              "SNU     45 000030001       0.50      0.00      0.00      0.00      0.00     60.00");
  }
}

TEST_F(SoilChannelLines, SoilWaterLinesHoldEveryLayerOfEveryHru) {
  open(129, "output.swr");
  // The layer count sets the length of each line: one, three and no values. HRU 3 still gets its
  // line, which ends right after the HRU number.
  hru_soil_layer_count(1) = 1;
  hru_soil_layer_count(2) = 3;
  hru_soil_layer_count(3) = 0;
  sol_st(1, 1) = 4.0f;
  sol_st(2, 1) = 99.0f;  // below the profile
  sol_st(1, 2) = 12.5f;
  sol_st(2, 2) = 0.0625f;
  sol_st(3, 2) = 1000.0f;
  write_soil_water_lines();
  // day 5, a blank, HRU 5, a blank, then 12-wide exponent fields
  EXPECT_EQ(lines("output.swr"), (std::vector<std::string>{"   45     1   0.4000E+01",
                                                          "   45     2   0.1250E+02  0.6250E-01  0.1000E+04",
                                                          "   45     3"}));
}

TEST_F(SoilChannelLines, VelocityAndDepthOfEveryReach) {
  open(141, "output.vel");
  open(142, "output.dep");
  rch_velocity_day(1) = 0.5f;
  rch_velocity_day(2) = 1.25f;
  // Values are printed with four decimals in fields of 12, one line per file and day with the
  // reaches side by side. The depth of reach 3 is not set and shows as 0.0000.
  rch_velocity_day(3) = 12.3456f;
  rch_velocity_day(4) = 7.0f;  // not a reach of the watershed
  rch_depth_day(1) = 0.01f;
  rch_depth_day(2) = 2.0f;
  write_velocity_depth_lines();
  EXPECT_EQ(lines("output.vel"), std::vector<std::string>{"   45 2001      0.5000      1.2500     12.3456"});
  EXPECT_EQ(lines("output.dep"), std::vector<std::string>{"   45 2001      0.0100      2.0000      0.0000"});
  reach_count = 0;  // no reach: no line
  write_velocity_depth_lines();
  // The files are still open, so a count of 1 is the line from the first call.
  EXPECT_EQ(lines("output.vel").size(), 1u);
  EXPECT_EQ(lines("output.dep").size(), 1u);
}

TEST_F(SoilChannelLines, ChannelDimensionsOfTheMainChannels) {
  open(16, "chan.deg");
  reach_count = 2;
  for (int32_t r = 1; r <= 2; ++r) {
    // The first index picks the channel: 1 for the tributary, 2 for the main channel.
    ch_width(1, r) = 99.0f;  // tributary channels are not printed
    ch_slope(1, r) = 99.0f;
  }
  ch_depth(1) = 0.9f;
  ch_depth(2) = 1.4f;
  ch_width(2, 1) = 8.5f;
  ch_width(2, 2) = 14.0f;
  ch_slope(2, 1) = 0.0035f;
  ch_slope(2, 2) = 0.0025f;
  write_channel_dimension_lines();
  // The second call adds a block of its own, three heading lines and two reach rows, under the new
  // year. Only the depth of reach 2 changes, from 1.4 to 1.5, which shows that the rows come from
  // the state at the time of the call.
  current_year = 2002;
  ch_depth(2) = 1.5f;
  write_channel_dimension_lines();
  EXPECT_EQ(lines("chan.deg"), (std::vector<std::string>{"",
                                                        " Year End 2001 Channel Dimensions ",
                                                        " Reach    Depth (m)  Width (m)  Slope (m/m)",
                                                        "   1      0.9000      8.5000      0.0035",
                                                        "   2      1.4000     14.0000      0.0025",
                                                        "",
                                                        " Year End 2002 Channel Dimensions ",
                                                        " Reach    Depth (m)  Width (m)  Slope (m/m)",
                                                        "   1      0.9000      8.5000      0.0035",
                                                        "   2      1.5000     14.0000      0.0025"}));
}

}  // namespace
}  // namespace velk::test
