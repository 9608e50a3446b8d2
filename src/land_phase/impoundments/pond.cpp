// The HRU's pond: the share of the HRU that drains into it, its water balance with principal
// and emergency spillways and a flood-season target, sediment settling and nutrient losses, over
// the day or over the day's sub-daily steps.
#include <algorithm>
#include <cmath>

#include "land_phase/impoundments/impoundments.hpp"
#include "land_phase/impoundments/water_body.hpp"
#include "land_phase/land_day_helpers.hpp"
#include "land_phase/land_phase.hpp"
#include "model_state/model_state.hpp"

namespace velk {

namespace {

bool in_flood_season(int32_t j) {
  const int32_t start = pnd_flood_season_start_month(j), end = pnd_flood_season_end_month(j);
  if (start <= end) return start <= current_month && current_month <= end;
  return current_month >= start || current_month <= end;  // the season runs over the year end
}

// Release (m3) of the period from the water `v` held before it: all above the emergency level,
// all above the principal level when there is no emergency level, else the excess over the
// target volume spread over the target days (`periods` periods a day).
float pond_release(int32_t j, float v, int32_t periods) {
  const float vp = pnd_principal_volume(j), ve = pnd_emergency_volume(j);
  if (ve <= 0.0f) return std::max(0.0f, v - vp);
  if (v > ve) return v - ve;
  float target = ve;
  if (in_flood_season(j)) {
    const float wetness = ProfileAWC(j) > 0.0f ? std::min(sol_sw(j) / ProfileAWC(j), 1.0f) : 1.0f;
    target = vp + (1.0f - wetness) * 0.5f * (ve - vp);
  }
  if (v <= target) return 0.0f;
  const float days = static_cast<float>(std::max(1, pnd_target_days(j)) * periods);
  return (v - target) / days;
}

// One balance period of the pond of HRU `j`: the day (steps 1, with the sediment classes and the
// settling of the inflow at the overflow rate) or one of `steps` sub-daily steps, whose rates are
// those of the day spread over its steps.
void pond_balance(int32_t j, const WaterBody& w, PondFlows& d, float area, float precip_mm,
                  float evap_coef, int32_t steps) {
  const bool daily = steps == 1;
  const float n = static_cast<float>(steps);
  const float v0 = w.volume, c0 = w.sed_conc;
  d.precip = 10.0f * precip_mm * area;
  const float s = 240.0f * pnd_bottom_conductivity(j) * area / n;
  const float e = 10.0f * evap_coef * pet_day * area / n;
  const float v = v0 - s - e + d.precip + d.inflow;
  if (v < 0.001f) {
    if (s + v < 0.0f) {
      d.seepage = 0.0f;
      d.evap = e + (s + v);
    } else {
      d.seepage = s + v;
      d.evap = e;
    }
    d.settled = d.sed_in + c0 * v0;
    empty_water_body(w, daily);
    return;
  }
  d.seepage = s;
  d.evap = e;
  float r = pond_release(j, v, steps);

  float pass = 1.0f;  // share of the inflowing sediment that stays in suspension
  if (daily) {
    if (d.sed_in < 1.0e-6f) d.sed_in = 0.0f;
    const float a = area == 0.0f ? 0.001f : area;
    const float overflow_rate = r / a / 10000.0f;
    pass = overflow_rate > 1.0e-6f ? 1.0f - std::min(1.0f, pnd_settling_velocity(j) / overflow_rate) : 0.0f;
    for (int k = 0; k < 5; ++k) *w.classes[k] = (*w.classes[k] * v0 + d.class_in[k]) / v;
  }
  const float c = (pass * d.sed_in + c0 * v0) / v;
  float vs = v - r;
  if (vs < 0.0f) {
    r = v;
    vs = 0.0f;
  }
  d.outflow = r;
  w.volume = vs;

  const float k_day = hru_impound_settling_factor(j);
  const float k = daily || k_day <= 0.0f ? k_day : std::pow(k_day, 1.0f / n);
  const float cn = settled_concentration(c, pnd_sed_equilibrium_conc(j), k);
  w.sed_conc = cn;
  d.sed_out = cn * r;
  if (daily) {
    take_in_order(w.classes, c - cn);
    for (int m = 0; m < 5; ++m) d.class_out[m] = *w.classes[m] * r;
  }
  d.settled = d.sed_in - cn * r - cn * vs + c0 * v0;

  const int32_t row = settling_season_row(j);
  const float rp = settling_remainder(pnd_phosphorus_settling_rate(row, j) / n, area, vs);
  const float rn = settling_remainder(pnd_nitrogen_settling_rate(row, j) / n, area, vs);
  for (int m = 0; m < 4; ++m) {
    *w.phosphorus[m] *= rp;
    *w.nitrogen[m] *= rn;
  }

  const float water = vs + r;
  const float tp = *w.phosphorus[0] + *w.phosphorus[1] + *w.phosphorus[2] + *w.phosphorus[3];
  const float chla = water > 0.1f ? chlorophyll_concentration(tp, water, pnd_chlorophyll_coef(j)) : 0.0f;
  w.chla = water * chla * 1.0e-6f;
  w.secchi = secchi_depth(chla, pnd_secchi_coef(j));
}

float pond_area(int32_t j, float share) {
  return share * pnd_area_volume_coef(j) * std::pow(std::max(0.0f, pnd_volume(j)), pnd_area_volume_exponent(j));
}

// What leaves the pond returns the same share of every nutrient pool and of the chlorophyll-a.
void release_pond_nutrients(int32_t j, const WaterBody& w, float q, float ah) {
  const float f = q / (w.volume + q);
  return_nutrients(j, w, f, ah);
  w.chla *= 1.0f - f;
}

void run_pond_day(int32_t j) {
  const float b = pnd_fraction(j);
  const float ah = hru_area_ha(j);
  const float ap = pond_area(j, hru_subbasin_fraction(j));
  const float sediment_share = std::max(0.0f, b - ap / ah);
  PondFlows d;
  const float runoff = surq_day, lateral = hru_lateral_flow(j);
  pond_lateral_in_day = b * lateral;
  surq_day = (1.0f - b) * runoff;
  d.inflow = (runoff + lateral) * b * 10.0f * ah;
  hru_water_yield(j) -= b * (runoff + lateral);
  float* const yields[5] = {&hru_large_aggregate_yield(j), &hru_sand_yield(j),
                            &hru_small_aggregate_yield(j), &hru_silt_yield(j), &hru_clay_yield(j)};
  d.sed_in = hru_sediment_yield(j) * sediment_share;
  hru_sediment_yield(j) *= 1.0f - b;
  for (int c = 0; c < 5; ++c) {
    d.class_in[c] = *yields[c] * sediment_share;
    *yields[c] *= 1.0f - b;
  }
  const WaterBody w = hru_pond(j);
  divert_nutrients(j, w, 1.0f - b, b * ah, true);

  // The pond's area is still `ap`: nothing above changed its volume.
  pond_balance(j, w, d, ap, hru_precipitation(j), pnd_evaporation_coef(j), 1);

  hru_water_yield(j) += d.outflow / (10.0f * ah);
  hru_sediment_yield(j) += d.sed_out;
  for (int c = 0; c < 5; ++c) *yields[c] += d.class_out[c];
  if (d.outflow > 1.0e-5f) release_pond_nutrients(j, w, d.outflow, ah);

  pond_inflow_day = d.inflow;
  pond_sed_in_day = d.sed_in;
  pond_precip_day = d.precip;
  pond_evap_day = d.evap;
  pond_seepage_day = d.seepage;
  pond_outflow_day = d.outflow;
  pond_sed_out_day = d.sed_out;
  pond_sed_settled_day = d.settled;
  float* const in_days[5] = {&pond_large_aggregate_in_day, &pond_sand_in_day, &pond_small_aggregate_in_day,
                             &pond_silt_in_day, &pond_clay_in_day};
  float* const out_days[5] = {&pond_large_aggregate_out_day, &pond_sand_out_day, &pond_small_aggregate_out_day,
                              &pond_silt_out_day, &pond_clay_out_day};
  for (int c = 0; c < 5; ++c) {
    *in_days[c] = d.class_in[c];
    *out_days[c] = d.class_out[c];
  }
  pond_seepage_depth_day = pond_seepage_day / (10.0f * ah);
  SA_ST(j) += pond_seepage_depth_day;
}

}  // namespace

void simulate_pond_daily(int32_t j, PondFlows& d) {
  pond_balance(j, hru_pond(j), d, pond_area(j, hru_subbasin_fraction(j)), hru_precipitation(j),
               pnd_evaporation_coef(j), 1);
}

void simulate_pond_substep(int32_t j, int32_t i, int32_t steps, PondFlows& d) {
  pond_balance(j, hru_pond(j), d, pond_area(j, 1.0f), hru_step_precipitation(j, i), 0.6f,
               std::max(1, steps));
}

void route_hru_to_pond_daily() {
  const int32_t j = current_hru;
  if (pnd_fraction(j) > 0.01f && hru_area_ha(j) > 0.0f) run_pond_day(j);
  clamp_impoundment_yields(j);
}

void route_hru_to_pond_substep() {
  const int32_t j = current_hru;
  const float o = pnd_fraction(j);
  const int32_t n = day_step_count();
  const float ah = hru_area_ha(j);
  if (!(o > 0.01f) || n < 1 || ah <= 0.0f) return;
  const float u = o * ah;
  const WaterBody w = hru_pond(j);
  divert_nutrients(j, w, 1.0f - o, u, true);
  PondFlows day;
  for (int32_t i = 1; i <= n; ++i) {
    const float ap = pond_area(j, 1.0f);
    PondFlows step;
    step.inflow = 10.0f * runoff_step_day(i) * std::max(0.0f, u - ap);
    runoff_step_day(i) *= 1.0f - o;
    step.sed_in = std::max(0.0f, o - ap / ah) * hru_step_sediment_yield(j, i);
    hru_step_sediment_yield(j, i) *= 1.0f - o;
    simulate_pond_substep(j, i, n, step);
    hru_step_sediment_yield(j, i) = std::max(0.0f, hru_step_sediment_yield(j, i) + step.sed_out);
    runoff_step_day(i) = std::max(0.0f, runoff_step_day(i) + step.outflow / (10.0f * ah));
    if (step.outflow > 1.0e-10f) release_pond_nutrients(j, w, step.outflow, ah);
    SA_ST(j) += step.seepage / (10.0f * ah);
    day.inflow += step.inflow;
    day.sed_in += step.sed_in;
    day.precip += step.precip;
    day.evap += step.evap;
    day.seepage += step.seepage;
    day.outflow += step.outflow;
    day.sed_out += step.sed_out;
    day.settled += step.settled;
  }
  pond_inflow_day = day.inflow;
  pond_sed_in_day = day.sed_in;
  pond_precip_day = day.precip;
  pond_evap_day = day.evap;
  pond_seepage_day = day.seepage;
  pond_outflow_day = day.outflow;
  pond_sed_out_day = day.sed_out;
  pond_sed_settled_day = day.settled;
  pond_seepage_depth_day = day.seepage / (10.0f * ah);
}

}  // namespace velk
