// In-stream water-quality kinetics by day: algae, the nitrogen and phosphorus chains, CBOD and
// dissolved oxygen of the reach. Option 1 mixes the inflow in and transforms the mixture over the
// travel time (writing "output.wql"); option 2 transforms the water held over the day and then
// mixes the inflow in. A reach that holds water but gets none keeps and transforms what it holds;
// a reach without depth only mixes.
#include <algorithm>
#include <cmath>

#include "model_state/model_state.hpp"
#include "platform/file_registry.hpp"
#include "routing/routing.hpp"
#include "routing/stream_quality_terms.hpp"

namespace velk {

namespace {

// Water below these volumes (m3) counts as none: entering the reach, held by it.
constexpr float kLeastInflow = 1.0e-4f;
constexpr float kLeastHeld = 0.01f;
// Depth (m) below which the depth terms of the kinetics are held.
constexpr float kLeastDepth = 0.01f;

// The day's inflow concentrations (mg/L) of the routed share f; zeros for 0.001 m3 or less.
QualityValues day_inflow(int32_t s, float f, float water) {
  QualityValues in{};
  if (!(water > 0.001f)) return in;
  for (int q = 0; q < kQualityCount; ++q)
    in[q] = inflow_conc(q, f * route_store(quality_inflow_slot[q], s), water);
  return in;
}

// Light factor of the day for reach r over a water column of `lambda_d`: the mean hourly light
// of the daylight hours, times the share of the day that is light. `dark_intensity` stands for
// the light of a day without daylight hours.
float day_light_factor(int32_t r, float lambda_d, float dark_intensity) {
  const int32_t j = light_hru_of_reach(r);
  if (j == 0) return 0.0f;
  const float day_length = hru_day_length(j);
  const float intensity =
      day_length > 0.0f ? hru_solar_radiation(j) * par_fraction / day_length : dark_intensity;
  return 0.92f * (std::max(day_length, 0.0f) / 24.0f) *
         light_factor(intensity, light_half_saturation, lambda_d);
}

void set_oxygen_saturation(float t) {
  const float sat = oxygen_saturation_at(t);
  oxygen_saturation = sat < 1.0e-6f ? 0.0f : sat;
}

// Water temperature of the day's routed water (deg C), at least 0.1.
float routed_water_temperature() {
  const float t = 0.75f * reach_air_temperature + 5.0f;
  return t > 0.0f ? t : 0.1f;
}

// The mixture of the day transformed over t days of travel, as option 1 does it.
QualityValues transform_over_travel(int32_t r, const QualityValues& m, float depth, float t,
                                    float t_water) {
  const float o2 = std::clamp(m[kOxygen], 0.001f, 30.0f);
  const TemperatureFactors tf = temperature_factors(t_water);
  const float light = day_light_factor(r, light_extinction(m[kAlgae]) * depth, 0.0f);
  const KineticRates k = kinetic_rates(r, m, o2, light, tf, 1.0f);
  const float sat = oxygen_saturation;
  const float algae = m[kAlgae], nh4 = m[kAmmonium], no2 = m[kNitrite], no3 = m[kNitrate];
  const float orgn = m[kOrganicN], orgp = m[kOrganicP], solp = m[kSolubleP], cbod = m[kCbod];
  QualityValues c{};

  float a = algae + (k.growth - k.respiration - k.algae_settling / depth) * algae * t;
  c[kAlgae] = std::min({floor_small(a), 5000.0f, 3.0f * algae});

  const float b = cbod * std::exp(-k.cbod_decay * t) * std::exp(-k.cbod_settling * t);
  c[kCbod] = std::min(floor_small(b), 3.0f * cbod);

  const float e = sat * std::exp(-0.1f * k.cbod_decay * cbod) * (1.0f - k.oxygen_demand / 100.0f) *
                  std::exp(-0.05f * nh3_oxidation_o2 * k.ammonium_oxidation * nh4) *
                  std::exp(-0.05f * no2_oxidation_o2 * k.nitrite_oxidation * no2);
  const float x = floor_small(e + k.reaeration / 100.0f * (sat - e));
  c[kOxygen] = std::min({x, sat, 3.0f * o2});

  const float algal_n = algae_n_fraction * algae;
  const float n = orgn + (algal_n * k.respiration - (k.hydrolysis + k.organic_n_settling) * orgn) * t;
  c[kOrganicN] = std::min(floor_small(n), 3.0f * orgn);

  float am = nh4 + (k.hydrolysis * orgn - k.ammonium_oxidation * nh4 +
                    k.benthic_ammonium / (1000.0f * depth) -
                    k.ammonia_preference * algal_n * k.growth) * t;
  am = floor_small(am);
  if (am > 3.0f * nh4 && nh4 > 0.0f) am = 3.0f * nh4;
  c[kAmmonium] = am;

  float ni = floor_small(no2 + (k.ammonium_oxidation * nh4 - k.nitrite_oxidation * no2) * t);
  if (ni > 3.0f * no2 && no2 > 0.0f) ni = 3.0f * no2;
  c[kNitrite] = ni;

  const float na = no3 + (k.nitrite_oxidation * no2 - (1.0f - k.ammonia_preference) * algal_n * k.growth) * t;
  c[kNitrate] = floor_small(std::min(na, 3.0f * no3));

  const float algal_p = algae_p_fraction * algae;
  const float p = orgp + (algal_p * k.respiration - (k.mineralization + k.organic_p_settling) * orgp) * t;
  c[kOrganicP] = std::min(floor_small(p), 3.0f * orgp);

  const float sp = solp + (k.mineralization * orgp + k.benthic_phosphorus / (1000.0f * depth) -
                           algal_p * k.growth) * t;
  c[kSolubleP] = std::min(floor_small(sp), 3.0f * solp);
  return c;
}

// The water held transformed over one day, as option 2 does it.
QualityValues transform_held_water(int32_t r, const QualityValues& h, float depth, float t_water) {
  const float o2 = std::clamp(h[kOxygen], 0.001f, 30.0f);
  const TemperatureFactors tf = temperature_factors(t_water);
  const float light = day_light_factor(r, light_extinction(h[kAlgae]) * depth, 1.0e-5f);
  const KineticRates k = kinetic_rates(r, h, o2, light, tf, 1.0f);
  const float sat = oxygen_saturation;
  QualityValues c{};
  c[kAlgae] = std::max(
      1.0e-5f, h[kAlgae] * (1.0f + k.growth - std::min(1.0f, k.algae_settling / depth) - k.respiration));

  // Small algae, ammonium and nitrite take part at 0.001 mg/L, without their oxygen term.
  const bool algae_low = h[kAlgae] <= 0.001f;
  const bool ammonium_low = h[kAmmonium] <= 0.001f;
  const bool nitrite_low = h[kNitrite] <= 0.001f;
  const float algae = algae_low ? 0.001f : h[kAlgae];
  const float nh4 = ammonium_low ? 0.001f : h[kAmmonium];
  const float no2 = nitrite_low ? 0.001f : h[kNitrite];
  const float algal_oxygen =
      algae_low ? 0.0f : (algae_o2_production * k.growth - algae_o2_uptake * k.respiration) * algae;
  const float ammonium_oxygen = ammonium_low ? 0.0f : nh3_oxidation_o2 * k.ammonium_oxidation * nh4;
  const float nitrite_oxygen = nitrite_low ? 0.0f : no2_oxidation_o2 * k.nitrite_oxidation * no2;
  const float sediment_oxygen = depth > 0.001f ? k.oxygen_demand / (1000.0f * depth) : 0.0f;
  const float algal_n = algae_n_fraction * algae;
  const float algal_p = algae_p_fraction * algae;
  const float orgn = h[kOrganicN], orgp = h[kOrganicP];

  c[kNitrite] = floor_small(no2 + k.ammonium_oxidation * nh4 - k.nitrite_oxidation * no2);
  c[kAmmonium] = floor_small(nh4 + k.hydrolysis * orgn - k.ammonium_oxidation * nh4 +
                             k.benthic_ammonium / (1000.0f * depth) -
                             k.ammonia_preference * algal_n * k.growth);
  // reaeration closes at most the day's deficit
  c[kOxygen] = std::max(1.0e-5f, o2 + std::min(1.0f, k.reaeration) * (sat - o2) + algal_oxygen -
                                     k.cbod_decay * h[kCbod] - sediment_oxygen - ammonium_oxygen -
                                     nitrite_oxygen);
  c[kOrganicN] = std::max(1.0e-5f, orgn + algal_n * k.respiration -
                                       (k.organic_n_settling + k.hydrolysis) * orgn);
  c[kNitrate] = floor_small(h[kNitrate] + k.nitrite_oxidation * no2 -
                            (1.0f - k.ammonia_preference) * algal_n * k.growth);
  c[kOrganicP] = floor_small(orgp + algal_p * k.respiration - (k.mineralization + k.organic_p_settling) * orgp);
  c[kSolubleP] = floor_small(h[kSolubleP] + k.mineralization * orgp +
                             k.benthic_phosphorus / (1000.0f * depth) - algal_p * k.growth);
  c[kCbod] = std::max(1.0e-5f, h[kCbod] * (1.0f - k.cbod_settling - k.cbod_decay));
  return c;
}

void write_quality_line(int32_t r, int32_t s, float f, float water, const QualityValues& in,
                        float mixed_organic_n) {
  OutputFile* out = find_output(FileKey{82});
  if (out == nullptr || !out->is_open()) return;
  const float chla_in = water > 0.001f ? f * route_store(13, s) * 1000.0f / water : 0.0f;
  out->A("REACH").I(r, 4).I(day_loop_index, 5);
  const float values[22] = {reach_air_temperature,  chla_in,
                            rch_chlorophyll_a_conc(r), mixed_organic_n,
                            rch_organic_n_conc(r),  in[kAmmonium],
                            rch_ammonium_conc(r),   in[kNitrite],
                            rch_nitrite_conc(r),    in[kNitrate],
                            rch_nitrate_conc(r),    in[kOrganicP],
                            rch_organic_p_conc(r),  in[kSolubleP],
                            rch_soluble_p_conc(r),  in[kCbod],
                            rch_cbod_conc(r),       oxygen_saturation,
                            in[kOxygen],            rch_dissolved_oxygen_conc(r),
                            route_store(2, s),      channel_travel_time};
  for (float v : values) out->E(v, 12, 4);
  out->end_line();
}

}  // namespace

void simulate_stream_quality_daily() {
  const int32_t r = command_num1;
  const int32_t s = command_num2;
  const float f = 1.0f - command_real;
  const float water = f * route_store(2, s);
  const float held = channel_start_storage;
  const QualityValues in = day_inflow(s, f, water);
  const bool enters = water > kLeastInflow;
  const bool flag = water_quality_output_flag == 1;

  if (!enters && !(held > kLeastHeld)) {
    keep_reach_quality(r, QualityValues{});
    oxygen_saturation = 0.0f;
    if (flag) write_quality_line(r, s, f, water, QualityValues{}, 0.0f);
    return;
  }
  rch_cbod_conc(r) = std::max(rch_cbod_conc(r), 1.0e-6f);
  QualityValues m = held_quality(r);
  if (enters) {
    for (int q = 0; q < kQualityCount; ++q) {
      m[q] = mix(m[q], held, in[q], water);
      if (q != kAlgae) m[q] = floor_small(m[q]);
    }
  }
  const float t_water = routed_water_temperature();
  set_oxygen_saturation(t_water);
  const float depth = channel_flow_depth;
  QualityValues c = m;
  if (depth > 0.0f) {
    const float t = std::min(1.0f, channel_travel_time / 24.0f);
    c = transform_over_travel(r, m, std::max(depth, kLeastDepth), t, t_water);
  }
  concentrate_by_evaporation(c, held + (enters ? water : 0.0f), channel_evaporation);
  keep_reach_quality(r, c);
  if (flag) write_quality_line(r, s, f, water, in, m[kOrganicN]);
}

void simulate_stream_quality_daily_b() {
  const int32_t r = command_num1;
  const int32_t s = command_num2;
  const float f = 1.0f - command_real;
  const float water = f * route_store(2, s);
  const float held = channel_start_storage;
  const bool enters = water > 0.001f;
  if (!enters && !(held > kLeastHeld)) {
    keep_reach_quality(r, QualityValues{});
    oxygen_saturation = 0.0f;
    return;
  }
  const float t = rch_water_temperature(r) > 0.0f ? rch_water_temperature(r) : 0.1f;
  set_oxygen_saturation(t);
  QualityValues c = held_quality(r);
  const float depth = channel_flow_depth;
  if (depth > 0.0f && held > kLeastHeld) c = transform_held_water(r, c, std::max(depth, kLeastDepth), t);
  if (enters) {
    const QualityValues in = day_inflow(s, f, water);
    for (int q = 0; q < kQualityCount; ++q) c[q] = mix(c[q], held, in[q], water);
    rch_water_temperature(r) = mix(t, held, route_store(1, s), water);
  }
  concentrate_by_evaporation(c, held + (enters ? water : 0.0f), channel_evaporation);
  keep_reach_quality(r, c);
}

}  // namespace velk
