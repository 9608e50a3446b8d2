// The output schedule: once a day after the skip years it writes the daily lines and adds the day
// into the month level; at a month end the monthly lines, the month into the year and its
// clearing; at a year end the annual lines, the year into the run and its clearing. The last day
// of the run closes its month and year whatever their length.
#include <algorithm>
#include <array>
#include <cstring>

#include "model_state/model_state.hpp"
#include "output/line_helpers.hpp"
#include "output/output.hpp"

namespace velk {

namespace {

bool last_day_of_run() { return year_index == year_count && day_loop_index == last_day; }

// to += from, element by element (the two levels of one family share their shape); four
// elements at a time, each still its own single addition.
template <int R>
void add_into(ArrayN<float, R>& to, const ArrayN<float, R>& from) {
  using Four = float __attribute__((vector_size(16)));
  const auto add_run = [](float* t, const float* f, std::size_t n) {
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
      Four a, b;
      std::memcpy(&a, t + i, sizeof a);
      std::memcpy(&b, f + i, sizeof b);
      a += b;
      std::memcpy(t + i, &a, sizeof a);
    }
    for (; i < n; ++i) t[i] += f[i];
  };
  if (to.contiguous() && from.contiguous()) {
    add_run(to.data(), from.data(), std::min(to.size(), from.size()));
    return;
  }
  if (!to.same_shape(from) || to.run_length() != from.run_length()) return;
  for (std::size_t r = 0, runs = to.run_count(); r < runs; ++r) add_run(to.run(r), from.run(r), to.run_length());
}

// Year into run for a family whose first index is the quantity: the quantities marked per day
// (rates and concentrations) enter as their mean over the `days` of the year, the others as sums.
template <std::size_t N>
void add_year_into_run(Array2<float>& run, const Array2<float>& year, const int (&per_day)[N], int32_t days) {
  if (!run.same_shape(year)) return;
  std::array<bool, 64> mean{};
  for (int e : per_day) mean[static_cast<std::size_t>(e)] = true;
  const int32_t quantities = std::min<int32_t>(run.extent(0), static_cast<int32_t>(mean.size()) - 1);
  const float d = static_cast<float>(days);
  for (int32_t j = 1; j <= run.extent(1); ++j) {
    for (int32_t e = 1; e <= run.extent(0); ++e) {
      const bool per_day_mean = e <= quantities && mean[static_cast<std::size_t>(e)];
      run(e, j) += per_day_mean ? year(e, j) / d : year(e, j);
    }
  }
}

// Reservoir sums kept as per-day values: inflow and outflow rates, the sediment, pesticide and
// nutrient concentrations.
constexpr int kReservoirPerDay[] = {1, 2, 5, 15, 16, 36, 37, 38, 39, 40, 41};

// Days simulated in the month just closed: from the first day of the run (first month of the
// pass) or of the month, to the last day of the run or of the month.
int32_t days_of_closed_month() {
  const int32_t mo = simulated_month;
  if (mo < 1 || mo > 12) return 0;
  const int32_t first = (simulated_month_count == 1 && first_day > 0) ? first_day : month_start_days(mo) + 1;
  const int32_t last = last_day_of_run() ? day_loop_index : month_start_days(mo + 1);
  return last - first + 1;
}

// Months simulated in the current year up to the month just closed (at least 1).
int32_t months_simulated_in_year() {
  int32_t first_month = 1;
  while (first_month < 12 && month_start_days(first_month + 1) < year_first_day) ++first_month;
  return std::max(simulated_month - first_month + 1, 1);
}

// The month level of the eight families into their year level, then cleared.
void roll_month_into_year() {
  add_into(basin_year_sums, basin_month_sums);
  add_into(pest_basin_year_sums, pest_basin_month_sums);
  add_into(hru_year_sums, hru_month_sums);
  add_into(impound_year_sums, impound_month_sums);
  add_into(sub_year_sums, sub_month_sums);
  add_into(rch_year_sums, rch_month_sums);
  add_into(res_year_sums, res_month_sums);
  add_into(pest_hru_year_sums, pest_hru_month_sums);
  basin_month_sums.clear();
  pest_basin_month_sums.clear();
  hru_month_sums.clear();
  impound_month_sums.clear();
  sub_month_sums.clear();
  rch_month_sums.clear();
  res_month_sums.clear();
  pest_hru_month_sums.clear();
}

// The year level of the eight families into their run level, then cleared.
void roll_year_into_run() {
  const int32_t days = days_simulated_in_year();
  add_into(hru_run_biomass, hru_year_biomass);
  add_into(hru_run_max_lai_sum, hru_year_max_lai);
  add_into(hru_run_yield_sum, hru_year_yield);
  add_into(basin_run_sums, basin_year_sums);
  add_into(pest_basin_run_sums, pest_basin_year_sums);
  add_into(hru_run_sums, hru_year_sums);
  add_into(impound_run_sums, impound_year_sums);
  add_into(sub_run_sums, sub_year_sums);
  add_into(rch_run_sums, rch_year_sums);  // sums of the days: the average-annual step takes their means
  add_year_into_run(res_run_sums, res_year_sums, kReservoirPerDay, days);
  add_into(pest_hru_run_sums, pest_hru_year_sums);
  basin_year_sums.clear();
  pest_basin_year_sums.clear();
  hru_year_sums.clear();
  impound_year_sums.clear();
  sub_year_sums.clear();
  rch_year_sums.clear();
  res_year_sums.clear();
  pest_hru_year_sums.clear();
}

}  // namespace

int32_t day_of_month(int32_t day) {
  return month_start_days.in_range(0, current_month) ? day - month_start_days(current_month) : day;
}

void write_daily_outputs() {
  if (soil_water_output_flag > 0) write_soil_water_lines();
  if (print_code == 1 || print_code == 3) {
    if (watershed_ha < 1e-9f) {  // no land: only the reach lines, nothing into the month
      write_reach_daily();
      write_sediment_daily();
      return;
    }
    write_basin_line(BasinPeriod::Day);
    write_pesticide_daily_lines();
    write_reach_daily();
    write_sediment_daily();
  }
  if (velocity_depth_output_flag == 1 && reach_count > 0) write_velocity_depth_lines();
  if (basin_day_values.extent() >= 12) basin_day_values(12) /= watershed_ha + 0.000001f;
  add_into(basin_month_sums, basin_day_values);
  add_into(pest_basin_month_sums, pest_basin_day_values);
  add_into(pest_hru_month_sums, pest_hru_day_values);
}

void write_monthly_outputs() {
  if (simulated_month == current_month && !last_day_of_run()) return;
  period_days = days_of_closed_month();
  if (basin_month_sums.extent() >= 9) {
    const float d = static_cast<float>(period_days);
    basin_month_sums(8) = period_days >= 1 ? basin_month_sums(8) / d : 0.0f;
    basin_month_sums(9) = period_days >= 1 ? basin_month_sums(9) / d : 0.0f;
  }
  if (print_code != 2) write_basin_line(BasinPeriod::Month);
  if (print_code == 0) {
    write_pesticide_monthly_lines();
    write_reservoir_monthly_lines();
    write_hru_monthly();
    write_impoundment_monthly();
    write_subbasin_monthly();
    if (period_days > 0) {
      write_reach_monthly(period_days);
      write_sediment_monthly(period_days);
    }
  }
  // the month's basin values by calendar month, over all output years, with the share of the
  // month's own length that was simulated (a February of 28 or 29 days counts as one)
  constexpr int kTableElements[] = {1, 39, 3, 4, 6, 7, 12, 108};
  if (basin_month_table.in_range(0, simulated_month) && basin_month_sums.extent() >= 108) {
    for (int q = 1; q <= 8; ++q) basin_month_table(simulated_month, q) += basin_month_sums(kTableElements[q - 1]);
    const int32_t length = month_start_days(simulated_month + 1) - month_start_days(simulated_month);
    if (length > 0 && period_days > 0) {
      month_output_year_share(simulated_month) += static_cast<float>(period_days) / static_cast<float>(length);
    }
  }
  roll_month_into_year();
  write_annual_outputs();
}

void write_annual_outputs() {
  if (current_month > simulated_month && !last_day_of_run()) return;
  if (basin_year_sums.extent() >= 9) {
    const auto months = static_cast<float>(months_simulated_in_year());
    basin_year_sums(8) /= months;
    basin_year_sums(9) /= months;
  }
  write_basin_line(BasinPeriod::Year);
  if (channel_degradation_flag == 1) write_channel_dimension_lines();
  if (print_code != 1) {
    write_pesticide_annual_lines();
    write_hru_annual();
    write_impoundment_annual();
    write_subbasin_annual();
    write_reach_annual();
    write_sediment_annual();
    write_reservoir_annual_lines();
  }
  roll_year_into_run();
}

}  // namespace velk
