// The subbasin totals: what the HRUs yield reaches the subbasin's storage column whole, by day
// and by sub-daily step, and the unit hydrograph keeps what it routes beyond the day.
#include <gtest/gtest.h>

#include <cmath>

#include "land_day_fixture.hpp"
#include "land_phase/land_day_helpers.hpp"
#include "land_phase/land_phase.hpp"
#include "model_state/model_state.hpp"
#include "run_control/run_control.hpp"

namespace velk::test {
namespace {

class SubbasinTotals : public LandFixture {
 protected:
  // Closes the day of HRU h as the land day would, position `position` in its subbasin.
  static void close(int32_t h, int32_t position) {
    current_hru = h;
    hru_in_subbasin = position;
    close_hru_day();
  }
};

TEST_F(SubbasinTotals, ColumnHoldsTheHruYieldsWholeInCubicMetresTonnesAndKilograms) {
  sub_vegetated_fraction(1) =
      0.5f;  // half the land without vegetation: depths are not scaled by it
  command_num1 = 1;
  command_out_store = 3;
  struct Hru {
    float surface, lateral, groundwater, sediment, sand, nitrate, air_temperature;
  };
  // HRUs of 20, 30 and 50 ha
  const Hru hrus[3] = {{6.0f, 2.0f, 2.0f, 3.0f, 1.0f, 0.5f, 10.0f},
                       {1.0f, 1.0f, 2.0f, 1.5f, 0.5f, 0.2f, 20.0f},
                       {0.0f, 1.0f, 1.0f, 0.5f, 0.1f, 0.1f, 30.0f}};
  for (int32_t h = 1; h <= 3; ++h) {
    const Hru& u = hrus[h - 1];
    surq_day = u.surface;
    hru_lateral_flow(h) = u.lateral;
    hru_gw_flow(h) = u.groundwater;
    hru_water_yield(h) = u.surface + u.lateral + u.groundwater;
    hru_sediment_yield(h) = u.sediment;
    hru_sand_yield(h) = u.sand;
    hru_surface_no3(h) = u.nitrate;
    TMP_AV(h) = u.air_temperature;
    hru_pending_irrigation(h) = 3.0f;
    close(h, static_cast<int32_t>(h));
  }
  // water: 10 mm x 20 ha + 4 mm x 30 ha + 2 mm x 50 ha, 10 m3 per mm and ha
  EXPECT_NEAR(route_store(2, 3), 4200.0f, 0.01f);
  EXPECT_NEAR(route_store(29, 3), 1500.0f, 0.01f);  // surface part
  EXPECT_NEAR(route_store(30, 3), 1200.0f, 0.01f);  // lateral part
  EXPECT_NEAR(route_store(32, 3), 1500.0f, 0.01f);  // groundwater part
  EXPECT_NEAR(route_store(3, 3), 5.0f, 1.0e-5f);    // sediment: the plain sum of tonnes
  EXPECT_NEAR(route_store(23, 3), 1.6f, 1.0e-5f);
  // nitrate: 0.5 kg/ha x 20 ha + 0.2 x 30 + 0.1 x 50, with the groundwater and lateral floors
  EXPECT_NEAR(route_store(6, 3), 21.0f, 1.0e-4f);
  // flow-weighted water temperature: (2 x 12.5 + 1.2 x 20 + 1 x 27.5) / 4.2
  EXPECT_NEAR(route_store(1, 3), 18.214286f, 1.0e-4f);
  EXPECT_EQ(route_store(31, 3), 0.0f);
  EXPECT_EQ(route_store(8, 3), 0.0f);
  EXPECT_NEAR(sub_month_sums(4, 1), 4.2f, 1.0e-5f);   // water yield (mm over the subbasin)
  EXPECT_NEAR(sub_month_sums(7, 1), 0.05f, 1.0e-6f);  // sediment, t/ha
  for (int32_t h = 1; h <= 3; ++h) {
    EXPECT_EQ(hru_pending_irrigation(h), 0.0f);
    EXPECT_EQ(hru_previous_mean_temperature(h), hrus[h - 1].air_temperature);
  }
}

// A harvest on HRU 2 is that HRU's and that day's only: the next HRU and the next day see none,
// whether or not a daily line was written.
TEST_F(SubbasinTotals, HarvestYieldIsClearedWithTheHruDay) {
  command_num1 = 1;
  for (int32_t h = 1; h <= 3; ++h) {
    if (h == 2) harvest_yield_day = 3710.0f;
    if (h == 3) {
      EXPECT_EQ(harvest_yield_day, 0.0f);
    }
    close(h, h);
  }
  EXPECT_EQ(harvest_yield_day, 0.0f);
  command_num1 = 2;
  harvest_yield_day = 8428.0f;
  close(4, 1);
  EXPECT_EQ(harvest_yield_day, 0.0f);
}

TEST_F(SubbasinTotals, StepColumnsCarryTheStepSedimentUnweighted) {
  rainfall_runoff_routing_option = 2;
  command_num1 = 1;
  command_out_store = 1;
  sub_unit_hydrograph_steps(1) = 1;
  sub_unit_hydrograph(1, 1) = 1.0f;
  const float step_sediment[3][2] = {{1.0f, 0.0f}, {0.0f, 2.0f}, {0.5f, 0.5f}};
  for (int32_t h = 1; h <= 3; ++h) {
    hru_step_sediment_yield(h, 1) = step_sediment[h - 1][0];
    hru_step_sediment_yield(h, 2) = step_sediment[h - 1][1];
    hru_sediment_yield(h) = step_sediment[h - 1][0] + step_sediment[h - 1][1];
    runoff_step_day(1) = 1.0f;
    runoff_step_day(2) = 1.0f;
    surq_day = 2.0f;
    hru_water_yield(h) = 2.0f;
    close(h, h);
  }
  EXPECT_FLOAT_EQ(route_store_step(3, 1, 1), 1.5f);
  EXPECT_FLOAT_EQ(route_store_step(3, 1, 2), 2.5f);
  EXPECT_FLOAT_EQ(route_store_step(3, 1, 1) + route_store_step(3, 1, 2), route_store(3, 1));
  // the step water is the routed runoff: 1 mm a step over the 100 ha subbasin
  EXPECT_NEAR(route_store_step(2, 1, 1) + route_store_step(2, 1, 2), route_store(2, 1), 0.01f);
}

// Seven equal ordinates (the longest unit hydrograph of two steps, 3 x 2 + 1): a day's runoff
// spreads over four days and none of it is lost.
TEST_F(SubbasinTotals, UnitHydrographConservesTheRoutedRunoffOverDays) {
  rainfall_runoff_routing_option = 2;
  command_num1 = 2;
  command_out_store = 2;
  sub_unit_hydrograph_steps(2) = 7;
  for (int32_t j = 1; j <= 7; ++j) sub_unit_hydrograph(2, j) = 1.0f / 7.0f;
  const float expected[4][2] = {{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
  float routed = 0.0f;
  for (int32_t day = 0; day < 4; ++day) {
    reset_day_state();
    runoff_step_day(1) = day == 0 ? 7.0f : 0.0f;
    runoff_step_day(2) = 0.0f;
    hru_step_sediment_yield(4, 1) = day == 0 ? 0.7f : 0.0f;
    hru_step_sediment_yield(4, 2) = 0.0f;
    close(4, 1);
    for (int32_t k = 1; k <= 2; ++k) {
      EXPECT_NEAR(sub_step_surface_runoff(2, k), expected[day][k - 1], 1.0e-5f) << day << " " << k;
      EXPECT_NEAR(sub_step_sediment(2, k), 0.1f * expected[day][k - 1], 1.0e-6f);
      routed += sub_step_surface_runoff(2, k);
    }
  }
  EXPECT_NEAR(routed, 7.0f, 1.0e-5f);
  for (int32_t j = 1; j <= 7; ++j) EXPECT_NEAR(sub_step_runoff_carryover(2, j), 0.0f, 1.0e-6f);
}

// Sub-daily routing: a step's water is its routed runoff plus its share of the yield beside the
// surface runoff (here 2 mm of lateral flow, 1 mm a step); yesterday's 1 mm carried over joins
// step 1. The day's column is what the steps carry (7 mm, not the land's 6 mm), and its loads go
// to the steps in the shares of their water, 5/7 and 2/7.
TEST_F(SubbasinTotals, HourlyDayColumnIsWhatItsStepsCarry) {
  rainfall_runoff_routing_option = 3;
  command_num1 = 2;
  command_out_store = 2;
  sub_unit_hydrograph_steps(2) = 1;
  sub_unit_hydrograph(2, 1) = 1.0f;
  sub_step_runoff_carryover(2, 1) = 1.0f;
  runoff_step_day(1) = 3.0f;
  runoff_step_day(2) = 1.0f;
  surq_day = 4.0f;
  hru_lateral_flow(4) = 2.0f;
  hru_water_yield(4) = 6.0f;
  hru_surface_no3(4) = 1.0f;
  close(4, 1);
  const float per_mm = route_store_step(29, 2, 2);  // step 2's 1 mm of surface runoff
  ASSERT_GT(per_mm, 0.0f);
  EXPECT_NEAR(route_store_step(2, 2, 1), 5.0f * per_mm, 1e-3f * per_mm);
  EXPECT_NEAR(route_store_step(2, 2, 2), 2.0f * per_mm, 1e-3f * per_mm);
  EXPECT_NEAR(route_store(2, 2), 7.0f * per_mm, 1e-3f * per_mm);
  EXPECT_NEAR(route_store(29, 2), 5.0f * per_mm, 1e-3f * per_mm);
  EXPECT_NEAR(route_store_step(30, 2, 1), 0.5f * route_store(30, 2), 1e-5f * per_mm);
  EXPECT_GT(route_store(6, 2), 0.0f);
  EXPECT_NEAR(route_store_step(6, 2, 1), route_store(6, 2) * 5.0f / 7.0f, 1e-5f * route_store(6, 2));
  EXPECT_NEAR(route_store_step(6, 2, 2), route_store(6, 2) * 2.0f / 7.0f, 1e-5f * route_store(6, 2));
  // The pass totals take the day's column as the steps made it.
  EXPECT_NEAR(route_store_sum(1, 2), route_store(2, 2), 1e-3f * per_mm);
}

TEST_F(SubbasinTotals, WaterBodyHandsOnItsRainLessItsEvaporation) {
  current_hru = 4;
  TMP_AV(4) = 20.0f;
  hru_solar_radiation(4) = 20.0f;
  // slope of the vapour pressure curve at 20 deg C: exp(21.255 - 5304 / 293.15) x 5304 / 293.15^2
  // = 1.457498 (mb per deg C); PET = 20 x 0.92 / 2.44 x 1.28 x 1.457498 / (1.457498 + 0.68)
  // = 6.581732 mm, and the open water evaporates 0.7 of it, 4.607212 mm, when it has the water.
  struct Case {
    float rain, et, yield;
  };
  for (const Case& c : {Case{10.0f, 4.607212f, 5.392788f}, Case{1.0f, 1.0f, 0.0f},
                        Case{0.0f, 0.0f, 0.0f}}) {
    SCOPED_TRACE(c.rain);
    precip_day = c.rain;
    evaporate_water_hru();
    EXPECT_NEAR(pet_day, 6.581732f, 1.0e-4f);
    EXPECT_FLOAT_EQ(albedo_day, 0.08f);
    EXPECT_NEAR(et_day, c.et, 1.0e-4f);
    EXPECT_NEAR(hru_water_yield(4), c.yield, 1.0e-4f);
    EXPECT_EQ(surq_day, hru_water_yield(4));
    // it gives off no more than it receives
    EXPECT_FLOAT_EQ(et_day + hru_water_yield(4), c.rain);
  }
}

TEST_F(SubbasinTotals, ConcentrationCapsScaleAGroupDownToItsLimit) {
  current_hru = 1;             // 20 ha
  hru_water_yield(1) = 10.0f;  // 1 kg/ha in 10 mm is 10 mg/L
  // sediment 5 t: 1000 x 10 x 5 / 20 = 2500 mg/L against 100: its classes scale with it by 0.04
  hru_sediment_yield(1) = 5.0f;
  hru_sand_yield(1) = 1.0f;
  hru_silt_yield(1) = 2.0f;
  hru_clay_yield(1) = 1.0f;
  hru_small_aggregate_yield(1) = 0.5f;
  hru_large_aggregate_yield(1) = 0.5f;
  hru_max_sed_conc(1) = 100.0f;
  // nitrate 0.2 + 0.1 + 0.05 + 0.15 = 0.5 kg/ha, 5 mg/L against 1: each part times 0.2
  hru_surface_no3(1) = 0.2f;
  hru_lateral_no3(1) = 0.1f;
  hru_tile_no3(1) = 0.05f;
  hru_gw_no3(1) = 0.15f;
  hru_max_no3_conc(1) = 1.0f;
  // soluble P 3 mg/L with a limit of 0: no limit
  hru_surface_solp(1) = 0.2f;
  hru_gw_solp(1) = 0.1f;
  hru_max_solp_conc(1) = 0.0f;
  // organic N 5 mg/L, within its limit of 8
  hru_organic_n_yield(1) = 0.5f;
  hru_max_orgn_conc(1) = 8.0f;
  // sediment P 0.3 + 0.1 + 0.1 = 5 mg/L against 2: each part times 0.4
  hru_organic_p_yield(1) = 0.3f;
  hru_sediment_active_p(1) = 0.1f;
  hru_sediment_stable_p(1) = 0.1f;
  hru_max_sed_p_conc(1) = 2.0f;
  cap_yield_concentrations();
  struct Expected {
    const char* what;
    float value, expected;
  };
  const Expected table[] = {
      {"sediment", hru_sediment_yield(1), 0.2f},  // 100 mg/L in 10 mm over 20 ha
      {"sand", hru_sand_yield(1), 0.04f},
      {"silt", hru_silt_yield(1), 0.08f},
      {"clay", hru_clay_yield(1), 0.04f},
      {"small aggregates", hru_small_aggregate_yield(1), 0.02f},
      {"large aggregates", hru_large_aggregate_yield(1), 0.02f},
      {"surface nitrate", hru_surface_no3(1), 0.04f},
      {"lateral nitrate", hru_lateral_no3(1), 0.02f},
      {"tile nitrate", hru_tile_no3(1), 0.01f},
      {"groundwater nitrate", hru_gw_no3(1), 0.03f},
      {"surface soluble P", hru_surface_solp(1), 0.2f},
      {"groundwater soluble P", hru_gw_solp(1), 0.1f},
      {"organic N", hru_organic_n_yield(1), 0.5f},
      {"organic P", hru_organic_p_yield(1), 0.12f},
      {"active sediment P", hru_sediment_active_p(1), 0.04f},
      {"stable sediment P", hru_sediment_stable_p(1), 0.04f},
  };
  for (const Expected& e : table) EXPECT_NEAR(e.value, e.expected, 1.0e-6f) << e.what;
  // the capped nitrate is the limit: 0.1 kg/ha in 10 mm is 1 mg/L
  EXPECT_NEAR(hru_surface_no3(1) + hru_lateral_no3(1) + hru_tile_no3(1) + hru_gw_no3(1), 0.1f, 1.0e-6f);

  hru_water_yield(1) = 0.1f;  // at 0.1 mm the caps do not run
  hru_sediment_yield(1) = 5.0f;
  cap_yield_concentrations();
  EXPECT_EQ(hru_sediment_yield(1), 5.0f);
}

TEST(ConcentrationCapRatio, IsOneWithinTheLimitOrWithoutOne) {
  struct Case {
    float concentration, limit, ratio;
  };
  for (const Case& c : {Case{5.0f, 1.0f, 0.2f}, Case{1.0f, 1.0f, 1.0f}, Case{0.5f, 1.0f, 1.0f},
                        Case{5.0f, 0.0f, 1.0f}, Case{0.0f, 0.0f, 1.0f}})
    EXPECT_FLOAT_EQ(concentration_cap_ratio(c.concentration, c.limit), c.ratio)
        << c.concentration << " mg/L against " << c.limit;
}

// The hourly curve takes the day's minimum at 3:00 and its maximum at 15:00.
TEST_F(SubbasinTotals, HourlyTemperatureCurve) {
  TMP_MN(1) = 4.0f;
  TMP_MX(1) = 20.0f;
  EXPECT_NEAR(interpolate_hourly_temperature(3.0f, 1), 4.0f, 1.0e-4f);
  EXPECT_NEAR(interpolate_hourly_temperature(15.0f, 1), 20.0f, 1.0e-4f);
  EXPECT_NEAR(interpolate_hourly_temperature(9.0f, 1), 12.0f, 1.0e-3f);
  TMP_MN(1) = -10.0f;  // not at 3:00: the curve keeps the stored minimum
  EXPECT_NEAR(interpolate_hourly_temperature(3.5f, 1),
              4.0f + 16.0f * (1.0f + std::cos(0.2618f * -11.5f)) / 2.0f, 1.0e-4f);
}

// Hourly town HRU 2 on a storm, after its lag: its soil's steps carry 0.3 and 0.1 t, the street
// dirt washed off its impervious area 0.05 and 0.15 t; a filter strip halves the day's 0.8 t.
// The steps follow the strip (soil 0.15 and 0.05, wash-off 0.025 and 0.075), and the day is what
// they carry: 0.2 + 0.1 = 0.3 t, the soil's classes scaled from 0.4 to 0.2 t, the dirt as silt.
TEST_F(SubbasinTotals, OnStepsAnHrusDaySedimentIsWhatItsStepsCarry) {
  rainfall_runoff_routing_option = 3;
  const int32_t h = 2;
  hru_step_sediment_yield(h, 1) = 0.3f;
  hru_step_sediment_yield(h, 2) = 0.1f;
  hru_step_urban_sediment(1) = 0.05f;
  hru_step_urban_sediment(2) = 0.15f;
  hru_sand_yield(h) = 0.1f;
  hru_silt_yield(h) = 0.2f;
  hru_clay_yield(h) = 0.1f;
  hru_small_aggregate_yield(h) = 0.0f;
  hru_large_aggregate_yield(h) = 0.0f;
  hru_sediment_yield(h) = 0.4f;  // the strip took half of 0.8 t
  follow_day_sediment_on_steps(h, 0.8f);
  EXPECT_FLOAT_EQ(hru_step_sediment_yield(h, 1), 0.15f);
  EXPECT_FLOAT_EQ(hru_step_sediment_yield(h, 2), 0.05f);
  EXPECT_FLOAT_EQ(hru_step_urban_sediment(1), 0.025f);
  EXPECT_FLOAT_EQ(hru_step_urban_sediment(2), 0.075f);
  take_hru_day_sediment_from_steps(h);
  EXPECT_FLOAT_EQ(hru_sediment_yield(h), 0.3f);
  EXPECT_FLOAT_EQ(hru_sand_yield(h), 0.05f);
  EXPECT_FLOAT_EQ(hru_silt_yield(h), 0.2f);
  EXPECT_FLOAT_EQ(hru_clay_yield(h), 0.05f);
  // by day the steps are not the HRU's: nothing follows the day
  rainfall_runoff_routing_option = 1;
  hru_sediment_yield(h) = 0.1f;
  follow_day_sediment_on_steps(h, 0.3f);
  EXPECT_FLOAT_EQ(hru_step_sediment_yield(h, 1), 0.15f);
}

}  // namespace
}  // namespace velk::test
