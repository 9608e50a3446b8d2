// Edge-of-field practices: the filter strip's section reductions, the buffer and its nitrate
// removal, the grassed waterway, fixed removal efficiencies, and the count of what they remove.
#include <gtest/gtest.h>

#include "land_day_fixture.hpp"
#include "land_phase/land_phase.hpp"
#include "land_phase/practices/practices.hpp"
#include "model_state/model_state.hpp"

namespace velk::test {
namespace {

class EdgeOfField : public LandFixture {
 protected:
  // HRU 2 of 20 ha with 10 mm of runoff and 4 t of sediment.
  void SetUp() override {
    LandFixture::SetUp();
    current_hru = 2;
    hru_area_ha(2) = 20.0f;
    hru_area_km2(2) = 0.2f;
    hru_watershed_fraction(2) = 0.5f;
    SURQ_GEN(2) = 10.0f;
    sol_saturated_conductivity(1, 2) = 10.0f;
    hru_sediment_yield(2) = 4.0f;
    hru_sand_yield(2) = 1.0f;
    hru_silt_yield(2) = 1.0f;
    hru_clay_yield(2) = 1.0f;
    hru_small_aggregate_yield(2) = 0.5f;
    hru_large_aggregate_yield(2) = 0.5f;
    hru_organic_n_yield(2) = 1.0f;
    hru_surface_no3(2) = 1.0f;
    hru_lateral_no3(2) = 1.0f;
    hru_gw_no3(2) = 1.0f;
    hru_organic_p_yield(2) = 1.0f;
    hru_sediment_active_p(2) = 1.0f;
    hru_sediment_stable_p(2) = 1.0f;
    hru_surface_solp(2) = 1.0f;
    hru_gw_solp(2) = 1.0f;
    hru_pesticide_flag(2) = 1;
    pest_hru_runoff_yield(1, 2) = 1.0f;
    pest_hru_sediment_yield(1, 2) = 1.0f;
    bactp_runoff_day = bactlp_runoff_day = bactp_sediment_day = bactlp_sediment_day = 100.0f;
    basin_bactp_runoff = basin_bactp_sediment = 50.0f;  // the HRU's day already in, weighted
    hru_filter_strip_area_ratio(2) = 40.0f;
    hru_filter_strip_concentrated_fraction(2) = 0.5f;
    hru_filter_strip_channelized_fraction(2) = 0.2f;
  }
};

TEST_F(EdgeOfField, FilterStripSectionsAndTheirWeightedReductions) {
  apply_filter_strip();
  // Sections serve 10 and 8 ha on 0.45 and 0.05 ha of strip: runoff reductions 77.08 and
  // 55.76%, sediment reductions 94.96 and 87.55%, weighted 60.84 and 82.50%.
  EXPECT_NEAR(hru_sediment_yield(2), 0.700123f, 1e-4f);
  // The classes lose 82.5% of the 4 t before the strip: large, sand, small and silt go, clay
  // keeps 0.7001 t, so they still add up to the total.
  EXPECT_FLOAT_EQ(hru_large_aggregate_yield(2), 0.0f);
  EXPECT_FLOAT_EQ(hru_silt_yield(2), 0.0f);
  EXPECT_NEAR(hru_clay_yield(2), 0.700123f, 1e-4f);
  EXPECT_NEAR(hru_organic_n_yield(2), 0.328473f, 1e-4f);
  EXPECT_NEAR(hru_surface_no3(2), 0.290086f, 1e-4f);
  EXPECT_NEAR(hru_sediment_active_p(2), 0.255053f, 1e-4f);
  EXPECT_NEAR(hru_organic_p_yield(2), 0.255053f, 1e-4f);
  EXPECT_NEAR(hru_surface_solp(2), 0.426008f, 1e-4f);
  EXPECT_FLOAT_EQ(hru_lateral_no3(2), 1.0f);
  EXPECT_NEAR(pest_hru_runoff_yield(1, 2), 0.391585f, 1e-4f);
  EXPECT_NEAR(pest_hru_sediment_yield(1, 2), 0.175031f, 1e-4f);
  EXPECT_NEAR(bactp_runoff_day, 39.1585f, 1e-2f);
  EXPECT_NEAR(bactp_sediment_day, 17.5031f, 1e-2f);
  // What the strip took out is counted; the watershed's bacteria keep only what leaves.
  EXPECT_NEAR(hru_practice_sediment_removed(2), 4.0f - 0.700123f, 1e-4f);
  EXPECT_NEAR(hru_practice_nitrogen_removed(2), 2.0f - 0.328473f - 0.290086f, 1e-4f);
  EXPECT_NEAR(hru_practice_phosphorus_removed(2), 4.0f - 3.0f * 0.255053f - 0.426008f, 1e-4f);
  EXPECT_NEAR(hru_practice_pesticide_removed(2), 2.0f - 0.391585f - 0.175031f, 1e-4f);
  EXPECT_NEAR(basin_bactp_runoff, 50.0f - 0.5f * (100.0f - 39.1585f), 1e-2f);
  EXPECT_NEAR(basin_bactp_sediment, 50.0f - 0.5f * (100.0f - 17.5031f), 1e-2f);
}

TEST_F(EdgeOfField, FilterStripWithoutRunoffOrRatioActsNot) {
  SURQ_GEN(2) = 1.0e-4f;
  apply_filter_strip();
  EXPECT_FLOAT_EQ(hru_sediment_yield(2), 4.0f);
  SURQ_GEN(2) = 10.0f;
  hru_filter_strip_area_ratio(2) = 0.0f;
  apply_filter_strip();
  EXPECT_FLOAT_EQ(hru_sediment_yield(2), 4.0f);
  EXPECT_FLOAT_EQ(hru_practice_sediment_removed(2), 0.0f);
}

TEST_F(EdgeOfField, BufferAndItsNitrateRemoval) {
  hru_filter_strip_trapping(2) = 0.7f;
  hru_filter_strip_bacteria_factor(2) = 0.45f;
  apply_riparian_buffer();
  EXPECT_NEAR(hru_sediment_yield(2), 1.2f, 1e-6f);
  EXPECT_NEAR(hru_clay_yield(2), 0.3f, 1e-6f);
  EXPECT_NEAR(hru_surface_solp(2), 0.3f, 1e-6f);
  EXPECT_FLOAT_EQ(hru_gw_solp(2), 1.0f);
  EXPECT_NEAR(bactlp_sediment_day, 45.0f, 1e-4f);
  EXPECT_NEAR(pest_hru_sediment_yield(1, 2), 0.3f, 1e-6f);
  EXPECT_NEAR(hru_practice_sediment_removed(2), 2.8f, 1e-5f);
  struct Case {
    float width, kept;  // 2.1661 x W - 5.1302 percent, within 0..100
  } cases[] = {{10.0f, 1.0f - 0.165308f}, {2.0f, 1.0f}, {60.0f, 0.0f}};
  for (const Case& c : cases) {
    hru_lateral_no3(2) = hru_gw_no3(2) = 1.0f;
    hru_buffer_width(2) = c.width;
    reduce_buffer_nitrate();
    EXPECT_NEAR(hru_lateral_no3(2), c.kept, 1e-5f) << c.width;
    EXPECT_NEAR(hru_gw_no3(2), c.kept, 1e-5f) << c.width;
  }
}

TEST_F(EdgeOfField, GrassedWaterwayTrapsAndDeposits) {
  // The waterway of an 8 m top width, 0.375 m deep (its bankfull geometry sized beforehand).
  hru_waterway_depth(2) = 0.375f;
  hru_waterway_width(2) = 8.0f;
  hru_waterway_length(2) = 0.5f;
  hru_waterway_manning_n(2) = 0.35f;
  hru_waterway_slope(2) = 0.03f;
  hru_waterway_sed_coef(2) = 0.005f;
  hru_waterway_concentration_time(2) = 1.231374f;
  size_grassed_waterway();
  hru_sediment_yield(2) = 3.0f;
  route_grassed_waterway();
  // 2000 m3 over 3 h peak at 0.2005 m3/s, 0.29 m deep; the runoff loading is too high to reduce
  // the runoff (R = 0), the sediment loading 43.79 kg/m2 gives SR = 33.46%, deposition leaves
  // k = 0.21345 of the sediment.
  EXPECT_NEAR(peak_flow_rate, 0.2005188f, 1e-5f);
  EXPECT_NEAR(hru_sediment_yield(2), 0.640339f, 2e-3f);
  EXPECT_NEAR(hru_organic_n_yield(2), 0.213446f, 1e-3f);
  EXPECT_FLOAT_EQ(hru_surface_no3(2), 1.0f);
  EXPECT_NEAR(hru_practice_sediment_removed(2), 3.0f - hru_sediment_yield(2), 1e-5f);
  // Below 0.001 mm of runoff the waterway does nothing.
  SetUp();
  SURQ_GEN(2) = 0.001f;
  route_grassed_waterway();
  EXPECT_FLOAT_EQ(hru_sediment_yield(2), 4.0f);
}

TEST_F(EdgeOfField, RemovalEfficiencies) {
  hru_bmp_sediment_removal(2) = 100.0f;
  hru_bmp_particulate_p_removal(2) = 50.0f;
  hru_bmp_soluble_p_removal(2) = 25.0f;
  hru_bmp_particulate_n_removal(2) = 10.0f;
  hru_bmp_nitrate_removal(2) = 100.0f;
  hru_bmp_bacteria_removal(2) = 90.0f;
  apply_bmp_removal_efficiencies();
  EXPECT_FLOAT_EQ(hru_sediment_yield(2), 0.0f);
  EXPECT_FLOAT_EQ(hru_sand_yield(2), 1.0f);  // the classes are not changed
  EXPECT_FLOAT_EQ(hru_sediment_stable_p(2), 0.5f);
  EXPECT_FLOAT_EQ(hru_gw_solp(2), 0.75f);
  EXPECT_FLOAT_EQ(hru_organic_n_yield(2), 0.9f);
  EXPECT_FLOAT_EQ(hru_lateral_no3(2), 0.0f);
  EXPECT_FLOAT_EQ(hru_gw_no3(2), 0.0f);
  EXPECT_NEAR(bactp_runoff_day, 10.0f, 1e-4f);
  EXPECT_NEAR(hru_practice_nitrogen_removed(2), 3.1f, 1e-5f);
  EXPECT_NEAR(hru_practice_bacteria_removed(2), 360.0f, 1e-3f);
}

}  // namespace
}  // namespace velk::test
