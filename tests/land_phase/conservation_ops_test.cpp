// Scheduled conservation operations: each code changes what it names on its date and only then,
// dates out of order are passed over, and the bankfull geometry of a grassed waterway.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "land_day_fixture.hpp"
#include "land_phase/land_phase.hpp"
#include "land_phase/practices/practices.hpp"
#include "model_state/model_state.hpp"

namespace velk::test {
namespace {

class ConservationOps : public LandFixture {
 protected:
  // HRU 2 of 25 ha on a 5% slope, with four soil layers.
  void SetUp() override {
    LandFixture::SetUp();
    current_hru = 2;
    current_year = 2003;
    day_of_year = 91;
    hru_slope(2) = 0.05f;
    hru_area_km2(2) = 0.25f;
    SlpLgth(2) = 50.0f;
    USLE_K(2) = 0.3f;
    USLE_P(2) = 0.8f;
    USLE_LS(2) = 1.0f;
    hru_usle_fixed_product(2) = 2.0f;
    CN2(2) = 75.0f;
    TimeConc(2) = 2.0f;
    hru_overland_concentration_time(2) = 0.5f;
    hru_soil_layer_count(2) = 3;
    sol_depth(1, 2) = 10.0f;
    sol_depth(2, 2) = 300.0f;
    sol_depth(3, 2) = 1500.0f;
    hru_tile_layer(2) = 0;
  }
  // One operation of `code` in slot 1 of HRU 2 on 1 April 2003.
  static void schedule(int32_t code, int32_t slot = 1, int32_t year = 2003, int32_t day = 91) {
    sched_op_code(slot, 2) = code;
    sched_op_year(slot, 2) = year;
    sched_op_day(slot, 2) = day;
  }
};

TEST_F(ConservationOps, EachCodeChangesWhatItNamesOnItsDate) {
  struct Case {
    int32_t code;
    std::function<void()> set;
    std::function<void()> check;
  };
  const Case cases[] = {
      {1,  // terraces: m = 0.5 on a 5% slope, LS = 0.5308 at 30 m, product 11.8 x 0.3 x 0.5 x LS
       [] { sched_terrace_slope_length(1, 2) = 30.0f; sched_terrace_usle_p(1, 2) = 0.5f; sched_terrace_cn(1, 2) = 70.0f; },
       [] {
         EXPECT_NEAR(USLE_LS(2), 0.530756f, 1e-5f);
         EXPECT_NEAR(hru_usle_fixed_product(2), 0.939438f, 1e-5f);
         EXPECT_FLOAT_EQ(CN2(2), 70.0f);
         EXPECT_FLOAT_EQ(USLE_P(2), 0.8f);
       }},
      {1,  // a terrace without a curve number keeps the present one
       [] { sched_terrace_slope_length(1, 2) = 30.0f; sched_terrace_usle_p(1, 2) = 0.5f; },
       [] { EXPECT_FLOAT_EQ(CN2(2), 75.0f); }},
      {2,  // tile drains at 900 mm lie in layer 3; a 48 h lag releases 1 - exp(-0.5)
       [] { sched_op_tile_depth(1, 2) = 900.0f; sched_op_tile_lag_time(1, 2) = 48.0f; sched_op_tile_drain_time(1, 2) = 24.0f; sched_op_impervious_layer_depth(1, 2) = 6000.0f; },
       [] {
         EXPECT_EQ(hru_tile_layer(2), 3);
         EXPECT_NEAR(hru_tile_lag_factor(2), 0.3934693f, 1e-6f);
         EXPECT_FLOAT_EQ(hru_tile_drain_time(2), 24.0f);
         EXPECT_FLOAT_EQ(hru_impervious_layer_depth(2), 6000.0f);
       }},
      {2,  // deeper than the profile: the layer stays; a lag of 0.01 h releases nothing
       [] { hru_tile_layer(2) = 2; sched_op_tile_depth(1, 2) = 2000.0f; sched_op_tile_lag_time(1, 2) = 0.01f; },
       [] { EXPECT_EQ(hru_tile_layer(2), 2); EXPECT_FLOAT_EQ(hru_tile_lag_factor(2), 0.0f); }},
      {2,  // no depth clears the drain
       [] { hru_tile_layer(2) = 2; sched_op_tile_lag_time(1, 2) = 48.0f; },
       [] { EXPECT_EQ(hru_tile_layer(2), 0); EXPECT_FLOAT_EQ(hru_tile_lag_factor(2), 0.0f); }},
      {3,  // contouring rescales by its factor over the management factor: 2 x 0.4 / 0.8
       [] { sched_op_contour_usle_p(1, 2) = 0.4f; sched_op_contour_cn(1, 2) = 68.0f; },
       [] { EXPECT_FLOAT_EQ(hru_usle_fixed_product(2), 1.0f); EXPECT_FLOAT_EQ(CN2(2), 68.0f); }},
      {3,  // without a management factor the product is rebuilt: 11.8 x 0.3 x 0.4 x 1
       [] { USLE_P(2) = 0.0f; sched_op_contour_usle_p(1, 2) = 0.4f; },
       [] { EXPECT_NEAR(hru_usle_fixed_product(2), 1.416f, 1e-5f); EXPECT_TRUE(std::isfinite(hru_usle_fixed_product(2))); }},
      {4,  // filter strip values held to their ranges
       [] { sched_filter_strip_flag(1, 2) = 1.0f; sched_filter_strip_area_ratio(1, 2) = 500.0f; sched_filter_strip_concentrated_fraction(1, 2) = 0.0f; sched_filter_strip_channelized_fraction(1, 2) = 0.99f; },
       [] {
         EXPECT_FLOAT_EQ(hru_filter_strip_flag(2), 1.0f);
         EXPECT_FLOAT_EQ(hru_filter_strip_area_ratio(2), 300.0f);
         EXPECT_FLOAT_EQ(hru_filter_strip_concentrated_fraction(2), 0.5f);
         EXPECT_FLOAT_EQ(hru_filter_strip_channelized_fraction(2), 0.95f);
       }},
      {4,
       [] { sched_filter_strip_concentrated_fraction(1, 2) = 0.05f; },
       [] { EXPECT_FLOAT_EQ(hru_filter_strip_concentrated_fraction(2), 0.1f); }},
      {5,  // strip cropping: overland time 0.0556 x 10^0.6 / 0.05^0.3 = 0.5437 h replaces 0.5 h
       [] { sched_strip_cn(1, 2) = 72.0f; sched_strip_usle_p(1, 2) = 0.6f; sched_strip_manning_n(1, 2) = 0.2f; },
       [] {
         EXPECT_FLOAT_EQ(CN2(2), 72.0f);
         EXPECT_FLOAT_EQ(hru_usle_fixed_product(2), 1.5f);
         EXPECT_NEAR(TimeConc(2), 2.043731f, 1e-5f);
         EXPECT_FLOAT_EQ(hru_overland_concentration_time(2), 0.5f);
       }},
      {6, [] { sched_fire_cn(1, 2) = 85.0f; }, [] { EXPECT_FLOAT_EQ(CN2(2), 85.0f); }},
      {7,  // waterway 8 m wide, 0.6 m deep: too deep for its width, it gets 0.375 m
       [] { sched_waterway_flag(1, 2) = 1.0f; sched_waterway_width(1, 2) = 8.0f; sched_waterway_depth(1, 2) = 0.6f; sched_waterway_length(1, 2) = 0.5f; sched_waterway_manning_n(1, 2) = 0.35f; sched_waterway_slope(1, 2) = 0.03f; sched_waterway_sed_coef(1, 2) = 0.005f; },
       [] {
         EXPECT_FLOAT_EQ(waterway_flag(2), 1.0f);
         EXPECT_FLOAT_EQ(hru_waterway_depth(2), 0.375f);
         EXPECT_NEAR(hru_waterway_concentration_time(2), 1.231374f, 1e-5f);
         // b = 8 - 16 x 0.375 = 2 m, area (2 + 3) x 0.375, radius 1.875 / 8.0467
         EXPECT_FLOAT_EQ(hru_waterway_rating_table(1, 2), 1.875f);
         EXPECT_FLOAT_EQ(hru_waterway_rating_table(6, 2), 2.0f);
         EXPECT_NEAR(hru_waterway_rating_table(5, 2), 0.351392f, 1e-4f);
         EXPECT_NEAR(hru_waterway_rating_table(9, 2), 0.312348f, 1e-4f);
       }},
      {8,
       [] { sched_op_plant_index(1, 2) = 2.0f; sched_plant_harvest_index(1, 2) = 0.4f; sched_plant_max_lai(1, 2) = 5.0f; },
       [] { EXPECT_FLOAT_EQ(plant_db_harvest_index(2), 0.4f); EXPECT_FLOAT_EQ(plant_db_max_leaf_area_index(2), 5.0f); }},
      {8,  // a plant number outside the database changes nothing
       [] { sched_op_plant_index(1, 2) = 99.0f; sched_plant_harvest_index(1, 2) = 0.4f; },
       [] { EXPECT_FLOAT_EQ(plant_db_harvest_index(2), 0.0f); }},
      {9, [] { sched_residue_flag(1, 2) = 1; sched_min_residue(1, 2) = 1000.0f; },
       [] { EXPECT_FLOAT_EQ(hru_min_surface_residue(2), 1000.0f); }},
      {9, [] { hru_min_surface_residue(2) = 500.0f; sched_residue_flag(1, 2) = 2; },
       [] { EXPECT_FLOAT_EQ(hru_min_surface_residue(2), 0.0f); }},
      {10, [] { sched_bmp_flag(1, 2) = 1; sched_bmp_sediment_removal(1, 2) = 30.0f; sched_bmp_bacteria_removal(1, 2) = 60.0f; },
       [] { EXPECT_FLOAT_EQ(bmp_efficiency_flag(2), 1.0f); EXPECT_FLOAT_EQ(hru_bmp_sediment_removal(2), 30.0f); EXPECT_FLOAT_EQ(hru_bmp_bacteria_removal(2), 60.0f); }},
      {10, [] { bmp_efficiency_flag(2) = 1.0f; hru_bmp_nitrate_removal(2) = 40.0f; sched_bmp_flag(1, 2) = 0; },
       [] { EXPECT_FLOAT_EQ(bmp_efficiency_flag(2), 0.0f); EXPECT_FLOAT_EQ(hru_bmp_nitrate_removal(2), 0.0f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    SetUp();
    schedule(c.code);
    c.set();
    // The day before changes nothing; the day itself applies the slot once.
    day_of_year = 90;
    apply_scheduled_conservation_ops();
    EXPECT_EQ(sched_op_next(2), 1);
    EXPECT_FLOAT_EQ(CN2(2), 75.0f);
    EXPECT_FLOAT_EQ(hru_usle_fixed_product(2), 2.0f);
    day_of_year = 91;
    apply_scheduled_conservation_ops();
    EXPECT_EQ(sched_op_next(2), 2);
    c.check();
  }
}

TEST_F(ConservationOps, TheWalkThroughTheSchedule) {
  // Two operations of one date, then one dated earlier (out of order), then one still to come.
  schedule(6, 1);
  sched_fire_cn(1, 2) = 80.0f;
  schedule(3, 2);
  sched_op_contour_cn(2, 2) = 70.0f;
  sched_op_contour_usle_p(2, 2) = 0.4f;
  schedule(6, 3, 2003, 60);
  sched_fire_cn(3, 2) = 90.0f;
  schedule(6, 4, 2003, 200);
  sched_fire_cn(4, 2) = 60.0f;
  apply_scheduled_conservation_ops();
  EXPECT_FLOAT_EQ(CN2(2), 70.0f);  // both of the day, in file order; the earlier one passed over
  EXPECT_FLOAT_EQ(hru_usle_fixed_product(2), 1.0f);
  EXPECT_EQ(sched_op_next(2), 4);
  day_of_year = 200;
  apply_scheduled_conservation_ops();
  EXPECT_FLOAT_EQ(CN2(2), 60.0f);
  EXPECT_EQ(sched_op_next(2), 5);
  // After the last operation the pointer rests on an empty slot; a full table ends at its extent.
  day_of_year = 201;
  apply_scheduled_conservation_ops();
  EXPECT_EQ(sched_op_next(2), 5);
  sched_op_next(2) = sched_op_code.extent(0) + 1;
  apply_scheduled_conservation_ops();
  EXPECT_EQ(sched_op_next(2), sched_op_code.extent(0) + 1);
  // An HRU without operations is left alone (HRU 3 of subbasin 1).
  current_hru = 3;
  apply_scheduled_conservation_ops();
  EXPECT_EQ(sched_op_next(3), 1);
}

TEST_F(ConservationOps, TheNextDateIsKeptAcrossDaysAndYearEnds) {
  // One operation on day 5 of the next year: the HRU keeps its date and waits for it.
  schedule(6, 1, 2004, 5);
  sched_fire_cn(1, 2) = 80.0f;
  day_of_year = 365;
  apply_scheduled_conservation_ops();
  EXPECT_EQ(sched_op_next_due(2), 2004005);
  current_year = 2004;
  day_of_year = 4;
  apply_scheduled_conservation_ops();
  EXPECT_FLOAT_EQ(CN2(2), 75.0f);
  EXPECT_EQ(sched_op_next(2), 1);
  day_of_year = 5;
  apply_scheduled_conservation_ops();
  EXPECT_FLOAT_EQ(CN2(2), 80.0f);
  EXPECT_EQ(sched_op_next(2), 2);
  EXPECT_EQ(sched_op_next_due(2), 2147483647);  // an empty slot: nothing left
  // A day that no calendar holds cannot be keyed: the slot is read every day, never applied.
  schedule(6, 2, 2004, 1200);
  sched_fire_cn(2, 2) = 90.0f;
  sched_op_next_due(2) = 0;
  for (day_of_year = 6; day_of_year <= 366; day_of_year += 120) apply_scheduled_conservation_ops();
  EXPECT_FLOAT_EQ(CN2(2), 80.0f);
  EXPECT_EQ(sched_op_next(2), 2);
  EXPECT_EQ(sched_op_next_due(2), 0);
}

TEST_F(ConservationOps, WaterwayWithoutWidthOrDepthHasNoGeometry) {
  hru_waterway_rating_table(1, 2) = 5.0f;
  hru_waterway_width(2) = 0.0f;
  hru_waterway_depth(2) = 0.0f;
  size_grassed_waterway();
  for (int e = 1; e <= hru_waterway_rating_table.extent(0); ++e) EXPECT_FLOAT_EQ(hru_waterway_rating_table(e, 2), 0.0f);
}

}  // namespace
}  // namespace velk::test
