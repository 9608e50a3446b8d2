// Ponds at the end of reach 2 on hourly steps: the pipe outlet's flow and the pond's depth from its
// volume, the pipe release at two heads, a pipe pond whose water stays at its permanent pool, the
// stage pond's weirs and full orifices limited to the water above the first stage, the loads that
// leave with the water's share on a filling and a draining day, the day rebuilt from the steps,
// a pond fed water cleaner than its equilibrium, and the bacteria that die off while held.
#include <cmath>

#include "routing/routing_fixture.hpp"

namespace velk {
namespace {

class ReachPonds : public testing::RoutingTest {
 protected:
  static constexpr int32_t j = 2;
  void SetUp() override {
    RoutingTest::SetUp();
    rainfall_runoff_routing_option = 3;
    command_num1 = j;
    command_out_store = outflow;
    pet_day = 0.0f;
    ch_slope(2, j) = 0.01f;
    ch_conductivity(2, j) = 0.0f;
  }
  static void inflow_at_step(int32_t i, float water, float sediment) {
    route_store_step(2, outflow, i) = water;
    route_store_step(3, outflow, i) = sediment;
  }
  // A stage pond of shape factor 1 whose first stage starts 0.05 m above its bottom.
  static void stage_pond(int32_t type) {
    rch_weir_pond_flag(j) = 1;
    rch_weir_pond_start_year(j) = 1990;
    rch_weir_pond_start_month(j) = 1;
    rch_weir_pond_shape_factor(j) = 1.0f;
    rch_weir_pond_count(j) = 1;
    rch_weir_pond_stage_count(j) = 1;
    rch_weir_pond_stage_type(j, 1) = type;
    rch_weir_pond_stage_height(j, 1) = type == 2 ? 0.1f : 0.05f;
    rch_weir_pond_stage_weir_width(j, 1) = 1.0f;
    rch_weir_pond_stage_diameter(j, 1) = 0.2f;
    rch_weir_pond_stage_coefficient(j, 1) = 1.0f;
  }
  // A pipe pond of given size: bottom width 10 m (a 1050.667 m3 pool 2 m deep, side slope 4,
  // length 2 x width), 2 m of detention, the sized pond's pipe; no rain, evaporation or seepage.
  static void given_pipe_pond(float volume) {
    rch_pipe_pond_flag(j) = 1;
    rch_pipe_pond_start_year(j) = 1990;
    rch_pipe_pond_dimensions_given_flag(j) = 1;
    rch_pipe_pond_permanent_volume(j) = 1050.6667f;
    rch_pipe_pond_permanent_depth(j) = 2.0f;
    rch_pipe_pond_detention_depth(j) = 2.0f;
    rch_pipe_pond_side_slope(j) = 4.0f;
    rch_pipe_pond_length_width_ratio(j) = 2.0f;
    rch_pipe_pond_pipe_diameter(j) = 0.1524f;
    rch_pipe_pond_pipe_length(j) = 5.0f;
    rch_pipe_pond_pipe_manning_n(j) = 0.012f;
    rch_pipe_pond_entrance_loss(j) = 0.1f;
    rch_pipe_pond_particle_diameter(j) = 10.0f;
    rch_pipe_pond_water_volume(j) = volume;
    steps_per_day = 1;
  }
};

TEST_F(ReachPonds, PipeReleaseAtTwoHeads) {
  // Volumes at depths 3 m and 2.5 m: (4/3) 16 y^3 + 120 y^2 + 200 y. The formula in feet
  // (length 16.404 ft, head 3.2808 / 1.6404 ft) gives 0.054636 / 0.038634 m3/s over an hour.
  struct Case {
    float volume, release;
  } cases[] = {{2256.0f, 196.691f}, {1583.3333f, 139.081f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.volume);
    SetUp();
    given_pipe_pond(c.volume);
    route_reach_pond_pipe();
    EXPECT_NEAR(route_store_step(2, outflow, 1), c.release, 0.05f);
    EXPECT_NEAR(route_store(2, outflow), c.release, 0.05f);
    EXPECT_NEAR(rch_pipe_pond_water_volume(j), c.volume - c.release, 0.05f);
  }
}

TEST_F(ReachPonds, PondEvaporatesTheDaysPotentialOnceOverItsSteps) {
  // 8 mm of the day over 4 steps from about 936 m2 of surface ((20 + 16) x (10 + 16) at 2 m)
  given_pipe_pond(1050.6667f);
  steps_per_day = 4;
  rch_pipe_pond_evaporation_factor(j) = 1.0f;
  sub_day_pet(j) = 8.0f;
  route_reach_pond_pipe();
  EXPECT_NEAR(rch_pipe_pond_water_volume(j), 1050.6667f - 7.488f, 0.05f);
  EXPECT_FLOAT_EQ(route_store(2, outflow), 0.0f);
}

TEST_F(ReachPonds, LoadsLeaveByTheShareOfTheWaterOnAFillingAndADrainingDay) {
  // Day 1 fills the pool to 2256 m3 (3 m deep) with 6 kg nitrate, 1000 mg pesticide and 500
  // bacteria; 196.691 m3 leave, a share of 0.0871856. Day 2 brings nothing: the water that
  // drains carries the pond's concentration, 6 / 2256 kg/m3.
  given_pipe_pond(1050.6667f);
  inflow_at_step(1, 1205.3333f, 0.2f);
  route_store_step(6, outflow, 1) = 6.0f;
  route_store_step(11, outflow, 1) = 1000.0f;
  route_store_step(18, outflow, 1) = 500.0f;
  route_store(3, outflow) = 0.2f;
  route_store(23, outflow) = 0.05f;
  route_store(24, outflow) = 0.15f;
  route_reach_pond_pipe();
  const float water1 = route_store(2, outflow);
  EXPECT_NEAR(water1, 196.691f, 0.05f);
  EXPECT_NEAR(route_store(6, outflow), 0.523113f, 2e-4f);
  EXPECT_NEAR(route_store(11, outflow), 87.1856f, 0.03f);
  EXPECT_NEAR(route_store(18, outflow), 500.0f * 0.0871856f / water1, 1e-3f);  // per m3 by day
  EXPECT_NEAR(rch_pipe_pond_load(6, j), 5.476887f, 2e-4f);
  // the classes follow the sediment the pond lets go
  const float sediment = route_store(3, outflow);
  EXPECT_LT(sediment, 0.2f);
  EXPECT_NEAR(route_store(23, outflow), 0.25f * sediment, 1e-6f);
  EXPECT_NEAR(route_store(24, outflow), 0.75f * sediment, 1e-6f);

  const float nitrate1 = route_store(6, outflow);
  for (int slot = 1; slot <= 33; ++slot) {
    route_store(slot, outflow) = 0.0f;
    route_store_step(slot, outflow, 1) = 0.0f;
  }
  route_reach_pond_pipe();
  const float water2 = route_store(2, outflow);
  ASSERT_GT(water2, 100.0f);
  EXPECT_NEAR(route_store(6, outflow) / water2, 6.0f / 2256.0f, 1e-6f);
  EXPECT_NEAR(nitrate1 + route_store(6, outflow) + rch_pipe_pond_load(6, j), 6.0f, 1e-4f);
  EXPECT_NEAR(water1 + water2 + rch_pipe_pond_water_volume(j), 2256.0f, 0.05f);
}

TEST_F(ReachPonds, PipeFlowAndDepthFollowTheirEquations) {
  EXPECT_NEAR(pond_pipe_outflow(0.1524f, 5.0f, 1.0f, 0.012f, 0.1f), 0.0372929f, 1e-6f);
  // V = (4/3) z^2 y^3 + (a + 1) B z y^2 + a B^2 y at y = 1.5, a = 2, B = 10, z = 4
  const float y = pond_depth_from_volume(4.0f / 3.0f * 16.0f * 3.375f + 3.0f * 40.0f * 2.25f + 300.0f,
                                         2.0f, 10.0f, 4.0f);
  EXPECT_NEAR(y, 1.5f, 1e-3f);
  EXPECT_FLOAT_EQ(pond_depth_from_volume(5.0f, 0.0f, 0.0f, 0.0f), 0.1f);  // no slope: no step
}

TEST_F(ReachPonds, PipePondAtItsPermanentPoolReleasesNothingAndSettles) {
  rch_pipe_pond_flag(j) = 1;
  rch_pipe_pond_start_year(j) = 1990;
  rch_pipe_pond_dimensions_given_flag(j) = 1;
  rch_pipe_pond_permanent_volume(j) = 3000.0f;
  rch_pipe_pond_permanent_depth(j) = 2.0f;
  rch_pipe_pond_detention_depth(j) = 1.0f;
  rch_pipe_pond_side_slope(j) = 4.0f;
  rch_pipe_pond_length_width_ratio(j) = 2.0f;
  rch_pipe_pond_particle_diameter(j) = 10.0f;
  rch_pipe_pond_equilibrium_sediment_concentration(j) = 20.0f;
  rch_pipe_pond_water_volume(j) = 3000.0f;
  rch_pipe_pond_sediment_concentration(j) = 200.0f;
  steps_per_day = 4;
  route_reach_pond_pipe();
  for (int32_t i = 1; i <= 4; ++i) EXPECT_FLOAT_EQ(route_store_step(2, outflow, i), 0.0f);
  // each still step keeps exp(-0.007667 x 1 h x 1 mm) of the excess over equilibrium
  EXPECT_NEAR(rch_pipe_pond_sediment_concentration(j), 194.5635f, 0.01f);
  EXPECT_FLOAT_EQ(route_store(2, outflow), 0.0f);

  // before its start the pond leaves the steps alone
  rch_pipe_pond_start_year(j) = 1992;
  inflow_at_step(1, 50.0f, 0.1f);
  route_reach_pond_pipe();
  EXPECT_FLOAT_EQ(route_store_step(2, outflow, 1), 50.0f);
}

TEST_F(ReachPonds, StageReleasesAreLimitedToTheWaterAboveTheFirstStage) {
  struct Case {
    int32_t type;
    float release, kept;
  } cases[] = {
      // a weir of 1 m under 0.62 m of head could pass 3226 m3: all above the first stage goes
      {1, 1000.0f - 0.416667f, 0.416667f},
      // an orifice of 0.2 m covered by the water runs full
      {2, 205.835f, 1000.0f - 205.835f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    SetUp();
    stage_pond(c.type);
    steps_per_day = 2;
    inflow_at_step(1, 1000.0f, 2.0f);
    inflow_at_step(2, 0.0f, 0.0f);
    route_store_step(6, outflow, 1) = 4.0f;
    route_reach_pond_weir();
    EXPECT_NEAR(route_store_step(2, outflow, 1), c.release, 0.02f);
    EXPECT_NEAR(route_store_step(3, outflow, 1), 2.0f * c.release / 1000.0f, 1e-4f);
    const float second = route_store_step(2, outflow, 2);
    EXPECT_NEAR(rch_weir_pond_water_volume(j) + second, c.kept, 0.02f);
    // water and sediment: what came in = what left + what the pond holds
    EXPECT_NEAR(route_store(2, outflow) + rch_weir_pond_water_volume(j), 1000.0f, 0.02f);
    EXPECT_NEAR(route_store(3, outflow) + rch_weir_pond_sediment(j), 2.0f, 1e-4f);
    // the nitrate leaves with the water's share, the rest stays in the pond
    EXPECT_NEAR(route_store_step(6, outflow, 1), 4.0f * c.release / 1000.0f, 1e-4f);
    EXPECT_NEAR(route_store(6, outflow) + rch_weir_pond_load(6, j), 4.0f, 1e-4f);
  }
}

TEST_F(ReachPonds, PondsRunOnlyUnderHourlyRouting) {
  stage_pond(1);
  rainfall_runoff_routing_option = 2;
  steps_per_day = 1;
  inflow_at_step(1, 1000.0f, 2.0f);
  route_store(2, outflow) = 1000.0f;
  route_reach_pond_weir();
  EXPECT_FLOAT_EQ(route_store_step(2, outflow, 1), 1000.0f);
  EXPECT_FLOAT_EQ(rch_weir_pond_water_volume(j), 0.0f);
}

// Water cleaner than the equilibrium concentration (20 mg/L) neither settles nor picks up
// sediment: the pond passes and keeps what it holds at the concentration it holds.
TEST_F(ReachPonds, PipePondCleanerThanItsEquilibriumNeverCreatesSediment) {
  given_pipe_pond(1050.6667f);
  rch_pipe_pond_equilibrium_sediment_concentration(j) = 20.0f;
  // 0.005 t in 1050.6667 + 1205.3333 = 2256 m3: 2.21631 mg/L; 196.691 m3 leave with
  // 196.691 x 2.21631e-6 = 4.3593e-4 t.
  inflow_at_step(1, 1205.3333f, 0.005f);
  route_reach_pond_pipe();
  EXPECT_NEAR(route_store_step(2, outflow, 1), 196.691f, 0.05f);
  EXPECT_NEAR(route_store_step(3, outflow, 1), 4.3593e-4f, 2e-7f);
  EXPECT_NEAR(rch_pipe_pond_sediment_concentration(j), 2.21631f, 1e-4f);
  const float held = rch_pipe_pond_sediment_concentration(j) * rch_pipe_pond_water_volume(j) / 1.0e6f;
  EXPECT_NEAR(route_store(3, outflow) + held, 0.005f, 1e-7f);

  // A still pool at 5 mg/L, below the equilibrium, stays at 5 mg/L over four steps.
  SetUp();
  given_pipe_pond(1050.6667f);
  rch_pipe_pond_equilibrium_sediment_concentration(j) = 20.0f;
  rch_pipe_pond_sediment_concentration(j) = 5.0f;
  steps_per_day = 4;
  route_reach_pond_pipe();
  EXPECT_FLOAT_EQ(route_store(3, outflow), 0.0f);
  EXPECT_NEAR(rch_pipe_pond_sediment_concentration(j), 5.0f, 1e-4f);
}

// Die-off of 2.4 and 4.8 a day at 20 C (air 20 C: water 0.75 x 20 + 5): an hour keeps
// exp(-0.1) = 0.904837 of the persistent and exp(-0.2) = 0.818731 of the less persistent.
TEST_F(ReachPonds, HeldBacteriaDieOffOverEachStep) {
  bactp_stream_die_off_rate = 2.4f;
  bactlp_stream_die_off_rate = 4.8f;
  reach_air_temperature = 20.0f;
  for (bool stage : {false, true}) {
    SCOPED_TRACE(stage ? "stage pond" : "pipe pond");
    // A pool that releases nothing in its hour (the stage pond holds its water below its first
    // stage) keeps the survivors.
    if (stage) {
      stage_pond(1);
      rch_weir_pond_stage_height(j, 1) = 1.0f;
      rch_weir_pond_water_volume(j) = 100.0f;
      steps_per_day = 1;
    } else {
      given_pipe_pond(1050.6667f);
    }
    Array2<float>& load = stage ? rch_weir_pond_load : rch_pipe_pond_load;
    load(18, j) = 1000.0f;
    load(19, j) = 1000.0f;
    stage ? route_reach_pond_weir() : route_reach_pond_pipe();
    EXPECT_FLOAT_EQ(route_store_step(2, outflow, 1), 0.0f);
    EXPECT_NEAR(load(18, j), 904.837f, 0.01f);
    EXPECT_NEAR(load(19, j), 818.731f, 0.01f);
    SetUp();
    bactp_stream_die_off_rate = 2.4f;
    bactlp_stream_die_off_rate = 4.8f;
    reach_air_temperature = 20.0f;
  }
  // The filling hour of the pipe pond: 500 bacteria come in, 0.904837 of them survive the hour
  // and the release takes its 0.0871856 share: 39.4447 of the 452.4185 leave, 412.9738 stay.
  given_pipe_pond(1050.6667f);
  inflow_at_step(1, 1205.3333f, 0.2f);
  route_store_step(18, outflow, 1) = 500.0f;
  route_reach_pond_pipe();
  EXPECT_NEAR(route_store_step(18, outflow, 1), 39.4447f, 0.01f);
  EXPECT_NEAR(rch_pipe_pond_load(18, j), 412.9738f, 0.01f);
}

}  // namespace
}  // namespace velk
