// Impoundment lines of "output.wtr": for every HRU with a pond, wetland or pothole, 40 values of
// its impoundments and 3 of the HRU itself, per day, month, year and average year.
#include <array>
#include <cstdint>

#include "model_state/model_state.hpp"
#include "output/line_helpers.hpp"
#include "output/output.hpp"

namespace velk {

namespace {

using Values = std::array<float, 41>;  // values 1..40

// Decides for daily and period lines alike. A pothole counts at any positive fraction, a pond or
// wetland from 0.01: a fraction of 0.005 gives a line for a pothole but not for a pond.
bool has_impoundment(int32_t j) {
  return pot_fraction(j) > 0.0f || wet_fraction(j) >= 0.01f || pnd_fraction(j) >= 0.01f;
}

// Concentrations (mg/L) of the five water-quality values of a pond or wetland of `volume` m3,
// into values first..first+4; 0 for 1 m3 or less.
void concentrations(Values& v, int first, float volume, float orgn, float no3, float orgp, float minp,
                    float chla) {
  // The limit also keeps an empty water body from causing a division by zero.
  const bool wet = volume > 1.0f;
  // The order follows the headings ORGN, NO3, ORGP, MINP, CHLA. The factor 1000 turns kg/m3 into
  // mg/L: 2 kg in 500 m3 give 4 mg/L.
  const float pools[5] = {orgn, no3, orgp, minp, chla};
  for (int k = 0; k < 5; ++k)
    v[static_cast<std::size_t>(first + k)] = wet ? 1000.0f * pools[k] / volume : 0.0f;
}

// The state values (8-14, 22-28, 36, 37) as they stand when the line is written.
void state_values(int32_t j, Values& v) {
  const float a = hru_area_ha(j);
  v[8] = pnd_volume(j);
  // Nitrate and mineral phosphorus are each held in three pools, which are added before the
  // concentration is formed.
  concentrations(v, 9, pnd_volume(j), pnd_orgn(j), pnd_no3_surface(j) + pnd_no3_lateral(j) + pnd_no3_groundwater(j),
                 pnd_orgp(j), pnd_solp_surface(j) + pnd_sed_minp(j) + pnd_solp_groundwater(j), pnd_chla(j));
  v[14] = pnd_secchi_depth(j);
  v[22] = wet_volume(j);
  concentrations(v, 23, wet_volume(j), wet_orgn(j), wet_no3_surface(j) + wet_no3_lateral(j) + wet_no3_groundwater(j),
                 wet_orgp(j), wet_solp_surface(j) + wet_sed_minp(j) + wet_solp_groundwater(j), wet_chla(j));
  v[28] = wet_secchi_depth(j);
  // The pothole volume is held as a depth over the HRU. One mm on one hectare is 10 m3, so 5 mm on
  // 20 ha print as 1000 m3.
  v[36] = pot_volume(j) * 10.0f * a;
  v[37] = pot_surface_area(j);
}

void day_values(int32_t j, Values& v) {
  const float a = hru_area_ha(j);
  // 400 m3 on 20 ha give 400 / 200 = 2 mm. An HRU without area gets factor 0, so its converted
  // values print as 0 instead of dividing by zero.
  const float mm = a > 0.0f ? 1.0f / (10.0f * a) : 0.0f;  // m3 to mm over the HRU
  const float per_ha = a > 0.0f ? 1.0f / a : 0.0f;
  const float pond[7] = {pond_precip_day * mm, pond_inflow_day * mm, pond_sed_in_day * per_ha, pond_evap_day * mm,
                         pond_seepage_day * mm, pond_outflow_day * mm, pond_sed_out_day * per_ha};
  const float wetland[7] = {wetland_precip_day * mm, wetland_inflow_day * mm, wetland_sed_in_day * per_ha,
                            wetland_evap_day * mm, wetland_seepage_day * mm, wetland_outflow_day * mm,
                            wetland_sed_out_day * per_ha};
  // The pothole's water terms take no factor, unlike those of pond and wetland; its two sediment
  // terms are still divided by the area.
  const float pothole[7] = {pothole_precip_day, pot_inflow(j), pot_sed_in(j) * per_ha, pothole_evap_day,
                            pothole_seepage_day, pothole_outflow_day, pothole_sed_out_day * per_ha};
  // The three arrays share one order, so k = 2, the incoming sediment, lands in values 3, 17 and
  // 31.
  for (int k = 0; k < 7; ++k) {
    v[static_cast<std::size_t>(1 + k)] = pond[k];
    v[static_cast<std::size_t>(15 + k)] = wetland[k];
    v[static_cast<std::size_t>(29 + k)] = pothole[k];
  }
  v[38] = surq_day + transmission_loss_day;
  v[39] = transpiration_day;
  v[40] = soil_evap_day;
  state_values(j, v);
}

// Accumulator element of each period value 1-7, 15-21 and 29-35.
constexpr int kElements[3][7] = {{3, 4, 5, 1, 2, 6, 7}, {8, 9, 10, 11, 12, 13, 14}, {15, 19, 20, 16, 17, 18, 21}};

// The accumulators order their elements differently from the line, hence kElements: value 4, pond
// evaporation, comes from element 1. The sums are copied unscaled, so they must already be in the
// printed units.
void period_values(int32_t j, const Array2<float>& impound, const Array2<float>& hru, Values& v) {
  constexpr int kFirst[3] = {1, 15, 29};
  for (int b = 0; b < 3; ++b)
    for (int k = 0; k < 7; ++k) v[static_cast<std::size_t>(kFirst[b] + k)] = impound(kElements[b][k], j);
  v[38] = hru(4, j);
  v[39] = hru(15, j);
  v[40] = hru(16, j);
  // Volumes, concentrations and depths are those at the time of writing, not means over the
  // period.
  state_values(j, v);
}

enum class Step { Day, Month, Year, AverageAnnual };

void write_line(OutputFile& out, int32_t j, Step step, const Values& v, float years) {
  out.A(crop_label(j, "BARR"), 4).I(j, 5).X(1);
  out.A(hru_subbasin_text(j).view(), 5).A(hru_sequence_text(j).view(), 4).X(1);
  // The daily line takes this number from command_num1, the period lines from the HRU's subbasin.
  out.I(step == Step::Day ? command_num1 : hru_subbasin(j), 4).X(1).I(hru_mgt_code(j), 4).X(1);
  switch (step) {
    case Step::Day: out.I(day_of_year, 4); break;
    case Step::Month: out.I(simulated_month, 4); break;
    case Step::Year: out.I(current_year, 4); break;
    case Step::AverageAnnual: out.F(years, 4, 1); break;
  }
  out.F(hru_area_km2(j), 10, 3);
  for (int k = 1; k <= 40; ++k) {
    const float value = v[static_cast<std::size_t>(k)];
    // The volumes in m3 use exponent form, because 1500000.000 would need 11 characters in a field
    // of 10.
    if (k == 8 || k == 22 || k == 36)
      out.E(value, 10, 4);
    else
      out.F(value, 10, 3);
  }
  out.end_line();
}

// One array serves all HRUs, which is sound because period_values sets all 40 values each time.
void write_period_lines(Step step, const Array2<float>& impound, const Array2<float>& hru, float years) {
  if (impoundment_output_flag != 1) return;
  OutputFile* out = result_file(channel::kWtr);
  if (out == nullptr) return;
  Values v{};
  for (int32_t j = 1; j <= hru_count; ++j) {
    if (!has_impoundment(j)) continue;
    period_values(j, impound, hru, v);
    write_line(*out, j, step, v, years);
  }
}

}  // namespace

// The *_day variables have no HRU index, so this must run while they still hold the values of
// current_hru.
void write_impoundment_day() {
  const int32_t j = current_hru;
  if (!has_impoundment(j) || impoundment_output_flag != 1) return;
  OutputFile* out = result_file(channel::kWtr);
  if (out == nullptr) return;
  Values v{};
  day_values(j, v);
  write_line(*out, j, Step::Day, v, 0.0f);
}

// The sums are read as they stand, so the call has to come before they are reset for the next
// month.
void write_impoundment_monthly() { write_period_lines(Step::Month, impound_month_sums, hru_month_sums, 0.0f); }

void write_impoundment_annual() { write_period_lines(Step::Year, impound_year_sums, hru_year_sums, 0.0f); }

// The number of years is just printed in the time column; the run sums are not divided by it here.
void write_impoundment_average_annual(float years_of_output) {
  write_period_lines(Step::AverageAnnual, impound_run_sums, hru_run_sums, years_of_output);
}

}  // namespace velk
