// Plant growth: the published growth relations, radiation-use growth of a day, the CO2 and
// vapour-pressure corrections, leaf area after maturity and the tree cap.
#include <gtest/gtest.h>

#include "management/plant_soil_fixture.hpp"

namespace velk::test {
namespace {

// Hand values of the relations: interception 1 - exp(-0.65 x 3.05); heat units (20 - 8) / 1700;
// temperature stress exp(-0.1054 x (10 / 7)^2), the same 10 degrees above the optimum; the
// harvest-index curve 100 / (100 + exp(1.1)).
TEST(PlantRelations, PublishedValues) {
  EXPECT_NEAR(light_interception(0.65f, 3.0f), 0.8623f, 5e-5f);
  EXPECT_NEAR(heat_unit_fraction(20.0f, 8.0f, 1700.0f), 0.00706f, 5e-6f);
  EXPECT_EQ(heat_unit_fraction(5.0f, 8.0f, 1700.0f), 0.0f);   // below the base: none
  EXPECT_EQ(heat_unit_fraction(20.0f, 8.0f, 0.1f), 0.0f);     // no heat units to maturity
  EXPECT_NEAR(temperature_stress(15.0f, 8.0f, 25.0f), 0.8065f, 5e-5f);
  EXPECT_NEAR(temperature_stress(35.0f, 8.0f, 25.0f), 0.8065f, 5e-5f);
  EXPECT_NEAR(temperature_stress(25.0f, 8.0f, 25.0f), 1.0f, 1e-6f);
  EXPECT_EQ(temperature_stress(8.0f, 8.0f, 25.0f), 0.0f);
  EXPECT_NEAR(harvest_index_fraction(1.0f), 0.9708f, 5e-5f);
}

class PlantGrowth : public PlantSoilHru {
 protected:
  void SetUp() override {
    PlantSoilHru::SetUp();
    hru_plant_id(j) = p;
    hru_plant_growing_flag(j) = 1;
    plant_db_class(p) = 5;
    plant_db_base_temperature(p) = 8.0f;
    plant_db_optimal_temperature(p) = 25.0f;
    plant_db_light_extinction_coef(p) = 0.65f;
    plant_db_radiation_use_efficiency(p) = 30.0f;
    plant_db_max_leaf_area_index(p) = 5.0f;
    plant_db_leaf_decline_fraction(p) = 0.8f;
    plant_db_max_canopy_height(p) = 1.0f;
    hru_heat_units_to_maturity(j) = 1700.0f;
    hru_lai(j) = 3.0f;
    phuacc(j) = 0.3f;
    bio_ms(j) = 1000.0f;
    TMP_AV(j) = 25.0f;  // the optimum: no temperature stress
    TMP_MN(j) = 15.0f;
    hru_solar_radiation(j) = 20.0f;
    // no nutrient demand (fractions 0) and no water or aeration stress
    hru_water_stress_factor(j) = hru_aeration_stress_factor(j) = 1.0f;
  }
};

// 0.5 x 20 MJ/m2 x 0.8623 x e: e = 30; e = 30 - 2 x 20 floored at 0.27 x 30; a plant without an
// efficiency has no CO2 curve to follow and does not grow.
TEST_F(PlantGrowth, RadiationUseGrowth) {
  struct Case {
    float co2, rue, vpd, decline, increase;
  };
  for (const Case c : {Case{330.0f, 30.0f, 0.5f, 0.0f, 258.7f}, Case{330.0f, 30.0f, 3.0f, 20.0f, 69.85f},
                       Case{660.0f, 0.0f, 0.5f, 0.0f, 0.0f}}) {
    SCOPED_TRACE(testing::Message() << "co2 " << c.co2 << " rue " << c.rue << " vpd " << c.vpd);
    SetUp();
    sub_co2_concentration(1) = c.co2;
    plant_db_radiation_use_efficiency(p) = c.rue;
    vapor_pressure_deficit = c.vpd;
    plant_db_efficiency_decline_rate(p) = c.decline;
    grow_plant_biomass();
    EXPECT_NEAR(biomass_increase_day, c.increase, 0.05f);
    EXPECT_NEAR(bio_ms(j), 1000.0f + c.increase, 0.05f);
    EXPECT_NEAR(phuacc(j), 0.3f + 17.0f / 1700.0f, 1e-6f);
  }
}

TEST_F(PlantGrowth, BiomassTargetIgnoresStressAndShrinksAbove) {
  hru_water_stress_factor(j) = 0.5f;
  hru_biomass_target(j) = 800.0f;  // below the biomass: the day's increase is negative
  grow_plant_biomass();
  EXPECT_NEAR(bio_ms(j), 1000.0f - 200.0f / 800.0f * 258.69f, 0.05f);
}

// A young tree (age 5 of 10 years) is capped at half the full-tree biomass.
TEST_F(PlantGrowth, YoungTreeIsCappedByAge) {
  plant_db_class(p) = 7;
  plant_db_years_to_maturity(p) = 10;
  plant_db_max_tree_biomass(p) = 2100.0f;
  hru_tree_age(j) = 5;
  grow_plant_biomass();
  EXPECT_FLOAT_EQ(bio_ms(j), 1050.0f);
  EXPECT_FLOAT_EQ(hru_canopy_height(j), 0.5f);
  hru_tree_uncapped_flag(j) = 1;  // planted full-grown
  grow_plant_biomass();
  EXPECT_GT(bio_ms(j), 1250.0f);  // no cap: the whole day's growth
}

// After maturity a plant whose decline starts after maturity loses its leaves linearly to 1.2;
// from a decline fraction of 1.2 on it keeps them.
TEST_F(PlantGrowth, LeavesAfterMaturity) {
  struct Case {
    float decline, heat_units, lai;
  };
  for (const Case c : {Case{1.1f, 1.15f, 2.0f}, Case{1.1f, 1.3f, 0.0f}, Case{1.2f, 1.3f, 3.0f},
                       Case{1.25f, 1.3f, 3.0f}}) {
    SCOPED_TRACE(testing::Message() << "decline " << c.decline << " heat units " << c.heat_units);
    TMP_AV(j) = 8.0f;  // no heat units today
    plant_db_leaf_decline_fraction(p) = c.decline;
    phuacc(j) = c.heat_units;
    hru_lai(j) = 3.0f;
    hru_lai_decline_start(j) = 4.0f;
    const float biomass = bio_ms(j);
    grow_plant_biomass();
    EXPECT_NEAR(hru_lai(j), c.lai, 1e-5f);
    EXPECT_EQ(bio_ms(j), biomass);
  }
}

TEST_F(PlantGrowth, NoGrowingPlantGetsSoilCoverOnly) {
  hru_plant_growing_flag(j) = 0;
  sol_rsd(1, j) = 500.0f;
  sol_st(2, j) = 20.0f;
  max_transpiration = 5.0f;
  simulate_plant_day();
  EXPECT_FLOAT_EQ(hru_soil_cover(j), 0.8f * 1000.0f + 500.0f);
  EXPECT_EQ(sol_st(2, j), 20.0f);
  EXPECT_EQ(bio_ms(j), 1000.0f);
}

TEST_F(PlantGrowth, ColdNightStopsGrowthAndNutrientUptake) {
  TMP_MN(j) = -6.0f;  // 16 degrees below the annual mean
  hru_nitrogen_stress_factor(j) = hru_phosphorus_stress_factor(j) = 0.2f;
  grow_plant_biomass();
  EXPECT_EQ(hru_temperature_stress_factor(j), 0.0f);
  EXPECT_EQ(bio_ms(j), 1000.0f);
  EXPECT_EQ(hru_nitrogen_stress_factor(j), 1.0f);
  EXPECT_EQ(hru_phosphorus_stress_factor(j), 1.0f);
  EXPECT_FLOAT_EQ(hru_season_temperature_stress_days(j), 1.0f);
}

}  // namespace
}  // namespace velk::test
