// Bacteria die-off in the reach, and the temperature correction of rates.
#include <cmath>

#include "land_phase/land_day_helpers.hpp"
#include "numerics/numerics.hpp"
#include "routing/routing_fixture.hpp"

namespace velk {
namespace {

using ReachBacteriaTest = testing::RoutingTest;

TEST(AdjustRateForTemperature, ThetaToTheTemperatureAboveTwenty) {
  struct Case {
    float rate, theta, t, expected;
  };
  const Case cases[] = {
      {0.5f, 1.07f, 20.0f, 0.5f},
      {0.5f, 1.07f, 30.0f, 0.98357568f},  // 0.5 x 1.07^10
      {0.5f, 1.07f, 10.0f, 0.25417465f},  // 0.5 / 1.07^10
      {2.0f, 1.0f, 35.0f, 2.0f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(adjust_rate_for_temperature(c.rate, c.theta, c.t), c.expected, 2e-6f) << c.t;
}

// 1000 m3 of inflow at 100 per m3 into an empty reach, die-off 1/day at 20 deg C water.
void one_day_of_bacteria(float travel_hours) {
  bactp_stream_die_off_rate = 1.0f;
  bactlp_stream_die_off_rate = 2.0f;
  route_store(2, 3) = 1000.0f;
  route_store(18, 3) = 100.0f;
  route_store(19, 3) = 100.0f;
  init_reach_day();
  channel_travel_time = travel_hours;
  route_bacteria();
}

TEST_F(ReachBacteriaTest, DieOffFollowsTheTravelTime) {
  // The subbasin's air temperature, weighted by area: 0.25 x 28 + 0.75 x 17.333 = 20 deg C, so
  // the water is at 0.75 x 20 + 5 = 20 deg C; HRU 1 alone would give 26 deg C.
  TMP_AV(1) = 28.0f;
  TMP_AV(2) = 52.0f / 3.0f;
  hru_subbasin_fraction(1) = 0.25f;
  hru_subbasin_fraction(2) = 0.75f;
  struct Case {
    float hours, persistent, less_persistent;
  };
  const Case cases[] = {
      {48.0f, 36.787944f, 13.533528f},  // 100 e^-1, 100 e^-2: a full day's die-off
      {6.0f, 77.880078f, 60.653066f},   // a quarter of it
  };
  for (const Case& c : cases) {
    rch_persistent_bacteria_conc(reach) = 0.0f;
    rch_less_persistent_bacteria_conc(reach) = 0.0f;
    one_day_of_bacteria(c.hours);
    EXPECT_NEAR(rch_persistent_bacteria_conc(reach), c.persistent, 1e-4f) << c.hours;
    EXPECT_NEAR(rch_less_persistent_bacteria_conc(reach), c.less_persistent, 1e-4f) << c.hours;
  }
  EXPECT_FLOAT_EQ(reach_air_temperature, 20.0f);
}

// Cold water: at 0 deg C of air the water is at 5 deg C (rate 1.07^-15 = 0.36245 a day); at
// -10 deg C it would be at -2.5 and counts as 0.1 deg C (rate 1.07^-19.9 = 0.26017).
TEST_F(ReachBacteriaTest, ColdWaterCountsAsATenthOfADegree) {
  struct Case {
    float air, persistent;
  };
  for (const Case c : {Case{0.0f, 69.597188f}, Case{-10.0f, 77.091793f}}) {
    TMP_AV(1) = TMP_AV(2) = c.air;
    rch_persistent_bacteria_conc(reach) = 0.0f;
    one_day_of_bacteria(48.0f);
    EXPECT_NEAR(rch_persistent_bacteria_conc(reach), c.persistent, 1e-3f) << c.air;
  }
}

TEST_F(ReachBacteriaTest, LessThanOneCubicMetreHoldsNone) {
  rch_persistent_bacteria_conc(reach) = 50.0f;
  channel_start_storage = 0.0f;
  one_day_of_bacteria(24.0f);
  route_store(2, 3) = 0.5f;
  route_bacteria();
  EXPECT_FLOAT_EQ(rch_persistent_bacteria_conc(reach), 0.0f);
}

TEST_F(ReachBacteriaTest, StepsCarryAmountsInTheirColumns) {
  // An hourly step of 1000 m3 bringing 1e5 bacteria into an empty reach at 20 deg C: the step
  // concentration is 100 x e^(-1 x 60 / 1440).
  use_steps(24);
  TMP_AV(1) = TMP_AV(2) = 20.0f;
  bactp_stream_die_off_rate = 1.0f;
  init_reach_day();
  route_store_step(2, 3, 1) = 1000.0f;
  route_store_step(18, 3, 1) = 1.0e5f;
  route_bacteria();
  EXPECT_NEAR(rch_step_persistent_bacteria(1), 95.918946f, 1e-3f);
  EXPECT_FLOAT_EQ(rch_step_persistent_bacteria(2), 0.0f);  // the next step has no water
}

// Bacteria through the sub-daily columns the model writes: a subbasin of 100 ha with 200 per m3
// in its daily column and 2 mm of runoff in three of four steps hands on 200 per m3 in each
// step; without die-off an empty reach passes 200 per m3 on, and so does the reach below it.
TEST_F(ReachBacteriaTest, StepColumnsKeepTheConcentrationFromSubbasinToReachToReach) {
  use_steps(4);
  bactp_stream_die_off_rate = 0.0f;
  bactlp_stream_die_off_rate = 0.0f;
  const float runoff[4] = {0.5f, 1.0f, 0.5f, 0.0f};
  for (int32_t k = 1; k <= 4; ++k) sub_step_surface_runoff(1, k) = runoff[k - 1];
  sub_day_water_yield(1) = 2.0f;
  sub_day_surface_runoff(1) = 2.0f;  // all of it surface runoff
  route_store(2, inflow) = 2000.0f;
  route_store(18, inflow) = 200.0f;
  route_store(19, inflow) = 50.0f;
  fill_subbasin_step_columns(1, inflow, 100.0f);
  EXPECT_FLOAT_EQ(route_store_step(2, inflow, 2), 1000.0f);
  route_reach();
  for (int32_t k = 1; k <= 3; ++k) {
    EXPECT_NEAR(rch_step_persistent_bacteria(k), 200.0f, 0.01f) << "step " << k;
    EXPECT_NEAR(rch_step_less_persistent_bacteria(k), 50.0f, 0.01f) << "step " << k;
  }
  route_to(2, outflow, 5);
  route_reach();
  for (int32_t k = 1; k <= 4; ++k) {
    if (route_store_step(2, outflow, k) < 1.0f) continue;
    EXPECT_NEAR(rch_step_persistent_bacteria(k), 200.0f, 0.01f) << "reach 2, step " << k;
  }
  EXPECT_NEAR(route_store(18, 5), 200.0f, 0.01f);
}

}  // namespace
}  // namespace velk
