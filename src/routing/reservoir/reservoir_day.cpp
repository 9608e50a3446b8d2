// The reservoir command's day: transfers into its inflow, the pass-through before the reservoir
// operates, irrigation from its storage, the water, sediment, nutrient and pesticide balances,
// seepage into the shallow aquifers of its subbasin, the out column (and its sub-daily steps),
// the month sums and the daily "RES" line.
#include <algorithm>
#include <array>
#include <span>

#include "model_state/model_state.hpp"
#include "routing/reach_internal.hpp"
#include "routing/result_lines.hpp"
#include "routing/routing.hpp"

namespace velk {

namespace {

float* const day_values[] = {
    &reservoir_inflow,          &reservoir_outflow,           &reservoir_precipitation,
    &reservoir_evaporation,     &reservoir_seepage,           &reservoir_withdrawal,
    &reservoir_irrigation,      &reservoir_sediment_in,       &reservoir_sediment_out,
    &reservoir_sediment_deposited, &reservoir_surface_area,   &reservoir_sand_in,
    &reservoir_silt_in,         &reservoir_clay_in,           &reservoir_small_aggregate_in,
    &reservoir_large_aggregate_in, &reservoir_gravel_in,      &reservoir_sand_out,
    &reservoir_silt_out,        &reservoir_clay_out,          &reservoir_small_aggregate_out,
    &reservoir_large_aggregate_out, &reservoir_gravel_out,    &reservoir_organic_n_out,
    &reservoir_organic_p_out,   &reservoir_nitrate_out,       &reservoir_mineral_p_out,
    &reservoir_chlorophyll_a_out, &reservoir_nitrite_out,     &reservoir_ammonium_out,
    &reservoir_soluble_pest_in, &reservoir_sorbed_pest_in,    &reservoir_pest_in,
    &reservoir_pest_reacted,    &reservoir_pest_volatilized,  &reservoir_pest_settled,
    &reservoir_pest_resuspended, &reservoir_pest_diffused,    &reservoir_bed_pest_decayed,
    &reservoir_pest_buried,     &reservoir_soluble_pest_out,  &reservoir_sorbed_pest_out};

bool in_operation(int32_t j) {
  return current_year > res_start_year(j) ||
         (current_year == res_start_year(j) && current_month >= res_start_month(j));
}

int32_t step_columns() { return rainfall_runoff_routing_option == 3 ? routing_step_count() : 0; }

// Before its start the reservoir passes its inflow, step columns included.
void pass_inflow_through(int32_t in, int32_t out, int32_t steps) {
  for (int k = 1; k <= 33; ++k) route_store(k, out) = route_store(k, in);
  for (int32_t i = 1; i <= steps; ++i)
    for (int k = 1; k <= 33; ++k) route_store_step(k, out, i) = route_store_step(k, in, i);
}

// Seepage spread in mm over the subbasin's area into the shallow aquifers of its HRUs.
void add_seepage_to_aquifers(int32_t s) {
  if (!(reservoir_seepage > 0.0f) || !(watershed_ha > 0.0f)) return;
  if (s < 1 || s > sub_first_hru.extent(0) || !(sub_watershed_fraction(s) > 0.0f)) return;
  const float depth = reservoir_seepage / (10.0f * watershed_ha * sub_watershed_fraction(s));
  const int32_t first = std::max(sub_first_hru(s), 1);
  const int32_t last = std::min(sub_first_hru(s) + sub_hru_count(s) - 1, SA_ST.extent(0));
  for (int32_t i = first; i <= last; ++i) SA_ST(i) += depth;
}

void fill_out_column(int32_t in, int32_t out, int32_t steps) {
  route_store(2, out) = reservoir_outflow;
  route_store(3, out) = reservoir_sediment_out;
  route_store(4, out) = reservoir_organic_n_out;
  route_store(5, out) = reservoir_organic_p_out;
  route_store(6, out) = reservoir_nitrate_out;
  route_store(7, out) = reservoir_mineral_p_out;
  route_store(11, out) = reservoir_soluble_pest_out;
  route_store(12, out) = reservoir_sorbed_pest_out;
  route_store(13, out) = reservoir_chlorophyll_a_out;
  route_store(14, out) = reservoir_ammonium_out;
  route_store(15, out) = reservoir_nitrite_out;
  for (int k = 18; k <= 22; ++k) route_store(k, out) = route_store(k, in);
  route_store(23, out) = reservoir_sand_out;
  route_store(24, out) = reservoir_silt_out;
  route_store(25, out) = reservoir_clay_out;
  route_store(26, out) = reservoir_small_aggregate_out;
  route_store(27, out) = reservoir_large_aggregate_out;
  route_store(28, out) = reservoir_gravel_out;
  if (steps < 1) return;
  const float share = 1.0f / static_cast<float>(steps);
  for (int32_t i = 1; i <= steps; ++i) {
    for (int k = 1; k <= 33; ++k) route_store_step(k, out, i) = 0.0f;
    route_store_step(2, out, i) = res_step_outflow(i);
    route_store_step(3, out, i) = res_step_sediment_out(i);
    for (int k : {4, 5, 6, 7, 11, 12, 13, 14, 15, 20, 21, 22})
      route_store_step(k, out, i) = route_store(k, out) * share;
    // The bacteria of the step's release at the concentration they pass with.
    for (int k : {18, 19}) route_store_step(k, out, i) = route_store(k, out) * res_step_outflow(i);
    // The classes leave with the steps' sediment, as the day's out column holds them.
    const float day_sediment = route_store(3, out);
    const float sediment_share = day_sediment > 0.0f ? res_step_sediment_out(i) / day_sediment : share;
    for (int k = 23; k <= 28; ++k) route_store_step(k, out, i) = route_store(k, out) * sediment_share;
  }
}

// The water today's water use took out of reservoir j that does not come back in its outflow (m3).
float withdrawal_kept(int32_t j) { return reservoir_withdrawal * (1.0f - res_withdrawal_return_fraction(j)); }

// Mass (kg) over the end-of-day water as mg/L.
float stored_mg_per_l(float kg, int32_t j) { return 1000.0f * kg / (res_volume(j) + 0.1f); }

void add_day_to_sums(int32_t j, int32_t in) {
  auto sum = [j](int e) -> float& { return res_month_sums(e, j); };
  sum(1) += reservoir_inflow / 86400.0f;
  sum(2) += reservoir_outflow / 86400.0f;
  sum(3) += reservoir_sediment_in;
  sum(4) += reservoir_sediment_out;
  sum(5) += res_sediment_concentration(j) * 1.0e6f;
  sum(6) += reservoir_pest_in;
  sum(7) += reservoir_pest_reacted;
  sum(8) += reservoir_pest_volatilized;
  sum(9) += reservoir_pest_settled;
  sum(10) += reservoir_pest_resuspended;
  sum(11) += reservoir_pest_diffused;  // the daily line's sign: + from the bed into the water
  sum(12) += reservoir_bed_pest_decayed;
  sum(13) += reservoir_pest_buried;
  sum(14) += reservoir_soluble_pest_out + reservoir_sorbed_pest_out;
  sum(15) += res_pesticide_water_concentration(j);
  sum(16) += res_pesticide_bed_concentration(j);
  sum(17) += reservoir_evaporation;
  sum(18) += reservoir_seepage;
  sum(19) += reservoir_precipitation;
  sum(20) += reservoir_inflow;
  sum(21) += reservoir_outflow;
  sum(42) += reservoir_irrigation;
  sum(43) += withdrawal_kept(j);
  const float in_out[][2] = {{route_store(4, in), reservoir_organic_n_out},
                             {route_store(5, in), reservoir_organic_p_out},
                             {route_store(6, in), reservoir_nitrate_out},
                             {route_store(15, in), reservoir_nitrite_out},
                             {route_store(14, in), reservoir_ammonium_out},
                             {route_store(7, in), reservoir_mineral_p_out},
                             {route_store(13, in), reservoir_chlorophyll_a_out}};
  for (int q = 0; q < 7; ++q) {
    sum(22 + 2 * q) += in_out[q][0];
    sum(23 + 2 * q) += in_out[q][1];
  }
  const float stored[] = {res_organic_p(j), res_mineral_p(j), res_organic_n(j),
                          res_nitrate(j),   res_nitrite(j),   res_ammonium(j)};
  for (int q = 0; q < 6; ++q) sum(36 + q) += stored_mg_per_l(stored[q], j);
  if (basin_day_values.extent() >= 34) {
    basin_day_values(11) += reservoir_sediment_deposited;
    basin_day_values(34) += reservoir_inflow - reservoir_outflow;
  }
}

// Holds the reservoir's day line until the day's commands are done: the water that transfers
// move out of it today leaves in its outflow.
void hold_res_day_line(int32_t j, int32_t in) {
  const std::array<float, 43> v = {
      res_volume(j),
      reservoir_inflow / 86400.0f,
      reservoir_outflow / 86400.0f,
      reservoir_precipitation,
      reservoir_evaporation,
      reservoir_seepage,
      reservoir_sediment_in,
      reservoir_sediment_out,
      res_sediment_concentration(j) * 1.0e6f,
      route_store(4, in),
      reservoir_organic_n_out,
      stored_mg_per_l(res_organic_n(j), j),
      route_store(5, in),
      reservoir_organic_p_out,
      stored_mg_per_l(res_organic_p(j), j),
      route_store(6, in),
      reservoir_nitrate_out,
      stored_mg_per_l(res_nitrate(j), j),
      route_store(15, in),
      reservoir_nitrite_out,
      stored_mg_per_l(res_nitrite(j), j),
      route_store(14, in),
      reservoir_ammonium_out,
      stored_mg_per_l(res_ammonium(j), j),
      route_store(7, in),
      reservoir_mineral_p_out,
      stored_mg_per_l(res_mineral_p(j), j),
      route_store(13, in),
      reservoir_chlorophyll_a_out,
      res_secchi_depth(j),
      reservoir_pest_in,
      reservoir_pest_reacted,
      reservoir_pest_volatilized,
      reservoir_pest_settled,
      reservoir_pest_resuspended,
      reservoir_pest_diffused,
      reservoir_bed_pest_decayed,
      reservoir_pest_buried,
      reservoir_soluble_pest_out + reservoir_sorbed_pest_out,
      res_pesticide_water_concentration(j),
      res_pesticide_bed_concentration(j),
      reservoir_irrigation,
      withdrawal_kept(j)};
  // Transfers made before the command took their water and loads from the store already.
  for (std::size_t c = 0; c < v.size(); ++c) {
    const auto e = static_cast<int32_t>(c) + 1;
    res_day_line_values(e, j) = v[c] + (e <= res_day_transfer_out.extent(0) ? res_day_transfer_out(e, j) : 0.0f);
  }
  res_day_line_held(j) = 1;
}

// The loads a transfer carries out of the reservoir: the slot of the transfer column, the day
// line's column and the month sum's element of each (pesticide, slots 11 and 12, apart).
struct TransferredLoad {
  int slot, column, element;
};
constexpr TransferredLoad transferred_loads[] = {{3, 8, 4},    {4, 11, 23},  {5, 14, 25},
                                                 {6, 17, 27},  {15, 20, 29}, {14, 23, 31},
                                                 {7, 26, 33},  {13, 29, 35}};

}  // namespace

void init_reservoir_day() {
  const int32_t j = command_num1;
  const int32_t in = command_num2;
  const int32_t out = command_out_store;
  const int32_t steps = step_columns();
  take_in_transfers(res_transfer_store, j, in, steps);
  for (int k = 1; k <= 33; ++k) route_store(k, out) = 0.0f;
  pet_day = sub_day_pet(res_subbasin(j));
  for (float* v : day_values) *v = 0.0f;
  if (route_store(3, in) < 1.0e-6f) route_store(3, in) = 0.0f;
  reservoir_inflow = steps > 0 ? route_store_step(2, in, 1) : route_store(2, in);
  reservoir_sediment_in = steps > 0 ? route_store_step(3, in, 1) : route_store(3, in);
  reservoir_sand_in = route_store(23, in);
  reservoir_silt_in = route_store(24, in);
  reservoir_clay_in = route_store(25, in);
  reservoir_small_aggregate_in = route_store(26, in);
  reservoir_large_aggregate_in = route_store(27, in);
  reservoir_gravel_in = route_store(28, in);
  reservoir_soluble_pest_in = route_store(11, in);
  reservoir_sorbed_pest_in = route_store(12, in);
}

void irrigate_from_reservoir() {
  const int32_t r = command_num1;
  for (const int32_t i : hrus_irrigated_from_reservoir(r)) {
    const IrrigationRequest q = irrigation_request(i);
    if (q.code != 2 || q.number != r) continue;
    irrigation_runoff_fraction = q.runoff_ratio;
    if (q.mode == 0 || !(hru_area_ha(i) > 0.0f)) continue;
    const float mm_volume = 10.0f * hru_area_ha(i);  // m3 of 1 mm over the HRU
    const float held = res_volume(r);
    const float available = held / mm_volume;
    float depth = 0.0f;
    if (q.mode == 1) {
      const float asked = hru_irr_amount(i) < 1.0e-6f ? ProfileAWC(i) : hru_irr_amount(i);
      depth = std::min(asked, available);
    } else {
      depth = std::min(hru_auto_irrigation_max_amount(i), available);
    }
    if (!(depth > 0.0f)) continue;
    // The diversion is the applied volume over the efficiency, within the water held; the HRU
    // gets no more than the diversion delivers.
    const float wanted = depth * mm_volume / diversion_efficiency(i);
    const float taken = std::min(wanted, held);
    if (taken < wanted) depth *= taken / wanted;
    res_volume(r) = std::max(0.0f, held - taken);
    reservoir_irrigation += taken;
    hru_irrigation_applied(i) = 0.0f;
    deliver_irrigation(i, depth);
    hru_irr_amount(i) = depth;
    write_irrigation_line(i, q.code, q.number, depth);
    if (q.mode == 1) hru_irr_count(i) += 1;
  }
}

void route_reservoir() {
  const int32_t j = command_num1;
  const int32_t in = command_num2;
  const int32_t out = command_out_store;
  const int32_t steps = step_columns();
  init_reservoir_day();
  if (!in_operation(j)) {
    pass_inflow_through(in, out, steps);
    return;
  }
  irrigate_from_reservoir();
  if (steps > 0)
    route_reservoir_substeps();
  else
    route_reservoir_day();
  simulate_reservoir_nutrients();
  simulate_reservoir_pesticide();
  add_seepage_to_aquifers(res_subbasin(j));
  fill_out_column(in, out, steps);
  if (year_index <= skip_years) return;
  add_day_to_sums(j, in);
  if (print_code == 1) hold_res_day_line(j, in);
}

void book_reservoir_transfer_out(int32_t j, float amount, std::span<const float, 34> slots) {
  const float pesticide = slots[11] + slots[12];
  res_month_sums(2, j) += amount / 86400.0f;
  res_month_sums(21, j) += amount;
  res_month_sums(14, j) += pesticide;
  for (const TransferredLoad& l : transferred_loads) res_month_sums(l.element, j) += slots[l.slot];
  // Into today's line when the reservoir's command has held it (its volume is then the one
  // before the transfer), else kept until the command holds it.
  const bool held = res_day_line_held(j) == 1;
  Array2<float>& line = held ? res_day_line_values : res_day_transfer_out;
  if (held) line(1, j) -= amount;
  line(3, j) += amount / 86400.0f;
  line(39, j) += pesticide;
  for (const TransferredLoad& l : transferred_loads) line(l.column, j) += slots[l.slot];
}

void write_held_reservoir_day_lines() {
  // In the order of the reservoir commands, as each wrote its line at its command.
  OutputFile* out = reservoir_result_file();
  const int32_t rows = std::min(command_count, icode.extent(0));
  for (int32_t c = 1; c <= rows && icode(c) != 0; ++c) {
    const int32_t j = icode(c) == 3 ? inum1(c) : 0;
    if (j < 1 || j > res_day_line_held.extent(0) || res_day_line_held(j) != 1) continue;
    res_day_line_held(j) = 0;
    if (out == nullptr) continue;
    write_reservoir_line(*out, j, day_of_year,
                         std::span<const float, 43>(&res_day_line_values(1, j), 43), current_year);
  }
  res_day_transfer_out.clear();
}

}  // namespace velk
