// The set-up of the subbasin day and of each HRU's day.
#include <gtest/gtest.h>

#include "land_day_fixture.hpp"
#include "land_phase/land_phase.hpp"
#include "land_phase/practices/urban_bmp_records.hpp"
#include "model_state/model_state.hpp"

namespace velk::test {
namespace {

using DaySetup = LandFixture;

// Under sub-daily routing, where the HRU's steps hold rain and sediment.
TEST_F(DaySetup, ResetClearsTheDayAndLoadsTheHrusRainOnly) {
  rainfall_runoff_routing_option = 3;
  surq_day = 4.0f;
  pond_sed_in_day = 2.0f;
  runoff_step_day(2) = 1.0f;
  hru_step_sediment_yield(2, 1) = 5.0f;
  hru_step_sediment_yield(3, 1) = 7.0f;  // another HRU's steps keep their values
  hru_precipitation(2) = 9.0f;
  hru_step_precipitation(2, 1) = 4.0f;
  hru_step_precipitation(2, 2) = 5.0f;
  current_hru = 2;
  reset_hru_day();
  EXPECT_EQ(surq_day, 0.0f);
  EXPECT_EQ(pond_sed_in_day, 0.0f);
  EXPECT_EQ(runoff_step_day(2), 0.0f);
  EXPECT_EQ(precip_day, 9.0f);
  EXPECT_EQ(hru_step_sediment_yield(2, 1), 0.0f);
  EXPECT_EQ(hru_step_sediment_yield(3, 1), 7.0f);
  // the step rain sits between a leading and a trailing 0
  const float steps[4] = {0.0f, 4.0f, 5.0f, 0.0f};
  for (int32_t i = 1; i <= 4; ++i) EXPECT_EQ(precip_step_day(i), steps[i - 1]) << i;
}

// Under daily routing nothing writes the step rain and nothing reads the step sediment: the
// reset leaves both rows alone, and the day's step rain stays zero.
TEST_F(DaySetup, DailyRoutingLeavesTheStepRowsAlone) {
  hru_step_sediment_yield(2, 1) = 5.0f;
  hru_step_precipitation(2, 1) = 4.0f;
  precip_step_day(2) = 3.0f;
  current_hru = 2;
  reset_hru_day();
  EXPECT_EQ(hru_step_sediment_yield(2, 1), 5.0f);
  EXPECT_EQ(precip_step_day(2), 0.0f);
}

// Steps of 500 minutes: 8.5 mm is exactly 0.017 mm/min and counts as dry.
TEST_F(DaySetup, SubbasinStepsTrackRainStorageAndPumping) {
  rainfall_runoff_routing_option = 2;  // sub-daily rain, so the HRU's steps hold some
  step_minutes = 500;
  surface_storage_max = 10.0f;
  sub_previous_day_pet(1) = 4.0f;
  sub_step_hours_since_rain(1, 2) = 5.0f;  // yesterday's last step
  hru_step_precipitation(1, 1) = 8.5f;
  hru_step_precipitation(1, 2) = 9.0f;
  sub_ri_count(1) = 1;
  sub_ri_runoff_fraction(1, 1) = 1.0f;
  sub_ri_volume(1, 1) = 200.0f;
  sub_ri_water_volume(1, 1) = 100.0f;
  sub_ri_pump_volume(1, 1) = 30.0f;
  current_hru = 1;
  prepare_subbasin_substeps();
  EXPECT_FLOAT_EQ(sub_step_hours_since_rain(1, 0), 5.0f);
  EXPECT_FLOAT_EQ(sub_step_hours_since_rain(1, 1), 5.0f + 500.0f / 60.0f);
  EXPECT_EQ(sub_step_hours_since_rain(1, 2), 0.0f);
  EXPECT_FLOAT_EQ(surface_storage, 1.0f);  // full, refilled to its top, then 9 mm taken
  EXPECT_FLOAT_EQ(sub_ri_step_pumped_volume(1, 1), 30.0f);  // 13.3 h dry
  EXPECT_EQ(sub_ri_step_pumped_volume(1, 2), 0.0f);
  EXPECT_FLOAT_EQ(sub_ri_step_pumped_total(1), 30.0f);
  EXPECT_EQ(sub_ri_water_volume(1, 1), 100.0f);  // the plan does not change the basin

  // Each subbasin keeps its own surface storage: subbasin 2 is still full.
  current_hru = 4;
  prepare_subbasin_substeps();
  EXPECT_FLOAT_EQ(surface_storage, 10.0f);
  EXPECT_EQ(sub_ri_step_pumped_total(1), 0.0f);
  current_hru = 1;
  hru_step_precipitation(1, 2) = 0.0f;
  prepare_subbasin_substeps();
  EXPECT_FLOAT_EQ(surface_storage, 5.0f);  // 1 mm + two dry steps of 4 / 2 mm
}

// A basin pumps only on a day it is routed: none once the last rain lies 96 hours back, none
// before it operates.
TEST_F(DaySetup, BasinsThatAreNotRoutedPumpNothing) {
  step_minutes = 720;
  sub_ri_count(1) = 1;
  sub_ri_runoff_fraction(1, 1) = 1.0f;
  sub_ri_volume(1, 1) = 200.0f;
  sub_ri_water_volume(1, 1) = 100.0f;
  sub_ri_pump_volume(1, 1) = 30.0f;
  struct Case {
    float hours_before, start_year, pumped;
  };
  // 24 dry hours more: 108 h at the day's end; 60 h and a start in 2002; 60 h and working
  for (const Case c : {Case{84.0f, 0.0f, 0.0f}, Case{48.0f, 2002.0f, 0.0f}, Case{48.0f, 0.0f, 60.0f}}) {
    sub_step_hours_since_rain(1, 2) = c.hours_before;
    sub_ri_start_year(1, 1) = c.start_year;
    current_hru = 1;
    prepare_subbasin_substeps();
    EXPECT_FLOAT_EQ(sub_ri_step_pumped_total(1) + sub_ri_step_pumped_total(2), c.pumped)
        << c.hours_before << " " << c.start_year;
  }
}

// A dry day whose evaporation the basin's water cannot bear: two 12-hour steps, a basin of
// 1000 m2 holding 20 m3 that pumps at most 12 m3 a step and evaporates at the subbasin's
// potential evapotranspiration of the day before, 10 mm: 720 x 1 x 1000 x 10 / 1000 / 1440 =
// 5 m3 a step. Step 1 pumps 12 and leaves 20 - 12 - 5 = 3; step 2 pumps those 3. A plan that
// stepped with other losses (none, say: 12 + 8 = 20 m3) would water the HRUs with 5 m3 the basin
// never had; the basin's routing pumps exactly the plan, step by step, and ends empty.
TEST_F(DaySetup, TheBasinPumpsExactlyWhatThePlanWatersTheHrusWith) {
  sub_previous_day_pet(1) = 10.0f;
  sub_step_hours_since_rain(1, 2) = 48.0f;
  sub_ri_count(1) = 1;
  sub_ri_runoff_fraction(1, 1) = 1.0f;
  sub_ri_surface_area(1, 1) = 1000.0f;
  sub_ri_volume(1, 1) = 100.0f;
  sub_ri_depth(1, 1) = 1.0f;
  sub_ri_evaporation_factor(1, 1) = 1.0f;
  sub_ri_water_volume(1, 1) = 20.0f;
  sub_ri_pump_volume(1, 1) = 12.0f;
  current_hru = 1;
  prepare_subbasin_substeps();
  EXPECT_FLOAT_EQ(sub_ri_step_pumped_total(1), 12.0f);
  EXPECT_FLOAT_EQ(sub_ri_step_pumped_total(2), 3.0f);

  static DeviceRecord water, sediment;  // no inflow
  route_ri_basin(1, 1, 2, 100.0f, water, sediment);
  const float m3_per_mm = 10.0f * 100.0f;
  for (int32_t k = 1; k <= 2; ++k)
    EXPECT_FLOAT_EQ(water.out[k] * m3_per_mm, sub_ri_step_pumped_total(k)) << k;
  EXPECT_FLOAT_EQ(water.evaporated, 5.0f);
  EXPECT_EQ(sub_ri_water_volume(1, 1), 0.0f);
}

}  // namespace
}  // namespace velk::test
