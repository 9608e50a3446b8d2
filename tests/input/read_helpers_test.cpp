// The range check that every reader applies where a value is read: its bounds, the values it
// never lets through, its message, and the checked reads of positional files.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "input/read_helpers.hpp"

namespace velk {
namespace {

FatalError failure(float value, const AllowedRange& range) {
  try {
    check_range("a.dat", 7, "the share", value, range);
  } catch (const FatalError& e) {
    return e;
  }
  ADD_FAILURE() << value << " was accepted";
  return FatalError("", 0, "");
}

TEST(AllowedRange, BoundsAndValuesThatAreNotNumbers) {
  EXPECT_TRUE(in_range(0.0f, kFraction));
  EXPECT_TRUE(in_range(1.0f, kFraction));
  EXPECT_FALSE(in_range(1.0000001f, kFraction));
  EXPECT_FALSE(in_range(-1.0e-7f, kFraction));
  EXPECT_FALSE(in_range(0.0f, kPositive));  // areas and roughness above 0
  EXPECT_TRUE(in_range(1.0e-30f, kPositive));
  EXPECT_TRUE(in_range(-1.0e30f, up_to(1.0f)));  // left to the reader's default
  for (float v : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                  -std::numeric_limits<float>::infinity()}) {
    EXPECT_FALSE(in_range(v, kUnusedValue)) << v;
    EXPECT_FALSE(in_range(v, up_to(1.0f))) << v;
  }
}

TEST(AllowedRange, MessageNamesFileLineValueAndRange) {
  FatalError e = failure(1.5f, kFraction);
  EXPECT_EQ(e.file(), "a.dat");
  EXPECT_EQ(e.line(), 7);
  EXPECT_EQ(e.message(), "the share of 1.5 is outside the allowed range (0..1)");
  EXPECT_EQ(failure(0.0f, {0.0f, 100.0f, true}).message(),
            "the share of 0 is outside the allowed range (above 0 and at most 100)");
  EXPECT_EQ(failure(2.0f, up_to(1.0f)).message(),
            "the share of 2 is outside the allowed range (at most 1)");
  EXPECT_EQ(failure(1.0e38f, kNonNegative).message(),
            "the share of 1e+38 is outside the allowed range (0..1e+12)");
}

TEST(CheckedValues, RequiredHeadAndTolerantTail) {
  float a = 0.0f, b = 0.0f, c = 0.0f;
  const CheckedValue head[] = {{&a, "the first", kFraction}, {nullptr, "a heading", kUnusedValue},
                               {&b, "the second", kPositive}};
  InputFile f;
  f.open_text("h.dat", "0.5\nheading\n3\n");
  read_required_checked(f, head);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_FLOAT_EQ(b, 3.0f);
  f.open_text("h.dat", "0.5\nheading\n0\n");
  try {
    read_required_checked(f, head);
    ADD_FAILURE() << "a second value of 0 was accepted";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.line(), 3);
  }
  // The tail: the end of the file stops and the values not read keep theirs; text where a value
  // belongs, or a value read outside its range, stops the run.
  const CheckedValue tail[] = {{&a, "the first", kFraction}, {&c, "the third", kFraction}};
  a = 0.25f;
  f.open_text("t.dat", "0.5\n");
  EXPECT_FALSE(read_tolerant_checked(f, tail));
  EXPECT_FLOAT_EQ(a, 0.5f);
  f.open_text("t.dat", "0.5\nword\n");
  try {
    read_tolerant_checked(f, tail);
    ADD_FAILURE() << "a word was read as a value";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.line(), 2);
  }
  f.open_text("t.dat", "0.1\n7\n");
  try {
    read_tolerant_checked(f, tail);
    ADD_FAILURE() << "a third value of 7 was accepted";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.file(), "t.dat");
    EXPECT_EQ(e.line(), 2);
  }
}

}  // namespace
}  // namespace velk
