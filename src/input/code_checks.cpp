// The refusal of an integer code outside its allowed values.
#include "input/code_checks.hpp"

#include <string>

#include "platform/fatal_error.hpp"

namespace velk {

// While this is null, check_code goes straight to its test.
CodeCheckRecorder code_check_recorder = nullptr;

void refuse_code(std::string_view file, int line, std::string_view what, int32_t value,
                 const AllowedCodes& allowed) {
  std::string values;
  if (allowed.list.empty()) {
    // An end equal to the integer limit counts as open and is left out of the message; 1 to 3
    // gives "1..3".
    if (allowed.low == kLowestCode)
      values = "at most " + std::to_string(allowed.high);
    else if (allowed.high == kHighestCode)
      values = "at least " + std::to_string(allowed.low);
    else
      values = std::to_string(allowed.low) + ".." + std::to_string(allowed.high);
  } else {
    for (std::size_t k = 0; k < allowed.list.size(); ++k) {
      // The last value is joined by "or", the others by commas: 1, 2, 3 gives "1, 2 or 3".
      if (k > 0) values += k + 1 == allowed.list.size() ? " or " : ", ";
      values += std::to_string(allowed.list[k]);
    }
  }
  fatal(file, line,
        std::string(what) + " " + std::to_string(value) + " is not one of the allowed values (" +
            values + ")");
}

}  // namespace velk
