// Muskingum routing against a textbook example and hand-worked daily intervals.
#include "routing/routing_fixture.hpp"

namespace velk {
namespace {

using MuskingumTest = testing::RoutingTest;

TEST(MuskingumCoefficients, TextbookWeights) {
  // K = 2.3 h, X = 0.15, dt = 1 h (Chow, Maidment and Mays, Applied Hydrology, Example 8.4.1).
  const MuskingumCoefficients m = muskingum_coefficients(2.0f * 2.3f, 0.15f, 1.0f);
  EXPECT_NEAR(m.c1, 0.0631f, 1e-4f);
  EXPECT_NEAR(m.c2, 0.3442f, 1e-4f);
  EXPECT_NEAR(m.c3, 0.5927f, 1e-4f);
  EXPECT_NEAR(m.c1 + m.c2 + m.c3, 1.0f, 1e-6f);
}

TEST_F(MuskingumTest, RoutesTheTextbookHydrographByHourlySteps) {
  // The example's inflow and its published outflow (the first pair is the initial state).
  const float in[20] = {93,  137, 208, 320, 442, 546, 630, 678, 691, 675,
                        634, 571, 477, 390, 329, 247, 184, 134, 108, 90};
  const float out[20] = {85,  91,  114, 159, 233, 324, 420, 509, 578, 623,
                         642, 635, 603, 546, 479, 413, 341, 274, 215, 170};
  use_steps(24);
  channel_routing_method = 1;
  channel_evap_coef = 0.0f;
  muskingum_x = 0.15f;
  muskingum_weight_bankfull = 1.0f;
  muskingum_weight_low = 0.0f;
  rch_rating_table(10, reach) = 2.3f;  // K = 2.3 h
  rch_water_storage(reach) = 1.0e6f;   // ample water: the outflow never meets the storage
  rch_previous_inflow(reach) = in[0];
  rch_previous_outflow(reach) = out[0];
  for (int k = 1; k <= 24; ++k) route_store_step(2, inflow, k) = k < 20 ? in[k] : 90.0f;
  init_reach_day();
  route_flow_muskingum_substeps();
  for (int k = 1; k < 20; ++k) EXPECT_NEAR(rch_step_outflow(k), out[k], 0.6f) << "hour " << k;
}

TEST_F(MuskingumTest, DailyIntervalsFollowTheStorageTime) {
  // Tb = 10 h, Tl = 30 h, weights read as 3 and 1: 2K = 30 h.
  struct Case {
    float x;
    int32_t first_year_index;
    float expected;
  };
  const Case cases[] = {
      // X = 0.2: 2K (1 - X) = 24, one interval: C1 = 0.375, C2 = 0.625, C3 = 0;
      // O = 0.375 x 1e5 + 0.625 x 2e5.
      {0.2f, 2, 162500.0f},
      // X = 0.25: 22.5 h, two intervals of 12 h: C1 = 4.5 / 34.5, C2 = 19.5 / 34.5,
      // C3 = 10.5 / 34.5 with 5e4 m3 in each: 134782.6 + 75803.4.
      {0.25f, 2, 210586.0f},
      // First simulated day: the memory starts from the storage, O = 0.375 x 1e5 + 0.625 x 1e6.
      {0.2f, 1, 662500.0f},
  };
  for (const Case& c : cases) {
    channel_evap_coef = 0.0f;
    muskingum_x = c.x;
    muskingum_weight_bankfull = 3.0f;
    muskingum_weight_low = 1.0f;
    year_index = c.first_year_index;
    day_loop_index = year_first_day = 1;
    rch_rating_table(10, reach) = 10.0f;
    rch_rating_table(13, reach) = 30.0f;
    rch_water_storage(reach) = 1.0e6f;
    rch_previous_inflow(reach) = 2.0e5f;
    rch_previous_outflow(reach) = 5.0e4f;
    route_store(2, inflow) = 1.0e5f;
    init_reach_day();
    route_flow_muskingum_daily();
    EXPECT_NEAR(channel_outflow_volume, c.expected, 0.5f) << "X " << c.x;
    EXPECT_NEAR(rch_water_storage(reach), 1.1e6f - c.expected, 1.0f);
    EXPECT_FLOAT_EQ(muskingum_weight_bankfull, 0.75f);
    EXPECT_FLOAT_EQ(muskingum_weight_low, 0.25f);
  }
}

}  // namespace
}  // namespace velk
