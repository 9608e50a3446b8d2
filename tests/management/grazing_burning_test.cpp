// Grazing and burning: what the animals eat, trample and leave as manure, never below the
// minimum biomass, the period's end, and the shares a fire keeps.
#include "management_fixture.hpp"

namespace velk::test {
namespace {

class Grazing : public ManagementFixture {
 protected:
  void SetUp() override {
    ManagementFixture::SetUp();
    // HRU 3 carries a pasture of 3000 kg/ha, 2 % N and 0.3 % P, leaf area 3; manure record 2
    current_hru = 3;
    bio_ms(3) = 3000.0f;
    hru_plant_n(3) = 60.0f;
    hru_plant_p(3) = 9.0f;
    hru_plant_n_optimal_fraction(3) = 0.02f;
    hru_plant_p_optimal_fraction(3) = 0.003f;
    hru_lai(3) = 3.0f;
    phuacc(3) = 0.6f;
    hru_grazing_min_biomass(3) = 1000.0f;
    hru_grazing_eaten(3) = 500.0f;
    hru_grazing_trampled(3) = 200.0f;
    hru_grazing_manure(3) = 0.0f;
    hru_grazing_manure_id(3) = 2;
    hru_grazing_days(3) = 5;
    hru_grazing_flag(3) = 1;
    mgt_crop_index(3) = 1;
    sol_rsd(1, 3) = 100.0f;
    fert_db_mineral_nitrogen_fraction(2) = 0.03f;
    fert_db_ammonium_fraction(2) = 0.5f;
    fert_db_organic_nitrogen_fraction(2) = 0.02f;
    fert_db_mineral_phosphorus_fraction(2) = 0.01f;
    fert_db_organic_phosphorus_fraction(2) = 0.005f;
    n_grazing_day = p_grazing_day = 0.0f;
    basin_fert_n_applied = basin_fert_p_applied = 0.0f;
  }
};

TEST_F(Grazing, EatingAndTramplingStopAtTheMinimumBiomass) {
  struct Case {
    float biomass, eaten, trampled;
    float left, residue_gain;
  };
  const Case cases[] = {
      {3000.0f, 500.0f, 200.0f, 2300.0f, 200.0f},  // both in full
      {1500.0f, 800.0f, 200.0f, 1000.0f, 0.0f},    // eating reaches the minimum: nothing trampled
      {2000.0f, 500.0f, 800.0f, 1000.0f, 500.0f},  // trampling only down to the minimum
      {1000.0f, 500.0f, 200.0f, 1000.0f, 0.0f},    // at the minimum: nothing happens
      {3000.0f, -50.0f, -50.0f, 3000.0f, 0.0f},    // negative amounts take and give nothing
  };
  for (const Case& c : cases) {
    SetUp();
    bio_ms(3) = c.biomass;
    hru_grazing_eaten(3) = c.eaten;
    hru_grazing_trampled(3) = c.trampled;
    apply_daily_grazing();
    EXPECT_FLOAT_EQ(bio_ms(3), c.left) << c.biomass << " " << c.eaten << " " << c.trampled;
    EXPECT_FLOAT_EQ(sol_rsd(1, 3), 100.0f + c.residue_gain);
    // the plant loses the N and P of what is removed, the soil gains those of the trampled part
    EXPECT_NEAR(hru_plant_n(3), 60.0f - 0.02f * (c.biomass - c.left), 1e-4f);
    EXPECT_NEAR(hru_plant_p(3), 9.0f - 0.003f * (c.biomass - c.left), 1e-5f);
    EXPECT_NEAR(sol_fresh_organic_n(1, 3), 0.02f * c.residue_gain, 1e-5f);
    EXPECT_NEAR(sol_fop(1, 3), 0.003f * c.residue_gain, 1e-6f);
    EXPECT_NEAR(hru_lai(3), 3.0f * c.left / c.biomass, 1e-5f);
    EXPECT_NEAR(phuacc(3), 0.6f * c.left / c.biomass, 1e-6f);
  }
}

TEST_F(Grazing, ManureGoesToTheSurfacePoolsOfTheCarbonModel) {
  struct Case {
    int32_t model;
    float fresh_n, fresh_p, manure_n, manure_c;
  };
  // 400 kg/ha: 6 nitrate, 6 ammonium, 4 mineral P, 8 organic N, 2 organic P
  for (const Case c : {Case{0, 8.0f, 2.0f, 0.0f, 0.0f}, Case{1, 0.0f, 0.0f, 8.0f, 80.0f}}) {
    SetUp();
    hru_grazing_manure(3) = 400.0f;
    hru_grazing_trampled(3) = 0.0f;
    hru_watershed_fraction(3) = 0.5f;
    carbon_model = c.model;
    apply_daily_grazing();
    EXPECT_NEAR(sol_no3(1, 3), 6.0f, 1e-5f) << c.model;
    EXPECT_NEAR(sol_ammonium(1, 3), 6.0f, 1e-5f);
    EXPECT_NEAR(sol_solp(1, 3), 4.0f, 1e-5f);
    EXPECT_NEAR(sol_fresh_organic_n(1, 3), c.fresh_n, 1e-5f);
    EXPECT_NEAR(sol_fop(1, 3), c.fresh_p, 1e-5f);
    EXPECT_NEAR(sol_manure_nitrogen(1, 3), c.manure_n, 1e-5f);
    EXPECT_NEAR(sol_manure_carbon(1, 3), c.manure_c, 1e-4f);
    EXPECT_NEAR(n_grazing_day, 20.0f, 1e-5f);
    EXPECT_NEAR(p_grazing_day, 6.0f, 1e-5f);
    EXPECT_NEAR(basin_fert_n_applied, 10.0f, 1e-5f);
    EXPECT_NEAR(basin_fert_p_applied, 3.0f, 1e-5f);
    EXPECT_NEAR(rotation_yield_sum(1, 3), 500.0f, 1e-3f);  // what the animals removed
    EXPECT_EQ(sol_no3(2, 3), 0.0f);
  }
}

TEST_F(Grazing, CarbonModelTwoSplitsManureByItsNitrogen) {
  // 0.2 % mineral and 0.3 % organic N, 5 % mineral P: the metabolic share follows the N,
  // 0.85 - 0.018 x 0.06125 / 0.00501 = 0.62994
  carbon_model = 2;
  hru_grazing_trampled(3) = 0.0f;
  hru_grazing_manure(3) = 1000.0f;
  fert_db_mineral_nitrogen_fraction(2) = 0.002f;
  fert_db_organic_nitrogen_fraction(2) = 0.003f;
  fert_db_mineral_phosphorus_fraction(2) = 0.05f;
  apply_daily_grazing();
  const float m = 0.85f - 0.018f * 0.06125f / 0.00501f;
  EXPECT_NEAR(sol_LM(1, 3), 1000.0f * m, 1e-2f);
  EXPECT_NEAR(sol_LMC(1, 3), 350.0f * m, 1e-2f);
  EXPECT_NEAR(sol_LMN(1, 3), 3.0f * m, 1e-4f);
  EXPECT_NEAR(sol_fresh_organic_n(1, 3), 3.0f, 1e-4f);
  EXPECT_NEAR(emitc(3), 500.0f, 1e-3f);  // what was eaten
}

TEST_F(Grazing, ThePeriodEndsAfterItsDays) {
  // the operation's day is the first of the period: the land phase grazes days 1 to 5
  schedule(3, {{.code = 9, .p1 = 5, .p2 = 2, .p4 = 100.0f, .p5 = 0.0f}});
  dispatch_management_operation();
  EXPECT_EQ(hru_grazing_flag(3), 1);
  EXPECT_FLOAT_EQ(hru_grazing_manure(3), 95.0f);  // 0.95 x the eaten amount by default
  int days = 0;
  while (hru_grazing_flag(3) == 1 && days < 20) {
    ++hru_grazing_day_counter(3);
    apply_daily_grazing();
    ++days;
  }
  EXPECT_EQ(days, 5);
  EXPECT_FLOAT_EQ(bio_ms(3), 2500.0f);
  EXPECT_EQ(hru_grazing_day_counter(3), 0);
  // a period of no days grazes once, in the operation itself
  SetUp();
  schedule(3, {{.code = 9, .p1 = 0, .p2 = 2, .p4 = 100.0f}});
  dispatch_management_operation();
  EXPECT_EQ(hru_grazing_flag(3), 0);
  EXPECT_FLOAT_EQ(bio_ms(3), 2900.0f);
}

class Burn : public Grazing {};

TEST_F(Burn, TheFactorIsTheShareOfPlantResidueAndOrganicNThatStays) {
  struct Case {
    float factor;
  };
  for (const Case c : {Case{1.0f}, Case{0.0f}, Case{0.6f}, Case{1.5f}}) {
    SetUp();
    carbon_model = 2;
    sol_fresh_organic_n(1, 3) = 10.0f;
    sol_active_organic_n(1, 3) = 20.0f;
    sol_stable_organic_n(1, 3) = 30.0f;
    sol_LM(1, 3) = 40.0f;
    sol_orgp(1, 3) = 5.0f;
    sol_rsd(2, 3) = 70.0f;
    mgt_burn_factor = c.factor;
    apply_burn();
    const float f = c.factor > 1.0f ? 1.0f : c.factor;
    EXPECT_NEAR(bio_ms(3), 3000.0f * f, 1e-3f) << c.factor;
    EXPECT_NEAR(hru_plant_n(3), 60.0f * f, 1e-5f);
    EXPECT_NEAR(sol_rsd(1, 3), 100.0f * f, 1e-4f);
    EXPECT_NEAR(sol_fresh_organic_n(1, 3) + sol_active_organic_n(1, 3) + sol_stable_organic_n(1, 3),
                60.0f * f, 1e-4f);
    EXPECT_NEAR(sol_LM(1, 3), 40.0f * f, 1e-4f);
    // the burnt plant's P goes to the soil, the rest stays in the plant
    EXPECT_NEAR(hru_plant_p(3), 9.0f * f, 1e-5f);
    EXPECT_NEAR(sol_orgp(1, 3), 5.0f + 9.0f * (1.0f - f), 1e-5f);
    // carbon of what burnt: 0.42 of the 3100 kg/ha of plant and residue
    EXPECT_NEAR(emitc(3), 0.42f * 3100.0f * (1.0f - f), 1e-2f);
    EXPECT_EQ(sol_rsd(2, 3), 70.0f);
  }
}

}  // namespace
}  // namespace velk::test
