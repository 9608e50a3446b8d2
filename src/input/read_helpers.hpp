#pragma once
// Small helpers shared by the readers of this folder.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/fatal_error.hpp"
#include "platform/file_registry.hpp"
#include "platform/input_file.hpp"

namespace velk {

// The file that the configuration reader opened in `key` for a reader; a program fault when
// there is none.
inline InputFile& opened_input(FileKey key) {
  if (InputFile* file = find_input(key)) return *file;
  fatal("", 0, "no input file is open in slot " + std::to_string(key.kind) + ", " +
                   std::to_string(key.index));
}

// Ends the run unless `number`, the object a reader of `file` was called for, is 1..`count`.
inline void check_object_number(std::string_view file, std::string_view what, int32_t number,
                                int32_t count) {
  if (number < 1 || number > count)
    fatal(file, 0,
          std::string(what) + " " + std::to_string(number) + " is outside 1.." +
              std::to_string(count));
}

// Reads a file in which every line may be missing: once the file has ended nothing more is read
// (the targets keep their values); a value that cannot be read keeps its target and reading goes
// on with the next line. Each read returns true when it stored a value.
class TolerantReads {
 public:
  explicit TolerantReads(InputFile& file) : file_(file) {}
  // A title or heading line, ignored.
  void text() {
    std::string_view line;
    if (!ended_) ended_ = file_.raw_line(line) == ReadStatus::End;
  }
  template <class T>
  bool value(T& out) {
    return !ended_ && take(file_.value(out));
  }
  bool list(std::span<float> out) { return !ended_ && take(file_.list(out)); }
  // Columns 1-13 of the next line.
  bool name(std::string& out) { return !ended_ && take(file_.name_field(out)); }
  // `out.size()` fixed fields of `width` columns, with `decimals` implied decimals.
  bool fields(int width, int decimals, std::span<float> out) {
    return !ended_ && take(file_.layer_row(0, width, decimals, out));
  }

 private:
  bool take(ReadStatus status) {
    if (status == ReadStatus::End) ended_ = true;
    return status == ReadStatus::Ok;
  }
  InputFile& file_;
  bool ended_ = false;
};

}  // namespace velk
