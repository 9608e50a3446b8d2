// The minimal standard generator, the normal deviate and the seeding of the HRU streams.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model_state/model_state.hpp"
#include "numerics/numerics.hpp"

namespace velk {
namespace {

// 16807 * s mod (2^31 - 1) in 64-bit arithmetic, as a reference for the 32-bit factorisation.
int32_t reference_next(int32_t s) {
  return static_cast<int32_t>(static_cast<int64_t>(s) * 16807 % 2147483647);
}

TEST(UniformRandom, MinimalStandardCheckValue) {
  // Published check of the minimal standard generator: from seed 1, the 10,000th seed.
  int32_t seed = 1;
  for (int i = 0; i < 10000; ++i) next_uniform_random(seed);
  EXPECT_EQ(seed, 1043618065);
}

TEST(UniformRandom, EdgeSeeds) {
  int32_t seed = 1;
  EXPECT_EQ(next_uniform_random(seed), static_cast<float>(16807 * 4.656612875e-10));
  EXPECT_EQ(seed, 16807);
  seed = 0;  // a zero seed stays zero for ever
  EXPECT_EQ(next_uniform_random(seed), 0.0f);
  EXPECT_EQ(seed, 0);
  // 739806647 = (m - 1) / 16807 mod m: the next seed is m - 1, whose scaled value rounds to 1.
  seed = 739806647;
  EXPECT_EQ(next_uniform_random(seed), 1.0f);
  EXPECT_EQ(seed, 2147483646);
  // Seeds where the factorisation's intermediate value goes negative.
  for (int32_t s : {127773, 127774, 2147483646, 1043618065, 2836}) {
    int32_t t = s;
    next_uniform_random(t);
    EXPECT_EQ(t, reference_next(s)) << s;
  }
}

TEST(UniformRandom, JumpEqualsSingleSteps) {
  // From seed 1 the 10,000th seed is the published check value, at once.
  EXPECT_EQ(jump_uniform_random(1, 10000), 1043618065);
  EXPECT_EQ(jump_uniform_random(1, 1), 16807);
  EXPECT_EQ(jump_uniform_random(748932582, 0), 748932582);
  // Every stretch up to a few thousand steps, from seeds at both ends of the range.
  for (int32_t start : {1, 64298628, 2147483646, 127773}) {
    int32_t stepped = start;
    for (int64_t k = 1; k <= 5000; ++k) {
      next_uniform_random(stepped);
      if (k % 97 == 0 || k < 40) {
        ASSERT_EQ(jump_uniform_random(start, k), stepped) << start << " " << k;
      }
    }
  }
  // The full period of 2^31 - 2 steps returns to the start.
  EXPECT_EQ(jump_uniform_random(64298628, 2147483646), 64298628);
}

TEST(NormalDeviate, HandValuesAndMoments) {
  const float u1 = std::exp(-0.5f);  // sqrt(-2 ln u1) = 1
  EXPECT_NEAR(normal_deviate(u1, 0.0f), 1.0f, 1e-6f);
  EXPECT_NEAR(normal_deviate(u1, 0.5f), -1.0f, 1e-6f);
  EXPECT_NEAR(normal_deviate(u1, 0.25f), 0.0f, 1e-5f);
  EXPECT_NEAR(normal_deviate(std::exp(-2.0f), 0.0f), 2.0f, 1e-5f);
  // Chained as the generators use it: each deviate reuses the previous draw as u1.
  int32_t seed = 1985072130;
  float last = next_uniform_random(seed);
  double sum = 0.0, squares = 0.0;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    const float u = next_uniform_random(seed);
    const double z = normal_deviate(last, u);
    last = u;
    sum += z;
    squares += z * z;
  }
  const double mean = sum / n;
  EXPECT_NEAR(mean, 0.0, 0.03);
  EXPECT_NEAR(squares / n - mean * mean, 1.0, 0.05);
}

class Seeding : public ::testing::Test {
 protected:
  void SetUp() override {
    hru_dim = 3;
    allocate_model_arrays();
  }
};

constexpr int32_t defaults[9] = {748932582,  1985072130, 1631331038, 67377721, 366304404,
                                 1094585182, 1767585417, 1980520317, 392682216};

TEST_F(Seeding, NoCyclesGivesEveryHruTheDefaultTable) {
  random_generator_cycles = 0;
  init_weather_random_seeds();
  for (int r = 1; r <= 9; ++r) EXPECT_EQ(random_stream_of_role(r), r);
  for (int h = 1; h <= 3; ++h) {
    // Roles 2, 3, 8 and 9 have drawn once; the others hold the default seeds.
    for (int s : {1, 4, 5, 6, 7}) EXPECT_EQ(hru_random_seeds(s, h), defaults[s - 1]);
    for (int s : {2, 3, 8, 9}) EXPECT_EQ(hru_random_seeds(s, h), reference_next(defaults[s - 1]));
    EXPECT_EQ(hru_random_seeds(10, h), defaults[5]);  // slot 10 starts as the role-6 seed
    EXPECT_EQ(hru_last_uniform_radiation(h),
              static_cast<float>(reference_next(defaults[1]) * 4.656612875e-10));
    EXPECT_EQ(hru_last_uniform_min_temperature(h),
              static_cast<float>(reference_next(defaults[8]) * 4.656612875e-10));
  }
}

TEST_F(Seeding, CyclesReseedHruOneAndShuffleTheRoles) {
  for (int32_t cycles : {1, 2, 7, 150}) {
    random_generator_cycles = cycles;
    hru_random_seeds.fill(0);
    init_weather_random_seeds();
    // HRU 1, slot 1: one draw of the private sequence, then 100 x cycles x u more.
    int32_t v = 64298628;
    v = reference_next(v);
    const float u = static_cast<float>(v * 4.656612875e-10);
    const int64_t skip = static_cast<int64_t>(static_cast<float>(cycles * 100) * u);
    for (int64_t i = 0; i < skip; ++i) v = reference_next(v);
    const int slot1_role =
        static_cast<int>(std::find(&random_stream_of_role(1), &random_stream_of_role(1) + 9, 1) -
                         &random_stream_of_role(1)) +
        1;
    const bool slot1_drawn =
        slot1_role == 2 || slot1_role == 3 || slot1_role == 8 || slot1_role == 9;
    EXPECT_EQ(hru_random_seeds(1, 1), slot1_drawn ? reference_next(v) : v) << cycles;
    // The role table is a permutation of 1..9; the other HRUs keep the default table.
    int32_t sorted[9];
    std::copy(&random_stream_of_role(1), &random_stream_of_role(1) + 9, sorted);
    std::sort(sorted, sorted + 9);
    for (int r = 1; r <= 9; ++r) EXPECT_EQ(sorted[r - 1], r);
    EXPECT_EQ(hru_random_seeds(random_stream_of_role(1), 2),
              defaults[random_stream_of_role(1) - 1]);
    for (int h = 1; h <= 3; ++h)
      EXPECT_EQ(hru_random_seeds(10, h), hru_random_seeds(random_stream_of_role(6), h));
  }
}

TEST_F(Seeding, HugeCycleCountsSeedAtOnce) {
  // Billions of skipped draws cost a handful of products; two counts give two different streams
  // and the largest count still gives a seed of the generator's range.
  random_generator_cycles = 2147483647;
  init_weather_random_seeds();
  const int32_t largest = hru_random_seeds(1, 1);
  random_generator_cycles = 99999999;
  init_weather_random_seeds();
  EXPECT_NE(hru_random_seeds(1, 1), largest);
  EXPECT_GE(largest, 1);
  EXPECT_LE(largest, 2147483646);
}

}  // namespace
}  // namespace velk
