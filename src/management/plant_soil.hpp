#pragma once
// Plant growth, uptake, dormancy and the soil nutrient and carbon cycles: the routines and small
// helpers that the files of this folder share with each other and with the tests.
#include <cstdint>

#include "model_state/arrays.hpp"
#include "model_state/model_state.hpp"

namespace velk {

// Plant growth -------------------------------------------------------------------------------
// The growth step of `current_hru`'s plant, after its water uptake of the day.
void grow_plant_biomass();
// Sets `hru_temperature_stress_factor` of `current_hru` from the day's air temperature.
void compute_temperature_stress();
// Share of the day's radiation caught by a canopy of leaf area index `lai`.
float light_interception(float extinction_coef, float lai);
// Heat units of one day as a fraction of the heat units to maturity (not below 0).
float heat_unit_fraction(float mean_temperature, float base_temperature, float heat_units);
// Temperature stress factor at mean air temperature `t` (1 = no stress), before the cold-night rule.
float temperature_stress(float t, float base_temperature, float optimal_temperature);
// Share of the plant's harvest index reached at heat-unit fraction `h`.
float harvest_index_fraction(float h);

// Uptake -------------------------------------------------------------------------------------
// Share of a day's demand that the root zone offers from the surface down to `depth` (mm), for
// roots reaching `root_depth`, distribution parameter `distribution` and its norm
// 1 - exp(-distribution); roots of 0.01 mm or less offer the whole demand at once.
float root_zone_potential(float depth, float root_depth, float distribution, float norm);
// Takes up to `demand` kg/ha from the pool `pool` (nitrate or soluble P) of the layers of HRU
// `hru` by the root-zone distribution of `current_root_depth`; returns what was taken.
float take_from_root_zone(Array2<float>& pool, int32_t hru, float demand, float distribution,
                          float norm);
// Root depth, aeration and water stress, transpiration from the layers of `current_hru`.
void take_up_soil_water();
// Nitrate and soluble P taken by the plant of `current_hru` for the day's growth.
void take_up_nitrogen();
void take_up_phosphorus();
// Nitrogen fixed by a legume of `current_hru` towards its unmet demand (`n_fixation_day`).
void fix_nitrogen();
// Stress factor of a nutrient from the plant's actual and optimal contents (kg/ha).
float nutrient_stress(float actual, float optimal);

// Dormancy -----------------------------------------------------------------------------------
// The once-a-year low-latitude dormancy test of `current_hru`, run at the start of its growth step.
void check_tropical_dormancy();
void apply_tropical_dormancy();

// Soil nutrients and carbon ------------------------------------------------------------------
// Removes and returns the nitrate denitrified in layer `layer` of HRU `hru` at temperature
// factor `temperature_factor` and air-filled pore share `air_fraction`.
float denitrify_layer(int32_t layer, int32_t hru, float temperature_factor, float air_fraction);
// Soil mass (kg/ha) of layer `layer` of HRU `hru` as the carbon models count it: the rock-free
// soil of a layer `thickness` mm thick.
float carbon_layer_mass(int32_t layer, int32_t hru, float thickness);
// Decomposition factor of the carbon models at soil temperature `t` (deg C); 1 near 35 deg C.
float carbon_temperature_factor(float t);
// Daily decomposition rates of the multi-pool carbon model before the day's factors (per day).
struct CarbonPoolRates {
  float structural;
  float metabolic;
  float microbial;
  float slow_humus;
  float passive_humus;
};
CarbonPoolRates carbon_pool_rates(bool top_layer, float sand_percent);
// Adds a flow to its day value and, weighted by `share`, to its basin sum: record_soil_flow
// inside a layer loop that has checked the skip years and read the HRU's share once.
inline void add_soil_flow(float& day_value, float& basin_sum, float amount, float share) {
  day_value += amount;
  basin_sum += amount * share;
}
// Adds a flow of the day to its HRU day value and, weighted by the HRU's share of the watershed,
// to its basin sum, once the skip years are over.
inline void record_soil_flow(float& day_value, float& basin_sum, float amount) {
  if (year_index <= skip_years) return;
  add_soil_flow(day_value, basin_sum, amount, hru_watershed_fraction(current_hru));
}
// The same for a flow that has a basin sum only.
inline void record_basin_flow(float& basin_sum, float amount) {
  if (year_index > skip_years) basin_sum += amount * hru_watershed_fraction(current_hru);
}

}  // namespace velk
