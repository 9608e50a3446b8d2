// Soil carbon models: the temperature factor, the multi-pool model's rates and balances, and the
// single-pool model's balances, its uncapped humus P and its daily line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "management/plant_soil_fixture.hpp"
#include "platform/file_registry.hpp"

namespace velk::test {
namespace {

// (T + 5)^2.6667 x (50 - T) / 280705.78: 1 at the optimum of 35 deg C, 0 at -5 and 50.
TEST(CarbonTemperature, FactorByHand) {
  EXPECT_NEAR(carbon_temperature_factor(35.0f), 1.0f, 1e-3f);
  EXPECT_EQ(carbon_temperature_factor(-5.0f), 0.0f);
  EXPECT_EQ(carbon_temperature_factor(50.0f), 0.0f);
  EXPECT_EQ(carbon_temperature_factor(60.0f), 0.0f);
}

// The published annual rates (per year) of the multi-pool soil organic matter model, divided by
// 365: surface structural 3.9 and metabolic 14.8, soil structural 4.8 and metabolic 18.5,
// surface microbes 6.0, soil microbes 7.3 x (1 - 0.75 x texture) here at 100 % sand (0.25 + 0.75),
// slow humus 0.2, passive humus 0.0045.
TEST(CarbonPools, DailyRatesAreTheAnnualRatesOverAYear) {
  const CarbonPoolRates top = carbon_pool_rates(true, 0.0f);
  const CarbonPoolRates soil = carbon_pool_rates(false, 100.0f);
  const auto per_day = [](float annual) { return annual / 365.0f; };
  EXPECT_NEAR(top.structural, per_day(3.9f), 0.01f * per_day(3.9f));
  EXPECT_NEAR(top.metabolic, per_day(14.8f), 0.01f * per_day(14.8f));
  EXPECT_NEAR(top.microbial, per_day(6.0f), 0.01f * per_day(6.0f));
  EXPECT_NEAR(soil.structural, per_day(4.8f), 0.01f * per_day(4.8f));
  EXPECT_NEAR(soil.metabolic, per_day(18.5f), 0.01f * per_day(18.5f));
  EXPECT_NEAR(soil.microbial, per_day(7.3f), 0.01f * per_day(7.3f));
  for (const CarbonPoolRates& r : {top, soil}) {
    EXPECT_NEAR(r.slow_humus, per_day(0.2f), 0.01f * per_day(0.2f));
    EXPECT_NEAR(r.passive_humus, per_day(0.0045f), 0.03f * per_day(0.0045f));
  }
}

class CarbonModels : public PlantSoilHru {
 protected:
  void SetUp() override {
    PlantSoilHru::SetUp();
    for (int32_t k = 1; k <= 3; ++k) {
      const float w = k == 1 ? 1.0f : 10.0f;
      sol_LS(k, j) = 1000.0f / w;
      sol_LM(k, j) = 500.0f / w;
      sol_LSC(k, j) = 420.0f / w;
      sol_LMC(k, j) = 210.0f / w;
      sol_structural_litter_lignin(k, j) = 100.0f / w;
      sol_structural_litter_lignin_carbon(k, j) = 42.0f / w;
      sol_structural_litter_nonlignin_carbon(k, j) = 378.0f / w;
      sol_LSN(k, j) = 2.8f / w;
      sol_LMN(k, j) = 15.0f / w;
      sol_BMC(k, j) = 100.0f * w;
      sol_BMN(k, j) = 10.0f * w;
      sol_HSC(k, j) = 1500.0f * w;
      sol_HSN(k, j) = 120.0f * w;
      sol_HPC(k, j) = 1000.0f * w;
      sol_HPN(k, j) = 100.0f * w;
      sol_no3(k, j) = 5.0f;
      sol_ammonium(k, j) = 1.0f;
      sol_orgp(k, j) = 40.0f * w;
      sol_fop(k, j) = 3.0f;
      sol_solp(k, j) = 5.0f;
      sol_rsd(k, j) = sol_LS(k, j) + sol_LM(k, j);
      sol_temperature(k, j) = 25.0f;
    }
  }
  static float carbon() {
    return profile(sol_LSC) + profile(sol_LMC) + profile(sol_BMC) + profile(sol_HSC) +
           profile(sol_HPC);
  }
  static float nitrogen() {
    return profile(sol_LSN) + profile(sol_LMN) + profile(sol_BMN) + profile(sol_HSN) +
           profile(sol_HPN) + profile(sol_no3) + profile(sol_ammonium);
  }
  static float phosphorus() { return profile(sol_orgp) + profile(sol_fop) + profile(sol_solp); }
};

// Carbon that leaves a pool enters another or is respired; the N balance closes with the
// mineral N (the soil is aerated: no denitrification); P moves only between its pools.
TEST_F(CarbonModels, MultiPoolModelConservesCarbonNitrogenAndPhosphorus) {
  const float c = carbon();
  const float n = nitrogen();
  const float phosphorus_before = phosphorus();
  for (int day = 0; day < 5; ++day) cycle_soil_carbon_pools();
  EXPECT_GT(rspc(j), 0.0f);
  EXPECT_NEAR(carbon() + rspc(j), c, 1e-4f * c);
  EXPECT_EQ(denitrification_day, 0.0f);
  EXPECT_NEAR(nitrogen(), n, 1e-3f);
  EXPECT_NEAR(phosphorus(), phosphorus_before, 1e-3f);
  EXPECT_FLOAT_EQ(sol_rsd(1, j), sol_LS(1, j) + sol_LM(1, j));
  EXPECT_FLOAT_EQ(sol_structural_litter_nonlignin_carbon(2, j) + sol_structural_litter_lignin_carbon(2, j),
                  sol_LSC(2, j));
}

TEST_F(CarbonModels, MultiPoolTillageAndFrozenLayers) {
  hru_tillage_active_flag(j) = 1;
  hru_days_since_tillage(j) = 10;
  sol_temperature(3, j) = 0.0f;  // frozen: left unchanged
  const float frozen = sol_HSC(3, j);
  cycle_soil_carbon_pools();
  EXPECT_EQ(Tillfactor(j), 1.6f);
  EXPECT_EQ(sol_HSC(3, j), frozen);
  hru_days_since_tillage(j) = 31;
  cycle_soil_carbon_pools();
  EXPECT_EQ(Tillfactor(j), 1.0f);
}

class SinglePool : public PlantSoilHru {
 protected:
  void SetUp() override {
    PlantSoilHru::SetUp();
    set_layers(1);
    sol_organic_carbon(1, j) = 3.0f;  // above the humus saturation 2.86 %: no humification
    sol_organic_nitrogen_percent(1, j) = 0.3f;
    sol_orgp(1, j) = 40.0f;
    sol_no3(1, j) = 5.0f;
    sol_ammonium(1, j) = 1.0f;
    sol_solp(1, j) = 5.0f;
    sol_temperature(1, j) = 25.0f;
    sol_st(1, j) = 0.5f * sol_fc(1, j);  // aerated
    hru_carbon_decay_rate(j) = 0.055f;
    hru_humification_multiplier(j) = 1.0f;
    hru_decomposition_factor_exponent(j) = 1.0f;
  }
  static float mass() { return 1.3f * 1e7f * 10.0f / 1000.0f; }
  static float total_n() {
    return sol_organic_nitrogen_percent(1, j) / 100.0f * mass() + sol_fresh_organic_n(1, j) +
           sol_manure_nitrogen(1, j) + sol_no3(1, j) + sol_ammonium(1, j);
  }
};

// Humus decomposition moves its N to ammonium and its P to solution without loss; humus P above
// 25 kg/ha is kept.
TEST_F(SinglePool, HumusDecompositionConservesNAndP) {
  const float n = total_n();
  const float phosphorus = sol_orgp(1, j) + sol_solp(1, j);
  const float carbon = sol_organic_carbon(1, j);
  cycle_soil_carbon_simple();
  EXPECT_LT(sol_organic_carbon(1, j), carbon);
  EXPECT_GT(sol_ammonium(1, j), 1.0f);
  EXPECT_NEAR(total_n(), n, 1e-3f);
  EXPECT_NEAR(sol_orgp(1, j) + sol_solp(1, j), phosphorus, 1e-4f);
  EXPECT_GT(sol_orgp(1, j), 39.9f);
  EXPECT_NEAR(hru_profile_carbon(j), sol_organic_carbon(1, j) / 100.0f * mass(), 1e-2f);
}

// Residue and manure decompose with their N shared between humus and mineral N, and their P
// between humus and solution: residue of C:N 10.75 rich in P, the same without P, which takes the
// humus P it forms from solution (here more than the solution holds), residue alone, and residue
// of C:N 86, above the 15 that sets its humus C:N.
TEST_F(SinglePool, ResidueAndManureDecompositionConservesNAndP) {
  struct Case {
    float fon, fop, solp, manure_carbon;
    bool releases_n;  // the humus formed takes less N than the decomposed material held
  };
  for (const Case& c : {Case{80.0f, 8.0f, 5.0f, 500.0f, true}, Case{80.0f, 0.0f, 0.001f, 500.0f, true},
                        Case{80.0f, 50.0f, 5.0f, 0.0f, true}, Case{10.0f, 2.0f, 5.0f, 0.0f, false}}) {
    SetUp();
    sol_organic_carbon(1, j) = 1.0f;  // room for humus to form
    sol_organic_nitrogen_percent(1, j) = 0.1f;
    sol_rsd(1, j) = 2000.0f;
    sol_fresh_organic_n(1, j) = c.fon;  // C:N 0.43 x 2000 / fon
    sol_fop(1, j) = c.fop;
    sol_solp(1, j) = c.solp;
    sol_manure_carbon(1, j) = c.manure_carbon;
    sol_manure_nitrogen(1, j) = c.manure_carbon / 12.5f;
    sol_manure_phosphorus(1, j) = c.manure_carbon / 50.0f;
    const auto total_p = [] {
      return sol_orgp(1, j) + sol_solp(1, j) + sol_fop(1, j) + sol_manure_phosphorus(1, j);
    };
    const float n = total_n();
    const float phosphorus = total_p();
    cycle_soil_carbon_simple();
    SCOPED_TRACE(testing::Message() << c.fon << " " << c.fop);
    EXPECT_LT(sol_rsd(1, j), 2000.0f);
    EXPECT_NEAR(total_n(), n, 2e-3f);
    EXPECT_NEAR(total_p(), phosphorus, 1e-4f);
    EXPECT_GE(sol_solp(1, j), 0.0f);
    EXPECT_EQ(basin_fresh_org_n_mineralized > 0.0f, c.releases_n);
  }
}

// A hand-worked top layer on a two-layer soil: frozen and dry itself, it decomposes at the
// temperature (25 deg C) and water (half of field capacity) of layer 2: water factor
// 0.4 + 0.6 x 0.5 = 0.7, air-filled porosity (1 - 50.75 / 145) x 0.5 = 0.325, aeration term 0.65,
// temperature factor 30^2.6667 x 25 / 280705.78 = 0.773889, so cf = 0.7^4 x 2.2 x 1 x 0.773889 =
// 0.408783. Humus above saturation (3 % against 2.86 %) forms none: of 3900 kg/ha of carbon
// cf x 0.055 / 365 x sqrt(3 / 2.86) = 0.246040 decomposes; of 1000 kg/ha residue (C:N 86, held
// at 15 for the humus it would form) 0.05 cf = 2.0439 % decays, with the N and P it held: 2.0439 %
// of 5 kg/ha to ammonium and of 1 kg/ha to solution.
TEST_F(SinglePool, TopLayerDecomposesInTheWeatherOfLayerTwo) {
  set_layers(2);
  sol_organic_carbon(1, j) = 3.0f;
  sol_organic_nitrogen_percent(1, j) = 0.3f;
  sol_orgp(1, j) = 40.0f;
  sol_no3(1, j) = 5.0f;
  sol_ammonium(1, j) = 1.0f;
  sol_solp(1, j) = 5.0f;
  sol_rsd(1, j) = 1000.0f;
  sol_fresh_organic_n(1, j) = 5.0f;
  sol_fop(1, j) = 1.0f;
  sol_temperature(1, j) = 0.0f;
  sol_st(1, j) = 0.0f;
  sol_organic_nitrogen_percent(2, j) = 0.15f;
  sol_orgp(2, j) = 10.0f;
  sol_temperature(2, j) = 25.0f;
  sol_st(2, j) = 0.5f * sol_fc(2, j);
  cycle_soil_carbon_simple();
  EXPECT_NEAR(sol_rsd(1, j), 979.56085f, 2e-3f);
  EXPECT_NEAR(sol_fresh_organic_n(1, j), 4.8978043f, 1e-5f);
  EXPECT_NEAR(sol_fop(1, j), 0.9795609f, 2e-6f);
  EXPECT_NEAR(sol_organic_carbon(1, j), 2.99981074f, 2e-6f);
  EXPECT_NEAR(sol_ammonium(1, j), 1.1267997f, 2e-6f);  // + residue N + humus N (0.246040 / 10)
  EXPECT_NEAR(sol_solp(1, j), 5.0229626f, 2e-6f);      // + residue P + humus P (C:P 97.5)
  EXPECT_NEAR(sol_orgp(1, j), 39.9974765f, 2e-5f);     // humus P keeps what it does not give
  EXPECT_EQ(sol_no3(1, j), 5.0f);                      // aerated: no denitrification
}

// No organic carbon in the top layer: nothing happens and no line is written.
TEST_F(SinglePool, DailyLine) {
  const auto dir = std::filesystem::temp_directory_path() / "velk_carbon_line_test";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "cvelk_profile.txt").string();
  open_output(FileKey{100}, path);
  current_year = 2001;
  day_loop_index = 5;
  sol_rsd(1, j) = 1234.5f;
  sol_temperature(1, j) = 0.0f;  // a frozen layer still counts its carbon
  cycle_soil_carbon_simple();
  sol_organic_carbon(1, j) = 0.0f;
  cycle_soil_carbon_simple();
  close_file(FileKey{100});
  std::ifstream in(path);
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, "2001;  5;   1;   3900.000;   1234.500;      0.000");
  EXPECT_FALSE(std::getline(in, line));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace velk::test
