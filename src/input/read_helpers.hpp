#pragma once
// Small helpers shared by the readers of this folder.
#include <cstdint>
#include <span>
#include <string>
#include <initializer_list>
#include <string_view>
#include <variant>

#include "input/input.hpp"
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

// ---- Allowed ranges of values read -----------------------------------------------------------

// AllowedRange (platform/input_file.hpp) is the range a value read must lie in. Values that the
// reader replaces by a default (zero or below, mostly) are left to that default: such a range
// starts below them.
// Common ranges; the upper ends keep products and powers of the values finite in float.
inline constexpr AllowedRange kFraction{0.0f, 1.0f};
inline constexpr AllowedRange kNonNegative{0.0f, 1.0e12f};
inline constexpr AllowedRange kPositive{0.0f, 1.0e12f, true};
// Any value the reader replaces when it is zero or below, up to `high`.
constexpr AllowedRange up_to(float high) { return {-3.0e38f, high}; }
// Ends the run naming `file`, `line`, `what` and the allowed range unless `value` lies in it.
inline void check_range(std::string_view file, int line, std::string_view what, float value,
                        const AllowedRange& range) {
  if (!in_range(value, range)) refuse_out_of_range(file, line, what, value, range);
}
inline void check_range(const InputFile& file, std::string_view what, float value,
                        const AllowedRange& range) {
  if (!in_range(value, range)) refuse_out_of_range(file.name(), file.line_number(), what, value, range);
}

// A free-format real of a positional file with its allowed range; a null value is a text line.
struct CheckedValue {
  float* value;
  const char* what;
  AllowedRange range;
};
// Monthly weather statistics (weather-generator and forecast files): beyond these the
// generator's powers and products leave float.
inline constexpr AllowedRange kMonthTemperature{-100.0f, 100.0f};     // deg C
inline constexpr AllowedRange kMonthDeviation{0.0f, 100.0f};
inline constexpr AllowedRange kMonthRain{0.0f, 10000.0f};             // mm
inline constexpr AllowedRange kMonthSkew{-3.0e38f, 100.0f};           // below 0.2 it becomes 0.2
inline constexpr AllowedRange kMonthWetDays{0.0f, 31.0f};
// A value that the reader itself brings into its range (clamped, or replaced outside it): any
// number that is not huge.
inline constexpr AllowedRange kBroughtIntoRange{-1.0e30f, 1.0e30f};
// A value that is read and not used: any finite number.
inline constexpr AllowedRange kUnusedValue = kAnyFiniteValue;
// Every item is required: the end of the file or an unreadable value ends the run, and so does
// a value outside its range.
void read_required_checked(InputFile& file, std::span<const CheckedValue> items);
// Tolerant items: the end of the file ends reading (returns false) and the items not read keep
// their values, as does a line that holds only its label; a value read must lie in its range,
// and text where a value belongs ends the run.
bool read_tolerant_checked(InputFile& file, std::span<const CheckedValue> items);

// Reads a file in which every line may be missing: once the file has ended nothing more is read
// (the targets keep their values), and a line that holds only its label keeps its target's
// value; text where a value belongs ends the run naming the line.
// Each read returns true when it stored a value.
class TolerantReads {
 public:
  explicit TolerantReads(InputFile& file) : file_(file) {}
  // A title or heading line, ignored.
  void text() {
    std::string_view line;
    if (!ended_) ended_ = file_.raw_line(line) == ReadStatus::End;
  }
  bool value(int32_t& out) { return !ended_ && take(file_.value(out), "an integer value"); }
  // A real, which must lie in `range` (named `what` in the message).
  bool value(float& out, std::string_view what, const AllowedRange& range) {
    return !ended_ && take(file_.value(out, range, what), what);
  }
  // A list whose every value must lie in `range`.
  bool list(std::span<float> out, std::string_view what, const AllowedRange& range) {
    return !ended_ && take(file_.list(out, range, what), what);
  }
  bool int_list(std::span<int32_t> out) { return !ended_ && take(file_.list(out), "a list of integers"); }
  bool ended() const { return ended_; }
  // Columns 1-13 of the next line.
  bool name(std::string& out) { return !ended_ && take(file_.name_field(out), "a file name"); }
  // `out.size()` fixed fields of `width` columns, with `decimals` implied decimals.
  bool fields(int width, int decimals, std::span<float> out, std::string_view what,
              const AllowedRange& range) {
    return !ended_ && take(file_.layer_row(0, width, decimals, out, range, what), what);
  }

 private:
  bool take(ReadStatus status, std::string_view what) {
    if (status == ReadStatus::End) ended_ = true;
    if (status == ReadStatus::Bad && !file_.blank_field()) file_.require(status, what);
    return status == ReadStatus::Ok;
  }
  InputFile& file_;
  bool ended_ = false;
};

// ---- Reading forms shared by the start-up readers ------------------------------------------

// One line of a positional input file: what the line holds and where its value goes.
enum class LineForm : uint8_t {
  Text,    // read and ignored
  Value,   // free-format value (integer or real by the target; none: read and not used)
  Word,    // free-format word, ignored
  Name,    // 13-character name in columns 1-13
  Int4,    // integer in columns 1-4 of the next line
};
struct LineItem {
  LineForm form;
  std::variant<std::monostate, int32_t*, float*, FixedText<13>*> target{};
  int* line = nullptr;  // when set, receives the number of the line the value was read from
  AllowedRange range = kUnusedValue;  // the value read must lie in it (integers: when ranged)
  bool ranged = false;
  const char* what = "the value";     // the value's name in the range message

  LineItem(LineForm f) : form(f) {}  // NOLINT: a line read for its form alone
  LineItem(LineForm f, FixedText<13>* name, int* line_read = nullptr)
      : form(f), target(name), line(line_read) {}
  LineItem(LineForm f, int32_t* value, int* line_read = nullptr) : form(f), target(value), line(line_read) {}
  LineItem(LineForm f, int32_t* value, int* line_read, const AllowedRange* allowed, const char* name)
      : form(f), target(value), line(line_read), range(allowed ? *allowed : kUnusedValue),
        ranged(allowed != nullptr), what(name) {}
  // A real is always read with its range.
  LineItem(LineForm f, float* value, const char* name, const AllowedRange& allowed,
           int* line_read = nullptr)
      : form(f), target(value), line(line_read), range(allowed), ranged(true), what(name) {}
};
// Reads one item; the target changes only on Ok.
ReadStatus read_line_item(InputFile& file, const LineItem& item);
// Every item is required: the end of the file or an unreadable value ends the run.
void read_required_items(InputFile& file, std::span<const LineItem> items);
inline void read_required_items(InputFile& file, std::initializer_list<LineItem> items) {
  read_required_items(file, std::span<const LineItem>(items.begin(), items.size()));
}
// Tolerant items: the end of the file ends reading and returns false (the items after it are
// not read and keep their values); a line that holds only its label keeps its item's value;
// text where a value belongs ends the run naming the line.
bool read_tolerant_items(InputFile& file, std::span<const LineItem> items);
inline bool read_tolerant_items(InputFile& file, std::initializer_list<LineItem> items) {
  return read_tolerant_items(file, std::span<const LineItem>(items.begin(), items.size()));
}
// Next token of a free-format line (ended by blanks, commas or tabs); false when none is left.
bool next_free_token(std::string_view& rest, std::string_view& token);
// Checks a name read on `line` of `source` and opens it as input in slot `key`, to be read as
// `what` ("the soil file"; see claim_input_kind). A missing file ends the run naming that line
// when `required`; otherwise it reads as empty, noted in "input.std" and, once per file, on the
// console, as is an optional file that holds nothing. A blank name opens an empty file.
InputFile& open_named_input(FileKey key, const std::string& name, const std::string& source,
                            int line, bool required, std::string_view what);
InputFile& open_named_input(int kind, const FixedText<13>& name, const std::string& source, int line,
                            bool required, std::string_view what);
// One line in "input.std" (when it is open) for a named input file that does not exist.
void note_missing_input(const InputFile& file);

// The fixed-column numeric fields of one database record. A blank field, or one past the end
// of a short line, reads as 0; a field that holds text where the layout has a number (or a tab
// in or before it) ends the run naming the line, as does a real outside its range.
class RecordFields {
 public:
  RecordFields(const InputFile& file, std::string_view line) : file_(file), line_(line) {}
  void next_line(std::string_view line) { line_ = line; }
  void integer(int column, int width, int32_t& out, const char* what) {
    if (fixed_int(line_, column, width, out) != ReadStatus::Ok)
      file_.refuse_field(line_, column, width, what);
  }
  void real(int column, int width, int decimals, float& out, const char* what,
            const AllowedRange& range) {
    if (file_.real_field(line_, column, width, decimals, out, range, what) != ReadStatus::Ok)
      file_.refuse_field(line_, column, width, what);
  }
  std::string text(int column, int width) const { return fixed_text(line_, column, width); }

 private:
  const InputFile& file_;
  std::string_view line_;
};
// Highest index of a fixed name table (element 0 unused).
template <class Table>
int32_t table_capacity(const Table& table) {
  return static_cast<int32_t>(table.size()) - 1;
}
// A record number read on `line`: false for 0 (the stop mark); otherwise it must name a row of
// every table it is stored in (1..capacity), or the run ends.
bool accept_record_number(const InputFile& file, int line, int32_t number, int32_t capacity,
                          const char* what);
// Hands `handle` the lines of each record of `Lines` lines until the end of the file (a record
// cut short is dropped) or until `handle` returns false.
template <int Lines, class Handle>
void for_each_record(InputFile& file, Handle handle) {
  std::string_view lines[Lines];
  for (;;) {  // every record consumes lines, so the end of the file ends the loop
    for (std::string_view& line : lines) {
      if (file.raw_line(line) != ReadStatus::Ok) return;
    }
    if (!handle(lines)) return;
  }
}

}  // namespace velk
