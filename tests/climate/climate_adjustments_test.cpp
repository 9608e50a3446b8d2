// Climate-change shifts and elevation bands, by hand.
#include <gtest/gtest.h>

#include "climate/climate_fixture.hpp"

namespace velk::test {
namespace {

class ClimateAdjustments : public ClimateWatershed {
 protected:
  void SetUp() override {
    ClimateWatershed::SetUp();
    hru_count = 1;
    steps_per_day = 3;
  }
  static void set_day(float tmx, float tmn, float rain, float s1, float s2, float s3) {
    TMP_MX(1) = tmx;
    TMP_MN(1) = tmn;
    TMP_AV(1) = (tmx + tmn) * 0.5f;
    hru_precipitation(1) = rain;
    hru_step_precipitation(1, 1) = s1;
    hru_step_precipitation(1, 2) = s2;
    hru_step_precipitation(1, 3) = s3;
  }
};

TEST_F(ClimateAdjustments, ClimateChangeShifts) {
  const struct {
    float rain_change;  // percent
    float rain, step, expected_rain, expected_step;
    float humidity_change, humidity, expected_humidity;
  } cases[] = {
      {10.0f, 20.0f, 5.0f, 22.0f, 5.5f, 0.2f, 0.5f, 0.7f},
      {-100.0f, 20.0f, 5.0f, 0.0f, 0.0f, 0.0f, 0.995f, 0.99f},
      {-150.0f, 20.0f, 5.0f, 0.0f, 0.0f, 0.0f, 0.005f, 0.01f},
      {0.0f, -99.0f, -99.0f, 0.0f, 0.0f, -0.5f, 0.3f, 0.01f},  // missing marks left become 0
  };
  rainfall_runoff_routing_option = 1;  // the land phase has sub-daily rain, so the steps hold some
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rain_change << " %");
    set_day(20.0f, 10.0f, c.rain, c.step, 0.0f, 0.0f);
    hru_solar_radiation(1) = 20.0f;
    hru_relative_humidity(1) = c.humidity;
    sub_month_precipitation_change(1, 1) = c.rain_change;
    sub_month_temperature_change(1, 1) = 2.0f;
    sub_month_radiation_change(1, 1) = -30.0f;
    sub_month_humidity_change(1, 1) = c.humidity_change;
    apply_climate_change_shifts();
    EXPECT_FLOAT_EQ(hru_precipitation(1), c.expected_rain);
    EXPECT_FLOAT_EQ(hru_step_precipitation(1, 1), c.expected_step);
    EXPECT_FLOAT_EQ(TMP_MX(1), 22.0f);
    EXPECT_FLOAT_EQ(TMP_MN(1), 12.0f);
    EXPECT_FLOAT_EQ(TMP_AV(1), 17.0f);
    EXPECT_FLOAT_EQ(hru_solar_radiation(1), 0.0f);
    EXPECT_FLOAT_EQ(hru_relative_humidity(1), c.expected_humidity);
  }
}

struct BandCase {
  const char* what;
  int temp_option;
  float band_elevation[3];
  float band_fraction[3];
  float temperature_lapse;  // deg C per 1000 m
  float rain_lapse;         // mm per 1000 m
  float rain;
  float max, min, mean, expected_rain, step1, step2, step3;
};

TEST_F(ClimateAdjustments, ElevationBandsByHand) {
  // Reference elevation: the weather station (1000 m), or the temperature gauge (1500 m) when
  // temperature is measured. Day: 20 / 10 deg C, steps 5, 15 and 0.005 mm.
  // clang-format off
  const BandCase cases[] = {
      // dt = -1.2 and -4.8, dp = 10 and 40: max 0.25 x 18.8 + 0.75 x 15.2 = 16.1; rain
      // 0.25 x 30 + 0.75 x 60 = 52.5; steps above 0.01 mm times 1 + (0.25 x 10 + 0.75 x 40) / 20.
      {"two bands", 2, {1200, 1800, 0}, {0.25f, 0.75f, 0}, -6.0f, 50.0f, 20.0f,
       16.1f, 6.1f, 11.1f, 52.5f, 13.125f, 39.375f, 0.005f},
      // Fractions adding up to 0.6 scale the day down; dt = +3 and -3 from the gauge at 1500 m.
      {"short fractions", 1, {1000, 2000, 0}, {0.3f, 0.3f, -1.0f}, -6.0f, 0.0f, 20.0f,
       12.0f, 6.0f, 9.0f, 12.0f, 5.0f, 15.0f, 0.005f},
      // At or below 0.01 mm no band receives rain; temperatures still take the band average.
      {"a trace of rain", 2, {1200, 1800, 0}, {0.25f, 0.75f, -1.0f}, -6.0f, 50.0f, 0.005f,
       16.1f, 6.1f, 11.1f, 0.0f, 5.0f, 15.0f, 0.005f},
  };
  // clang-format on
  temp_gage_elevation(1) = 1500;
  sub_temp_gage(1) = 1;
  sub_weather_station_elevation(1) = 1000.0f;
  for (const BandCase& c : cases) {
    SCOPED_TRACE(c.what);
    temp_input_option = c.temp_option;
    for (int b = 1; b <= 10; ++b) {
      sub_band_elevation(b, 1) = b <= 3 ? c.band_elevation[b - 1] : 0.0f;
      sub_band_fraction(b, 1) = b <= 3 ? c.band_fraction[b - 1] : 0.0f;
    }
    sub_temperature_lapse_rate(1) = c.temperature_lapse;
    sub_precip_lapse_rate(1) = c.rain_lapse;
    reset_day();
    set_day(20.0f, 10.0f, c.rain, 5.0f, 15.0f, 0.005f);
    apply_elevation_bands();
    EXPECT_NEAR(TMP_MX(1), c.max, 1e-4f);
    EXPECT_NEAR(TMP_MN(1), c.min, 1e-4f);
    EXPECT_NEAR(TMP_AV(1), c.mean, 1e-4f);
    EXPECT_NEAR(hru_precipitation(1), c.expected_rain, 1e-4f);
    EXPECT_NEAR(hru_step_precipitation(1, 1), c.step1, 1e-4f);
    EXPECT_NEAR(hru_step_precipitation(1, 2), c.step2, 1e-4f);
    EXPECT_NEAR(hru_step_precipitation(1, 3), c.step3, 1e-6f);
  }
}

TEST_F(ClimateAdjustments, NoBandsLeaveTheDayAlone) {
  sub_band_elevation(1, 1) = 0.0f;
  sub_band_fraction(1, 1) = 1.0f;
  set_day(20.0f, 10.0f, 8.0f, 1.0f, 2.0f, 3.0f);
  apply_elevation_bands();
  EXPECT_FLOAT_EQ(TMP_MX(1), 20.0f);
  EXPECT_FLOAT_EQ(hru_precipitation(1), 8.0f);
  EXPECT_EQ(hru_band_max_temperature(1, 1), 0.0f);
}

}  // namespace
}  // namespace velk::test
