// The flow depth of a rate: the galloping search finds the same 0.01 m step as trying every step
// in turn, and ends for rates no depth carries.
#include <cmath>
#include <limits>

#include "numerics/numerics.hpp"
#include "routing/routing_fixture.hpp"

namespace velk {
namespace {

using FlowDepthTest = testing::RoutingTest;

// The first step k whose Manning flow reaches `rate`, trying k = 1, 2, 3, ...
int32_t first_step_by_trials(const ChannelSection& c, float rate) {
  const bool floodplain = rate > bankfull_flow(c);
  for (int32_t k = 1; k <= depth_step_limit; ++k) {
    const FlowGeometry g = depth_trial(c, floodplain, k);
    if (manning_flow(g.area, hydraulic_radius(g.area, g.perimeter), c.manning_n, c.slope) >= rate)
      return k;
  }
  return depth_step_limit;
}

TEST_F(FlowDepthTest, SameStepAsTryingEveryDepth) {
  // Bankfull flow of this channel is 15.10 m3/s at 1 m.
  const ChannelSection c = channel_section(reach);
  ASSERT_NEAR(bankfull_flow(c), 15.101f, 0.01f);
  const float rates[] = {1e-4f, 0.3f, 2.0f, 9.5f, 15.0f, 15.101f, 15.2f, 60.0f, 420.0f, 7000.0f};
  for (const float rate : rates) {
    const bool floodplain = rate > bankfull_flow(c);
    const int32_t k = first_step_by_trials(c, rate);
    const FlowGeometry expected = depth_trial(c, floodplain, k);
    const FlowGeometry found = search_flow_depth(c, rate);
    EXPECT_EQ(found.depth, expected.depth) << "rate " << rate;
    EXPECT_EQ(found.area, expected.area) << "rate " << rate;
  }
  // A rate equal to the flow of a step stops at that step, not the one after.
  for (const int32_t k : {1, 7, 64, 65, 100}) {
    const FlowGeometry g = depth_trial(c, false, k);
    const float rate = manning_flow(g.area, hydraulic_radius(g.area, g.perimeter), c.manning_n, c.slope);
    if (rate > bankfull_flow(c)) continue;
    EXPECT_EQ(search_flow_depth(c, rate).depth, g.depth) << "step " << k;
  }
}

TEST_F(FlowDepthTest, JustAboveBankfullTheWaterRisesOnTheFloodplain) {
  // The floodplain adds 4 W = 40 m of wetted perimeter, so bankfull flow returns only at
  // e = 0.15 m: A = 8 + (50 + 0.6) x 0.15 = 15.59, P = 6 + 2 sqrt 5 + 40 + 0.3 sqrt 17 = 51.709,
  // Q = 15.59 x 0.30150^0.6666 x sqrt(0.001) / 0.014 = 15.84; at e = 0.14, Q = 14.99.
  const ChannelSection c = channel_section(reach);
  const FlowGeometry g = search_flow_depth(c, bankfull_flow(c) * 1.0001f);
  EXPECT_FLOAT_EQ(g.depth, 1.15f);
  EXPECT_NEAR(g.area, 15.59f, 1e-4f);
  EXPECT_NEAR(g.perimeter, 51.709f, 1e-3f);
  EXPECT_NEAR(g.top_width, 51.2f, 1e-4f);  // 5 W + 8 e
}

// A channel too narrow for its side slope (W = 3 m, 1 m deep, z = 2) is built with a bottom of
// 1.5 m and sides of z = 0.75, in the rating table and in the routing alike: A = 2.25 m2,
// P = 1.5 + 2 x 1.25 = 4 m, Q = 2.25 x 0.5625^0.6666 x sqrt(0.001) / 0.014 = 3.463 m3/s, and the
// water held at bankfull area stands at bankfull depth with the top width W.
TEST_F(FlowDepthTest, NarrowChannelHasOneGeometryInTheTableAndTheRouting) {
  set_channel(2, 3.0f, 1.0f, 2.0f);
  const ChannelSection c = channel_section(2);
  EXPECT_FLOAT_EQ(rch_rating_table(6, 2), 1.5f);
  EXPECT_FLOAT_EQ(c.side_slope, 0.75f);
  EXPECT_NEAR(rch_rating_table(5, 2), 3.463f, 0.002f);
  EXPECT_NEAR(bankfull_flow(c), 3.463f, 0.002f);
  EXPECT_FLOAT_EQ(top_width_at(c, 1.0f), 3.0f);
  const FlowGeometry g = geometry_of_volume(c, 2.25f * 3600.0f);
  EXPECT_NEAR(g.depth, 1.0f, 1e-5f);
  // just below the table's bankfull flow the water is still in the channel, next to its top
  EXPECT_NEAR(search_flow_depth(c, 3.44f).depth, 1.0f, 0.011f);
}

TEST_F(FlowDepthTest, EndsForRatesNoDepthCarries) {
  const ChannelSection c = channel_section(reach);
  const float limit_depth = c.bankfull_depth + static_cast<float>(depth_step_limit) * 0.01f;
  EXPECT_FLOAT_EQ(search_flow_depth(c, std::numeric_limits<float>::infinity()).depth, limit_depth);
  EXPECT_FLOAT_EQ(search_flow_depth(c, std::numeric_limits<float>::max()).depth, limit_depth);
  // A channel without roughness carries any rate at the first step.
  ChannelSection smooth = c;
  smooth.manning_n = 0.0f;
  EXPECT_FLOAT_EQ(search_flow_depth(smooth, 50.0f).depth, 0.01f);
}

}  // namespace
}  // namespace velk
