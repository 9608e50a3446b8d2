// Soil nutrient and carbon pools of one HRU: the concentrations the soil and soil-chemistry files
// give (0 where none was given) become masses per hectare of each layer, with defaults for the
// missing ones, mineral phosphorus in equilibrium with the soluble pool, the soil pesticides, the
// carbon masses, the watershed's initial nutrient totals and, under the multi-pool carbon model,
// the litter, microbial and humus pools.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "input/input.hpp"
#include "model_state/model_state.hpp"

namespace velk {

namespace {

// Organic carbon (kg C/ha) of a layer of `thickness` mm.
float layer_carbon(float bulk_density, float rock_percent, float carbon_percent, float thickness) {
  return bulk_density * 10000000.0f * (1.0f - rock_percent / 100.0f) * carbon_percent / 100.0f *
         thickness / 1000.0f;
}

// Phosphorus availability index of a layer under dynamic sorption, from its organic carbon (%),
// soluble P (ppm) and clay (%), kept inside 0.05 .. 0.9.
float dynamic_availability_index(float carbon_percent, float soluble_p_ppm, float clay_percent) {
  float psp = 0.4f;
  if (clay_percent > 0.0f)
    psp = 0.43f - 0.035f * carbon_percent + 0.001f * soluble_p_ppm -
          0.045f * std::log(clay_percent);
  return std::clamp(psp, 0.05f, 0.9f);
}

// Litter, microbial and humus pools of the multi-pool carbon model for layer L of HRU j, from
// its organic carbon and the organic N pools the standard model left; these then take the humus N.
void init_multi_pool_layer(int32_t L, int32_t j) {
  const float c = layer_carbon(sol_bulk_density(L, j), sol_rock_fragments(L, j),
                               sol_organic_carbon(L, j), soil_layer_thickness(L, j));
  const float n = sol_stable_organic_n(L, j) + sol_active_organic_n(L, j);
  // A layer without organic carbon has no humus to hold nitrogen at a ratio.
  const float ratio = c > 0.0f ? n / c : 0.0f;
  sol_BMC(L, j) = 0.04f * c;
  sol_BMN(L, j) = sol_BMC(L, j) * ratio;
  sol_HPC(L, j) = 0.67493516f * (c - sol_BMC(L, j));
  sol_HSC(L, j) = c - sol_BMC(L, j) - sol_HPC(L, j);
  sol_HSN(L, j) = sol_HSC(L, j) * ratio;
  sol_HPN(L, j) = sol_HPC(L, j) * ratio;
  sol_LM(L, j) = 500.0f * sol_rsd(L, j) / 1000.0f;
  sol_LS(L, j) = sol_LM(L, j);
  sol_structural_litter_lignin(L, j) = 0.8f * sol_LS(L, j);
  sol_LMC(L, j) = 0.42f * sol_LM(L, j);
  sol_LMN(L, j) = 0.1f * sol_LMC(L, j);
  sol_LSC(L, j) = 0.42f * sol_LS(L, j);
  sol_structural_litter_lignin_carbon(L, j) = 0.8f * sol_LSC(L, j);
  sol_structural_litter_nonlignin_carbon(L, j) = 0.2f * sol_LSC(L, j);
  sol_LSN(L, j) = sol_LSC(L, j) / 150.0f;
  sol_stable_organic_n(L, j) = sol_HPN(L, j);
  sol_active_organic_n(L, j) = sol_HSN(L, j);
  sol_total_organic_carbon(L, j) = c + sol_LMC(L, j) + sol_LSC(L, j);
}

}  // namespace

void init_hru_soil_chemistry() {
  const int32_t j = day_loop_index;
  const int32_t n = hru_soil_layer_count(j);

  // Deep layers without organic carbon take it from the layer above, decaying with the distance
  // below layer 2.
  if (n >= 3 && sol_organic_carbon(3, j) <= 0.0f)
    for (int32_t L = 3; L <= n; ++L)
      if (sol_organic_carbon(L, j) == 0.0f)
        sol_organic_carbon(L, j) =
            sol_organic_carbon(L - 1, j) * std::exp(-0.001f * (sol_depth(L, j) - sol_depth(2, j)));

  hru_top_layer_carbon(j) = 0.0f;
  hru_profile_carbon(j) = 0.0f;
  if (n >= 1) {
    hru_top_layer_carbon(j) = layer_carbon(sol_bulk_density(1, j), sol_rock_fragments(1, j),
                                           sol_organic_carbon(1, j), sol_depth(1, j));
    for (int32_t L = 1; L <= n; ++L)
      hru_profile_carbon(j) += layer_carbon(sol_bulk_density(L, j), sol_rock_fragments(L, j),
                                            sol_organic_carbon(L, j), soil_layer_thickness(L, j));
  }

  // Every layer starts with the pesticide concentration given for the soil.
  if (hru_pesticide_flag(j) == 1) {
    const int32_t slots = std::min(pesticide_count, pest_list_db_number.extent());
    for (int32_t k = 1; k <= slots; ++k) {
      const int32_t d = pest_list_db_number(k);
      if (d <= 0) continue;
      const float concentration = sol_pesticide(k, j, 1);
      for (int32_t L = 1; L <= n; ++L) {
        sol_pesticide_partition(k, j, L) =
            sol_organic_carbon(L, j) * pest_db_carbon_partition_coef(d) / 100.0f;
        sol_pesticide(k, j, L) =
            soil_layer_thickness(L, j) * sol_bulk_density(L, j) / 100.0f * concentration;
      }
    }
  }

  sol_fop(1, j) = 0.001f * sol_rsd(1, j);
  sol_fresh_organic_n(1, j) = 0.0055f * sol_rsd(1, j);
  hru_soil_cover(j) = sol_rsd(1, j);

  const bool dynamic_sorption = p_sorption_model != 1;
  float no3_sum = 0.0f, org_n_sum = 0.0f, min_p_sum = 0.0f, org_p_sum = 0.0f;
  for (int32_t L = 1; L <= n; ++L) {
    const float w = soil_layer_thickness(L, j) * sol_bulk_density(L, j) / 100.0f;  // kg/ha per ppm
    sol_soil_mass(L, j) = w * 1000000.0f;

    float no3 = sol_no3(L, j);
    if (no3 <= 0.0f) no3 = 7.0f * std::exp(-sol_depth(L, j) / 1000.0f);
    sol_no3(L, j) = no3 * w;
    no3_sum += sol_no3(L, j);

    // Without a given value, organic N follows organic carbon at a C:N ratio of 14.
    const float org_n_given = sol_stable_organic_n(L, j);
    const float org_n = org_n_given > 0.0001f ? org_n_given * w
                                              : 10000.0f * w * sol_organic_carbon(L, j) / 14.0f;
    sol_active_organic_n(L, j) = org_n * active_humus_fraction;
    sol_stable_organic_n(L, j) = org_n * (1.0f - active_humus_fraction);
    org_n_sum += sol_active_organic_n(L, j) + sol_stable_organic_n(L, j) + sol_fresh_organic_n(L, j);

    const float org_p_given = sol_orgp(L, j);
    sol_orgp(L, j) = org_p_given > 0.0001f ? org_p_given * w : 0.125f * sol_stable_organic_n(L, j);
    const float sol_p_given = sol_solp(L, j);
    sol_solp(L, j) = sol_p_given > 0.0001f ? sol_p_given * w : 5.0f * w;

    // The index stays with the layer: the basin value is the fixed-sorption one.
    const float psp = dynamic_sorption
                          ? dynamic_availability_index(
                                sol_organic_carbon(L, j),
                                sol_solp(L, j) / sol_soil_mass(L, j) * 1000000.0f, sol_clay(L, j))
                          : p_availability_index;
    sol_actp(L, j) = sol_solp(L, j) * (1.0f - psp) / psp;
    const float mineral = sol_solp(L, j) + sol_actp(L, j);
    if (dynamic_sorption) {
      const float ratio = std::clamp(
          25.044f * std::pow(mineral / sol_soil_mass(L, j) * 1000000.0f, -0.3833f), 1.0f, 7.0f);
      sol_stap(L, j) = ratio * mineral;
    } else {
      sol_stap(L, j) = 4.0f * sol_actp(L, j);
    }
    min_p_sum += sol_solp(L, j) + sol_actp(L, j) + sol_stap(L, j);
    org_p_sum += sol_orgp(L, j) + sol_fop(L, j);
  }

  if (watershed_km2 > 0.0f) {
    const float share = hru_area_km2(j) / watershed_km2;
    basin_initial_soil_no3 += no3_sum * share;
    basin_initial_soil_org_n += org_n_sum * share;
    basin_initial_soil_min_p += min_p_sum * share;
    basin_initial_soil_org_p += org_p_sum * share;
  }

  if (carbon_model != 2) return;
  if (hru_initial_residue(j) > 0.0f) sol_rsd(1, j) = hru_initial_residue(j);
  for (int32_t L = 1; L <= n; ++L) init_multi_pool_layer(L, j);
  // The fresh organic N of layer 1 is its own litter N.
  if (n >= 1) sol_fresh_organic_n(1, j) = sol_LMN(1, j) + sol_LSN(1, j);
}

}  // namespace velk
