// The shallow and deep aquifers by hand: delayed recharge, groundwater flow and revap against
// their thresholds, the deep return flow, the aquifer nitrate and the water use.
#include <gtest/gtest.h>

#include "land_fixture.hpp"

namespace velk::testing {
namespace {

class Groundwater : public LandTest {
 protected:
  void SetUp() override {
    LandTest::SetUp();
    hru_recharge_delay_factor(1) = 0.8f;
    GWalpha(1) = 0.1053605f;  // recession factor 0.9
    hru_baseflow_recession_factor(1) = 0.9f;
    Deepfr(1) = 0.05f;
    GWQmin(1) = 10.0f;
    Revapmin(1) = 5.0f;
    GWrevap(1) = 0.02f;
    hru_gw_specific_yield(1) = 0.003f;
    hru_gw_height(1) = 1.0f;
    SA_ST(1) = 50.0f;
    hru_recharge(1) = 2.0f;
    hru_gw_flow(1) = 1.0f;
    hru_percolation(1) = 10.0f;
    transmission_loss_day = 1.0f;
    pet_day = 5.0f;
  }
};

TEST_F(Groundwater, RechargeFlowAndRevapByHand) {
  // r = 2 x 0.8 + 0.2 x 11 = 3.8; deep 0.19; M = 53.61; q = 0.9 + 0.1 x 3.61 = 1.261;
  // revap 0.1; storage 52.249.
  compute_shallow_groundwater();
  EXPECT_FLOAT_EQ(hru_recharge(1), 3.8f);
  EXPECT_FLOAT_EQ(deep_recharge_day, 0.19f);
  EXPECT_NEAR(hru_gw_flow(1), 1.261f, 1e-5f);
  EXPECT_NEAR(revap_day, 0.1f, 1e-6f);
  EXPECT_NEAR(SA_ST(1), 52.249f, 1e-4f);
  EXPECT_NEAR(hru_gw_height(1), 0.9f + 0.38f / 0.2528652f, 1e-4f);
  // The aquifer keeps what enters it and does not leave.
  EXPECT_NEAR(SA_ST(1) - 50.0f, 3.8f - 0.19f - revap_day - hru_gw_flow(1), 1e-4f);
}

TEST_F(Groundwater, ThresholdsHoldTheStorage) {
  struct Case {
    float gwqmin, revapmin, flow, revap, storage;
  };
  const Case cases[] = {
      {60.0f, 5.0f, 0.0f, 0.1f, 53.51f},   // storage below the flow threshold: no flow
      {10.0f, 60.0f, 1.261f, 0.0f, 52.349f},  // storage below the revap threshold: no revap
      {53.0f, 5.0f, 0.51f, 0.1f, 53.0f},   // the flow stops at the threshold
      {10.0f, 53.55f, 1.261f, 0.06f, 52.289f},  // revap stops at its threshold
  };
  for (const Case& c : cases) {
    SetUp();
    GWQmin(1) = c.gwqmin;
    Revapmin(1) = c.revapmin;
    compute_shallow_groundwater();
    EXPECT_NEAR(hru_gw_flow(1), c.flow, 1e-4f) << c.gwqmin << " " << c.revapmin;
    EXPECT_NEAR(revap_day, c.revap, 1e-4f) << c.gwqmin << " " << c.revapmin;
    EXPECT_NEAR(SA_ST(1), c.storage, 1e-4f) << c.gwqmin << " " << c.revapmin;
  }
}

TEST_F(Groundwater, DeepReturnFlowIsLimitedByTheDeepStorage) {
  hru_deep_recession_factor(1) = 0.9f;
  hru_deep_gw_flow(1) = 0.5f;
  hru_deep_aquifer_storage(1) = 10.0f;
  compute_shallow_groundwater();  // adds 0.19 mm
  compute_deep_aquifer_flow();
  EXPECT_NEAR(hru_deep_gw_flow(1), 0.45f + 0.019f, 1e-6f);
  EXPECT_NEAR(hru_deep_aquifer_storage(1), 10.19f - 0.469f, 1e-5f);
  hru_deep_aquifer_storage(1) = 0.1f;
  compute_deep_aquifer_flow();
  EXPECT_FLOAT_EQ(hru_deep_gw_flow(1), 0.1f);
  EXPECT_FLOAT_EQ(hru_deep_aquifer_storage(1), 0.0f);
}

TEST_F(Groundwater, NitrateAndSolublePByHand) {
  hru_no3_recharge(1) = 1.0f;
  hru_no3_leached(1) = 5.0f;
  hru_shallow_aquifer_no3(1) = 10.0f;
  hru_gw_no3_decay_factor(1) = 0.9f;
  hru_gw_solp_conc(1) = 0.05f;
  compute_shallow_groundwater();
  EXPECT_NEAR(compute_groundwater_soluble_p(), 0.05f * 1.261f / 100.0f, 1e-8f);
  compute_groundwater_nitrate();
  // Recharge nitrate 0.2 x 5 + 0.8 x 1 = 1.8; N = 11.8 over 53.8 mm of aquifer water.
  const float c = 11.8f / 53.8f;
  EXPECT_NEAR(hru_no3_recharge(1), 1.8f, 1e-6f);
  EXPECT_NEAR(hru_gw_no3(1), 1.261f * c, 1e-5f);
  EXPECT_NEAR(hru_shallow_aquifer_no3(1), (11.8f - 1.261f * c - 0.1f * c - 0.19f * c) * 0.9f, 1e-4f);
}

TEST_F(Groundwater, WaterUseOfTheMonth) {
  // 0.5 x 10^4 m3/day over the subbasin's 100 ha is 5 mm; a negative use adds 5 mm the same day.
  const int m = current_month;
  SA_ST(1) = 20.0f;
  hru_deep_aquifer_storage(1) = 1.0f;
  hru_shallow_water_use(m, 1) = 0.5f;
  hru_deep_water_use(m, 1) = 0.2f;  // 2 mm from a deep store of 1 mm: floored at 0
  pnd_volume(1) = 1000.0f;
  hru_pond_water_use(m, 1) = 0.01f;  // 100 m3 from the subbasin's ponds, half in this HRU
  hru_subbasin_fraction(1) = 0.5f;
  withdraw_aquifer_water_use();
  EXPECT_FLOAT_EQ(SA_ST(1), 15.0f);
  EXPECT_FLOAT_EQ(hru_deep_aquifer_storage(1), 0.0f);
  EXPECT_FLOAT_EQ(pnd_volume(1), 950.0f);
  hru_shallow_water_use(m, 1) = -0.5f;
  withdraw_aquifer_water_use();
  EXPECT_FLOAT_EQ(hru_shallow_aquifer_addition(1), 5.0f);
  EXPECT_FLOAT_EQ(SA_ST(1), 20.0f);
}

}  // namespace
}  // namespace velk::testing
