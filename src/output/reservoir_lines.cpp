// Reservoir lines of "output.rsv" (or "output2.rsv"): the 41 values of a reservoir's day, month
// or year (43 with the water it gives for irrigation and keeps from its water use, when chosen),
// the monthly and annual ones from the period sums with the rates and concentrations as means
// over the period's days and the volume and Secchi depth at its end.
#include <array>

#include "model_state/model_state.hpp"
#include "output/line_helpers.hpp"
#include "output/output.hpp"

namespace velk {

namespace {

// Sum element printed in each of the 43 value columns (0: a state of the reservoir).
constexpr std::array<int, 43> kSumElement = {0,  1,  2,  19, 17, 18, 3,  4,  5,  22, 23, 38, 24, 25, 36,
                                             26, 27, 39, 28, 29, 40, 30, 31, 41, 32, 33, 37, 34, 35, 0,
                                             6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 42, 43};
// The elements that are day rates or concentrations.
constexpr bool per_day(int e) {
  return e == 1 || e == 2 || e == 5 || e == 15 || e == 16 || (e >= 36 && e <= 41);
}

void write_period_lines(const Array2<float>& sums, int32_t period, bool monthly) {
  OutputFile* out = reservoir_result_file();
  if (out == nullptr) return;
  const float days = static_cast<float>(period_days > 0 ? period_days : 1);
  const int32_t year = run_mode == 2 ? current_year : 0;
  std::array<float, 43> v{};
  for (int32_t j = 1; j <= reservoir_count && j <= sums.extent(1); ++j) {
    const bool started = current_year > res_start_year(j) ||
                         (current_year == res_start_year(j) && (!monthly || simulated_month >= res_start_month(j)));
    if (!started) continue;
    for (std::size_t c = 0; c < v.size(); ++c) {
      const int e = kSumElement[c];
      v[c] = e == 0 ? 0.0f : per_day(e) ? sums(e, j) / days : sums(e, j);
    }
    v[0] = res_volume(j);
    v[29] = res_secchi_depth(j);
    write_reservoir_line(*out, j, period, v, year);
  }
}

}  // namespace

OutputFile* reservoir_result_file() {
  if (run_mode == 1) return result_file(channel::kRsv2);
  if (pass_number == 1 && (run_mode == 0 || run_mode == 2)) return result_file(channel::kRsv);
  return nullptr;
}

void write_reservoir_line(OutputFile& out, int32_t j, int32_t period, std::span<const float, 43> values,
                          int32_t year) {
  out.A("RES   ", 6).I(j, 8).X(1).I(period, 4);
  for (float v : values.first(static_cast<std::size_t>(reservoir_column_count()))) out.E(v, 12, 4);
  if (year > 0) out.X(1).I(year, 4);
  out.end_line();
}

void write_reservoir_monthly_lines() { write_period_lines(res_month_sums, simulated_month, true); }

// The year sums are left as sums: the roll-up into the run divides the rates by the same days.
void write_reservoir_annual_lines() {
  period_days = days_simulated_in_year();
  write_period_lines(res_year_sums, current_year, false);
}

}  // namespace velk
