// Saturation vapour pressure, the triangular random fraction, the limited exponential and the
// search for a value that is not finite.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "numerics/numerics.hpp"

namespace velk {
namespace {

TEST(SaturationVaporPressure, HandValues) {
  EXPECT_EQ(saturation_vapor_pressure(-237.3f), 0.0f);            // no division by zero
  EXPECT_NEAR(saturation_vapor_pressure(0.0f), 0.6110f, 1e-4f);   // exp(-116.9 / 237.3)
  EXPECT_NEAR(saturation_vapor_pressure(20.0f), 2.3396f, 1e-3f);  // exp(218.7 / 257.3)
}

TEST(TriangularRandomFraction, CasesAndLimits) {
  struct Case {
    float lower, mode, upper;
    int32_t seed;
    float expected;
  };
  const Case cases[] = {
      // u = 8 x 16807 x 4.656612875e-10, h = 2 / 0.9: rising side, x = 0.05 + sqrt(2 (u / h) 0.2)
      // = 0.053357; scaled by 0.25 / 0.41667.
      {0.05f, 0.25f, 0.95f, 8, 0.032014f},
      // u just below 1 (seed 127773): falling side near the top; scaled sample 1.42 becomes 0.99.
      {0.0f, 0.9f, 1.0f, 127773, 0.99f},
      // A mode of 0 scales every sample to 0, which becomes 0.001.
      {-1.0f, 0.0f, 2.0f, 8, 0.001f},
  };
  for (const Case& c : cases) {
    int32_t seed = c.seed;
    EXPECT_NEAR(triangular_random_fraction(c.lower, c.mode, c.upper, seed), c.expected, 2e-5f);
    int32_t once = c.seed;
    next_uniform_random(once);
    EXPECT_EQ(seed, once);  // exactly one draw
  }
}

TEST(ExpClamped, ArgumentLimited) {
  EXPECT_EQ(exp_clamped(-100.0f), std::exp(-20.0f));
  EXPECT_EQ(exp_clamped(25.0f), std::exp(20.0f));
  EXPECT_EQ(exp_clamped(1.0f), std::exp(1.0f));
}

// Every count from 1 to 20 and every position, so that each lane, the groups of four and eight
// and each of the last three values are looked at; finite values whose sum overflows are finite.
TEST(FirstNonFinite, FindsTheFirstNanOrInfinityAtEveryPosition) {
  float v[20];
  for (int32_t n = 1; n <= 20; ++n) {
    for (float& x : v) x = 1.0f;
    EXPECT_EQ(first_non_finite(v, n), -1) << n;
    for (int32_t p = 0; p < n; ++p) {
      for (const float bad : {std::nanf(""), INFINITY, -INFINITY}) {
        for (float& x : v) x = 1.0f;
        v[p] = bad;
        EXPECT_EQ(first_non_finite(v, n), p) << n << " " << p;
      }
    }
    for (float& x : v) x = 3.0e38f;
    EXPECT_EQ(first_non_finite(v, n), -1) << n;
  }
}

}  // namespace
}  // namespace velk
