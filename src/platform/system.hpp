#pragma once
// Console, clock and floating-point mode.
#include <array>
#include <cstdint>
#include <string_view>

namespace velk {

// A line on standard output (newline added).
void console_line(std::string_view text);
// The same on standard error.
void error_line(std::string_view text);
// Local date and time: year, month, day, minutes from UTC, hour, minute, second, millisecond.
std::array<int32_t, 8> run_clock();
// Flush-to-zero and denormals-are-zero on for this thread (the model's only one).
void set_floating_point_mode();

}  // namespace velk
