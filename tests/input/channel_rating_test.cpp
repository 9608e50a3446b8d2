// Manning's equation and the rating table of a trapezoidal main channel, against values worked
// out by hand from the trapezoid and Manning's equation.
#include <string>

#include "input/reach_fixture.hpp"
#include "numerics/numerics.hpp"

namespace velk {
namespace {

using ChannelRatingTest = testing::ReachFixture;

TEST(ManningFlow, MatchesTheEquation) {
  struct Case {
    float area, radius, n, slope, expected, tolerance;
  };
  const Case cases[] = {
      // 10 x 1 x sqrt(0.001) / 0.03: the radius 1 makes the exponent irrelevant.
      {10.0f, 1.0f, 0.03f, 0.001f, 10.54f, 0.005f},
      // 8 x 0.76393^(2/3) x sqrt(0.001) / 0.014 = 15.10; 0.6666 in place of 2/3 moves it by 4e-4.
      {8.0f, 0.76393f, 0.014f, 0.001f, 15.10f, 0.01f},
      // The velocity of that section: the flow over its area.
      {1.0f, 0.76393f, 0.014f, 0.001f, 1.8876f, 0.001f},
      // The exponent is 0.6666: 0.01^0.6666 = 0.0464301, where 2/3 would give 0.0464159.
      {1.0f, 0.01f, 1.0f, 1.0f, 0.0464301f, 2e-6f},
      {5.0f, 0.0f, 0.03f, 0.001f, 0.0f, 0.0f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(manning_flow(c.area, c.radius, c.n, c.slope), c.expected, c.tolerance)
        << "area " << c.area << " radius " << c.radius;
}

// A reach of width W, depth d, side slope z, 3.6 km long, n = 0.014, slope 0.001.
void set_channel(int32_t r, float width, float depth, float side_slope) {
  ch_width(2, r) = width;
  ch_depth(r) = depth;
  ch_side_slope(r) = side_slope;
  ch_length(r) = 3.6f;
  ch_manning_n(2, r) = 0.014f;
  ch_slope(2, r) = 0.001f;
}

TEST_F(ChannelRatingTest, TrapezoidAtBankfullAndAtATenthOfIt) {
  set_channel(2, 10.0f, 1.0f, 2.0f);
  rch_rating_table(3, 2) = 7.0f;  // rows 2 to 4 are cleared
  init_channel_rating(2);
  // b = 10 - 2 x 2 x 1 = 6, A = (6 + 2) x 1 = 8, P = 6 + 2 sqrt 5 = 10.4721, R = 0.76393;
  // Q = 15.101, v = Q / A = 1.88763, c = 5/3 v = 3.14605, K = 3.6 / c / 3.6 = 0.317859 h.
  // At 0.1 m: A = 0.62, P = 6.44721, R = 0.0961656, v = 0.474191, c = 0.790318, K = 1.26531 h.
  const float expected[13] = {8.0f,      0.0f,     0.0f,     0.0f,     15.101f,
                              6.0f,      1.0f,     1.88763f, 3.14605f, 0.317859f,
                              0.474191f, 0.790318f, 1.26531f};
  for (int row = 1; row <= 13; ++row)
    EXPECT_NEAR(rch_rating_table(row, 2), expected[row - 1], 2e-4f * (1.0f + expected[row - 1]))
        << "row " << row;
}

TEST_F(ChannelRatingTest, NarrowBottomKeepsTheTopWidth) {
  // 2 z d = 4 is wider than W = 2: b = 1, z = 0.5, A = 1.5, P = 1 + 2 sqrt 1.25, R = 0.463525,
  // Q = 1.5 x R^0.6666 x sqrt(0.001) / 0.014 = 2.0294.
  set_channel(1, 2.0f, 1.0f, 2.0f);
  init_channel_rating(1);
  EXPECT_FLOAT_EQ(rch_rating_table(1, 1), 1.5f);
  EXPECT_FLOAT_EQ(rch_rating_table(6, 1), 1.0f);
  EXPECT_NEAR(rch_rating_table(5, 1), 2.0294f, 2e-4f);
  EXPECT_FLOAT_EQ(ch_side_slope(1), 2.0f);  // the stored slope is not changed
}

TEST_F(ChannelRatingTest, ZeroSideSlopeIsTakenAsTwo) {
  set_channel(1, 10.0f, 1.0f, 0.0f);
  init_channel_rating(1);
  EXPECT_FLOAT_EQ(rch_rating_table(6, 1), 6.0f);
  EXPECT_FLOAT_EQ(rch_rating_table(1, 1), 8.0f);
  EXPECT_EQ(ch_side_slope(1), 0.0f);
}

TEST_F(ChannelRatingTest, ChannelWithoutSectionGivesZerosNotNaN) {
  // A reach that no file described (width, depth and n 0), and one worn to no depth.
  rch_rating_table(10, 3) = 5.0f;
  init_channel_rating(3);
  set_channel(4, 10.0f, 0.0f, 2.0f);
  init_channel_rating(4);
  for (int r : {3, 4})
    for (int row = 1; row <= 13; ++row) EXPECT_EQ(rch_rating_table(row, r), 0.0f) << row;
  // A level channel moves no wave: its storage time constants are 0, not infinite.
  set_channel(1, 10.0f, 1.0f, 2.0f);
  ch_slope(2, 1) = 0.0f;
  init_channel_rating(1);
  EXPECT_EQ(rch_rating_table(10, 1), 0.0f);
  EXPECT_EQ(rch_rating_table(13, 1), 0.0f);
  EXPECT_FLOAT_EQ(rch_rating_table(1, 1), 8.0f);
}

TEST_F(ChannelRatingTest, ReachNumberOutsideTheTablesEndsTheRun) {
  const FatalError e = fatal_of([] { init_channel_rating(rch_rating_table.extent(1) + 1); });
  EXPECT_NE(std::string(e.what()).find("reach number"), std::string::npos);
}

}  // namespace
}  // namespace velk
