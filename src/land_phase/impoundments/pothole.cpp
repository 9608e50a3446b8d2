// Potholes: a closed depression inside an HRU that catches a share of its surface runoff and
// loses water only by overflow, a surface-inlet riser to the tile drains, seepage and
// evaporation; sediment settles in it and nutrients are lost.
#include <algorithm>
#include <cmath>

#include "land_phase/impoundments/impoundments.hpp"
#include "land_phase/impoundments/water_body.hpp"
#include "land_phase/land_phase.hpp"
#include "model_state/model_state.hpp"
#include "platform/file_registry.hpp"
#include "platform/output_file.hpp"

namespace velk {

namespace {

constexpr int kPotholeChannel = 125;

// The pothole's sediment pools (t) and the HRU yields that feed and receive them, in one order.
constexpr int kClasses = 5;  // sand, silt, clay, small aggregates, large aggregates

struct Pools {
  float* classes[kClasses];
  float* classes_in[kClasses];
  float* class_yields[kClasses];
  float* nutrients[6];  // nitrate, soluble P, organic N, organic P, stable and active mineral P (kg)
  float* nutrient_yields[6];
};

Pools pools_of(int32_t j) {
  return {{&pot_sand(j), &pot_silt(j), &pot_clay(j), &pot_small_aggregates(j), &pot_large_aggregates(j)},
          {&pot_sand_in(j), &pot_silt_in(j), &pot_clay_in(j), &pot_small_aggregates_in(j), &pot_large_aggregates_in(j)},
          {&hru_sand_yield(j), &hru_silt_yield(j), &hru_clay_yield(j), &hru_small_aggregate_yield(j),
           &hru_large_aggregate_yield(j)},
          {&pot_no3(j), &pot_solp(j), &pot_orgn(j), &pot_orgp(j), &pot_stable_p(j), &pot_active_p(j)},
          {&hru_surface_no3(j), &hru_surface_solp(j), &hru_organic_n_yield(j), &hru_organic_p_yield(j),
           &hru_sediment_stable_p(j), &hru_sediment_active_p(j)}};
}

void write_pothole_line(int32_t j, float v_in, float sa, float o, float sp, float e, float t) {
  OutputFile* out = find_output(FileKey{kPotholeChannel});
  if (out == nullptr || !out->is_open()) return;
  out->A(hru_subbasin_text(j).view(), 5).A(hru_sequence_text(j).view(), 4).X(1);
  out->I(day_of_year, 5).I(current_year, 5);
  for (float v : {v_in, sa, o, sp, e, sol_sw(j), t, pot_volume(j), pot_surface_area(j)}) out->F(v, 10, 2);
  out->end_line();
}

}  // namespace

float pothole_surface_area(float volume, float area_ha, float slope) {
  // A flat depression spreads over the whole HRU.
  if (slope <= 0.0f) return area_ha;
  const float s = 3.1416f * std::pow(3.0f * volume * 10.0f * area_ha / (3.1416f * slope), 0.6666f) / 10000.0f;
  return std::min(s <= 1.0e-6f ? 0.001f : s, area_ha);
}

void simulate_pothole() {
  const int32_t j = current_hru;
  const float a = hru_area_ha(j);
  const float pf = pot_fraction(j);
  // A released pothole takes nothing in: the runoff passes to the HRU's yield untouched.
  if (hru_pothole_release_flag(j) == 1 || a <= 0.0f) {
    pothole_sed_out_day = 0.0f;
    return;
  }
  const Pools p = pools_of(j);

  // Diversion of the drained share of the surface runoff, sediment and surface nutrients.
  const float r = pf * surq_day;
  surq_day = (1.0f - pf) * surq_day;
  float y = hru_water_yield(j) - r;
  float v = pot_volume(j) + r;
  pot_inflow(j) += r;
  const float v_in = v;
  const float sa = pothole_surface_area(v, a, hru_slope(j));
  pot_sed_in(j) = pot_sed(j) + pf * hru_sediment_yield(j);
  pot_sed(j) = pot_sed_in(j);
  hru_sediment_yield(j) *= 1.0f - pf;
  for (int c = 0; c < kClasses; ++c) {
    *p.classes_in[c] = *p.classes[c] + pf * *p.class_yields[c];
    *p.classes[c] = *p.classes_in[c];
    *p.class_yields[c] *= 1.0f - pf;
  }
  const float w = pf * a;
  for (int k = 0; k < 6; ++k) {
    *p.nutrients[k] += *p.nutrient_yields[k] * w;
    *p.nutrient_yields[k] *= 1.0f - pf;
  }

  // Overflow above the maximum volume: every pool gives the overflow's share to the HRU.
  float o = 0.0f;
  pothole_sed_out_day = 0.0f;
  if (v > pot_max_volume(j)) {
    o = v - pot_max_volume(j);
    v = pot_max_volume(j);
    y += o;
    const float share = o / (v + o);
    const float sed_out = pot_sed(j) * share;
    hru_sediment_yield(j) += sed_out;
    pothole_sed_out_day += sed_out;
    pot_sed(j) -= sed_out;
    for (int c = 0; c < kClasses; ++c) {
      const float out = *p.classes[c] * share;
      *p.class_yields[c] += out;
      *p.classes[c] -= out;
    }
    for (int k = 0; k < 6; ++k) {
      const float out = *p.nutrients[k] * share;
      *p.nutrient_yields[k] += out / a;
      *p.nutrients[k] -= out;
    }
  }

  float t = 0.0f, sp = 0.0f, e = 0.0f, riser_solp = 0.0f;
  if (v <= 1.0e-6f) {
    pot_volume(j) = v;
    hru_water_yield(j) = y;
    pot_seepage(j) = 0.0f;
  } else {
    // Settling: sand and aggregates settle out, clay and silt partly stay in suspension.
    const float x = v / (10.0f * sa);
    const float kc = x <= 10.0f ? x * 0.5f / 10.0f : 1.0f - 5.0f / x;
    const float ks = x <= 1000.0f ? x * 0.5f / 1000.0f : 1.0f - 500.0f / x;
    float clay = pot_clay(j) * kc;
    float silt = pot_silt(j) * ks;
    float class_sum = 0.0f;
    for (float* c : p.classes) class_sum += *c;
    // Without sediment in the classes nothing is in suspension.
    float sediment = class_sum > 0.0f ? (clay + silt) / class_sum * pot_sed(j) : 0.0f;
    float suspended[6];
    suspended[0] = pot_no3(j) * (1.0f - pot_no3_loss_fraction(j));
    suspended[1] = pot_solp(j) * (1.0f - pot_solp_loss_fraction(j));
    for (int k = 2; k < 6; ++k) suspended[k] = *p.nutrients[k] * 0.75f * kc;
    for (float& s : suspended) s = std::max(0.0f, s);

    // Riser to the tile drains, seepage through the bottom, evaporation.
    t = std::min(pot_tile_outflow(j), v);
    const float v1 = v - t;
    hru_water_yield(j) = y + t;
    pot_tile_flow_sum(j) += t;
    const float k_bottom = pot_bottom_conductivity(j) > 0.0f ? pot_bottom_conductivity(j) : sol_saturated_conductivity(1, j);
    sp = std::clamp(sa * 240.0f * k_bottom / (10.0f * a), 0.0f, v1);
    const float v2 = v1 - sp;
    pot_seepage(j) = sp;
    const float limit = pothole_evap_lai_limit;
    e = hru_lai(j) < limit ? std::clamp((1.0f - hru_lai(j) / limit) * pet_day, 0.0f, v2) : 0.0f;
    pot_volume(j) = v2 - e;

    // The riser takes its share of what is in suspension, the seepage then its share of the rest.
    const float riser = std::min(1.0f, t / v);
    const float sed_riser = sediment * riser;
    hru_sediment_yield(j) += sed_riser;
    pothole_sed_out_day += sed_riser;
    hru_silt_yield(j) += silt * riser;
    hru_clay_yield(j) += clay * riser;
    sediment -= sed_riser;
    silt -= silt * riser;
    clay -= clay * riser;
    for (int k = 0; k < 6; ++k) {
      const float out = suspended[k] * riser;
      *p.nutrient_yields[k] += out / a;
      suspended[k] -= out;
      if (k == 1) riser_solp = out;
    }
    if (v1 > 1.0e-6f) {
      const float keep = 1.0f - std::min(1.0f, sp / v1);
      sediment *= keep;
      silt *= keep;
      clay *= keep;
      for (float& s : suspended) s *= keep;
    }
    pot_sed(j) = sediment;
    pot_silt(j) = silt;
    pot_clay(j) = clay;
    pot_sand(j) = pot_small_aggregates(j) = pot_large_aggregates(j) = 0.0f;
    for (int k = 0; k < 6; ++k) *p.nutrients[k] = suspended[k];
    hru_pothole_inlet_soluble_p(j) += riser_solp;
  }

  // Overflow and riser water leave as part of the HRU's yield outside its surface runoff; their
  // sediment joins the steps' sediment.
  divert_hru_steps(j, 1.0f - pf, 0.0f, pothole_sed_out_day);
  pothole_precip_day = 0.0f;
  pothole_evap_day = e;
  pothole_seepage_day = sp;
  pothole_outflow_day = o + t;
  if (year_index > skip_years) {
    const float wf = hru_watershed_fraction(j);
    basin_solp_surface_inlet += riser_solp / a * wf;
    basin_impound_tile += t * wf;
    basin_impound_overflow += o * wf;
    basin_impound_evaporation += e * wf;
    basin_impound_seepage += sp * wf;
    basin_pothole_hru_precip += precip_day * wf;
  }
  pot_surface_area(j) = pothole_surface_area(pot_volume(j), a, hru_slope(j));
  if (impoundment_output_flag == 1) write_pothole_line(j, v_in, sa, o, sp, e, t);
}

}  // namespace velk
