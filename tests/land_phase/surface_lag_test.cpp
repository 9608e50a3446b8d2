// Lags of the surface constituents and of lateral and tile flow: the release fractions by hand
// and what the stores keep over days.
#include <gtest/gtest.h>

#include <cmath>

#include "land_day_fixture.hpp"
#include "land_phase/land_phase.hpp"
#include "model_state/model_state.hpp"

namespace velk::test {
namespace {

using SurfaceLag = LandFixture;

// Surface lag coefficient 4 over a concentration time of 2 h: the day releases
// 1 - exp(-4 / 2) = 0.864665 of what is available.
TEST_F(SurfaceLag, ReleasesTheLagFractionAndKeepsTheRestForTomorrow) {
  current_hru = 1;
  hru_surface_lag_factor(1) = 1.0f - std::exp(-4.0f / 2.0f);
  struct Day {
    float sediment, nitrate, sand, released_sediment, released_nitrate, released_sand;
  };
  const Day days[] = {
      {10.0f, 2.0f, 1.0f, 8.646647f, 1.729329f, 0.864665f},
      {0.0f, 0.0f, 0.0f, 1.170196f, 0.234039f, 0.117020f},  // only the store drains
  };
  for (const Day& d : days) {
    hru_sediment_yield(1) = d.sediment;
    hru_surface_no3(1) = d.nitrate;
    hru_sand_yield(1) = d.sand;
    lag_surface_constituents();
    EXPECT_NEAR(hru_sediment_yield(1), d.released_sediment, 1.0e-5f);
    EXPECT_NEAR(hru_surface_no3(1), d.released_nitrate, 1.0e-6f);
    EXPECT_NEAR(hru_sand_yield(1), d.released_sand, 1.0e-6f);
  }
  // nothing is created or lost: released + stored = given (+ the store's floor)
  EXPECT_NEAR(8.646647f + 1.170196f + hru_surface_lag_store(2, 1), 10.0f, 1.0e-5f);
}

TEST_F(SurfaceLag, BacteriaPassUnlagged) {
  current_hru = 1;
  hru_surface_lag_factor(1) = 0.5f;
  bactp_runoff_day = 1000.0f;
  bactlp_sediment_day = -5.0f;
  lag_surface_constituents();
  EXPECT_EQ(bactp_runoff_day, 1000.0f);
  EXPECT_EQ(bactlp_sediment_day, 0.0f);
  EXPECT_EQ(hru_surface_lag_store(10, 1), 0.0f);
  EXPECT_EQ(hru_surface_lag_store(11, 1), 0.0f);
}

TEST_F(SurfaceLag, SubDailyRoutingLagsTheSedimentStepByStep) {
  rainfall_runoff_routing_option = 3;
  current_hru = 2;
  hru_surface_lag_factor(2) = 0.5f;
  hru_step_lag_store(2, 2, 2) = 4.0f;  // held at the end of yesterday's last step
  hru_step_sediment_yield(2, 1) = 2.0f;
  hru_step_sediment_yield(2, 2) = 0.0f;
  lag_surface_constituents();
  EXPECT_FLOAT_EQ(hru_step_sediment_yield(2, 1), 3.0f);  // half of 4 + 2
  EXPECT_FLOAT_EQ(hru_step_sediment_yield(2, 2), 1.5f);
  EXPECT_FLOAT_EQ(hru_step_lag_store(2, 2, 2), 1.5f);
  EXPECT_FLOAT_EQ(hru_sediment_yield(2), 4.5f);  // the day's yield is the sum of the steps
}

// Lateral travel time of 2 days: 1 - exp(-1/2) = 0.393469 leaves per day; tile release 0.6.
TEST_F(SurfaceLag, LateralAndTileFlowDrainTheirStores) {
  current_hru = 3;
  hru_lateral_lag(3) = 1.0f - std::exp(-1.0f / 2.0f);
  hru_tile_lag_factor(3) = 0.6f;
  hru_lateral_flow(3) = 5.0f;
  hru_lateral_no3(3) = 1.0f;
  tile_flow_day = 2.0f;
  lag_lateral_flow();
  EXPECT_NEAR(hru_lateral_flow(3), 1.967347f, 1.0e-5f);
  EXPECT_NEAR(hru_subsurface_lag_store(1, 3), 3.032653f, 1.0e-5f);
  EXPECT_NEAR(hru_lateral_no3(3), 0.393469f, 1.0e-6f);
  EXPECT_NEAR(tile_flow_day, 1.2f, 1.0e-6f);
  hru_lateral_flow(3) = 0.0f;
  hru_lateral_no3(3) = 0.0f;
  tile_flow_day = 0.0f;
  lag_lateral_flow();
  EXPECT_NEAR(hru_lateral_flow(3), 1.193256f, 1.0e-5f);
  EXPECT_NEAR(tile_flow_day, 0.48f, 1.0e-6f);
  // a store below 1e-6 mm is dropped with the day's amount
  hru_subsurface_lag_store(1, 3) = 4.0e-7f;
  hru_lateral_flow(3) = 4.0e-7f;
  lag_lateral_flow();
  EXPECT_EQ(hru_lateral_flow(3), 0.0f);
  EXPECT_EQ(hru_subsurface_lag_store(1, 3), 0.0f);
}

}  // namespace
}  // namespace velk::test
