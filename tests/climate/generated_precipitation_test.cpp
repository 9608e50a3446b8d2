// Generated precipitation: the wet/dry chain's long-run wet share, the mean wet-day amount of
// both distributions, the draws taken per day and the 0.1 mm floor.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "climate/climate_fixture.hpp"
#include "numerics/numerics.hpp"

namespace velk::test {
namespace {

class GeneratedPrecipitation : public ClimateWatershed {
 protected:
  // Runs HRU 1's chain for `days` days; the state follows each day as the radiation step sets it.
  void run(int days, int& wet_days, double& wet_total) {
    wet_days = 0;
    wet_total = 0.0;
    for (int d = 0; d < days; ++d) {
      hru_precipitation(1) = 0.0f;
      generate_precipitation(1);
      const float p = hru_precipitation(1);
      if (p > 0.0f) {
        ++wet_days;
        wet_total += static_cast<double>(p);
      }
      hru_wet_day_state(1) = wet_day_state_of(p);
    }
  }
};

struct ChainCase {
  int distribution;  // 0 skewed normal, 1 mixed exponential
  float wet_after_dry;
  float wet_after_wet;
  float mean_amount;  // expected mean of a wet day (mm)
};

TEST_F(GeneratedPrecipitation, LongRunMatchesTheChainAndTheMonthlyMean) {
  // Stationary wet share of a two-state chain: p(W|D) / (1 - p(W|W) + p(W|D)).
  // Skewed normal (mean 10, sd 4, skew 1): its transformed deviate has mean 0, so the wet-day
  // mean is the monthly mean. Mixed exponential with exponent 1.3: the scale 10100 / (10000 x
  // Gamma(2.3)) of the master reader makes the mean 1.01 x the monthly mean.
  rain_exponent = 1.3f;
  rain_exponent_scale = 10100.0f / (10000.0f * std::tgamma(2.3f));
  const ChainCase cases[] = {
      {0, 0.3f, 0.6f, 10.0f},
      {0, 0.1f, 0.8f, 10.0f},
      {1, 0.3f, 0.6f, 10.1f},
      {1, 0.5f, 0.5f, 10.1f},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "distribution " << c.distribution << ", p(W|D) "
                                    << c.wet_after_dry << ", p(W|W) " << c.wet_after_wet);
    rain_distribution_option = c.distribution;
    sub_month_wet_day_probabilities(1, 1, 1) = c.wet_after_dry;
    sub_month_wet_day_probabilities(2, 1, 1) = c.wet_after_wet;
    const int days = 36500;
    int wet = 0;
    double total = 0.0;
    run(days, wet, total);
    const double pwd = c.wet_after_dry;
    const double pww = c.wet_after_wet;
    const double mean = c.mean_amount;
    EXPECT_NEAR(static_cast<double>(wet) / days, pwd / (1.0 - pww + pwd), 0.015);
    EXPECT_NEAR(total / wet, mean, 0.03 * mean);
  }
}

struct DrawCase {
  float wet_after_dry;
  int distribution;
  bool wet;
};

TEST_F(GeneratedPrecipitation, DryDayDrawsOnceWetDayTwice) {
  const DrawCase cases[] = {{0.0f, 0, false}, {1.0f, 0, true}, {1.0f, 1, true}};
  rain_exponent = 1.3f;
  rain_exponent_scale = 1.0f;
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "p(W|D) " << c.wet_after_dry);
    rain_distribution_option = c.distribution;
    sub_month_wet_day_probabilities(1, 1, 1) = c.wet_after_dry;
    hru_wet_day_state(1) = 1;
    int32_t chain = hru_random_seeds(random_stream_of_role(1), 1);
    int32_t amount = hru_random_seeds(random_stream_of_role(3), 1);
    const int32_t others[4] = {hru_random_seeds(random_stream_of_role(2), 1),
                               hru_random_seeds(random_stream_of_role(5), 1),
                               hru_random_seeds(random_stream_of_role(8), 1),
                               hru_random_seeds(10, 1)};
    next_uniform_random(chain);
    if (c.wet) next_uniform_random(amount);
    generate_precipitation(1);
    EXPECT_EQ(hru_random_seeds(random_stream_of_role(1), 1), chain);
    EXPECT_EQ(hru_random_seeds(random_stream_of_role(3), 1), amount);
    EXPECT_EQ(hru_random_seeds(random_stream_of_role(2), 1), others[0]);
    EXPECT_EQ(hru_random_seeds(random_stream_of_role(5), 1), others[1]);
    EXPECT_EQ(hru_random_seeds(random_stream_of_role(8), 1), others[2]);
    EXPECT_EQ(hru_random_seeds(10, 1), others[3]);
    EXPECT_EQ(hru_precipitation(1) > 0.0f, c.wet);
  }
}

TEST_F(GeneratedPrecipitation, AmountsTheMonthlyFactorAndTheFloor) {
  sub_month_wet_day_probabilities(1, 1, 1) = 1.0f;
  rain_exponent = 1.3f;
  rain_exponent_scale = 1.0f;
  auto amount = [](int distribution, float factor) {
    rain_distribution_option = distribution;
    sub_month_precipitation_factor(1, 1) = factor;
    const int32_t seeds[2] = {hru_random_seeds(random_stream_of_role(1), 1),
                              hru_random_seeds(random_stream_of_role(3), 1)};
    const float last = hru_last_uniform_precipitation(1);
    generate_precipitation(1);
    hru_random_seeds(random_stream_of_role(1), 1) = seeds[0];  // the same draws again
    hru_random_seeds(random_stream_of_role(3), 1) = seeds[1];
    hru_last_uniform_precipitation(1) = last;
    return hru_precipitation(1);
  };
  // The skewed normal takes the monthly factor, the mixed exponential does not.
  EXPECT_FLOAT_EQ(amount(0, 2.0f), 2.0f * amount(0, 1.0f));
  EXPECT_FLOAT_EQ(amount(1, 2.0f), amount(1, 1.0f));
  // A wet day has at least 0.1 mm.
  sub_month_precipitation_stats(1, 1, 1) = 0.001f;
  sub_month_precipitation_stats(1, 2, 1) = 0.0001f;
  EXPECT_FLOAT_EQ(amount(0, 1.0f), 0.1f);
  EXPECT_FLOAT_EQ(amount(1, 1.0f), 0.1f);
}

TEST_F(GeneratedPrecipitation, WetAfterWetOfOneKeepsEveryDayWet) {
  sub_month_wet_day_probabilities(1, 1, 1) = 0.0f;
  sub_month_wet_day_probabilities(2, 1, 1) = 1.0f;
  hru_wet_day_state(1) = 2;
  int wet = 0;
  double total = 0.0;
  run(200, wet, total);
  EXPECT_EQ(wet, 200);
}

}  // namespace
}  // namespace velk::test
