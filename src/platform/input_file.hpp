#pragma once
// An input text file held in memory, read line by line with the model's line forms.
// Every read returns Ok, End or Bad and leaves its target unchanged unless Ok.
// A read that meets a bad value has consumed the line that holds it.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velk {

enum class ReadStatus { Ok, End, Bad };

// The range a real read from a file must lie in, checked where it is read: every real of an
// input file is read with one. `open_low` leaves out the lower end (areas and roughness above 0).
// Values below `missing_below` are the file's missing mark and are taken as read (the measured
// climate records mark a missing day below -97).
struct AllowedRange {
  float low;
  float high;
  bool open_low = false;
  float missing_below = -std::numeric_limits<float>::infinity();
  bool is_missing(float value) const { return value < missing_below; }
};
// Any finite value: for a number that is read and not used, or only counted.
inline constexpr AllowedRange kAnyFiniteValue{-3.4e38f, 3.4e38f};
// True when `value` lies in `range` or is its missing mark (NaN and infinity never are).
inline bool in_range(float value, const AllowedRange& range) {
  if (range.is_missing(value)) return true;
  if (!(value <= range.high)) return false;
  return range.open_low ? value > range.low : value >= range.low;
}
// Ends the run naming `file`, `line`, `what`, the value and the allowed range it lies outside.
[[noreturn]] void refuse_out_of_range(std::string_view file, int line, std::string_view what,
                                      float value, const AllowedRange& range);

class InputFile {
 public:
  InputFile() = default;

  // Loads `path` read-only. A missing file is an empty file when `missing_as_empty`,
  // else a FatalError naming it. Never creates anything.
  void open(const std::string& path, bool missing_as_empty);
  // Uses `text` as the file's contents (tests, and files assembled in memory).
  void open_text(const std::string& name, std::string_view text);
  bool is_open() const { return open_; }
  bool existed() const { return existed_; }  // false when opened as empty because absent
  void close();

  const std::string& name() const { return name_; }
  // Number (1-based) of the last line consumed; 0 before the first read.
  int line_number() const { return next_line_; }
  int line_count() const { return static_cast<int>(lines_.size()); }
  bool at_end() const { return next_line_ >= line_count(); }
  // True when no line holds anything but blanks and tabs (an absent file too).
  bool holds_only_blanks() const;

  // Next whole line, at most `width` characters (longer lines are cut), CR removed.
  ReadStatus text_line(std::string& out, int width = 80);
  // Next line without copying; the view lives until the file is closed or reopened.
  ReadStatus raw_line(std::string_view& out);
  // The next line without consuming it.
  ReadStatus peek_line(std::string_view& out) const;
  // Columns 1-13 of the next line, blank-padded to 13 characters.
  ReadStatus name_field(std::string& out);

  // Free format: wholly blank lines are skipped; the first token (ended by blank, comma or tab)
  // is the value; the rest of the line is ignored. A comma between digits ("1,5") is a decimal
  // comma, Bad. A line that holds nothing before its "|" label is a blank field: Bad, with
  // blank_field() true, so that a tolerant reader can keep its default.
  ReadStatus value(int32_t& out);
  ReadStatus word(std::string& out);
  // n values taken across lines; the rest of the line of the n-th value is ignored.
  // A list of 0 values consumes one line, as a read with an empty list does. A list whose first
  // line holds only its label is left out, as a value is (Bad, blank_field()).
  ReadStatus list(std::span<int32_t> out);

  // Free-format values one at a time, for rows that mix kinds or keep the values read before a
  // bad one: each item continues on the line of the previous item, or on the following lines;
  // end_record() drops the rest of the line. A Bad item ends the record itself.
  ReadStatus item(int32_t& out);
  void end_record() { in_record_ = false; }
  // True when the last value or list read (Bad) met a line that holds only its "|" label.
  bool blank_field() const { return blank_field_; }

  // Fixed columns of the next line: skip `label_columns` characters, then out.size() fields of
  // `width` columns.
  ReadStatus layer_row(int label_columns, int width, std::span<int32_t> out);

  // ---- Reals: every real is read with the range it must lie in ----
  // The forms above for reals. A real read (Ok) outside `range` ends the run naming this file,
  // the line of the value, `what` and the range; so does a number that is not finite (nan, inf,
  // or beyond the range of a float), which is a value and not an unreadable token. The target
  // changes only on Ok.
  ReadStatus value(float& out, const AllowedRange& range, std::string_view what);
  ReadStatus item(float& out, const AllowedRange& range, std::string_view what);
  ReadStatus list(std::span<float> out, const AllowedRange& range, std::string_view what);
  // Reals with `decimals` implied decimals.
  ReadStatus layer_row(int label_columns, int width, int decimals, std::span<float> out,
                       const AllowedRange& range, std::string_view what);
  // Fixed-column reals of `line`, a line of this file (a view that raw_line or peek_line gave),
  // and a token of such a line: the message names the line they stand on.
  ReadStatus real_field(std::string_view line, int column, int width, int decimals, float& out,
                        const AllowedRange& range, std::string_view what) const;
  ReadStatus real_fields(std::string_view line, int column, int width, int decimals,
                         std::span<float> out, const AllowedRange& range,
                         std::string_view what) const;
  ReadStatus real_token(std::string_view token, float& out, const AllowedRange& range,
                        std::string_view what) const;
  // An integer value that must lie in `range`.
  ReadStatus value(int32_t& out, const AllowedRange& range, std::string_view what);

  // Number (1-based) of the line of this file that `text` (a view into it) stands on; the
  // last line consumed when `text` is not part of the file.
  int line_of(std::string_view text) const;

  // First character of the next line without consuming it (' ' for an empty line).
  ReadStatus peek_first(char& out) const;
  void backspace();  // the last line consumed is read again next
  void rewind();     // back to the first line
  // Positions after `lines` lines (re-reading headings after a rewind).
  void skip_lines(int lines);

  // Ends the run unless `status` is Ok, naming this file, its line and `what` was being read
  // (and the tab that a fixed-column read of the line refused); the end of a file that holds
  // nothing but blanks is reported as refuse_early_end does.
  void require(ReadStatus status, std::string_view what) const;
  // Ends the run naming this file, the line `line` stands on and `what`: its field of `width`
  // columns from `column` holds text that is not a number, or a tab stands in or before it.
  [[noreturn]] void refuse_field(std::string_view line, int column, int width,
                                 std::string_view what) const;
  // Ends the run on a file that ended before `what`, its first value: where its name was read
  // (the file and line, as for a missing file), else naming this file and its last line.
  [[noreturn]] void refuse_early_end(std::string_view what) const;
  // Ends the run on a file that ended early, `message` telling what it lacks: a file that holds
  // nothing is reported where its name was read, any other names its last line and where it was
  // named.
  [[noreturn]] void refuse_end(std::string_view message) const;
  // A text field of fixed columns: ends the run as above when a tab stands in or before it.
  void check_no_tab(std::string_view line, int column, int width, std::string_view what) const;

 private:
  struct LineSpan {
    std::size_t begin;
    std::size_t size;
  };
  std::string name_;
  std::string data_;
  std::vector<LineSpan> lines_;  // offsets into data_, so copies and moves stay valid
  int next_line_ = 0;
  int record_line_ = 0;          // index of the line an item read is working through
  std::size_t record_pos_ = 0;   // offset in that line of the next item
  bool in_record_ = false;
  bool open_ = false;
  bool existed_ = false;
  bool has_tab_ = false;         // some line holds a tab
  bool blank_field_ = false;     // the last value read found its line blank before a label
  std::string_view refused_;     // the text the last free-format value refused, for the message
  void split_lines();
  // ": column N holds a tab ..." when a fixed-column read of `line` refused a tab, else empty.
  std::string tab_note(std::string_view line) const;
  std::string_view line_at(int index) const {
    const LineSpan& s = lines_[static_cast<std::size_t>(index)];
    return std::string_view(data_.data() + s.begin, s.size);
  }
  ReadStatus next_token(std::string_view& token);
  // True (and noted) when `token`, the first of a line's values, is its label: nothing stands
  // before the "|", so the values are left out.
  bool left_out(std::string_view token) {
    blank_field_ = !token.empty() && token.front() == '|';
    return blank_field_;
  }
  void forget_refusal() {
    blank_field_ = false;
    refused_ = {};
  }
  template <class T>
  ReadStatus take_token(std::string_view token, T& out, const AllowedRange* range,
                        std::string_view what);
  template <class T>
  ReadStatus read_item(T& out, const AllowedRange* range, std::string_view what);
  template <class T>
  ReadStatus read_value(T& out, const AllowedRange* range, std::string_view what);
  template <class T>
  ReadStatus read_list(std::span<T> out, const AllowedRange* range, std::string_view what);
  // Notes the field in the field log (when on) and ends the run unless `value` lies in `range`.
  void check_field(const char* at, std::size_t width, float value, bool integer,
                   const AllowedRange& range, std::string_view what) const;
  void check_fixed(std::string_view line, int column, int width, float value,
                   const AllowedRange& range, std::string_view what) const;
  // The range-less real forms, for the platform and for the tests of the line forms.
  friend struct UncheckedReals;
  ReadStatus value(float& out);
  ReadStatus value(double& out);
  ReadStatus item(float& out);
  ReadStatus item(double& out);
  ReadStatus list(std::span<float> out);
  ReadStatus layer_row(int label_columns, int width, int decimals, std::span<float> out);
};

// The test support of the range tables: once start_field_log has opened the file at `path` (the
// test program velk_field_log does; the velk program never does), every ranged read appends one
// line to it, tab-separated: the file, the
// line, the first column and width of the value's text, "token" (free format: any text may
// replace it) or "fixed" (columns), "real" or "integer", and the range (low, high, open low 0/1,
// missing mark). Off, a ranged read costs one test of a null pointer.
bool field_log_on();
bool start_field_log(const char* path);

// Fixed-column fields of one line (columns counted from 1). Blanks inside a field are ignored,
// an all-blank field is 0, a field that holds no digit ("+", ".") is Bad, a short line reads as
// blanks, a point written in the field wins over
// the `decimals` implied ones. Columns count characters, and a tab stands for columns that no
// reader can tell: a tab in or before a field makes the read Bad, never a shifted value.
ReadStatus fixed_int(std::string_view line, int column, int width, int32_t& out);
// out.size() consecutive fields of `width` columns starting at `column`; all or nothing.
ReadStatus fixed_ints(std::string_view line, int column, int width, std::span<int32_t> out);
// The fixed-column reals are InputFile::real_field and real_fields, which take a range.
// The field as written, blank-padded to `width`.
std::string fixed_text(std::string_view line, int column, int width);

// Integer token parsing shared by the free-format reads: the whole token must be an integer.
ReadStatus parse_int(std::string_view token, int32_t& out);

}  // namespace velk
