// Ponds at the end of reach 2 on hourly steps: the pipe outlet's flow and the pond's depth from its
// volume, a pipe pond whose water stays at its permanent pool, the stage pond's weirs and full
// orifices limited to the water above the first stage, and the day rebuilt from the steps.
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
};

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
    route_reach_pond_weir();
    EXPECT_NEAR(route_store_step(2, outflow, 1), c.release, 0.02f);
    EXPECT_NEAR(route_store_step(3, outflow, 1), 2.0f * c.release / 1000.0f, 1e-4f);
    const float second = route_store_step(2, outflow, 2);
    EXPECT_NEAR(rch_weir_pond_water_volume(j) + second, c.kept, 0.02f);
    // water and sediment: what came in = what left + what the pond holds
    EXPECT_NEAR(route_store(2, outflow) + rch_weir_pond_water_volume(j), 1000.0f, 0.02f);
    EXPECT_NEAR(route_store(3, outflow) + rch_weir_pond_sediment(j), 2.0f, 1e-4f);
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

}  // namespace
}  // namespace velk
