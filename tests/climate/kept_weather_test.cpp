// Weather values kept from one HRU or subbasin for the next with the same inputs: an HRU whose
// inputs differ in any bit gets its own values, the same as when it is worked out alone.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "climate/climate_fixture.hpp"

namespace velk::test {
namespace {

using KeptWeather = ClimateWatershed;

// What generate_temperature_deviates reads and writes for HRU h.
struct Chain {
  std::array<int32_t, 3> seeds;
  std::array<float, 3> last;
  std::array<float, 3> residuals;
  bool operator==(const Chain&) const = default;
};
Chain chain_of(int h) {
  return {{hru_random_seeds(random_stream_of_role(8), h),
           hru_random_seeds(random_stream_of_role(9), h),
           hru_random_seeds(random_stream_of_role(2), h)},
          {hru_last_uniform_max_temperature(h), hru_last_uniform_min_temperature(h),
           hru_last_uniform_radiation(h)},
          {hru_previous_weather_residuals(1, h), hru_previous_weather_residuals(2, h),
           hru_previous_weather_residuals(3, h)}};
}
void set_chain(int h, const Chain& c) {
  hru_random_seeds(random_stream_of_role(8), h) = c.seeds[0];
  hru_random_seeds(random_stream_of_role(9), h) = c.seeds[1];
  hru_random_seeds(random_stream_of_role(2), h) = c.seeds[2];
  hru_last_uniform_max_temperature(h) = c.last[0];
  hru_last_uniform_min_temperature(h) = c.last[1];
  hru_last_uniform_radiation(h) = c.last[2];
  for (int i = 0; i < 3; ++i) hru_previous_weather_residuals(i + 1, h) = c.residuals[i];
}

TEST_F(KeptWeather, ResidualChainOfAnHruThatDiffersInOneValue) {
  // HRUs 1 and 2 start alike; HRU 3 differs from them in the last uniform number of its
  // minimum-temperature stream only, HRU 4 in its previous radiation residual only.
  Chain start = chain_of(1);
  start.residuals = {0.3f, -0.2f, 0.1f};
  for (int h = 1; h <= 4; ++h) set_chain(h, start);
  hru_last_uniform_min_temperature(3) = start.last[1] * 0.5f;
  hru_previous_weather_residuals(3, 4) = 0.9f;
  for (int day = 1; day <= 3; ++day) {
    SCOPED_TRACE(testing::Message() << "day " << day);
    Chain before[5];
    for (int h = 1; h <= 4; ++h) before[h] = chain_of(h);
    for (int h = 1; h <= 4; ++h) generate_temperature_deviates(h);
    Chain after[5];
    for (int h = 1; h <= 4; ++h) after[h] = chain_of(h);
    EXPECT_EQ(after[2], after[1]);
    EXPECT_NE(after[3].residuals[1], after[1].residuals[1]);
    EXPECT_NE(after[4].residuals, after[1].residuals);
    for (int h = 1; h <= 4; ++h) EXPECT_EQ(hru_weather_residuals(2, h), after[h].residuals[1]);
    // Each HRU alone, after an HRU of other inputs, comes to the same values.
    for (int h : {3, 1, 4, 2}) {
      const int other = h == 3 ? 4 : 3;
      set_chain(other, before[other]);
      generate_temperature_deviates(other);
      set_chain(h, before[h]);
      generate_temperature_deviates(h);
      EXPECT_EQ(chain_of(h), after[h]) << "HRU " << h;
      set_chain(other, after[other]);
    }
  }
}

TEST_F(KeptWeather, SunOfMoreLatitudesThanAreKept) {
  // Twelve latitudes visited over and over in changing order, on two days and two step lengths:
  // every visit gives what the first visit gave.
  const float latitudes[12] = {-60, -45, -30, -15, 0, 10, 20, 30, 40, 50, 60, 70};
  struct Sun {
    float day_length, max_radiation, noon_share;
  };
  Sun first[2][2][12];
  bool seen[2][2][12] = {};
  rainfall_runoff_routing_option = 3;  // the steps' shares are worked out for sub-daily runs
  for (int round = 0; round < 5; ++round) {
    for (int n = 0; n < 12; ++n) {
      const int i = (n * (round + 5)) % 12;
      const int d = (n + round) % 2;
      const int m = round % 2;
      step_minutes = m == 0 ? 60 : 15;
      steps_per_day = m == 0 ? 24 : 96;
      day_of_year = d == 0 ? 100 : 300;
      set_latitude(1, latitudes[i]);
      hru_step_radiation_fraction.clear();
      compute_max_radiation(1);
      const Sun now{hru_day_length(1), hru_max_radiation(1),
                    hru_step_radiation_fraction(1, steps_per_day / 2)};
      if (!seen[m][d][i]) {
        first[m][d][i] = now;
        seen[m][d][i] = true;
        float sum = 0.0f;
        for (int k = 1; k <= steps_per_day; ++k) sum += hru_step_radiation_fraction(1, k);
        EXPECT_NEAR(sum, now.day_length > 0.0f ? 1.0f : 0.0f, 1e-4f);
      }
      SCOPED_TRACE(testing::Message() << "latitude " << latitudes[i] << ", day " << day_of_year
                                      << ", " << steps_per_day << " steps");
      EXPECT_EQ(now.day_length, first[m][d][i].day_length);
      EXPECT_EQ(now.max_radiation, first[m][d][i].max_radiation);
      EXPECT_EQ(now.noon_share, first[m][d][i].noon_share);
    }
  }
  // Neighbouring latitudes differ, so a value kept for the wrong one would show.
  EXPECT_NE(first[0][0][7].max_radiation, first[0][0][8].max_radiation);
  EXPECT_NE(first[0][0][8].max_radiation, first[0][1][8].max_radiation);
}

}  // namespace
}  // namespace velk::test
