// Soil nitrogen and phosphorus transformations on a one-layer soil: every flow is accounted
// for, so the totals before equal the totals after plus the losses to the air.
#include <gtest/gtest.h>

#include <cmath>

#include "management/plant_soil_fixture.hpp"

namespace velk::test {
namespace {

class SoilCycle : public PlantSoilHru {
 protected:
  void SetUp() override {
    PlantSoilHru::SetUp();
    set_layers(1);
    sol_no3(1, j) = 20.0f;
    sol_ammonium(1, j) = 5.0f;
    sol_active_organic_n(1, j) = 50.0f;
    sol_stable_organic_n(1, j) = 1500.0f;
    sol_orgp(1, j) = 200.0f;
    sol_rsd(1, j) = 3000.0f;
    sol_fresh_organic_n(1, j) = 16.5f;
    sol_fop(1, j) = 3.0f;
    sol_solp(1, j) = 10.0f;
    sol_actp(1, j) = 15.0f;
    sol_stap(1, j) = 60.0f;
    hru_plant_id(j) = p;
    plant_db_residue_decomposition_rate(p) = 0.05f;
  }
  static float total_n() {
    return sol_no3(1, j) + sol_ammonium(1, j) + sol_active_organic_n(1, j) +
           sol_stable_organic_n(1, j) + sol_fresh_organic_n(1, j);
  }
  static float total_p() {
    return sol_orgp(1, j) + sol_fop(1, j) + sol_solp(1, j) + sol_actp(1, j) + sol_stap(1, j);
  }
};

// Mineralisation changes total N only by denitrification and leaves total P unchanged; a frozen
// layer is left alone.
TEST_F(SoilCycle, MineralisationConservesNAndP) {
  struct Case {
    float temperature, wetness;
    bool denitrifies, changes;
  };
  for (const Case c : {Case{15.0f, 1.0f, false, true}, Case{25.0f, 2.5f, true, true},
                       Case{0.0f, 2.5f, false, false}}) {
    SCOPED_TRACE(testing::Message() << "temperature " << c.temperature << " wetness " << c.wetness);
    SetUp();
    sol_temperature(1, j) = c.temperature;
    sol_st(1, j) = c.wetness * sol_fc(1, j);
    denitrification_day = fresh_org_n_mineralized_day = active_org_n_mineralized_day = 0.0f;
    const float n = total_n();
    const float phosphorus = total_p();
    const float no3 = sol_no3(1, j);
    mineralize_soil_nutrients();
    EXPECT_NEAR(total_n() + denitrification_day, n, 2e-3f);
    EXPECT_NEAR(total_p(), phosphorus, 1e-3f);
    EXPECT_EQ(denitrification_day > 0.0f, c.denitrifies);
    EXPECT_EQ(sol_no3(1, j) != no3, c.changes);
    if (c.changes) {
      EXPECT_GT(fresh_org_n_mineralized_day, 0.0f);
      EXPECT_GT(active_org_n_mineralized_day, 0.0f);
      EXPECT_LT(sol_rsd(1, j), 3000.0f);
    }
  }
}

// A hand-worked day of the standard model on three layers with the same pools (100 kg/ha active
// humic N, 10 organic P, 1000 residue with 10 fresh N and 1 fresh P, no mineral N or P). The top
// layer is frozen and dry, but takes the temperature (20 deg C) and water (field capacity) of
// layer 2: cdg = 0.9 x 20 / (20 + e^3.69) + 0.1 = 0.399776, sut = 1, csf = 0.632278. Exchange
// 1e-5 x 100 x 49 = 0.049; humus mineralisation 3e-4 x csf x 99.951 = 0.018959 N and
// 1.4 x that x 10 / 100 = 0.0026543 P; residue C:N 57.89 and C:P 578.5 give the factors 0.40183
// and 0.26945, so decay = 0.5 x csf x 0.26945 = 0.085183 of the residue, in layers 1 and 2 only.
TEST_F(SoilCycle, ThreeLayerDayByHand) {
  set_layers(3);
  for (int32_t k = 1; k <= 3; ++k) {
    sol_temperature(k, j) = k == 1 ? 0.0f : 20.0f;
    sol_st(k, j) = k == 1 ? 0.0f : sol_fc(k, j);
    sol_active_organic_n(k, j) = 100.0f;
    sol_stable_organic_n(k, j) = 0.0f;
    sol_orgp(k, j) = 10.0f;
    sol_no3(k, j) = 0.0f;
    sol_solp(k, j) = 0.0f;
    sol_rsd(k, j) = 1000.0f;
    sol_fresh_organic_n(k, j) = 10.0f;
    sol_fop(k, j) = 1.0f;
  }
  plant_db_residue_decomposition_rate(p) = 0.5f;
  fresh_org_n_mineralized_day = active_org_n_mineralized_day = 0.0f;
  mineralize_soil_nutrients();
  for (int32_t k = 1; k <= 2; ++k) {
    SCOPED_TRACE(testing::Message() << "layer " << k);
    EXPECT_NEAR(sol_rsd(k, j), 914.81693f, 2e-3f);
    EXPECT_NEAR(sol_fresh_organic_n(k, j), 9.148169f, 2e-5f);
    EXPECT_NEAR(sol_no3(k, j), 0.7004236f, 2e-5f);  // 0.018959 + 0.8 x 0.85183
    EXPECT_NEAR(sol_active_organic_n(k, j), 100.102407f, 2e-4f);
    EXPECT_NEAR(sol_solp(k, j), 0.0708007f, 2e-6f);
    EXPECT_NEAR(sol_orgp(k, j), 10.0143823f, 2e-5f);
    EXPECT_NEAR(sol_stable_organic_n(k, j), 0.049f, 1e-6f);
  }
  // layer 3: humus mineralisation, no residue decay
  EXPECT_EQ(sol_rsd(3, j), 1000.0f);
  EXPECT_EQ(sol_fresh_organic_n(3, j), 10.0f);
  EXPECT_NEAR(sol_no3(3, j), 0.018959f, 2e-6f);
  EXPECT_NEAR(sol_active_organic_n(3, j), 99.932041f, 2e-4f);
  EXPECT_NEAR(fresh_org_n_mineralized_day, 2.0f * 0.8518307f, 2e-5f);
  EXPECT_NEAR(active_org_n_mineralized_day, 3.0f * 0.018959f, 2e-6f);
}

// Nitrification moves ammonium to nitrate; what else leaves the ammonium goes to the air.
TEST_F(SoilCycle, NitrificationMovesAmmoniumToNitrate) {
  const float no3 = sol_no3(1, j);
  const float nh4 = sol_ammonium(1, j);
  nitrify_and_volatilize();
  EXPECT_GT(basin_ammonia_nitrification, 0.0f);
  EXPECT_GT(basin_ammonia_volatilization, 0.0f);
  EXPECT_NEAR(sol_no3(1, j) - no3, basin_ammonia_nitrification, 1e-5f);
  EXPECT_NEAR(nh4 - sol_ammonium(1, j), basin_ammonia_nitrification + basin_ammonia_volatilization,
              1e-5f);
  SetUp();
  sol_temperature(1, j) = 5.0f;  // too cold
  nitrify_and_volatilize();
  EXPECT_EQ(sol_ammonium(1, j), 5.0f);
  EXPECT_EQ(sol_no3(1, j), 20.0f);
}

// A new soil's pools (active = (1 - 0.4) / 0.4 x solution, stable = 4 x active) are in the fixed
// model's equilibrium; out of it, P moves between the pools but none is lost.
TEST_F(SoilCycle, FixedSorptionKeepsTheEquilibriumAndTheMass) {
  transform_mineral_p_fixed();
  EXPECT_FLOAT_EQ(sol_solp(1, j), 10.0f);
  EXPECT_FLOAT_EQ(sol_actp(1, j), 15.0f);
  EXPECT_FLOAT_EQ(sol_stap(1, j), 60.0f);
  sol_solp(1, j) = 40.0f;  // fertilised
  transform_mineral_p_fixed();
  EXPECT_NEAR(sol_solp(1, j) + sol_actp(1, j) + sol_stap(1, j), 115.0f, 1e-4f);
  EXPECT_NEAR(labile_to_active_p_day, 0.1f * (40.0f - 15.0f * 0.4f / 0.6f), 1e-5f);
  EXPECT_NEAR(sol_solp(1, j), 40.0f - labile_to_active_p_day, 1e-5f);
}

// The dynamic model conserves the mineral P; a layer of 10,000 ppm or more keeps its pools and
// reports no flow.
TEST_F(SoilCycle, DynamicSorptionConservesMineralP) {
  sol_solp(1, j) = 40.0f;
  sol_stable_p_rate_input(1, j) = 5.0f;
  for (int day = 0; day < 3; ++day) {
    const float before = sol_solp(1, j) + sol_actp(1, j) + sol_stap(1, j);
    transform_mineral_p_dynamic();
    EXPECT_NEAR(sol_solp(1, j) + sol_actp(1, j) + sol_stap(1, j), before, 1e-4f);
  }
  EXPECT_GT(labile_to_active_p_day, 0.0f);
  EXPECT_EQ(sol_solution_to_active_p_days(1, j), 3);

  SetUp();
  sol_stap(1, j) = 0.011f * sol_soil_mass(1, j);  // 11,000 ppm
  labile_to_active_p_day = active_to_stable_p_day = 0.0f;
  transform_mineral_p_dynamic();
  EXPECT_FLOAT_EQ(sol_solp(1, j), 10.0f);
  EXPECT_FLOAT_EQ(sol_actp(1, j), 15.0f);
  EXPECT_EQ(labile_to_active_p_day, 0.0f);
  EXPECT_EQ(active_to_stable_p_day, 0.0f);
}

// A hand-worked first day of the dynamic model on the fertilised layer (130,000 kg/ha of soil,
// 20 % clay, 1.5 % organic carbon, at field capacity): solution P 307.69 ppm gives the sorption
// coefficient -0.045 ln 20 + 0.30769 + 0.43 - 0.0525 = 0.550384, rto = 1.224122; the imbalance
// 40 - 1.224122 x 15 = 21.63817 sorbs at 0.918 exp(-4.603 x 0.550384) = 0.0729, raised to 0.1;
// active P 115.38 ppm x 2.224122 = 256.63 gives the stable ratio 25.044 x 256.63^-0.3833 =
// 2.986871 and, at the rate 0.0023 x 5 + 0.005 = 0.0165, 0.0165 x (2.986871 x 15 x 2.224122 -
// 60) = 0.654184 kg/ha of active P turns stable.
TEST_F(SoilCycle, DynamicSorptionDayByHand) {
  sol_solp(1, j) = 40.0f;
  sol_stable_p_rate_input(1, j) = 5.0f;
  transform_mineral_p_dynamic();
  EXPECT_NEAR(sol_p_sorption_coefficient(1, j), 0.5503844f, 1e-6f);
  EXPECT_NEAR(sol_stable_active_p_ratio(1, j), 2.986871f, 1e-5f);
  EXPECT_NEAR(labile_to_active_p_day, 2.163817f, 1e-5f);
  EXPECT_NEAR(active_to_stable_p_day, 0.654184f, 1e-5f);
  EXPECT_NEAR(sol_solp(1, j), 37.836183f, 1e-5f);
  EXPECT_NEAR(sol_actp(1, j), 16.509634f, 1e-5f);
  EXPECT_NEAR(sol_stap(1, j), 60.654184f, 1e-5f);
}

// 10 mm of rain at 1.5 mg/L nitrate and 0.5 mg/L ammonium with 3.65 kg/ha a year of each as dry
// deposition: 0.15 + 0.01 kg/ha of nitrate and 0.05 + 0.01 of ammonium reach layer 1.
TEST_F(SoilCycle, RainAndDryDeposition) {
  precip_day = 10.0f;
  sub_rain_nitrate_conc(1) = 1.5f;
  sub_rain_ammonium_conc(1) = 0.5f;
  sub_dry_nitrate_deposition(1) = sub_dry_ammonium_deposition(1) = 3.65f;
  add_rainfall_nitrogen();
  EXPECT_NEAR(sol_no3(1, j), 20.16f, 1e-5f);
  EXPECT_NEAR(sol_ammonium(1, j), 5.06f, 1e-5f);
  EXPECT_NEAR(n_rain_day, 0.15f, 1e-6f);
  EXPECT_NEAR(basin_rain_no3, 0.15f, 1e-6f);
  skip_years = 1;  // during the skip years only the day value
  add_rainfall_nitrogen();
  EXPECT_NEAR(basin_rain_no3, 0.15f, 1e-6f);
  EXPECT_NEAR(n_rain_day, 0.15f, 1e-6f);
}

}  // namespace
}  // namespace velk::test
