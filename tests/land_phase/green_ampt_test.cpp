// Green & Ampt infiltration: the ponded-step solver, a storm day by steps, the guards of the
// degenerate soils, and the depressional storage from the surface roughness.
#include <gtest/gtest.h>

#include <cmath>

#include "land_fixture.hpp"

namespace velk::testing {
namespace {

TEST(GreenAmptSolver, TextbookPondedInfiltration) {
  // Silt loam: suction 16.7 cm, Ks 0.65 cm/h, moisture deficit 0.340, ponded from the start:
  // after 1 h the cumulative infiltration is about 3.17 cm and the rate about 1.81 cm/h.
  const float s = 0.340f * 167.0f;
  const float k = 6.5f;
  const float f = green_ampt_ponded_infiltration(0.0f, k, s);
  EXPECT_NEAR(f, 31.7f, 0.05f);
  EXPECT_NEAR(k * (s / f + 1.0f), 18.1f, 0.1f);
  // Without suction the step takes its conductivity depth only.
  EXPECT_FLOAT_EQ(green_ampt_ponded_infiltration(12.0f, 6.5f, 0.0f), 18.5f);
  // A slow convergence (root 31.957 mm) stops at its bound, between the first estimate and the
  // root, instead of running on.
  const float slow = green_ampt_ponded_infiltration(0.0f, 0.5f, 1000.0f);
  EXPECT_GT(slow, 20.0f);
  EXPECT_LT(slow, 31.9f);
}

class GreenAmptDay : public LandTest {
 protected:
  void SetUp() override {
    LandTest::SetUp();
    rainfall_runoff_routing_option = 2;
    steps_per_day = 2;
    step_minutes = 60;
    set_layers(1, {10.0f, 500.0f}, {2.0f, 98.0f}, {4.0f, 150.0f}, {1.0f, 49.0f});  // W = 50, AWC = 100
    sol_saturated_conductivity(1, 1) = 10.0f;
    sol_porosity(1, 1) = 0.45f;
    hru_wetting_front_suction(1) = 100.0f;
    hru_daily_curve_number(1) = 75.0f;  // K = 15.3314 mm/h
  }
};

TEST_F(GreenAmptDay, SecondStepPondsAndTheStormCarriesItsRate) {
  // s = 0.95 x 0.45 x 0.5 x 100 = 21.375 mm. Step 1 (20 mm/h) infiltrates whole: F = 20 mm,
  // f = (21.375 / 20 + 1) K = 31.717 mm/h < 40 mm/h, so step 2 ponds: F = 45.639 mm, and the
  // runoff is 60 - 45.639 = 14.361 mm.
  precip_step_day(2) = 20.0f;
  precip_step_day(3) = 40.0f;
  infiltrate_green_ampt();
  EXPECT_FLOAT_EQ(runoff_step_day(1), 0.0f);
  EXPECT_NEAR(runoff_step_day(2), 14.361f, 3e-3f);
  EXPECT_NEAR(SURQ_GEN(1), 14.361f, 3e-3f);
  // More than 12 mm: the rate at the start of the last step carries into the next day.
  EXPECT_EQ(hru_storm_carryover_flag(1), 1);
  EXPECT_NEAR(hru_carried_infiltration(1), 31.717f, 1e-3f);

  // Next day: the carried rate and a deficit of 0.00095 porosity; the pair is consumed.
  clear_day_values();
  SURQ_GEN(1) = 0.0f;
  precip_step_day(2) = 5.0f;
  infiltrate_green_ampt();
  EXPECT_FLOAT_EQ(SURQ_GEN(1), 0.0f);  // 5 mm/h is below the carried 31.7 mm/h
  EXPECT_EQ(hru_storm_carryover_flag(1), 0);
  EXPECT_FLOAT_EQ(hru_carried_infiltration(1), 0.0f);
}

TEST_F(GreenAmptDay, DegenerateSoilsStayFinite) {
  // No available water capacity and no suction: the deficit rule and the solver's guards keep
  // every value finite; the ponded step takes K dt only.
  ProfileAWC(1) = 0.0f;
  hru_wetting_front_suction(1) = 0.0f;
  sol_saturated_conductivity(1, 1) = 0.0f;  // K becomes 0.001 mm/h
  precip_step_day(2) = 1500.0f;             // above the start rate of 1000 mm/h
  precip_step_day(3) = 10.0f;
  infiltrate_green_ampt();
  EXPECT_TRUE(std::isfinite(SURQ_GEN(1)));
  EXPECT_NEAR(SURQ_GEN(1), 1510.0f - 0.002f, 1e-3f);  // F gains K dt in each ponded step
}

TEST_F(GreenAmptDay, DepressionStorageFromRoughness) {
  // Clay 0 and no organic carbon: x = 0.943, m = e^0.943 = 2.5677; with 100 energy units and
  // 200 mm since tillage RR = 0.1 x 20 x exp(-0.59057) = 1.10806 cm, and the storage is
  // (0.031 RR + 0.112 - 0.012 x 2) RR = 0.13557.
  hru_random_roughness(1) = 20.0f;
  hru_energy_since_tillage_prev(1) = 100.0f;
  hru_rain_since_tillage_prev(1) = 200.0f;
  hru_slope(1) = 0.02f;
  estimate_depression_storage();
  EXPECT_NEAR(hru_max_surface_storage(1), 0.13557f, 1e-4f);
  // With the accumulation switch the day's energy and rain join the sums, the copies keep the
  // sums before the day.
  hru_tillage_accumulation_flag(1) = 1;
  hru_energy_since_tillage(1) = 150.0f;
  hru_rain_since_tillage(1) = 250.0f;
  erosion_index_day = 1.0f;
  precip_day = 10.0f;
  estimate_depression_storage();
  EXPECT_FLOAT_EQ(hru_energy_since_tillage_prev(1), 150.0f);
  EXPECT_NEAR(hru_energy_since_tillage(1), 168.7633f, 1e-3f);
  EXPECT_FLOAT_EQ(hru_rain_since_tillage(1), 260.0f);
}

}  // namespace
}  // namespace velk::testing
