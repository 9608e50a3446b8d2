// Dormancy of the plant of an HRU: day-length dormancy of perennials, trees and winter annuals,
// and the once-a-year low-latitude dormancy at the end of the dry season.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "management/management.hpp"
#include "management/plant_soil.hpp"
#include "model_state/model_state.hpp"

namespace velk {

namespace {

// Adds to the rotation sums of the HRU's current crop (the crop index comes from the schedule),
// after the skip years only, like the harvests counted beside them.
void add_to_rotation(int32_t j, float biomass, int32_t seasons) {
  const int32_t crop = mgt_crop_index(j);
  if (year_index <= skip_years || !rotation_biomass_sum.in_range(0, crop)) return;
  rotation_biomass_sum(crop, j) += biomass;
  rotation_harvest_count(crop, j) += seasons;
}

// A perennial (classes 3 and 6) drops the share f of its biomass, nitrogen and phosphorus onto
// the soil surface as residue; returns the biomass dropped.
float drop_perennial_residue(int32_t j, int32_t p) {
  const float f = plant_db_dormancy_residue_fraction(p);
  const float dropped = f * bio_ms(j);
  sol_rsd(1, j) = std::max(0.0f, sol_rsd(1, j) + dropped);
  sol_fresh_organic_n(1, j) += f * hru_plant_n(j);
  sol_fop(1, j) += f * hru_plant_p(j);
  add_to_rotation(j, dropped, 0);
  hru_year_biomass(j) += dropped / 1000.0f;
  bio_ms(j) *= 1.0f - f;
  hru_plant_n(j) *= 1.0f - f;
  hru_plant_p(j) *= 1.0f - f;
  hru_lai(j) = plant_db_min_leaf_area_index(p);
  phuacc(j) = 0.0f;
  return dropped;
}

// A tree drops the leaf share of its biomass with the optimal N and P content of that mass
// (never more than the tree holds); the season's biomass counts whole, with `seasons` added to
// the crop's count. Returns the N dropped.
float drop_tree_residue(int32_t j, int32_t p, int32_t seasons, float& dropped) {
  add_to_rotation(j, bio_ms(j), seasons);
  dropped = plant_db_tree_dormancy_residue_fraction(p) * bio_ms(j);
  const float n = std::clamp(hru_plant_n_optimal_fraction(j) * dropped, 0.0f,
                             std::max(0.0f, hru_plant_n(j)));
  const float phosphorus = std::clamp(hru_plant_p_optimal_fraction(j) * dropped, 0.0f,
                                      std::max(0.0f, hru_plant_p(j)));
  sol_rsd(1, j) = std::max(0.0f, sol_rsd(1, j) + dropped);
  sol_fresh_organic_n(1, j) += n;
  sol_fop(1, j) += phosphorus;
  hru_plant_n(j) -= n;
  hru_plant_p(j) -= phosphorus;
  hru_year_biomass(j) += bio_ms(j) / 1000.0f;
  bio_ms(j) -= dropped;
  hru_lai(j) = plant_db_min_leaf_area_index(p);
  phuacc(j) = 0.0f;
  return n;
}

// Carbon model 2: the dropped leaves enter the litter pools of the top layer; a tree's lignin goes
// with the structural share only.
void drop_into_litter(int32_t j, float dropped, float nitrogen, bool tree) {
  if (carbon_model != 2) return;
  rsdc(j) += 0.42f * dropped;
  add_plant_litter(j, 1, dropped, nitrogen, 0.05f, tree, false);
}

// Perennials (classes 3 and 6) and trees (class 7) shed their dormancy share onto the soil
// surface, into the litter pools under carbon model 2, so that the multi-pool model, which
// rebuilds the residue and fresh N from its litter, keeps it. False for the other classes.
bool shed_dormancy_biomass(int32_t j, int32_t p, int32_t tree_seasons) {
  switch (plant_db_class(p)) {
    case 3:
    case 6: {
      const float nitrogen = plant_db_dormancy_residue_fraction(p) * hru_plant_n(j);
      drop_into_litter(j, drop_perennial_residue(j, p), nitrogen, false);
      return true;
    }
    case 7: {
      float dropped = 0.0f;
      const float nitrogen = drop_tree_residue(j, p, tree_seasons, dropped);
      drop_into_litter(j, dropped, nitrogen, true);
      return true;
    }
    default:
      return false;
  }
}

std::string_view plant_code(int32_t p) {
  return plant_db_code.in_range(0, p) ? plant_db_code(p).view() : std::string_view{};
}

}  // namespace

void update_plant_dormancy() {
  const int32_t j = current_hru;
  const int32_t p = hru_plant_id(j);
  if (p < 1) return;
  const int32_t plant_class = plant_db_class(p);
  if (plant_class == 1 || plant_class == 4) return;
  const float day = hru_day_length(j) - hru_dormancy_threshold(j);
  const float shortest = sub_min_day_length(hru_subbasin(j));

  if (hru_dormant_flag(j) == 0 && day < shortest) {
    bool entered = false;
    switch (plant_class) {
      case 2:
      case 5:
        entered = phuacc(j) < 0.75f;
        break;
      default:
        entered = shed_dormancy_biomass(j, p, 1);
        if (plant_class == 7) hru_lai_fraction(j) = 0.0f;
        break;
    }
    if (entered) {
      hru_dormant_flag(j) = 1;
      hru_water_stress_factor(j) = 1.0f;
      write_management_line(plant_code(p), "START-DORM");
    }
  }

  if (hru_dormant_flag(j) == 1 && day >= shortest) {
    bool left = true;
    switch (plant_class) {
      case 3:
      case 6:
      case 7:
        break;
      case 2:
      case 5:
        phuacc(j) = 0.0f;
        break;
      default:
        left = false;
        break;
    }
    if (left) {
      hru_dormant_flag(j) = 0;
      write_management_line(plant_code(p), "END-DORM");
    }
  }
}

void check_tropical_dormancy() {
  const int32_t j = current_hru;
  const int32_t s = hru_subbasin(j);
  if (std::fabs(sub_latitude(s)) >= 20.0f || hru_tropical_dormancy_flag(j) == 1) return;
  const int32_t window = std::min(hru_pet_window.extent(0), hru_precipitation_window.extent(0));
  if (window < 1) return;
  const int32_t month = current_month;

  if (month >= sub_tropic_window_start_month(s) && month <= sub_tropic_window_end_month(s)) {
    const int32_t count = std::clamp(hru_window_count(j), 0, window);
    if (count > 0) {
      for (int32_t k = window; k >= 2; --k) {
        hru_pet_window(k, j) = hru_pet_window(k - 1, j);
        hru_precipitation_window(k, j) = hru_precipitation_window(k - 1, j);
      }
    }
    hru_pet_window(1, j) = hru_day_pet(j);
    hru_precipitation_window(1, j) = sub_day_gauge_precipitation(s);
    hru_window_count(j) = std::min(count + 1, window);
    if (hru_window_count(j) == window) {
      float pet = 0.0f;
      float rain = 0.0f;
      for (int32_t k = 1; k <= window; ++k) {
        pet += hru_pet_window(k, j);
        rain += hru_precipitation_window(k, j);
      }
      const float threshold = window_ratio_threshold > 0.0f ? window_ratio_threshold : 0.5f;
      // rain without evaporative demand counts as a wet window
      const bool wet = pet > 0.0f ? rain / pet >= threshold : rain > 0.0f;
      if (wet) {
        apply_tropical_dormancy();
        hru_window_count(j) = 0;
      }
    }
  } else if (month > sub_tropic_window_end_month(s)) {
    apply_tropical_dormancy();
    hru_window_count(j) = 0;
  }
}

void apply_tropical_dormancy() {
  const int32_t j = current_hru;
  const int32_t p = hru_plant_id(j);
  shed_dormancy_biomass(j, p, 0);
  hru_tropical_dormancy_flag(j) = 1;
}

}  // namespace velk
