// File-name normalisation, the S-curve fit and the calendar helpers, as functions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "input/input.hpp"
#include "model_state/model_state.hpp"
#include "numerics/numerics.hpp"

namespace velk {
namespace {

TEST(LowercaseAndLeftAdjust, LowersOnlyAToZAndKeepsTheLength) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"  SUB1.BSN   ", "sub1.bsn     "},
      {"Plant.DAT_9-x", "plant.dat_9-x"},
      {"             ", "             "},
      {"   A         ", "a            "},
      {"\xc4XY          ", "\xc4xy          "},  // a byte outside A-Z stays as it is
  };
  for (const Case& c : cases) {
    // Each input and each expected text is 13 characters long, so comparing the full view also
    // checks the padding: the two leading blanks of "  SUB1.BSN   " must reappear behind the name,
    // giving five.
    FixedText<13> name(c.in);
    lowercase_and_left_adjust(name);
    EXPECT_EQ(std::string(name.view()), c.out) << c.in;
  }
}

// Solved for the exponent, a point (x, y) gives c1 - c2 x = ln(x / y - x); two points therefore
// fix both coefficients.
float s_curve(float x, float c1, float c2) { return x / (x + std::exp(c1 - c2 * x)); }

TEST(FitSCurveCoefficients, PassesThroughBothPoints) {
  float c1 = 0.0f, c2 = 0.0f;
  fit_s_curve_coefficients(0.5f, 0.95f, 0.5f, 0.95f, c1, c2);
  // c2 = (ln 0.5 - ln 0.05) / 0.45 = ln 10 / 0.45; c1 = ln 0.5 + 0.5 c2.
  EXPECT_NEAR(c2, 5.1169f, 1e-3f);
  EXPECT_NEAR(c1, 1.8653f, 1e-3f);
  EXPECT_NEAR(s_curve(0.5f, c1, c2), 0.5f, 1e-5f);
  EXPECT_NEAR(s_curve(0.95f, c1, c2), 0.95f, 1e-5f);

  // The two curve values come first, then their x positions. The call above passes equal pairs and
  // could not reveal a swap; this one can.
  fit_s_curve_coefficients(0.05f, 0.95f, 0.15f, 0.5f, c1, c2);  // a leaf-area curve
  EXPECT_NEAR(s_curve(0.15f, c1, c2), 0.05f, 1e-5f);
  EXPECT_NEAR(s_curve(0.5f, c1, c2), 0.95f, 1e-5f);
}

TEST(DayOfYearFromMonthDay, CountsInAYearOf365DaysWithTheLeapTable) {
  allocate_model_arrays();
  const Array1<int32_t>& leap = month_start_days_leap;
  struct Case {
    int32_t month, day, expected;
  } cases[] = {{0, 15, 0}, {1, 31, 31}, {2, 29, 60}, {3, 1, 60}, {12, 31, 365}, {13, 1, 0}, {-1, 5, 0}};
  // February 29 and March 1 share day 60, so later dates fall one below the leap count: December
  // 31 is 335 + 31 - 1 = 365. Months outside 1 to 12 give 0.
  for (const Case& c : cases) {
    EXPECT_EQ(day_of_year_from_month_day(leap, c.day, c.month), c.expected)
        << "month " << c.month << " day " << c.day;
  }
}

TEST(FindMonthOfDay, UsesTheCurrentYearTable) {
  allocate_model_arrays();
  struct Case {
    bool leap;
    int32_t day, month;
  } cases[] = {{false, 1, 1},   {false, 31, 1},  {false, 59, 2},   {false, 60, 3},
               {false, 365, 12}, {false, 366, 1}, {true, 60, 2},    {true, 366, 12},
               {true, 367, 1}};
  for (const Case& c : cases) {
    // The function takes no arguments, so the table and the day must both be set before the call.
    // A day past the year's end yields month 1.
    month_start_days.copy_from(c.leap ? month_start_days_leap : month_start_days_common);
    day_of_year = c.day;
    find_month_of_day();
    EXPECT_EQ(current_month, c.month) << (c.leap ? "leap" : "common") << " day " << c.day;
  }
}

}  // namespace
}  // namespace velk
