// Page banner, title block and column texts of the summary files.
#include "output/report_layout.hpp"

#include <algorithm>
#include <cstddef>

#include "model_state/model_state.hpp"
#include "platform/file_registry.hpp"

namespace velk {

OutputFile* summary_file(int channel) {
  OutputFile* f = find_output(FileKey{channel});
  // A file that is registered but closed counts as absent, so callers need only one null test.
  return f != nullptr && f->is_open() ? f : nullptr;
}

OutputFile* pass_summary_file() {
  // The pass is tested before the run mode, so the first pass of run mode 1 still goes to the
  // first summary.
  if (pass_number == 1) return summary_file(summary_channel::kOutputStd);
  if (run_mode == 1) return summary_file(summary_channel::kOutput2Std);
  return nullptr;
}

void write_page_start(OutputFile& out) {
  out.line("1");
  out.X(4).A(version_text.view(), 80).end_line();
}

void write_dated_banner(OutputFile& out) {
  out.line("1");
  // month/day/year, five blanks, hour:minute:second; blank-filled, not zero-filled
  out.X(4).A(version_text.view(), 80).X(20);
  const Array1<int32_t>& c = run_clock_values;
  // Elements the clock array does not hold print as 0 instead of being read out of range.
  auto clock = [&c](int k) { return c.in_range(0, k) ? c(k) : 0; };
  out.I(clock(2), 2).A("/").I(clock(3), 2).A("/").I(clock(1), 4);
  out.X(5).I(clock(5), 2).A(":").I(clock(6), 2).A(":").I(clock(7), 2);
  out.end_line();
}

void write_title_block(OutputFile& out) {
  out.end_line();
  const std::string_view title = run_title.view();
  // The title is cut at offsets 0, 80 and 160. It must hold at least 160 characters, because
  // substr throws when the offset lies past the end.
  for (std::size_t line = 0; line < 3; ++line) out.X(4).A(title.substr(line * 80, 80), 80).end_line();
}

void line_of_texts(OutputFile& out, ColumnTexts texts) {
  // `column` is the next free position. After a 7-character text at column 1 it is 8, so a text
  // for column 11 gets 3 blanks first.
  int column = 1;
  for (auto [start, text] : texts) {
    out.X(start - column).A(text);
    // The larger value keeps the count from moving backwards when a start has already been passed.
    column = std::max(start, column) + static_cast<int>(text.size());
  }
  out.end_line();
}

void right_aligned(OutputFile& out, std::initializer_list<std::string_view> labels, int width) {
  for (std::string_view label : labels) out.A(label, width);
}

void write_label_rows(OutputFile& out, std::initializer_list<LabelRow> rows) {
  for (const LabelRow& row : rows) {
    out.X(row.column - 1).A(row.label);
    // A width of 0 leaves the value out, and the unit then follows the label directly.
    if (row.width > 0) fixed(out, row.value, row.width, row.decimals);
    out.A(row.unit).end_line();
  }
}

}  // namespace velk
