// Channel sediment by the simplified stream-power capacity (daily method 0) and by sub-daily
// steps, and the downcutting of the channel that every sediment method ends with.
#include <algorithm>
#include <cmath>
#include <limits>

#include "input/input.hpp"
#include "model_state/model_state.hpp"
#include "platform/system.hpp"
#include "routing/reach_internal.hpp"
#include "routing/routing.hpp"

namespace velk {

namespace {

// Cuts small values to zero instead of raising them to `least`: with 1e-6, 5e-7 becomes 0 and 2e-6
// passes unchanged. Negative results become 0 too, so rounding in a balance cannot leave a
// negative store.
float floor_small(float v, float least) { return v < least ? 0.0f : v; }

// Sediment concentration (t/m3) the flow can carry at velocity `v` by the simplified capacity.
float simplified_capacity(float v) {
  return channel_sediment_coef * std::pow(v, channel_sediment_exponent);
}

// Kinematic viscosity of water (m2/s) at `t` deg C.
float water_viscosity(float t) {
  // At 20 deg C the nested cubic gives 0.00054, then -0.0361, then 1.0297, so about 1.03e-6 m2/s.
  return (((0.0006f - 3.0e-6f * t) * t - 0.0469f) * t + 1.7517f) * 1.0e-6f;
}

// Brownlie's capacity (t/m3) for grains of d m on slope s with hydraulic radius `radius`.
float brownlie_capacity(float v, float d, float s, float radius, float nu) {
  const float grain_reynolds = 1.2845232f * std::sqrt(9.81f * d * d * d) / nu;
  const float y = std::pow(grain_reynolds, -0.6f);
  const float shields = 0.22f * y + 0.06f * std::pow(10.0f, -7.7f * y);
  const float critical = 4.596f * std::pow(shields, 0.5293f) * std::pow(s, -0.1405f) *
                         std::pow(channel_sediment_geo_std, -0.1606f);
  const float froude = v / std::sqrt(16.186502f * d);
  // The negated test also returns 0 for a NaN, and it keeps a negative base out of the fractional
  // power below.
  if (!(froude > critical)) return 0.0f;
  return 9021.82f * std::pow(froude - critical, 1.978f) * std::pow(s, 0.6601f) *
         std::pow(radius / d, -0.3301f) * 1.0e-6f;
}

}  // namespace

// Returns a base-10 logarithm; callers raise 10 to it and scale by a millionth. `grain_number` is
// fall velocity times diameter over viscosity, `u` the shear velocity, `w` the fall velocity and
// `k` the result of yang_critical_ratio.
float yang_log_concentration(float d_mm, float grain_number, float u, float w, float v, float s,
                             float k) {
  float excess = v * s / w - k * s;
  // The logarithm needs a positive excess. At or below the critical velocity the floor makes x
  // equal to -6 instead of undefined.
  if (excess <= 0.0f) excess = 1.0e-6f;
  const float a = std::log10(grain_number);
  const float b = std::log10(u / w);
  const float x = std::log10(excess);
  if (d_mm <= 2.0f)
    return 5.435f - 0.286f * a - 0.457f * b + (1.799f - 0.409f * a - 0.314f * b) * x;
  return 6.681f - 0.633f * a - 4.816f * b + (2.784f - 0.305f * a - 0.282f * b) * x;
}

float yang_critical_ratio(float re) {
  // The floor of 1.2 keeps the divisor positive: log10(1.2) - 0.06 is about 0.019, giving a ratio
  // near 131, whereas an re of about 1.15 would divide by zero. Just below 70 the curve gives
  // about 2.06, close to the constant that follows.
  return re < 70.0f ? 2.5f / (std::log10(std::max(1.2f, re)) - 0.06f) + 0.66f : 2.05f;
}

void degrade_channel(int32_t r, float water, float depth) {
  if (channel_degradation_flag != 1) return;
  // Drop of the reach in metres: slope 0.001 over 5 km gives 5 m. Downcutting stops once the depth
  // has grown by that much.
  const float fall = rch_initial_slope(r) * 1000.0f * rch_initial_length(r);
  if (!(fall > ch_depth(r) - ch_initial_depth(r)) || !(water > 1.4e6f)) return;
  const float deepening = 358.6f * depth * ch_slope(2, r) * rch_erodibility_factor(r);
  ch_depth(r) += deepening;
  ch_width(2, r) = rch_width_depth_ratio(r) * ch_depth(r);
  // Lowering the bed flattens the reach: 0.1 m over 10 km takes 1e-5 off the slope. The floor
  // keeps the slope positive for the roots and powers of the capacity formulas.
  ch_slope(2, r) = std::max(1.0e-4f, ch_slope(2, r) - deepening / (1000.0f * ch_length(r)));
  init_channel_rating(r);
}

void route_sediment_simplified() {
  const int32_t r = command_num1;
  // `command_real` is the share withheld from this reach; 0.2 routes 80 percent of the stored
  // sediment.
  const float inflow = (1.0f - command_real) * route_store(3, command_num2);
  // Without outflow or depth the inflowing sediment stays in the reach.
  if (channel_outflow_volume <= 0.0f || channel_flow_depth <= 0.0f) {
    rch_sediment_storage(r) += inflow;
    return;
  }
  const float water = rch_water_storage(r) + channel_outflow_volume;
  const float sediment_in = inflow + rch_sediment_storage(r);
  if (water <= 0.01f) {
    rch_sediment_storage(r) = sediment_in;
    return;
  }
  peak_flow_rate = rch_peak_rate_factor(r) * channel_flow_rate;
  float v = 0.01f;
  if (channel_flow_depth >= 0.01f && channel_flow_area > 0.0f)
    v = peak_flow_rate / channel_flow_area;
  v = std::min(v, 5.0f);
  // Tonnes the flow could still take up, negative when overloaded: capacity 0.002 t/m3 with 100 t
  // in 100000 m3 leaves 200 - 100 = 100 t.
  float net = (simplified_capacity(v) - sediment_in / water) * water;
  // Zero enters the deposition branch as a deposition of 0, so slow water neither erodes nor
  // settles.
  if (std::fabs(net) < 1.0e-6f || v < channel_sediment_min_velocity) net = 0.0f;

  float reeroded = 0.0f, bed = 0.0f, deposition = 0.0f;
  const float deposit = rch_channel_deposit(r);
  if (net > 1.0e-6f) {
    // The peak factor can reduce erosion here but not raise it, and deposition is not scaled by
    // it.
    const float eroded = std::min(1.0f, rch_peak_rate_factor(r)) * net;
    // Loose deposits go first and at full rate; the bed yields the rest, reduced by its two
    // factors. With 100 t wanted, 40 t deposited and factors 0.1 and 0.5, the bed gives 60 * 0.05
    // = 3 t.
    if (deposit <= eroded) {
      reeroded = deposit;
      bed = (eroded - deposit) * rch_monthly_erodibility_factor(r, current_month) *
            rch_cover_factor(r);
    } else {
      reeroded = eroded;
    }
  } else {
    deposition = -net;
  }
  rch_channel_deposit(r) = floor_small(deposit + deposition - reeroded, 1.0e-6f);
  const float sediment = floor_small(sediment_in + reeroded + bed - deposition, 1.0e-6f);
  const float out = floor_small(std::min(1.0f, channel_outflow_volume / water) * sediment, 1.0e-6f);
  channel_sediment_out = out;
  reach_silt_out_day = out;
  rch_sediment_storage(r) = floor_small(sediment - out, 1.0e-6f);
  rch_day_values(55, r) = 0.0f;
  rch_day_values(56, r) = bed;
  rch_day_values(57, r) = deposition;
  rch_day_values(58, r) = 0.0f;
  // Tonnes per m3 times 1e6 is mg/L; the first return has ruled out a zero outflow.
  rch_day_values(59, r) = out / channel_outflow_volume * 1.0e6f;
  rch_eroded_organic_n(r) = rch_eroded_sediment_organic_n(r) * bed / 1000.0f;
  rch_eroded_organic_p(r) = rch_eroded_sediment_organic_p(r) * bed / 1000.0f;
  degrade_channel(r, water, channel_flow_depth);
}

void route_sediment_substeps() {
  const int32_t r = command_num1;
  const int32_t s = command_num2;
  const float f = 1.0f - command_real;
  const int32_t n = routing_step_count();
  float held = rch_sediment_storage(r);  // sediment in the water before the step
  float day_bed = 0.0f, day_deposition = 0.0f, step_out_sum = 0.0f;
  float ratio = 0.0f;  // Yang's critical velocity ratio of the last step that had one
  for (int32_t i = 1; i <= n; ++i) {
    const float inflow = f * route_store_step(3, s, i);
    const float out_water = rch_step_outflow(i);
    // A step without outflow or depth keeps what it holds and what flows in.
    if (out_water <= 0.0f || rch_step_flow_depth(i) <= 0.0f) {
      held += inflow;
      rch_step_sediment_storage(i) = held;
      rch_sediment_storage(r) = held;
      continue;
    }
    const float water = rch_step_storage_end(i) + out_water;
    const float sediment_in = floor_small(inflow + held, 1.0e-6f);
    if (water <= 0.01f) {
      held = sediment_in;
      rch_step_sediment_storage(i) = held;
      rch_sediment_storage(r) = held;
      continue;
    }
    peak_flow_rate = rch_peak_rate_factor(r) * rch_step_flow_rate(i);
    float v = 0.01f;
    if (rch_step_flow_area(i) >= 0.01f) v = peak_flow_rate / rch_step_flow_area(i);
    v = std::min(v, 5.0f);

    // A model number other than 0, 1 or 2 keeps this at 0, so sediment settles as far as the
    // travel time allows.
    float capacity = 0.0f;
    if (channel_erosion_model == 0) {
      capacity = simplified_capacity(v);
    } else if (channel_erosion_model == 1 || channel_erosion_model == 2) {
      const float d = channel_sediment_d50 / 1000.0f;
      const float slope = ch_slope(2, r);
      const float radius = rch_step_hydraulic_radius(i);
      const float nu = water_viscosity(sub_step_water_temperature(r, i));
      if (channel_erosion_model == 1) {
        capacity = brownlie_capacity(v, d, slope, radius, nu);
      } else {
        const float fall = 16.186502f * d * d / (18.0f * nu);
        const float u = std::sqrt(9.81f * slope * radius);
        const float re = u * d / nu;
        // A NaN keeps the ratio of an earlier step, or 0 before the first one; the message appears
        // once while the counter goes on.
        if (std::isnan(re)) {
          if (yang_error_count++ == 0) console_line("Error in implementing Yang erosion model");
        } else {
          ratio = yang_critical_ratio(re);
        }
        const float log_c =
            yang_log_concentration(channel_sediment_d50, fall * d / nu, u, fall, v, slope, ratio);
        capacity = std::pow(10.0f, log_c) * 1.0e-6f;
        // NaN or infinity, as from a zero diameter or slope, would otherwise spread through the
        // stores into later steps.
        if (!std::isfinite(capacity)) capacity = 0.0f;
      }
    }

    float net = (capacity - sediment_in / water) * water;
    if (std::fabs(net) < 1.0e-6f) net = 0.0f;
    // Share of a day the water needs to pass the reach, at most 1: 20 km at 0.5 m/s takes 40000 s,
    // or 0.46. Uptake and settling are both scaled by it.
    const float travel = std::min(1.0f, ch_length(r) * 1000.0f / (v * 86400.0f));
    const float scaled = travel * net;
    float reeroded = 0.0f, bed = 0.0f, deposition = 0.0f;
    if (net > 1.0e-6f) {
      if (rch_channel_deposit(r) <= scaled) {
        reeroded = rch_channel_deposit(r);
        bed = (scaled - reeroded) * rch_erodibility_factor(r) * rch_cover_factor(r);
        rch_channel_deposit(r) = 0.0f;
      } else {
        reeroded = scaled;
        rch_channel_deposit(r) -= scaled;
      }
    } else {
      deposition = -scaled;
      rch_channel_deposit(r) += deposition;
    }
    const float sediment = floor_small(sediment_in - deposition + reeroded + bed, 1.0e-12f);
    const float out = sediment * std::min(1.0f, out_water / water);
    rch_step_sediment_out(i) = out;
    step_out_sum += out;
    held = floor_small(sediment - out, 1.0e-12f);
    rch_step_sediment_storage(i) = held;
    rch_sediment_storage(r) = held;
    day_bed += bed;
    day_deposition += deposition;
  }

  channel_sediment_out = step_out_sum;
  reach_silt_out_day = step_out_sum;
  rch_day_values(55, r) = 0.0f;
  rch_day_values(56, r) = day_bed;
  rch_day_values(57, r) = day_deposition;
  rch_day_values(58, r) = 0.0f;
  rch_day_values(59, r) = 0.0f;
  const float water = rch_water_storage(r) + channel_outflow_volume;
  const bool flowing = channel_outflow_volume > 0.0f && channel_flow_depth > 0.0f;
  // The loop has already taken step_out_sum from storage, so adding it back restores the balance
  // before the outflows are cleared.
  if ((channel_outflow_volume == 0.0f && channel_flow_depth == 0.0f) || water <= 0.01f) {
    // Nothing leaves a reach this dry: what the steps sent out stays in its water.
    rch_sediment_storage(r) += step_out_sum;
    for (int32_t i = 1; i <= n; ++i) rch_step_sediment_out(i) = 0.0f;
    channel_sediment_out = 0.0f;
    reach_silt_out_day = 0.0f;
    for (int e = 55; e <= 59; ++e) rch_day_values(e, r) = 0.0f;
  }
  // Runs once, with the day's water and depth, so the steps above shared one slope.
  if (flowing || water > 0.01f) degrade_channel(r, water, channel_flow_depth);
}

}  // namespace velk
