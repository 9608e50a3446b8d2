// Canopy interception and snow: hand cases of the interception rules, degree-day melt with the
// areal depletion curve, and the water of a banded day kept once.
#include <gtest/gtest.h>

#include "land_fixture.hpp"

namespace velk::testing {
namespace {

class Canopy : public LandTest {
 protected:
  void SetUp() override {
    LandTest::SetUp();
    hru_plant_id(1) = 1;
    plant_db_max_leaf_area_index(1) = 4.0f;
    hru_lai(1) = 2.0f;
    hru_max_canopy_storage(1) = 3.0f;  // capacity today 3 x 2 / 4 = 1.5 mm
  }
};

TEST_F(Canopy, DailyRainFillsTheCanopyAndAnExcessIsShed) {
  struct Case {
    float stored, rain, ground, stored_after;
  };
  const Case cases[] = {
      {0.5f, 0.6f, 0.0f, 1.1f},  // less than the free room: all of it stays on the leaves
      {0.5f, 5.0f, 4.0f, 1.5f},  // fills to capacity, the rest reaches the ground
      {2.5f, 0.0f, 1.0f, 1.5f},  // leaf area fell: the excess is shed on a dry day
  };
  for (const Case& c : cases) {
    hru_canopy_storage(1) = c.stored;
    precip_day = c.rain;
    intercept_canopy();
    EXPECT_NEAR(precip_day, c.ground, 1e-6f);
    EXPECT_NEAR(hru_canopy_storage(1), c.stored_after, 1e-6f);
    EXPECT_NEAR(canopy_interception_day, c.stored_after - c.stored, 1e-6f);
  }
  // A plant whose maximum leaf area is below 0.001 intercepts nothing.
  plant_db_max_leaf_area_index(1) = 0.0005f;
  hru_canopy_storage(1) = 0.0f;
  precip_day = 5.0f;
  intercept_canopy();
  EXPECT_FLOAT_EQ(precip_day, 5.0f);
}

TEST_F(Canopy, SubDailyStepsAndTheDayLoseTheSameWater) {
  rainfall_runoff_routing_option = 2;
  steps_per_day = 3;
  precip_step_day(2) = 0.3f;
  precip_step_day(3) = 0.9f;
  precip_step_day(4) = 0.5f;
  precip_day = 1.7f;
  intercept_canopy();
  EXPECT_FLOAT_EQ(precip_step_day(2), 0.0f);
  EXPECT_FLOAT_EQ(precip_step_day(3), 0.0f);
  EXPECT_NEAR(precip_step_day(4), 0.2f, 1e-6f);
  EXPECT_FLOAT_EQ(hru_canopy_storage(1), 1.5f);
  EXPECT_NEAR(precip_day, 0.2f, 1e-6f);  // the day's water is the steps' water
}

class Snow : public LandTest {
 protected:
  void SetUp() override {
    LandTest::SetUp();
    day_of_year = 81;  // the seasonal term is 0: the melt factor is the mean of the two
    sub_band_melt_factor_max(1, 1) = 4.5f;
    sub_band_melt_factor_min(1, 1) = 1.5f;
    sub_band_melt_temperature(1, 1) = 0.5f;
    sub_band_snowfall_temperature(1, 1) = 1.0f;
    sub_band_snow_temperature_lag(1, 1) = 0.5f;
    snow_cover_full_depth = 50.0f;
  }
};

TEST_F(Snow, DegreeDayMeltWithoutBands) {
  // Pack temperature 0.5 x (-2) + 0.5 x 2 = 0; melt = ((0 + 8) / 2 - 0.5) x 3 = 10.5 mm on a
  // fully covered pack, spread evenly over the steps.
  steps_per_day = 2;
  hru_snow_temperature(1) = -2.0f;
  TMP_AV(1) = 2.0f;
  TMP_MX(1) = 8.0f;
  SNO(1) = 100.0f;
  precip_day = 4.0f;
  precip_step_day(2) = 4.0f;
  melt_snow_by_band();
  EXPECT_FLOAT_EQ(snowmelt_day, 10.5f);
  EXPECT_FLOAT_EQ(SNO(1), 89.5f);
  EXPECT_FLOAT_EQ(precip_day, 14.5f);
  EXPECT_FLOAT_EQ(precip_step_day(2), 9.25f);
  EXPECT_FLOAT_EQ(precip_step_day(3), 5.25f);

  // Half-depth pack on the curve r / (r + exp(2 - 4 r)) with r = 0.5: a third is covered.
  snow_cover_full_depth = 200.0f;
  snow_cover_curve_coef1 = 2.0f;
  snow_cover_curve_coef2 = 4.0f;
  EXPECT_NEAR(snow_cover_fraction(100.0f), 1.0f / 3.0f, 1e-6f);
  EXPECT_FLOAT_EQ(snow_cover_fraction(200.0f), 1.0f);
}

TEST_F(Snow, SnowfallAtTheThresholdEmptiesTheSteps) {
  steps_per_day = 2;
  TMP_AV(1) = 1.0f;  // equal to the snowfall temperature: snow without bands
  TMP_MX(1) = 0.0f;
  precip_day = 6.0f;
  precip_step_day(2) = 2.0f;
  precip_step_day(3) = 4.0f;
  melt_snow_by_band();
  EXPECT_FLOAT_EQ(snowfall_day, 6.0f);
  EXPECT_FLOAT_EQ(SNO(1), 6.0f);
  EXPECT_FLOAT_EQ(precip_day, 0.0f);
  EXPECT_FLOAT_EQ(precip_step_day(2) + precip_step_day(3), 0.0f);
  EXPECT_FLOAT_EQ(snowmelt_day, 0.0f);
}

TEST_F(Snow, BandedDayKeepsTheInterceptedWaterOnce) {
  // Two bands (0.6 and 0.4 of the area; the third ends the list). The canopy took 2 mm, so the
  // band rain reaching the ground is scaled by (10.8 - 2) / 10.8: band 1 rains, band 2 snows.
  sub_band_elevation(1, 1) = 300.0f;
  sub_band_fraction(1, 1) = 0.6f;
  sub_band_fraction(2, 1) = 0.4f;
  sub_band_fraction(3, 1) = -1.0f;
  for (int b = 1; b <= 2; ++b) {
    sub_band_snowfall_temperature(b, 1) = 0.0f;
    sub_band_melt_temperature(b, 1) = 0.0f;
    sub_band_snow_temperature_lag(b, 1) = 1.0f;
  }
  hru_band_precipitation(1, 1) = 10.0f;
  hru_band_precipitation(2, 1) = 12.0f;
  hru_band_mean_temperature(1, 1) = 5.0f;
  hru_band_max_temperature(1, 1) = 9.0f;
  hru_band_mean_temperature(2, 1) = -3.0f;
  hru_band_max_temperature(2, 1) = -1.0f;
  precip_day = 8.0f;
  canopy_interception_day = 2.0f;
  melt_snow_by_band();
  const float reaching = 8.8f / 10.8f;
  EXPECT_NEAR(snowfall_day, 0.4f * 12.0f * reaching, 1e-5f);
  EXPECT_NEAR(hru_band_snow(2, 1), 12.0f * reaching, 1e-5f);
  EXPECT_NEAR(SNO(1), 0.4f * 12.0f * reaching, 1e-5f);
  // Canopy, ground and new snow together hold the band precipitation once.
  EXPECT_NEAR(canopy_interception_day + precip_day + snowfall_day, 10.8f, 1e-5f);
  EXPECT_FLOAT_EQ(hru_band_snow_temperature(2, 1), -3.0f);
}

}  // namespace
}  // namespace velk::testing
