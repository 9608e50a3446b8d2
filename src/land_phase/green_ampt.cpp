// Green & Ampt infiltration of the sub-daily rain, and the day's depressional storage from the
// surface roughness.
#include <cmath>

#include "land_phase/land_phase.hpp"
#include "land_phase/water_helpers.hpp"
#include "model_state/model_state.hpp"

namespace velk {
namespace {

// A solve that has not settled after this many passes still returns its last estimate, without any
// signal to the caller.
constexpr int kMaxPondedIterations = 50;

}  // namespace

// Solves F = f_start + k_dt + suction * ln((F + suction) / (f_start + suction)) for the cumulative
// infiltration F by putting each estimate back into the right side. With f_start 0, k_dt 5 and
// suction 10 the first estimate is 9.05, the next about 11.4, and they settle near 13.6.
float green_ampt_ponded_infiltration(float f_start, float k_dt, float suction) {
  if (suction <= 0.0f) return f_start + k_dt;
  const float base = f_start + suction;
  float f = f_start + k_dt + suction * std::log((suction + k_dt) / (suction + f_start));
  // The first estimate was made from k_dt as the guess for F, so landing within 0.001 of it
  // already means convergence.
  if (std::fabs(f - k_dt) <= 0.001f) return f;
  for (int it = 0; it < kMaxPondedIterations; ++it) {
    const float next = f_start + k_dt + suction * std::log((f + suction) / base);
    const bool settled = std::fabs(next - f) <= 0.001f;
    f = next;
    if (settled) break;
  }
  return f;
}

void infiltrate_green_ampt() {
  const int j = current_hru;
  const int n = steps_per_day;
  const float dt = static_cast<float>(step_minutes);
  if (n < 1 || dt <= 0.0f) return;
  const float ks = sol_saturated_conductivity(1, j);
  const float porosity = sol_porosity(1, j);
  // Effective conductivity (mm/h) falls as the curve number rises: with ks 10, a curve number of
  // 75 gives about 15.3 and 90 about 5.6. The subtraction can reach zero or less, hence the floor
  // below.
  float k = 56.82f * (ks > 0.0f ? std::pow(ks, 0.286f) : 0.0f) /
                (1.0f + 0.051f * std::exp(0.062f * hru_daily_curve_number(j))) -
            2.0f;
  if (k <= 0.0f) k = 0.001f;

  float rate;     // infiltration rate at the start of the step (mm/h)
  float deficit;  // moisture deficit of the wetting front
  // The carry-over is used once: flag and rate are cleared as they are read, and the soil counts
  // as nearly saturated.
  if (hru_storm_carryover_flag(j) == 1) {
    hru_storm_carryover_flag(j) = 0;
    rate = hru_carried_infiltration(j);
    hru_carried_infiltration(j) = 0.0f;
    deficit = 0.00095f * porosity;
  } else {
    const float awc = ProfileAWC(j);
    if (awc > 0.0f) {
      float w = sol_sw(j);
      // The cap keeps the deficit above zero; at 0.999 it equals the 0.00095 * porosity of the
      // carry-over case.
      if (w >= awc) w = 0.999f * awc;
      deficit = 0.95f * porosity * (1.0f - w / awc);
    } else {
      deficit = 0.95f * porosity;
    }
    rate = 1000.0f;
  }
  const float suction = deficit * hru_wetting_front_suction(j);
  const float k_dt = k * dt / 60.0f;
  const bool urban = hru_urban_option(j) >= 1;
  const float c = urban ? connected_impervious_fraction(j) : 0.0f;

  // Step k's rain sits in element k + 1, and the loop looks one step ahead, so the array must
  // reach element n + 2.
  float intensity = 60.0f * precip_step_day(2) / dt;  // intensity of the step being taken
  float rain_sum = 0.0f, infiltrated = 0.0f, excess = 0.0f;
  float rate_before_last = rate;
  float day_rain = 0.0f;
  for (int step = 1; step <= n; ++step) {
    const float p = precip_step_day(step + 1);
    const float next_intensity = 60.0f * precip_step_day(step + 2) / dt;
    rain_sum += p;
    float runoff = runoff_step_day(step);
    // All rain of this step soaks in, so cumulative rain minus infiltration, held in excess, does
    // not change.
    if (rate >= intensity) {
      infiltrated += intensity * dt / 60.0f;
      if (excess < 0.0f) excess = 0.0f;
    } else {
      infiltrated = green_ampt_ponded_infiltration(infiltrated, k_dt, suction);
      const float e = rain_sum - infiltrated;
      // Excess is cumulative, so a step's runoff is its rise: from 4 to 6.5 mm gives 2.5 mm.
      runoff = e - excess > 0.0f ? e - excess : 0.0f;
      excess = e;
    }
    if (urban) {
      runoff *= 1.0f - c;
      const float imp = (p - surface_storage) * c;
      hru_step_impervious_runoff(step) = imp > 0.0f ? imp : 0.0f;
    }
    runoff_step_day(step) = runoff;
    SURQ_GEN(j) += runoff + hru_step_impervious_runoff(step);
    // Taken before the update below, this is the rate at the start of the last step, which a wet
    // day hands on.
    if (step == n) rate_before_last = rate;
    rate = (suction / (infiltrated + 0.000001f) + 1.0f) * k;
    intensity = next_intensity;
  }
  for (int e = 1; e <= n + 2; ++e) day_rain += precip_step_day(e);
  if (day_rain > 12.0f) {
    hru_storm_carryover_flag(j) = 1;
    hru_carried_infiltration(j) = rate_before_last;
  }
}

void estimate_depression_storage() {
  const int j = current_hru;
  if (hru_tillage_accumulation_flag(j) == 1) {
    // The sums are copied before today's energy and rain are added, so the roughness below decays
    // with the totals before today.
    hru_energy_since_tillage_prev(j) = hru_energy_since_tillage(j);
    hru_rain_since_tillage_prev(j) = hru_rain_since_tillage(j);
    hru_energy_since_tillage(j) += erosion_index_day * 18.7633f;
    hru_rain_since_tillage(j) += precip_day;
  }
  const float om = sol_organic_carbon(1, j) / 0.58f;
  const float clay = sol_clay(1, j);
  const float x = (0.0011f * clay - 0.07f) * clay + (0.12f * om - 0.67f) * om + 0.943f;
  const float m = x > 1.0f ? 1.0f : std::exp(x);
  const float rr = 0.1f * hru_random_roughness(j) *
                   std::exp(m * (-0.0009f * hru_energy_since_tillage_prev(j) -
                                 0.0007f * hru_rain_since_tillage_prev(j)));
  // Storage grows with roughness and shrinks with slope: rr 2 and slope 0.02 give (0.062 + 0.112 -
  // 0.024) * 2 = 0.3.
  hru_max_surface_storage(j) = (0.031f * rr + 0.112f - 0.012f * 100.0f * hru_slope(j)) * rr;
}

}  // namespace velk
