#pragma once
// The one exception that ends a run: it names the file and line where the problem was found.
#include <stdexcept>
#include <string>
#include <string_view>

namespace velk {

class FatalError : public std::runtime_error {
 public:
  FatalError(std::string file, int line, std::string message);
  const std::string& file() const { return file_; }
  int line() const { return line_; }
  const std::string& message() const { return message_; }

 private:
  std::string file_;
  int line_;
  std::string message_;
};

// Throws FatalError. `line` 0 means the message concerns the file as a whole.
[[noreturn]] void fatal(std::string_view file, int line, std::string_view message);

}  // namespace velk
