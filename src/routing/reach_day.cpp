// The route command's day of one reach: the day-start reset, flow routing, bank storage and
// transmission loss, sediment, water quality, pesticide, bacteria, withdrawals, and the outflow
// column with the reach's day record and month sums.
#include <algorithm>
#include <array>
#include <string>

#include "model_state/model_state.hpp"
#include "platform/fatal_error.hpp"
#include "routing/reach_internal.hpp"
#include "routing/routing.hpp"
#include "routing/stream_quality_terms.hpp"

namespace velk {

namespace {

// Mean air temperature of the day over the HRUs of subbasin r, weighted by their area shares;
// the reach of a subbasin without HRUs takes the value stored at its own number.
float subbasin_air_temperature(int32_t r) {
  if (r <= sub_first_hru.extent(0) && sub_hru_count(r) > 0) {
    const int32_t first = sub_first_hru(r);
    const int32_t last = std::min(first + sub_hru_count(r) - 1, TMP_AV.extent(0));
    float weighted = 0.0f, shares = 0.0f;
    for (int32_t j = std::max(first, 1); j <= last; ++j) {
      weighted += TMP_AV(j) * hru_subbasin_fraction(j);
      shares += hru_subbasin_fraction(j);
    }
    if (shares > 0.0f) return weighted / shares;
  }
  return TMP_AV(r);
}

// The deep share recharges aquifers from the channel, not from the land: the watershed's day
// counts it in the aquifers' recharge and deep recharge, where the basin's water table meets the
// deep storage it raised.
void book_channel_deep_recharge(float mm) {
  if (year_index <= skip_years || forecast_active_flag != 0 || basin_day_values.extent() < 107) return;
  basin_day_values(106) += mm;
  basin_day_values(107) += mm;
}

// Bank storage of reach r: the storage share of the day's transmission loss enters it, the deep
// share goes to the deep aquifers of the subbasin's HRUs, bank evaporation and return flow
// leave it; the return flow joins the day's outflow.
void route_bank_storage(int32_t r, int32_t steps) {
  float bank = rch_bank_storage(r);
  if (channel_transmission_loss > 0.0f) {
    bank += (1.0f - tloss_deep_fraction) * channel_transmission_loss;
    if (watershed_ha > 1.0e-9f && r <= sub_first_hru.extent(0) && sub_hru_count(r) > 0 &&
        sub_watershed_fraction(r) > 0.0f) {
      const float depth = channel_transmission_loss * tloss_deep_fraction /
                          (10.0f * sub_watershed_fraction(r) * watershed_ha);
      const int32_t first = std::max(sub_first_hru(r), 1);
      const int32_t last =
          std::min(sub_first_hru(r) + sub_hru_count(r) - 1, hru_deep_aquifer_storage.extent(0));
      float recharged = 0.0f;  // mm over the watershed
      for (int32_t j = first; j <= last; ++j) {
        hru_deep_aquifer_storage(j) += depth;
        recharged += depth * hru_watershed_fraction(j);
      }
      book_channel_deep_recharge(recharged);
    }
  }
  revap_day = std::min(pet_day * rch_bank_evaporation_coefficient(r) * ch_length(r) * ch_width(2, r),
                       bank);
  bank -= revap_day;
  channel_bank_return_flow = (1.0f - rch_bank_recession_factor(r)) * bank;
  bank -= channel_bank_return_flow;
  rch_bank_storage(r) = bank;
  channel_outflow_volume += channel_bank_return_flow;
  if (routing_by_steps() && steps > 0) {
    const float share = channel_bank_return_flow / static_cast<float>(steps);
    for (int32_t k = 1; k <= steps; ++k) rch_step_outflow(k) += share;
  }
}

void clear_sediment_out() {
  channel_sediment_out = 0.0f;
  for (int k = 0; k < 6; ++k) class_sediment_out(k) = 0.0f;
}

// Sediment routing switched off for a reach fed by its own subbasin: the inflow passes.
void pass_sediment_through(int32_t s, float f, int32_t steps) {
  clear_sediment_out();
  if (!routing_by_steps()) {
    if (channel_outflow_volume > 0.0f && channel_flow_depth > 0.0f) {
      channel_sediment_out = route_store(3, s) * f;
      for (int k = 0; k < 6; ++k) class_sediment_out(k) = route_store(23 + k, s) * f;
    }
    return;
  }
  float total = 0.0f;
  for (int32_t k = 1; k <= steps; ++k) {
    if (rch_step_outflow(k) > 0.0f && rch_step_flow_depth(k) > 0.0f) {
      rch_step_sediment_out(k) = route_store_step(3, s, k) * f;
      total += rch_step_sediment_out(k);
    }
  }
  channel_sediment_out = total;
  reach_silt_out_day = total;
}

void route_channel_sediment() {
  clear_sediment_out();
  if (routing_by_steps()) {
    route_sediment_substeps();
    return;
  }
  const int32_t r = command_num1;
  switch (rch_sediment_method(r)) {
    case 0: route_sediment_simplified(); break;
    case 1: route_sediment_bagnold(); break;
    case 2: route_sediment_kodoatie(); break;
    case 3: route_sediment_molinas_wu(); break;
    case 4: route_sediment_yang(); break;
    default:
      fatal("", 0,
            "reach " + std::to_string(r) + ": channel sediment method " +
                std::to_string(rch_sediment_method(r)) + " is not one of 0 to 4");
  }
}

// The water of the transmission loss leaves at the reach's concentrations; the bank's share comes
// back with its return flow, the deep share is gone: its nitrogen and phosphorus (kg), by step
// on sub-daily steps.
void book_deep_loss_nutrients(int32_t r, int32_t steps) {
  channel_deep_loss_n = 0.0f;
  channel_deep_loss_p = 0.0f;
  if (!(tloss_deep_fraction > 0.0f) || !(channel_transmission_loss > 0.0f)) return;
  auto book = [](const QualityValues& c, float water) {
    const float kg = water / 1000.0f;  // mg/L over m3
    channel_deep_loss_n += (c[kOrganicN] + c[kAmmonium] + c[kNitrite] + c[kNitrate]) * kg;
    channel_deep_loss_p += (c[kOrganicP] + c[kSolubleP]) * kg;
  };
  if (routing_by_steps()) {
    for (int32_t k = 1; k <= steps; ++k)
      if (rch_step_transmission_loss(k) > 0.0f) book(step_quality(k), rch_step_transmission_loss(k));
  } else {
    book(held_quality(r), channel_transmission_loss);
  }
  channel_deep_loss_n *= tloss_deep_fraction;
  channel_deep_loss_p *= tloss_deep_fraction;
}

void route_water_quality() {
  if (routing_by_steps()) {
    // option 2 has no sub-daily scheme: its reaches mix without losing what they carry
    if (instream_wq_option == 1)
      simulate_stream_quality_substeps();
    else
      route_nutrients_mixing_substeps();
    return;
  }
  if (instream_wq_option == 2) simulate_stream_quality_daily_b();
  if (instream_wq_option == 1) simulate_stream_quality_daily();
  if (instream_wq_option == 0) route_nutrients_mixing_daily();
}

}  // namespace

float& class_sediment_out(int k) {
  static float* const out[6] = {&reach_sand_out_day,        &reach_silt_out_day,
                                &reach_clay_out_day,        &reach_small_aggregate_out_day,
                                &reach_large_aggregate_out_day, &reach_gravel_out_day};
  return *out[k];
}

void route_reach() {
  const int32_t r = command_num1;
  const int32_t s = command_num2;
  const float f = 1.0f - command_real;
  const bool by_steps = routing_by_steps();
  const int32_t steps = by_steps ? routing_step_count() : 0;
  init_reach_day();
  rch_velocity_day(r) = 0.0f;
  rch_depth_day(r) = 0.0f;

  if (channel_routing_method == 0) {
    if (by_steps)
      route_flow_variable_storage_substeps();
    else
      route_flow_variable_storage_daily();
  } else if (channel_routing_method == 1) {
    if (by_steps)
      route_flow_muskingum_substeps();
    else
      route_flow_muskingum_daily();
  } else {
    fatal("", 0,
          "the channel routing method " + std::to_string(channel_routing_method) +
              " is neither 0 (variable storage) nor 1 (Muskingum)");
  }
  rch_depth_day(r) = channel_flow_depth;

  // A reach that retains its outflow keeps the routed water; only the bank return leaves.
  if (rch_retain_outflow_flag(r) == 1) {
    rch_water_storage(r) += channel_outflow_volume;
    channel_outflow_volume = 0.0f;
    for (int32_t k = 1; k <= steps; ++k) rch_step_outflow(k) = 0.0f;
  }
  route_bank_storage(r, steps);

  rch_eroded_organic_n(r) = 0.0f;
  rch_eroded_organic_p(r) = 0.0f;
  for (int e = 55; e <= 59; ++e) rch_day_values(e, r) = 0.0f;
  if (sediment_routing_flag == 0 && s == r)
    pass_sediment_through(s, f, steps);
  else
    route_channel_sediment();

  route_water_quality();
  book_deep_loss_nutrients(r, steps);
  if (by_steps)
    route_pesticide_substeps();
  else
    route_pesticide_daily();
  route_bacteria();
  irrigate_from_reach();
  withdraw_reach_water_use();
  store_reach_column();
  // a pond at the reach's end changes the outflow column; the day record shows what it lets go
  if (rch_weir_pond_flag(r) == 1) route_reach_pond_weir();
  if (rch_pipe_pond_flag(r) == 1) route_reach_pond_pipe();
  record_reach_day();
}

void init_reach_day() {
  const int32_t r = command_num1;
  const int32_t s = command_num2;
  const int32_t o = command_out_store;
  take_in_transfers(route_transfer_store, r, s, routing_by_steps() ? routing_step_count() : 0);
  std::fill_n(column_slots(route_store, o, 33), 33, 0.0f);
  const int32_t extent = rch_step_outflow.extent(0);
  // Only sub-daily routing writes the step rows: a daily run leaves them at zero.
  if (routing_by_steps()) {
    for (int32_t t = 1; t <= extent; ++t)
      for (int k = 1; k <= 33; ++k) route_store_step(k, o, t) = 0.0f;
    for (auto* a : {&rch_step_outflow, &rch_step_storage_end, &rch_step_storage_start,
                    &rch_step_flow_area, &rch_step_flow_depth, &rch_step_flow_rate,
                    &rch_step_travel_time, &rch_step_sediment_out, &rch_step_sediment_storage,
                    &rch_step_algae_conc, &rch_step_organic_n_conc, &rch_step_organic_p_conc,
                    &rch_step_nitrate_conc, &rch_step_soluble_p_conc, &rch_step_ammonium_conc,
                    &rch_step_chlorophyll_conc, &rch_step_nitrite_conc, &rch_step_cbod_conc,
                    &rch_step_oxygen_conc, &rch_step_soluble_pesticide_conc,
                    &rch_step_sorbed_pesticide_conc})
      a->clear();
    rch_step_withdrawal.clear();
  }
  channel_pest_buried = 0.0f;
  channel_pest_diffused = 0.0f;
  channel_withdrawal.clear();
  pet_day = sub_day_pet(r);
  channel_start_storage = rch_water_storage(r);
  rch_velocity_day(r) = 0.0f;
  reach_air_temperature = subbasin_air_temperature(r);
  peak_flow_rate = 0.0f;
  channel_bank_return_flow = 0.0f;
  channel_flow_area = 0.0f;
  for (int e = 55; e <= 59; ++e) rch_day_values(e, r) = 0.0f;
  channel_flow_depth = 0.0f;
  channel_bed_pest_decayed = 0.0f;
  channel_pest_reacted = 0.0f;
  revap_day = 0.0f;
  channel_pest_resuspended = 0.0f;
  channel_evaporation = 0.0f;
  channel_travel_time = 0.0f;
  channel_transmission_loss = 0.0f;
  channel_outflow_volume = 0.0f;
  channel_flow_rate = 0.0f;
  channel_pest_settled = 0.0f;
  channel_soluble_pest_conc = 0.0f;
  channel_sorbed_pest_conc = 0.0f;
  oxygen_saturation = 0.0f;
  channel_pest_volatilized = 0.0f;
  clear_sediment_out();
}

namespace {

// Day element -> month element of the reach month sums.
struct MonthSum {
  int month;
  int day;
};
constexpr MonthSum month_of_day[] = {
    {1, 1},   {2, 2},   {3, 5},   {4, 6},   {5, 7},   {6, 8},   {7, 9},   {8, 10},  {9, 11},
    {10, 3},  {11, 4},  {12, 40}, {13, 41}, {14, 42}, {15, 12}, {16, 13}, {17, 18}, {18, 19},
    {19, 26}, {20, 27}, {21, 28}, {22, 29}, {23, 30}, {24, 31}, {25, 32}, {26, 33}, {27, 34},
    {28, 35}, {29, 36}, {30, 20}, {31, 21}, {32, 14}, {33, 15}, {34, 16}, {35, 17}, {36, 22},
    {37, 23}, {38, 24}, {39, 25}, {40, 38}, {41, 39}, {42, 43}, {43, 44}, {44, 45}, {45, 46},
    {46, 47}, {47, 48}, {48, 49}, {49, 50}, {50, 51}, {51, 52}, {52, 53}, {53, 54}, {54, 55},
    {55, 56}, {56, 57}, {57, 58}, {58, 59}, {59, 61}, {60, 62}, {61, 63}, {62, 64}, {63, 65},
    {64, 66}};

// The month elements are 1..58 in turn: the offset in the day record of each one's day element.
constexpr int month_sum_count = static_cast<int>(std::size(month_of_day));
constexpr std::array<int, month_sum_count> day_offset_of_month = [] {
  std::array<int, month_sum_count> offset{};
  for (const MonthSum& m : month_of_day) offset[static_cast<std::size_t>(m.month - 1)] = m.day - 1;
  return offset;
}();
static_assert([] {
  for (int k = 0; k < month_sum_count; ++k)
    if (month_of_day[k].month != k + 1) return false;
  return true;
}());

// Load (kg) of a concentration (mg/L) in `water` m3.
float load_kg(float concentration, float water) { return concentration * water / 1000.0f; }

// Sediment concentration (mg/L) of `sediment` t in `water` m3; 0 for 0.01 m3 or less.
float sediment_mg_per_l(float sediment, float water) {
  return water > 0.01f ? sediment / water * 1.0e6f : 0.0f;
}

void store_step_outflows(int32_t s, int32_t o, float f, int32_t steps) {
  constexpr int nutrient_slot[9] = {4, 5, 6, 7, 13, 14, 15, 16, 17};
  const Array1<float>* const nutrient_conc[9] = {
      &rch_step_organic_n_conc, &rch_step_organic_p_conc, &rch_step_nitrate_conc,
      &rch_step_soluble_p_conc, &rch_step_chlorophyll_conc, &rch_step_ammonium_conc,
      &rch_step_nitrite_conc,   &rch_step_cbod_conc,        &rch_step_oxygen_conc};
  for (int32_t k = 1; k <= steps; ++k) {
    const float w = rch_step_outflow(k);
    route_store_step(1, o, k) = 0.0f;
    route_store_step(2, o, k) = w;
    route_store_step(3, o, k) = rch_step_sediment_out(k);
    route_store_step(24, o, k) = rch_step_sediment_out(k);  // the steps' sediment counts as silt
    for (int q = 0; q < 9; ++q) {
      const float load = load_kg((*nutrient_conc[q])(k), w);
      route_store_step(nutrient_slot[q], o, k) = load;
      route_store(nutrient_slot[q], o) += load;
    }
    route_store_step(11, o, k) = rch_step_soluble_pesticide_conc(k) * w;
    route_store_step(12, o, k) = rch_step_sorbed_pesticide_conc(k) * w;
    route_store(11, o) += route_store_step(11, o, k);
    route_store(12, o) += route_store_step(12, o, k);
    for (int slot = 8; slot <= 10; ++slot) route_store_step(slot, o, k) = 0.0f;
    // bacteria of the step's outflow (the step concentrations times its water)
    route_store_step(18, o, k) = rch_step_persistent_bacteria(k) * w;
    route_store_step(19, o, k) = rch_step_less_persistent_bacteria(k) * w;
    for (int slot = 20; slot <= 22; ++slot)
      route_store_step(slot, o, k) = route_store_step(slot, s, k) * f;
  }
  // The day's bacteria are those of the steps' water, as a concentration.
  const float water = route_store(2, o);
  for (int slot = 18; slot <= 19; ++slot) {
    float amount = 0.0f;
    for (int32_t k = 1; k <= steps; ++k) amount += route_store_step(slot, o, k);
    route_store(slot, o) = water > 0.0f ? amount / water : 0.0f;
  }
}

// The "output.rch" column of the water the withdrawals take; their nitrogen, phosphorus and
// pesticide follow it.
constexpr int32_t kWithdrawalColumn = 49;

// The step record of reach r from its outflow's step columns.
void record_reach_steps(int32_t r, int32_t s, int32_t o, float f, int32_t steps) {
  if (print_code != 3) return;
  const float seconds = 60.0f * static_cast<float>(step_minutes);
  for (int32_t k = 1; k <= steps; ++k) {
    const float per_second = seconds > 0.0f ? 1.0f / seconds : 0.0f;
    rch_step_values(1, r, k) = route_store_step(2, s, k) * f * per_second;
    rch_step_values(2, r, k) = route_store_step(2, o, k) * per_second;
    rch_step_values(3, r, k) = rch_step_evaporation(k) * per_second;
    rch_step_values(4, r, k) = rch_step_transmission_loss(k) * per_second;
    rch_step_values(5, r, k) = route_store_step(3, s, k) * f;
    rch_step_values(6, r, k) = route_store_step(3, o, k);
    rch_step_values(7, r, k) = sediment_mg_per_l(route_store_step(3, o, k), route_store_step(2, o, k));
    // what the withdrawals took in the step: its water as a rate, its loads as amounts
    rch_step_values(kWithdrawalColumn, r, k) = rch_step_withdrawal(1, k) * per_second;
    for (int q = 2; q <= 4; ++q) rch_step_values(kWithdrawalColumn + q - 1, r, k) = rch_step_withdrawal(q, k);
  }
}

}  // namespace

int32_t rch_month_element_of_day(int32_t day_element) {
  for (const MonthSum& m : month_of_day)
    if (m.day == day_element) return m.month;
  return 0;
}

void store_reach_column() {
  const int32_t r = command_num1;
  const int32_t s = command_num2;
  const int32_t o = command_out_store;
  const float f = 1.0f - command_real;
  const float w = channel_outflow_volume;
  // Slot k of the outflow storage o and of the inflow storage s.
  float* const xo = column_slots(route_store, o, 33);
  const float* const xs = column_slots(route_store, s, 33);
  auto out = [xo](int k) -> float& { return xo[k - 1]; };
  auto in = [xs](int k) { return xs[k - 1]; };

  out(18) = rch_persistent_bacteria_conc(r);
  out(19) = rch_less_persistent_bacteria_conc(r);
  for (int slot = 8; slot <= 10; ++slot) out(slot) = 0.0f;
  out(1) = 0.75f * reach_air_temperature + 5.0f;
  out(2) = w;
  out(3) = channel_sediment_out;
  for (int slot = 20; slot <= 22; ++slot) out(slot) = in(slot) * f;
  for (int k = 0; k < 6; ++k) out(23 + k) = class_sediment_out(k);

  if (routing_by_steps()) {
    for (int slot : {4, 5, 6, 7, 11, 12, 13, 14, 15, 16, 17}) out(slot) = 0.0f;
    store_step_outflows(s, o, f, routing_step_count());
  } else {
    out(4) = load_kg(rch_organic_n_conc(r), w) + rch_eroded_organic_n(r);
    out(5) = load_kg(rch_organic_p_conc(r), w) + rch_eroded_organic_p(r);
    out(6) = load_kg(rch_nitrate_conc(r), w);
    out(7) = load_kg(rch_soluble_p_conc(r), w);
    out(13) = load_kg(rch_chlorophyll_a_conc(r), w);
    out(14) = load_kg(rch_ammonium_conc(r), w);
    out(15) = load_kg(rch_nitrite_conc(r), w);
    out(16) = load_kg(rch_cbod_conc(r), w);
    out(17) = load_kg(rch_dissolved_oxygen_conc(r), w);
    out(11) = channel_soluble_pest_conc * w;
    out(12) = channel_sorbed_pest_conc * w;
  }
}

void record_reach_day() {
  const int32_t r = command_num1;
  const int32_t s = command_num2;
  const int32_t o = command_out_store;
  const float f = 1.0f - command_real;
  // Slot k of the inflow storage s and of the outflow storage o.
  const float* const xs = column_slots(route_store, s, 33);
  const float* const xo = column_slots(route_store, o, 33);
  auto in = [xs](int k) { return xs[k - 1]; };
  auto out = [xo](int k) { return xo[k - 1]; };
  const float w = out(2);
  if (routing_by_steps()) record_reach_steps(r, s, o, f, routing_step_count());

  // The day record: inflow shares, outflow column, process amounts.
  float* const values = column_slots(rch_day_values, r, 62);
  auto day = [values](int e) -> float& { return values[e - 1]; };
  day(1) = in(2) * f / 86400.0f;
  day(2) = w / 86400.0f;
  day(3) = channel_evaporation / 86400.0f;
  day(4) = channel_transmission_loss / 86400.0f;
  day(5) = in(3) * f;
  day(6) = out(3);
  day(7) = std::min(sediment_mg_per_l(out(3), w), 200000.0f);
  constexpr int in_out_slot[11] = {4, 5, 6, 14, 15, 7, 13, 16, 17, 11, 12};
  for (int q = 0; q < 11; ++q) {
    day(8 + 2 * q) = in(in_out_slot[q]) * f;
    day(9 + 2 * q) = out(in_out_slot[q]);
  }
  day(30) = channel_pest_reacted;
  day(31) = channel_pest_volatilized;
  day(32) = channel_pest_settled;
  day(33) = channel_pest_resuspended;
  day(34) = -channel_pest_diffused;
  day(35) = channel_bed_pest_decayed;
  day(36) = channel_pest_buried;
  day(37) = 1000.0f * ch_width(2, r) * ch_length(r) * rch_bed_active_depth(r) * rch_bed_pest_conc(r);
  day(38) = out(18);
  day(39) = out(19);
  for (int q = 0; q < 3; ++q) day(40 + q) = out(20 + q);
  for (int e = 43; e <= 54; ++e) day(e) = 0.0f;
  if (rch_sediment_method(r) != 0) {
    for (int k = 0; k < 6; ++k) {
      day(43 + 2 * k) = in(23 + k) * f;
      day(44 + 2 * k) = out(23 + k);
    }
  } else {
    day(45) = in(3) * f;
    day(46) = out(3);
  }
  day(60) = out(1);
  day(61) = channel_deep_loss_n;
  day(62) = channel_deep_loss_p;
  day(63) = channel_withdrawal(1) / 86400.0f;
  for (int q = 2; q <= 4; ++q) day(62 + q) = channel_withdrawal(q);

  float* const sums = column_slots(rch_month_sums, r, month_sum_count);
  for (int k = 0; k < month_sum_count; ++k) sums[k] += values[day_offset_of_month[k]];
}

}  // namespace velk
