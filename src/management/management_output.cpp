// The lines of the management output file "output.mgt": the HRU's label, the date, the record
// name and the operation label, then up to 24 value columns.
#include <algorithm>

#include "management/management.hpp"
#include "model_state/model_state.hpp"
#include "platform/file_registry.hpp"

namespace velk {

namespace {

// Formats one HRU's state plus an operation's own values into a fixed-width record and sends it to
// a registered output channel. Callers pass column-numbered values, which are laid over seven
// standard soil and plant values before the row is printed from left to right. Automatic
// irrigation has a separate writer with a fixed layout, taking its HRU as an argument instead of
// from current_hru. Both writers leave silently when the output flag is not 1 or the channel is
// not registered.
constexpr int kManagementChannel = 143;
constexpr int kColumnCount = 24;

// Columns 17 and 18 hold integers in 7 characters; the others reals in 10.
bool integer_column(int k) { return k == 17 || k == 18; }

}  // namespace

void write_management_line(std::string_view name, std::string_view label,
                           std::initializer_list<ManagementColumn> columns) {
  write_management_line(name, label, std::span(columns.begin(), columns.size()));
}

void write_management_line(std::string_view name, std::string_view label,
                           std::span<const ManagementColumn> columns) {
  if (mgt_output_flag != 1) return;
  OutputFile* out = find_output(FileKey{kManagementChannel});
  if (out == nullptr) return;
  const int32_t j = current_hru;

  float value[kColumnCount + 1] = {};
  bool given[kColumnCount + 1] = {};
  value[1] = phubase(j);
  value[2] = phuacc(j);
  value[3] = sol_sw(j);
  value[4] = bio_ms(j);
  value[5] = sol_rsd(1, j);
  value[6] = hru_profile_mineral_nitrogen(j);
  value[7] = hru_profile_soluble_phosphorus(j);
  // The seven state values are printed in any case, so a row never ends before column 7. If column
  // 9 alone is given, last becomes 9 and column 8 is filled with blanks.
  int last = 7;
  std::fill(given + 1, given + last + 1, true);
  for (const ManagementColumn& c : columns) {
    // Index 0 is unused, and a number outside 1 to 24 would write past the arrays. When a column
    // is given twice, the later value wins.
    if (c.column < 1 || c.column > kColumnCount) continue;
    value[c.column] = c.value;
    given[c.column] = true;
    last = std::max(last, c.column);
  }

  out->A(hru_subbasin_text(j).view(), 5).X(1).A(hru_sequence_text(j).view(), 4);
  out->I(current_year, 6).I(current_month, 6).I(day_of_year, 6);
  out->A(name, 15).A(label, 15);
  for (int k = 1; k <= last; ++k) {
    const int width = integer_column(k) ? 7 : 10;
    if (!given[k]) {
      out->X(width);
    } else if (integer_column(k)) {
      out->I(static_cast<int32_t>(value[k]), width);
    } else {
      out->F(static_cast<double>(value[k]), width, 2);
    }
  }
  out->end_line();
}

void write_auto_irrigation_line(int32_t j, int32_t code, int32_t number, float applied) {
  if (mgt_output_flag != 1) return;
  OutputFile* out = find_output(FileKey{kManagementChannel});
  if (out == nullptr) return;
  out->A(hru_subbasin_text(j).view(), 5).X(1).A(hru_sequence_text(j).view(), 4);
  out->I(current_year, 6).I(current_month, 6).I(day_of_year, 6);
  out->A("", 15).A(" AUTOIRR", 15);
  for (float v : {phubase(j), phuacc(j), sol_sw(j), bio_ms(j), sol_rsd(1, j),
                  hru_profile_mineral_nitrogen(j), hru_profile_soluble_phosphorus(j)})
    out->F(static_cast<double>(v), 10, 2);
  out->X(10).F(static_cast<double>(applied), 10, 2);
  // Nine columns and these 70 blanks make 160 characters, so the code starts where column 17 does
  // in the general layout.
  out->X(70).I(code, 10).X(10).I(number, 10).end_line();
}

}  // namespace velk
