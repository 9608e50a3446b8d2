// Harvest only, harvest and kill, and kill: biomass, nitrogen and phosphorus end up in the yield,
// the stover or the soil and nowhere else; the dead roots follow the root-distribution curve.
#include <cmath>

#include "management_fixture.hpp"

namespace velk::test {
namespace {

class Harvest : public ManagementFixture {
 protected:
  void SetUp() override {
    ManagementFixture::SetUp();
    plant_db_harvest_index(1) = 0.5f;
    plant_db_min_harvest_index(1) = 0.3f;
    plant_db_yield_nitrogen_fraction(1) = 0.014f;
    plant_db_yield_phosphorus_fraction(1) = 0.0016f;
    plant_db_class(1) = 5;
    plant_db_min_leaf_area_index(1) = 0.75f;
    plant_db_tree_dormancy_residue_fraction(1) = 0.3f;
    hru_plant_id(1) = 1;
    hru_plant_growing_flag(1) = 1;
    bio_ms(1) = 10000.0f;
    hru_root_fraction(1) = 0.2f;
    hru_plant_n(1) = 120.0f;
    hru_plant_p(1) = 15.0f;
    hru_harvest_index(1) = 0.5f;
    hru_late_season_pet_sum(1) = 5.0f;  // too little to judge water stress
    hru_lai(1) = 3.0f;
    phuacc(1) = 1.0f;
    hru_root_depth(1) = 300.0f;
    mgt_crop_index(1) = 1;
    mgt_harvest_efficiency = 1.0f;
    const float residue[] = {100.0f, 50.0f, 20.0f}, fresh_n[] = {1.0f, 0.5f, 0.2f},
                fresh_p[] = {0.2f, 0.1f, 0.05f}, no3[] = {5.0f, 10.0f, 15.0f}, nh4[] = {1.0f, 2.0f, 3.0f};
    for (int32_t l = 1; l <= 3; ++l) {
      sol_rsd(l, 1) = residue[l - 1];
      sol_fresh_organic_n(l, 1) = fresh_n[l - 1];
      sol_fop(l, 1) = fresh_p[l - 1];
      sol_no3(l, 1) = no3[l - 1];
      sol_ammonium(l, 1) = nh4[l - 1];
    }
  }
  static float profile(const Array2<float>& a) { return a(1, 1) + a(2, 1) + a(3, 1); }
};

TEST_F(Harvest, RootsFollowTheDistributionCurveDownToTheRootDepth) {
  struct Case {
    float depth;
    float share[3];
  };
  // shares of the curve over each layer, by hand; the last layer holding the root depth gets
  // what the others leave of 1, and roots deeper than the profile are scaled to 1
  const Case cases[] = {{0.0f, {1.0f, 0.0f, 0.0f}},
                        {300.0f, {0.269978f, 0.730022f, 0.0f}},
                        {500.0f, {0.174139f, 0.751979f, 0.073882f}},
                        {2000.0f, {0.052245f, 0.723807f, 0.223949f}}};
  for (const Case& c : cases) {
    hru_root_depth(1) = c.depth;
    root_fraction_by_layer();
    for (int32_t l = 1; l <= 3; ++l) EXPECT_NEAR(layer_root_fraction(l), c.share[l - 1], 1e-5f) << c.depth << " " << l;
  }
}

TEST_F(Harvest, HarvestAndKillSplitsThePlantBetweenYieldStoverAndSoil) {
  struct Case {
    const char* what;
    float biomass_fraction, residue_fraction, target, db_index, roots;
    int32_t plant_class;
    float yield, stover;
  };
  const Case cases[] = {
      {"grain", 0.0f, 0.0f, 0.5f, 0.5f, 0.2f, 5, 4000.0f, 0.0f},
      {"grain, residue removed", 0.0f, 0.4f, 0.5f, 0.5f, 0.2f, 5, 4000.0f, 1600.0f},
      {"biomass fraction", 0.3f, 0.0f, 0.5f, 0.5f, 0.2f, 5, 3000.0f, 0.0f},
      {"tree", 0.0f, 0.0f, 0.5f, 0.5f, 0.2f, 7, 7000.0f, 0.0f},
      {"below ground", 0.0f, 0.0f, 1.5f, 1.2f, 0.2f, 5, 6000.0f, 0.0f},
      {"whole plant, no roots", 0.0f, 0.0f, 1.0f, 0.5f, 0.0f, 5, 10000.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SetUp();
    mgt_harvkill_biomass_fraction = c.biomass_fraction;
    mgt_harvkill_residue_fraction = c.residue_fraction;
    hru_harvest_index_target(1) = c.target;
    plant_db_harvest_index(1) = c.db_index;
    plant_db_class(1) = c.plant_class;
    hru_root_fraction(1) = c.roots;
    const float mass0 = bio_ms(1) + profile(sol_rsd);
    const float n0 = hru_plant_n(1) + profile(sol_fresh_organic_n);
    const float p0 = hru_plant_p(1) + profile(sol_fop);
    const float fresh_n[] = {sol_fresh_organic_n(1, 1), sol_fresh_organic_n(2, 1), sol_fresh_organic_n(3, 1)};
    apply_harvest_and_kill();
    EXPECT_NEAR(harvest_yield_day, c.yield, 0.01f) << c.what;
    EXPECT_NEAR(profile(sol_rsd) + harvest_yield_day + c.stover, mass0, 0.01f) << c.what;
    EXPECT_NEAR(profile(sol_fresh_organic_n) + harvest_yield_n, n0, 1e-4f) << c.what;
    EXPECT_NEAR(profile(sol_fop) + harvest_yield_p, p0, 1e-5f) << c.what;
    EXPECT_LE(harvest_yield_n, 0.8f * 120.0f) << c.what;
    for (int32_t l = 1; l <= 3; ++l) EXPECT_GE(sol_fresh_organic_n(l, 1), fresh_n[l - 1]) << c.what;
    EXPECT_EQ(bio_ms(1), 0.0f);
    EXPECT_EQ(hru_plant_n(1), 0.0f);
    EXPECT_EQ(hru_plant_growing_flag(1), 0);
    EXPECT_EQ(rotation_harvest_count(1, 1), 1);
  }
}

TEST_F(Harvest, HarvestAndKillBooksThePlantsCarbonOnceUnderCarbonModel2) {
  // B = 10000 kg/ha at 42 % carbon: 4200 kg C split between grain, stover taken away and residue.
  // With a biomass fraction or a tree, everything but the yield stays as residue, so no stover
  // leaves: its carbon is 0, not f x 0.42 x (B - R - Y), which would book 0.4 x 0.42 x the
  // residue a second time (1176 and 504 kg C more than the plant held).
  struct Case {
    const char* what;
    float biomass_fraction;
    int32_t plant_class;
    float grain_c, stover_c, residue_c;
  };
  const Case cases[] = {
      // Y = 0.5 x 0.8 x B = 4000, R = 2000, S = 0.8 B x 0.5 x 0.6 = 2400, stover 1600
      {"grain", 0.0f, 5, 1680.0f, 672.0f, 1848.0f},
      {"biomass fraction 0.3", 0.3f, 5, 1260.0f, 0.0f, 2940.0f},  // Y = 3000, S = 7000
      {"tree", 0.0f, 7, 2940.0f, 0.0f, 1260.0f},                  // Y = 7000, S = 3000
  };
  for (const Case& c : cases) {
    SetUp();
    carbon_model = 2;
    mgt_harvkill_biomass_fraction = c.biomass_fraction;
    mgt_harvkill_residue_fraction = 0.4f;
    hru_harvest_index_target(1) = 0.5f;
    plant_db_harvest_index(1) = 0.5f;
    plant_db_class(1) = c.plant_class;
    hru_root_fraction(1) = 0.2f;
    grainc(1) = stoverc(1) = rsdc(1) = 0.0f;
    apply_harvest_and_kill();
    EXPECT_NEAR(grainc(1), c.grain_c, 0.05f) << c.what;
    EXPECT_NEAR(stoverc(1), c.stover_c, 0.05f) << c.what;
    EXPECT_NEAR(rsdc(1), c.residue_c, 0.05f) << c.what;
    EXPECT_NEAR(grainc(1) + stoverc(1) + rsdc(1), 4200.0f, 0.1f) << c.what;
  }
  carbon_model = 0;
}

TEST_F(Harvest, HarvestAndKillSendsTheNitrogenLeftToResidueAndRootsByTheIndex) {
  hru_harvest_index_target(1) = 0.5f;
  const float before[] = {sol_fresh_organic_n(1, 1), sol_fresh_organic_n(2, 1), sol_fresh_organic_n(3, 1)};
  apply_harvest_and_kill();
  // yield N min(0.014 x 4000, 96) = 56; of the 64 left (1 - 0.5) / (0.2 + 0.5) goes with the
  // residue (45.714) and the rest with the roots (18.286), shared 0.269978 / 0.730022 / 0
  EXPECT_NEAR(harvest_yield_n, 56.0f, 1e-4f);
  EXPECT_NEAR(sol_fresh_organic_n(1, 1) - before[0], 45.714286f + 18.285714f * 0.269978f, 1e-3f);
  EXPECT_NEAR(sol_fresh_organic_n(2, 1) - before[1], 18.285714f * 0.730022f, 1e-3f);
  EXPECT_EQ(sol_fresh_organic_n(3, 1), before[2]);
  EXPECT_NEAR(sol_rsd(2, 1) - 50.0f, 2000.0f * 0.730022f, 0.05f);
}

TEST_F(Harvest, KillPutsTheWholePlantIntoTheSoil) {
  hru_pesticide_flag(1) = 1;
  pest_hru_foliage(1, 1) = 0.3f;
  const float mass0 = profile(sol_rsd), n0 = profile(sol_fresh_organic_n), p0 = profile(sol_fop);
  apply_kill();
  EXPECT_NEAR(profile(sol_rsd) - mass0, 10000.0f, 0.01f);
  EXPECT_NEAR(profile(sol_fresh_organic_n) - n0, 120.0f, 1e-4f);
  EXPECT_NEAR(profile(sol_fop) - p0, 15.0f, 1e-5f);
  EXPECT_NEAR(sol_rsd(1, 1) - 100.0f, 8000.0f + 2000.0f * 0.269978f, 0.05f);
  EXPECT_NEAR(sol_pesticide(1, 1, 1), 0.3f, 1e-7f);
  EXPECT_EQ(pest_hru_foliage(1, 1), 0.0f);
  EXPECT_EQ(bio_ms(1), 0.0f);
  EXPECT_EQ(phuacc(1), 0.0f);
  EXPECT_EQ(hru_plant_growing_flag(1), 0);
  EXPECT_EQ(rotation_biomass_sum(1, 1), 10000.0f);
  // a kill in a skip year adds nothing to the rotation sums
  skip_years = year_index;
  bio_ms(1) = 4000.0f;
  apply_kill();
  EXPECT_EQ(bio_ms(1), 0.0f);
  EXPECT_EQ(rotation_biomass_sum(1, 1), 10000.0f);
}

TEST_F(Harvest, CarbonModel2LitterTakesExactlyTheNitrogenThatReachesTheSoil) {
  carbon_model = 2;
  auto nitrogen = [] {
    float n = 0.0f;
    for (int32_t l = 1; l <= 3; ++l) n += sol_no3(l, 1) + sol_ammonium(l, 1) + sol_LMN(l, 1) + sol_LSN(l, 1);
    return n;
  };
  struct Case {
    const char* what;
    void (*operation)();
    float soil_gain;  // plant N that the litter receives (the mineral share only moves)
  };
  hru_harvest_index_target(1) = 0.5f;
  for (const Case c : {Case{"kill", apply_kill, 0.0f}, Case{"harvest and kill", apply_harvest_and_kill, 120.0f - 56.0f}}) {
    const float n0 = nitrogen();
    c.operation();
    EXPECT_NEAR(nitrogen() - n0, c.soil_gain, 1e-3f) << c.what;
    for (int32_t l = 1; l <= 3; ++l) {
      EXPECT_FLOAT_EQ(sol_structural_litter_nonlignin_carbon(l, 1),
                      sol_LSC(l, 1) - sol_structural_litter_lignin_carbon(l, 1));
    }
    SetUp();
    carbon_model = 2;
    hru_harvest_index_target(1) = 0.5f;
  }
}

TEST_F(Harvest, HarvestOnlyLeavesTheUncollectedCutOnTheField) {
  mgt_harvest_efficiency = 0.6f;
  const float mass0 = bio_ms(1) + profile(sol_rsd);
  const float n0 = hru_plant_n(1) + profile(sol_fresh_organic_n);
  const float p0 = hru_plant_p(1) + profile(sol_fop);
  hru_harvest_only_count(1) = 1;  // its start value
  apply_harvest_only();
  EXPECT_EQ(hru_harvest_only_count(1), 2);
  // h = (0.5 - 0.3) x 100 / (100 + exp(-2.7)) + 0.3 = 0.499866; the cut is h x 8000 = 3998.93
  EXPECT_NEAR(harvest_grain_yield, 0.6f * 3998.925f, 0.01f);
  EXPECT_NEAR(sol_rsd(1, 1) - 100.0f, 0.4f * 3998.925f, 0.01f);
  EXPECT_NEAR(sol_fresh_organic_n(1, 1) - 1.0f, 22.393982f, 1e-3f);
  EXPECT_NEAR(bio_ms(1), 10000.0f - 3998.925f, 0.01f);
  EXPECT_NEAR(bio_ms(1) + profile(sol_rsd) + harvest_yield_day, mass0, 0.01f);
  EXPECT_NEAR(hru_plant_n(1) + profile(sol_fresh_organic_n) + harvest_yield_n, n0, 1e-4f);
  EXPECT_NEAR(hru_plant_p(1) + profile(sol_fop) + harvest_yield_p, p0, 1e-5f);
  EXPECT_NEAR(hru_lai(1), 3.0f * (1.0f - 3998.925f / 8000.0f), 1e-4f);
  EXPECT_EQ(hru_plant_growing_flag(1), 1);
}

TEST_F(Harvest, HarvestOnlyConservesTheCropWithBelowGroundYieldAndResidueRemoval) {
  struct Case {
    const char* what;
    float db_index, residue_fraction;
  };
  for (const Case c : {Case{"tubers", 1.2f, 0.0f}, Case{"residue removed", 0.5f, 0.5f}}) {
    SetUp();
    plant_db_harvest_index(1) = c.db_index;
    hru_harvest_index(1) = c.db_index;
    mgt_harvest_residue_fraction = c.residue_fraction;
    mgt_harvest_efficiency = 0.8f;
    const float mass0 = bio_ms(1) + profile(sol_rsd);
    const float n0 = hru_plant_n(1) + profile(sol_fresh_organic_n);
    apply_harvest_only();
    EXPECT_GE(bio_ms(1), 0.0f) << c.what;
    EXPECT_NEAR(bio_ms(1) + profile(sol_rsd) + harvest_yield_day, mass0, 0.02f) << c.what;
    EXPECT_NEAR(hru_plant_n(1) + profile(sol_fresh_organic_n) + harvest_yield_n, n0, 1e-4f) << c.what;
  }
  EXPECT_GT(harvest_residue_yield, 0.0f);
}

TEST_F(Harvest, HarvestOnlyOfANearlyBarePlantClearsIt) {
  bio_ms(1) = 0.001f;
  apply_harvest_only();
  EXPECT_EQ(bio_ms(1), 0.0f);
  EXPECT_EQ(hru_lai(1), 0.0f);
  EXPECT_EQ(phuacc(1), 0.0f);
}

}  // namespace
}  // namespace velk::test
