// Tile drainage: the standard release, and the drain-spacing equations for a free water table
// (Hooghoudt) and a ponded surface (Kirkham), by hand.
#include <gtest/gtest.h>

#include "land_fixture.hpp"

namespace velk::testing {
namespace {

class TileDrainage : public LandTest {
 protected:
  void SetUp() override {
    LandTest::SetUp();
    set_layers(1, {10.0f, 300.0f, 1200.0f, 2000.0f}, {2.0f, 60.0f, 200.0f, 150.0f},
               {4.0f, 100.0f, 300.0f, 250.0f}, {2.0f, 60.0f, 200.0f, 150.0f});
    const float ks[] = {20.0f, 10.0f, 5.0f, 2.0f};
    for (int ly = 1; ly <= 4; ++ly) sol_saturated_conductivity(ly, 1) = ks[ly - 1];
    hru_impervious_layer_depth(1) = 2000.0f;
    hru_tile_depth(1) = 1000.0f;
    hru_drain_spacing(1) = 20000.0f;
    hru_drain_radius(1) = 50.0f;
    hru_lateral_ksat_factor(1) = 1.5f;
    hru_drain_max_rate(1) = 50.0f;
    hru_max_surface_storage_input(1) = 10.0f;
  }
};

TEST_F(TileDrainage, StandardReleaseIsCappedAndNeedsWaterAboveFieldCapacity) {
  tile_flow_max_day = 10.0f;
  hru_tile_drain_time(1) = 24.0f;
  tile_water_table_height = 1500.0f;
  // Drainable water above the drains: (1500 - 1000) / 1500 x 12 = 4 mm; 4 (1 - e^-1) = 2.5285.
  sol_sw(1) = ProfileAWC(1) + 12.0f;
  compute_tile_drainage(1000.0f);
  EXPECT_NEAR(layer_excess_water, 4.0f, 1e-5f);
  EXPECT_NEAR(tile_flow_day, 2.528482f, 1e-5f);
  sol_sw(1) = ProfileAWC(1) + 600.0f;
  compute_tile_drainage(1000.0f);
  EXPECT_FLOAT_EQ(tile_flow_day, 10.0f);
  sol_sw(1) = ProfileAWC(1);
  compute_tile_drainage(1000.0f);
  EXPECT_FLOAT_EQ(tile_flow_day, 0.0f);
}

TEST_F(TileDrainage, SpacingMethodFreeAndPondedWaterTable) {
  // Water table 500 mm deep: layers 3 and 4 are saturated over 700 and 800 mm, K = 5.1 mm/h;
  // de = 828.140 mm (g = 1000, g / L = 0.05); q = 96 K 500 (2 de + 500) / L^2 = 1.31964 mm.
  tile_water_table_height = 1500.0f;
  compute_tile_drainage_spacing();
  EXPECT_NEAR(tile_flow_day, 1.319644f, 1e-4f);
  EXPECT_FLOAT_EQ(hru_max_surface_storage(1), 10.0f);
  EXPECT_FLOAT_EQ(sol_lateral_conductivity(3, 1), 7.5f);
  // Water table 2 mm below the surface with runoff on it: ponded at the surface storage,
  // K = 6.87688 mm/h, Kirkham's G = 7.7825; q = 301.5929 K (1000 + 10) / (G L) = 13.4581 mm.
  tile_water_table_height = 1998.0f;
  SURQ_GEN(1) = 1.0f;
  compute_tile_drainage_spacing();
  EXPECT_NEAR(tile_flow_day, 13.4581f, 2e-3f);
  // A water table below the drains gives nothing.
  SURQ_GEN(1) = 0.0f;
  tile_water_table_height = 999.5f;
  compute_tile_drainage_spacing();
  EXPECT_FLOAT_EQ(tile_flow_day, 0.0f);
}

}  // namespace
}  // namespace velk::testing
