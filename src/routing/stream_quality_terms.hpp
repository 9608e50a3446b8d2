#pragma once
// What the in-stream water-quality routines share: the nine quantities of reach water, where the
// reach and its sub-daily steps keep them, their inflow concentrations and mixing, and the terms
// of the kinetics (oxygen saturation, light and nutrient limitation, temperature-corrected rates).
#include <array>
#include <cstdint>

#include "model_state/model_state.hpp"

namespace velk {

// The nine quantities, in this order everywhere: algae, organic N, ammonium, nitrite, nitrate,
// organic P, soluble P, CBOD, dissolved oxygen (mg/L). Chlorophyll-a follows from the algae.
enum Quality : int { kAlgae, kOrganicN, kAmmonium, kNitrite, kNitrate, kOrganicP, kSolubleP, kCbod, kOxygen };
inline constexpr int kQualityCount = 9;
using QualityValues = std::array<float, kQualityCount>;
// Storage slot of each quantity's load (kg); algae enter as chlorophyll-a (slot 13).
inline constexpr int quality_inflow_slot[kQualityCount] = {13, 4, 14, 15, 6, 5, 7, 16, 17};

// The reach's concentrations and the per-step concentrations of the current reach.
Array1<float>& reach_quality_array(int q);
Array1<float>& step_quality_array(int q);
QualityValues held_quality(int32_t r);
QualityValues step_quality(int32_t k);
// Stores the nine values (each below 1e-6 as 0) with chlorophyll-a = algae x ratio / 1000.
void keep_reach_quality(int32_t r, const QualityValues& c);
void keep_step_quality(int32_t k, const QualityValues& c);

inline float floor_small(float v) { return v < 1.0e-6f ? 0.0f : v; }
// Raises the values of `water` m3 for the `evaporated` m3 that leave it as vapour; dissolved
// oxygen stays with the air's saturation.
void concentrate_by_evaporation(QualityValues& c, float water, float evaporated);
inline float chlorophyll_of(float algae) { return algae * chla_algae_ratio / 1000.0f; }
// Concentration (mg/L) of a load of `load` kg of quantity q in `water` m3; algae come as
// chlorophyll-a.
float inflow_conc(int q, float load, float water);
// The load-weighted mean of `held` m3 at `held_conc` and `water` m3 at `in_conc`.
inline float mix(float held_conc, float held, float in_conc, float water) {
  return (held_conc * held + in_conc * water) / (held + water);
}

// Saturation concentration of dissolved oxygen in fresh water at t deg C (mg/L).
float oxygen_saturation_at(float t);
// Mean light factor of algal growth over a water column of light extinction x depth `lambda_d`
// under `intensity` of photosynthetically active light (half saturation `half_saturation`).
float light_factor(float intensity, float half_saturation, float lambda_d);
// Light extinction (1/m) of water holding `algae` mg/L.
float light_extinction(float algae);

// Rates of one reach at one water temperature, each corrected by theta^(T - 20); `share` scales
// every rate to the time the routine applies it over (1 for a day rate over a day).
struct KineticRates {
  float growth = 0.0f;              // algal growth mu (per time), light and nutrient limited
  float respiration = 0.0f;         // algal respiration rho
  float algae_settling = 0.0f;      // sigma1 (m per time)
  float cbod_decay = 0.0f;          // k1
  float cbod_settling = 0.0f;       // k3
  float reaeration = 0.0f;          // k2
  float oxygen_demand = 0.0f;       // k4, sediment oxygen demand (mg/m2 per time)
  float ammonium_oxidation = 0.0f;  // beta1, limited by the oxygen `o2`
  float nitrite_oxidation = 0.0f;   // beta2, limited by the oxygen `o2`
  float hydrolysis = 0.0f;          // beta3
  float organic_n_settling = 0.0f;  // sigma4
  float benthic_ammonium = 0.0f;    // sigma3 (mg/m2 per time)
  float mineralization = 0.0f;      // beta4
  float organic_p_settling = 0.0f;  // sigma5
  float benthic_phosphorus = 0.0f;  // sigma2 (mg/m2 per time)
  float ammonia_preference = 0.0f;  // share of the algal N uptake taken as ammonium
};
// Theta^(T - 20) of the five temperature coefficients of the kinetics.
struct TemperatureFactors {
  float f1047 = 1.0f, f1024 = 1.0f, f1060 = 1.0f, f1083 = 1.0f, f1074 = 1.0f;
};
TemperatureFactors temperature_factors(float t);
// The rates of reach r for water of concentrations `c`, oxygen `o2` for nitrification, light
// factor `light` and the basin's growth limitation.
KineticRates kinetic_rates(int32_t r, const QualityValues& c, float o2, float light,
                           const TemperatureFactors& tf, float share);

// First HRU of subbasin r (the reach's light comes from it); 0 when the subbasin has none.
int32_t light_hru_of_reach(int32_t r);

}  // namespace velk
