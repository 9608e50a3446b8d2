// The forecast switch, the management-year advance and the year-end work of every HRU.
#include <algorithm>
#include <string>

#include "model_state/model_state.hpp"
#include "platform/fatal_error.hpp"
#include "run_control/loop_steps.hpp"
#include "run_control/run_control.hpp"

namespace velk {

namespace {

constexpr int32_t kEndOfYearMarker = 17;
constexpr int32_t kTreeClass = 7;

// Closes one management year of HRU j and opens the next.
void advance_management_year(int32_t j) {
  if (next_operation_code(j) != kEndOfYearMarker) {
    // the operations still pending this year run now, whatever heat units the HRU has
    year_end_ops_flag = 1;
    current_hru = j;
    run_steps.run_scheduled_operations();
    year_end_ops_flag = 0;
  }
  mgt_op_index(j) += 1;
  if (mgt_op_index(j) > mgt_op_count(j)) mgt_op_index(j) = 1;
  mgt_year_done_flag(j) = 0;
  phubase(j) = 0.0f;
}

// A region number must have a slot in every forecast table and statistics from the forecast file.
bool forecast_region_known(int32_t r) {
  return forecast_month_mean_max_temperature.in_range(1, r) &&
         forecast_month_mean_min_temperature.in_range(1, r) &&
         forecast_month_max_temperature_deviation.in_range(1, r) &&
         forecast_month_min_temperature_deviation.in_range(1, r) &&
         forecast_month_precipitation_stats.in_range(2, r) &&
         forecast_month_wet_day_probabilities.in_range(2, r) && forecast_region_read_flag.in_range(0, r) &&
         forecast_region_read_flag(r) == 1;
}

}  // namespace

int32_t next_operation_code(int32_t hru) {
  const int32_t k = mgt_op_index(hru);
  if (k < 1 || k > mgt_op_count(hru) || !mgt_op_code.in_range(0, k)) return 0;
  return mgt_op_code(k, hru);
}

void check_forecast_regions() {
  for (int32_t j = 1; j <= subbasin_count; ++j) {
    const int32_t r = std::max(sub_forecast_region(j), 1);
    if (!forecast_region_known(r)) {
      fatal(forecast_file_name.trimmed(), 0,
            "subbasin " + std::to_string(j) + " names forecast region " + std::to_string(r) +
                ", which has no statistics in this file");
    }
  }
}

void switch_to_forecast_weather() {
  forecast_active_flag = 1;
  precip_input_option = 2;
  temp_input_option = 2;
  humidity_input_option = 2;
  solar_input_option = 2;
  wind_input_option = 2;
  random_generator_cycles += pass_number;  // each pass starts from the saved value
  run_steps.init_weather_random_seeds();
  check_forecast_regions();
  for (int32_t j = 1; j <= subbasin_count; ++j) {
    const int32_t r = std::max(sub_forecast_region(j), 1);
    for (int m = 1; m <= 12; ++m) {
      sub_month_mean_max_temperature(m, j) = forecast_month_mean_max_temperature(m, r);
      sub_month_mean_min_temperature(m, j) = forecast_month_mean_min_temperature(m, r);
      sub_month_max_temperature_deviation(m, j) = forecast_month_max_temperature_deviation(m, r);
      sub_month_min_temperature_deviation(m, j) = forecast_month_min_temperature_deviation(m, r);
      for (int k = 1; k <= 3; ++k) {
        sub_month_precipitation_stats(m, k, j) = forecast_month_precipitation_stats(m, k, r);
      }
      // the two transition probabilities; the fraction of wet days (row 3) stays the subbasin's
      for (int k = 1; k <= 2; ++k) {
        sub_month_wet_day_probabilities(k, m, j) = forecast_month_wet_day_probabilities(k, m, r);
      }
    }
  }
}

void advance_southern_management_years() {
  if (first_day > 180 && day_loop_index == 180) {
    for (current_hru = 1; current_hru <= hru_count; ++current_hru) {
      const int32_t j = current_hru;
      if (sub_latitude(hru_subbasin(j)) < 0.0f) advance_management_year(j);
    }
  }
  current_hru = std::max(hru_count, 0) + 1;
}

void finish_year_for_hrus() {
  hru_tropical_dormancy_flag.clear();
  const float y = static_cast<float>(year_index);
  for (int32_t j = 1; j <= hru_count; ++j) {
    if (Biomix(j) > 0.001f) run_steps.mix_soil_layers(j, Biomix(j));
    const int32_t p = hru_plant_id(j);
    if (p > 0 && plant_db_class.in_range(0, p) && plant_db_class(p) == kTreeClass) {
      hru_tree_age(j) = std::min(hru_tree_age(j) + 1, plant_db_years_to_maturity(p));
    }
    // running mean of the season's nitrogen demand over the simulated years
    hru_auto_fert_nitrogen_target(j) =
        (hru_auto_fert_nitrogen_target(j) * y + hru_season_nitrogen_demand(j)) / (y + 1.0f);
    if (first_day <= 180) advance_management_year(j);
    // a year-end marker under the pointer is passed over; a second one means a year without operations
    // (past the last slot the pointer wraps to the first, so the schedule repeats)
    if (next_operation_code(j) == kEndOfYearMarker) {
      mgt_op_index(j) = mgt_op_index(j) >= mgt_op_count(j) ? 1 : mgt_op_index(j) + 1;
      if (next_operation_code(j) == kEndOfYearMarker) mgt_year_done_flag(j) = 1;
    }
  }
}

}  // namespace velk
