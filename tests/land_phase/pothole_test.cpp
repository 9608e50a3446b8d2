// Potholes: the day's water balance of the depression (inflow, overflow, riser, seepage,
// evaporation), settling that leaves clay and silt in suspension, the HRU's yields, and the
// released and empty cases.
#include <gtest/gtest.h>

#include "land_day_fixture.hpp"
#include "land_phase/impoundments/impoundments.hpp"
#include "land_phase/land_phase.hpp"
#include "model_state/model_state.hpp"

namespace velk::test {
namespace {

class Pothole : public LandFixture {
 protected:
  // HRU 3 of 10 ha drains half its area into a pothole holding 5 mm.
  void SetUp() override {
    LandFixture::SetUp();
    current_hru = 3;
    hru_area_ha(3) = 10.0f;
    hru_watershed_fraction(3) = 0.25f;
    pot_fraction(3) = 0.5f;
    hru_pothole_release_flag(3) = 0;  // impounding (the start-up value 1 is released)
    hru_slope(3) = 0.05f;
    pot_max_volume(3) = 20.0f;
    pot_tile_outflow(3) = 2.0f;
    pot_bottom_conductivity(3) = 0.5f;
    pot_no3_loss_fraction(3) = 0.1f;
    pot_solp_loss_fraction(3) = 0.2f;
    pothole_evap_lai_limit = 4.0f;
    hru_lai(3) = 2.0f;
    pet_day = 4.0f;
    precip_day = 30.0f;
    pot_volume(3) = 5.0f;
    surq_day = 10.0f;
    hru_water_yield(3) = 12.0f;
    hru_sediment_yield(3) = 2.0f;
    hru_sand_yield(3) = 0.4f;
    hru_silt_yield(3) = 0.6f;
    hru_clay_yield(3) = 0.8f;
    hru_small_aggregate_yield(3) = 0.1f;
    hru_large_aggregate_yield(3) = 0.1f;
    hru_surface_no3(3) = 1.0f;
    hru_organic_n_yield(3) = 2.0f;
    hru_lateral_no3(3) = 0.7f;
  }
};

TEST_F(Pothole, DayBalanceSettlingAndYields) {
  simulate_pothole();
  // 5 mm in; riser 2 mm; seepage 0.2243 ha x 240 x 0.5 / 100 = 0.2692 mm; evaporation
  // (1 - 2/4) x 4 = 2 mm (hand-worked from the cone of 10 mm: 0.2243 ha).
  EXPECT_NEAR(pothole_seepage_day, 0.26918f, 1e-4f);
  EXPECT_FLOAT_EQ(pothole_evap_day, 2.0f);
  EXPECT_FLOAT_EQ(pothole_outflow_day, 2.0f);
  EXPECT_NEAR(pot_volume(3), 5.73082f, 1e-4f);
  EXPECT_FLOAT_EQ(pot_volume(3), 5.0f + pot_inflow(3) - pothole_evap_day - pothole_seepage_day - pothole_outflow_day);
  EXPECT_FLOAT_EQ(pot_seepage(3), pothole_seepage_day);
  EXPECT_FLOAT_EQ(surq_day, 5.0f);
  EXPECT_FLOAT_EQ(hru_water_yield(3), 12.0f - 5.0f + 2.0f);
  // Settling: x = 4.458, clay keeps 0.2229 and silt 0.00223 in suspension: 0.0898 t, of which the
  // riser takes 2/10 and the seepage 0.2692/8 of the rest.
  EXPECT_NEAR(pothole_sed_out_day, 0.0179655f, 1e-5f);
  EXPECT_NEAR(hru_sediment_yield(3), 1.0f + 0.0179655f, 1e-5f);
  EXPECT_NEAR(pot_sed(3), 0.069444f, 1e-5f);
  EXPECT_FLOAT_EQ(pot_sand(3), 0.0f);
  EXPECT_FLOAT_EQ(pot_sed_in(3), 1.0f);
  EXPECT_GE(pot_sed_in(3) - pothole_sed_out_day - pot_sed(3), 0.0f);  // settling never negative
  EXPECT_NEAR(hru_surface_no3(3), 0.59f, 1e-5f);
  EXPECT_NEAR(pot_no3(3), 3.47887f, 1e-4f);
  EXPECT_NEAR(hru_organic_n_yield(3), 1.0334346f, 1e-5f);
  EXPECT_NEAR(pot_orgn(3), 1.29238f, 1e-4f);
  // Lateral flow does not pass the pothole: its nitrate stays with the HRU.
  EXPECT_FLOAT_EQ(hru_lateral_no3(3), 0.7f);
  EXPECT_NEAR(pot_surface_area(3), pothole_surface_area(5.73082f, 10.0f, 0.05f), 1e-6f);
  EXPECT_FLOAT_EQ(basin_impound_tile, 0.5f);
  EXPECT_FLOAT_EQ(basin_pothole_hru_precip, 7.5f);
}

// On hourly steps the steps lose the drained half of their runoff and sediment as the day does;
// the riser's 2 mm leave beside the surface runoff and its 0.018 t of sediment join the steps.
TEST_F(Pothole, StepsLoseTheDrainedShareAsTheDayDoes) {
  rainfall_runoff_routing_option = 3;
  steps_per_day = 2;
  runoff_step_day(1) = 4.0f;
  runoff_step_day(2) = 6.0f;
  hru_step_sediment_yield(3, 1) = 0.5f;
  hru_step_sediment_yield(3, 2) = 1.5f;
  simulate_pothole();
  EXPECT_FLOAT_EQ(runoff_step_day(1), 2.0f);
  EXPECT_FLOAT_EQ(runoff_step_day(2), 3.0f);
  EXPECT_NEAR(hru_step_sediment_yield(3, 1), 0.25f + 0.0179655f / 2.0f, 1e-5f);
  EXPECT_NEAR(hru_step_sediment_yield(3, 1) + hru_step_sediment_yield(3, 2), hru_sediment_yield(3), 1e-5f);
}

TEST_F(Pothole, FillingPotholeSpillsToTheSurfaceRunoffsYield) {
  pot_volume(3) = 18.0f;  // 18 + 5 = 23 mm: 3 mm spill
  pot_sed(3) = 0.0f;
  simulate_pothole();
  // The overflow (3 mm) and the riser (2 mm) both return to the HRU's water yield.
  EXPECT_NEAR(hru_water_yield(3), 12.0f - 5.0f + 3.0f + 2.0f, 1e-5f);
  EXPECT_FLOAT_EQ(pothole_outflow_day, 5.0f);
  EXPECT_NEAR(pot_volume(3), 18.0f + 5.0f - 5.0f - pothole_seepage_day - pothole_evap_day, 1e-5f);
  // The overflow carries 3/23 of every pool.
  EXPECT_GE(pothole_sed_out_day, 1.0f * 3.0f / 23.0f);
}

TEST_F(Pothole, WaterButNoSedimentSettlesNothingAndStaysFinite) {
  hru_sediment_yield(3) = 0.0f;
  for (HruArray1<float>* c : {&hru_sand_yield, &hru_silt_yield, &hru_clay_yield, &hru_small_aggregate_yield,
                           &hru_large_aggregate_yield})
    (*c)(3) = 0.0f;
  pot_sed(3) = 0.3f;  // a pool without classes: nothing counts as suspended
  simulate_pothole();
  EXPECT_FLOAT_EQ(pot_sed(3), 0.0f);
  EXPECT_FLOAT_EQ(pothole_sed_out_day, 0.0f);
  EXPECT_FLOAT_EQ(hru_sediment_yield(3), 0.0f);
}

TEST_F(Pothole, ReleasedOrEmptyPothole) {
  hru_pothole_release_flag(3) = 1;
  simulate_pothole();
  EXPECT_FLOAT_EQ(surq_day, 10.0f);  // the runoff passes untouched
  EXPECT_FLOAT_EQ(hru_water_yield(3), 12.0f);
  EXPECT_FLOAT_EQ(pot_volume(3), 5.0f);
  EXPECT_FLOAT_EQ(pot_inflow(3), 0.0f);

  hru_pothole_release_flag(3) = 0;
  pot_volume(3) = 0.0f;
  surq_day = 0.0f;
  hru_water_yield(3) = 1.0f;
  simulate_pothole();
  EXPECT_FLOAT_EQ(pot_volume(3), 0.0f);
  EXPECT_FLOAT_EQ(pothole_evap_day + pothole_seepage_day + pothole_outflow_day, 0.0f);
  EXPECT_FLOAT_EQ(hru_water_yield(3), 1.0f);

  // A full leaf canopy stops evaporation; the surface never exceeds the HRU.
  pot_volume(3) = 5.0f;
  surq_day = 10.0f;
  hru_lai(3) = 4.0f;
  simulate_pothole();
  EXPECT_FLOAT_EQ(pothole_evap_day, 0.0f);
  EXPECT_FLOAT_EQ(pothole_surface_area(1.0e6f, 10.0f, 0.05f), 10.0f);
  EXPECT_FLOAT_EQ(pothole_surface_area(3.0f, 10.0f, 0.0f), 10.0f);
  EXPECT_FLOAT_EQ(pothole_surface_area(0.0f, 10.0f, 0.05f), 0.001f);
}

}  // namespace
}  // namespace velk::test
