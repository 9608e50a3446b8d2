// Sub-daily rainfall distribution: the steps add up to the day, the storm starts at midnight and
// never runs past the day's steps; a day-long storm checked step by step by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "climate/climate_fixture.hpp"

namespace velk::test {
namespace {

class SubdailyRainfall : public ClimateWatershed {
 protected:
  void use_steps(int minutes) {
    step_minutes = minutes;
    steps_per_day = 1440 / minutes;
  }
};

TEST_F(SubdailyRainfall, StepsAddUpToTheDay) {
  const struct {
    float rain;
    int step_minutes;
    float time_of_concentration;
  } cases[] = {
      {0.02f, 60, 2.0f},   {0.8f, 60, 0.3f},  {5.0f, 60, 2.0f},
      {25.0f, 30, 1.0f},   {60.0f, 60, 8.0f}, {150.0f, 15, 4.0f},
      {300.0f, 60, 50.0f}, {12.0f, 60, 0.0f},  // no time of concentration: the peak takes its
                                               // limit, never a division by 0
      {12.0f, 1440, 3.0f},
  };
  hru_step_precipitation.clear();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rain << " mm, " << c.step_minutes << " min steps, tc "
                                    << c.time_of_concentration);
    use_steps(c.step_minutes);
    hru_step_precipitation.clear();
    hru_precipitation(1) = c.rain;
    TimeConc(1) = c.time_of_concentration;
    disaggregate_daily_rain(1);
    float sum = 0.0f;
    for (int k = 1; k <= steps_per_day; ++k) {
      EXPECT_GE(hru_step_precipitation(1, k), 0.0f) << "step " << k;
      sum += hru_step_precipitation(1, k);
    }
    EXPECT_NEAR(sum, c.rain, 1e-5f * c.rain + 1e-6f);
    EXPECT_GT(hru_step_precipitation(1, 1), 0.0f);  // the storm starts at midnight
    EXPECT_GT(half_hour_rain_fraction_day, 0.0f);
    EXPECT_LT(half_hour_rain_fraction_day, 1.0f);
  }
}

TEST_F(SubdailyRainfall, DayLongStormByHand) {
  // With a large time of concentration the storm is cut to 24 h, peak intensity
  // P / ((a + b) 24). The peak sits at c = 0.0320143 of the storm (46.1 min): c is the draw of
  // the seed 8 on (0.05, 0.25, 0.95), x = 0.05 + sqrt(2 u / h (0.25 - 0.05)) with
  // u = 8 x 16807 x 4.656612875e-10 and h = 2 / 0.9, times 0.25 / ((0.05 + 0.25 + 0.95) / 3).
  // Cumulative rain at t min after the peak's start: (1 - c) P (1 - exp((tp - t) / Tf)) + c P,
  // Tf = 60 (1 - c) / 4.605 x 24; step 24 takes the rest of P.
  hru_precipitation(1) = 10.0f;
  TimeConc(1) = 50.0f;
  disaggregate_daily_rain(1);
  EXPECT_NEAR(hru_step_precipitation(1, 1), 0.75459f, 2e-4f);
  EXPECT_NEAR(hru_step_precipitation(1, 2), 1.66243f, 2e-4f);
  EXPECT_NEAR(hru_step_precipitation(1, 24), 0.11804f, 2e-4f);
  EXPECT_NEAR(step_sum(1), 10.0f, 1e-4f);
}

TEST_F(SubdailyRainfall, StormStopsAtTheLastStepOfTheDay) {
  // Only 10 steps: the storm's later part is not written anywhere.
  steps_per_day = 10;
  hru_precipitation(1) = 10.0f;
  TimeConc(1) = 50.0f;
  disaggregate_daily_rain(1);
  for (int k = 11; k <= 24; ++k) EXPECT_EQ(hru_step_precipitation(1, k), 0.0f) << "step " << k;
  EXPECT_GT(hru_step_precipitation(1, 10), 0.0f);
  EXPECT_LT(step_sum(1), 10.0f);
}

TEST_F(SubdailyRainfall, SameSeedSameStorm) {
  hru_precipitation(1) = hru_precipitation(3) = 20.0f;
  disaggregate_daily_rain(1);
  disaggregate_daily_rain(3);
  for (int k = 1; k <= 24; ++k)
    EXPECT_EQ(hru_step_precipitation(1, k), hru_step_precipitation(3, k)) << "step " << k;
}

}  // namespace
}  // namespace velk::test
