#pragma once
// An input text file held in memory, read line by line with the model's line forms.
// Every read returns Ok, End or Bad and leaves its target unchanged unless Ok.
// A read that meets a bad value has consumed the line that holds it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velk {

enum class ReadStatus { Ok, End, Bad };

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

  // Next whole line, at most `width` characters (longer lines are cut), CR removed.
  ReadStatus text_line(std::string& out, int width = 80);
  // Next line without copying; the view lives until the file is closed or reopened.
  ReadStatus raw_line(std::string_view& out);
  // The next line without consuming it.
  ReadStatus peek_line(std::string_view& out) const;
  // Columns 1-13 of the next line, blank-padded to 13 characters.
  ReadStatus name_field(std::string& out);

  // Free format: wholly blank lines are skipped; the first token (ended by blank, comma or tab)
  // is the value; the rest of the line is ignored.
  ReadStatus value(float& out);
  ReadStatus value(double& out);
  ReadStatus value(int32_t& out);
  ReadStatus word(std::string& out);
  // n values taken across lines; the rest of the line of the n-th value is ignored.
  // A list of 0 values consumes one line, as a read with an empty list does.
  ReadStatus list(std::span<float> out);
  ReadStatus list(std::span<int32_t> out);

  // Free-format values one at a time, for rows that mix kinds or keep the values read before a
  // bad one: each item continues on the line of the previous item, or on the following lines;
  // end_record() drops the rest of the line. A Bad item ends the record itself.
  ReadStatus item(float& out);
  ReadStatus item(double& out);
  ReadStatus item(int32_t& out);
  void end_record() { in_record_ = false; }

  // Fixed columns of the next line: skip `label_columns` characters, then out.size() fields of
  // `width` columns, reals with `decimals` implied decimals. Fields beyond the line read as blank.
  ReadStatus layer_row(int label_columns, int width, int decimals, std::span<float> out);
  ReadStatus layer_row(int label_columns, int width, std::span<int32_t> out);

  // First character of the next line without consuming it (' ' for an empty line).
  ReadStatus peek_first(char& out) const;
  void backspace();  // the last line consumed is read again next
  void rewind();     // back to the first line
  // Positions after `lines` lines (re-reading headings after a rewind).
  void skip_lines(int lines);

  // Ends the run unless `status` is Ok, naming this file, its line and `what` was being read.
  void require(ReadStatus status, std::string_view what) const;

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
  void split_lines();
  std::string_view line_at(int index) const {
    const LineSpan& s = lines_[static_cast<std::size_t>(index)];
    return std::string_view(data_.data() + s.begin, s.size);
  }
  ReadStatus next_token(std::string_view& token);
  template <class T>
  ReadStatus read_item(T& out);
  template <class T>
  ReadStatus read_value(T& out);
  template <class T>
  ReadStatus read_list(std::span<T> out);
};

// Fixed-column fields of one line (columns counted from 1). Blanks inside a field are ignored,
// an all-blank field is 0, a short line reads as blanks, a point written in the field wins over
// the `decimals` implied ones.
ReadStatus fixed_int(std::string_view line, int column, int width, int32_t& out);
ReadStatus fixed_real(std::string_view line, int column, int width, int decimals, float& out);
// out.size() consecutive fields of `width` columns starting at `column`; all or nothing.
ReadStatus fixed_ints(std::string_view line, int column, int width, std::span<int32_t> out);
ReadStatus fixed_reals(std::string_view line, int column, int width, int decimals,
                       std::span<float> out);
// The field as written, blank-padded to `width`.
std::string fixed_text(std::string_view line, int column, int width);

// Token parsing shared by the free-format reads: the whole token must be a number of the kind.
// Reals take an optional sign, digits with or without a point, and an exponent written with
// e, E, d or D, or as a bare sign and digits (1.5-3); infinities and NaN are Bad.
ReadStatus parse_real(std::string_view token, float& out);
ReadStatus parse_real(std::string_view token, double& out);
ReadStatus parse_int(std::string_view token, int32_t& out);

}  // namespace velk
