// One pass: the year and day loop, its calendar and the daily order of steps.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "land_phase/land_phase.hpp"
#include "model_state/model_state.hpp"
#include "numerics/numerics.hpp"
#include "platform/fatal_error.hpp"
#include "platform/output_file.hpp"
#include "platform/system.hpp"
#include "run_control/loop_steps.hpp"
#include "run_control/run_control.hpp"

namespace velk {

namespace {

// "  Executing year " and the simulation year in 4 columns.
void write_year_line() {
  constexpr std::string_view head = "  Executing year ";
  char line[head.size() + 4];
  std::copy(head.begin(), head.end(), line);
  format_I(line + head.size(), year_index, 4);
  console_line(std::string_view(line, sizeof line));
}

// Three blanks, the calendar year in 5 columns, "  day:" and the day of year in 4 columns.
void write_day_line() {
  char line[18] = {' ', ' ', ' '};
  format_I(line + 3, current_year, 5);
  std::copy_n("  day:", 6, line + 8);
  format_I(line + 14, day_of_year, 4);
  console_line(std::string_view(line, sizeof line));
}

// The calendar of the year: leap or common, and its table of days before each month.
void set_year_calendar() {
  non_leap_year_flag = is_leap_year(current_year) ? 0 : 1;
  month_start_days.copy_from(non_leap_year_flag == 0 ? month_start_days_leap : month_start_days_common);
}

// The month of the run's last day: the month of last_day in the last simulated year (December
// when the year runs to its end).
int64_t last_simulated_month() {
  if (last_day <= 0) return 12;
  const Array1<int32_t>& starts =
      is_leap_year(current_year + year_count - 1) ? month_start_days_leap : month_start_days_common;
  for (int32_t m = 1; m <= 12; ++m) {
    if (starts.in_range(0, m + 1) && starts(m + 1) >= last_day) return m;
  }
  return 12;
}

// Once per pass, at the first year start: the months from the start of a dated deposition series
// to the current month (1 when the series starts in this month). The file holds 12 months for
// every simulated year from the series start: a series that starts after the first simulated
// month, or whose months end before the last one, has no value for part of the run and stops it.
// From then on the calendar advance moves the index on at every month change, skip years included.
void count_deposition_months() {
  if (deposition_index_pending_flag != 1) return;
  deposition_index_pending_flag = 0;
  if (deposition_input_option == 0) return;
  const std::string_view file = atmo_file_name.trimmed();
  if (deposition_start_month < 1 || deposition_start_month > 12) {
    fatal(file, 0, "the dated deposition series has the start month " +
                       std::to_string(deposition_start_month));
  }
  const int64_t months = (int64_t{current_year} - deposition_start_year) * 12 +
                         (int64_t{current_month} - deposition_start_month);
  if (months < 0) {
    fatal(file, 0, "the dated deposition series starts after the first simulated month");
  }
  const int64_t index = int64_t{deposition_month_index} + months + 1;
  const int64_t last = index + int64_t{year_count - 1} * 12 + last_simulated_month() - current_month;
  const int64_t held = std::min<int64_t>(int64_t{12} * year_count, deposition_month_dim);
  if (last > held) {
    fatal(file, 0, "the " + std::to_string(held) + " months of the dated deposition series from " +
                       std::to_string(deposition_start_month) + "/" + std::to_string(deposition_start_year) +
                       " end before the last simulated month");
  }
  deposition_month_index = static_cast<int32_t>(index);
}

// The day's mineral nitrogen and soluble phosphorus of every HRU's soil profile.
void sum_soil_profiles() {
  hru_profile_mineral_nitrogen.clear();
  hru_profile_soluble_phosphorus.clear();
  const int32_t layer_extent = sol_no3.extent(0);
  const int32_t hrus = hru_profile_mineral_nitrogen.extent();
  for (int32_t i = 1; i <= hrus; ++i) {
    const int32_t layers = std::min(hru_soil_layer_count(i), layer_extent);
    float nitrogen = 0.0f;
    float phosphorus = 0.0f;
    for (int32_t l = 1; l <= layers; ++l) {
      nitrogen += sol_no3(l, i) + sol_ammonium(l, i);
      phosphorus += sol_solp(l, i);
    }
    hru_profile_mineral_nitrogen(i) = nitrogen;
    hru_profile_soluble_phosphorus(i) = phosphorus;
  }
}

// The next scheduled land-use update, when it is due today; at most one a day. An index past the
// table (every update applied) never matches.
void apply_due_land_use_update() {
  const int32_t k = land_use_update_index;
  if (!land_use_update_day.in_range(0, k) || !land_use_update_year.in_range(0, k)) return;
  if (land_use_update_day(k) != day_loop_index || land_use_update_year(k) != current_year) return;
  run_steps.apply_landuse_update();
  land_use_update_index += 1;
}

// Moves the calendar to the next day: day_of_year one past today and its month; a new month
// moves the dated deposition series on by one month.
void advance_calendar() {
  day_of_year = day_loop_index + 1;
  run_steps.find_month_of_day();
  if (current_month != simulated_month) deposition_month_index += 1;
}

void simulate_day() {
  if (rainfall_runoff_routing_option > 1 && step_minutes < 60) write_day_line();
  if (current_month != simulated_month) simulated_month_count += 1;
  run_steps.reset_day_state();
  sum_soil_profiles();
  if (current_year == forecast_start_year && day_loop_index == forecast_start_day) {
    switch_to_forecast_weather();
  }
  thirty_day_slot += 1;
  if (thirty_day_slot > 30) thirty_day_slot = 1;
  const bool output_year = year_index > skip_years;
  if (output_year) month_output_day_count(current_month) += 1;
  if (precip_input_option < 3) run_steps.update_daily_climate();
  apply_due_land_use_update();
  run_steps.run_route_commands();
  advance_southern_management_years();
  if (output_year) {
    run_steps.write_daily_outputs();
    if (soil_nutrient_output_flag == 1) run_steps.write_daily_snu();
    advance_calendar();
    run_steps.write_monthly_outputs();  // acts when tomorrow starts a new month or year
  } else {
    advance_calendar();
  }
}

}  // namespace

void run_simulation_cycle() {
  year_index = 1;
  if (year_count < 1) return;
  if (forecast_start_year > 0 && forecast_start_day > 0) check_forecast_regions();
  const int32_t years = year_count;
  for (; year_index <= years; ++year_index, ++current_year) {
    write_year_line();
    run_steps.reset_year_state();
    run_steps.write_year_header();
    set_year_calendar();
    year_first_day = (year_index == 1 && first_day > 0) ? first_day : 1;
    const int32_t year_last_day =
        (year_index == years && last_day > 0) ? last_day : 366 - non_leap_year_flag;
    day_of_year = year_first_day;
    run_steps.find_month_of_day();
    count_deposition_months();
    for (day_loop_index = year_first_day; day_loop_index <= year_last_day; ++day_loop_index) {
      simulate_day();
    }
    finish_year_for_hrus();
  }
}

}  // namespace velk
