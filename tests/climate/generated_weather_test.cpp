// Generated weather: day length and maximum radiation of a latitude and day, the spread of the
// radiation over the steps, temperatures, radiation, humidity and wind against their monthly
// means over many days.
#include <gtest/gtest.h>

#include <cmath>

#include "climate/climate_fixture.hpp"

namespace velk::test {
namespace {

using GeneratedWeather = ClimateWatershed;

struct SunCase {
  float latitude;
  int day;
  float day_length;     // h
  float max_radiation;  // MJ/m2
};

TEST_F(GeneratedWeather, DayLengthAndMaximumRadiation) {
  // By hand: declination asin(0.4 sin((d - 82) / 58.09)), distance factor 1 + 0.033 cos(d / 58.09),
  // sunrise angle acos(-tan(lat) tan(decl)) (0 in polar night, 3.1416 under the midnight sun).
  const SunCase cases[] = {
      {0.0f, 82, 12.000f, 30.157f},    // equator at the equinox
      {40.0f, 172, 14.863f, 33.482f},  // summer solstice
      {40.0f, 355, 9.136f, 10.714f},   // winter solstice
      {-40.0f, 172, 9.136f, 10.041f},  // southern winter
      {80.0f, 172, 24.000f, 35.913f},  // midnight sun
      {80.0f, 355, 0.0f, 0.0f},        // polar night
  };
  rainfall_runoff_routing_option = 3;  // the steps' shares are worked out for sub-daily runs
  for (const SunCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "latitude " << c.latitude << ", day " << c.day);
    set_latitude(1, c.latitude);
    day_of_year = c.day;
    hru_step_radiation_fraction.clear();
    compute_max_radiation(1);
    EXPECT_NEAR(hru_day_length(1), c.day_length, 0.002f);
    EXPECT_NEAR(hru_max_radiation(1), c.max_radiation, 0.01f);
    float sum = 0.0f;
    for (int k = 1; k <= 24; ++k) sum += hru_step_radiation_fraction(1, k);
    // The steps share the day's radiation, symmetric about noon; nothing without a day.
    EXPECT_NEAR(sum, c.day_length > 0.0f ? 1.0f : 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(hru_step_radiation_fraction(1, 12), hru_step_radiation_fraction(1, 13));
    EXPECT_FLOAT_EQ(hru_step_radiation_fraction(1, 1), hru_step_radiation_fraction(1, 24));
  }
}

struct StepShareCase {
  int minutes;
  int first_lit;      // the first and last step whose middle has the sun above the horizon
  int last_lit;
  float noon_share;   // share of each of the two steps either side of noon
};

TEST_F(GeneratedWeather, StepSharesPutTheSunWhereItIsForEveryStepLength) {
  // By hand, latitude 42 on day 172: sunrise 04:27 and sunset 19:33; each step weighs
  // max(0, sin(lat) sin(decl) + cos(lat) cos(decl) cos(hour angle of its middle)), normed to 1.
  const StepShareCase cases[] = {
      {15, 19, 78, 0.026875f},  // 04:30-04:45 to 19:15-19:30
      {30, 10, 39, 0.053672f},  // 04:30-05:00 to 19:00-19:30
      {60, 5, 20, 0.107139f},   // 04:00-05:00 to 19:00-20:00
  };
  rainfall_runoff_routing_option = 3;
  set_latitude(1, 42.0f);
  day_of_year = 172;
  for (const StepShareCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.minutes << "-minute steps");
    step_minutes = c.minutes;
    steps_per_day = 1440 / c.minutes;
    hru_step_radiation_fraction.clear();
    compute_max_radiation(1);
    const int n = steps_per_day;
    float sum = 0.0f, morning = 0.0f, peak = 0.0f;
    int peak_step = 0;
    for (int k = 1; k <= n; ++k) {
      const float share = hru_step_radiation_fraction(1, k);
      sum += share;
      if (k <= n / 2) morning += share;
      if (share > peak) peak = share, peak_step = k;
      EXPECT_EQ(share > 0.0f, k >= c.first_lit && k <= c.last_lit) << "step " << k;
      EXPECT_FLOAT_EQ(share, hru_step_radiation_fraction(1, n + 1 - k)) << "step " << k;
    }
    EXPECT_NEAR(sum, 1.0f, 1e-5f);
    EXPECT_NEAR(morning, 0.5f, 1e-5f);
    EXPECT_EQ(peak_step, n / 2);  // the step ending at noon, level with the one after it
    EXPECT_NEAR(peak, c.noon_share, 2e-6f);
  }
}

TEST_F(GeneratedWeather, WetDayStateIsSetWithTheMaximumRadiation) {
  const float amounts[] = {0.0f, 0.05f, 0.1f, 12.0f};
  const int states[] = {1, 1, 2, 2};
  for (int k = 0; k < 4; ++k) {
    hru_precipitation(1) = amounts[k];
    compute_max_radiation(1);
    EXPECT_EQ(hru_wet_day_state(1), states[k]) << amounts[k] << " mm";
  }
}

TEST_F(GeneratedWeather, TemperaturesAverageTheirMonthlyMeans) {
  // Dry days average the dry-day maximum mx + wf (mx - mn) / 2, wet days that less (mx - mn) / 2;
  // minima average mn. mx 20, mn 8, wf 0.3 / 0.7.
  const double wf = 0.3 / 0.7;
  const struct {
    float precipitation;
    double max;
    double min;
  } cases[] = {{0.0f, 20.0 + wf * 6.0, 8.0}, {5.0f, 20.0 + wf * 6.0 - 6.0, 8.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.precipitation << " mm");
    hru_precipitation(1) = c.precipitation;
    double max_sum = 0.0;
    double min_sum = 0.0;
    const int days = 20000;
    for (int d = 0; d < days; ++d) {
      generate_temperature_deviates(1);
      generate_temperatures(1);
      max_sum += static_cast<double>(TMP_MX(1));
      min_sum += static_cast<double>(TMP_MN(1));
    }
    EXPECT_NEAR(max_sum / days, c.max, 0.1);
    EXPECT_NEAR(min_sum / days, c.min, 0.1);
  }
}

TEST_F(GeneratedWeather, MinimumAboveMaximumIsPutBelowIt) {
  // With no spread and no wet days: the minimum becomes 80 % of a positive maximum and 120 % of
  // a negative one.
  const struct {
    float mx, mn, expected_min;
  } cases[] = {{10.0f, 20.0f, 8.0f}, {-10.0f, 5.0f, -12.0f}, {10.0f, 4.0f, 4.0f}};
  for (const auto& c : cases) {
    Month month;
    month.mean_max = c.mx;
    month.mean_min = c.mn;
    month.sd_max = month.sd_min = 0.0f;
    month.wet_fraction = 0.0f;
    set_month(1, 1, month);
    generate_temperatures(1);
    EXPECT_FLOAT_EQ(TMP_MX(1), c.mx);
    EXPECT_FLOAT_EQ(TMP_MN(1), c.expected_min) << c.mx << " / " << c.mn;
  }
}

TEST_F(GeneratedWeather, SolarRadiationFromItsResidual) {
  // rav = mean / (1 - wf / 2), halved on a wet day; rad = rav + (max - rav) x3 / 4, and
  // 5 % of the maximum when that is not positive.
  const struct {
    float max_radiation, mean, wf, precipitation, x3, expected;
  } cases[] = {
      {30.0f, 15.0f, 0.0f, 0.0f, 0.0f, 15.0f}, {30.0f, 15.0f, 0.0f, 1.0f, 0.0f, 7.5f},
      {30.0f, 15.0f, 0.5f, 0.0f, 1.0f, 22.5f}, {30.0f, 15.0f, 0.0f, 0.0f, -20.0f, 1.5f},
      {0.0f, 15.0f, 0.0f, 0.0f, 1.0f, 11.25f},  // polar night: rav (1 - x3 / 4)
      {0.0f, 15.0f, 0.0f, 0.0f, 5.0f, 0.0f},
  };
  for (const auto& c : cases) {
    hru_max_radiation(1) = c.max_radiation;
    sub_month_mean_solar_radiation(1, 1) = c.mean;
    sub_month_wet_day_probabilities(3, 1, 1) = c.wf;
    hru_precipitation(1) = c.precipitation;
    hru_weather_residuals(3, 1) = c.x3;
    generate_solar_radiation(1);
    EXPECT_FLOAT_EQ(hru_solar_radiation(1), c.expected) << c.max_radiation << " " << c.x3;
  }
}

TEST_F(GeneratedWeather, HumidityAndWindAverageTheirMonthlyMeans) {
  // Humidity: a triangular draw scaled by mode / mean averages its mode, the dry-day mean 0.6
  // (wf 0). Wind: mean x (-ln u)^0.3 averages mean x Gamma(1.3).
  sub_month_wet_day_probabilities(3, 1, 1) = 0.0f;
  double humidity = 0.0;
  double wind = 0.0;
  float lowest = 1.0f;
  float highest = 0.0f;
  const int days = 20000;
  for (int d = 0; d < days; ++d) {
    generate_relative_humidity(1);
    generate_wind_speed(1);
    humidity += static_cast<double>(hru_relative_humidity(1));
    wind += static_cast<double>(hru_wind_speed(1));
    lowest = std::min(lowest, hru_relative_humidity(1));
    highest = std::max(highest, hru_relative_humidity(1));
  }
  EXPECT_NEAR(humidity / days, 0.6, 0.005);
  EXPECT_NEAR(wind / days, 3.0 * std::tgamma(1.3), 0.03);
  EXPECT_GT(lowest, 0.0f);
  EXPECT_LE(highest, 0.99f);
}

TEST_F(GeneratedWeather, HumidityFromAMonthlyDewPoint) {
  // Dew point 10 deg C against the monthly mean temperature (20 + 10) / 2 = 15: e(10) / e(15) =
  // exp(50.9 / 247.3) / exp(134.8 / 252.3) = 0.7200. With every draw the mode, the humidity of a
  // dry day with wf 0 is that ratio on average.
  sub_monthly_rh_flag(1) = 0;
  Month month;
  month.mean_max = 20.0f;
  month.mean_min = 10.0f;
  month.humidity = 10.0f;
  month.wet_fraction = 0.0f;
  set_month(1, 1, month);
  double sum = 0.0;
  for (int d = 0; d < 20000; ++d) {
    generate_relative_humidity(1);
    sum += static_cast<double>(hru_relative_humidity(1));
  }
  EXPECT_NEAR(sum / 20000, 0.7200, 0.005);
}

}  // namespace
}  // namespace velk::test
