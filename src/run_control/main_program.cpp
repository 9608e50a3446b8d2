#include <cstdio>
#include <filesystem>

#include "platform/platform.hpp"
#include "run_control/run_control.hpp"

namespace velk {

int main_program() {
  set_floating_point_mode();
  std::error_code ec;
  std::filesystem::remove("fin.fin", ec);  // a failed run must never look successful
  try {
    if (!std::filesystem::exists("file.cio")) fatal("file.cio", 0, "no \"file.cio\" in this directory");
  } catch (const FatalError& e) {
    std::fflush(stdout);
    console_line(e.what());
    error_line(e.what());
    return 1;
  }
  return 0;
}

}  // namespace velk
