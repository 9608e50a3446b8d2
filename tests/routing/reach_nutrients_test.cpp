// In-stream nutrients by mixing: the inflow's concentrations blend with the water held, and the
// water that evaporates leaves what it carried in the reach.
#include "routing/routing_fixture.hpp"

namespace velk {
namespace {

class ReachNutrientsTest : public testing::RoutingTest {
 protected:
  // 1000 m3 of inflow with 2 kg nitrate (2 mg/L) and 0.001 kg chlorophyll-a; a day's outflow
  // of `outflow` m3; the reach held `held` m3 at 4 mg/L nitrate.
  static void mix_day(float held, float outflow) {
    chla_algae_ratio = 10.0f;
    route_store(2, inflow) = 1000.0f;
    route_store(6, inflow) = 2.0f;
    route_store(13, inflow) = 0.001f;
    rch_nitrate_conc(reach) = 4.0f;
    init_reach_day();
    channel_start_storage = held;
    channel_outflow_volume = outflow;
    route_nutrients_mixing_daily();
  }
};

TEST_F(ReachNutrientsTest, InflowBlendsWithTheWaterHeld) {
  struct Case {
    float held, nitrate;
  };
  // Nothing held: the inflow's 2 mg/L; 1000 m3 held at 4 mg/L: (4000 + 2000) / 2000.
  for (const Case& c : {Case{0.0f, 2.0f}, Case{1000.0f, 3.0f}}) {
    mix_day(c.held, 1.0e5f);
    EXPECT_FLOAT_EQ(rch_nitrate_conc(reach), c.nitrate) << c.held;
  }
  // Algae enter as chlorophyll-a: 0.001 mg/L x 1000 / 10 = 0.1 mg/L (the reach held as much);
  // chlorophyll-a is algae x 10 / 1000 again.
  EXPECT_FLOAT_EQ(rch_algae_conc(reach), 0.1f);
  EXPECT_FLOAT_EQ(rch_chlorophyll_a_conc(reach), 0.001f);
}

TEST_F(ReachNutrientsTest, LowFlowKeepsWhatTheReachHolds) {
  // A mean outflow below 0.01 m3/s still mixes the inflow in; without inflow the reach keeps
  // its concentrations; an empty reach holds none.
  mix_day(1000.0f, 500.0f);
  EXPECT_FLOAT_EQ(rch_nitrate_conc(reach), 3.0f);
  command_real = 1.0f;  // everything bypasses
  mix_day(1000.0f, 500.0f);
  EXPECT_FLOAT_EQ(rch_nitrate_conc(reach), 4.0f);
  mix_day(0.0f, 0.0f);
  EXPECT_FLOAT_EQ(rch_nitrate_conc(reach), 0.0f);
}

TEST_F(ReachNutrientsTest, EvaporationLeavesTheNitrateInTheReach) {
  // 2000 m3 at 3 mg/L hold 6 kg; 200 m3 evaporate: 6 kg in 1800 m3 = 3.3333 mg/L, by day and by
  // step (a step without inflow also loses water: 1800 m3 with 100 m3 gone, 6 / 1700 kg/m3).
  mix_day(1000.0f, 1.0e5f);
  const float mixed = rch_nitrate_conc(reach);
  init_reach_day();
  channel_start_storage = 1000.0f;
  channel_evaporation = 200.0f;
  rch_nitrate_conc(reach) = 4.0f;
  route_nutrients_mixing_daily();
  EXPECT_FLOAT_EQ(mixed, 3.0f);
  EXPECT_NEAR(rch_nitrate_conc(reach), 3.333333f, 1e-5f);
  EXPECT_FLOAT_EQ(rch_dissolved_oxygen_conc(reach), 0.0f);

  use_steps(2);
  rch_nitrate_conc(reach) = 4.0f;
  init_reach_day();
  route_store_step(2, inflow, 1) = 1000.0f;
  route_store_step(6, inflow, 1) = 2.0f;
  rch_step_storage_start(1) = 1000.0f;
  rch_step_evaporation(1) = 200.0f;
  rch_step_storage_start(2) = 1800.0f;
  rch_step_evaporation(2) = 100.0f;
  route_nutrients_mixing_substeps();
  EXPECT_NEAR(rch_step_nitrate_conc(1), 3.333333f, 1e-5f);
  EXPECT_NEAR(rch_step_nitrate_conc(2), 6.0f / 1.7f, 1e-5f);
}

TEST_F(ReachNutrientsTest, StepsMixInTurn) {
  use_steps(2);
  rch_nitrate_conc(reach) = 4.0f;
  init_reach_day();
  for (int k = 1; k <= 2; ++k) {
    route_store_step(2, inflow, k) = 1000.0f;
    route_store_step(6, inflow, k) = 2.0f;  // 2 mg/L
    rch_step_storage_start(k) = 1000.0f;
  }
  route_store_step(2, inflow, 2) = 0.0f;  // the second step brings nothing: it keeps step 1's
  route_nutrients_mixing_substeps();
  EXPECT_FLOAT_EQ(rch_step_nitrate_conc(1), 3.0f);
  EXPECT_FLOAT_EQ(rch_step_nitrate_conc(2), 3.0f);
  EXPECT_FLOAT_EQ(rch_nitrate_conc(reach), 3.0f);
}

}  // namespace
}  // namespace velk
