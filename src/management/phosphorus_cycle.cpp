// Mineral phosphorus of the soil layers: the equilibrium between the solution, active and stable
// pools by fixed rates or by the dynamic sorption model.
#include <algorithm>
#include <cmath>

#include "management/management.hpp"
#include "management/plant_soil.hpp"
#include "model_state/layer_row.hpp"
#include "model_state/model_state.hpp"

namespace velk {

// Both routines walk the layers of the current HRU and move phosphorus along the chain solution,
// active, stable. The two flows of a layer are computed from its pools as they stood at the start,
// and only then are the pools rewritten and the flows added to the day and basin sums. A positive
// rmp1 goes from solution to active and a positive roc from active to stable; negative values run
// backwards. The fixed routine uses constant rates, while the dynamic one keeps smoothed
// coefficients and day counters per layer from call to call.
void transform_mineral_p_fixed() {
  const int32_t j = current_hru;
  const float psp = p_availability_index;
  const float active_ratio = psp / (1.0f - psp);
  const LayerColumn c(sol_solp, j);
  const LayerRow<float> solp = c(sol_solp);
  const LayerRow<float> actp = c(sol_actp);
  const LayerRow<float> stap = c(sol_stap);
  const bool recording = year_index > skip_years;
  const float share = hru_watershed_fraction(j);
  const int32_t layers = hru_soil_layer_count(j);
  for (int32_t k = 1; k <= layers; ++k) {
    const float solution = solp[k];
    const float active = actp[k];
    const float stable = stap[k];
    float rmp1 = solution - active * active_ratio;
    // A surplus in solution moves at 0.1 a day, a deficit is refilled at 0.6: a surplus of 2 gives
    // 0.2, a deficit of 2 gives -1.2.
    rmp1 *= rmp1 > 0.0f ? 0.1f : 0.6f;
    rmp1 = std::min(rmp1, solution);
    // Balance is a stable pool of four times the active one; the return flow from stable runs ten
    // times slower.
    float roc = 0.0006f * (4.0f * active - stable);
    if (roc < 0.0f) roc *= 0.1f;
    roc = std::min(roc, active);
    stap[k] = std::max(0.0f, stable + roc);
    actp[k] = std::max(0.0f, active + rmp1 - roc);
    solp[k] = std::max(0.0f, solution - rmp1);
    if (recording) {
      add_soil_flow(active_to_stable_p_day, basin_active_to_stable_p, roc, share);
      add_soil_flow(labile_to_active_p_day, basin_labile_active_p_flow, rmp1, share);
    }
  }
}

void transform_mineral_p_dynamic() {
  const int32_t j = current_hru;
  float ssp_above = 0.0f;
  for (int32_t k = 1; k <= hru_soil_layer_count(j); ++k) {
    const float solp = std::max(1e-6f, sol_solp(k, j));
    const float actp = std::max(1e-6f, sol_actp(k, j));
    const float stap = std::max(1e-6f, sol_stap(k, j));
    // Turns kg/ha into mg per kg of soil: 20 kg/ha in 2,000,000 kg/ha is 10. A layer without mass
    // gets 0.
    const float ppm = sol_soil_mass(k, j) > 0.0f ? 1e6f / sol_soil_mass(k, j) : 0.0f;
    const float solp_ppm = solp * ppm;
    const float actp_ppm = actp * ppm;
    const float stap_ppm = stap * ppm;

    // sorption coefficient from clay, organic carbon and solution P, smoothed over 30 days
    float psp = 0.4f;
    if (sol_clay(k, j) > 0.0f) {
      psp = -0.045f * std::log(sol_clay(k, j)) + 0.001f * solp_ppm + 0.43f -
            0.035f * sol_organic_carbon(k, j);
    }
    psp = std::clamp(psp, 0.1f, 0.7f);
    // A stored 0 means no history, so the day's value is taken whole. Otherwise it weighs 1/30:
    // 0.7 against a stored 0.4 gives 0.41.
    if (sol_p_sorption_coefficient(k, j) > 0.0f) {
      psp = (psp + 29.0f * sol_p_sorption_coefficient(k, j)) / 30.0f;
    }
    sol_p_sorption_coefficient(k, j) = psp;

    if (year_index == 1 && day_of_year == 1) {
      sol_solution_to_active_p_days(k, j) = 0;
      sol_active_to_solution_p_days(k, j) = 0;
    }
    const float rto = psp / (1.0f - psp);
    const float imbalance = solp - rto * actp;
    float rmp1 = 0.0f;
    if (imbalance >= 0.0f) {
      // sorption slows with the days it has lasted
      const float vara = 0.918f * std::exp(-4.603f * psp);
      const float varb = -0.238f * std::log(vara) - 1.126f;
      // The counter is read before it is raised, so the first two days both count as 1. With psp
      // 0.4 they use a rate of about 0.146; the third would give 0.092 and is held at 0.1.
      const int32_t days = std::max(1, sol_solution_to_active_p_days(k, j));
      const float arate = std::clamp(vara * std::pow(static_cast<float>(days), varb), 0.1f, 0.5f);
      rmp1 = imbalance * arate;
      sol_solution_to_active_p_days(k, j) += 1;
      sol_active_to_solution_p_days(k, j) = 0;
    } else {
      const float varc = std::clamp((0.79f - 1.08f * psp) * 0.7482636f, 0.1f, 1.0f);
      rmp1 = imbalance * varc;
      sol_solution_to_active_p_days(k, j) = 0;
      sol_active_to_solution_p_days(k, j) += 1;
    }

    // stable to active ratio, smoothed over 100 days
    const float x = actp_ppm * (1.0f + rto);
    // Without measurable active P the ratio of the layer above is used; in layer 1 that is 0,
    // which the clamp lifts to 0.7.
    float ssp = x > 1e-6f ? 25.044f * std::pow(x, -0.3833f) : ssp_above;
    ssp = std::clamp(ssp, 0.7f, 10.0f);
    if (sol_stable_active_p_ratio(k, j) > 0.0f) {
      ssp = (ssp + 99.0f * sol_stable_active_p_ratio(k, j)) / 100.0f;
    }
    sol_stable_active_p_ratio(k, j) = ssp;
    ssp_above = ssp;

    const float kas = std::clamp(0.0023f * sol_stable_p_rate_input(k, j) + 0.005f, 0.002f, 0.05f);
    const float fc = sol_fc(k, j);
    // Dry soil slows both flows, down to a quarter of their rate, also where field capacity is 0.
    const float w = std::clamp(fc > 0.0f ? sol_st(k, j) / fc : 0.0f, 0.25f, 1.0f);
    float roc = w * kas * (ssp * actp * (1.0f + rto) - stap);
    rmp1 *= w;

    if (solp_ppm + actp_ppm + stap_ppm < 10000.0f) {
      sol_stap(k, j) = std::max(0.0f, stap + roc);
      sol_actp(k, j) = std::max(0.0f, actp + rmp1 - roc);
      sol_solp(k, j) = std::max(0.0f, solp - rmp1);
    } else {
      // a layer this rich in mineral P keeps its pools, and no flow is reported
      sol_stap(k, j) = stap;
      sol_actp(k, j) = actp;
      sol_solp(k, j) = solp;
      roc = 0.0f;
      rmp1 = 0.0f;
    }
    record_soil_flow(active_to_stable_p_day, basin_active_to_stable_p, roc);
    record_soil_flow(labile_to_active_p_day, basin_labile_active_p_flow, rmp1);
  }
}

}  // namespace velk
