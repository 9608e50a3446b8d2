// Reach lines of "output.rch" (or "output2.rch") and the records of "outputb.rch": one 52-value
// row per reach and period, of which the columns chosen in "file.cio" are printed.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "model_state/model_state.hpp"
#include "numerics/numerics.hpp"
#include "output/line_helpers.hpp"
#include "output/output.hpp"

namespace velk {

namespace {

using Row = std::array<float, kReachColumnCount + 1>;  // reach_output_row: columns 1..52

enum class Period { Day, Month, Year, AverageAnnual };

// Period sum element of each row column (0: not a sum); columns 45 and 46 are not summed and 37
// (the bed pesticide) is a state.
constexpr std::array<int, kReachColumnCount + 1> kSumElement = {
    0,  1,  2,  10, 11, 3,  4,  5,  6,  7,  8,  9,  15, 16, 32, 33, 34, 35, 17, 18, 30, 31, 36, 37, 38,
    39, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 0,  40, 41, 12, 13, 14, 0,  0,  0,  0,  59, 60,
    61, 62, 63, 64};

// Flows as base-10 logarithms when the switch asks for them: 0 for 1 m3/s or less.
float printed_flow(float q) {
  if (reach_log_flow_flag <= 0) return q;
  return q > 1.0f ? std::log10(q) : 0.0f;
}

// A zero that a sign change made negative (the diffused pesticide of a day without diffusion)
// prints as 0, not as -0.
void without_negative_zero(Row& r) {
  for (float& v : r) v += 0.0f;
}

void day_row(int32_t j, Row& r) {
  r.fill(0.0f);
  for (int c = 1; c <= 42; ++c) r[static_cast<std::size_t>(c)] = rch_day_values(c, j);
  const float outflow = rch_day_values(2, j);
  r[43] = rch_day_values(9, j) + rch_day_values(13, j) + rch_day_values(17, j) + rch_day_values(15, j);
  r[44] = rch_day_values(11, j) + rch_day_values(19, j);
  r[45] = outflow > 0.001f ? rch_day_values(13, j) / (outflow * 86.4f) : 0.0f;
  r[46] = rch_day_values(60, j);
  for (int c = 47; c <= 52; ++c) r[static_cast<std::size_t>(c)] = rch_day_values(c + 14, j);
  r[1] = printed_flow(r[1]);
  r[2] = printed_flow(outflow);
  without_negative_zero(r);
}

// The row of a period line from column j of `sums`; the rates and the sediment concentration are
// divided by `days` (1 for the average-annual line, whose rates are means over the days already).
void period_row(const Array2<float>& sums, int32_t j, float days, Row& r) {
  r.fill(0.0f);
  for (int c = 1; c <= kReachColumnCount; ++c) {
    const int e = kSumElement[static_cast<std::size_t>(c)];
    if (e > 0) r[static_cast<std::size_t>(c)] = sums(e, j);
  }
  for (int c : {1, 2, 3, 4, 7, 49}) r[static_cast<std::size_t>(c)] /= days;
  r[37] = rch_day_values(37, j);
  r[43] = sums(7, j) + sums(16, j) + sums(35, j) + sums(33, j);
  r[44] = sums(9, j) + sums(18, j);
  r[1] = printed_flow(r[1]);
  r[2] = printed_flow(r[2]);
  without_negative_zero(r);
}

ColumnSelection reach_selection() {
  return select_columns(rch_output_codes, reach_print_column_count, kReachColumnCount, kReachColumnsByDefault);
}

enum class Layout { Standard, Calendar, SubDaily };

struct Destination {
  OutputFile* text = nullptr;
  OutputFile* binary = nullptr;
  Layout layout = Layout::Standard;
  bool year_column = false;  // run mode 2: the year ends the line instead of the reach number
};

Destination destination(Period period) {
  Destination d;
  if (run_mode == 1) {
    d.text = result_file(channel::kRch2);
    return d;
  }
  if (pass_number != 1 || (run_mode != 0 && run_mode != 2)) return d;
  d.text = result_file(channel::kRch);
  d.year_column = run_mode == 2;
  if (period != Period::Day) return d;
  if (rainfall_runoff_routing_option == 3 && print_code == 3 && run_mode == 0) {
    d.layout = Layout::SubDaily;
    return d;
  }
  if (calendar_date_output_flag == 1) {
    d.layout = Layout::Calendar;
  } else if (calendar_date_output_flag != 0) {
    d.text = nullptr;  // no text line for another calendar setting
  }
  if (run_mode == 0 && binary_output_flag == 1) d.binary = result_file(channel::kRchBinary);
  return d;
}

void leading_fields(LineWriter& out, int32_t j) {
  out.A("REACH ", 6).I(j, 4).X(1).I(sub_gis_id(j), 8);
}

void values(LineWriter& out, const Row& r, const ColumnSelection& s) {
  for (int32_t k = 0; k < s.count; ++k) out.E(selected_value(r, s, k), 12, 4);
}

void closing_field(LineWriter& out, int32_t j, bool year_column) {
  if (year_column) {
    out.X(1).I(current_year, 4);
  } else {
    out.I(j, 6);
  }
}

// The longest line: 19 characters before the date, 25 from it to the area, 12 a value, 6 at the end.
std::size_t line_room(const ColumnSelection& s) { return 50 + 12 * static_cast<std::size_t>(s.count); }

void write_line(OutputFile& file, int32_t j, Period period, const Row& r, const ColumnSelection& s,
                const Destination& d, float years) {
  LineWriter out(file, line_room(s));
  leading_fields(out, j);
  if (d.layout == Layout::Calendar) {
    out.X(d.year_column ? 1 : 2).I(current_month, 2).X(1).I(day_of_month(day_of_year), 2);
    out.X(1).I(current_year, 4).X(1).E(rch_drainage_area(j), 12, 4);
    values(out, r, s);
    if (d.year_column) out.X(1).I(current_year, 4);
    out.end_line();
    return;
  }
  out.X(1);
  if (period == Period::AverageAnnual) {
    out.F(years, 5, 1);
  } else {
    out.I(period == Period::Day ? day_of_year : period == Period::Month ? simulated_month : current_year, 5);
  }
  out.E(rch_drainage_area(j), 12, 4);
  values(out, r, s);
  closing_field(out, j, d.year_column);
  out.end_line();
}

// One line per sub-daily step of reach j, from the hourly routing's record of the step.
void write_step_lines(OutputFile& file, int32_t j, const ColumnSelection& s) {
  const int32_t steps = std::min(steps_per_day, rch_step_values.extent(2));
  for (int32_t k = 1; k <= steps; ++k) {
    LineWriter out(file, line_room(s));
    leading_fields(out, j);
    out.X(1).I(day_of_year, 5).X(1).I(k, 5).E(rch_drainage_area(j), 12, 4);
    for (int32_t c = 0; c < s.count; ++c) out.E(rch_step_values(s.column[static_cast<std::size_t>(c)], j, k), 12, 4);
    out.I(j, 6).end_line();
  }
}

void write_record(OutputFile& out, int32_t j, const Row& r, const ColumnSelection& s) {
  out.begin_record();
  out.put_int(j).put_int(sub_gis_id(j)).put_int(day_of_year).put_real(rch_drainage_area(j));
  put_selected_values(out, r, s);
  out.end_record();
}

void write_period_lines(Period period, const Array2<float>& sums, float days, float years) {
  const Destination d = destination(period);
  if (d.text == nullptr) return;
  const ColumnSelection s = reach_selection();
  Row r{};
  for (int32_t j = 1; j <= subbasin_count; ++j) {
    period_row(sums, j, days, r);
    write_line(*d.text, j, period, r, s, d, years);
  }
}

}  // namespace

void write_reach_daily() {
  const Destination d = destination(Period::Day);
  if (d.text == nullptr && d.binary == nullptr) return;
  const ColumnSelection s = reach_selection();
  if (d.layout == Layout::Calendar) find_month_of_day();
  Row r{};
  for (int32_t j = 1; j <= subbasin_count; ++j) {
    if (d.layout == Layout::SubDaily) {
      write_step_lines(*d.text, j, s);
      continue;
    }
    day_row(j, r);
    if (d.text != nullptr) write_line(*d.text, j, Period::Day, r, s, d, 0.0f);
    if (d.binary != nullptr) write_record(*d.binary, j, r, s);
  }
}

void write_reach_monthly(int32_t days) {
  write_period_lines(Period::Month, rch_month_sums, static_cast<float>(days > 0 ? days : 1), 0.0f);
}

// The year sums are left as sums: the average-annual step takes the rates' means over all days.
void write_reach_annual() {
  period_days = days_simulated_in_year();
  write_period_lines(Period::Year, rch_year_sums, static_cast<float>(period_days), 0.0f);
}

void write_reach_average_annual(float years_of_output) {
  write_period_lines(Period::AverageAnnual, rch_run_sums, 1.0f, years_of_output);
}

}  // namespace velk
