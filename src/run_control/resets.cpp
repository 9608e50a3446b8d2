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

void reset_day_state() {
  for_each_day_array([](auto& a) { a.clear(); });
  for_each_stress_factor([](auto& a) { a.fill(1.0f); });
  pet_read_day = 0.0f;
  simulated_month = current_month;
}

}  // namespace velk
