// The add, transfer and structure commands: join two hydrographs, move part of a reach's
// outflow or of a reservoir's water to another reach or reservoir, and re-aerate a hydrograph
// passing a weir or drop structure.
#include <algorithm>
#include <bit>
#include <cmath>

#include "model_state/model_state.hpp"
#include "routing/reach_internal.hpp"
#include "routing/routing.hpp"

namespace velk {

namespace {

constexpr int32_t slot_count = 33;
constexpr int32_t water_slot = 2;
constexpr int32_t oxygen_slot = 17;
constexpr int32_t persistent_bacteria_slot = 18;
constexpr int32_t less_persistent_bacteria_slot = 19;

bool is_concentration_slot(int32_t k) {
  return k == persistent_bacteria_slot || k == less_persistent_bacteria_slot;
}

// Flow-weighted mean of two values carried by `wa` and `wb` m3; 0 when they carry 0.1 m3 or less.
float flow_weighted(float xa, float wa, float xb, float wb) {
  const float w = wa + wb;
  return w > 0.1f ? (xa * wa + xb * wb) / w : 0.0f;
}

// Temperature of the step water of two inputs, `wa` and `wb` m3, whose steps hold the
// temperatures `ta` and `tb`. A step at 0 has none of its own (a reach's or a reservoir's steps):
// its water is at its input's day temperature, and an input without either weighs nothing.
// 0 when neither step has its own: the day's temperature then stands for the step.
float step_temperature(float ta, float day_ta, float tb, float day_tb, float wa, float wb) {
  if (ta != 0.0f && tb != 0.0f) return (ta * wa + tb * wb) / (wa + wb);
  if (ta == 0.0f && tb == 0.0f) return 0.0f;
  if (ta == 0.0f) ta = day_ta;
  if (tb == 0.0f) tb = day_tb;
  const float w = (ta != 0.0f ? wa : 0.0f) + (tb != 0.0f ? wb : 0.0f);
  return w > 0.0f ? (ta * wa + tb * wb) / w : 0.0f;
}

// Oxygen (kg) of `water` m3 holding `oxygen` kg at `temperature`, after a structure of
// coefficient `a` (at least 1) has brought it towards saturation; `saturation` gets Cs (mg/L).
float aerated_oxygen(float water, float oxygen, float temperature, float a, float& saturation) {
  saturation = oxygen_saturation_concentration(temperature);
  const float incoming = oxygen * 1000.0f / water;
  return water * std::max(0.0f, saturation - (saturation - incoming) / a) / 1000.0f;
}

// True when month m lies in the months first..last of a transfer rule (wrapping at the year end;
// equal months mean every month).
bool transfer_month(int32_t first, int32_t last, int32_t m) {
  if (first < last) return m >= first && m <= last;
  return m <= last || m >= first;
}

// The amount moved by `rule` out of `available` m3 with parameter p: a fraction, all above a
// residual, or at most p; never more than is available.
float transfer_amount(int32_t rule, float available, float p) {
  float a = 0.0f;
  if (rule == 1) a = available * p;
  if (rule == 2) a = std::max(0.0f, available - p);
  if (rule == 3) a = std::min(available, p);
  return std::min(a, available);
}

// Adds `water` m3 with the loads `load(k)` (slots 3..33; slots 18 and 19 concentrations) into
// the destination column `dest`.
template <class Load>
void add_to_destination(Array2<float>& store, int32_t dest, float water, Load load) {
  const float before = store(water_slot, dest);
  for (int32_t k = 3; k <= slot_count; ++k) {
    if (is_concentration_slot(k))
      store(k, dest) = flow_weighted(store(k, dest), before, load(k), water);
    else
      store(k, dest) += load(k);
  }
  store(water_slot, dest) = before + water;
}

Array2<float>& destination_store(int32_t kind) {
  return kind == 2 ? res_transfer_store : route_transfer_store;
}

// The reach's outflow elements of the day record that a transfer reduces.
constexpr int32_t reach_outflow_elements[] = {2,  6,  9,  11, 13, 15, 17, 19, 21,
                                              23, 25, 27, 29, 38, 39, 40, 41, 42};

void transfer_from_reach(int32_t r, int32_t n, float amount, int32_t dest, int32_t dest_kind) {
  const int32_t s = transfer_source_storage(n);
  const float w = route_store(water_slot, s);
  const float moved = std::min(amount, std::max(w, 0.0f));
  // Share of the source's water that stays: one share for its day, its steps and its record.
  const float u = w > 0.0f ? std::clamp(1.0f - moved / w, 0.0f, 1.0f) : 0.0f;
  const float t = 1.0f - u;

  // The reach's record gives up only what moves of the water its route handed on: before its
  // route it has no record of the day yet, and water cut from another storage is not its own.
  if (transfer_cuts_reach_outflow(n) == 1)
    for (int32_t k : reach_outflow_elements) {
      if (k == 38 || k == 39) continue;  // the bacteria elements hold concentrations
      const int32_t m = rch_month_element_of_day(k);
      if (m > 0) rch_month_sums(m, r) -= t * rch_day_values(k, r);
      rch_day_values(k, r) *= u;
    }
  add_to_destination(destination_store(dest_kind), dest, moved, [&](int32_t k) {
    return is_concentration_slot(k) ? route_store(k, s) : t * route_store(k, s);
  });
  route_store(water_slot, s) = u * std::max(w, 0.0f);
  for (int32_t k = 3; k <= slot_count; ++k)
    if (!is_concentration_slot(k)) route_store(k, s) *= u;
  // The steps lose the same share; their bacteria are amounts and shrink with the water.
  if (routing_by_steps()) {
    const int32_t steps = routing_step_count();
    for (int32_t i = 1; i <= steps; ++i)
      for (int32_t k = water_slot; k <= slot_count; ++k) route_store_step(k, s, i) *= u;
  }
}

// The reservoir's water leaves with its concentrations: each load shrinks with the volume.
void transfer_from_reservoir(int32_t r, float amount, int32_t dest, int32_t dest_kind) {
  const float v = res_volume(r);
  const float share = amount / v;
  auto take = [share](float& load) {
    const float moved = load * share;
    load -= moved;
    return moved;
  };
  float slots[slot_count + 1] = {};
  slots[3] = res_sediment_concentration(r) * amount;
  slots[23] = res_sand_concentration(r) * amount;
  slots[24] = res_silt_concentration(r) * amount;
  slots[25] = res_clay_concentration(r) * amount;
  slots[26] = res_small_aggregate_concentration(r) * amount;
  slots[27] = res_large_aggregate_concentration(r) * amount;
  slots[28] = res_gravel_concentration(r) * amount;
  slots[4] = take(res_organic_n(r));
  slots[5] = take(res_organic_p(r));
  slots[6] = take(res_nitrate(r));
  slots[7] = take(res_mineral_p(r));
  // The pesticide leaves dissolved and sorbed as the reservoir's sediment holds it.
  const float pesticide = take(res_pesticide_water(r));
  const float dissolved =
      1.0f / (res_sediment_concentration(r) * res_pesticide_partition_coefficient(r) * 1.0e6f + 1.0f);
  slots[11] = dissolved * pesticide;
  slots[12] = pesticide - slots[11];
  slots[13] = take(res_chlorophyll_a(r));
  slots[14] = take(res_ammonium(r));
  slots[15] = take(res_nitrite(r));
  res_volume(r) = v - amount;
  // The moved water and loads leave the reservoir as outflow in its lines and sums, and the water
  // in the basin's storage change.
  if (year_index > skip_years) {
    if (basin_day_values.extent() >= 34) basin_day_values(34) -= amount;
    book_reservoir_transfer_out(r, amount, slots);
  }
  add_to_destination(destination_store(dest_kind), dest, amount,
                     [&](int32_t k) { return slots[k]; });
}

}  // namespace

void take_in_transfers(Array2<float>& moved, int32_t j, int32_t in, int32_t steps) {
  const float share = steps > 0 ? 1.0f / static_cast<float>(steps) : 0.0f;
  // Bacteria are concentrations in the day's columns: they mix by volume there and enter the
  // steps as amounts.
  const float inflow_water = route_store(water_slot, in);
  const float moved_water = moved(water_slot, j);
  // Both columns by pointer to their slot 1: slots are the first index, so a column is contiguous.
  float* const into = column_slots(route_store, in, slot_count);
  float* const from = column_slots(moved, j, slot_count);
  // Nothing moved to j (every slot a zero of either sign): what remains of the loop below is the
  // addition of those zeros, which keeps each value but may change the sign of a zero.
  uint32_t moved_bits = 0;
  for (int32_t k = water_slot; k <= slot_count; ++k)
    moved_bits |= std::bit_cast<uint32_t>(from[k - 1]) & 0x7fffffffu;
  if (moved_bits == 0) {
    for (int32_t k = water_slot; k < persistent_bacteria_slot; ++k) into[k - 1] += from[k - 1];
    for (int32_t k = less_persistent_bacteria_slot + 1; k <= slot_count; ++k)
      into[k - 1] += from[k - 1];
    return;
  }
  for (int32_t k = water_slot; k <= slot_count; ++k) {
    const float m = from[k - 1];
    const bool bacteria = is_concentration_slot(k);
    if (bacteria) {
      if (moved_water > 0.0f) into[k - 1] = flow_weighted(into[k - 1], inflow_water, m, moved_water);
    } else {
      into[k - 1] += m;
    }
    if (m == 0.0f) continue;
    const float step_part = bacteria ? m * moved_water * share : m * share;
    for (int32_t i = 1; i <= steps; ++i) route_store_step(k, in, i) += step_part;
    from[k - 1] = 0.0f;
  }
}

float oxygen_saturation_concentration(float temperature) {
  const float k = temperature + 273.15f;
  const float k2 = k * k;
  return std::max(0.0f, std::exp(-139.3441f + 157570.1f / k - 66423080.0f / k2 +
                                 1.2438e10f / (k2 * k) - 8.621949e11f / (k2 * k2)));
}

void add_hydrographs() {
  const int32_t a = command_num1;
  const int32_t b = command_num2;
  const int32_t o = command_out_store;
  // The columns by pointer to their slot 1 (xa[k - 1] is slot k of a).
  const float* const xa = column_slots(route_store, a, slot_count);
  const float* const xb = column_slots(route_store, b, slot_count);
  float* const xo = column_slots(route_store, o, slot_count);
  const float wa = xa[water_slot - 1];
  const float wb = xb[water_slot - 1];
  // The inputs' day temperatures, read before o (which may be one of them) is written.
  const float day_ta = xa[0];
  const float day_tb = xb[0];
  float sums[slot_count + 1] = {};
  for (int32_t k = 2; k <= slot_count; ++k) sums[k] = xa[k - 1] + xb[k - 1];
  sums[1] = flow_weighted(xa[0], wa, xb[0], wb);
  for (int32_t k : {persistent_bacteria_slot, less_persistent_bacteria_slot})
    sums[k] = flow_weighted(xa[k - 1], wa, xb[k - 1], wb);
  sums[water_slot] = std::max(0.0f, sums[water_slot]);
  // The sums are taken before o is written: o may be one of the inputs.
  std::copy(sums + 1, sums + slot_count + 1, xo);

  if (rainfall_runoff_routing_option > 2) {
    const int32_t steps = routing_step_count();
    for (int32_t i = 1; i <= steps; ++i) {
      const float sa = route_store_step(water_slot, a, i);
      const float sb = route_store_step(water_slot, b, i);
      const float t1 = step_temperature(route_store_step(1, a, i), day_ta, route_store_step(1, b, i),
                                        day_tb, sa, sb);
      for (int32_t k = 2; k <= slot_count; ++k)
        route_store_step(k, o, i) = route_store_step(k, a, i) + route_store_step(k, b, i);
      if (sa + sb > 0.1f) route_store_step(1, o, i) = t1;
    }
  }
  // The flow parts are handed on once.
  const int32_t steps = rainfall_runoff_routing_option > 2 ? routing_step_count() : 0;
  for (int32_t k = 29; k <= slot_count; ++k)
    for (int32_t in : {a, b}) {
      if (in == o) continue;
      route_store(k, in) = 0.0f;
      for (int32_t i = 1; i <= steps; ++i) route_store_step(k, in, i) = 0.0f;
    }
}

void transfer_water() {
  const int32_t n = command_num5;
  const int32_t r = command_num1;
  const int32_t dest = command_num3;
  if (!transfer_month(transfer_first_month(n), transfer_last_month(n), current_month)) return;
  const bool from_reservoir = command_out_store == 2;
  // A reach's water: its outflow of the day, or before its route the inflow it is about to route.
  float available = from_reservoir ? res_volume(r) : 86400.0f * rch_day_values(2, r);
  if (!from_reservoir && transfer_before_route(n) == 1)
    available = std::max(route_store(water_slot, transfer_source_storage(n)), 0.0f);
  if (available <= 0.0f) return;
  const float amount = transfer_amount(command_num4, available, command_real);
  if (amount <= 0.0f) return;
  if (from_reservoir)
    transfer_from_reservoir(r, amount, dest, command_num2);
  else
    transfer_from_reach(r, n, amount, dest, command_num2);
}

void aerate_at_structure() {
  const int32_t i = command_num1;
  const int32_t o = command_out_store;
  const float a = std::max(1.0f, command_real);
  float saturation = 0.0f;
  const float w = route_store(water_slot, i);
  float oxygen = 0.0f;
  if (w > 0.001f)
    oxygen = aerated_oxygen(w, route_store(oxygen_slot, i), route_store(1, i), a, saturation);
  for (int32_t k = 1; k <= slot_count; ++k) route_store(k, o) = route_store(k, i);
  route_store(oxygen_slot, o) = oxygen;

  if (rainfall_runoff_routing_option > 2) {
    // A step that carries no temperature of its own (a reach's or a reservoir's steps) holds the
    // day's water: it is aerated at the day's temperature, not at 0 C.
    const float day_temperature = route_store(1, i);
    const int32_t steps = routing_step_count();
    float step_oxygen = 0.0f;
    for (int32_t s = 1; s <= steps; ++s) {
      const float sw = route_store_step(water_slot, i, s);
      const float so = route_store_step(oxygen_slot, i, s);
      const float own = route_store_step(1, i, s);
      const float st = own != 0.0f ? own : day_temperature;
      for (int32_t k = 1; k <= slot_count; ++k) route_store_step(k, o, s) = route_store_step(k, i, s);
      saturation = 0.0f;
      if (sw > 0.0001f) route_store_step(oxygen_slot, o, s) = aerated_oxygen(sw, so, st, a, saturation);
      step_oxygen += route_store_step(oxygen_slot, o, s);
    }
    // The reaches below route the steps: the day hands on what they carry.
    if (routing_by_steps()) route_store(oxygen_slot, o) = step_oxygen;
  }
  oxygen_saturation = saturation;
}

}  // namespace velk
