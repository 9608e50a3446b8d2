#pragma once
// What the reach routines share among themselves: the channel cross-section and its flow, the
// Muskingum weights, the sub-daily step count and the lists of HRUs irrigated from each reach
// and reservoir.
#include <cstdint>
#include <span>

#include "model_state/arrays.hpp"

namespace velk {

// Element 1 of column j of a two-index array such as route_store (slots by storage): the first
// index is the fastest, so elements 1..slots of the column follow it in memory.
inline float* column_slots(Array2<float>& a, int32_t j, [[maybe_unused]] int32_t slots) {
#if defined(VELK_BOUNDS_CHECK)
  (void)a(slots, j);  // the whole column lies inside the array
#endif
  return &a(1, j);
}

// Main channel of a reach as the flow routines see it: a trapezoid of bottom width bw and side
// slope z up to the bankfull depth db, below a floodplain 5 W wide at its bottom with side
// slopes of 4 horizontal to 1 vertical.
struct ChannelSection {
  float bankfull_depth = 0.0f;  // db (m)
  float top_width = 0.0f;       // W, bankfull top width (m)
  float side_slope = 0.0f;      // z (horizontal per vertical)
  float side_factor = 1.0f;     // sqrt(1 + z^2)
  float length_km = 0.0f;       // L (km)
  float manning_n = 0.0f;
  float slope = 0.0f;           // S (m/m)
  float conductivity = 0.0f;    // K, bed hydraulic conductivity (mm/h)
  float bankfull_area = 0.0f;   // Ab (m2)
  float bottom_width = 0.0f;    // bw (m)
};
// The section of reach r from its channel dimensions and rating table.
ChannelSection channel_section(int32_t r);

// Depth, area, wetted perimeter and top width of a flow.
struct FlowGeometry {
  float depth = 0.0f;
  float area = 0.0f;
  float perimeter = 0.0f;
  float top_width = 0.0f;
};
// The section at a flow depth (the floodplain above bankfull), and its top width alone.
FlowGeometry geometry_at_depth(const ChannelSection& c, float depth);
float top_width_at(const ChannelSection& c, float depth);
// Area over perimeter; 0 when the perimeter is not above `least_perimeter`.
float hydraulic_radius(float area, float perimeter, float least_perimeter = 0.0f);
// Manning flow (m3/s) of the section filled to bankfull.
float bankfull_flow(const ChannelSection& c);
// The first depth of the 0.01 m steps (k x 0.01 m within the channel, db + k x 0.01 m on the
// floodplain once the rate exceeds bankfull flow) whose Manning flow is at least `rate`;
// the flow rises with depth on each branch, so a galloping and halving search finds the same
// step as a linear one. Depths are limited to `depth_step_limit` steps.
FlowGeometry search_flow_depth(const ChannelSection& c, float rate);
inline constexpr int32_t depth_step_limit = 1 << 20;
// Trial k of that search: k x 0.01 m in the channel section, or k x 0.01 m above bankfull on
// the floodplain section.
FlowGeometry depth_trial(const ChannelSection& c, bool floodplain, int32_t k);
// The section holding `volume` m3 spread over the reach length, with its depth in closed form.
FlowGeometry geometry_of_volume(const ChannelSection& c, float volume);

// Muskingum weights of an interval of `dt` h for a reach of storage time 2K = `two_k` h and
// weighting factor `x`.
struct MuskingumCoefficients {
  float c1 = 0.0f, c2 = 0.0f, c3 = 0.0f;
};
MuskingumCoefficients muskingum_coefficients(float two_k, float x, float dt);

// The daily routines' common steps. A dry reach has no flow, storage, velocity or Muskingum
// memory. Bed loss over `hours` h and evaporation (times `evaporation_share`) are taken from
// `storage` and `outflow` in proportion, evaporation only while outflow is left, and added to
// the day's totals. A storage below 10 m3 leaves with the day's `outflow`. The flow at `rate`:
// its depth, area, rate, velocity and travel time (0 without velocity) set for the day.
void set_reach_dry(int32_t r);
void take_daily_losses(const ChannelSection& c, const FlowGeometry& g, float hours,
                       float evaporation_share, float& storage, float& outflow);
void release_small_storage(int32_t r, float outflow);
FlowGeometry set_flow_at_rate(const ChannelSection& c, int32_t r, float rate);

// The sub-daily routines' common steps. The section holding `water` m3 in step k with its
// Manning flow (the step arrays of the section are written). The step's bed loss and, while
// outflow is left, evaporation over `share` h of the step (at most the step's length), taken
// from `outflow` and added to the day's totals; returns both. The step's end storage from its `water` less outflow and losses
// (a shortfall comes off the outflow). The day's storage, outflow and mean section.
struct StepFlow {
  FlowGeometry section;
  float rate = 0.0f;
};
StepFlow route_step_section(const ChannelSection& c, int32_t k, float water);
float take_step_losses(const ChannelSection& c, const FlowGeometry& g, int32_t k, int32_t steps,
                       float share, float& outflow);
void settle_step_storage(int32_t k, float water, float outflow, float losses);
void finish_step_day(int32_t r, int32_t steps);

// Takes `loss` from the storage and the outflow in proportion to them (the storage's share at
// most the storage, the rest at most the outflow); returns what was taken.
float take_in_proportion(float loss, float& storage, float& outflow);
// Evaporation takes water, not what the water carries: the factor by which the concentrations
// of `water` m3 rise when `evaporated` m3 of it leave (1 when nothing or all of it evaporates).
inline float evaporation_concentration(float water, float evaporated) {
  const float left = water - evaporated;
  return evaporated > 0.0f && left > 1.0e-3f ? water / left : 1.0f;
}

// Sub-daily steps of the day; a running count beyond the step arrays ends the run.
int32_t routing_step_count();
// Length of one sub-daily step (h).
float routing_step_hours();
// Puts `depth` mm of irrigation on HRU `hru`: all into its pothole when it has one, else onto
// the land with the runoff share.
void deliver_irrigation(int32_t hru, float depth);
// The day's " AUTOIRR" line of an HRU irrigated from a reach or reservoir: what reached the HRU
// (the whole `depth` for a pothole).
void write_irrigation_line(int32_t hru, int32_t code, int32_t number, float depth);

// True when the reach day routes by sub-daily steps.
bool routing_by_steps();

// Shares of the persistent and less persistent bacteria that survive one sub-daily step at the
// current reach's water temperature and die-off rates.
struct BacteriaSurvival {
  float persistent;
  float less_persistent;
};
BacteriaSurvival bacteria_step_survival();

// The first slot of storage o whose `steps` step columns do not add up to its daily column
// (water and loads summed, the bacteria concentrations weighted by the day's water, within
// float rounding); slot 0 when they all agree.
struct StepMismatch {
  int32_t slot = 0;
  float day = 0.0f;    // the daily column's amount
  float steps = 0.0f;  // the sum of the steps
};
StepMismatch step_column_mismatch(int32_t o, int32_t steps);

// Adds what transfer commands moved to destination j (column j of `moved`) into the inflow
// column `in` and, spread evenly, into its first `steps` step columns; empties column j.
void take_in_transfers(Array2<float>& moved, int32_t j, int32_t in, int32_t steps);

// HRUs whose scheduled or automatic irrigation source is reach r, in HRU order.
std::span<const int32_t> hrus_irrigated_from_reach(int32_t r);
// HRUs whose scheduled or automatic irrigation source is reservoir j, in HRU order.
std::span<const int32_t> hrus_irrigated_from_reservoir(int32_t j);
// Notes a change of the irrigation sources of HRUs first..last (the lists are rebuilt when needed).
void check_irrigation_sources(int32_t first, int32_t last);

// Today's irrigation request of HRU j: mode 0 none, 1 scheduled, 2 automatic (its trigger fired,
// also over a scheduled request), with the source code, source number and runoff ratio of it.
struct IrrigationRequest {
  int mode = 0;
  int32_t code = 0;
  int32_t number = 0;
  float runoff_ratio = 0.0f;
};
IrrigationRequest irrigation_request(int32_t j);
// The automatic-irrigation efficiency of HRU j, which divides every diversion from a reach or a
// reservoir (1 when it is 0 or less, noted once on the console).
float diversion_efficiency(int32_t j);

// The day's sediment outflow of class k (0 sand, silt, clay, small and large aggregates, 5 gravel).
float& class_sediment_out(int k);

// Sediment follows the outflow: the day's sediment (and, by steps, the step sediment) scaled by
// the ratio of the outflow now to `outflow_before`, when the outflow changed.
void scale_sediment_with_outflow(float outflow_before);

// Yang's unit stream power for grains of `d_mm` mm: the critical velocity ratio at shear
// Reynolds number `re`, and log10 of the concentration (ppm by weight) from the grain number
// w d / nu, shear velocity `u`, fall velocity `w`, velocity `v`, slope `s` and ratio `k`.
float yang_critical_ratio(float re);
float yang_log_concentration(float d_mm, float grain_number, float u, float w, float v, float s,
                             float k);

// The channel geometry step of the sediment routines: downcutting of reach r on a day with
// `water` m3 and a flow depth `depth`, when channel degradation is on.
void degrade_channel(int32_t r, float water, float depth);

// Stop the run, naming the reach's (reservoir's) file, when a store the current reach
// (reservoir) command routed today holds a value that is NaN or infinite.
void stop_on_non_finite_reach_day();
void stop_on_non_finite_reservoir_day();

// The element of `rch_month_sums` into which the reach day adds element `day_element` of
// `rch_day_values`; 0 for an element that no month sum takes.
int32_t rch_month_element_of_day(int32_t day_element);

}  // namespace velk
