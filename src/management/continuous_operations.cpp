// Continuous fertilizer and pesticide: a fixed amount every few days over a period of days. The
// land phase counts the days and calls each routine while its flag is on; the routine applies on
// the due days and ends the period on time.
#include <algorithm>

#include "management/management.hpp"
#include "model_state/model_state.hpp"

namespace velk {

namespace {

// Today is an application day: the days counted since the last one reach the interval (an
// interval below 1 applies every day). A counter below 1 is a period just set up.
bool application_due(int32_t& days_since, int32_t interval) {
  if (days_since >= std::max(interval, 1) || days_since < 1) return true;
  days_since += 1;
  return false;
}

// A whole number held as a real, truncated toward zero (0 when it is out of the integer range).
int32_t record_number(float v) {
  return v > -2.0e9f && v < 2.0e9f ? static_cast<int32_t>(v) : 0;
}

// Carbon model 2: the organic matter of `amount` kg/ha of manure or fertilizer record `fert`
// (carbon 0.35 of its mass) split between the metabolic and structural litter of layer 1.
void add_manure_litter(int32_t j, int32_t fert, float amount) {
  const float organic_n = fert_db_organic_nitrogen_fraction(fert);
  const float nitrogen = fert_db_mineral_nitrogen_fraction(fert) + organic_n;
  // lignin share 0.175 of a carbon fraction 0.35
  const float metabolic = std::clamp(0.85f - 0.018f * 0.06125f / (nitrogen + 1e-5f), 0.01f, 0.7f);
  const float metabolic_n = organic_n * amount * metabolic;
  const float metabolic_c = metabolic * 0.35f * amount;
  const float structural_c = 0.35f * amount - metabolic_c;
  const float structural = amount - metabolic * amount;
  sol_LM(1, j) += metabolic * amount;
  sol_LMN(1, j) += metabolic_n;
  sol_LMC(1, j) += metabolic_c;
  sol_LSN(1, j) += amount * organic_n - metabolic_n;
  sol_LSC(1, j) += structural_c;
  sol_structural_litter_lignin_carbon(1, j) += 0.175f * structural_c;
  sol_structural_litter_nonlignin_carbon(1, j) += 0.825f * structural_c;
  sol_LS(1, j) += structural;
  sol_structural_litter_lignin(1, j) += 0.175f * structural;
  sol_fresh_organic_n(1, j) = sol_LMN(1, j) + sol_LSN(1, j);
}

}  // namespace

void add_manure_to_surface(int32_t j, int32_t f, float amount, bool manure_pools) {
  const float mineral_n = fert_db_mineral_nitrogen_fraction(f);
  const float ammonium = fert_db_ammonium_fraction(f);
  const float organic_n = fert_db_organic_nitrogen_fraction(f);
  const float organic_p = fert_db_organic_phosphorus_fraction(f);
  sol_no3(1, j) += (1.0f - ammonium) * mineral_n * amount;
  sol_ammonium(1, j) += ammonium * mineral_n * amount;
  sol_solp(1, j) += fert_db_mineral_phosphorus_fraction(f) * amount;
  switch (carbon_model) {
    case 0:
    case 1:
      if (carbon_model == 1 && manure_pools) {
        sol_manure_nitrogen(1, j) += organic_n * amount;
        sol_manure_carbon(1, j) += 10.0f * organic_n * amount;
        sol_manure_phosphorus(1, j) += organic_p * amount;
      } else {
        sol_fresh_organic_n(1, j) += organic_n * amount;
        sol_fop(1, j) += organic_p * amount;
      }
      break;
    case 2:
      sol_fop(1, j) += organic_p * amount;
      add_manure_litter(j, f, amount);
      break;
    default: break;
  }
}

void apply_continuous_fertilizer() {
  const int32_t j = current_hru;
  const int32_t f = record_number(hru_cont_fert_id(j));
  if (fert_db_mineral_nitrogen_fraction.in_range(0, f) &&
      application_due(hru_cont_fert_interval_counter(j), hru_cont_fert_interval(j))) {
    const float amount = hru_cont_fert_amount(j);
    if (amount > 0.0f) {
      add_manure_to_surface(j, f, amount, false);
      add_fertilizer_bacteria(j, f, amount);
    }
    const float n = amount * (fert_db_organic_nitrogen_fraction(f) + fert_db_mineral_nitrogen_fraction(f));
    const float p =
        amount * (fert_db_mineral_phosphorus_fraction(f) + fert_db_organic_phosphorus_fraction(f));
    n_cont_fert_day += n;
    p_cont_fert_day += p;
    hru_year_continuous_fertilizer_n(j) += n;
    hru_year_continuous_fertilizer_p(j) += p;
    hru_cont_fert_interval_counter(j) = 1;
    add_fertilizer_to_basin_totals(j, f, amount);
    write_management_line({}, "CONT FERT", {{10, amount}});
  }
  if (hru_cont_fert_day_counter(j) >= hru_cont_fert_duration(j)) {
    hru_cont_fert_day_counter(j) = 0;
    hru_cont_fert_interval_counter(j) = 0;
    hru_cont_fert_flag(j) = 0;
  }
}

void apply_continuous_pesticide() {
  const int32_t j = current_hru;
  const int32_t p = record_number(hru_cont_pest_id(j));
  const bool known = pest_db_list_index.in_range(0, p) && pest_hru_foliage.in_range(0, pest_db_list_index(p));
  if (known && application_due(hru_cont_pest_interval_counter(j), hru_cont_pest_interval(j))) {
    const int32_t k = pest_db_list_index(p);
    const float applied = pest_db_application_efficiency(p) * hru_cont_pest_amount(j);
    hru_cont_pest_interval_counter(j) = 1;
    // the HRU holds pesticide from now on: its transport and outputs take it into account
    hru_pesticide_flag(j) = 1;
    const float g = foliage_share(hru_lai(j));
    pest_hru_foliage(k, j) += g * applied;
    sol_pesticide(k, j, 1) += (1.0f - g) * applied;
    if (year_index > skip_years) pest_basin_applied(k) += hru_watershed_fraction(j) * applied;
    write_management_line({}, "CONT PEST", {{10, hru_cont_pest_amount(j)}});
  }
  if (hru_cont_pest_day_counter(j) >= hru_cont_pest_duration(j)) {
    hru_cont_pest_day_counter(j) = 0;
    hru_cont_pest_interval_counter(j) = 0;
    hru_cont_pest_flag(j) = 0;
  }
}

}  // namespace velk
