// Planting: a new plant starts on the HRU with no heat units, no nutrients and no stress, at the
// next crop of the rotation, rooted at most as deep as the soil.
#include <algorithm>

#include "management/management.hpp"
#include "management/soil_profile.hpp"
#include "model_state/model_state.hpp"
#include "numerics/numerics.hpp"

namespace velk {

void apply_planting() {
  const int32_t j = current_hru;
  const int32_t p = hru_plant_id(j);

  hru_harvest_index(j) = 0.0f;
  phuacc(j) = 0.0f;
  hru_dormant_flag(j) = 0;
  hru_lai_fraction(j) = 0.0f;
  hru_plant_n(j) = 0.0f;
  hru_plant_p(j) = 0.0f;
  hru_late_season_et_sum(j) = 0.0f;
  hru_late_season_pet_sum(j) = 0.0f;
  hru_lai_decline_start(j) = 0.0f;
  hru_root_fraction(j) = 0.0f;
  hru_season_water_stress_days(j) = 0.0f;
  hru_season_temperature_stress_days(j) = 0.0f;
  hru_season_nitrogen_stress_days(j) = 0.0f;
  hru_season_phosphorus_stress_days(j) = 0.0f;
  hru_season_aeration_stress_days(j) = 0.0f;
  hru_plant_growing_flag(j) = 1;

  mgt_crop_index(j) += 1;
  if (mgt_crop_index(j) > mgt_crop_count(j)) mgt_crop_index(j) = 1;

  // an initial biomass counts only with an initial leaf area
  if (mgt_plant_initial_lai > 0.0f) {
    bio_ms(j) = mgt_plant_initial_biomass;
    hru_lai(j) = mgt_plant_initial_lai;
  }

  const int32_t n = profile_layer_count(j);
  MaxRtDpth(j) = std::min(sol_depth(n, j), 1000.0f * plant_db_max_root_depth(p));

  if (mgt_op_curve_number > 0.0f) set_curve_number(mgt_op_curve_number, j);
}

}  // namespace velk
