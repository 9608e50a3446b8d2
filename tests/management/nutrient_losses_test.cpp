// Nutrients with sediment and water: hand-computed loads, removals bounded by the pools, mass
// kept by the nitrate and soluble-P movement, and the quality of the water yield.
#include <gtest/gtest.h>

#include <cmath>

#include "management/plant_soil_fixture.hpp"

namespace velk::test {
namespace {

class Losses : public PlantSoilHru {
 protected:
  void SetUp() override {
    PlantSoilHru::SetUp();
    enrichment_ratio = 2.0f;
    hru_sediment_yield(j) = 1.0f;  // t on 1 ha
    for (int32_t k = 1; k <= 3; ++k) {
      sol_no3(k, j) = 10.0f;
      sol_solp(k, j) = 20.0f;
    }
  }
};

// Load = 0.001 x er x pool / (bulk density x depth / 100) x t/ha: 0.002 x 100 / 0.13 = 1.5385,
// taken from the pools in proportion.
TEST_F(Losses, OrganicNWithSedimentByHand) {
  sol_active_organic_n(1, j) = 20.0f;
  sol_stable_organic_n(1, j) = 60.0f;
  sol_fresh_organic_n(1, j) = 20.0f;
  compute_sediment_organic_n_loss(0);
  EXPECT_NEAR(hru_organic_n_yield(j), 1.53846f, 1e-4f);
  EXPECT_NEAR(sol_stable_organic_n(1, j), 60.0f - 0.6f * 1.53846f, 1e-4f);
  EXPECT_NEAR(sol_active_organic_n(1, j) + sol_fresh_organic_n(1, j), 40.0f - 0.4f * 1.53846f, 1e-4f);
}

// An extreme sediment load takes no more than the pools hold, in each carbon model; the
// single-pool model's humus N is a percentage of the soil mass (0.1 % of 130 t/ha = 130 kg/ha).
TEST_F(Losses, OrganicNLossNeverExceedsThePools) {
  hru_sediment_yield(j) = 500.0f;
  sol_active_organic_n(1, j) = 20.0f;
  sol_stable_organic_n(1, j) = 60.0f;
  sol_fresh_organic_n(1, j) = 20.0f;
  compute_sediment_organic_n_loss(0);
  EXPECT_NEAR(hru_organic_n_yield(j), 100.0f, 1e-3f);
  EXPECT_EQ(sol_stable_organic_n(1, j), 0.0f);

  SetUp();
  hru_sediment_yield(j) = 0.13f;  // load = 0.002 x total
  sol_organic_nitrogen_percent(1, j) = 0.1f;
  sol_fresh_organic_n(1, j) = 15.0f;
  sol_manure_nitrogen(1, j) = 5.0f;
  compute_sediment_organic_loss_simple(0);
  EXPECT_NEAR(hru_organic_n_yield(j), 0.002f * 150.0f, 1e-5f);
  EXPECT_NEAR(sol_organic_nitrogen_percent(1, j), 0.1f * 0.998f, 1e-6f);
  EXPECT_NEAR(sol_manure_nitrogen(1, j), 5.0f * 0.998f, 1e-5f);
  hru_sediment_yield(j) = 500.0f;
  compute_sediment_organic_loss_simple(0);
  EXPECT_GE(sol_organic_nitrogen_percent(1, j), 0.0f);
  EXPECT_GE(sol_fresh_organic_n(1, j), 0.0f);

  SetUp();
  hru_sediment_yield(j) = 500.0f;
  sol_LSN(1, j) = sol_LMN(1, j) = sol_HSN(1, j) = sol_HPN(1, j) = 10.0f;
  compute_sediment_organic_loss_pools(0);
  EXPECT_NEAR(hru_organic_n_yield(j), 40.0f, 1e-3f);
  EXPECT_EQ(sol_HSN(1, j), 0.0f);
}

// Organic, active and stable P leave in proportion to their shares of the top layer's P.
TEST_F(Losses, PhosphorusWithSedimentByHand) {
  sol_orgp(1, j) = 30.0f;
  sol_fop(1, j) = 10.0f;
  sol_actp(1, j) = 40.0f;
  sol_stap(1, j) = 20.0f;
  const float load = 0.002f * 100.0f / 0.13f;
  compute_sediment_p_loss(0);
  EXPECT_NEAR(hru_organic_p_yield(j), 0.4f * load, 1e-4f);
  EXPECT_NEAR(hru_sediment_active_p(j), 0.4f * load, 1e-4f);
  EXPECT_NEAR(hru_sediment_stable_p(j), 0.2f * load, 1e-4f);
  EXPECT_NEAR(sol_orgp(1, j), 30.0f - 0.3f * load, 1e-4f);
}

// With the multi-pool model at most 90 % of the top layer's litter and humus carbon leaves.
TEST_F(Losses, SedimentCarbonIsCappedAtNinetyPercent) {
  hru_sediment_yield(j) = 1000.0f;
  sol_LSC(1, j) = sol_LMC(1, j) = sol_HSC(1, j) = sol_HPC(1, j) = 100.0f;
  compute_sediment_organic_loss_pools(0);
  EXPECT_NEAR(sedc(j), 360.0f, 1e-3f);
  EXPECT_NEAR(sol_HSC(1, j), 10.0f, 1e-4f);
}

// One layer, 5 mm percolating through 50 mm of pore water: con = 10 (1 - exp(-0.1)) / 5.
TEST_F(Losses, NitrateLeachingByHand) {
  set_layers(1);
  sol_ul(1, j) = 50.0f;
  sol_percolation(1, j) = 5.0f;
  move_nitrate();
  EXPECT_NEAR(hru_no3_leached(j), 10.0f * (1.0f - std::exp(-0.1f)), 1e-4f);
  EXPECT_NEAR(sol_no3(1, j), 10.0f * std::exp(-0.1f), 1e-4f);
}

// Every kilogram of nitrate and soluble P stays in the layers or leaves by a recorded path; a
// 50 m riparian buffer removes all lateral nitrate and records it.
TEST_F(Losses, NitrateAndSolublePMovementConserveMass) {
  SURQ_GEN(j) = 12.0f;
  tile_flow_day = 3.0f;
  hru_tile_layer(j) = 2;
  hru_crack_volume_potential(j) = 1.5f;
  hru_riparian_width(j) = 50.0f;
  for (int32_t k = 1; k <= 3; ++k) {
    sol_percolation(k, j) = 4.0f + k;
    sol_lateral_flow(k, j) = 1.0f;
  }
  const float no3 = profile(sol_no3);
  move_nitrate();
  const float lateral = basin_riparian_no3_removed;
  EXPECT_GT(lateral, 0.0f);
  EXPECT_EQ(hru_lateral_no3(j), 0.0f);
  EXPECT_NEAR(profile(sol_no3) + hru_surface_no3(j) + hru_tile_no3(j) + lateral +
                  hru_no3_leached(j),
              no3, 1e-4f);

  const float solp = profile(sol_solp);
  move_soluble_p();
  EXPECT_GT(basin_solp_tile, 0.0f);
  EXPECT_NEAR(hru_surface_solp(j), 12.0f * 20.0f / (175.0f * 1.3f * 10.0f), 1e-5f);
  EXPECT_NEAR(profile(sol_solp) + hru_surface_solp(j) + basin_solp_tile + basin_p_leached, solp,
              1e-4f);
}

// The septic biozone keeps its soluble P: none leaches out of the bottom layer.
TEST_F(Losses, SepticBiozoneKeepsItsSolubleP) {
  hru_septic_biozone_layer(j) = 3;
  for (int32_t k = 1; k <= 3; ++k) sol_percolation(k, j) = 5.0f;
  move_soluble_p();
  EXPECT_EQ(basin_p_leached, 0.0f);
  EXPECT_GT(sol_solp(3, j), 20.0f);
}

// Saturated dissolved oxygen of fresh water: 9.09 mg/L at 20 deg C and 11.29 at 10 deg C
// (standard solubility tables); a water yield of 1e-4 mm or less has no quality values.
TEST_F(Losses, WaterYieldQuality) {
  hru_water_yield(j) = 10.0f;
  for (const float air : {20.0f, 20.0f / 3.0f}) {
    TMP_AV(j) = air;
    compute_runoff_water_quality();
    EXPECT_NEAR(oxygen_saturation, air == 20.0f ? 9.09f : 11.29f, 0.01f);
    EXPECT_LE(hru_runoff_dissolved_oxygen(j), oxygen_saturation);
  }
  hru_organic_n_yield(j) = 1.0f;
  hru_surface_no3(j) = 0.5f;
  compute_runoff_water_quality();
  EXPECT_NEAR(hru_runoff_chlorophyll(j), 1.5f * 100.0f / 10.0f * 40.0f, 1e-3f);
  hru_water_yield(j) = 1e-4f;
  compute_runoff_water_quality();
  EXPECT_EQ(hru_runoff_chlorophyll(j), 0.0f);
  EXPECT_EQ(hru_runoff_cbod(j), 0.0f);
  EXPECT_EQ(hru_runoff_dissolved_oxygen(j), 0.0f);
}

}  // namespace
}  // namespace velk::test
