// The cross-section of a reach's main channel and floodplain, its flow by Manning's equation and
// the flow depth at a given rate: shared by the variable-storage and Muskingum routines.
#include <algorithm>
#include <cmath>
#include <string>

#include "model_state/model_state.hpp"
#include "numerics/numerics.hpp"
#include "platform/fatal_error.hpp"
#include "routing/reach_internal.hpp"

namespace velk {

namespace {

constexpr float depth_step = 0.01f;  // trial depths are k x 0.01 m, never sums of 0.01
constexpr float sqrt17 = 4.1231055f;

// The trapezoid filled to `depth` (also above bankfull, where the search needs it).
FlowGeometry channel_geometry(const ChannelSection& c, float depth) {
  FlowGeometry g;
  g.depth = depth;
  g.area = (c.bottom_width + c.side_slope * depth) * depth;
  g.perimeter = c.bottom_width + 2.0f * depth * c.side_factor;
  g.top_width = top_width_at(c, depth);
  return g;
}

// The floodplain flooded `rise` m above bankfull.
FlowGeometry floodplain_geometry(const ChannelSection& c, float rise) {
  FlowGeometry g;
  g.depth = c.bankfull_depth + rise;
  g.area = c.bankfull_area + (5.0f * c.top_width + 4.0f * rise) * rise;
  g.perimeter = c.bottom_width + 2.0f * c.bankfull_depth * c.side_factor + 4.0f * c.top_width +
                2.0f * rise * sqrt17;
  g.top_width = 5.0f * c.top_width + 8.0f * rise;
  return g;
}

}  // namespace

float top_width_at(const ChannelSection& c, float depth) {
  if (depth <= c.bankfull_depth) return c.bottom_width + 2.0f * c.side_slope * depth;
  return 5.0f * c.top_width + 8.0f * (depth - c.bankfull_depth);
}

ChannelSection channel_section(int32_t r) {
  ChannelSection c;
  c.bankfull_depth = ch_depth(r);
  c.top_width = ch_width(2, r);
  c.side_slope = channel_side_slope(r);  // the rating table's, also for narrow channels
  c.side_factor = std::sqrt(1.0f + c.side_slope * c.side_slope);
  c.length_km = ch_length(r);
  c.manning_n = ch_manning_n(2, r);
  c.slope = ch_slope(2, r);
  c.conductivity = ch_conductivity(2, r);
  c.bankfull_area = rch_rating_table(1, r);
  c.bottom_width = rch_rating_table(6, r);
  return c;
}

FlowGeometry geometry_at_depth(const ChannelSection& c, float depth) {
  if (depth > c.bankfull_depth) return floodplain_geometry(c, depth - c.bankfull_depth);
  return channel_geometry(c, depth);
}

float hydraulic_radius(float area, float perimeter, float least_perimeter) {
  return perimeter > least_perimeter ? area / perimeter : 0.0f;
}

float bankfull_flow(const ChannelSection& c) {
  const float perimeter = c.bottom_width + 2.0f * c.bankfull_depth * c.side_factor;
  return manning_flow(c.bankfull_area, hydraulic_radius(c.bankfull_area, perimeter), c.manning_n,
                      c.slope);
}

FlowGeometry depth_trial(const ChannelSection& c, bool floodplain, int32_t k) {
  // Each branch keeps its own section, so the flow rises with every step.
  const float e = static_cast<float>(k) * depth_step;
  return floodplain ? floodplain_geometry(c, e) : channel_geometry(c, e);
}

FlowGeometry search_flow_depth(const ChannelSection& c, float rate) {
  // Above bankfull flow the steps start at the bankfull depth on the floodplain.
  const bool floodplain = rate > bankfull_flow(c);
  auto trial = [&](int32_t k) { return depth_trial(c, floodplain, k); };
  auto carries = [&](const FlowGeometry& g) {
    return manning_flow(g.area, hydraulic_radius(g.area, g.perimeter), c.manning_n, c.slope) >=
           rate;
  };
  // Gallop: `low` never carries the rate, `high` is the next trial.
  FlowGeometry g = trial(1);
  if (carries(g)) return g;
  int32_t low = 1;
  int32_t high = 2;
  for (;;) {
    g = trial(high);
    if (carries(g)) break;
    if (high == depth_step_limit) return g;  // a rate no depth in reach carries (or not finite)
    low = high;
    high = std::min(2 * high, depth_step_limit);
  }
  // Halve: the first step that carries the rate lies in (low, high].
  while (high - low > 1) {
    const int32_t mid = low + (high - low) / 2;
    if (carries(trial(mid)))
      high = mid;
    else
      low = mid;
  }
  return trial(high);
}

FlowGeometry geometry_of_volume(const ChannelSection& c, float volume) {
  const float length_m = 1000.0f * c.length_km;
  const float area = length_m > 0.0f ? volume / length_m : 0.0f;
  float depth = 0.0f;
  if (area <= c.bankfull_area) {
    const float z = c.side_slope;
    const float bw = c.bottom_width;
    if (z > 1.0e-6f)
      depth = std::max(0.0f, std::sqrt(bw * bw / (4.0f * z * z) + area / z) - bw / (2.0f * z));
    else if (bw > 0.0f)
      depth = area / bw;  // a rectangular channel
  } else {
    const float w = c.top_width;
    depth = c.bankfull_depth +
            std::max(0.0f, std::sqrt(0.25f * (area - c.bankfull_area) + 0.390625f * w * w) -
                               0.625f * w);
  }
  FlowGeometry g = geometry_at_depth(c, depth);
  g.area = area;
  return g;
}

float take_in_proportion(float loss, float& storage, float& outflow) {
  const float held = storage + outflow;
  float from_storage = held > 0.0f ? loss * storage / held : 0.0f;
  from_storage = std::min(from_storage, storage);
  storage -= from_storage;
  const float from_outflow = std::min(loss - from_storage, outflow);
  outflow -= from_outflow;
  return from_storage + from_outflow;
}

int32_t routing_step_count() {
  const int32_t extent = rch_step_outflow.extent(0);
  if (steps_per_day > extent)
    fatal("", 0,
          "the day has " + std::to_string(steps_per_day) + " sub-daily steps but the step arrays hold " +
              std::to_string(extent));
  return std::max(steps_per_day, 0);
}

float routing_step_hours() {
  if (step_minutes > 0) return static_cast<float>(step_minutes) / 60.0f;
  return steps_per_day > 0 ? 24.0f / static_cast<float>(steps_per_day) : 24.0f;
}

bool routing_by_steps() { return rainfall_runoff_routing_option == 3; }

}  // namespace velk
