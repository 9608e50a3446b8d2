// Dormancy: day-length dormancy of annuals, perennials and trees, and the low-latitude dormancy
// of the moving rain and evaporation windows.
#include <gtest/gtest.h>

#include "management/plant_soil_fixture.hpp"

namespace velk::test {
namespace {

class Dormancy : public PlantSoilHru {
 protected:
  void SetUp() override {
    PlantSoilHru::SetUp();
    hru_plant_id(j) = p;
    hru_plant_growing_flag(j) = 1;
    mgt_crop_index(j) = 1;
    sub_min_day_length(1) = 9.0f;
    hru_dormancy_threshold(j) = 1.0f;  // 45 degrees: one hour
    hru_day_length(j) = 9.5f;          // shorter than the shortest day plus an hour
    bio_ms(j) = 10000.0f;
    hru_plant_n(j) = 100.0f;
    hru_plant_p(j) = 10.0f;
    hru_lai(j) = 4.0f;
    plant_db_min_leaf_area_index(p) = 0.5f;
    hru_water_stress_factor(j) = 0.3f;
  }
};

// A perennial with a residue fraction of 0.3 drops 3000 of its 10000 kg/ha with 30 % of its N
// and P; nothing is created or lost.
TEST_F(Dormancy, PerennialDropsItsResidueFraction) {
  plant_db_class(p) = 3;
  plant_db_dormancy_residue_fraction(p) = 0.3f;
  phuacc(j) = 0.9f;
  update_plant_dormancy();
  EXPECT_EQ(hru_dormant_flag(j), 1);
  EXPECT_FLOAT_EQ(bio_ms(j), 7000.0f);
  EXPECT_FLOAT_EQ(sol_rsd(1, j), 3000.0f);
  EXPECT_FLOAT_EQ(sol_fresh_organic_n(1, j) + hru_plant_n(j), 100.0f);
  EXPECT_FLOAT_EQ(sol_fop(1, j), 3.0f);
  EXPECT_FLOAT_EQ(rotation_biomass_sum(1, j), 3000.0f);
  EXPECT_FLOAT_EQ(hru_year_biomass(j), 3.0f);
  EXPECT_EQ(hru_lai(j), 0.5f);
  EXPECT_EQ(phuacc(j), 0.0f);
  EXPECT_EQ(hru_water_stress_factor(j), 1.0f);
  hru_day_length(j) = 10.0f;  // long again
  update_plant_dormancy();
  EXPECT_EQ(hru_dormant_flag(j), 0);
}

// A winter annual goes dormant only before 0.75 of its heat units and restarts them after.
TEST_F(Dormancy, AnnualOnlyBeforeThreeQuartersOfItsHeatUnits) {
  plant_db_class(p) = 2;
  phuacc(j) = 0.8f;
  update_plant_dormancy();
  EXPECT_EQ(hru_dormant_flag(j), 0);
  phuacc(j) = 0.5f;
  update_plant_dormancy();
  EXPECT_EQ(hru_dormant_flag(j), 1);
  EXPECT_FLOAT_EQ(bio_ms(j), 10000.0f);
  EXPECT_EQ(phuacc(j), 0.5f);
  hru_day_length(j) = 10.5f;
  update_plant_dormancy();
  EXPECT_EQ(hru_dormant_flag(j), 0);
  EXPECT_EQ(phuacc(j), 0.0f);
}

// A tree counts its whole biomass and one season; it never gives the soil more N or P than it
// holds.
TEST_F(Dormancy, TreeCountsItsWholeBiomassAndKeepsItsNutrientsPositive) {
  plant_db_class(p) = 7;
  plant_db_tree_dormancy_residue_fraction(p) = 0.3f;
  hru_plant_n_optimal_fraction(j) = 0.05f;  // 150 kg/ha for 3000 kg/ha of leaves
  hru_plant_p_optimal_fraction(j) = 0.002f;
  update_plant_dormancy();
  EXPECT_EQ(hru_dormant_flag(j), 1);
  EXPECT_FLOAT_EQ(rotation_biomass_sum(1, j), 10000.0f);
  EXPECT_EQ(rotation_harvest_count(1, j), 1);
  EXPECT_FLOAT_EQ(bio_ms(j), 7000.0f);
  EXPECT_EQ(hru_plant_n(j), 0.0f);
  EXPECT_FLOAT_EQ(sol_fresh_organic_n(1, j), 100.0f);
  EXPECT_FLOAT_EQ(hru_plant_p(j), 4.0f);
  EXPECT_FLOAT_EQ(sol_fop(1, j), 6.0f);
  EXPECT_EQ(hru_lai_fraction(j), 0.0f);

  // in a skip year the tree sheds its leaves alike, but the per-harvest means, which count the
  // harvests after the skip years, take neither its biomass nor the season
  skip_years = 1;
  hru_dormant_flag(j) = 0;
  update_plant_dormancy();
  EXPECT_EQ(hru_dormant_flag(j), 1);
  EXPECT_FLOAT_EQ(bio_ms(j), 4900.0f);
  EXPECT_FLOAT_EQ(rotation_biomass_sum(1, j), 10000.0f);
  EXPECT_EQ(rotation_harvest_count(1, j), 1);
}

TEST_F(Dormancy, ClassesOneAndFourNeverGoDormant) {
  for (const int32_t c : {1, 4}) {
    plant_db_class(p) = c;
    update_plant_dormancy();
    EXPECT_EQ(hru_dormant_flag(j), 0);
  }
}

class TropicalDormancy : public Dormancy {
 protected:
  void SetUp() override {
    Dormancy::SetUp();
    sub_latitude(1) = 10.0f;
    sub_tropic_window_start_month(1) = 3;
    sub_tropic_window_end_month(1) = 4;
    current_month = 3;
    plant_db_class(p) = 6;
    plant_db_dormancy_residue_fraction(p) = 0.3f;
    window_ratio_threshold = 0.5f;
    phuacc(j) = 0.6f;
  }
  void day(float rain, float pet) {
    sub_day_gauge_precipitation(1) = rain;
    hru_day_pet(j) = pet;
    check_tropical_dormancy();
  }
};

// With a 5-day window and a threshold of 0.5 the dormancy applies on the fifth counted day whose
// window's rain is at least half its evaporation, once a year, and the plant keeps growing.
TEST_F(TropicalDormancy, AppliesOnTheFirstWetWindow) {
  for (int d = 0; d < 4; ++d) day(10.0f, 4.0f);
  EXPECT_EQ(hru_tropical_dormancy_flag(j), 0);
  EXPECT_EQ(hru_window_count(j), 4);
  day(10.0f, 4.0f);
  EXPECT_EQ(hru_tropical_dormancy_flag(j), 1);
  EXPECT_EQ(hru_window_count(j), 0);
  EXPECT_FLOAT_EQ(bio_ms(j), 7000.0f);
  EXPECT_EQ(phuacc(j), 0.0f);
  EXPECT_EQ(hru_dormant_flag(j), 0);
  day(10.0f, 4.0f);  // at most once a year
  EXPECT_FLOAT_EQ(bio_ms(j), 7000.0f);
}

TEST_F(TropicalDormancy, DryWindowWaitsForTheEndMonth) {
  for (int d = 0; d < 8; ++d) day(1.0f, 5.0f);
  EXPECT_EQ(hru_tropical_dormancy_flag(j), 0);
  EXPECT_EQ(hru_window_count(j), 5);
  current_month = 5;
  day(0.0f, 5.0f);
  EXPECT_EQ(hru_tropical_dormancy_flag(j), 1);
  current_month = 2;  // before the start month nothing happens
  hru_tropical_dormancy_flag(j) = 0;
  hru_window_count(j) = 0;
  day(50.0f, 1.0f);
  EXPECT_EQ(hru_window_count(j), 0);
  EXPECT_EQ(hru_tropical_dormancy_flag(j), 0);
}

// A window without evaporation: rain counts as wet, no rain as dry (no division by zero).
TEST_F(TropicalDormancy, WindowWithoutEvaporation) {
  for (int d = 0; d < 5; ++d) day(0.0f, 0.0f);
  EXPECT_EQ(hru_tropical_dormancy_flag(j), 0);
  day(1.0f, 0.0f);
  EXPECT_EQ(hru_tropical_dormancy_flag(j), 1);
}

TEST_F(TropicalDormancy, NeverAboveTwentyDegrees) {
  sub_latitude(1) = 25.0f;
  current_month = 6;
  day(10.0f, 1.0f);
  EXPECT_EQ(hru_tropical_dormancy_flag(j), 0);
  EXPECT_EQ(hru_window_count(j), 0);
}

// Carbon model 2: the leaves a perennial or a tree sheds enter the litter of layer 1, so the
// multi-pool model, which rebuilds the residue and fresh N from its litter the same day, keeps
// their carbon and nitrogen; on a day-length and on a low-latitude dormancy alike.
class DormancyIntoLitter : public Dormancy {
 protected:
  void SetUp() override {
    Dormancy::SetUp();
    carbon_model = 2;
    for (int32_t k = 1; k <= 3; ++k) {
      sol_LS(k, j) = 500.0f;
      sol_LSC(k, j) = 210.0f;
      sol_structural_litter_lignin(k, j) = 50.0f;
      sol_structural_litter_lignin_carbon(k, j) = 21.0f;
      sol_structural_litter_nonlignin_carbon(k, j) = 189.0f;
      sol_LSN(k, j) = 1.4f;
      sol_LM(k, j) = 200.0f;
      sol_LMC(k, j) = 84.0f;
      sol_LMN(k, j) = 6.0f;
      sol_BMC(k, j) = 300.0f;
      sol_BMN(k, j) = 30.0f;
      sol_HSC(k, j) = 8000.0f;
      sol_HSN(k, j) = 700.0f;
      sol_HPC(k, j) = 6000.0f;
      sol_HPN(k, j) = 600.0f;
      sol_rsd(k, j) = sol_LS(k, j) + sol_LM(k, j);
      sol_no3(k, j) = 5.0f;
      sol_ammonium(k, j) = 1.0f;
    }
    sub_latitude(1) = 10.0f;
    plant_db_dormancy_residue_fraction(p) = 0.3f;
    plant_db_tree_dormancy_residue_fraction(p) = 0.3f;
    hru_plant_n_optimal_fraction(j) = 0.05f;  // 150 kg/ha for 3000 kg/ha of leaves: the tree's 100
    hru_plant_p_optimal_fraction(j) = 0.002f;
    phuacc(j) = 0.6f;
  }
  static float carbon() {
    return 0.42f * bio_ms(j) + profile(sol_LSC) + profile(sol_LMC) + profile(sol_BMC) +
           profile(sol_HSC) + profile(sol_HPC);
  }
  static float nitrogen() {
    return hru_plant_n(j) + profile(sol_LSN) + profile(sol_LMN) + profile(sol_BMN) + profile(sol_HSN) +
           profile(sol_HPN) + profile(sol_no3) + profile(sol_ammonium);
  }
};

TEST_F(DormancyIntoLitter, ShedLeavesKeepTheirCarbonAndNitrogenThroughTheDay) {
  struct Case {
    bool low_latitude;
    int32_t plant_class;
    float litter_n;  // the shed N and 5 % of layer 1's 6 kg/ha of mineral N
  };
  for (const Case& c : {Case{false, 6, 30.3f}, Case{false, 7, 100.3f}, Case{true, 6, 30.3f},
                        Case{true, 7, 100.3f}}) {
    SetUp();
    SCOPED_TRACE(testing::Message() << "low latitude " << c.low_latitude << ", class " << c.plant_class);
    plant_db_class(p) = c.plant_class;
    const float c_before = carbon();
    const float n_before = nitrogen();
    if (c.low_latitude)
      apply_tropical_dormancy();
    else
      update_plant_dormancy();
    // 3000 kg/ha of leaves at the heat units the dormancy restarted (0, so no lignin): 70 %
    // metabolic, 30 % structural, 42 % carbon; the structural litter takes N at C:N 150
    EXPECT_FLOAT_EQ(bio_ms(j), 7000.0f);
    EXPECT_FLOAT_EQ(rsdc(j), 1260.0f);
    EXPECT_FLOAT_EQ(sol_LM(1, j), 200.0f + 2100.0f);
    EXPECT_FLOAT_EQ(sol_LS(1, j), 500.0f + 900.0f);
    EXPECT_FLOAT_EQ(sol_LMC(1, j), 84.0f + 882.0f);
    EXPECT_FLOAT_EQ(sol_LSC(1, j), 210.0f + 378.0f);
    EXPECT_FLOAT_EQ(sol_LSN(1, j), 1.4f + 2.52f);
    EXPECT_NEAR(sol_LMN(1, j), 6.0f + c.litter_n - 2.52f, 1e-4f);
    EXPECT_NEAR(nitrogen(), n_before, 1e-3f);
    EXPECT_NEAR(carbon(), c_before, 1e-6f * c_before);

    cycle_soil_carbon_pools();
    EXPECT_GT(rspc(j), 0.0f);
    EXPECT_NEAR(carbon() + rspc(j), c_before, 2e-6f * c_before);
    EXPECT_NEAR(nitrogen(), n_before, 1e-2f);
    EXPECT_FLOAT_EQ(sol_rsd(1, j), sol_LS(1, j) + sol_LM(1, j));
    EXPECT_GT(sol_rsd(1, j), 700.0f + 2900.0f);
  }
}

}  // namespace
}  // namespace velk::test
