// The terms the in-stream water-quality routines share: where the nine quantities live, inflow
// concentrations, oxygen saturation, light and nutrient limitation and the rates of a reach.
#include "numerics/numerics.hpp"
#include "routing/stream_quality_terms.hpp"

#include <algorithm>
#include <cmath>

#include "routing/reach_internal.hpp"
#include "routing/routing.hpp"

namespace velk {

// Gives the daily and sub-daily routines one indexed view of the nine concentrations, so that they
// can load, mix and store them in loops over q. Light and temperature factors have to be worked
// out first, because kinetic_rates takes both as arguments and returns the rates that the callers
// put into their balances. Apart from two fixed pointer tables nothing is kept here:
// concentrations, reach rates and basin parameters come from the shared model state.
Array1<float>& reach_quality_array(int q) {
  // The order must match enum Quality, since q indexes the table directly and is not checked.
  static Array1<float>* const conc[kQualityCount] = {
      &rch_algae_conc,     &rch_organic_n_conc, &rch_ammonium_conc,
      &rch_nitrite_conc,   &rch_nitrate_conc,   &rch_organic_p_conc,
      &rch_soluble_p_conc, &rch_cbod_conc,      &rch_dissolved_oxygen_conc};
  return *conc[q];
}

Array1<float>& step_quality_array(int q) {
  // These arrays are indexed by step alone, so they hold one reach at a time.
  static Array1<float>* const conc[kQualityCount] = {
      &rch_step_algae_conc,     &rch_step_organic_n_conc, &rch_step_ammonium_conc,
      &rch_step_nitrite_conc,   &rch_step_nitrate_conc,   &rch_step_organic_p_conc,
      &rch_step_soluble_p_conc, &rch_step_cbod_conc,      &rch_step_oxygen_conc};
  return *conc[q];
}

QualityValues held_quality(int32_t r) {
  QualityValues c{};
  for (int q = 0; q < kQualityCount; ++q) c[q] = reach_quality_array(q)(r);
  return c;
}

QualityValues step_quality(int32_t k) {
  QualityValues c{};
  for (int q = 0; q < kQualityCount; ++q) c[q] = step_quality_array(q)(k);
  return c;
}

void concentrate_by_evaporation(QualityValues& c, float water, float evaporated) {
  const float factor = evaporation_concentration(water, evaporated);
  for (int q = 0; q < kQualityCount; ++q)
    if (q != kOxygen) c[q] *= factor;
}

void keep_reach_quality(int32_t r, const QualityValues& c) {
  for (int q = 0; q < kQualityCount; ++q) reach_quality_array(q)(r) = floor_small(c[q]);
  // Taken from the stored algae, so it must follow the loop: algae floored to 0 give chlorophyll
  // 0.
  rch_chlorophyll_a_conc(r) = chlorophyll_of(rch_algae_conc(r));
}

void keep_step_quality(int32_t k, const QualityValues& c) {
  for (int q = 0; q < kQualityCount; ++q) step_quality_array(q)(k) = floor_small(c[q]);
  rch_step_chlorophyll_conc(k) = chlorophyll_of(rch_step_algae_conc(k));
}

float inflow_conc(int q, float load, float water) {
  // 5 kg in 1000 m3 give 5 mg/L. The callers ensure that water is above 0.
  const float conc = load * 1000.0f / water;
  if (q != kAlgae) return conc;
  // Inverse of chlorophyll_of: at a ratio of 50, 0.02 mg/L of chlorophyll is 0.4 mg/L of algae.
  return chla_algae_ratio > 0.0f ? conc * 1000.0f / chla_algae_ratio : 0.0f;
}

float oxygen_saturation_at(float t) {
  // The polynomial below needs kelvin and yields the logarithm of the saturation, about 9.1 mg/L
  // at 20 deg C.
  const float tk = t + 273.15f;
  const float tk2 = tk * tk;
  return std::exp(-139.3441f + 157570.1f / tk - 6.642308e7f / tk2 + 1.2438e10f / (tk2 * tk) -
                  8.621949e11f / (tk2 * tk2));
}

float light_factor(float intensity, float half_saturation, float lambda_d) {
  if (!(intensity > 0.0f)) return 0.0f;
  // a clear, shallow column: the limit of the mean over the depth
  if (lambda_d < 1.0e-6f) return intensity / (half_saturation + intensity);
  const float bottom = half_saturation + intensity * std::exp(-lambda_d);
  if (!(bottom > 0.0f)) return 0.0f;
  return std::log((half_saturation + intensity) / bottom) / lambda_d;
}

float light_extinction(float algae) {
  const float chla = chla_algae_ratio * algae;
  // Also keeps a negative base out of the fractional power, which would give NaN.
  if (!(chla > 1.0e-6f)) return light_extinction_base;
  return light_extinction_base + algae_self_shading_linear * chla +
         algae_self_shading_nonlinear * std::pow(chla, 0.66667f);
}

TemperatureFactors temperature_factors(float t) {
  // A base rate of 1 leaves the bare factor; the order follows the members of TemperatureFactors.
  return {adjust_rate_for_temperature(1.0f, 1.047f, t), adjust_rate_for_temperature(1.0f, 1.024f, t),
          adjust_rate_for_temperature(1.0f, 1.060f, t), adjust_rate_for_temperature(1.0f, 1.083f, t),
          adjust_rate_for_temperature(1.0f, 1.074f, t)};
}

namespace {

// Monod factor c / (c + k); 0 when both are 0.
float saturation_factor(float c, float k) { return c + k > 0.0f ? c / (c + k) : 0.0f; }

// Nutrient limitation of algal growth by the basin's rule.
float nutrient_limitation(const QualityValues& c) {
  // Ammonium and nitrate count as one nitrogen pool; nitrite is left out.
  const float fn = saturation_factor(c[kAmmonium] + c[kNitrate], n_half_saturation);
  const float fp = saturation_factor(c[kSolubleP], p_half_saturation);
  // For fn = 0.5 and fp = 0.25 the options give 0.125, 0.25 and 0.333 (harmonic mean). Another
  // option value stops growth.
  switch (algae_growth_limit_option) {
    case 1: return fn * fp;
    case 2: return std::min(fn, fp);
    case 3: return fn > 1.0e-6f && fp > 1.0e-6f ? 2.0f / (1.0f / fn + 1.0f / fp) : 0.0f;
    default: return 0.0f;
  }
}

}  // namespace

KineticRates kinetic_rates(int32_t r, const QualityValues& c, float o2, float light,
                           const TemperatureFactors& tf, float share) {
  // Slows only the two nitrification rates: 0 without oxygen, about 0.70 at 2 mg/L.
  const float oxygen_limit = 1.0f - std::exp(-0.6f * o2);
  KineticRates k;
  k.growth = algae_max_growth_rate * light * nutrient_limitation(c) * tf.f1047 * share;
  k.respiration = algae_respiration_rate * tf.f1047 * share;
  k.algae_settling = rch_algae_settling_rate(r) * tf.f1024 * share;
  k.cbod_decay = rch_cbod_deoxygenation_rate(r) * tf.f1047 * share;
  k.cbod_settling = rch_cbod_settling_rate(r) * tf.f1024 * share;
  k.reaeration = rch_reaeration_rate(r) * tf.f1024 * share;
  k.oxygen_demand = rch_sediment_oxygen_demand_rate(r) * tf.f1060 * share;
  k.ammonium_oxidation = rch_ammonium_oxidation_rate(r) * oxygen_limit * tf.f1083 * share;
  k.nitrite_oxidation = rch_nitrite_oxidation_rate(r) * oxygen_limit * tf.f1047 * share;
  k.hydrolysis = rch_organic_n_hydrolysis_rate(r) * tf.f1047 * share;
  k.organic_n_settling = rch_organic_n_settling_rate(r) * tf.f1024 * share;
  k.benthic_ammonium = rch_benthic_ammonium_rate(r) * tf.f1074 * share;
  k.mineralization = rch_organic_p_mineralization_rate(r) * tf.f1047 * share;
  k.organic_p_settling = rch_organic_p_settling_rate(r) * tf.f1024 * share;
  k.benthic_phosphorus = rch_benthic_soluble_p_rate(r) * tf.f1074 * share;
  const float pn = algae_ammonia_preference;
  // A fraction, so not scaled by share. With pn = 0.5, ammonium 1 and nitrate 3 it is 0.25, and
  // callers take the other 0.75 from nitrate. The 1e-6 prevents 0 / 0.
  k.ammonia_preference =
      pn * c[kAmmonium] / (pn * c[kAmmonium] + (1.0f - pn) * c[kNitrate] + 1.0e-6f);
  return k;
}

int32_t light_hru_of_reach(int32_t r) {
  if (r < 1 || r > sub_first_hru.extent(0) || sub_hru_count(r) < 1) return 0;
  const int32_t j = sub_first_hru(r);
  // Callers index the radiation array with the result, hence the check against its extent.
  return j >= 1 && j <= hru_solar_radiation.extent(0) ? j : 0;
}

}  // namespace velk
