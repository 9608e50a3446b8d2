// Water taken out of a reach after its routing: irrigation of the HRUs it supplies, then the
// reach's monthly water use; the outflowing sediment follows the outflow, and what the water takes
// with it (nitrogen, phosphorus, pesticide) is booked by day and by step for the reach's record.
#include <algorithm>
#include <cmath>
#include <string>

#include "management/management.hpp"
#include "model_state/model_state.hpp"
#include "platform/system.hpp"
#include "routing/reach_internal.hpp"
#include "routing/routing.hpp"

namespace velk {

// An efficiency of 0 or less would divert without bound: such HRUs divert what they apply.
float diversion_efficiency(int32_t j) {
  const float efficiency = hru_auto_irrigation_efficiency(j);
  if (efficiency > 0.0f) return efficiency;
  static bool warned = false;
  if (!warned) {
    warned = true;
    console_line("HRU " + std::to_string(j) +
                 ": irrigation efficiency of 0 or less taken as 1 (also for any other such HRU)");
  }
  return 1.0f;
}

IrrigationRequest irrigation_request(int32_t j) {
  // Scheduled request, unless the automatic trigger fires.
  int mode = hru_irr_request_flag(j) == 1 ? 1 : 0;
  const float threshold = hru_auto_irrigation_threshold(j);
  if (threshold > 0.0f) {
    const int32_t trigger = hru_auto_irrigation_trigger(j);
    if ((trigger == 1 && hru_water_stress_factor(j) < threshold) ||
        (trigger == 2 && ProfileAWC(j) - sol_sw(j) > threshold))
      mode = 2;
  }
  if (mode == 1)
    return {mode, hru_irrigation_source(j), hru_irrigation_source_number(j),
            hru_irrigation_runoff_ratio(j)};
  return {mode, hru_auto_irrigation_source(j), hru_auto_irrigation_source_number(j),
          hru_auto_irrigation_runoff_ratio(j)};
}

void deliver_irrigation(int32_t hru, float depth) {
  if (pot_fraction(hru) > 1.0e-6f)
    pot_volume(hru) += depth;  // the pothole holds its water in mm over the HRU
  else
    apply_irrigation_to_hru(hru, depth);
}

void write_irrigation_line(int32_t hru, int32_t code, int32_t number, float depth) {
  // a pothole's water never joins the HRU's applied irrigation: its line shows what it received
  const bool pothole = pot_fraction(hru) > 1.0e-6f;
  write_auto_irrigation_line(hru, code, number, pothole ? depth : hru_irrigation_applied(hru));
}

namespace {

// Nitrogen and phosphorus (mg/L) and pesticide (mg/m3) of a reach water.
struct WithdrawnConcentrations {
  float n = 0.0f, p = 0.0f, pesticide = 0.0f;
};

// The water the reach holds at the end of its day.
WithdrawnConcentrations held_concentrations(int32_t r) {
  return {rch_organic_n_conc(r) + rch_ammonium_conc(r) + rch_nitrite_conc(r) + rch_nitrate_conc(r),
          rch_organic_p_conc(r) + rch_soluble_p_conc(r), rch_pest_conc(r)};
}

// The water of the day's outflow, by day.
WithdrawnConcentrations outflow_concentrations(int32_t r) {
  WithdrawnConcentrations c = held_concentrations(r);
  c.pesticide = channel_soluble_pest_conc + channel_sorbed_pest_conc;
  return c;
}

// The water of step k's outflow.
WithdrawnConcentrations step_concentrations(int32_t k) {
  return {rch_step_organic_n_conc(k) + rch_step_ammonium_conc(k) + rch_step_nitrite_conc(k) +
              rch_step_nitrate_conc(k),
          rch_step_organic_p_conc(k) + rch_step_soluble_p_conc(k),
          rch_step_soluble_pesticide_conc(k) + rch_step_sorbed_pesticide_conc(k)};
}

// Books `water` m3 of concentrations c as taken today and, on steps (k above 0), in step k.
void book_withdrawal(float water, const WithdrawnConcentrations& c, int32_t k) {
  if (!(water > 0.0f)) return;
  const float amount[4] = {water, c.n * water / 1000.0f, c.p * water / 1000.0f, c.pesticide * water};
  for (int q = 0; q < 4; ++q) {
    channel_withdrawal(q + 1) += amount[q];
    if (k > 0) rch_step_withdrawal(q + 1, k) += amount[q];
  }
}

// Water taken from what the reach holds: it leaves at the reach's concentrations, on steps at the
// day's end, in the last step.
void take_from_storage(float water) {
  const int32_t n = routing_by_steps() ? routing_step_count() : 0;
  book_withdrawal(water, held_concentrations(command_num1), n);
}

// The outflow has gone from `outflow_before` to `channel_outflow_volume`: by day the difference
// leaves at the outflow's concentrations; on steps every step gives up its share of it in
// proportion to its outflow, so the steps give up what the day does, none below 0.
void take_from_outflow(float outflow_before) {
  const float taken = outflow_before - channel_outflow_volume;
  if (!(taken > 0.0f)) return;
  if (!routing_by_steps()) {
    book_withdrawal(taken, outflow_concentrations(command_num1), 0);
    return;
  }
  const int32_t n = routing_step_count();
  float steps = 0.0f;
  for (int32_t k = 1; k <= n; ++k) steps += rch_step_outflow(k);
  if (!(steps > 0.0f)) return;
  // The steps keep the day's outflow left: an outflow taken whole leaves no step a rounding rest.
  const float kept = std::min(1.0f, channel_outflow_volume / steps);
  for (int32_t k = 1; k <= n; ++k) {
    const float before = rch_step_outflow(k);
    rch_step_outflow(k) = before * kept;
    book_withdrawal(before - rch_step_outflow(k), step_concentrations(k), k);
  }
}

}  // namespace

void scale_sediment_with_outflow(float outflow_before) {
  const float outflow = channel_outflow_volume;
  if (outflow == outflow_before || !(outflow_before > 0.01f)) return;
  const float ratio = outflow / outflow_before;
  channel_sediment_out *= ratio;
  const bool none = channel_sediment_out < 1.0e-6f;
  if (none) channel_sediment_out = 0.0f;
  for (int k = 0; k < 6; ++k) class_sediment_out(k) = none ? 0.0f : class_sediment_out(k) * ratio;
  if (!routing_by_steps()) return;
  const int32_t n = routing_step_count();
  for (int32_t k = 1; k <= n; ++k)
    rch_step_sediment_out(k) = rch_step_outflow(k) > 0.0f ? rch_step_sediment_out(k) * ratio : 0.0f;
}

void irrigate_from_reach() {
  const int32_t r = command_num1;
  const float outflow_before = channel_outflow_volume;
  for (const int32_t j : hrus_irrigated_from_reach(r)) {
    const IrrigationRequest q = irrigation_request(j);
    const int mode = q.mode;
    const int32_t code = q.code;
    const int32_t number = q.number;
    if (code != 1 || number != r) continue;
    irrigation_runoff_fraction = q.runoff_ratio;
    hru_irrigation_applied(j) = 0.0f;
    if (mode == 0) continue;
    const float outflow = channel_outflow_volume;
    const float storage = rch_water_storage(r);
    const float minimum = hru_irr_min_reach_flow(j) * 86400.0f;
    if (!(outflow > minimum) || !(hru_area_ha(j) > 0.0f)) continue;

    const float mm_volume = 10.0f * hru_area_ha(j);  // m3 of 1 mm over the HRU
    const float max_diversion = hru_irrigation_max_diversion(j);
    const float depth_limit =
        max_diversion < 0.0f ? -max_diversion * 10000.0f / mm_volume : max_diversion;
    const float takeable = (outflow + storage - minimum) * hru_irr_max_reach_fraction(j);
    const float available = std::min(takeable / mm_volume, depth_limit);
    float amount = 0.0f;
    if (mode == 1) {
      const float asked = hru_irr_amount(j) < 1.0e-6f ? ProfileAWC(j) : hru_irr_amount(j);
      amount = std::min(asked, available);
    } else {
      amount = std::min(hru_auto_irrigation_max_amount(j), available);
    }
    if (amount > 0.0f) {
      // The diversion is the applied volume over the efficiency, within what may be taken;
      // the HRU gets no more than the diversion delivers.
      const float efficiency = diversion_efficiency(j);
      const float wanted = amount * mm_volume / efficiency;
      const float taken = std::max(0.0f, std::min(takeable, wanted));
      if (taken < wanted) amount *= taken / wanted;
      const float from_storage = std::min(taken, storage);
      rch_water_storage(r) = storage - from_storage;
      take_from_storage(from_storage);
      channel_outflow_volume = std::max(0.0f, outflow - (taken - from_storage));
      take_from_outflow(outflow);
      deliver_irrigation(j, amount);
      if (mode == 1) hru_irr_count(j) += 1;
    }
    write_irrigation_line(j, code, number, amount);
  }
  scale_sediment_with_outflow(outflow_before);
}

void withdraw_reach_water_use() {
  const int32_t r = command_num1;
  const float outflow_before = channel_outflow_volume;
  const float withdrawal = rch_monthly_water_withdrawal(current_month, r) * 10000.0f;
  channel_outflow_volume = std::max(0.0f, outflow_before - withdrawal);
  take_from_outflow(outflow_before);
  scale_sediment_with_outflow(outflow_before);
}

}  // namespace velk
