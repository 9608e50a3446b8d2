#include "platform/fatal_error.hpp"

namespace velk {

namespace {
std::string describe(const std::string& file, int line, const std::string& message) {
  std::string s;
  if (!file.empty()) {
    s += file;
    if (line > 0) s += ", line " + std::to_string(line);
    s += ": ";
  }
  return s + message;
}
}  // namespace

FatalError::FatalError(std::string file, int line, std::string message)
    : std::runtime_error(describe(file, line, message)),
      file_(std::move(file)),
      line_(line),
      message_(std::move(message)) {}

void fatal(std::string_view file, int line, std::string_view message) {
  throw FatalError(std::string(file), line, std::string(message));
}

}  // namespace velk
