/*
 * Writes text lines to the standard streams, reads the local wall clock as eight integers and sets
 * the processor's floating-point mode.
 */
#include "platform/system.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>
#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#endif

namespace velk {

void console_line(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
}

void error_line(std::string_view text) {
  // Pushes out earlier console lines first, so they precede the error when both streams share a
  // destination.
  std::fflush(stdout);
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fputc('\n', stderr);
}

std::array<int32_t, 8> run_clock() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  int32_t ms = static_cast<int32_t>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  // tm counts years from 1900 and months from 0; tm_gmtoff is in seconds, so 3600 becomes 60.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          static_cast<int32_t>(local.tm_gmtoff / 60), local.tm_hour, local.tm_min, local.tm_sec, ms};
}

void set_floating_point_mode() {
#if defined(__x86_64__) || defined(__i386__)
  // FTZ (bit 15) and DAZ (bit 6) of MXCSR.
  _mm_setcsr(_mm_getcsr() | 0x8040u);
#endif
}

}  // namespace velk
