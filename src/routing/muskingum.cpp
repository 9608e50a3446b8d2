// Muskingum flow routing: the outflow of an interval is a weighted sum of its inflow, the
// previous interval's inflow and the previous interval's outflow, with the weights set by the
// reach's storage time K and the weighting factor X.
#include <algorithm>

#include "input/input.hpp"
#include "model_state/model_state.hpp"
#include "routing/reach_internal.hpp"
#include "routing/routing.hpp"

namespace velk {

namespace {

// 2K (h) from the bankfull and low-flow travel times of reach r and the basin weights.
float storage_time_2k(int32_t r) {
  return 2.0f * (muskingum_weight_bankfull * rch_rating_table(10, r) +
                 muskingum_weight_low * rch_rating_table(13, r));
}

bool first_simulated_day() { return year_index == 1 && day_loop_index == year_first_day; }

}  // namespace

MuskingumCoefficients muskingum_coefficients(float two_k, float x, float dt) {
  MuskingumCoefficients m;
  const float d = dt + two_k * (1.0f - x);
  if (d <= 0.0f) {
    m.c1 = 1.0f;  // no storage time: the interval's inflow leaves in the interval
    return m;
  }
  m.c1 = (dt - two_k * x) / d;
  m.c2 = (dt + two_k * x) / d;
  m.c3 = (two_k * (1.0f - x) - dt) / d;
  return m;
}

void route_flow_muskingum_daily() {
  const int32_t r = command_num1;
  const int32_t s = command_num2;
  // The weights are normalised once and stay so for the rest of the run.
  const float weights = muskingum_weight_bankfull + muskingum_weight_low;
  if (weights > 0.0f) {
    muskingum_weight_bankfull /= weights;
    muskingum_weight_low /= weights;
  }
  const float two_k = storage_time_2k(r);
  const float span = two_k * (1.0f - muskingum_x);
  int32_t intervals = 24;
  float dt = 1.0f;
  if (span >= 24.0f) {
    intervals = 1;
    dt = 24.0f;
  } else if (span >= 12.0f) {
    intervals = 2;
    dt = 12.0f;
  } else if (span >= 6.0f) {
    intervals = 4;
    dt = 6.0f;
  }
  const MuskingumCoefficients m = muskingum_coefficients(two_k, muskingum_x, dt);
  const float parts = static_cast<float>(intervals);
  const float inflow = route_store(2, s) * (1.0f - command_real) / parts;
  const bool first_day = first_simulated_day();
  const ChannelSection c = channel_section(r);
  float outflow_sum = 0.0f;
  for (int32_t i = 1; i <= intervals; ++i) {
    const float rate = (rch_water_storage(r) + inflow) / (86400.0f / parts);
    if (!(rate > 0.0f)) {
      set_reach_dry(r);
      continue;
    }
    const FlowGeometry g = set_flow_at_rate(c, r, rate);
    if (first_day) {
      rch_previous_inflow(r) = rch_water_storage(r);
      rch_previous_outflow(r) = rch_water_storage(r);
    }
    const float water = rch_water_storage(r) + inflow;
    float outflow = std::max(0.0f, m.c1 * inflow + m.c2 * rch_previous_inflow(r) +
                                       m.c3 * rch_previous_outflow(r));
    outflow = std::min(outflow, water);
    float storage = std::max(0.0f, water - outflow);
    take_daily_losses(c, g, dt, 1.0f / parts, storage, outflow);
    rch_water_storage(r) = storage;
    rch_previous_inflow(r) = inflow;
    rch_previous_outflow(r) = outflow;
    outflow_sum += outflow;
  }
  release_small_storage(r, outflow_sum);
}

void route_flow_muskingum_substeps() {
  const int32_t r = command_num1;
  const int32_t s = command_num2;
  const float f = 1.0f - command_real;
  const int32_t n = routing_step_count();
  const float dt = routing_step_hours();
  const MuskingumCoefficients m = muskingum_coefficients(storage_time_2k(r), muskingum_x, dt);
  const bool first_day = first_simulated_day();
  const ChannelSection c = channel_section(r);
  for (int32_t k = 1; k <= n; ++k) {
    const float inflow = route_store_step(2, s, k) * f;
    const float start = k == 1 ? rch_water_storage(r) : rch_step_storage_end(k - 1);
    rch_step_storage_start(k) = start;
    // On the first day the memory starts from the water held, as in the daily routine.
    float outflow = first_day && k == 1
                        ? m.c1 * inflow + (m.c2 + m.c3) * rch_water_storage(r)
                        : m.c1 * inflow + m.c2 * rch_previous_inflow(r) +
                              m.c3 * rch_previous_outflow(r);
    // No more leaves than the step holds, so the losses below stay within the water present.
    outflow = std::min(outflow, std::max(0.0f, start + inflow));
    if (outflow < 1.0e-12f) outflow = 0.0f;
    rch_previous_inflow(r) = inflow;
    rch_previous_outflow(r) = outflow;

    const float water = std::max(start + inflow, 1.0e-14f);
    const StepFlow step = route_step_section(c, k, water);
    if (step.rate > 1.0e-4f) {
      rch_step_travel_time(k) = c.length_km * step.section.area / (3.6f * step.rate);
      channel_travel_time += std::min(rch_step_travel_time(k), dt);
    }
    const float share = std::min(rch_step_travel_time(k), dt);
    const float losses = take_step_losses(c, step.section, k, n, share, outflow);
    settle_step_storage(k, start + inflow, outflow, losses);
  }
  if (n > 0 && rch_step_storage_end(n) < 10.0f) {
    rch_step_outflow(n) += rch_step_storage_end(n);
    rch_step_storage_end(n) = 0.0f;
  }
  finish_step_day(r, n);
}

}  // namespace velk
