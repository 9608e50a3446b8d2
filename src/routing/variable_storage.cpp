// Variable-storage flow routing: the water available in the reach sets a flow rate, the section
// gives its depth and travel time, and a storage coefficient decides what share leaves today;
// bed losses and evaporation are taken from the water that stays and the water that leaves.
#include <algorithm>

#include "model_state/model_state.hpp"
#include "numerics/numerics.hpp"
#include "routing/reach_internal.hpp"
#include "routing/routing.hpp"

namespace velk {

namespace {

// Evaporation width of the daily routines: the bankfull top width while the water stands less
// than the day's evaporation depth `e0` above bankfull, else the top width at the flow depth.
float evaporation_width(const ChannelSection& c, const FlowGeometry& g, float e0) {
  const float rise = g.depth - c.bankfull_depth;
  if (rise > 0.0f && rise < e0) return top_width_at(c, c.bankfull_depth);
  return g.top_width;
}

}  // namespace

void set_reach_dry(int32_t r) {
  channel_flow_rate = 0.0f;
  rch_water_storage(r) = 0.0f;
  rch_velocity_day(r) = 0.0f;
  rch_previous_inflow(r) = 0.0f;
  rch_previous_outflow(r) = 0.0f;
}

void take_daily_losses(const ChannelSection& c, const FlowGeometry& g, float hours,
                       float evaporation_share, float& storage, float& outflow) {
  if (outflow <= 0.0f) return;
  const float loss = hours * c.conductivity * g.perimeter * c.length_km;
  channel_transmission_loss += take_in_proportion(loss, storage, outflow);
  if (outflow <= 0.0f) return;
  const float e0 = channel_evap_coef * pet_day / 1000.0f;
  const float evaporation =
      1000.0f * c.length_km * e0 * evaporation_width(c, g, e0) * evaporation_share;
  channel_evaporation += take_in_proportion(evaporation, storage, outflow);
}

void release_small_storage(int32_t r, float outflow) {
  const float held = std::max(0.0f, rch_water_storage(r));
  const float out = std::max(0.0f, outflow);
  if (held < 10.0f) {
    rch_water_storage(r) = 0.0f;
    channel_outflow_volume = held + out;
  } else {
    rch_water_storage(r) = held;
    channel_outflow_volume = out;
  }
}

FlowGeometry set_flow_at_rate(const ChannelSection& c, int32_t r, float rate) {
  const FlowGeometry g = search_flow_depth(c, rate);
  channel_flow_depth = g.depth;
  channel_flow_area = g.area;
  channel_flow_rate = rate;
  const float velocity = g.area > 0.0f ? rate / g.area : 0.0f;
  rch_velocity_day(r) = velocity;
  channel_travel_time = velocity > 0.0f ? 1000.0f * c.length_km / (3600.0f * velocity) : 0.0f;
  return g;
}

void route_flow_variable_storage_daily() {
  const int32_t r = command_num1;
  const int32_t s = command_num2;
  const float inflow = route_store(2, s) * (1.0f - command_real);
  const float rate = (rch_water_storage(r) + inflow) / 86400.0f;
  float outflow = 0.0f;
  if (!(rate > 0.0f)) {
    channel_flow_depth = 0.0f;
    channel_flow_area = 0.0f;
    set_reach_dry(r);
  } else {
    const ChannelSection c = channel_section(r);
    const FlowGeometry g = set_flow_at_rate(c, r, rate);
    const float coefficient = std::min(1.0f, 48.0f / (24.0f + 2.0f * channel_travel_time));
    const float water = rch_water_storage(r) + inflow;
    outflow = coefficient * water;
    float storage = std::max(0.0f, water - outflow);
    take_daily_losses(c, g, 24.0f, 1.0f, storage, outflow);
    rch_water_storage(r) = storage;
  }
  release_small_storage(r, outflow);
}

StepFlow route_step_section(const ChannelSection& c, int32_t k, float water) {
  StepFlow step;
  step.section = geometry_of_volume(c, water);
  const FlowGeometry& g = step.section;
  const float radius = hydraulic_radius(g.area, g.perimeter, 0.01f);
  step.rate = manning_flow(g.area, radius, c.manning_n, c.slope);
  rch_step_flow_area(k) = g.area;
  rch_step_flow_depth(k) = g.depth;
  rch_step_hydraulic_radius(k) = radius;
  rch_step_flow_rate(k) = step.rate;
  return step;
}

float take_step_losses(const ChannelSection& c, const FlowGeometry& g, int32_t k, int32_t steps,
                       float share, float& outflow) {
  const float loss = std::min(outflow, c.conductivity * g.perimeter * c.length_km * share);
  rch_step_transmission_loss(k) = loss;
  channel_transmission_loss += loss;
  outflow -= loss;
  float evaporation = 0.0f;
  if (outflow > 0.0f) {
    // the step's share of the day's evaporation depth, over the part of the step the water stays
    evaporation = channel_evap_coef * pet_day / static_cast<float>(steps) * c.length_km *
                  g.top_width * share / routing_step_hours();
    evaporation = std::min(std::max(0.0f, evaporation), outflow);
    channel_evaporation += evaporation;
    outflow -= evaporation;
  }
  rch_step_evaporation(k) = evaporation;
  return loss + evaporation;
}

void settle_step_storage(int32_t k, float water, float outflow, float losses) {
  const float end = water - outflow - losses;
  if (end < 0.0f) {
    rch_step_storage_end(k) = 0.0f;
    outflow += end;
    if (outflow < 1.0e-12f) outflow = 0.0f;
  } else {
    rch_step_storage_end(k) = end;
  }
  rch_step_outflow(k) = outflow;
}

void finish_step_day(int32_t r, int32_t steps) {
  if (steps <= 0) return;
  rch_water_storage(r) = rch_step_storage_end(steps);
  float outflow = 0.0f, area = 0.0f, depth = 0.0f, rate = 0.0f;
  for (int32_t k = 1; k <= steps; ++k) {
    outflow += rch_step_outflow(k);
    area += rch_step_flow_area(k);
    depth += rch_step_flow_depth(k);
    rate += rch_step_flow_rate(k);
  }
  const float n = static_cast<float>(steps);
  channel_outflow_volume = outflow;
  channel_flow_area = area / n;
  channel_flow_depth = depth / n;
  channel_flow_rate = rate / n;
}

// Each step routes its start storage and inflow through the section in closed form; a step
// whose section carries no flow keeps its water for the next step.
void route_flow_variable_storage_substeps() {
  const int32_t r = command_num1;
  const int32_t s = command_num2;
  const float f = 1.0f - command_real;
  const int32_t n = routing_step_count();
  const float step_hours = routing_step_hours();
  const ChannelSection c = channel_section(r);
  for (int32_t k = 1; k <= n; ++k) {
    rch_step_transmission_loss(k) = 0.0f;
    rch_step_evaporation(k) = 0.0f;
  }
  for (int32_t k = 1; k <= n; ++k) {
    const float inflow = route_store_step(2, s, k) * f;
    const float start = k == 1 ? rch_water_storage(r) : rch_step_storage_end(k - 1);
    rch_step_storage_start(k) = start;
    const float water = std::max(start + inflow, 1.0e-14f);
    const StepFlow step = route_step_section(c, k, water);
    if (!(step.rate > 0.0f)) {
      rch_step_storage_end(k) = std::max(0.0f, start + inflow);
      continue;
    }
    const float hours = c.length_km * step.section.area / (3.6f * step.rate);
    rch_step_travel_time(k) = hours;
    const float share = std::min(hours, step_hours);
    channel_travel_time += share;
    // storage coefficient of a step of `step_hours`: 2 dt / (2 TT + dt), as 48 / (24 + 2 TT) by day
    float outflow = std::min(1.0f, 2.0f * step_hours / (2.0f * hours + step_hours)) * water;
    if (outflow < 1.0e-12f) outflow = 0.0f;
    const float losses = take_step_losses(c, step.section, k, n, share, outflow);
    settle_step_storage(k, start + inflow, outflow, losses);
  }
  finish_step_day(r, n);
}

}  // namespace velk
