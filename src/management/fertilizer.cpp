// Fertilizer applications: the fertilizer's nitrogen and phosphorus go into the top two soil
// layers, its bacteria onto the foliage and the soil surface, and the amounts into the day's,
// the year's and the watershed's totals.
#include <algorithm>
#include <cmath>

#include "management/management.hpp"
#include "management/soil_profile.hpp"
#include "model_state/model_state.hpp"

namespace velk {

// Share of an application caught by the canopy, rising along an S-curve with leaf area index. The
// constant 1.99532 is erfc(-2), so bare ground gives about 0; an index of 1.5 gives about 0.47,
// and a dense canopy levels off at 0.95, so some always reaches the soil. The lower bound removes
// the small negative result that rounding or a negative index would give.
float foliage_share(float lai) {
  return std::max(0.0f, (1.99532f - std::erfc(1.333f * lai - 2.0f)) / 2.1f);
}

// Takes the mineral phosphorus fraction from the fertilizer record; the longer overload lets the
// caller supply another one.
void add_fertilizer_to_layer(int32_t j, int32_t l, int32_t f, float amount, float share) {
  add_fertilizer_to_layer(j, l, f, amount, share, fert_db_mineral_phosphorus_fraction(f));
}

// Here amount is the whole application and share the part of it meant for layer l, so the shares
// over the layers must add up to 1 to conserve mass. The mineral forms go in under every carbon
// model; the model only decides which pools receive the organic N and P.
void add_fertilizer_to_layer(int32_t j, int32_t l, int32_t f, float amount, float share,
                             float mineral_p) {
  const float mineral_n = fert_db_mineral_nitrogen_fraction(f);
  const float ammonium = fert_db_ammonium_fraction(f);
  const float organic_n = fert_db_organic_nitrogen_fraction(f);
  const float organic_p = fert_db_organic_phosphorus_fraction(f);
  const float x = share;
  const float mass = x * amount;

  sol_no3(l, j) += x * (amount * mineral_n * (1.0f - ammonium));
  switch (carbon_model) {
    case 0:
      sol_fresh_organic_n(l, j) += 0.5f * x * amount * organic_n;
      sol_active_organic_n(l, j) += 0.5f * x * amount * organic_n;
      sol_fop(l, j) += 0.5f * x * amount * organic_p;
      sol_orgp(l, j) += 0.5f * x * amount * organic_p;
      break;
    case 1:
      // Manure carbon is derived from organic N at a C:N ratio of 10: 100 kg/ha at an organic N
      // fraction of 0.03 adds 3 of N and 30 of carbon.
      sol_manure_carbon(l, j) += 10.0f * x * amount * organic_n;
      sol_manure_nitrogen(l, j) += x * amount * organic_n;
      sol_manure_phosphorus(l, j) += x * amount * organic_p;
      break;
    case 2: {
      sol_fop(l, j) += 0.5f * x * amount * organic_p;
      sol_orgp(l, j) += 0.5f * x * amount * organic_p;
      // the organic N goes half to the slow humus and half to the litter
      sol_HSN(l, j) += 0.5f * x * amount * organic_n;
      // Under this model active organic N mirrors the slow humus N, so it is assigned, not added
      // to, and only after the humus has received its half.
      sol_active_organic_n(l, j) = sol_HSN(l, j);
      constexpr float carbon_fraction = 0.0f;  // organic carbon of a fertilizer is not given
      // With a carbon fraction of 0 the quotient vanishes and 0.85 is cut to the upper bound, so
      // the metabolic share is 0.7. For a mass of 100 with 0.04 organic N, humus gets 2 of N,
      // metabolic litter 70 of mass with 1.4 of N, and structural litter 30 with 0.6, which
      // together return the 4 applied.
      const float metabolic = std::clamp(
          0.85f - 0.018f * 0.175f * carbon_fraction / (mineral_n + organic_n + 1e-5f), 0.01f, 0.7f);
      sol_LM(l, j) += metabolic * mass;
      sol_LMN(l, j) += 0.5f * organic_n * metabolic * mass;
      sol_LSN(l, j) += 0.5f * organic_n * (1.0f - metabolic) * mass;
      sol_LS(l, j) += mass - metabolic * mass;
      sol_structural_litter_lignin(l, j) += 0.175f * (mass - metabolic * mass);
      // Fresh organic N is rebuilt as the sum of both litter pools, so this must follow their
      // updates.
      sol_fresh_organic_n(l, j) = sol_LMN(l, j) + sol_LSN(l, j);
      break;
    }
    default: break;
  }
  sol_ammonium(l, j) += x * (amount * mineral_n * ammonium);
  sol_solp(l, j) += x * amount * mineral_p;
}

// Splits the bacteria by the leaf area at the time of the call, so a caller that also changes the
// leaf area must mind the order. If 50 arrive with a foliage share of 0.4 and a solution fraction
// of 0.9, the foliage gets 20, the soil solution 27 and the sorbed pool 3.
void add_fertilizer_bacteria(int32_t j, int32_t f, float amount) {
  const float g = foliage_share(hru_lai(j));
  const float t = manure_active_bacteria_fraction * amount / 1000.0f;
  const float persistent = fert_db_persistent_bacteria(f);
  const float less_persistent = fert_db_less_persistent_bacteria(f);
  const float kd = fert_db_bacteria_solution_fraction(f);

  hru_persistent_bacteria_foliage(j) += 100.0f * g * t * persistent;
  hru_less_persistent_bacteria_foliage(j) += 100.0f * g * t * less_persistent;
  // what reaches the soil is split between solution and sorbed; the pools present stay
  const float to_soil = 100.0f * (1.0f - g) * t * persistent;
  const float to_soil_less = 100.0f * (1.0f - g) * t * less_persistent;
  hru_persistent_bacteria_solution(j) += to_soil * kd;
  hru_persistent_bacteria_sorbed(j) += to_soil * (1.0f - kd);
  hru_less_persistent_bacteria_solution(j) += to_soil_less * kd;
  hru_less_persistent_bacteria_sorbed(j) += to_soil_less * (1.0f - kd);
}

// Expects surface between 0 and 1; a profile with a single layer takes the whole amount, so that
// the second layer's part is not lost.
void add_fertilizer_to_top_layers(int32_t j, int32_t f, float amount, float surface,
                                  float mineral_p) {
  if (profile_layer_count(j) >= 2) {
    add_fertilizer_to_layer(j, 1, f, amount, surface, mineral_p);
    add_fertilizer_to_layer(j, 2, f, amount, 1.0f - surface, mineral_p);
  } else {
    add_fertilizer_to_layer(j, 1, f, amount, 1.0f, mineral_p);
  }
}

void add_fertilizer_to_basin_totals(int32_t j, int32_t f, float amount) {
  if (year_index <= skip_years) return;
  const float mineral_n = fert_db_mineral_nitrogen_fraction(f);
  const float ammonium = fert_db_ammonium_fraction(f);
  const float organic_n = fert_db_organic_nitrogen_fraction(f);
  const float mineral_p = fert_db_mineral_phosphorus_fraction(f);
  const float organic_p = fert_db_organic_phosphorus_fraction(f);
  // Weighting by the HRU's share of the watershed area lets the contributions of different HRUs be
  // summed into one basin average.
  const float w = hru_watershed_fraction(j) * amount;
  basin_fert_n_applied += (organic_n + mineral_n) * w;
  basin_fert_org_n += organic_n * w;
  basin_fert_p_applied += (mineral_p + organic_p) * w;
  basin_fert_mineral_p += mineral_p * w;
  basin_fert_org_p += organic_p * w;
  basin_fert_ammonia += ammonium * mineral_n * w;
  basin_fert_no3 += (1.0f - ammonium) * mineral_n * w;
}

void apply_fertilizer() {
  const int32_t j = current_hru;
  const int32_t f = mgt_fert_id;
  const float amount = mgt_fert_amount;
  const float surface = mgt_fert_surface_fraction;

  add_fertilizer_to_top_layers(j, f, amount, surface, fert_db_mineral_phosphorus_fraction(f));
  add_fertilizer_bacteria(j, f, amount);

  const float mineral_n = fert_db_mineral_nitrogen_fraction(f);
  const float ammonium = fert_db_ammonium_fraction(f);
  const float organic_n = fert_db_organic_nitrogen_fraction(f);
  const float mineral_p = fert_db_mineral_phosphorus_fraction(f);
  const float organic_p = fert_db_organic_phosphorus_fraction(f);
  const float nitrate = amount * mineral_n * (1.0f - ammonium);
  const float ammonia = amount * mineral_n * ammonium;

  const float n_applied = amount * (mineral_n + organic_n);
  const float p_applied = amount * (mineral_p + organic_p);
  n_applied_day += n_applied;
  p_applied_day += p_applied;
  hru_year_fertilizer_n(j) += n_applied;
  hru_year_fertilizer_p(j) += p_applied;

  // These hold the split of the latest application and are overwritten by the next one, while the
  // totals above accumulate.
  fert_no3_day = nitrate;
  fert_nh3_day = ammonia;
  fert_orgn_day = amount * organic_n;
  fert_solp_day = amount * mineral_p;
  fert_orgp_day = amount * organic_p;

  add_fertilizer_to_basin_totals(j, f, amount);
  hru_fert_count(j) += 1;
}

}  // namespace velk
