#pragma once
// What the input summary, the run summary and the end-of-pass writers share (the output folder's
// own header): their result files, the page banner and title block, texts standing at given
// columns and the label rows of the summary report.
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "platform/output_file.hpp"

namespace velk {

// Channels of the summary files, as "file.cio" opens them.
namespace summary_channel {
constexpr int kInputStd = 24, kOutputStd = 26, kOutput2Std = 19, kHydOut = 11123, kChanDeg = 16;
constexpr int kForecast = 18, kSeptic = 173, kPesticide = 30;
}  // namespace summary_channel

// The open result file on `channel`, or nullptr when it is not open (nothing is then written).
OutputFile* summary_file(int channel);
// The run summary of the current pass: "output.std" in the first pass, "output2.std" in the later
// passes of run mode 1, nullptr in the later passes of the other run modes.
OutputFile* pass_summary_file();

// Page banner: "1", then the version text from column 5 and the run's date and time (from
// run_clock_values) from column 105.
void write_dated_banner(OutputFile& out);
// Page start of the report pages: "1", then the version text from column 5, no date or time.
void write_page_start(OutputFile& out);
// An empty line, then the three 80-character lines of the run title from column 5.
void write_title_block(OutputFile& out);

// Texts each starting at its (1-based) column, on one line that ends after the last text.
using ColumnTexts = std::initializer_list<std::pair<int, std::string_view>>;
void line_of_texts(OutputFile& out, ColumnTexts texts);
// Labels right-aligned in fields of `width`, appended to the current line.
void right_aligned(OutputFile& out, std::initializer_list<std::string_view> labels, int width);
// One text starting at `column`.
inline void line_at(OutputFile& out, int column, std::string_view text) { out.X(column - 1).A(text).end_line(); }
inline void empty_lines(OutputFile& out, int n) {
  for (int i = 0; i < n; ++i) out.end_line();
}

// A report row: the label from `column`, the value in a fixed-point field of `width` and
// `decimals` (none when width is 0), then the unit text.
struct LabelRow {
  int column;
  std::string_view label;
  float value;
  int width;
  int decimals;
  std::string_view unit;
};
void write_label_rows(OutputFile& out, std::initializer_list<LabelRow> rows);

// A real in a fixed-point field: the 4-byte value, widened exactly.
inline OutputFile& fixed(OutputFile& out, float value, int width, int decimals) {
  return out.F(static_cast<double>(value), width, decimals);
}

// Reals in fixed-point fields, one after another: each value with its width and decimals.
struct FixedField {
  float value;
  int width;
  int decimals;
};
inline OutputFile& fixed_fields(OutputFile& out, std::initializer_list<FixedField> fields) {
  for (const FixedField& f : fields) fixed(out, f.value, f.width, f.decimals);
  return out;
}

}  // namespace velk
