// The watershed lines of the run summary: one layout for the day, the month and the year, under
// the yearly column headings.
#include "model_state/model_state.hpp"
#include "output/line_helpers.hpp"

namespace velk {

namespace {

// Basin elements of fields 2 to 20, in line order; 35 (soil water) always from the day values,
// 12 (sediment) divided by the area in the day line. A blank stands before field 17 (element 40).
constexpr int kBasinFields[] = {1, 3, 4, 104, 5, 109, 35, 7, 108, 6, 12, 42, 45, 46, 44, 40, 43, 41, 111};

OutputFile* basin_lines_file() {
  if (pass_number == 1) return result_file(channel::kStd);
  if (run_mode == 1) return result_file(channel::kStd2);
  return nullptr;
}

}  // namespace

void write_basin_line(BasinPeriod period) {
  OutputFile* out = basin_lines_file();
  if (out == nullptr) return;
  const Array1<float>& row = period == BasinPeriod::Day     ? basin_day_values
                             : period == BasinPeriod::Month ? basin_month_sums
                                                            : basin_year_sums;
  if (row.extent() < 111 || basin_day_values.extent() < 111) return;
  if (period == BasinPeriod::Year) out->end_line();
  out->I(period == BasinPeriod::Day ? day_of_year : period == BasinPeriod::Month ? simulated_month : current_year, 5);
  for (int e : kBasinFields) {
    float v = e == 35 ? basin_day_values(35) : row(e);
    if (e == 12 && period == BasinPeriod::Day) v = watershed_ha > 0.0f ? v / watershed_ha : 0.0f;
    if (e == 40) out->X(1);
    out->F(v, 8, 2);
  }
  out->end_line();
}

}  // namespace velk
