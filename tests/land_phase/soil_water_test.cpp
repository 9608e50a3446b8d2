// Soil water routing on small profiles: hand values of percolation and lateral flow, and the
// water (and septic nitrate) that every path keeps: tile drains, frozen layers, saturation
// excess pushed to the surface or the pothole, crack bypass flow.
#include <gtest/gtest.h>

#include "land_fixture.hpp"

namespace velk::testing {
namespace {

class SoilWater : public LandTest {
 protected:
  void SetUp() override {
    LandTest::SetUp();
    // Layer 1: 10 mm, field capacity 2, saturation 4; layer 2 to 300 mm: 60 and 100.
    set_layers(1, {10.0f, 300.0f}, {2.0f, 60.0f}, {4.0f, 100.0f}, {2.0f, 60.0f});
    sol_saturated_conductivity(1, 1) = 20.0f;
    sol_saturated_conductivity(2, 1) = 5.0f;
    hru_slope(1) = 0.05f;
    hru_lateral_slope_length(1) = 50.0f;
    hru_impervious_layer_depth(1) = 2000.0f;
    hru_tile_drain_time(1) = 10.0f;
    tile_flow_max_day = 10.0f;
    infiltration_day = 30.0f;
    hru_irrigation_applied(1) = 5.0f;
    pot_seepage(1) = 2.0f;
  }
  // Water that left the profile today (mm).
  static float outflow() {
    return hru_percolation(1) + hru_lateral_flow(1) + tile_flow_day + surq_day;
  }
};

TEST_F(SoilWater, TwoLayersByHandWithTileDrainage) {
  hru_tile_depth(1) = 1000.0f;
  const float before = profile_water(1);
  percolate_soil_profile();
  // Layer 1 takes 37 mm: percolation 36.8232 and lateral 0.1768 mm after the proportional cut.
  EXPECT_NEAR(sol_percolation(1, 1), 36.82325f, 1e-3f);
  EXPECT_NEAR(sol_lateral_flow(1, 1), 0.17675f, 1e-4f);
  // Layer 2 percolates little above the deep impervious layer (1.7 m below it).
  EXPECT_NEAR(hru_percolation(1), 0.70396f, 1e-4f);
  EXPECT_NEAR(hru_lateral_flow(1), 0.24083f, 1e-4f);
  // The water table stands at the surface above the drains: the tile flow is capped at 10 mm.
  EXPECT_FLOAT_EQ(tile_water_table_height, 2000.0f);
  EXPECT_FLOAT_EQ(tile_flow_day, 10.0f);
  EXPECT_NEAR(layer_excess_water, 18.0276f, 1e-3f);
  EXPECT_FLOAT_EQ(pot_seepage(1), 0.0f);
  EXPECT_NEAR(sol_sw(1), profile_water(1), 1e-5f);
  EXPECT_NEAR(profile_water(1) - before, 37.0f - outflow(), 1e-4f);
}

TEST_F(SoilWater, ProfileAtFieldCapacityHasNoWaterTable) {
  // Nothing above field capacity: the water table stands at the impervious layer, so even the
  // drain-spacing method finds no water above the drains.
  tile_drain_equation_flag = 1;
  hru_tile_depth(1) = 1000.0f;
  hru_drain_spacing(1) = 20000.0f;
  hru_drain_radius(1) = 50.0f;
  hru_drain_max_rate(1) = 50.0f;
  infiltration_day = 0.0f;
  hru_irrigation_applied(1) = 0.0f;
  pot_seepage(1) = 0.0f;
  percolate_soil_profile();
  EXPECT_FLOAT_EQ(tile_water_table_height, 0.0f);
  EXPECT_FLOAT_EQ(tile_flow_day, 0.0f);
}

TEST_F(SoilWater, FrozenBottomPushesItsExcessToTheSurfaceOrThePothole) {
  // A full profile over a frozen layer 2: what layer 2 cannot hold goes back up; with layer 1
  // full too it runs off where there is no pothole, and ponds in the pothole where there is one.
  for (bool pothole : {false, true}) {
    set_layers(1, {10.0f, 300.0f}, {2.0f, 60.0f}, {4.0f, 100.0f}, {4.0f, 100.0f});
    sol_temperature(2, 1) = 0.0f;
    pot_fraction(1) = pothole ? 0.5f : 0.0f;
    pot_volume(1) = 0.0f;
    pot_seepage(1) = 0.0f;
    hru_irrigation_applied(1) = 0.0f;
    hru_percolation(1) = hru_lateral_flow(1) = SURQ_GEN(1) = surq_day = 0.0f;
    hru_surface_lag_store(1, 1) = 0.0f;
    infiltration_day = 10.0f;
    const float before = profile_water(1);
    percolate_soil_profile();
    EXPECT_FLOAT_EQ(hru_percolation(1), 0.0f);
    EXPECT_FLOAT_EQ(tile_flow_day, 0.0f);
    EXPECT_FLOAT_EQ(sol_st(2, 1), 100.0f);
    const float pushed = pothole ? pot_volume(1) : SURQ_GEN(1);
    EXPECT_GT(pushed, 9.0f);
    if (!pothole) {
      EXPECT_FLOAT_EQ(surq_day, SURQ_GEN(1));  // lag factor 1
    }
    EXPECT_NEAR(profile_water(1) - before + hru_lateral_flow(1) + pushed, 10.0f, 1e-4f);
  }
}

TEST_F(SoilWater, CrackBypassFillsTheProfileFromTheBottom) {
  crack_flow_flag = 1;
  set_layers(1, {10.0f, 300.0f}, {2.0f, 60.0f}, {4.0f, 100.0f}, {1.0f, 40.0f});
  sol_crack_volume(2, 1) = 3.0f;
  hru_irrigation_applied(1) = 0.0f;
  pot_seepage(1) = 0.0f;
  infiltration_day = 20.0f;
  struct Case {
    float cracks, bypass;
  };
  // 5 mm of cracks: 0.5 x 5 x 3 / 290 mm leaves directly, the rest fills layer 2. A crack
  // volume of 1e-4 mm or less leaves the infiltration whole.
  for (const Case& c : {Case{5.0f, 5.0f}, Case{5e-5f, 0.0f}}) {
    set_layers(1, {10.0f, 300.0f}, {2.0f, 60.0f}, {4.0f, 100.0f}, {1.0f, 40.0f});
    hru_percolation(1) = hru_lateral_flow(1) = 0.0f;
    sol_percolation(1, 1) = sol_percolation(2, 1) = 0.0f;
    crack_flow_day = c.cracks;
    const float before = profile_water(1);
    percolate_soil_profile();
    EXPECT_FLOAT_EQ(bypass_flow_day, c.bypass);
    EXPECT_NEAR(profile_water(1) - before, 20.0f - outflow(), 1e-4f);
  }
}

TEST_F(SoilWater, FailingSepticMovesItsNitrateInsteadOfCopyingIt) {
  // A failing system in layer 2 of a nearly saturated profile: the effluent pushes water up and
  // out of the top; the nitrate that surfaces leaves the soil.
  set_layers(1, {10.0f, 300.0f}, {2.0f, 60.0f}, {4.0f, 100.0f}, {3.0f, 95.0f});
  hru_septic_status(1) = 2;
  hru_septic_type(1) = 1;
  hru_septic_biozone_layer(1) = 2;
  hru_septic_effluent_depth(1) = 20.0f;
  septic_db_nitrate(1) = 40.0f;
  septic_db_phosphate(1) = 5.0f;
  sol_no3(1, 1) = 0.5f;
  sol_no3(2, 1) = 3.0f;
  hru_irrigation_applied(1) = 0.0f;
  pot_seepage(1) = 0.0f;
  infiltration_day = 5.0f;
  const float water_before = profile_water(1);
  percolate_soil_profile();
  EXPECT_GT(SURQ_GEN(1), 0.0f);
  EXPECT_EQ(hru_septic_failure_days(1), 1);
  EXPECT_GE(sol_no3(1, 1), 0.0f);
  // Nitrate: soil + runoff = start + the effluent's 40 x 20 / 100 = 8 kg/ha.
  EXPECT_NEAR(sol_no3(1, 1) + sol_no3(2, 1) + hru_surface_no3(1), 3.5f + 8.0f, 1e-4f);
  EXPECT_NEAR(profile_water(1) - water_before + hru_percolation(1) + hru_lateral_flow(1) +
                  SURQ_GEN(1),
              5.0f + 20.0f, 1e-3f);
}

}  // namespace
}  // namespace velk::testing
