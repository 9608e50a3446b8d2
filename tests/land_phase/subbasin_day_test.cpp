// The subbasin command's day over its HRUs, and the landscape routing's storages.
#include <gtest/gtest.h>

#include <cmath>

#include "land_day_fixture.hpp"
#include "land_phase/land_phase.hpp"
#include "model_state/model_state.hpp"

namespace velk::test {
namespace {

class SubbasinDay : public LandFixture {
 protected:
  void SetUp() override {
    LandFixture::SetUp();
    plant_db_code(2) = "WATR";
    plant_db_code(1) = "CORN";
    hru_plant_id(1) = 1;
    hru_plant_id(2) = 2;  // HRU 2 is open water
    for (int32_t h = 1; h <= 3; ++h) {
      hru_surface_lag_factor(h) = 1.0f;
      hru_lateral_lag(h) = 1.0f;
      hru_tile_lag_factor(h) = 1.0f;
      hru_precipitation(h) = 10.0f;
    }
    TMP_AV(2) = 20.0f;
    hru_solar_radiation(2) = 20.0f;
    // land HRUs 1 and 3: groundwater and lateral flow of the day as the water Parts leave them
    hru_gw_flow(1) = 2.0f;
    hru_lateral_flow(1) = 1.0f;
    hru_gw_flow(3) = 1.0f;
    command_num1 = 1;
    command_out_store = 5;
    command_count = 3;
    ic(1) = 5;
    ic(2) = 7;
    ic(3) = 0;
  }
};

TEST_F(SubbasinDay, EveryHruReachesTheSubbasinColumn) {
  hru_irrigation_applied(1) = 4.0f;
  hru_precipitation(1) = 0.0f;  // a dry day on HRU 1: its retention follows by hand
  cn_method = 2;
  cn_retention_cap = 0.4f;
  hru_cn_retention(1) = 100.0f;
  hru_cn_retention_max(1) = 200.0f;
  run_subbasin_land_day();
  // whatever the water processes made of the day, each HRU's yield reaches the column whole
  float water = 0.0f, surface = 0.0f, sediment = 0.0f;
  for (int32_t h = 1; h <= 3; ++h) {
    water += hru_water_yield(h) * 10.0f * hru_area_ha(h);
    surface += (h == 2 ? hru_water_yield(h) : hru_surface_runoff_day(h)) * 10.0f * hru_area_ha(h);
    sediment += hru_sediment_yield(h);
  }
  EXPECT_GT(water, 0.0f);
  EXPECT_NEAR(route_store(2, 5), water, 1.0e-3f * water);
  EXPECT_NEAR(route_store(29, 5), surface, 1.0e-3f * (1.0f + surface));
  EXPECT_NEAR(route_store(3, 5), sediment, 1.0e-5f);
  EXPECT_EQ(route_store_sum(1, 5), route_store(2, 5));  // the day enters the pass totals once
  // the open water hands on its rain less 70 % of its PET of 6.581732 mm (20 MJ/m2, 20 deg C)
  EXPECT_NEAR(hru_water_yield(2), 10.0f - 0.7f * 6.581732f, 1.0e-4f);
  EXPECT_EQ(current_hru, 4);
  EXPECT_EQ(hru_in_subbasin, 4);
  EXPECT_EQ(hru_irrigation_applied(1), 0.0f);
  EXPECT_EQ(mgt_crop_index(1), 1);
  EXPECT_EQ(rotation_plant_id(1, 2), 2);
  // retention 100 + 1 mm of lateral flow on a dry day without PET, capped at 0.4 x 200
  EXPECT_FLOAT_EQ(hru_cn_retention(1), 80.0f);
  EXPECT_EQ(hru_cn_retention(2), 0.0f);  // the water body runs none of the land steps
}

// The oxygen, CBOD and chlorophyll-a of a land HRU's water are those of its yield of the day:
// water at 5 + 0.75 x 0 deg C holds 12.77 mg/L of oxygen at saturation (solubility tables), less
// what its CBOD takes, and the column carries that oxygen.
TEST_F(SubbasinDay, WaterQualityOfTheYieldFollowsTheDaysYield) {
  for (int32_t h = 1; h <= 3; ++h) TMP_AV(h) = 0.0f;
  TMP_AV(2) = 20.0f;
  runoff_chla_factor = 1.0f;
  run_subbasin_land_day();
  const float q = hru_water_yield(1);
  ASSERT_GT(q, 1.0e-4f);
  EXPECT_NEAR(hru_runoff_dissolved_oxygen(1), 12.77f * std::exp(-0.1f * hru_runoff_cbod(1)), 0.01f);
  EXPECT_NEAR(hru_runoff_chlorophyll(1), (hru_organic_n_yield(1) + hru_surface_no3(1)) * 100.0f / q, 1.0e-5f);
  // at least HRU 1's yield, not from its surface runoff, at saturation: q x 10 x 20 ha x 12.77 g/m3
  EXPECT_GE(route_store(17, 5), (q - hru_surface_runoff_day(1)) * 200.0f * 12.77f * 0.001f * 0.999f);
  EXPECT_GT(route_store(17, 5), 0.0f);
}

// The landscape routing writes its storages above the largest storage of the configuration (7)
// and its command-table entries after the last command line (3), and the subbasin's result goes
// into the subbasin command's own storage (5), not into storage 1.
TEST_F(SubbasinDay, LandscapeRoutingUsesItsOwnStoragesAndFillsTheCommandsStorage) {
  sub_landscape_routing_flag(1) = 1;
  for (int32_t h = 1; h <= 3; ++h) SlpLgth(h) = 40.0f;
  unit_area_km2(1, 1) = 0.4f;
  for (int32_t k = 1; k <= 33; ++k) route_store(k, 1) = -1.0f;
  for (int32_t h = 1; h <= 3; ++h) hru_landscape_unit_code(h) = h == 3 ? 1 : 0;  // the lowland
  run_subbasin_land_day();
  for (int32_t k = 1; k <= 33; ++k) {
    EXPECT_EQ(route_store(k, 5), route_store(k, 11)) << k;  // storage B + 3, slot by slot
    EXPECT_EQ(route_store(k, 1), -1.0f) << k;
  }
  EXPECT_EQ(ic(4), 8);
  EXPECT_EQ(inum1(4), 1);
  EXPECT_EQ(inum2(4), 1);
  EXPECT_EQ(ic(6), 10);
  EXPECT_EQ(inum2(6), 8);
  EXPECT_EQ(inum3(6), 1);
  EXPECT_EQ(ic(7), 11);
  EXPECT_EQ(inum1(7), 10);
  EXPECT_EQ(inum2(7), 9);
  EXPECT_EQ(ic(3), 0);  // the configuration's own lines are untouched
  // the pass totals of the subbasin's storage hold the column it hands on, not the one before
  EXPECT_EQ(route_store_sum(1, 5), route_store(2, 5));
  EXPECT_EQ(route_store_sum(2, 5), route_store(3, 5));
  EXPECT_EQ(command_out_store, 11);
  EXPECT_FLOAT_EQ(unit_area_km2(1, 2), hru_area_km2(3));  // the area of the lowland's HRUs
  EXPECT_FLOAT_EQ(unit_slope_length(1, 2), 40.0f);
  EXPECT_FLOAT_EQ(unit_width(1, 2), 0.4f * 100.0f / 40.0f);
  EXPECT_FLOAT_EQ(unit_transport_coef(1, 2), 50.0f);
}

TEST_F(SubbasinDay, LandscapeRoutingWithoutSlopeLengthIsSkipped) {
  sub_landscape_routing_flag(1) = 1;
  route_store(2, 11) = 99.0f;
  run_subbasin_land_day();
  EXPECT_GT(route_store(2, 5), 0.0f);
  EXPECT_NE(route_store(2, 5), 99.0f);
  EXPECT_EQ(command_out_store, 5);
}

}  // namespace
}  // namespace velk::test
