#pragma once
// Buffered output files and the fixed-width fields in which every result line is written.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace velk {

// Field formatters: each appends exactly `w` characters to `out` and returns the new end.
// A value that does not fit fills the field with asterisks. Behaviour in the open cases
// (ties, negative zero, NaN, infinity) follows gfortran's formatted output.
char* format_I(char* out, int32_t value, int w, int m = 0);      // Iw, Iw.m
char* format_F(char* out, double value, int w, int d);           // Fw.d
char* format_E(char* out, float value, int w, int d);            // Ew.d, from the 4-byte value
char* format_A(char* out, std::string_view text, int w);         // Aw

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  // Creates or truncates `path`. `record_limit` > 0 is the longest line the file accepts.
  void open(const std::string& path, int record_limit = 0, bool unformatted = false);
  bool is_open() const { return file_ != nullptr; }
  const std::string& name() const { return name_; }

  // Fields of the current line.
  OutputFile& I(int32_t v, int w, int m = 0);
  OutputFile& F(double v, int w, int d);
  OutputFile& E(float v, int w, int d);
  OutputFile& A(std::string_view s, int w);
  OutputFile& A(std::string_view s);  // the text as it stands
  OutputFile& X(int n);
  OutputFile& text(std::string_view s) { return A(s); }
  // Repeat group: the values in `w`.`d` fields, `per_line` to a line; when they outrun the
  // current line the group starts again on a new line.
  OutputFile& F_repeat(std::span<const float> v, int w, int d, int per_line);
  OutputFile& E_repeat(std::span<const float> v, int w, int d, int per_line);
  // Ends the current line (checks the record limit) and appends the newline.
  void end_line();
  // One whole line.
  void line(std::string_view s) { A(s).end_line(); }

  // Unformatted record: 4-byte little-endian byte count before and after the bytes.
  void record(const void* bytes, std::size_t count);

  void flush();
  void close();

 private:
  std::FILE* file_ = nullptr;
  std::string name_;
  int record_limit_ = 0;
  std::size_t line_start_ = 0;   // offset in buf_ of the current line
  int group_column_ = 0;         // fields written in the current repeat-group line
  std::string buf_;
  void reserve_line(std::size_t n);
  void write_out();
};

}  // namespace velk
