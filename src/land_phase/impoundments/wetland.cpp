// The HRU's wetland: the share of the HRU that drains into it, its water balance with a slow
// release between its normal and maximum levels, sediment settling and nutrient losses.
#include <algorithm>
#include <cmath>

#include "land_phase/impoundments/impoundments.hpp"
#include "land_phase/impoundments/water_body.hpp"
#include "land_phase/land_phase.hpp"
#include "model_state/model_state.hpp"

namespace velk {

namespace {

void run_wetland(int32_t j) {
  const float g = wet_fraction(j);
  const float ah = hru_area_ha(j);
  const WaterBody w = hru_wetland(j);
  const float v0 = w.volume;
  const float c0 = w.sed_conc;
  const float aw = wet_area_volume_coef(j) * std::pow(std::max(0.0f, v0), wet_area_volume_exponent(j));
  const float ad = g * ah;
  // The water surface catches no runoff; a surface wider than the drained area takes none in.
  const float sediment_share = std::max(0.0f, g - aw / ah);
  const float inflow_area = std::max(0.0f, ad - aw);

  // Diversion of the drained share of the day's runoff, lateral flow, sediment and nutrients.
  const float runoff = surq_day, lateral = hru_lateral_flow(j);
  wetland_lateral_in_day = g * lateral;
  surq_day = (1.0f - g) * runoff;
  wetland_inflow_day = (runoff + lateral) * inflow_area * 10.0f;
  hru_water_yield(j) -= g * (runoff + lateral);
  float* const yields[5] = {&hru_large_aggregate_yield(j), &hru_sand_yield(j),
                            &hru_small_aggregate_yield(j), &hru_silt_yield(j), &hru_clay_yield(j)};
  float class_in[5];
  wetland_sed_in_day = hru_sediment_yield(j) * sediment_share;
  hru_sediment_yield(j) *= 1.0f - g;
  for (int c = 0; c < 5; ++c) {
    class_in[c] = *yields[c] * sediment_share;
    *yields[c] *= 1.0f - g;
  }
  divert_nutrients(j, w, 1.0f - g, ad, false);

  const float p = 10.0f * hru_precipitation(j) * aw;
  const float e = 10.0f * wet_evaporation_coef(j) * pet_day * aw;
  const float s = 240.0f * wet_bottom_conductivity(j) * aw;
  wetland_precip_day = p;
  const float v = v0 - s - e + p + wetland_inflow_day;

  if (v < 0.001f) {
    // Dry: what little is left seeps away, and the sediment stays on the bottom.
    if (s + v < 0.0f) {
      wetland_seepage_day = 0.0f;
      wetland_evap_day = e + (s + v);
    } else {
      wetland_seepage_day = s + v;
      wetland_evap_day = e;
    }
    wetland_sed_settled_day = wetland_sed_in_day + c0 * v0;
    empty_water_body(w, true);
  } else {
    wetland_evap_day = e;
    wetland_seepage_day = s;
    const float normal = wet_normal_volume(j), maximum = wet_max_volume(j);
    float q = 0.0f;
    if (v > maximum)
      q = v - maximum;
    else if (v > normal)
      q = (v - normal) / 10.0f;
    q = std::clamp(q, 0.0f, v);
    wetland_outflow_day = q;
    const float vs = v - q;
    w.volume = vs < 1.0e-6f ? 0.0f : vs;
    surq_day += q / (10.0f * ah);

    // Sediment mixed into the day's water, settled toward equilibrium, and released.
    const float c = (wetland_sed_in_day + c0 * v0) / v;
    const float cn = settled_concentration(c, wet_sed_equilibrium_conc(j), hru_impound_settling_factor(j));
    w.sed_conc = cn;
    for (int k = 0; k < 5; ++k) *w.classes[k] = (*w.classes[k] * v0 + class_in[k]) / v;
    take_in_order(w.classes, c - cn);
    hru_sediment_yield(j) += cn * q;
    for (int k = 0; k < 5; ++k) *yields[k] += *w.classes[k] * q;
    wetland_sed_out_day = cn * q;
    wetland_sed_settled_day = wetland_sed_in_day - cn * q - cn * vs + c0 * v0;

    const int32_t row = settling_season_row(j);
    const float rn = settling_remainder(wet_nitrogen_settling_rate(row, j), aw, vs);
    const float rp = settling_remainder(wet_phosphorus_settling_rate(row, j), aw, vs);
    for (int k = 0; k < 4; ++k) {
      *w.nitrogen[k] *= rn;
      *w.phosphorus[k] *= rp;
      if (*w.nitrogen[k] < 1.0e-6f) *w.nitrogen[k] = 0.0f;
      if (*w.phosphorus[k] < 1.0e-6f) *w.phosphorus[k] = 0.0f;
    }

    const float water = vs + q;
    const float tp = *w.phosphorus[0] + *w.phosphorus[1] + *w.phosphorus[2] + *w.phosphorus[3];
    const float chla = chlorophyll_concentration(tp, water, wet_chlorophyll_coef(j));
    const float mass = water * chla * 1.0e-6f;
    w.secchi = secchi_depth(chla, wet_secchi_coef(j));
    const float f = water > 0.0f ? q / water : 0.0f;
    return_nutrients(j, w, f, ah);
    w.chla = mass * (1.0f - f);
    hru_water_yield(j) += q / (10.0f * ah);
  }
  divert_hru_steps(j, 1.0f - g, wetland_outflow_day / (10.0f * ah), wetland_sed_out_day);
  wetland_seepage_depth_day = wetland_seepage_day / (10.0f * ah);
  // The seepage recharges the shallow aquifer at once, as the pond's does.
  SA_ST(j) += wetland_seepage_depth_day;
}

}  // namespace

void clamp_impoundment_yields(int32_t j) {
  hru_water_yield(j) = std::max(0.0f, hru_water_yield(j));
  if (hru_sediment_yield(j) < 0.0f) {
    hru_sediment_yield(j) = 0.0f;
    for (float* c : {&hru_sand_yield(j), &hru_silt_yield(j), &hru_clay_yield(j),
                     &hru_small_aggregate_yield(j), &hru_large_aggregate_yield(j)})
      *c = 0.0f;
  }
}

void simulate_hru_wetland() {
  const int32_t j = current_hru;
  if (wet_fraction(j) > 0.0f && hru_area_ha(j) > 0.0f) run_wetland(j);
  clamp_impoundment_yields(j);
}

}  // namespace velk
