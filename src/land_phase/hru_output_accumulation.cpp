// The end of an HRU's day into the month sums of the HRU and impoundment output, the watershed
// day record (or, on forecast days, the forecast sums) and the pesticide records.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <cmath>
#include <string>

#include "land_phase/land_phase.hpp"
#include "model_state/model_state.hpp"
#include "numerics/numerics.hpp"
#include "platform/fatal_error.hpp"
#include "platform/file_registry.hpp"
#include "platform/system.hpp"

namespace velk {

namespace {

// A quantity of the HRU per hectare of it (0 for an HRU without area).
float per_hectare(float value, float area_ha) { return area_ha > 0.0f ? value / area_ha : 0.0f; }
// A volume (m3) as a depth over the HRU (mm).
float depth_mm(float volume, float area_ha) { return per_hectare(volume, 10.0f * area_ha); }

void add_hru_month_sums(int32_t j, float a) {
  float* const sums = &hru_month_sums(1, j);  // the HRU's column of sums, looked up once
  auto add = [sums](int32_t column, float value) { sums[column - 1] += value; };
  add(1, hru_precipitation(j));
  add(2, snowfall_day);
  add(3, snowmelt_day);
  add(4, surq_day);
  add(5, hru_lateral_flow(j));
  add(6, hru_gw_flow(j));
  add(7, revap_day);
  add(8, deep_recharge_day);
  add(9, hru_recharge(j));
  add(10, hru_water_yield(j));
  add(11, hru_percolation(j));
  add(12, et_day);
  add(13, transmission_loss_day);
  add(14, per_hectare(hru_sediment_yield(j), a));
  add(15, transpiration_day);
  add(16, soil_evap_day);
  add(17, n_cont_fert_day);
  add(18, p_cont_fert_day);
  add(19, SURQ_GEN(j));
  add(20, hru_daily_curve_number(j));
  add(21, SW_INIT(j));
  // column 22 (irrigation) is added by the irrigation routines
  add(23, SA_IRR(j));
  add(24, hru_deep_irrigation_withdrawal(j));
  add(25, pet_day);
  add(26, n_grazing_day);
  add(27, p_grazing_day);
  add(28, n_auto_fert_day);
  add(29, p_auto_fert_day);
  add(30, sol_temperature(2, j));
  add(31, 1.0f - hru_water_stress_factor(j));
  add(32, 1.0f - hru_temperature_stress_factor(j));
  add(33, 1.0f - hru_nitrogen_stress_factor(j));
  add(34, 1.0f - hru_phosphorus_stress_factor(j));
  add(35, hru_organic_n_yield(j));
  add(36, hru_organic_p_yield(j));
  add(37, hru_surface_no3(j));
  add(38, hru_lateral_no3(j));
  add(39, hru_surface_solp(j));
  add(40, hru_n_uptake(j));
  add(41, hru_no3_leached(j));
  add(42, hru_p_uptake(j));
  add(43, labile_to_active_p_day);
  add(44, active_to_stable_p_day);
  add(45, n_applied_day);
  add(46, p_applied_day);
  add(47, n_fixation_day);
  add(48, denitrification_day);
  add(49, active_org_n_mineralized_day);
  add(50, active_to_stable_n_day);
  add(51, active_org_p_mineralized_day);
  add(52, fresh_org_n_mineralized_day);
  add(53, fresh_org_p_mineralized_day);
  add(54, n_rain_day);
  add(55, TMP_MX(j));
  add(56, TMP_MN(j));
  add(57, TMP_AV(j));
  add(58, hru_solar_radiation(j));
  add(61, usle_soil_loss_day);
  add(62, tile_flow_day);
  add(63, bactp_runoff_day + bactp_sediment_day);
  add(64, bactlp_runoff_day + bactlp_sediment_day);
  add(65, hru_gw_no3(j));
  add(66, hru_gw_solp(j));
  add(67, hru_sediment_active_p(j) + hru_sediment_stable_p(j));
  add(68, hru_tile_no3(j));
  add(69, hru_lateral_no3(j));
  add(70, hru_deep_gw_flow(j));
  add(71, hru_lateral_flow(j) - pond_lateral_in_day - wetland_lateral_in_day);
}

// Whether every value is zero (of either sign). A sum that starts at +0 is never -0, so adding a
// zero leaves it as it is: the sums of an impoundment that holds nothing on the day are skipped.
bool all_zero(std::initializer_list<float> values) {
  uint32_t bits = 0;
  for (float v : values) bits |= std::bit_cast<uint32_t>(v);
  return (bits & 0x7fffffffu) == 0;
}

bool pond_day_is_empty() {
  return all_zero({pond_evap_day, pond_seepage_day, pond_precip_day, pond_inflow_day, pond_sed_in_day,
                   pond_outflow_day, pond_sed_out_day, pond_sed_settled_day});
}

bool wetland_day_is_empty() {
  return all_zero({wetland_precip_day, wetland_inflow_day, wetland_sed_in_day, wetland_evap_day,
                   wetland_seepage_day, wetland_outflow_day, wetland_sed_out_day,
                   wetland_sed_settled_day});
}

bool pothole_day_is_empty(int32_t j) {
  return all_zero({pothole_precip_day, pothole_evap_day, pothole_seepage_day, pothole_outflow_day,
                   pot_inflow(j), pot_sed_in(j), pothole_sed_out_day});
}

// Volumes (m3) become mm over the HRU, sediment (t) t/ha; the pothole values are already depths.
// Each group of columns is added only on a day its impoundment holds something.
void add_impound_month_sums(int32_t j, float a, bool pond_empty, bool wetland_empty) {
  float* const sums = &impound_month_sums(1, j);
  auto add = [sums](int32_t column, float value) { sums[column - 1] += value; };
  if (!pond_empty) {
    add(1, depth_mm(pond_evap_day, a));
    add(2, depth_mm(pond_seepage_day, a));
    add(3, depth_mm(pond_precip_day, a));
    add(4, depth_mm(pond_inflow_day, a));
    add(5, per_hectare(pond_sed_in_day, a));
    add(6, depth_mm(pond_outflow_day, a));
    add(7, per_hectare(pond_sed_out_day, a));
  }
  if (!wetland_empty) {
    add(8, depth_mm(wetland_precip_day, a));
    add(9, depth_mm(wetland_inflow_day, a));
    add(10, per_hectare(wetland_sed_in_day, a));
    add(11, depth_mm(wetland_evap_day, a));
    add(12, depth_mm(wetland_seepage_day, a));
    add(13, depth_mm(wetland_outflow_day, a));
    add(14, per_hectare(wetland_sed_out_day, a));
  }
  if (pothole_day_is_empty(j)) return;
  add(15, pothole_precip_day);
  add(16, pothole_evap_day);
  add(17, pothole_seepage_day);
  add(18, pothole_outflow_day);
  add(19, pot_inflow(j));
  add(20, per_hectare(pot_sed_in(j), a));
  add(21, per_hectare(pothole_sed_out_day, a));
}

// The pond and wetland elements are skipped on a day the impoundment holds nothing, as above.
void add_basin_day_values(int32_t j, float wf, bool pond_empty, bool wetland_empty) {
  float* const values = basin_day_values.data();
  auto weighted = [values, wf](int32_t e, float value) { values[e - 1] += value * wf; };
  auto whole = [values](int32_t e, float value) { values[e - 1] += value; };
  weighted(1, hru_precipitation(j));
  weighted(3, SURQ_GEN(j));
  weighted(4, hru_lateral_flow(j));
  weighted(5, hru_percolation(j));
  weighted(6, hru_water_yield(j));
  weighted(7, et_day);
  weighted(8, TMP_MX(j));
  weighted(9, TMP_MN(j));
  whole(12, hru_sediment_yield(j));
  if (!pond_empty) {
    whole(13, pond_sed_in_day);
    whole(14, pond_sed_out_day);
    whole(15, pond_sed_settled_day);
    whole(19, pond_evap_day);
    whole(20, pond_seepage_day);
    whole(21, pond_precip_day);
    whole(22, pond_inflow_day);
    whole(23, pond_outflow_day);
    whole(33, pond_inflow_day - pond_outflow_day);
  }
  if (!wetland_empty) {
    whole(16, wetland_sed_in_day);
    whole(17, wetland_sed_out_day);
    whole(18, wetland_sed_settled_day);
    whole(24, wetland_evap_day);
    whole(25, wetland_seepage_day);
    whole(26, wetland_precip_day);
    whole(27, wetland_inflow_day);
    whole(28, wetland_outflow_day);
  }
  weighted(35, sol_sw(j));
  weighted(36, snowmelt_day);
  weighted(37, snow_sublimation_day);
  weighted(38, transmission_loss_day);
  weighted(39, snowfall_day);
  weighted(40, hru_organic_n_yield(j));
  weighted(41, hru_organic_p_yield(j));
  weighted(42, hru_surface_no3(j));
  weighted(43, hru_surface_solp(j));
  weighted(44, hru_n_uptake(j));
  weighted(45, hru_lateral_no3(j));
  weighted(46, hru_no3_leached(j));
  weighted(104, hru_gw_flow(j));
  weighted(105, revap_day);
  weighted(106, deep_recharge_day);
  weighted(107, hru_recharge(j));
  weighted(108, pet_day);
  weighted(109, tile_flow_day);
  weighted(110, hru_gw_no3(j));
  weighted(111, hru_tile_no3(j));
  weighted(113, hru_deep_gw_flow(j));
}

// The input file whose values most likely led to a value of HRU j's day that is not finite:
// the subbasin's pond file when the HRU's pond or wetland holds one, the measured
// evapotranspiration file (at today's record) when the day's potential evapotranspiration is one
// and that file gives it; otherwise the HRU's general file, which names the HRU.
struct NanSource {
  std::string file;
  int line;
};
NanSource nan_source(int32_t j) {
  const int32_t s = hru_subbasin(j);
  const auto any_non_finite = [j](const auto&... a) { return (!std::isfinite(a(j)) || ...); };
  const bool pond = any_non_finite(pnd_volume, pnd_sed_conc, pnd_no3_surface, pnd_solp_surface,
                                   pnd_orgn, pnd_orgp, wet_volume, wet_sed_conc, wet_no3_surface,
                                   wet_solp_surface, wet_orgn, wet_orgp);
  if (pond && s >= 1 && s <= sub_pond_file_name.upper() && !sub_pond_file_name(s).blank())
    return {std::string(sub_pond_file_name(s).trimmed()), 0};
  if (!std::isfinite(pet_day) && pet_method == 3) {
    if (const InputFile* pet = find_input(FileKey{140}))
      return {pet->name(), pet->line_number()};
  }
  return {std::string(hru_general_file_name(j).trimmed()), 0};
}

// The message for the first element of the watershed record that is not finite (apart from the
// check, so that the check sets up no frame for it).
[[gnu::noinline, gnu::cold]] void stop_on_element(int32_t j, int32_t e) {
  const NanSource source = nan_source(j);
  fatal(source.file, source.line,
        "HRU " + std::to_string(j) + " (subbasin " + std::to_string(hru_subbasin(j)) + "), day " +
            std::to_string(day_of_year) + " of " + std::to_string(current_year) + ": element " +
            std::to_string(e) + " of the watershed day values" +
            non_finite_words(basin_day_values(e)) + " (a numerical fault of the program)");
}

// Every input is checked where it is read, so a value of the watershed record that is NaN or
// infinite is a fault of the program: the run stops naming the HRU, the day and the value, in
// every build, rather than print or sum it.
void stop_on_basin_nan_values(int32_t j) {
  const int32_t first = first_non_finite(basin_day_values.data(), basin_day_values.extent());
  if (first >= 0) stop_on_element(j, first + 1);
}

void add_basin_qst_sums(int32_t j, float wf) {
  if (j == 1) ++accumulated_day_count;
  float* const sums = basin_qst_sums.data();
  auto add = [sums, wf](int32_t e, float value) { sums[e - 1] += value * wf; };
  add(1, hru_precipitation(j));
  add(2, snowfall_day);
  add(3, snowmelt_day);
  add(4, snow_sublimation_day);
  add(5, surq_day + transmission_loss_day);
  add(6, hru_lateral_flow(j));
  add(7, tile_flow_day);
  add(8, hru_gw_flow(j));
  add(9, revap_day);
  add(10, deep_recharge_day);
  add(11, hru_recharge(j));
  add(12, hru_water_yield(j));
  add(13, hru_percolation(j));
  add(14, et_day);
  add(15, pet_day);
  add(16, transmission_loss_day);
}

void fill_pesticide_records(int32_t j, float a, float wf) {
  const int32_t count = std::min(pesticide_count, pest_hru_day_values.extent(0));
  for (int32_t k = 1; k <= count; ++k) {
    const float runoff = pest_hru_runoff_yield(k, j);
    const float sediment = pest_hru_sediment_yield(k, j);
    pest_hru_day_values(k, 1, j) = runoff * a * 1.0e6f;
    pest_hru_day_values(k, 2, j) = sediment * a * 1.0e6f;
    pest_hru_day_values(k, 3, j) = (runoff + sediment) * 1.0e6f;
    pest_hru_day_values(k, 4, j) = pest_lateral_yield(k) * a * 1.0e6f;
    pest_basin_day_values(k, 1) += runoff * wf * 1.0e6f;
    pest_basin_day_values(k, 2) += sediment * wf * 1.0e6f;
    pest_basin_day_values(k, 3) += pest_leached_yield(k) * wf;
    pest_basin_day_values(k, 4) += pest_lateral_yield(k) * wf;
  }
}

}  // namespace

void accumulate_hru_outputs() {
  const int32_t j = current_hru;
  const float a = hru_area_ha(j);
  const float wf = hru_watershed_fraction(j);
  // The pesticide day records feed the subbasin's routed loads, so they are filled in the skip
  // years too; their month sums, like everything below, start with the first output year.
  if (hru_pesticide_flag(j) == 1 && pesticide_count >= 1) fill_pesticide_records(j, a, wf);
  if (year_index <= skip_years) return;
  add_hru_month_sums(j, a);
  const bool pond_empty = pond_day_is_empty();
  const bool wetland_empty = wetland_day_is_empty();
  add_impound_month_sums(j, a, pond_empty, wetland_empty);
  if (forecast_active_flag == 0) {
    // Every pass fills the watershed day record: the later passes' basin lines and reports are
    // their own, not zeros.
    add_basin_day_values(j, wf, pond_empty, wetland_empty);
    stop_on_basin_nan_values(j);
  } else if (forecast_active_flag == 1) {
    add_basin_qst_sums(j, wf);
  }
}

}  // namespace velk
