// Daily growth of the plant of an HRU: heat units, temperature stress, biomass from intercepted
// radiation under the day's stresses, leaf area, canopy height, roots, harvest index, stress days.
#include <algorithm>
#include <cmath>

#include "management/management.hpp"
#include "management/plant_soil.hpp"
#include "model_state/model_state.hpp"

namespace velk {

float light_interception(float extinction_coef, float lai) {
  return 1.0f - std::exp(-extinction_coef * (lai + 0.05f));
}

float heat_unit_fraction(float mean_temperature, float base_temperature, float heat_units) {
  if (heat_units <= 0.1f) return 0.0f;
  return std::max(0.0f, (mean_temperature - base_temperature) / heat_units);
}

float temperature_stress(float t, float base_temperature, float optimal_temperature) {
  if (t - base_temperature <= 0.0f) return 0.0f;
  // above the optimum the curve is mirrored
  float span = t - base_temperature;
  if (t > optimal_temperature) span = 2.0f * optimal_temperature - base_temperature - t;
  const float ratio = (optimal_temperature - t) / (span + 1e-6f);
  const float q = ratio * ratio;
  return (q <= 200.0f && span > 0.0f) ? std::exp(-0.1054f * q) : 0.0f;
}

float harvest_index_fraction(float h) {
  return 100.0f * h / (100.0f * h + std::exp(11.1f - 10.0f * h));
}

void compute_temperature_stress() {
  const int32_t j = current_hru;
  const int32_t p = hru_plant_id(j);
  float factor = temperature_stress(TMP_AV(j), plant_db_base_temperature(p),
                                    plant_db_optimal_temperature(p));
  // a night 15 degrees below the annual mean stops growth
  if (TMP_MN(j) <= sub_annual_mean_temperature(hru_subbasin(j)) - 15.0f) factor = 0.0f;
  hru_temperature_stress_factor(j) = factor;
}

namespace {

// Radiation-use efficiency of the day (kg/ha per MJ/m2) under the subbasin's CO2 and the day's
// vapour-pressure deficit. The CO2 curve is fitted only for plants with an efficiency.
float radiation_use_efficiency(int32_t j, int32_t p) {
  const float rue = plant_db_radiation_use_efficiency(p);
  const float co2 = sub_co2_concentration(hru_subbasin(j));
  float e = rue;
  if (co2 > 330.0f && rue > 0.0f) {
    e = 100.0f * co2 /
        (co2 + std::exp(plant_db_co2_curve_coef1(p) - plant_db_co2_curve_coef2(p) * co2));
  }
  if (vapor_pressure_deficit > 1.0f) {
    e -= (vapor_pressure_deficit - 1.0f) * plant_db_efficiency_decline_rate(p);
    e = std::max(e, 0.27f * rue);
  }
  return e;
}

// Leaf area after maturity: a plant whose decline starts after maturity loses its leaves
// linearly to none at 1.2 of its heat units.
void age_mature_leaves(int32_t j, int32_t p) {
  const float d = plant_db_leaf_decline_fraction(p);
  if (d > 1.0f && phuacc(j) > d && d < 1.2f) {
    const float lost = std::clamp((phuacc(j) - d) / (1.2f - d), 0.0f, 1.0f);
    hru_lai(j) = std::max(0.0f, (1.0f - lost) * hru_lai_decline_start(j));
  } else {
    hru_lai(j) = std::max(0.0f, hru_lai(j));
  }
}

// Develops or ages the leaf area of a plant before maturity; `r` is the day's growth
// regulation, `g` the tree-age scaling and `delta_curve` the day's gain on the leaf curve.
void develop_leaves(int32_t j, int32_t p, float r, float g, float delta_curve) {
  const float d = plant_db_leaf_decline_fraction(p);
  const float lai_min = plant_db_min_leaf_area_index(p);
  if (phuacc(j) <= d) {
    float lai_max = plant_db_max_leaf_area_index(p);
    if (plant_db_class(p) == 7) lai_max *= g;
    const float start = std::min(lai_max, hru_lai(j));
    const float lai = std::min(
        lai_max, start + std::sqrt(r) * delta_curve *
                             (1.0f - std::exp(5.0f * (start - lai_max))) * lai_max);
    hru_lai(j) = lai;
    hru_lai_decline_start(j) = lai;
    hru_year_max_lai(j) = std::max(hru_year_max_lai(j), lai);
  } else {
    // phuacc <= 1 here, so d < 1
    const float x = (1.0f - phuacc(j)) / (1.0f - d);
    hru_lai(j) = (hru_lai_decline_start(j) - lai_min) / (1.0f + std::exp(-12.0f * (x - 0.5f))) +
                 lai_min;
  }
  hru_lai(j) = std::max(hru_lai(j), lai_min);
}

// Seasonal and watershed stress days: each adds one minus the day's factor.
void count_stress_days(int32_t j) {
  const float water = 1.0f - hru_water_stress_factor(j);
  const float temperature = 1.0f - hru_temperature_stress_factor(j);
  const float nitrogen = 1.0f - hru_nitrogen_stress_factor(j);
  const float phosphorus = 1.0f - hru_phosphorus_stress_factor(j);
  const float aeration = 1.0f - hru_aeration_stress_factor(j);
  hru_season_water_stress_days(j) += water;
  hru_season_temperature_stress_days(j) += temperature;
  hru_season_nitrogen_stress_days(j) += nitrogen;
  hru_season_phosphorus_stress_days(j) += phosphorus;
  hru_season_aeration_stress_days(j) += aeration;
  if (year_index > skip_years) {
    const float w = hru_watershed_fraction(j);
    basin_water_stress_days += water * w;
    basin_temperature_stress_days += temperature * w;
    basin_nitrogen_stress_days += nitrogen * w;
    basin_phosphorus_stress_days += phosphorus * w;
    basin_aeration_stress_days += aeration * w;
  }
}

}  // namespace

void simulate_plant_day() {
  const int32_t j = current_hru;
  hru_soil_cover(j) = std::max(0.0f, 0.8f * bio_ms(j) + sol_rsd(1, j));
  if (hru_plant_growing_flag(j) != 1 || hru_plant_id(j) < 1) return;
  take_up_soil_water();
  grow_plant_biomass();
}

void grow_plant_biomass() {
  const int32_t j = current_hru;
  const int32_t p = hru_plant_id(j);
  check_tropical_dormancy();
  if (hru_dormant_flag(j) == 1) return;

  phuacc(j) += heat_unit_fraction(TMP_AV(j), plant_db_base_temperature(p),
                                  hru_heat_units_to_maturity(j));
  if (phuacc(j) > 1.0f) {
    age_mature_leaves(j, p);
    return;
  }

  compute_temperature_stress();
  const float intercepted = light_interception(plant_db_light_extinction_coef(p), hru_lai(j));
  biomass_increase_day = std::max(
      0.0f, 0.5f * hru_solar_radiation(j) * intercepted * radiation_use_efficiency(j, p));

  // no nutrient uptake on a day without any growth potential
  if (std::max(0.0f, std::min({hru_temperature_stress_factor(j), hru_aeration_stress_factor(j),
                               hru_water_stress_factor(j)})) > 0.0f) {
    take_up_nitrogen();
    take_up_phosphorus();
  } else {
    hru_nitrogen_stress_factor(j) = 1.0f;
    hru_phosphorus_stress_factor(j) = 1.0f;
  }
  const int32_t plant_class = plant_db_class(p);
  if (plant_class >= 4 && plant_class <= 7 && hru_auto_fert_stress_threshold(j) > 0.0f) {
    apply_auto_fertilizer();
  }

  // a crop with a biomass target grows towards it without stress
  float r = 1.0f;
  const float target = hru_biomass_target(j);
  if (target > 0.01f) {
    biomass_increase_day = (target - bio_ms(j)) * biomass_increase_day / target;
  } else {
    r = std::clamp(std::min({hru_water_stress_factor(j), hru_temperature_stress_factor(j),
                             hru_nitrogen_stress_factor(j), hru_phosphorus_stress_factor(j),
                             hru_aeration_stress_factor(j)}),
                   0.0f, 1.0f);
  }
  float biomass = bio_ms(j) + r * biomass_increase_day;

  // a young tree is scaled by its age
  float g = 1.0f;
  if (plant_class == 7 && hru_tree_uncapped_flag(j) == 0 && plant_db_years_to_maturity(p) >= 1) {
    g = static_cast<float>(hru_tree_age(j)) / static_cast<float>(plant_db_years_to_maturity(p));
    biomass = std::min(biomass, plant_db_max_tree_biomass(p) * g);
  }
  bio_ms(j) = std::max(0.0f, biomass);
  if (carbon_model == 2) NPPC(j) += r * 0.42f * biomass_increase_day;

  const float h = phuacc(j);
  const float at_emergence = plant_db_root_fraction_at_emergence(p);
  hru_root_fraction(j) = at_emergence - (at_emergence - plant_db_root_fraction_at_maturity(p)) * h;

  const float curve =
      h / (h + std::exp(plant_db_leaf_area_curve_coef1(p) - plant_db_leaf_area_curve_coef2(p) * h));
  const float delta_curve = std::max(0.0f, curve - hru_lai_fraction(j));
  hru_lai_fraction(j) = curve;
  hru_canopy_height(j) = plant_class == 7 ? plant_db_max_canopy_height(p) * g
                                          : plant_db_max_canopy_height(p) * std::sqrt(curve);
  develop_leaves(j, p, r, g, delta_curve);

  if (h > 0.5f && h < plant_db_leaf_decline_fraction(p)) {
    hru_late_season_et_sum(j) += transpiration_day + soil_evap_day;
    hru_late_season_pet_sum(j) += pet_day;
  }
  hru_harvest_index(j) = plant_db_harvest_index(p) * harvest_index_fraction(h);
  count_stress_days(j);
}

}  // namespace velk
