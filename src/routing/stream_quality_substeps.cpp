// In-stream water-quality kinetics by sub-daily step: each step mixes its inflow into the water
// held at its start and transforms the mixture over the step, with the step's own light. Rates
// are held per hour under sub-daily routing and applied over the step's length.
#include <algorithm>
#include <cmath>

#include "model_state/model_state.hpp"
#include "routing/reach_internal.hpp"
#include "routing/routing.hpp"
#include "routing/stream_quality_terms.hpp"

namespace velk {

namespace {

// The mixture of one step transformed over `hours` h; every result at least 0.
QualityValues transform_step(int32_t r, const QualityValues& m, float depth, float intensity,
                             const TemperatureFactors& tf, float hours) {
  const float light = light_factor(intensity, light_half_saturation, light_extinction(m[kAlgae]) * depth);
  const KineticRates k = kinetic_rates(r, m, std::max(m[kOxygen], 0.0f), light, tf, hours);
  const float sat = oxygen_saturation;
  const float algae = m[kAlgae], nh4 = m[kAmmonium], no2 = m[kNitrite], no3 = m[kNitrate];
  const float orgn = m[kOrganicN], orgp = m[kOrganicP], solp = m[kSolubleP], cbod = m[kCbod];
  const float algal_n = algae_n_fraction * algae;
  const float algal_p = algae_p_fraction * algae;
  QualityValues c{};
  c[kAlgae] = algae + (k.growth - k.respiration - k.algae_settling / depth) * algae;
  c[kCbod] = cbod * (1.0f - k.cbod_decay - k.cbod_settling);
  // reaeration closes at most the step's deficit
  c[kOxygen] = m[kOxygen] + (sat - m[kOxygen]) * std::min(1.0f, k.reaeration) - k.cbod_decay * cbod +
               (algae_o2_production * k.growth - algae_o2_uptake * k.respiration) * algae -
               k.oxygen_demand / (1000.0f * depth) - nh3_oxidation_o2 * k.ammonium_oxidation * nh4 -
               no2_oxidation_o2 * k.nitrite_oxidation * no2;
  c[kOrganicN] = orgn + algal_n * k.respiration - (k.hydrolysis + k.organic_n_settling) * orgn;
  c[kAmmonium] = nh4 + k.hydrolysis * orgn - k.ammonium_oxidation * nh4 +
                 k.benthic_ammonium / (1000.0f * depth) - k.ammonia_preference * algal_n * k.growth;
  c[kNitrite] = no2 + k.ammonium_oxidation * nh4 - k.nitrite_oxidation * no2;
  c[kNitrate] = no3 + k.nitrite_oxidation * no2 - (1.0f - k.ammonia_preference) * algal_n * k.growth;
  c[kOrganicP] = orgp + algal_p * k.respiration - (k.mineralization + k.organic_p_settling) * orgp;
  c[kSolubleP] = solp + k.mineralization * orgp + k.benthic_phosphorus / (1000.0f * depth) -
                 algal_p * k.growth;
  for (float& v : c) v = std::max(v, 0.0f);
  return c;
}

}  // namespace

void simulate_stream_quality_substeps() {
  const int32_t r = command_num1;
  const int32_t s = command_num2;
  const float f = 1.0f - command_real;
  const int32_t n = routing_step_count();
  if (n <= 0) return;
  const float hours = static_cast<float>(step_minutes) / 60.0f;
  float t = 0.75f * reach_air_temperature + 5.0f;
  if (t <= 0.0f) t = 0.1f;
  const TemperatureFactors tf = temperature_factors(t);
  const float sat = oxygen_saturation_at(t);
  const int32_t light_hru = light_hru_of_reach(r);

  for (int32_t i = 1; i <= n; ++i) {
    const float water = f * route_store_step(2, s, i);
    const float held = rch_step_storage_start(i);
    QualityValues m = i == 1 ? held_quality(r) : step_quality(i - 1);
    if (!(water > 0.001f) && !(held > 0.01f)) {  // an empty reach holds nothing
      keep_step_quality(i, QualityValues{});
      oxygen_saturation = 0.0f;
      continue;
    }
    if (water > 0.001f) {
      for (int q = 0; q < kQualityCount; ++q) {
        float in = inflow_conc(q, f * route_store_step(quality_inflow_slot[q], s, i), water);
        if (q != kOrganicP) in = floor_small(in);
        m[q] = mix(m[q], held, in, water);
      }
    }
    for (float& v : m) v = floor_small(v);
    oxygen_saturation = sat < 1.0e-6f ? 0.0f : sat;
    const float depth = rch_step_flow_depth(i);
    if (depth > 0.0f) {
      // the step's photosynthetically active light per hour
      const float intensity =
          light_hru > 0 && hours > 0.0f
              ? par_fraction * hru_step_radiation_fraction(light_hru, i) * hru_solar_radiation(light_hru) / hours
              : 0.0f;
      m = transform_step(r, m, std::max(depth, 0.01f), intensity, tf, hours);
    }
    concentrate_by_evaporation(m, held + (water > 0.001f ? water : 0.0f), rch_step_evaporation(i));
    keep_step_quality(i, m);
  }
  keep_reach_quality(r, step_quality(n));
}

}  // namespace velk
