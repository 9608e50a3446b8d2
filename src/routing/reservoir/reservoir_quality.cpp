// Lake water quality of the reservoir's day: nitrogen and phosphorus mixed with the day's inflow
// and settled, chlorophyll-a and the Secchi depth from the phosphorus, the outflow's share of each;
// and one pesticide carried through the water and an active bed layer.
#include <algorithm>
#include <cmath>

#include "model_state/model_state.hpp"
#include "routing/reservoir/reservoir_internal.hpp"
#include "routing/routing.hpp"

namespace velk {

float lake_chlorophyll_a(float coefficient, float tp) {
  return tp > 1.0e-4f ? coefficient * 0.551f * std::pow(tp, 0.76f) : 0.0f;
}

float lake_secchi_depth(float coefficient, float chla) {
  return chla > 1.0e-4f ? coefficient * 6.35f * std::pow(chla, -0.473f) : 0.0f;
}

void simulate_reservoir_nutrients() {
  const int32_t j = command_num1;
  const int32_t in = command_num2;
  const float q = reservoir_outflow;
  const float area = reservoir_surface_area;
  // The water of the day the nutrients mix in: what stays and what left today.
  const float water = res_volume(j) + q;
  Array1<float>* const pools[7] = {&res_organic_n, &res_nitrate, &res_ammonium, &res_nitrite,
                                   &res_organic_p, &res_mineral_p, &res_chlorophyll_a};
  if (water < 1.0f) {
    // No water to hold them: the stored and entering nutrients settle on the dry bed.
    for (Array1<float>* p : pools) (*p)(j) = 0.0f;
    res_secchi_depth(j) = 0.0f;
    return;
  }
  const int32_t m = current_month;
  const int32_t k =
      res_settling_season_first_month(j) <= m && m <= res_settling_season_last_month(j) ? 1 : 2;
  const float kept_p = 1.0f - std::min(1.0f, res_p_settling_rate(k, j) * area * 10000.0f / water);
  const float kept_n = 1.0f - std::min(1.0f, res_n_settling_rate(k, j) * area * 10000.0f / water);
  float mass[7] = {
      (res_organic_n(j) + route_store(4, in)) * kept_n, (res_nitrate(j) + route_store(6, in)) * kept_n,
      (res_ammonium(j) + route_store(14, in)) * kept_n, (res_nitrite(j) + route_store(15, in)) * kept_n,
      (res_organic_p(j) + route_store(5, in)) * kept_p, (res_mineral_p(j) + route_store(7, in)) * kept_p,
      0.0f};
  const float tp = (mass[4] + mass[5]) * 1.0e6f / water;  // mg/m3
  const float chla = lake_chlorophyll_a(res_chlorophyll_coefficient(j), tp);
  mass[6] = water * chla * 1.0e-6f;
  res_secchi_depth(j) = lake_secchi_depth(res_secchi_coefficient(j), chla);
  float* const out[7] = {&reservoir_organic_n_out, &reservoir_nitrate_out,  &reservoir_ammonium_out,
                         &reservoir_nitrite_out,   &reservoir_organic_p_out, &reservoir_mineral_p_out,
                         &reservoir_chlorophyll_a_out};
  const float leaving = q / water;
  for (int i = 0; i < 7; ++i) {
    const float x = mass[i] < 1.0e-4f ? 0.0f : mass[i];
    *out[i] = x * leaving;
    (*pools[i])(j) = x - *out[i];
  }
}

void simulate_reservoir_pesticide() {
  const int32_t j = command_num1;
  const float v = res_volume(j);
  const float q = reservoir_outflow;
  const float area = reservoir_surface_area;
  reservoir_pest_in = reservoir_soluble_pest_in + reservoir_sorbed_pest_in;
  if (!(v > 1.0f)) {
    // Too little water to hold it: the day's pesticide leaves with the outflow as it came, or
    // settles onto the bed when nothing flows out.
    if (q > 0.0f) {
      reservoir_soluble_pest_out = reservoir_soluble_pest_in;
      reservoir_sorbed_pest_out = reservoir_sorbed_pest_in;
    } else {
      reservoir_pest_settled = reservoir_pest_in;
      res_pesticide_bed(j) += reservoir_pest_in;
      res_pesticide_bed_concentration(j) =
          res_pesticide_bed(j) / (1.0f + area * res_active_bed_depth(j) * 10000.0f);
    }
    return;
  }
  const float bed_depth = res_active_bed_depth(j);
  const float kd = res_pesticide_partition_coefficient(j);
  const float per_depth = area > 0.0f ? 10000.0f * area / v : 0.0f;  // 1 / mean depth (1/m)
  const float dissolved = 1.0f / (res_sediment_concentration(j) * kd * 1.0e6f + 1.0f);
  const float sorbed = 1.0f - dissolved;
  float mw = reservoir_pest_in + res_pesticide_water(j);
  float mb = res_pesticide_bed(j);

  reservoir_pest_reacted = std::min(res_pesticide_reaction_rate(j) * mw, mw);
  mw -= reservoir_pest_reacted;
  reservoir_pest_volatilized =
      std::min(res_pesticide_volatilization_rate(j) * dissolved * mw * per_depth, mw);
  mw -= reservoir_pest_volatilized;
  reservoir_pest_settled = std::min(res_pesticide_settling_velocity(j) * sorbed * mw * per_depth, mw);
  mw -= reservoir_pest_settled;
  mb += reservoir_pest_settled;
  // A bed without depth holds no pore water: resuspension, diffusion and burial need one.
  if (bed_depth > 0.0f) {
    reservoir_pest_resuspended = std::min(res_pesticide_resuspension_velocity(j) * mb / bed_depth, mb);
    mb -= reservoir_pest_resuspended;
    mw += reservoir_pest_resuspended;
    const float x = (mb / (520000.0f * kd + 0.8f) / bed_depth - dissolved * mw * per_depth) *
                    res_pesticide_diffusion_velocity(j);
    if (x > 0.0f) {
      reservoir_pest_diffused = std::min(x, mb);
      mb -= reservoir_pest_diffused;
      mw += reservoir_pest_diffused;
    } else {
      const float moved = std::min(-x, mw);
      mw -= moved;
      mb += moved;
      reservoir_pest_diffused = -moved;
    }
  }
  reservoir_bed_pest_decayed = std::min(res_bed_pesticide_reaction_rate(j) * mb, mb);
  mb -= reservoir_bed_pest_decayed;
  if (bed_depth > 0.0f) {
    reservoir_pest_buried = std::min(res_pesticide_burial_velocity(j) * mb / bed_depth, mb);
    mb -= reservoir_pest_buried;
  }
  reservoir_soluble_pest_out = std::min(dissolved * q * mw / v, mw);
  mw -= reservoir_soluble_pest_out;
  reservoir_sorbed_pest_out = std::min(sorbed * q * mw / v, mw);
  mw -= reservoir_sorbed_pest_out;
  if (mw < 1.0e-10f) mw = 0.0f;
  if (mb < 1.0e-10f) mb = 0.0f;
  res_pesticide_water(j) = mw;
  res_pesticide_bed(j) = mb;
  res_pesticide_water_concentration(j) = mw / v;
  res_pesticide_bed_concentration(j) = mb / (1.0f + area * bed_depth * 10000.0f);
}

}  // namespace velk
