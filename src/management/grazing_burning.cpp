// Grazing and burning: animals eat and trample the plant down to a minimum biomass and leave
// manure on the surface; a fire keeps a share of the plant, the surface residue and the organic
// N of the top layer.
#include <algorithm>

#include "management/management.hpp"
#include "model_state/model_state.hpp"

namespace velk {

namespace {

// One day of grazing on HRU j, whose biomass is above the grazing minimum.
void graze_one_day(int32_t j) {
  const float before = bio_ms(j);
  const float minimum = hru_grazing_min_biomass(j);
  const float nf = hru_plant_n_optimal_fraction(j);
  const float pf = hru_plant_p_optimal_fraction(j);
  const bool pools = carbon_model == 2;

  // eating, then trampling, never below the minimum (a negative amount takes nothing)
  const float after_eating = std::max(minimum, before - std::max(0.0f, hru_grazing_eaten(j)));
  if (pools) emitc(j) += before - after_eating;
  const float eaten = before - after_eating;
  const float plant_n = std::max(0.0f, hru_plant_n(j) - nf * eaten);
  const float plant_p = std::max(0.0f, hru_plant_p(j) - pf * eaten);
  const float trampled_asked = std::max(0.0f, hru_grazing_trampled(j));
  const float to_residue =
      minimum > after_eating - trampled_asked ? after_eating - minimum : trampled_asked;
  if (pools) rsdc(j) += to_residue;
  sol_rsd(1, j) = std::max(0.0f, sol_rsd(1, j) + to_residue);
  bio_ms(j) = std::max(0.0f, after_eating - to_residue);
  const float trampled = after_eating - bio_ms(j);
  hru_plant_n(j) = std::max(0.0f, plant_n - nf * trampled);
  hru_plant_p(j) = std::max(0.0f, plant_p - pf * trampled);
  if (trampled > 0.0f) {
    sol_fresh_organic_n(1, j) += nf * trampled;
    if (pools) add_plant_litter(j, 1, trampled, nf * trampled, 0.05f, false, false);
    sol_fop(1, j) += pf * trampled;
  }

  // manure, with its bacteria caught by the canopy as it stood before the grazing
  const int32_t k = hru_grazing_manure_id(j);
  const float manure =
      fert_db_mineral_nitrogen_fraction.in_range(0, k) ? std::max(0.0f, hru_grazing_manure(j)) : 0.0f;
  if (manure > 0.0f) {
    add_manure_to_surface(j, k, manure, true);
    add_fertilizer_bacteria(j, k, manure);
  }

  if (before > 1.0f) {
    hru_lai(j) *= bio_ms(j) / before;
    phuacc(j) *= bio_ms(j) / before;
  } else {
    hru_lai(j) = 0.05f;
    phuacc(j) = 0.0f;
  }

  if (manure > 0.0f) {
    n_grazing_day += manure * (fert_db_organic_nitrogen_fraction(k) + fert_db_mineral_nitrogen_fraction(k));
    p_grazing_day +=
        manure * (fert_db_mineral_phosphorus_fraction(k) + fert_db_organic_phosphorus_fraction(k));
    add_fertilizer_to_basin_totals(j, k, manure);
  }
  const int32_t crop = mgt_crop_index(j);
  if (year_index > skip_years && rotation_yield_sum.in_range(0, crop)) {
    rotation_yield_sum(crop, j) += before - bio_ms(j);
  }
}

}  // namespace

void apply_daily_grazing() {
  const int32_t j = current_hru;
  if (bio_ms(j) > hru_grazing_min_biomass(j)) graze_one_day(j);
  if (hru_grazing_day_counter(j) >= hru_grazing_days(j)) {
    hru_grazing_day_counter(j) = 0;
    hru_grazing_flag(j) = 0;
  }
}

void apply_burn() {
  const int32_t j = current_hru;
  const float kept = std::clamp(mgt_burn_factor, 0.0f, 1.0f);
  // the carbon of what burns, as it stood before the fire
  if (carbon_model == 2) emitc(j) += 0.42f * (1.0f - kept) * (bio_ms(j) + sol_rsd(1, j));
  // the burnt plant's phosphorus stays on the soil as humic organic P
  sol_orgp(1, j) += (1.0f - kept) * hru_plant_p(j);
  hru_plant_p(j) *= kept;
  bio_ms(j) *= kept;
  hru_plant_n(j) *= kept;
  for (Array2<float>* pool : {&sol_rsd, &sol_fresh_organic_n, &sol_active_organic_n, &sol_stable_organic_n}) {
    (*pool)(1, j) *= kept;
  }
  if (carbon_model == 2) {
    for (Array2<float>* pool :
         {&sol_LM, &sol_LS, &sol_LSN, &sol_LSC, &sol_LMC, &sol_LMN, &sol_structural_litter_lignin}) {
      (*pool)(1, j) *= kept;
    }
  }
}

}  // namespace velk
