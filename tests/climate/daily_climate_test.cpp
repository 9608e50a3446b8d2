// The daily climate step: the first HRU of a subbasin generates and the others share its
// values; thirty years of generated weather against the monthly statistics.
#include <gtest/gtest.h>

#include <cmath>

#include "climate/climate_fixture.hpp"

namespace velk::test {
namespace {

using DailyClimate = ClimateWatershed;

TEST_F(DailyClimate, HrusOfASubbasinShareItsGeneratedWeather) {
  rainfall_runoff_routing_option = 1;
  Month other;
  other.mean_max = 30.0f;
  other.wet_after_dry = other.wet_after_wet = 1.0f;  // every day wet: steps to share
  set_month(2, 1, other);
  set_month(1, 1, other);
  sub_month_mean_max_temperature(1, 1) = 20.0f;
  const int32_t seeds_of_hru2 = hru_random_seeds(random_stream_of_role(1), 2);
  for (int day = 1; day <= 3; ++day) {
    reset_day();
    day_of_year = day_loop_index = day;
    update_daily_climate();
    for (int h : {2, 4}) {
      const int g = h - 1;
      SCOPED_TRACE(testing::Message() << "day " << day << ", HRU " << h);
      EXPECT_EQ(hru_precipitation(h), hru_precipitation(g));
      EXPECT_GT(hru_precipitation(h), 0.0f);
      EXPECT_EQ(TMP_MX(h), TMP_MX(g));
      EXPECT_EQ(TMP_MN(h), TMP_MN(g));
      EXPECT_EQ(hru_solar_radiation(h), hru_solar_radiation(g));
      EXPECT_EQ(hru_max_radiation(h), hru_max_radiation(g));
      EXPECT_EQ(hru_day_length(h), hru_day_length(g));
      EXPECT_EQ(hru_relative_humidity(h), hru_relative_humidity(g));
      EXPECT_EQ(hru_wind_speed(h), hru_wind_speed(g));
      EXPECT_EQ(hru_wet_day_state(h), hru_wet_day_state(g));
      for (int k = 1; k <= 24; ++k) {
        EXPECT_EQ(hru_step_precipitation(h, k), hru_step_precipitation(g, k));
        EXPECT_EQ(hru_step_radiation_fraction(h, k), hru_step_radiation_fraction(g, k));
      }
      EXPECT_NEAR(step_sum(h), hru_precipitation(h), 1e-4f);
      EXPECT_FLOAT_EQ(TMP_AV(h), (TMP_MX(h) + TMP_MN(h)) * 0.5f);
    }
    EXPECT_NE(TMP_MX(1), TMP_MX(3));  // each subbasin its own statistics
  }
  EXPECT_EQ(hru_random_seeds(random_stream_of_role(1), 2), seeds_of_hru2);  // HRU 2 never drew
}

TEST_F(DailyClimate, WindOnlyForPenmanMonteith) {
  pet_method = 0;
  reset_day();
  update_daily_climate();
  for (int h = 1; h <= 4; ++h) EXPECT_EQ(hru_wind_speed(h), 0.0f);
  pet_method = 1;
  update_daily_climate();
  EXPECT_GT(hru_wind_speed(1), 0.0f);
}

TEST_F(DailyClimate, ThirtyYearsMatchTheMonthlyStatistics) {
  // A cold half year (January to June) and a warm one (July to December). Expected values from
  // the statistics: the wet share of the chain p(W|D) / (1 - p(W|W) + p(W|D)), the wet-day mean
  // (the skewed normal's deviate has mean 0; these spreads never reach the 0.1 mm floor), the
  // monthly mean maximum (dry and wet days weighted by wf, here equal to the wet share) and
  // minimum. Tolerances are three standard errors of 30 years of about 180 days.
  Month cold;
  cold.wet_after_dry = 0.2f;
  cold.wet_after_wet = 0.5f;
  cold.wet_fraction = 0.2f / 0.7f;
  cold.mean_rain = 6.0f;
  cold.sd_rain = 3.0f;
  cold.mean_max = 2.0f;
  cold.mean_min = -8.0f;
  Month warm;
  warm.wet_after_dry = 0.35f;
  warm.wet_after_wet = 0.65f;
  warm.wet_fraction = 0.5f;
  warm.mean_rain = 12.0f;
  warm.sd_rain = 6.0f;
  warm.mean_max = 28.0f;
  warm.mean_min = 16.0f;
  for (int m = 1; m <= 12; ++m) set_month(1, m, m <= 6 ? cold : warm);

  const int month_end[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
  struct Sums {
    double days = 0, wet = 0, rain = 0, max = 0, min = 0;
  } half[2];
  for (int year = 0; year < 30; ++year) {
    current_year = 2001 + year;
    int month = 1;
    for (int day = 1; day <= 365; ++day) {
      while (day > month_end[month]) ++month;
      reset_day();
      day_of_year = day_loop_index = day;
      current_month = month;
      update_daily_climate();
      Sums& s = half[month <= 6 ? 0 : 1];
      s.days += 1;
      if (hru_precipitation(1) > 0.0f) s.wet += 1;
      s.rain += static_cast<double>(hru_precipitation(1));
      s.max += static_cast<double>(TMP_MX(1));
      s.min += static_cast<double>(TMP_MN(1));
    }
  }
  const struct {
    double share, wet_mean, max, min;
  } expected[2] = {{0.2 / 0.7, 6.0, 2.0, -8.0}, {0.5, 12.0, 28.0, 16.0}};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k == 0 ? "cold half" : "warm half");
    const Sums& s = half[k];
    EXPECT_NEAR(s.wet / s.days, expected[k].share, 0.028);
    EXPECT_NEAR(s.rain / s.wet, expected[k].wet_mean, 0.04 * expected[k].wet_mean);
    EXPECT_NEAR(s.rain / s.days, expected[k].share * expected[k].wet_mean,
                0.1 * expected[k].share * expected[k].wet_mean);
    EXPECT_NEAR(s.max / s.days, expected[k].max, 0.2);
    EXPECT_NEAR(s.min / s.days, expected[k].min, 0.2);
  }
}

}  // namespace
}  // namespace velk::test
