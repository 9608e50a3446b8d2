// The day of a septic biozone: the effluent's N, P and BOD enter the biozone layer, a microbial
// biomass grows on the BOD and clogs the pores until the system fails, ammonium nitrifies,
// nitrate denitrifies, phosphorus sorbs, and ammonium and soluble P move to the layer below.
// A failed system is restored after its failure duration.
#include <algorithm>
#include <cmath>

#include "management/management.hpp"
#include "model_state/model_state.hpp"
#include "platform/file_registry.hpp"

namespace velk {

namespace {

constexpr int kSepticChannel = 173;

// The day's effluent of HRU j (septic type `type`) in the watershed's septic sums, once the skip
// years are over. Every day that effluent enters the soil counts, whether the system works (the
// biozone loads it) or has failed (the soil water routine loads it and pushes it up).
void count_effluent(int32_t j, int32_t type) {
  if (year_index <= skip_years) return;
  const float w = hru_watershed_fraction(j);
  const float effluent = hru_septic_effluent_depth(j);
  const float load = effluent / 100.0f;  // mg/L x load = kg/ha
  const float organic_n = 0.5f * septic_db_organic_n(type) * load;
  const float organic_p = 0.5f * septic_db_organic_p(type) * load;
  basin_septic_org_n += organic_n * w;
  basin_septic_fresh_org_n += organic_n * w;
  basin_septic_org_p += organic_p * w;
  basin_septic_fresh_org_p += organic_p * w;
  basin_septic_no3 += (septic_db_nitrate(type) + septic_db_nitrite(type)) * load * w;
  basin_septic_ammonia += septic_db_ammonium(type) * load * w;
  basin_septic_sol_p += septic_db_phosphate(type) * load * w;
  basin_septic_bod += septic_db_bod(type) * load * w;
  basin_septic_inflow += effluent * w;
}

// The biozone of a failed system is rebuilt once its failure clock has run for the failure
// duration; the N and P the layer held (the fresh organic N and P the effluent loads among them)
// leave with it and are counted after the skip years.
void restore_or_wait(int32_t j, int32_t layer) {
  if (hru_septic_failure_days(j) > 0) ++hru_septic_failure_days(j);
  if (hru_septic_failure_days(j) == 0 ||
      hru_septic_failure_days(j) < hru_septic_failure_duration(j))
    return;
  const int32_t L = layer;
  const float thickness = hru_septic_biozone_thickness(j);
  hru_septic_status(j) = 1;
  sol_ul(L, j) = (sol_porosity(L, j) - sol_wilting_point_content(L, j)) * thickness;
  sol_fc(L, j) = thickness * (sol_field_capacity_content(L, j) - sol_wilting_point_content(L, j));
  if (year_index > skip_years) {
    const float w = hru_watershed_fraction(j);
    basin_septic_restore_n += w * (sol_ammonium(L, j) + sol_no3(L, j) + sol_stable_organic_n(L, j) +
                                   sol_fresh_organic_n(L, j));
    basin_septic_restore_p += w * (sol_solp(L, j) + sol_actp(L, j) + sol_orgp(L, j) + sol_fop(L, j));
  }
  sol_ammonium(L, j) = 0.0f;
  sol_no3(L, j) = 0.0f;
  sol_solp(L, j) = 0.0f;
  sol_actp(L, j) = 0.0f;
  sol_stable_organic_n(L, j) = 0.0f;
  sol_fresh_organic_n(L, j) = 0.0f;  // the effluent loads it beside the stable pool
  sol_orgp(L, j) = 0.0f;
  sol_fop(L, j) = 0.0f;
  hru_septic_biomass_total(j) = 0.0f;
  hru_septic_plaque(j) = 0.0f;
  hru_septic_biozone_bod(j) = 0.0f;
  hru_septic_failure_days(j) = 0;
}

struct SepticLine {
  float perc_volume, ul, st, fc;
  float nh3init, nh3bgn, nh3end, no3init, no3bgn, no3end, nitrified, denitrified;
  float solpinit, solpbgn, solpend, solpconc;
};

void write_septic_line(int32_t j, const SepticLine& v) {
  OutputFile* out = find_output(FileKey{kSepticChannel});
  if (out == nullptr) return;
  out->I(j, 5).I(current_year, 5).I(day_of_year, 5);
  for (float x : {precip_day, v.perc_volume, v.ul, v.st, v.fc, v.nh3init, v.nh3bgn, v.nh3end,
                  v.no3init, v.no3bgn, v.no3end, v.nitrified, v.denitrified, v.solpinit, v.solpbgn,
                  v.solpend, v.solpconc})
    out->E(x, 15, 4);
  out->end_line();
}

// mg/L of `amount` kg/ha over `area` ha spread in `volume` m3; 0 in an empty biozone.
float concentration(float amount, float area, float volume) {
  return volume > 0.0f ? amount * area / volume * 1000.0f : 0.0f;
}

}  // namespace

void simulate_septic_biozone() {
  const int32_t j = current_hru;
  const int32_t L = hru_septic_biozone_layer(j);
  const int32_t layers = hru_soil_layer_count(j);
  const int32_t type = hru_septic_type(j);
  // The septic tables hold the types 0 .. septic_db_dim (their last row is never read).
  if (L < 1 || L > layers || type < 0 || type > septic_db_dim) return;
  if (hru_septic_status(j) == 2) {
    count_effluent(j, type);
    restore_or_wait(j, L);
    return;
  }

  const float area = hru_area_ha(j);
  const float theta = bact_temperature_factor > 0.0f ? bact_temperature_factor : 1.0f;
  const float temp_factor = std::pow(theta, sol_temperature(L, j) - 20.0f);
  const float effluent = hru_septic_effluent_depth(j);
  const float inflow_volume = effluent * area * 10.0f;
  // a biozone in the top layer has no percolation from above
  const float from_above = L > 1 ? sol_percolation(L - 1, j) : 0.0f;
  const float volume = (effluent + sol_st(L, j) + from_above) * area * 10.0f;
  const float perc_volume = hru_septic_biozone_percolation(j) * area * 10.0f;
  const float load = effluent / 100.0f;  // mg/L x load = kg/ha
  const float thickness = hru_septic_biozone_thickness(j);
  const float density = hru_septic_biomass_density(j);
  const float porosity = sol_porosity(L, j);

  SepticLine v{};
  v.perc_volume = perc_volume;
  v.nh3init = sol_ammonium(L, j);
  v.no3init = sol_no3(L, j);
  v.solpinit = sol_solp(L, j);

  // 1. the effluent's load
  const float organic_n = 0.5f * septic_db_organic_n(type) * load;
  const float organic_p = 0.5f * septic_db_organic_p(type) * load;
  sol_stable_organic_n(L, j) += organic_n;
  sol_fresh_organic_n(L, j) += organic_n;
  sol_orgp(L, j) += organic_p;
  sol_fop(L, j) += organic_p;
  v.no3bgn = v.no3init + (septic_db_nitrate(type) + septic_db_nitrite(type)) * load;
  v.nh3bgn = v.nh3init + septic_db_ammonium(type) * load;
  v.solpbgn = v.solpinit + septic_db_phosphate(type) * load;

  // 2. BOD concentration of the biozone water
  float bod = concentration(hru_septic_biozone_bod(j) + septic_db_bod(type) * load, area, volume);

  // 3. clogging by the last day's growth; the system fails when the pores are full
  if (density > 0.0f) {
    const float room = std::max(0.0f, sol_ul(L, j) - sol_fc(L, j));
    sol_fc(L, j) += std::pow(room, hru_septic_clogging_exponent(j)) *
                    hru_septic_clogging_coefficient(j) * hru_septic_biomass(j) / (10.0f * density);
  }
  const float pore_limit =
      thickness * porosity - (density > 0.0f ? hru_septic_plaque(j) / (10.0f * density) : 0.0f);
  if (sol_fc(L, j) < pore_limit) {
    sol_ul(L, j) = pore_limit;
  } else {
    sol_ul(L, j) = sol_fc(L, j);
    hru_septic_status(j) = 2;
    // the failure list prints the first failure: a system restored and failing again keeps it
    if (hru_septic_failure_year(j) == 0.0f)
      hru_septic_failure_year(j) =
          static_cast<float>(day_of_year) / 365.0f - 1.0f + static_cast<float>(year_index);
  }
  v.ul = sol_ul(L, j);
  v.st = sol_st(L, j);
  v.fc = sol_fc(L, j);

  // 4. respiration, mortality and sloughing of the live biomass; plaque
  const float biomass = hru_septic_biomass_total(j);
  const float respiration = hru_septic_respiration_rate(j) * temp_factor * biomass;
  const float mortality = hru_septic_mortality_rate(j) * temp_factor * biomass;
  const float sloughing =
      std::pow(std::max(0.0f, hru_septic_biozone_percolation(j)), hru_septic_sloughing_exponent(j)) *
      hru_septic_sloughing_coefficient(j) * biomass;
  if (area > 0.0f)
    hru_septic_plaque(j) += std::max(0.0f, hru_septic_plaque_coefficient(j) * inflow_volume *
                                                   septic_db_suspended_solids(type) / (area * 1000.0f) +
                                               mortality - sloughing);

  // 5. reaction factor of the biomass per pore volume
  const float pores = thickness * 10.0f * porosity;
  const float k = pores > 0.0f ? biomass / pores : 0.0f;

  // 6. BOD decay
  bod *= std::exp(-std::min(4.0f, std::max(0.0f, hru_septic_bod_decay_rate(j) * k)));
  hru_septic_biozone_bod(j) = 10.0f * sol_st(L, j) * bod / 1000.0f;

  // 7. nitrification; part of the ammonium left moves down (out of the profile below the last layer)
  const bool below = L < layers;
  v.nitrified = (1.0f - std::exp(-std::max(0.0f, hru_septic_nitrification_rate(j) * k))) * v.nh3bgn;
  const float ammonium = v.nh3bgn - v.nitrified;
  const float share = volume > 0.0f ? 0.2f * perc_volume / volume : 0.0f;
  const float moved = std::min(0.5f * ammonium, share * ammonium);
  if (below) sol_ammonium(L + 1, j) += moved;
  sol_ammonium(L, j) = ammonium - moved;
  v.nh3end = sol_ammonium(L, j);

  // 8. denitrification
  const float nitrate = v.no3bgn + v.nitrified;
  v.denitrified =
      (1.0f - std::exp(-std::max(0.0f, hru_septic_denitrification_rate(j) * k))) * nitrate;
  sol_no3(L, j) = nitrate - v.denitrified;
  v.no3end = sol_no3(L, j);

  // 9. phosphorus sorption and leaching
  float conc = concentration(v.solpbgn, area, volume);
  const float capacity =
      std::min(hru_septic_p_sorption_max(j), hru_septic_p_sorption_coefficient(j) * conc);
  float solution = v.solpbgn;
  const float sorbing_soil = capacity * 0.0016f *
                             (sol_depth(layers, j) - hru_septic_biozone_depth(j)) * area * 10.0f *
                             (1.0f - porosity);
  if (v.solpbgn * area < sorbing_soil) {
    const float active = sol_actp(L, j) + v.solpbgn;
    solution = std::min(v.solpbgn, hru_septic_solution_p_intercept(j) +
                                       hru_septic_solution_p_slope(j) * active);
    sol_actp(L, j) = active - solution;
    conc = concentration(solution, area, volume);
  }
  v.solpconc = conc;
  const float leached =
      area > 0.0f ? std::min(solution, conc * 0.01f * perc_volume / area * 0.001f) : 0.0f;
  if (below) sol_solp(L + 1, j) += leached;
  sol_solp(L, j) = solution - leached;
  v.solpend = sol_solp(L, j);

  // 10. net growth of the biomass
  const float grown =
      area > 0.0f ? temp_factor * hru_septic_bod_to_biomass(j) *
                        (inflow_volume * septic_db_bod(type) - bod * perc_volume) / (area * 1000.0f)
                  : 0.0f;
  const float growth = std::max(1.0e-6f, grown - respiration - mortality - sloughing);
  hru_septic_biomass(j) = growth;
  hru_septic_biomass_total(j) += growth;

  // 11. the watershed's process sums and the line, once the skip years are over
  const float w = hru_watershed_fraction(j);
  if (year_index > skip_years) {
    basin_p_leached += leached * w;
    basin_ammonia_nitrification += v.nitrified * w;
    basin_denitrification += v.denitrified * w;
    denitrification_day += v.denitrified;
    write_septic_line(j, v);
  }

  // 12. what the effluent brought, summed over the same days as the processes
  count_effluent(j, type);
}

}  // namespace velk
