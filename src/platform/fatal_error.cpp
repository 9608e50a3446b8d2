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
  s += message;
  // A NUL or control character read from a file would cut or garble the printed line.
  for (char& c : s) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code == 127) c = '?';
  }
  return s;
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
