// End of a pass: the years of output, the whole-pass sums turned into average-annual values in
// place, the mean yields per harvest and the final soil stocks, then every end-of-pass writer.
#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>

#include "model_state/model_state.hpp"
#include "numerics/numerics.hpp"
#include "output/pass_end.hpp"
#include "output/output.hpp"
#include "output/report_layout.hpp"
#include "platform/system.hpp"

namespace velk {

namespace {

template <typename Array>
void divide_all(Array& a, float years) {
  for (std::size_t r = 0; r < a.run_count(); ++r) {
    float* v = a.run(r);
    for (std::size_t i = 0; i < a.run_length(); ++i) v[i] /= years;
  }
}

void divide_scalars(std::initializer_list<float*> values, float years) {
  for (float* v : values) *v /= years;
}

void average_hru_sums(float years) {
  divide_all(hru_run_sums, years);
  divide_all(impound_run_sums, years);
  divide_all(hru_run_biomass, years);
  divide_all(hru_run_max_lai_sum, years);
  divide_all(hru_run_yield_sum, years);
  for (int32_t& n : hru_irrigation_application_count) n = static_cast<int32_t>(static_cast<float>(n) / years);
  divide_all(hru_irrigation_total, years);
}

// Mean yield and biomass per harvest of every crop of each HRU's rotation, over the whole pass.
void derive_rotation_means() {
  for (int32_t j = 1; j <= hru_count; ++j) {
    const int32_t crops = std::min(hru_crop_output_count(j), rotation_harvest_count.extent(0));
    for (int32_t k = 1; k <= crops; ++k) {
      const int32_t n = rotation_harvest_count(k, j);
      rotation_mean_yield(k, j) = n > 0 ? rotation_yield_sum(k, j) / static_cast<float>(n) : 0.0f;
      rotation_mean_biomass(k, j) = n > 0 ? rotation_biomass_sum(k, j) / static_cast<float>(n) : 0.0f;
    }
  }
}

// The basin totals of each calendar month divided by the years that month was simulated, each
// year's month counted over its own length.
void average_month_table() {
  for (int32_t m = 1; m <= 12; ++m) {
    const float years_m = month_output_year_share(m);
    if (!(years_m > 0.0f)) continue;
    for (int32_t q = 1; q <= 8; ++q) basin_month_table(m, q) /= years_m;
  }
}

// Reach sums of rates and concentrations: inflow, outflow, sediment concentration, evaporation,
// transmission loss, suspended-sediment concentration and the withdrawals' water.
constexpr int kReachPerDay[] = {1, 2, 5, 10, 11, 58, 61};

// The reach run sums as average-annual values: the rates and concentrations as their means over
// the simulated days, the loads per year.
void average_reach_sums(float years) {
  int32_t days = 0;
  for (int32_t m = 1; m <= 12; ++m) days += month_output_day_count(m);
  const float d = static_cast<float>(std::max(days, 1));
  std::array<bool, 64> per_day{};
  for (int e : kReachPerDay) per_day[static_cast<std::size_t>(e)] = true;
  for (int32_t j = 1; j <= rch_run_sums.extent(1); ++j) {
    for (int32_t e = 1; e <= rch_run_sums.extent(0); ++e) {
      const bool mean = e < static_cast<int32_t>(per_day.size()) && per_day[static_cast<std::size_t>(e)];
      rch_run_sums(e, j) /= mean ? d : years;
    }
  }
}

void average_basin_scalars(float years) {
  divide_scalars({&basin_water_stress_days, &basin_temperature_stress_days, &basin_nitrogen_stress_days,
                  &basin_phosphorus_stress_days, &basin_aeration_stress_days, &basin_impound_evaporation,
                  &basin_impound_tile, &basin_impound_overflow, &basin_impound_seepage, &basin_p_uptake,
                  &basin_p_leached, &basin_solp_tile, &basin_solp_surface_inlet, &basin_labile_active_p_flow,
                  &basin_active_to_stable_p, &basin_fert_n_applied, &basin_fert_p_applied,
                  &basin_denitrification, &basin_n_fixation},
                 years);
  // per year under every carbon model, like the nutrient values printed beside them
  divide_scalars({&basin_active_org_n_mineralized, &basin_active_to_stable_org_n,
                  &basin_active_org_p_mineralized},
                 years);
  divide_scalars({&basin_fresh_org_n_mineralized, &basin_fresh_org_p_mineralized, &basin_rain_no3,
                  &basin_fert_no3, &basin_fert_ammonia, &basin_fert_org_n, &basin_fert_mineral_p,
                  &basin_fert_org_p, &basin_yield_n, &basin_yield_p, &basin_ammonia_volatilization,
                  &basin_ammonia_nitrification, &basin_no3_evap_layer2_to_1},
                 years);
}

// The watershed's soil nitrate, organic N, mineral P and organic P at the end of the pass (kg/ha).
void sum_final_soil_stocks() {
  float no3 = 0.0f, org_n = 0.0f, min_p = 0.0f, org_p = 0.0f;
  for (int32_t j = 1; j <= hru_count; ++j) {
    const int32_t layers = std::min(hru_soil_layer_count(j), sol_no3.extent(0));
    float n3 = 0.0f, on = 0.0f, mp = 0.0f, op = 0.0f;
    for (int32_t l = 1; l <= layers; ++l) {
      n3 += sol_no3(l, j);
      mp += sol_solp(l, j) + sol_actp(l, j) + sol_stap(l, j);
      if (carbon_model == 0) {
        on += sol_active_organic_n(l, j) + sol_stable_organic_n(l, j) + sol_fresh_organic_n(l, j);
        op += sol_orgp(l, j) + sol_fop(l, j);
      } else if (carbon_model == 1) {
        on += sol_stable_organic_n(l, j) + sol_fresh_organic_n(l, j) + sol_manure_nitrogen(l, j);
        op += sol_orgp(l, j) + sol_fop(l, j) + sol_manure_phosphorus(l, j);
      } else if (carbon_model == 2) {
        on += sol_LMN(l, j) + sol_LSN(l, j) + sol_HPN(l, j) + sol_BMN(l, j) + sol_HSN(l, j);
        op += sol_orgp(l, j) + sol_fop(l, j);
      }
    }
    const float share = hru_watershed_fraction(j);
    no3 += n3 * share;
    org_n += on * share;
    min_p += mp * share;
    org_p += op * share;
  }
  basin_final_soil_no3 = no3;
  basin_final_soil_org_n = org_n;
  basin_final_soil_min_p = min_p;
  basin_final_soil_org_p = org_p;
}

void average_bacteria(float years) {
  divide_scalars({&basin_bactp_die_grow_runoff, &basin_bactlp_die_grow_runoff, &basin_bactp_die_grow_sediment,
                  &basin_bactlp_die_grow_sediment, &basin_bactp_runoff, &basin_bactlp_runoff,
                  &basin_bactp_sediment, &basin_bactlp_sediment, &basin_bactp_incorporated,
                  &basin_bactlp_incorporated},
                 years);
}

void average_septic(float years) {
  divide_scalars({&basin_septic_no3, &basin_septic_ammonia, &basin_septic_org_n, &basin_septic_fresh_org_n,
                  &basin_septic_org_p, &basin_septic_fresh_org_p, &basin_septic_sol_p, &basin_septic_bod,
                  &basin_septic_inflow, &basin_septic_restore_n, &basin_septic_restore_p},
                 years);
}

// A pass that produced no output year has nothing to average: said on the console and in the
// run summary instead of ending as if all went well.
void warn_no_output_years() {
  constexpr std::string_view message =
      " Warning: no simulated day after the skip years: no average annual values and no summary report";
  console_line(message);
  OutputFile* out = pass_summary_file();
  if (out == nullptr) out = summary_file(summary_channel::kOutputStd);
  if (out != nullptr) out->line(message);
}

void write_line_files(float years) {
  if (print_code != 1) {
    write_hru_average_annual(years);
    write_impoundment_average_annual(years);
    if (print_code != 3) write_reach_average_annual(years);
    write_sediment_average_annual(years);
    write_subbasin_average_annual(years);
  }
}

}  // namespace

float output_years(const OutputPeriod& p) {
  float years = 0.0f;
  for (int32_t j = 1; j <= p.year_count; ++j) {
    if (j <= p.skip_years) continue;
    const int32_t days = is_leap_year(p.first_calendar_year + j - 1) ? 366 : 365;
    int32_t first = 1, last = days, counted = 0;
    if (j == 1 && p.first_day > 0) {
      first = p.first_day;
      counted += p.forecast_days;
    }
    if (j == p.year_count && p.last_day > 0) {
      last = p.last_day;
      counted -= p.forecast_days;
    }
    years += static_cast<float>(last - first + 1 + counted) / static_cast<float>(days);
  }
  return years;
}

void write_average_annual_outputs() {
  // after the pass current_year stands one past the last simulated year
  const float years = output_years({year_count, skip_years, first_day, last_day, current_year - year_count,
                                    accumulated_day_count});
  if (!(years > 0.0f)) {
    warn_no_output_years();
    return;
  }
  if (watershed_ha < 1e-9f) {
    average_reach_sums(years);
    if (print_code != 1) {
      write_reach_average_annual(years);
      write_sediment_average_annual(years);
    }
    return;
  }
  average_hru_sums(years);
  derive_rotation_means();
  divide_all(pest_hru_run_sums, years);
  divide_all(MIXEF, years);
  average_reach_sums(years);
  divide_all(sub_run_sums, years);
  divide_all(basin_run_sums, years);
  divide_all(pest_basin_run_sums, years);
  divide_all(pest_basin_applied, years);
  divide_all(pest_basin_decayed, years);
  average_month_table();
  average_basin_scalars(years);
  sum_final_soil_stocks();
  average_bacteria(years);
  write_line_files(years);
  if (pesticide_output_flag == 1) write_pesticide_average_annual(years);
  write_hydrograph_totals();
  average_septic(years);
  write_run_summary_report();
  if (forecast_active_flag == 1 && accumulated_day_count > 0) write_forecast_record();
  write_septic_failure_list();
}

}  // namespace velk
