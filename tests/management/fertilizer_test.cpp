// Fertilizer applications: every pool of the fertilizer lands in the top two layers by the
// surface share, in the pools of the carbon model, and exactly once in the day and year totals;
// its bacteria are shared between foliage and soil by the canopy's foliage share.
#include "management_fixture.hpp"

namespace velk::test {
namespace {

class Fertilizer : public ManagementFixture {
 protected:
  void SetUp() override {
    ManagementFixture::SetUp();
    fert_db_mineral_nitrogen_fraction(1) = 0.2f;
    fert_db_ammonium_fraction(1) = 0.25f;
    fert_db_organic_nitrogen_fraction(1) = 0.1f;
    fert_db_mineral_phosphorus_fraction(1) = 0.05f;
    fert_db_organic_phosphorus_fraction(1) = 0.03f;
    mgt_fert_id = 1;
    mgt_fert_amount = 100.0f;
    mgt_fert_surface_fraction = 0.2f;
  }
};

TEST(FoliageShare, CanopyCatchesTheShareOfTheErrorFunctionCurve) {
  // (1.99532 - erfc(1.333 LAI - 2)) / 2.1, erfc from tables; below 0 it is 0
  struct Case {
    float lai, share;
  };
  for (const Case c : {Case{0.0f, 0.0f}, Case{0.5f, 0.0260165f}, Case{1.0f, 0.1623131f},
                       Case{2.0f, 0.7852661f}, Case{5.0f, 0.9501524f}}) {
    EXPECT_NEAR(foliage_share(c.lai), c.share, 2e-6f) << c.lai;
  }
}

TEST_F(Fertilizer, EveryPoolIsSplitBetweenTheTopLayersAndConserved) {
  // 100 kg/ha of which 15 nitrate, 5 ammonium, 10 organic N, 5 mineral P, 3 organic P;
  // 20 % goes into layer 1 and 80 % into layer 2 whatever the carbon model
  struct Case {
    int32_t model;
    float organic_n, organic_p;  // what the model's organic pools hold afterwards
  };
  auto organic_n = [](int32_t l) {
    switch (carbon_model) {
      case 0: return sol_fresh_organic_n(l, 1) + sol_active_organic_n(l, 1);
      case 1: return sol_manure_nitrogen(l, 1);
      default: return sol_HSN(l, 1) + sol_LMN(l, 1) + sol_LSN(l, 1);
    }
  };
  auto organic_p = [](int32_t l) {
    return carbon_model == 1 ? sol_manure_phosphorus(l, 1) : sol_fop(l, 1) + sol_orgp(l, 1);
  };
  for (int32_t model : {0, 1, 2}) {
    SetUp();
    carbon_model = model;
    apply_fertilizer();
    EXPECT_NEAR(sol_no3(1, 1), 3.0f, 1e-5f);
    EXPECT_NEAR(sol_no3(2, 1), 12.0f, 1e-5f);
    EXPECT_NEAR(sol_ammonium(1, 1), 1.0f, 1e-6f);
    EXPECT_NEAR(sol_ammonium(2, 1), 4.0f, 1e-5f);
    EXPECT_NEAR(sol_solp(1, 1), 1.0f, 1e-6f);
    EXPECT_NEAR(sol_solp(2, 1), 4.0f, 1e-5f);
    EXPECT_NEAR(organic_n(1), 2.0f, 1e-5f) << model;
    EXPECT_NEAR(organic_n(2), 8.0f, 1e-5f) << model;
    EXPECT_NEAR(organic_p(1), 0.6f, 1e-6f) << model;
    EXPECT_NEAR(organic_p(2), 2.4f, 1e-5f) << model;
    EXPECT_EQ(sol_no3(3, 1), 0.0f);
  }
  // carbon model 2: 70 % of the mass to the metabolic, 30 % to the structural litter
  EXPECT_NEAR(sol_LM(1, 1), 14.0f, 1e-5f);
  EXPECT_NEAR(sol_LS(1, 1), 6.0f, 1e-5f);
  EXPECT_NEAR(sol_structural_litter_lignin(1, 1), 0.175f * 6.0f, 1e-5f);
  EXPECT_NEAR(sol_fresh_organic_n(1, 1), sol_LMN(1, 1) + sol_LSN(1, 1), 1e-6f);
}

TEST_F(Fertilizer, TwoApplicationsOfADayCountOnceEach) {
  hru_fert_count(1) = 1;
  apply_fertilizer();
  apply_fertilizer();
  EXPECT_NEAR(n_applied_day, 60.0f, 1e-4f);
  EXPECT_NEAR(p_applied_day, 16.0f, 1e-4f);
  EXPECT_NEAR(hru_year_fertilizer_n(1), 60.0f, 1e-4f);
  EXPECT_NEAR(hru_year_fertilizer_p(1), 16.0f, 1e-4f);
  EXPECT_NEAR(basin_fert_n_applied, 20.0f, 1e-4f);
  EXPECT_NEAR(basin_fert_no3, 10.0f, 1e-4f);
  EXPECT_EQ(hru_fert_count(1), 3);
  EXPECT_NEAR(fert_no3_day, 15.0f, 1e-5f);  // the last application's, not a sum
}

TEST_F(Fertilizer, SkipYearsAddNothingToTheWatershedTotals) {
  year_index = 1;
  apply_fertilizer();
  EXPECT_EQ(basin_fert_n_applied, 0.0f);
  EXPECT_NEAR(hru_year_fertilizer_n(1), 30.0f, 1e-4f);
}

TEST_F(Fertilizer, BacteriaReachingTheSoilAreAddedToThePoolsPresent) {
  fert_db_persistent_bacteria(1) = 1000.0f;
  fert_db_less_persistent_bacteria(1) = 500.0f;
  fert_db_bacteria_solution_fraction(1) = 0.4f;
  manure_active_bacteria_fraction = 0.5f;
  hru_persistent_bacteria_solution(1) = 1000.0f;
  hru_persistent_bacteria_sorbed(1) = 500.0f;
  struct Case {
    float lai, foliage;
  };
  // 100 x 0.5 x 100 / 1000 x 1000 = 5000 persistent bacteria, the canopy's share on the foliage
  for (const Case c : {Case{0.0f, 0.0f}, Case{2.0f, 0.7852661f * 5000.0f}}) {
    hru_lai(1) = c.lai;
    const float solution = hru_persistent_bacteria_solution(1), sorbed = hru_persistent_bacteria_sorbed(1);
    const float foliage = hru_persistent_bacteria_foliage(1), less = hru_less_persistent_bacteria_sorbed(1);
    apply_fertilizer();
    const float soil = 5000.0f - c.foliage;
    EXPECT_NEAR(hru_persistent_bacteria_foliage(1) - foliage, c.foliage, 0.02f);
    EXPECT_NEAR(hru_persistent_bacteria_solution(1) - solution, 0.4f * soil, 0.02f);
    EXPECT_NEAR(hru_persistent_bacteria_sorbed(1) - sorbed, 0.6f * soil, 0.02f);
    EXPECT_NEAR(hru_less_persistent_bacteria_sorbed(1) - less, 0.6f * soil / 2.0f, 0.02f);
  }
}

}  // namespace
}  // namespace velk::test
