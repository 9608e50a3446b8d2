#pragma once
// Integer codes and counts read from input: each must be one of the values its file allows,
// checked where it is read, and a refusal names the file, the line and the allowed values.
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>
#include <string_view>

#include "platform/input_file.hpp"

namespace velk {

// The allowed values of a code: low..high, or (when `list` is not empty) the listed values. A
// code whose values below 1 (or above some bound) take a default has the lowest (highest)
// integer as its other end.
struct AllowedCodes {
  int32_t low = 0;
  int32_t high = 0;
  std::span<const int32_t> list{};
};

// Called with every check made, before its test, when set: a walk over the readers' fields
// learns each code's file, line and allowed values from it. Not set in a normal run.
using CodeCheckRecorder = void (*)(std::string_view file, int line, std::string_view what,
                                   const AllowedCodes& allowed);
extern CodeCheckRecorder code_check_recorder;

inline constexpr int32_t kLowestCode = std::numeric_limits<int32_t>::min();
inline constexpr int32_t kHighestCode = std::numeric_limits<int32_t>::max();

inline bool code_allowed(int32_t value, const AllowedCodes& allowed) {
  if (allowed.list.empty()) return value >= allowed.low && value <= allowed.high;
  for (int32_t v : allowed.list)
    if (v == value) return true;
  return false;
}

// Ends the run naming `file`, `line`, `what`, the value and the values allowed.
[[noreturn]] void refuse_code(std::string_view file, int line, std::string_view what,
                              int32_t value, const AllowedCodes& allowed);

inline void check_code(std::string_view file, int line, std::string_view what, int32_t value,
                       const AllowedCodes& allowed) {
  if (code_check_recorder != nullptr) code_check_recorder(file, line, what, allowed);
  if (!code_allowed(value, allowed)) refuse_code(file, line, what, value, allowed);
}
// `value` must lie in low..high.
inline void check_code(std::string_view file, int line, std::string_view what, int32_t value,
                       int32_t low, int32_t high) {
  check_code(file, line, what, value, AllowedCodes{low, high});
}
// `value` must be one of `list`.
inline void check_code(std::string_view file, int line, std::string_view what, int32_t value,
                       std::initializer_list<int32_t> list) {
  check_code(file, line, what, value, AllowedCodes{0, 0, {list.begin(), list.size()}});
}
// The same on the line just read of `file`.
inline void check_code(const InputFile& file, std::string_view what, int32_t value, int32_t low,
                       int32_t high) {
  check_code(file.name(), file.line_number(), what, value, low, high);
}
inline void check_code(const InputFile& file, std::string_view what, int32_t value,
                       std::initializer_list<int32_t> list) {
  check_code(file.name(), file.line_number(), what, value, list);
}

}  // namespace velk
