// Plant water and nutrient uptake: root depth, withdrawals bounded by the soil, uptake equal to
// what the soil loses, legume fixation and the nutrient stress curve.
#include <gtest/gtest.h>

#include <cmath>

#include "management/plant_soil_fixture.hpp"

namespace velk::test {
namespace {

class Uptake : public PlantSoilHru {
 protected:
  void SetUp() override {
    PlantSoilHru::SetUp();
    hru_plant_id(j) = p;
    plant_db_class(p) = 5;
    MaxRtDpth(j) = 1000.0f;
    EPCO(j) = 1.0f;
    phuacc(j) = 0.5f;
    ProfileAWC(j) = profile(sol_fc);
    hru_profile_saturation(j) = profile(sol_ul);
    sol_sw(j) = profile(sol_st);
  }
};

// Annual roots deepen with 2.5 x the heat units, from 10 mm; perennials start at full depth.
TEST_F(Uptake, RootDepth) {
  struct Case {
    int32_t plant_class;
    float heat_units, depth;
  };
  max_transpiration = 0.0f;
  for (const Case c : {Case{1, 0.0f, 10.0f}, Case{1, 0.2f, 500.0f}, Case{5, 0.6f, 1000.0f},
                       Case{3, 0.0f, 1000.0f}}) {
    plant_db_class(p) = c.plant_class;
    phuacc(j) = c.heat_units;
    take_up_soil_water();
    EXPECT_FLOAT_EQ(current_root_depth, c.depth);
    EXPECT_FLOAT_EQ(hru_root_depth(j), c.depth);
    EXPECT_EQ(hru_water_stress_factor(j), 1.0f);  // no demand, no stress
  }
}

// Whatever the demand and the soil, the transpiration is what the layers lost and never more
// than their water above wilting point; no layer falls below 1e-6 mm.
TEST_F(Uptake, WaterUptakeIsBoundedByTheSoil) {
  struct Case {
    float demand, wetness, epco;
  };
  for (const Case c : {Case{5.0f, 1.0f, 1.0f}, Case{5.0f, 1.0f, 0.0f}, Case{30.0f, 0.1f, 1.0f},
                       Case{500.0f, 1.0f, 1.0f}, Case{8.0f, 0.2f, 0.5f}}) {
    SCOPED_TRACE(testing::Message() << "demand " << c.demand << " wetness " << c.wetness);
    SetUp();
    for (int32_t k = 1; k <= 3; ++k) sol_st(k, j) = c.wetness * sol_fc(k, j);
    EPCO(j) = c.epco;
    max_transpiration = c.demand;
    const float before = profile(sol_st);
    take_up_soil_water();
    EXPECT_NEAR(before - profile(sol_st), transpiration_day, 1e-3f);
    EXPECT_LE(transpiration_day, before);
    EXPECT_LE(transpiration_day, c.demand * 1.0001f);
    EXPECT_NEAR(hru_water_stress_factor(j), transpiration_day / c.demand, 1e-6f);
    EXPECT_FLOAT_EQ(sol_sw(j), profile(sol_st));
    for (int32_t k = 1; k <= 3; ++k) EXPECT_GE(sol_st(k, j), 1e-6f);
  }
}

// A wet profile with deep roots and full compensation meets a small demand in full.
TEST_F(Uptake, AmpleWaterMeetsTheDemand) {
  plant_db_class(p) = 3;
  max_transpiration = 4.0f;
  take_up_soil_water();
  EXPECT_NEAR(transpiration_day, 4.0f, 1e-4f);
  EXPECT_NEAR(hru_water_stress_factor(j), 1.0f, 1e-5f);
}

// The layer shares of a wet profile can add up to a rounding step above the demand (with half
// compensation and the basin reader's normalisation); the factor still never exceeds 1 (a
// "-0.00" stress day in the outputs).
TEST_F(Uptake, WaterStressFactorNeverExceedsOne) {
  plant_db_class(p) = 3;
  EPCO(j) = 0.5f;
  water_uptake_norm = 0.9999546f;
  int32_t above = 0;
  for (int32_t i = 1; i <= 2000; ++i) {
    for (int32_t k = 1; k <= 3; ++k) sol_st(k, j) = sol_fc(k, j);
    sol_sw(j) = profile(sol_st);
    max_transpiration = 0.0137f * static_cast<float>(i);
    take_up_soil_water();
    EXPECT_LE(hru_water_stress_factor(j), 1.0f) << max_transpiration;
    if (transpiration_day > max_transpiration) ++above;
  }
  EXPECT_GT(above, 0);  // the sum does overshoot on some days
}

// s = ((sw - fc) / (sat - fc) - 0.85) x 100 / 0.1501: below 85 % of the way no stress.
TEST_F(Uptake, AerationStressOnlyNearSaturation) {
  max_transpiration = 1.0f;
  const float awc = ProfileAWC(j);
  const float sat = hru_profile_saturation(j);
  sol_sw(j) = awc + 0.84f * (sat - awc);
  take_up_soil_water();
  EXPECT_EQ(hru_aeration_stress_factor(j), 1.0f);
  SetUp();
  max_transpiration = 1.0f;
  sol_sw(j) = awc + 0.95f * (sat - awc);
  take_up_soil_water();
  const float s = 0.10f * 100.0f / 0.1501f;
  EXPECT_NEAR(hru_aeration_stress_factor(j), 1.0f - s / (s + std::exp(2.9014f - 0.03867f * s)),
              1e-3f);
}

// 0 at half the optimum or less, 50 / (50 + exp(3.535 - 0.02597 x 50)) at three quarters,
// 1 from 99.5 % on.
TEST(NutrientStress, Curve) {
  EXPECT_EQ(nutrient_stress(50.0f, 100.0f), 0.0f);
  EXPECT_NEAR(nutrient_stress(75.0f, 100.0f), 0.8423f, 1e-3f);
  EXPECT_EQ(nutrient_stress(99.6f, 100.0f), 1.0f);
  EXPECT_EQ(nutrient_stress(0.0f, 0.0f), 1.0f);
}

class NutrientUptake : public Uptake {
 protected:
  void SetUp() override {
    Uptake::SetUp();
    plant_db_nitrogen_fractions(1, p) = 0.06f;
    plant_db_nitrogen_fractions(2, p) = 0.02f;
    plant_db_nitrogen_fractions(3, p) = 0.01f;
    plant_db_phosphorus_fractions(1, p) = 0.006f;
    plant_db_phosphorus_fractions(2, p) = 0.002f;
    plant_db_phosphorus_fractions(3, p) = 0.001f;
    bio_ms(j) = 2000.0f;
    hru_plant_n(j) = 10.0f;
    hru_plant_p(j) = 1.0f;
    biomass_increase_day = 200.0f;
    current_root_depth = 1000.0f;
    for (int32_t k = 1; k <= 3; ++k) {
      sol_no3(k, j) = 5.0f;
      sol_solp(k, j) = 2.0f;
    }
  }
};

TEST_F(NutrientUptake, UptakeEqualsWhatTheSoilLoses) {
  const float no3 = profile(sol_no3);
  const float solp = profile(sol_solp);
  take_up_nitrogen();
  take_up_phosphorus();
  EXPECT_GT(hru_n_uptake(j), 0.0f);
  EXPECT_NEAR(no3 - profile(sol_no3), hru_n_uptake(j), 1e-5f);
  EXPECT_FLOAT_EQ(hru_plant_n(j), 10.0f + hru_n_uptake(j));
  EXPECT_LE(hru_n_uptake(j), n_demand_day + 1e-5f);
  EXPECT_NEAR(n_demand_day, std::min(4.0f * 0.01f * 200.0f, 2000.0f * hru_plant_n_optimal_fraction(j) - 10.0f), 1e-4f);
  EXPECT_GT(hru_p_uptake(j), 0.0f);
  EXPECT_NEAR(solp - profile(sol_solp), hru_p_uptake(j), 1e-5f);
  EXPECT_FLOAT_EQ(hru_plant_p(j), 1.0f + hru_p_uptake(j));
  EXPECT_NEAR(basin_p_uptake, hru_p_uptake(j), 1e-6f);
}

// A legume outside its fixing stages with no nitrate fixes (1 - 0.5) of its unmet demand and
// has no nitrogen stress.
TEST_F(NutrientUptake, LegumeFixesHalfItsUnmetDemandOutsideItsStage) {
  plant_db_class(p) = 1;
  phuacc(j) = 0.1f;
  for (int32_t k = 1; k <= 3; ++k) sol_no3(k, j) = 0.0f;
  take_up_nitrogen();
  EXPECT_GT(n_demand_day, 1e-3f);
  EXPECT_NEAR(n_fixation_day, 0.5f * n_demand_day, 1e-6f);
  EXPECT_NEAR(hru_n_uptake(j), n_fixation_day, 1e-6f);
  EXPECT_NEAR(basin_n_fixation, n_fixation_day, 1e-6f);
  EXPECT_EQ(hru_nitrogen_stress_factor(j), 1.0f);
}

// Roots at the surface (a perennial on a soil without root depth) take from the top layer only.
TEST_F(NutrientUptake, RootsAtTheSurfaceTakeFromTheTopLayer) {
  current_root_depth = 0.0f;
  take_up_nitrogen();
  EXPECT_GT(hru_n_uptake(j), 0.0f);
  EXPECT_FLOAT_EQ(sol_no3(2, j), 5.0f);
  EXPECT_FLOAT_EQ(sol_no3(3, j), 5.0f);
  EXPECT_TRUE(std::isfinite(sol_no3(1, j)));
}

}  // namespace
}  // namespace velk::test
