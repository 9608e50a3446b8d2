// Plant nitrogen and phosphorus uptake from the root zone, legume nitrogen fixation and the
// nutrient stress factors.
#include <algorithm>
#include <cmath>

#include "management/management.hpp"
#include "management/plant_soil.hpp"
#include "model_state/model_state.hpp"

namespace velk {

// Meets a plant's daily nutrient demand from the soil and turns the remaining shortage into a
// stress factor, where 1 means none and 0 full stress. Nitrogen and phosphorus follow the same
// path: an optimal content from biomass and growth stage, a demand from the gap to it, withdrawal
// from the rooted layers, then the stress. Legumes also fix nitrogen to cover what the soil did
// not supply. The nitrogen demand and fixation pass between the routines through shared daily
// variables, so uptake has to come before fixation.
float take_from_root_zone(Array2<float>& pool, int32_t hru, float demand, float distribution,
                          float norm) {
  const float root_depth = current_root_depth;
  const int32_t layers = hru_soil_layer_count(hru);
  float delivered = 0.0f;
  for (int32_t k = 1; k <= layers; ++k) {
    const float potential =
        demand * root_zone_potential(sol_depth(k, hru), root_depth, distribution, norm);
    // The potential is cumulative from the surface, so subtracting what was delivered lets deeper
    // layers make up for poor ones above. If 6 is wanted down to layer 1 but it holds 4, and 10
    // down to layer 2, the second layer may give 6.
    const float taken = std::max(0.0f, std::min(pool(k, hru), potential - delivered));
    pool(k, hru) -= taken;
    delivered += taken;
    // The layer that holds the bottom of the roots is the last one drawn on.
    if (sol_depth(k, hru) >= root_depth) break;
  }
  return delivered;
}

float nutrient_stress(float actual, float optimal) {
  if (optimal <= 1e-6f) return 1.0f;
  // Scales the content so that half the optimum gives 0 and the full optimum about 100. At 75% of
  // the optimum s is 50 and the factor about 0.84.
  const float s = (actual / (optimal + 1e-4f) - 0.5f) * 200.0f;
  if (s <= 0.0f) return 0.0f;
  if (s < 99.0f) return s / (s + std::exp(3.535f - 0.02597f * s));
  return 1.0f;
}

namespace {

// Optimal nutrient fraction of the biomass at heat-unit fraction h, from the emergence and
// maturity fractions and the fitted S-curve.
float optimal_fraction(float at_emergence, float at_maturity, float c1, float c2, float h) {
  // Starts at the emergence fraction when h is 0 and approaches the maturity fraction as h grows.
  return (at_emergence - at_maturity) * (1.0f - h / (h + std::exp(c1 - c2 * h))) + at_maturity;
}

}  // namespace

void take_up_nitrogen() {
  const int32_t j = current_hru;
  const int32_t p = hru_plant_id(j);
  const float at_maturity = plant_db_nitrogen_fractions(3, p);
  const float fraction =
      optimal_fraction(plant_db_nitrogen_fractions(1, p), at_maturity,
                       plant_db_nitrogen_curve_coef1(p), plant_db_nitrogen_curve_coef2(p), phuacc(j));
  hru_plant_n_optimal_fraction(j) = fraction;
  // Taking the larger value keeps the demand from going negative when the plant already holds more
  // than the optimum.
  const float optimal = std::max(hru_plant_n(j), bio_ms(j) * fraction);
  // Demand is also limited by the day's growth, so a large deficit is not refilled at once.
  n_demand_day = std::min(4.0f * at_maturity * biomass_increase_day, optimal - hru_plant_n(j));
  hru_nitrogen_stress_factor(j) = 1.0f;
  if (n_demand_day < 1e-6f) return;

  hru_n_uptake(j) = std::max(
      0.0f, take_from_root_zone(sol_no3, j, n_demand_day, n_uptake_dist_param, n_uptake_norm));
  const int32_t plant_class = plant_db_class(p);
  const bool legume = plant_class >= 1 && plant_class <= 3;
  if (legume) fix_nitrogen();
  // This is added for all plant classes, so for a plant that does not fix nitrogen the shared
  // value must already be 0.
  hru_n_uptake(j) += n_fixation_day;
  hru_plant_n(j) += hru_n_uptake(j);

  // legumes suffer no nitrogen stress; a plant whose demand was met suffers none either
  if (legume) return;
  const float factor = nutrient_stress(hru_plant_n(j), optimal);
  const float met = n_demand_day > 1e-5f ? hru_n_uptake(j) / n_demand_day : 1.0f;
  hru_nitrogen_stress_factor(j) = std::min(1.0f, std::max(factor, met));
}

void fix_nitrogen() {
  const int32_t j = current_hru;
  const float unmet = n_demand_day - hru_n_uptake(j);
  if (unmet <= 0.0f) {
    n_fixation_day = 0.0f;
    return;
  }
  float profile_no3 = 0.0f;
  for (int32_t k = 1; k <= hru_soil_layer_count(j); ++k) profile_no3 += sol_no3(k, j);
  float nitrate_factor = 0.0f;
  if (profile_no3 <= 100.0f) {
    nitrate_factor = 1.0f;
  } else if (profile_no3 <= 300.0f) {
    nitrate_factor = 1.5f - 0.0005f * profile_no3;
  }
  const float h = phuacc(j);
  float stage_factor = 0.0f;
  // Fixation rises from 0 at a heat-unit fraction of 0.15 to full at 0.30, stays full to 0.55 and
  // falls back to 0 at 0.75.
  if (h > 0.15f && h <= 0.30f) {
    stage_factor = 6.67f * h - 1.0f;
  } else if (h > 0.30f && h <= 0.55f) {
    stage_factor = 1.0f;
  } else if (h > 0.55f && h <= 0.75f) {
    stage_factor = 3.75f - 5.0f * h;
  }
  // Soil water at 85% of ProfileAWC or more does not limit fixation.
  const float awc = 0.85f * ProfileAWC(j);
  const float water_factor = awc > 0.0f ? sol_sw(j) / awc : 0.0f;
  float fixed =
      std::max(0.0f, std::min(1.0f, std::min(water_factor, nitrate_factor)) * stage_factor) * unmet;
  // The coefficient blends full supply of the unmet demand with the limited amount: at 0.5, an
  // unmet demand of 10 and a limited amount of 4 give 5 + 2 = 7.
  fixed = (1.0f - n_fixation_coef) * unmet + n_fixation_coef * std::min(6.0f, fixed);
  fixed = std::min(fixed, unmet);
  n_fixation_day = std::min(n_fixation_max, fixed);
  record_basin_flow(basin_n_fixation, n_fixation_day);
}

void take_up_phosphorus() {
  const int32_t j = current_hru;
  const int32_t p = hru_plant_id(j);
  hru_phosphorus_stress_factor(j) = 1.0f;
  const float fraction = optimal_fraction(
      plant_db_phosphorus_fractions(1, p), plant_db_phosphorus_fractions(3, p),
      plant_db_phosphorus_curve_coef1(p), plant_db_phosphorus_curve_coef2(p), phuacc(j));
  hru_plant_p_optimal_fraction(j) = fraction;
  const float optimal = std::max(hru_plant_p(j), bio_ms(j) * fraction);
  // Asks for half as much again as the gap, so a gap of 2 gives a demand of 3; unlike nitrogen, it
  // has no limit from the day's growth.
  const float demand = 1.5f * (optimal - hru_plant_p(j));
  if (demand < 1e-6f) return;

  hru_p_uptake(j) =
      std::max(0.0f, take_from_root_zone(sol_solp, j, demand, p_uptake_dist_param, p_uptake_norm));
  hru_plant_p(j) += hru_p_uptake(j);
  hru_phosphorus_stress_factor(j) = nutrient_stress(hru_plant_p(j), optimal);
  record_basin_flow(basin_p_uptake, hru_p_uptake(j));
}

}  // namespace velk
