// Landscape units: the hydrograph of a unit built from its HRUs' day, and the flow parts of a
// hydrograph routed across the HRUs of a receiving unit, where part of the water soaks into the
// soil, fills potholes or recharges the aquifer before the rest runs on.
// Shares of HRUs in a unit are kept under the HRU's watershed number.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "land_phase/land_phase.hpp"
#include "model_state/model_state.hpp"
#include "routing/routing.hpp"

namespace velk {

namespace {

constexpr int32_t slot_count = 33;
constexpr int32_t surface_slot = 29;
constexpr int32_t lateral_slot = 30;
constexpr int32_t drain_slot = 31;
constexpr int32_t groundwater_slot = 32;

// The receiving HRUs of a landscape route: HRU h takes `share(h)` of every routed part.
struct Receivers {
  int32_t first = 0;
  int32_t count = 0;
  bool unit_shares = false;
  int32_t unit = 0;
  float scale = 1.0f;  // shares adding up to more than 1 are scaled down to 1

  float share(int32_t h) const {
    const float f = unit_shares ? unit_hru_fraction(unit, h) : hru_subbasin_fraction(h);
    return f > 1e-9f && hru_area_ha(h) > 0.0f ? f * scale : 0.0f;
  }
};

Receivers receivers_of(int32_t s, int32_t u, int32_t share_switch) {
  Receivers r;
  r.first = sub_first_hru(s);
  r.count = sub_hru_count(s);
  r.unit_shares = share_switch != 0;
  r.unit = u;
  float total = 0.0f;
  for (int32_t h = r.first; h < r.first + r.count; ++h) total += r.share(h);
  if (total > 1.0f) r.scale = 1.0f / total;
  return r;
}

// Overland run-on of `depth` mm onto HRU h: a pothole takes it whole; otherwise the soil takes
// what infiltrates while the water crosses the HRU. Adds the water that leaves the HRU again,
// in m3, into surface, lateral, percolation and drain sums.
void run_on_surface(int32_t h, float depth, float sums[4]) {
  const float volume_per_mm = 10.0f * hru_area_ha(h);
  if (pot_max_volume(h) > 1e-6f) {
    pot_volume(h) += depth;
    return;
  }
  const float speed = std::pow(depth / 24.0f, 0.4f) * std::pow(hru_slope(h), 0.3f) /
                      std::pow(std::max(hru_overland_n(h), 1e-6f), 0.6f) * 3600.0f;
  const float travel_hours = speed > 0.0f ? SlpLgth(h) / speed : 0.0f;
  const float infiltration = std::min(depth, travel_hours * sol_saturated_conductivity(1, h));
  // The soil routine's day values of this HRU: its cracks as they stand, no runoff yet, none of
  // the septic effluent that its own day has already put into the soil, and none of the
  // irrigation a reach or reservoir has set for its next day.
  current_hru = h;
  infiltration_day = infiltration;
  crack_flow_day = 0.0f;
  for (int32_t k = 1; k <= hru_soil_layer_count(h); ++k) crack_flow_day += sol_crack_volume(k, h);
  surq_day = 0.0f;
  hru_lateral_flow(h) = 0.0f;
  hru_percolation(h) = 0.0f;
  tile_flow_day = 0.0f;
  const int32_t septic = hru_septic_status(h);
  const float irrigation = hru_irrigation_applied(h);
  hru_septic_status(h) = 0;
  hru_irrigation_applied(h) = 0.0f;
  percolate_soil_profile();
  hru_septic_status(h) = septic;
  hru_irrigation_applied(h) = irrigation;
  // Under sub-daily runoff the routine also books the practices' seepage of the subbasin, which
  // entered with the subbasin's own day.
  const float seepage =
      rainfall_runoff_routing_option >= 2 ? sub_bmp_seepage_day(hru_subbasin(h)) : 0.0f;
  // Water pushed up out of the saturated profile runs off with the surface part.
  sums[0] += (depth - infiltration + surq_day) * volume_per_mm;
  sums[1] += hru_lateral_flow(h) * volume_per_mm;
  sums[2] += (hru_percolation(h) - seepage) * volume_per_mm;
  sums[3] += tile_flow_day * volume_per_mm;
}

// Lateral run-on of `depth` mm into the soil of HRU h, spread over the layers by thickness;
// returns the water (m3) that the layers cannot hold.
float run_on_lateral(int32_t h, float depth) {
  const int32_t layers = hru_soil_layer_count(h);
  if (layers < 1) return depth * 10.0f * hru_area_ha(h);
  const float profile = sol_depth(layers, h);
  if (profile <= 0.0f) return depth * 10.0f * hru_area_ha(h);
  float excess = 0.0f;
  float top = 0.0f;
  for (int32_t k = 1; k <= layers; ++k) {
    const float w = sol_st(k, h) + depth * (sol_depth(k, h) - top) / profile;
    top = sol_depth(k, h);
    if (w > sol_ul(k, h)) {
      excess += w - sol_ul(k, h);
      sol_st(k, h) = sol_ul(k, h);
    } else {
      sol_st(k, h) = w;
    }
  }
  return excess * 10.0f * hru_area_ha(h);
}

// Enrichment ratio of sediment at concentration c (t/m3).
float enrichment_of(float c) { return std::min(c > 0.01f ? 0.78f * std::pow(c, -0.2468f) : 3.0f, 3.0f); }

}  // namespace

// The unit's column: every slot of each HRU's part of the subbasin column, weighted by the
// HRU's share in the unit against its share in the subbasin, as the water.
void build_routing_unit_hydrograph() {
  const int32_t u = command_num1;
  const int32_t s = command_num2;
  const int32_t o = command_out_store;
  const float area = unit_area_km2(s, u);
  const float subbasin_ha = watershed_ha * sub_watershed_fraction(s);
  for (int32_t k = 1; k <= slot_count; ++k) route_store(k, o) = 0.0f;
  float cover = 0.0f;
  const int32_t first = sub_first_hru(s);
  for (int32_t h = first; h < first + sub_hru_count(s); ++h) {
    const float f = unit_hru_fraction(u, h);
    const float a = 100.0f * area * f;  // the HRU's part of the unit (ha)
    const float in_sums = hru_subbasin_fraction(h) * subbasin_ha;  // its area in the subbasin's sums (ha)
    if (a <= 1e-9f || in_sums <= 0.0f) continue;
    const float part = a / in_sums;
    for (int32_t k = 1; k <= slot_count; ++k) route_store(k, o) += part * hru_day_hydrograph(k, h);
    cover += f * hru_usle_c_factor(h);
  }
  // Temperature and bacteria travel as values per m3 of the water; a unit whose yield is at most
  // the subbasin's no-temperature depth over its area carries none, as the subbasin's column.
  const float water = route_store(2, o);
  const float warm_water = no_temperature_yield_depth * 1000.0f * area;  // mm over km2 in m3
  route_store(1, o) = water > warm_water && water > 0.0f ? route_store(1, o) / water : 0.0f;
  for (int32_t k : {18, 19}) route_store(k, o) = water > 0.1f ? route_store(k, o) / water : 0.0f;
  unit_usle_c(s, u) = cover;
}

RunOnKept route_landscape_flow(int32_t share_switch) {
  RunOnKept kept;
  const int32_t u = command_num1;
  const int32_t src = command_num2;
  const int32_t s = command_num3;
  const int32_t o = command_out_store;
  const float p = std::clamp(command_real, 0.0f, 1.0f);
  const bool route_surface = command_num5 == 0;
  const bool route_lateral = command_flag1 == 0;
  const bool route_groundwater = command_flag2 == 0;
  const bool route_drain = command_flag3 == 0;
  const float unit_area = unit_area_km2(s, u);
  const Receivers to = receivers_of(s, u, share_switch);

  // What is not routed passes on unchanged.
  float x[slot_count + 1] = {};
  for (int32_t k = 1; k <= slot_count; ++k) x[k] = route_store(k, src);
  for (int32_t k = 1; k <= slot_count; ++k) route_store(k, o) = x[k];
  // The source's flow parts are handed on once.
  if (src != o)
    for (int32_t k = surface_slot; k <= slot_count; ++k) route_store(k, src) = 0.0f;
  if (unit_area <= 0.0f || to.count < 1) return kept;

  auto take = [&](int32_t slot, bool routed) {
    if (!routed) return 0.0f;
    const float amount = p * x[slot];
    route_store(slot, o) -= amount;
    route_store(2, o) -= amount;
    return amount;
  };
  auto give = [&](int32_t slot, float amount) {
    route_store(slot, o) += amount;
    route_store(2, o) += amount;
  };

  if (route_surface || route_drain) {
    const float q_surface = take(surface_slot, route_surface);
    const float q_drain = take(drain_slot, route_drain);
    const float q = q_surface + q_drain;
    const float runoff_depth = q / (1000.0f * unit_area);
    const float offered = p * x[3];
    const float capacity = unit_transport_coef(s, u) * 100.0f * std::pow(unit_width(s, u), 1.4f) *
                           std::pow(unit_slope(s, u), 1.4f) * unit_usle_c(s, u) * runoff_depth *
                           unit_usle_k(s, u) * unit_area;
    float delivery = 1.0f;
    float delivered = offered;
    if (offered > capacity) {
      delivered = capacity;
      delivery = capacity / offered;
    }
    enrichment_ratio = enrichment_of(x[3] / (x[2] + 1e-6f));
    delivery = std::min(1.0f, delivery * enrichment_ratio);
    route_store(3, o) += delivered - offered;
    route_store(4, o) -= p * x[4] * (1.0f - delivery);
    route_store(5, o) -= p * x[5] * (1.0f - delivery);

    if (q > 1e-6f) {
      float sums[4] = {};
      float given = 0.0f;
      for (int32_t h = to.first; h < to.first + to.count; ++h) {
        const float f = to.share(h);
        if (f <= 0.0f) continue;
        given += f * q;
        run_on_surface(h, f * q / (10.0f * hru_area_ha(h)), sums);
      }
      const float passed = std::max(0.0f, q - given);
      give(surface_slot, sums[0] + passed);
      give(lateral_slot, sums[1]);
      give(groundwater_slot, sums[2]);
      give(drain_slot, sums[3]);
      kept.surface = q - passed - sums[0] - sums[1] - sums[2] - sums[3];
    } else {
      give(surface_slot, q);
    }
  }

  const float lateral = take(lateral_slot, route_lateral);
  if (lateral > 0.0f) {
    float back = 0.0f;
    float given = 0.0f;
    if (lateral > 1e-9f) {
      for (int32_t h = to.first; h < to.first + to.count; ++h) {
        const float f = to.share(h);
        if (f <= 0.0f) continue;
        given += f * lateral;
        back += run_on_lateral(h, f * lateral / (10.0f * hru_area_ha(h)));
      }
    }
    const float passed = std::max(0.0f, lateral - given);
    give(lateral_slot, back + passed);
    kept.lateral = lateral - passed - back;
  }

  const float groundwater = take(groundwater_slot, route_groundwater);
  if (groundwater > 0.0f) {
    float given = 0.0f;
    if (groundwater > 1e-6f) {
      for (int32_t h = to.first; h < to.first + to.count; ++h) {
        const float f = to.share(h);
        if (f <= 0.0f) continue;
        given += f * groundwater;
        hru_runon_recharge(h) += f * groundwater / (10.0f * hru_area_ha(h));
      }
    }
    give(groundwater_slot, std::max(0.0f, groundwater - given));
    kept.recharge = given;
  }
  return kept;
}

}  // namespace velk
