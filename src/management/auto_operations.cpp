// Operations that decide for themselves each day: automatic irrigation from an aquifer or from
// outside when the plant's water stress or the soil-water deficit passes its threshold, and
// automatic fertilisation when the plant's nitrogen stress does, within the caps of one
// application and of the year.
#include <algorithm>

#include "management/irrigation_sources.hpp"
#include "management/management.hpp"
#include "management/soil_profile.hpp"
#include "model_state/model_state.hpp"

namespace velk {

namespace {

// The automatic trigger of HRU j fires: trigger 1 on water stress below the threshold, trigger 2
// on a soil-water deficit above it.
bool irrigation_triggered(int32_t j) {
  const float threshold = hru_auto_irrigation_threshold(j);
  switch (hru_auto_irrigation_trigger(j)) {
    case 1: return threshold > hru_water_stress_factor(j);
    case 2: return ProfileAWC(j) - sol_sw(j) > threshold;
    default: return false;
  }
}

// An efficiency outside (0, 1] would divert without bound or create water: taken as 1.
float irrigation_efficiency(int32_t j) {
  const float e = hru_auto_irrigation_efficiency(j);
  return e > 0.0f && e <= 1.0f ? e : 1.0f;
}

// Mineral N (kg/ha) that an automatic fertilisation of HRU j brings today, within the cap of one
// application and what is left of the year's maximum; 0 or less means none.
float auto_fertilizer_nitrogen(int32_t j) {
  const float cap = hru_auto_fert_max_application(j);
  float n = 0.0f;
  if (hru_auto_fert_method(j) == 0) {
    float mineral = 0.0f;
    const int32_t layers = profile_layer_count(j);
    for (int32_t l = 1; l <= layers; ++l) mineral += sol_no3(l, j) + sol_ammonium(l, j);
    n = std::max(std::min(hru_auto_fert_nitrogen_target(j) - hru_plant_n(j) - mineral, cap), 0.0f);
  } else {
    // the per-application maximum shrinks with the part of the season still to come
    n = std::min(cap, (1.0f - phuacc(j)) * cap);
  }
  return std::min(n, hru_auto_fert_max_year(j) - hru_auto_fert_year_amount(j));
}

}  // namespace

void apply_auto_irrigation() {
  const int32_t j = current_hru;
  const int32_t source = hru_auto_irrigation_source(j);
  const int32_t number = hru_auto_irrigation_source_number(j);
  hru_irr_source_default(j) = source;
  hru_irr_source_number_default(j) = number;
  if (!irrigation_triggered(j)) return;

  // The source gives the applied depth over the efficiency, the runoff share included, so the
  // depth is limited to what the source holds times the efficiency.
  const float efficiency = irrigation_efficiency(j);
  const float available = irrigation_water_available(j, source, number, efficiency);
  if (!(available > 0.0f)) return;
  const float depth = std::min(available, hru_auto_irrigation_max_amount(j));
  irrigation_runoff_fraction = hru_auto_irrigation_runoff_ratio(j);
  apply_irrigation_to_hru(j, depth);
  withdraw_irrigation_water(source, number, efficiency, 10.0f * hru_area_ha(j) * depth);
  write_auto_irrigation_line(j, source, number, hru_irrigation_applied(j));
}

void apply_auto_fertilizer() {
  const int32_t j = current_hru;
  const int32_t f = hru_auto_fert_id(j);
  if (!fert_db_mineral_nitrogen_fraction.in_range(0, f)) return;
  if (!(hru_auto_fert_stress_threshold(j) > hru_nitrogen_stress_factor(j))) return;
  const float nitrogen = auto_fertilizer_nitrogen(j);
  const float mineral_n = fert_db_mineral_nitrogen_fraction(f);
  // a fertilizer without mineral N applies nothing, and nothing counts towards the year
  if (!(nitrogen > 1e-6f) || !(mineral_n > 0.0001f)) return;
  hru_auto_fert_year_amount(j) += nitrogen;

  const float amount = nitrogen / mineral_n;
  const float ammonium = fert_db_ammonium_fraction(f);
  const float organic_n = fert_db_organic_nitrogen_fraction(f);
  const float organic_p = fert_db_organic_phosphorus_fraction(f);
  // a phosphorus-stressed plant gets mineral P at a seventh of the mineral N
  const float mineral_p =
      hru_phosphorus_stress_factor(j) > 0.75f ? fert_db_mineral_phosphorus_fraction(f) : mineral_n / 7.0f;
  const float nitrate = amount * mineral_n * (1.0f - ammonium);
  const float ammonia = amount * mineral_n * ammonium;

  add_fertilizer_bacteria(j, f, amount);

  const float surface = std::clamp(hru_auto_fert_surface_fraction(j), 0.0f, 1.0f);
  add_fertilizer_to_top_layers(j, f, amount, surface, mineral_p);

  p_auto_fert_day += (mineral_p + organic_p) * amount;
  n_auto_fert_day += (mineral_n + organic_n) * amount;
  hru_year_auto_fertilizer_p(j) += (mineral_p + organic_p) * amount;
  hru_year_auto_fertilizer_n(j) += (mineral_n + organic_n) * amount;
  fert_no3_day = nitrate;
  fert_nh3_day = ammonia;
  fert_orgn_day = amount * organic_n;
  fert_solp_day = amount * mineral_p;
  fert_orgp_day = amount * organic_p;

  if (year_index > skip_years) {
    const float w = hru_watershed_fraction(j);
    basin_fert_n_applied += (mineral_n + organic_n) * amount * w;
    basin_fert_org_n += organic_n * amount * w;
    basin_fert_no3 += nitrate * w;
    basin_fert_ammonia += ammonia * w;
    basin_fert_p_applied += (mineral_p + organic_p) * amount * w;
    basin_fert_mineral_p += mineral_p * amount * w;
    basin_fert_org_p += organic_p * amount * w;
  }
  write_management_line({}, "AUTOFERT",
                        {{10, amount},
                         {12, fert_no3_day},
                         {13, fert_nh3_day},
                         {14, fert_orgn_day},
                         {15, fert_solp_day},
                         {16, fert_orgp_day}});
}

}  // namespace velk
