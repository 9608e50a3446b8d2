// The HRU's shallow and deep aquifers: delayed recharge, groundwater flow, revap, the deep
// return flow, the nitrate and soluble P they carry, and the day's water use.
#include "land_phase/land_phase.hpp"
#include "model_state/model_state.hpp"

namespace velk {

// Runs before the other groundwater routines of the day: it sets the deep recharge, revap,
// groundwater flow and remaining storage that they read.
void compute_shallow_groundwater() {
  const int j = current_hru;
  const float f = hru_recharge_delay_factor(j);
  const float e = hru_baseflow_recession_factor(j);
  const float inflow = transmission_loss_day + pond_seepage_depth_day + wetland_seepage_depth_day +
                       hru_percolation(j) + hru_runon_recharge(j);
  // A negative water use has already entered the aquifer storage the day it was set.
  float r = hru_recharge(j) * f + (1.0f - f) * inflow;
  if (r < 1e-6f) r = 0.0f;
  // The stored recharge is the memory of the delay: with f 0.9, 2 mm from before and 10 mm of
  // inflow give 2.8 mm today.
  hru_recharge(j) = r;
  // The run-on is used up here; left in place it would be counted again on the next call.
  hru_runon_recharge(j) = 0.0f;

  const float deep = Deepfr(j) * r;
  hru_deep_aquifer_storage(j) += deep;
  deep_recharge_day = deep;

  const float h = hru_gw_height(j) * e + r * (1.0f - e) / (800.0f * hru_gw_specific_yield(j) * GWalpha(j) + 1e-6f);
  hru_gw_height(j) = h > 1e-6f ? h : 1e-6f;

  // From here m is the storage after recharge, from which revap is taken first and groundwater
  // flow second.
  float m = SA_ST(j) + r - deep;
  const float q = m > GWQmin(j) ? hru_gw_flow(j) * e + (1.0f - e) * (r - deep) : 0.0f;

  const float v = GWrevap(j) * pet_day;
  if (m < Revapmin(j)) {
    revap_day = 0.0f;
  } else {
    m -= v;
    if (m < Revapmin(j)) {
      // Adding v back restores the storage before revap, so only the water above the threshold is
      // taken: 505 mm, a demand of 8 and a threshold of 500 give 5.
      revap_day = m + v - Revapmin(j);
      m = Revapmin(j);
    } else {
      revap_day = v;
    }
  }

  if (m < GWQmin(j)) {
    SA_ST(j) = m;
    hru_gw_flow(j) = 0.0f;
  } else if (m - q < GWQmin(j)) {
    // Flow stops at the threshold: with m 1003, q 5 and GWQmin 1000, 3 mm flow out and 1000 stay.
    // The reduced flow is also what the next day's recession starts from.
    SA_ST(j) = GWQmin(j);
    hru_gw_flow(j) = m - GWQmin(j);
  } else {
    hru_gw_flow(j) = q;
    SA_ST(j) = m - q;
  }
}

// Today's deep recharge must already be in both deep_recharge_day and the storage, as
// compute_shallow_groundwater leaves them.
void compute_deep_aquifer_flow() {
  const int j = current_hru;
  const float d = hru_deep_recession_factor(j);
  float flow = hru_deep_gw_flow(j) * d + (1.0f - d) * deep_recharge_day;
  // The return flow cannot take more water than the deep aquifer holds.
  const float held = hru_deep_aquifer_storage(j) > 0.0f ? hru_deep_aquifer_storage(j) : 0.0f;
  if (flow > held) flow = held;
  if (flow < 0.0f) flow = 0.0f;
  hru_deep_gw_flow(j) = flow;
  hru_deep_aquifer_storage(j) -= flow;
}

float compute_groundwater_soluble_p() {
  const int j = current_hru;
  // Dividing by 100 turns mm of water times mg/l into kg/ha.
  hru_gw_solp(j) = hru_gw_solp_conc(j) * hru_gw_flow(j) / 100.0f;
  return hru_gw_solp(j);
}

void compute_groundwater_nitrate() {
  const int j = current_hru;
  const float f = hru_recharge_delay_factor(j);
  const float previous = hru_no3_recharge(j) < 1e-6f ? 0.0f : hru_no3_recharge(j);
  // Leached nitrate is delayed with the same factor as the recharge water that carries it.
  hru_no3_recharge(j) = (1.0f - f) * hru_no3_leached(j) + f * previous;
  float n = hru_shallow_aquifer_no3(j) + hru_no3_recharge(j);
  if (n < 1e-6f) n = 0.0f;
  if (SA_ST(j) < 1e-6f) SA_ST(j) = 0.0f;
  if (hru_gw_flow(j) < 1e-6f) hru_gw_flow(j) = 0.0f;
  if (revap_day < 1e-6f) revap_day = 0.0f;
  if (deep_recharge_day < 1e-6f) deep_recharge_day = 0.0f;
  // Storage is already net of the day's losses, so adding them back gives the water the nitrate
  // was mixed in. 10 units in 100 mm give 0.1 per mm, and 5 mm of flow carry 0.5.
  const float water = revap_day + deep_recharge_day + SA_ST(j) + hru_gw_flow(j);
  // With 1 mm of water or less the concentration is set to zero, which also avoids dividing by
  // zero.
  float c = water > 1.0f ? n / water : 0.0f;
  if (c < 1e-6f) c = 0.0f;
  hru_gw_no3(j) = hru_gw_flow(j) * c;
  const float revap_no3 = revap_day * c > 1e-6f ? revap_day * c : 1e-6f;
  const float deep_no3 = deep_recharge_day * c > 1e-6f ? deep_recharge_day * c : 1e-6f;
  float left = n - hru_gw_no3(j) - revap_no3 - deep_no3;
  if (left < 0.0f) left = 0.0f;
  // Decay acts only on what stays in the aquifer, after the day's losses are taken.
  left *= hru_gw_no3_decay_factor(j);
  hru_shallow_aquifer_no3(j) = left > 0.0f ? left : 0.0f;
}

void withdraw_aquifer_water_use() {
  const int j = current_hru;
  const int m = current_month;
  const int s = hru_subbasin(j);
  // The pond use is the subbasin's; each HRU's pond gives its share of it.
  const float pond = pnd_volume(j) - hru_pond_water_use(m, j) * 10000.0f * hru_subbasin_fraction(j);
  pnd_volume(j) = pond > 0.0f ? pond : 0.0f;
  const float area_ha = watershed_ha * sub_watershed_fraction(s);
  // Without area the use has no depth; the pond has still given its share, but both aquifers stay
  // as they are.
  if (area_ha <= 0.0f) {
    hru_shallow_aquifer_addition(j) = 0.0f;
    return;
  }
  // The use becomes a depth over the subbasin: 2 units on 1000 ha are 20000 / 10000 = 2 mm.
  const float v = hru_shallow_water_use(m, j) * 10000.0f / (area_ha * 10.0f);
  if (hru_shallow_water_use(m, j) < 0.0f) {
    // A negative use is an addition: it raises the storage at once and is recorded as a positive
    // depth.
    hru_shallow_aquifer_addition(j) = -v;
    SA_ST(j) += -v;
  } else {
    hru_shallow_aquifer_addition(j) = 0.0f;
    const float left = SA_ST(j) - v;
    SA_ST(j) = left > 0.0f ? left : 0.0f;
  }
  const float deep = hru_deep_aquifer_storage(j) - hru_deep_water_use(m, j) * 10000.0f / (area_ha * 10.0f);
  hru_deep_aquifer_storage(j) = deep > 0.0f ? deep : 0.0f;
}

}  // namespace velk
