// The yearly and daily resets.
#include "model_state/model_state.hpp"
#include "run_control/run_control.hpp"
#include "run_control/state_groups.hpp"

namespace velk {

void reset_year_state() {
  hru_year_yield.clear();
  hru_year_biomass.clear();
  hru_year_max_lai.clear();
  hru_auto_fert_year_amount.clear();
  for (Array1<float>* a : {&hru_year_fertilizer_n, &hru_year_fertilizer_p, &hru_year_auto_fertilizer_n,
                           &hru_year_auto_fertilizer_p, &hru_year_continuous_fertilizer_n,
                           &hru_year_continuous_fertilizer_p})
    a->clear();
  hru_window_count.clear();  // the windows restart empty every year
  hru_precipitation_window.clear();
  hru_pet_window.clear();
  // once per pass, at the first output year: whatever the sums gathered before is discarded
  if (run_sums_cleared_flag == 0 && year_index > skip_years) {
    hru_month_sums.clear();
    impound_month_sums.clear();
    sub_month_sums.clear();
    rch_month_sums.clear();
    res_month_sums.clear();
    hru_run_yield_sum.clear();
    hru_run_biomass.clear();
    hru_run_max_lai_sum.clear();
    run_sums_cleared_flag = 1;
  }
}

namespace {

// Whether any subbasin has elevation bands, the condition under which the climate writes the
// band weather of its HRUs.
bool any_banded_subbasin() {
  const int32_t subbasins = sub_band_elevation.extent(1);
  for (int32_t s = 1; s <= subbasins; ++s)
    if (sub_band_elevation(1, s) > 0.0f && sub_band_fraction(1, s) > 0.0f) return true;
  return false;
}

}  // namespace

// The day arrays that a run's options leave unwritten are not cleared: they hold the zeros of
// their allocation for the whole run, and clearing them would cost more than the rest of the
// day's reset (the reach step record alone is values x reaches x steps).
void reset_day_state() {
  const auto clear = [](auto& a) { a.clear(); };
  for_each_plain_day_array(clear);
  if (any_banded_subbasin()) for_each_band_day_array(clear);
  if (rainfall_runoff_routing_option >= 1) for_each_step_rain_day_array(clear);
  if (rainfall_runoff_routing_option == 3) hru_step_radiation_fraction.clear();
  if (print_code == 3) rch_step_values.clear();
  for_each_stress_factor([](auto& a) { a.fill(1.0f); });
  pet_read_day = 0.0f;
  simulated_month = current_month;
}

}  // namespace velk
