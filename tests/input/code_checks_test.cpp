// The check of integer codes and counts: its bounds and lists, the values allowed when one end
// takes a default, its message naming the file, line and allowed values, and the recorder that
// a walk over every reader's fields can listen to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/code_checks.hpp"
#include "platform/fatal_error.hpp"

namespace velk {
namespace {

// The message of a refused code, or "" when the code was accepted.
std::string refusal(int32_t value, const AllowedCodes& allowed) {
  try {
    check_code("a.dat", 7, "the method", value, allowed);
  } catch (const FatalError& e) {
    EXPECT_EQ(e.file(), "a.dat");
    EXPECT_EQ(e.line(), 7);
    return e.message();
  }
  return "";
}

TEST(CodeChecks, RangesListsAndOpenEnds) {
  static constexpr int32_t methods[] = {0, 2, 5};
  struct Case {
    int32_t value;
    AllowedCodes allowed;
    const char* message;  // "" when accepted
  };
  const Case cases[] = {
      {0, {0, 3}, ""},
      {3, {0, 3}, ""},
      {4, {0, 3}, "the method 4 is not one of the allowed values (0..3)"},
      {-1, {0, 3}, "the method -1 is not one of the allowed values (0..3)"},
      {5, {0, 0, methods}, ""},
      {1, {0, 0, methods}, "the method 1 is not one of the allowed values (0, 2 or 5)"},
      {-2147483647 - 1, {kLowestCode, 5}, ""},  // below 1 a default replaces it
      {6, {kLowestCode, 5}, "the method 6 is not one of the allowed values (at most 5)"},
      {0, {1, kHighestCode}, "the method 0 is not one of the allowed values (at least 1)"},
      {2147483647, {1, kHighestCode}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(refusal(c.value, c.allowed), c.message);
  }
}

TEST(CodeChecks, EveryCheckIsRecordedWhenARecorderListens) {
  struct Seen {
    std::string file, what;
    int line;
    int32_t low, high;
    std::size_t listed;
  };
  static std::vector<Seen> seen;
  seen.clear();
  code_check_recorder = [](std::string_view file, int line, std::string_view what,
                           const AllowedCodes& allowed) {
    seen.push_back({std::string(file), std::string(what), line, allowed.low, allowed.high,
                    allowed.list.size()});
  };
  check_code("b.dat", 3, "the switch", 1, {0, 1});
  check_code("c.dat", 9, "the count", 4, 1, 18);
  EXPECT_THROW(check_code("d.dat", 2, "the code", 19, 0, 18), FatalError);
  code_check_recorder = nullptr;
  check_code("e.dat", 1, "the code", 1, 0, 18);  // no recorder: nothing recorded
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].file, "b.dat");
  EXPECT_EQ(seen[0].line, 3);
  EXPECT_EQ(seen[0].listed, 2u);
  EXPECT_EQ(seen[1].what, "the count");
  EXPECT_EQ(seen[1].low, 1);
  EXPECT_EQ(seen[1].high, 18);
  EXPECT_EQ(seen[2].file, "d.dat");  // a refused code is recorded before the stop
}

}  // namespace
}  // namespace velk
