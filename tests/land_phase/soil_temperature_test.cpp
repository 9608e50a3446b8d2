// The day's albedo and the layer temperatures, by hand.
#include <gtest/gtest.h>

#include "land_fixture.hpp"

namespace velk::testing {
namespace {

using SoilTemperature = LandTest;

TEST_F(SoilTemperature, AlbedoBySnowLeavesAndSoil) {
  Albedo(1) = 0.15f;
  hru_soil_cover(1) = 10000.0f;  // a = exp(-0.5000005) = 0.606530
  struct Case {
    float snow, lai, albedo;
  };
  for (const Case& c : {Case{0.6f, 2.0f, 0.8f}, Case{0.5f, 2.0f, 0.23f * 0.39347f + 0.15f * 0.60653f},
                        Case{0.0f, 0.0f, 0.15f}}) {
    SNO(1) = c.snow;
    hru_lai(1) = c.lai;
    compute_albedo();
    EXPECT_NEAR(albedo_day, c.albedo, 1e-5f) << c.snow << " " << c.lai;
  }
}

TEST_F(SoilTemperature, LayersMoveAFifthOfTheWayToTheirTarget) {
  // Bulk density 1.4: damping depth 2992.92 mm for 62 mm in 300 mm; bare-soil surface
  // temperature 10 + 10 x 0.5 x (0.8 x 20 - 14) / 20 = 10.5; annual mean 12.
  set_layers(1, {10.0f, 300.0f}, {2.0f, 60.0f}, {4.0f, 100.0f}, {2.0f, 60.0f});
  hru_profile_bulk_density(1) = 1.4f;
  sol_temperature(1, 1) = sol_temperature(2, 1) = 8.0f;
  albedo_day = 0.2f;
  TMP_AV(1) = 10.0f;
  TMP_MX(1) = 15.0f;
  TMP_MN(1) = 5.0f;
  hru_solar_radiation(1) = 20.0f;
  sub_annual_mean_temperature(1) = 12.0f;
  compute_soil_temperature();
  EXPECT_NEAR(sol_temperature(1, 1), 8.501192f, 1e-4f);
  EXPECT_NEAR(sol_temperature(2, 1), 8.536201f, 1e-4f);
  // A working septic system keeps its biozone and the layers below near 10 deg C.
  hru_septic_status(1) = 1;
  hru_septic_start_year(1) = current_year;
  hru_septic_biozone_layer(1) = 2;
  sol_temperature(2, 1) = -20.0f;
  compute_soil_temperature();
  EXPECT_GT(sol_temperature(2, 1), 7.0f);
}

}  // namespace
}  // namespace velk::testing
