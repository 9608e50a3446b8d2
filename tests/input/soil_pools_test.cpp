// Soil pools of one HRU: the mineral phosphorus in equilibrium with the soluble pool, the defaults
// of a layer given no concentrations, the watershed totals, and the multi-pool carbon set-up with
// its litter nitrogen and a layer without organic carbon.
#include <cmath>

#include "input/derived_state_fixture.hpp"

namespace velk {
namespace {

class SoilPoolsTest : public testing::DerivedStateTest {
 protected:
  // One HRU whose two layers each weigh 10^6 kg/ha (100 mm at 1.0 Mg/m3): a ppm is a kg/ha.
  void SetUp() override {
    DerivedStateTest::SetUp();
    set_hru(1, 1);
    for (int L = 1; L <= 2; ++L) {
      sol_depth(L, 1) = 100.0f * static_cast<float>(L);
      sol_bulk_density(L, 1) = 1.0f;
    }
    hru_count = 1;
    watershed_km2 = 2.0f;
    hru_area_km2(1) = 1.0f;
    day_loop_index = 1;
  }
};

TEST_F(SoilPoolsTest, MineralPhosphorusStartsInEquilibrium) {
  // Solution P 10 mg/kg with availability index 0.4: active 10 x 0.6 / 0.4 = 15, stable 4 x 15.
  sol_solp(1, 1) = 10.0f;
  init_hru_soil_chemistry();
  EXPECT_NEAR(sol_solp(1, 1), 10.0f, 1e-4f);
  EXPECT_NEAR(sol_actp(1, 1), 15.0f, 1e-4f);
  EXPECT_NEAR(sol_stap(1, 1), 60.0f, 1e-3f);

  // Dynamic sorption, no clay: index 0.4 again; stable / (soluble + active) = 25.044 x 25^-0.3833
  // = 7.29 is held at 7.
  set_hru(1, 1);
  sol_bulk_density(1, 1) = 1.0f;
  sol_clay(1, 1) = 0.0f;
  sol_solp(1, 1) = 10.0f;
  p_sorption_model = 0;
  init_hru_soil_chemistry();
  EXPECT_NEAR(sol_actp(1, 1), 15.0f, 1e-4f);
  EXPECT_NEAR(sol_stap(1, 1), 175.0f, 1e-3f);
  // The basin's fixed-sorption index is not overwritten by a layer's.
  EXPECT_FLOAT_EQ(p_availability_index, 0.4f);
}

TEST_F(SoilPoolsTest, MissingConcentrationsTakeTheirDefaults) {
  init_hru_soil_chemistry();
  // Layer 1 (bottom 100 mm, organic carbon 1.4 %): nitrate 7 e^-0.1, organic N 10^4 x 1.4 / 14
  // split 2 % active, organic P a eighth of the stable N, soluble P 5 ppm.
  EXPECT_NEAR(sol_no3(1, 1), 6.333862f, 1e-5f);
  EXPECT_NEAR(sol_active_organic_n(1, 1), 20.0f, 1e-3f);
  EXPECT_NEAR(sol_stable_organic_n(1, 1), 980.0f, 1e-2f);
  EXPECT_NEAR(sol_orgp(1, 1), 122.5f, 1e-3f);
  EXPECT_NEAR(sol_solp(1, 1), 5.0f, 1e-5f);
  EXPECT_FLOAT_EQ(sol_soil_mass(1, 1), 1000000.0f);
  // Half the watershed: nitrate 7 (e^-0.1 + e^-0.2) / 2.
  EXPECT_NEAR(basin_initial_soil_no3, 3.5f * (std::exp(-0.1f) + std::exp(-0.2f)), 1e-5f);
  // Organic N of both layers, 1000 and 10^4 x 0.5 / 14, halved.
  EXPECT_NEAR(basin_initial_soil_org_n, (1000.0f + 5000.0f / 14.0f) / 2.0f, 1e-2f);
}

TEST_F(SoilPoolsTest, MultiPoolCarbonModel) {
  // Layer 1: 1 % organic carbon in 10^6 kg/ha is 10,000 kg C/ha, with 1000 kg/ha of residue.
  carbon_model = 2;
  sol_organic_carbon(1, 1) = 1.0f;
  sol_rsd(1, 1) = 1000.0f;
  // Layer 2 has no organic carbon but some organic N, and no residue.
  sol_organic_carbon(2, 1) = 0.0f;
  sol_stable_organic_n(2, 1) = 50.0f;
  init_hru_soil_chemistry();

  EXPECT_NEAR(sol_BMC(1, 1), 400.0f, 0.01f);
  EXPECT_NEAR(sol_HPC(1, 1), 6479.38f, 0.01f);
  EXPECT_NEAR(sol_HSC(1, 1), 3120.62f, 0.01f);
  EXPECT_NEAR(sol_LM(1, 1), 500.0f, 1e-3f);
  EXPECT_NEAR(sol_LS(1, 1), 500.0f, 1e-3f);
  EXPECT_NEAR(sol_LMC(1, 1), 210.0f, 1e-3f);
  EXPECT_NEAR(sol_LSC(1, 1), 210.0f, 1e-3f);
  EXPECT_NEAR(sol_LMN(1, 1), 21.0f, 1e-4f);
  EXPECT_NEAR(sol_LSN(1, 1), 1.4f, 1e-5f);
  EXPECT_NEAR(sol_structural_litter_lignin(1, 1), 400.0f, 1e-3f);
  EXPECT_NEAR(sol_structural_litter_lignin_carbon(1, 1), 168.0f, 1e-3f);
  EXPECT_NEAR(sol_structural_litter_nonlignin_carbon(1, 1), 42.0f, 1e-3f);
  EXPECT_NEAR(sol_total_organic_carbon(1, 1), 10420.0f, 0.01f);
  // The humus takes the organic N (10^4 / 14 kg/ha) at the layer's N:C ratio.
  const float ratio = (10000.0f / 14.0f) / 10000.0f;
  EXPECT_NEAR(sol_stable_organic_n(1, 1), 6479.38f * ratio, 0.01f);
  EXPECT_NEAR(sol_active_organic_n(1, 1), 3120.62f * ratio, 0.01f);
  // Layer 1's fresh organic N is its own litter N, not that of the residue-free layer below.
  EXPECT_NEAR(sol_fresh_organic_n(1, 1), 22.4f, 1e-4f);
  // Without organic carbon the layer holds no humus, and its pools stay numbers.
  EXPECT_FLOAT_EQ(sol_HSN(2, 1), 0.0f);
  EXPECT_FLOAT_EQ(sol_HPN(2, 1), 0.0f);
  EXPECT_FLOAT_EQ(sol_BMN(2, 1), 0.0f);
  EXPECT_FALSE(std::isnan(sol_stable_organic_n(2, 1)));
}

}  // namespace
}  // namespace velk
