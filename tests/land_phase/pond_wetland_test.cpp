// HRU ponds and wetlands: the diversion of the drained share, the water balance of the day (and
// of sub-daily steps), release rules, settling and the nutrients that return with the outflow.
#include <gtest/gtest.h>

#include <cmath>

#include "land_day_fixture.hpp"
#include "land_phase/land_phase.hpp"
#include "model_state/model_state.hpp"

namespace velk::test {
namespace {

class Impoundment : public LandFixture {
 protected:
  void SetUp() override {
    LandFixture::SetUp();
    current_month = 6;
    pet_day = 5.0f;
    hru_impound_season_start_month.fill(4);
    hru_impound_season_end_month.fill(9);
  }
  static void yields(int32_t j, float surq, float lateral, float water, float sediment) {
    surq_day = surq;
    hru_lateral_flow(j) = lateral;
    hru_water_yield(j) = water;
    hru_sediment_yield(j) = sediment;
  }
};

// HRU 4 of 20 ha (subbasin 2) drains 30% into a wetland of 10,000 m3 (0.1 ha of water).
class Wetland : public Impoundment {
 protected:
  void SetUp() override {
    Impoundment::SetUp();
    current_hru = 4;
    hru_area_ha(4) = 20.0f;
    wet_fraction(4) = 0.3f;
    wet_area_volume_coef(4) = 0.001f;
    wet_area_volume_exponent(4) = 0.5f;
    wet_volume(4) = 10000.0f;
    wet_normal_volume(4) = 10000.0f;
    wet_max_volume(4) = 20000.0f;
    wet_bottom_conductivity(4) = 0.1f;
    wet_evaporation_coef(4) = 0.6f;
    wet_sed_conc(4) = 1.0e-4f;
    wet_silt(4) = 1.0e-4f;
    wet_sed_equilibrium_conc(4) = 5.0e-5f;
    hru_impound_settling_factor(4) = 0.5f;
    wet_nitrogen_settling_rate(1, 4) = 0.01f;
    wet_nitrogen_settling_rate(2, 4) = 1.0f;  // would settle it all outside the season
    wet_chlorophyll_coef(4) = 1.0f;
    wet_secchi_coef(4) = 1.0f;
    hru_precipitation(4) = 20.0f;
    yields(4, 10.0f, 2.0f, 15.0f, 4.0f);
    hru_sand_yield(4) = 1.0f;
    hru_silt_yield(4) = 1.0f;
    hru_clay_yield(4) = 1.5f;
    hru_small_aggregate_yield(4) = 0.25f;
    hru_large_aggregate_yield(4) = 0.25f;
    hru_surface_no3(4) = 1.0f;
    SA_ST(4) = 100.0f;
  }
};

TEST_F(Wetland, DayBalanceWithReleaseOfATenthAboveTheNormalLevel) {
  simulate_hru_wetland();
  // Inflow 12 mm x (6 - 0.1) ha x 10 = 708 m3; rain 20 m3, evaporation 3, seepage 2.4: 10,722.6 m3,
  // of which a tenth above the normal level, 72.26 m3, flows out.
  EXPECT_NEAR(wetland_inflow_day, 708.0f, 1e-3f);
  EXPECT_NEAR(wetland_precip_day, 20.0f, 1e-4f);
  EXPECT_NEAR(wetland_evap_day, 3.0f, 1e-4f);
  EXPECT_NEAR(wetland_seepage_day, 2.4f, 1e-4f);
  EXPECT_NEAR(wetland_outflow_day, 72.26f, 2e-3f);
  EXPECT_NEAR(wet_volume(4), 10650.34f, 0.01f);
  EXPECT_NEAR(wet_volume(4), 10000.0f + wetland_inflow_day + wetland_precip_day - wetland_evap_day -
                                 wetland_seepage_day - wetland_outflow_day,
              0.01f);
  EXPECT_NEAR(surq_day, 7.3613f, 1e-4f);
  EXPECT_NEAR(hru_water_yield(4), 11.7613f, 1e-4f);
  EXPECT_NEAR(wetland_seepage_depth_day, 2.4f / 200.0f, 1e-6f);
  EXPECT_NEAR(SA_ST(4), 100.0f + 0.012f, 1e-5f);
  // Sediment: 1.18 t in, C = 2.0331e-4, settled to 1.26654e-4 t/m3.
  EXPECT_NEAR(wetland_sed_in_day, 1.18f, 1e-5f);
  EXPECT_NEAR(wet_sed_conc(4), 1.266544e-4f, 1e-8f);
  EXPECT_NEAR(wetland_sed_out_day, 0.00915205f, 1e-6f);
  EXPECT_NEAR(hru_sediment_yield(4), 2.80915205f, 1e-5f);
  EXPECT_NEAR(wetland_sed_settled_day, 0.821935f, 1e-3f);
  EXPECT_GE(wetland_sed_settled_day, 0.0f);
  // Nitrate: 6 kg in, settling at 0.01 m/day in the season, 72.26/10722.6 back to the HRU.
  EXPECT_NEAR(wet_no3_surface(4), 5.95397f, 1e-4f);
  EXPECT_NEAR(hru_surface_no3(4), 0.7020198f, 1e-6f);
}

// On hourly steps the step runoff and sediment lose the drained 30 % as the day's do and carry
// the day's release evenly: the steps add up to the day's 7.3613 mm and 2.80915 t.
TEST_F(Wetland, StepsLoseTheDrainedShareAndCarryTheRelease) {
  rainfall_runoff_routing_option = 3;
  steps_per_day = 2;
  runoff_step_day(1) = 4.0f;
  runoff_step_day(2) = 6.0f;
  hru_step_sediment_yield(4, 1) = 1.0f;
  hru_step_sediment_yield(4, 2) = 3.0f;
  simulate_hru_wetland();
  // 0.7 x 4 + 72.26 m3 / 200 / 2, and 0.7 x 1 + 0.00915205 / 2.
  EXPECT_NEAR(runoff_step_day(1), 2.98065f, 1e-4f);
  EXPECT_NEAR(runoff_step_day(2), 4.38065f, 1e-4f);
  EXPECT_NEAR(runoff_step_day(1) + runoff_step_day(2), surq_day, 1e-5f);
  EXPECT_NEAR(hru_step_sediment_yield(4, 1), 0.704576f, 1e-5f);
  EXPECT_NEAR(hru_step_sediment_yield(4, 1) + hru_step_sediment_yield(4, 2), hru_sediment_yield(4), 1e-5f);
}

TEST_F(Wetland, ReleaseRuleAndWideSurfaceAndNoVolumes) {
  // Below the normal level nothing flows; above the maximum all above it.
  wet_normal_volume(4) = 11000.0f;
  simulate_hru_wetland();
  EXPECT_FLOAT_EQ(wetland_outflow_day, 0.0f);
  SetUp();
  wet_max_volume(4) = 10500.0f;
  simulate_hru_wetland();
  EXPECT_NEAR(wetland_outflow_day, 222.6f, 0.01f);
  // A water surface wider than the drained area takes in neither water nor sediment.
  SetUp();
  wet_area_volume_coef(4) = 0.1f;  // 10 ha of water, 6 ha drained
  simulate_hru_wetland();
  EXPECT_FLOAT_EQ(wetland_inflow_day, 0.0f);
  EXPECT_FLOAT_EQ(wetland_sed_in_day, 0.0f);
  // Neither a normal nor a maximum level: everything flows out, no pool turns NaN.
  SetUp();
  wet_normal_volume(4) = wet_max_volume(4) = 0.0f;
  simulate_hru_wetland();
  EXPECT_FLOAT_EQ(wet_volume(4), 0.0f);
  EXPECT_TRUE(std::isfinite(wet_no3_surface(4)));
  EXPECT_TRUE(std::isfinite(hru_surface_no3(4)));
  // No wetland: only the final clamps.
  SetUp();
  wet_fraction(4) = 0.0f;
  hru_water_yield(4) = -1.0f;
  hru_sediment_yield(4) = -0.5f;
  simulate_hru_wetland();
  EXPECT_FLOAT_EQ(hru_water_yield(4), 0.0f);
  EXPECT_FLOAT_EQ(hru_sediment_yield(4), 0.0f);
  EXPECT_FLOAT_EQ(hru_sand_yield(4), 0.0f);
  EXPECT_FLOAT_EQ(surq_day, 10.0f);
}

// HRU 3 of 10 ha (40% of its subbasin) drains half its area into a pond of 2,500 m3 (0.2 ha).
class Pond : public Impoundment {
 protected:
  void SetUp() override {
    Impoundment::SetUp();
    current_hru = 3;
    hru_area_ha(3) = 10.0f;
    hru_subbasin_fraction(3) = 0.4f;
    pnd_fraction(3) = 0.5f;
    pnd_area_volume_coef(3) = 0.01f;
    pnd_area_volume_exponent(3) = 0.5f;
    pnd_volume(3) = 2500.0f;
    pnd_principal_volume(3) = 2000.0f;
    pnd_emergency_volume(3) = 4000.0f;
    pnd_target_days(3) = 10;
    pnd_flood_season_start_month(3) = 5;
    pnd_flood_season_end_month(3) = 7;
    pnd_bottom_conductivity(3) = 0.2f;
    pnd_evaporation_coef(3) = 0.6f;
    pnd_settling_velocity(3) = 0.01f;
    hru_impound_settling_factor(3) = 0.5f;
    pnd_chlorophyll_coef(3) = 1.0f;
    pnd_secchi_coef(3) = 1.0f;
    sol_sw(3) = 50.0f;
    ProfileAWC(3) = 100.0f;
    hru_precipitation(3) = 10.0f;
    yields(3, 8.0f, 2.0f, 14.0f, 2.0f);
    hru_sand_yield(3) = 0.5f;
    hru_silt_yield(3) = 0.5f;
    hru_clay_yield(3) = 0.8f;
    hru_small_aggregate_yield(3) = 0.1f;
    hru_large_aggregate_yield(3) = 0.1f;
    hru_surface_solp(3) = 0.2f;
    hru_sediment_active_p(3) = 0.1f;
    SA_ST(3) = 0.0f;
  }
};

TEST_F(Pond, FloodSeasonTargetReleaseAndSettling) {
  route_hru_to_pond_daily();
  // In 500 m3, rain 20, seepage 9.6, evaporation 6: 3,004.4 m3. Half-wet soil sets the target to
  // 2,000 + 0.5 x 0.5 x 2,000 = 2,500 m3, released over 10 days: 50.44 m3.
  EXPECT_NEAR(pond_inflow_day, 500.0f, 1e-3f);
  EXPECT_NEAR(pond_precip_day, 20.0f, 1e-4f);
  EXPECT_NEAR(pond_seepage_day, 9.6f, 1e-4f);
  EXPECT_NEAR(pond_evap_day, 6.0f, 1e-4f);
  EXPECT_NEAR(pond_outflow_day, 50.44f, 1e-3f);
  EXPECT_NEAR(pnd_volume(3), 2500.0f + pond_inflow_day + pond_precip_day - pond_evap_day - pond_seepage_day -
                                 pond_outflow_day,
              1e-3f);
  EXPECT_NEAR(hru_water_yield(3), 9.5044f, 1e-4f);
  EXPECT_FLOAT_EQ(surq_day, 4.0f);
  EXPECT_NEAR(SA_ST(3), 0.096f, 1e-6f);
  // Sediment: 0.96 t in, 60.35% of it kept in suspension at the overflow rate, half above
  // equilibrium settles.
  EXPECT_NEAR(pond_sed_in_day, 0.96f, 1e-6f);
  EXPECT_NEAR(pnd_sed_conc(3), 9.641688e-5f, 1e-9f);
  EXPECT_NEAR(pond_sed_out_day, 0.00486327f, 1e-7f);
  EXPECT_NEAR(pond_sed_settled_day, 0.670325f, 1e-4f);
  EXPECT_NEAR(hru_sediment_yield(3), 1.0f + 0.00486327f, 1e-5f);
  // Mineral P: (0.2 + 0.1) kg/ha x 5 ha into the pond; f = 50.44 / 3004.4 of it back.
  const float f = 50.44f / 3004.4f;
  EXPECT_NEAR(hru_surface_solp(3), 0.1f + 1.5f * f / 10.0f, 1e-6f);
  EXPECT_NEAR(pnd_solp_surface(3), 1.5f * (1.0f - f), 1e-5f);
  EXPECT_GT(pnd_chla(3), 0.0f);
}

TEST_F(Pond, ReleaseRules) {
  struct Case {
    float emergency;
    int32_t flood_start, flood_end;
    float soil_water, outflow;
  } cases[] = {
      {0.0f, 5, 7, 50.0f, 1004.4f},    // no emergency level: all above the principal one at once
      {2800.0f, 5, 7, 50.0f, 204.4f},  // above the emergency level: all above it
      {4000.0f, 10, 11, 50.0f, 0.0f},  // outside the flood season the target is the emergency level
      {4000.0f, 5, 7, 100.0f, 100.44f},  // wet soil: the target falls to the principal level
      {4000.0f, 11, 6, 100.0f, 100.44f},  // a season over the year end includes June
  };
  for (const Case& c : cases) {
    SetUp();
    pnd_emergency_volume(3) = c.emergency;
    pnd_flood_season_start_month(3) = c.flood_start;
    pnd_flood_season_end_month(3) = c.flood_end;
    sol_sw(3) = c.soil_water;
    route_hru_to_pond_daily();
    EXPECT_NEAR(pond_outflow_day, c.outflow, 2e-3f) << c.emergency << " " << c.flood_start;
  }
  // A share of 0.01 or less leaves the HRU alone.
  SetUp();
  pnd_fraction(3) = 0.01f;
  route_hru_to_pond_daily();
  EXPECT_FLOAT_EQ(surq_day, 8.0f);
  EXPECT_FLOAT_EQ(hru_water_yield(3), 14.0f);
  EXPECT_FLOAT_EQ(pnd_volume(3), 2500.0f);
}

// In sub-daily steps the day's release and settling are spread over the steps: two steps of a
// dry day release about what one daily step does, and every step's balance closes.
TEST_F(Pond, SubDailyStepsSpreadTheDailyRates) {
  hru_precipitation(3) = 0.0f;
  yields(3, 0.0f, 0.0f, 0.0f, 0.0f);
  pnd_volume(3) = 3000.0f;
  route_hru_to_pond_daily();
  // 0.2191 ha of water: seepage 10.516 m3, evaporation 6.573 m3; (2982.91 - 2500) / 10 m3.
  const float daily = pond_outflow_day;
  EXPECT_NEAR(daily, 48.291f, 2e-3f);

  SetUp();
  rainfall_runoff_routing_option = 3;
  hru_precipitation(3) = 0.0f;
  yields(3, 0.0f, 0.0f, 0.0f, 0.0f);
  pnd_volume(3) = 3000.0f;
  hru_subbasin_fraction(3) = 1.0f;  // the step area takes no subbasin share: the same 0.548 ha both ways
  hru_step_precipitation(3, 1) = hru_step_precipitation(3, 2) = 0.0f;
  runoff_step_day(1) = runoff_step_day(2) = 0.0f;
  pnd_area_volume_coef(3) = 0.004f;
  route_hru_to_pond_substep();
  EXPECT_NEAR(pnd_volume(3), 3000.0f - pond_evap_day - pond_seepage_day - pond_outflow_day, 1e-3f);
  EXPECT_GT(pond_outflow_day, 0.95f * 48.0f);
  EXPECT_LT(pond_outflow_day, 1.05f * 48.0f);
}

}  // namespace
}  // namespace velk::test
