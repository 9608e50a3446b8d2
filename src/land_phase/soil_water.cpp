// Soil water routing of the HRU: the day's infiltration moves down through the layers with
// percolation and lateral flow, septic effluent, crack bypass flow and water above saturation;
// then the water table and the tile drainage.
#include <algorithm>

#include "land_phase/land_phase.hpp"
#include "land_phase/water_helpers.hpp"
#include "model_state/layer_row.hpp"
#include "model_state/model_state.hpp"

namespace velk {
namespace {

// Water pushed out of the top of the profile becomes surface runoff of the day, lagged as the
// generated runoff is: the released share reaches the channel today, the rest is stored.
void send_to_surface_runoff(int j, float water) {
  SURQ_GEN(j) += water;
  const float f = hru_surface_lag_factor(j);
  const float released = f * water;
  surq_day += released;
  if (!subdaily_runoff_option()) {
    float s = hru_surface_lag_store(1, j) + water;
    if (s < 1e-6f) s = 1e-6f;
    hru_surface_lag_store(1, j) = s - released;
  } else if (steps_per_day >= 1) {
    runoff_step_day(steps_per_day) += released;
    hru_step_lag_store(1, j, steps_per_day) += water - released;
  }
}

// Moves up to `amount` (kg/ha) of one nutrient pool from layer `from` to layer `to` (or out of
// the profile when `to` is 0) and returns what moved.
float move_nutrient(Array2<float>& pool, int from, int to, int j, float amount) {
  float moved = amount < pool(from, j) ? amount : pool(from, j);
  if (moved < 0.0f) moved = 0.0f;
  pool(from, j) -= moved;
  if (to > 0) pool(to, j) += moved;
  return moved;
}

// Effluent of the HRU's septic system entering its biozone layer. A working system's N and P
// are loaded by the biozone routine; a failed one is not simulated, so its loads enter here,
// for the push of the excess water to carry them up.
void add_septic_effluent(int ly, int j) {
  const int t = hru_septic_type(j);
  const float w = hru_septic_effluent_depth(j);
  const float f = w / 100.0f;
  sol_st(ly, j) += w;
  if (hru_septic_status(j) != 2) return;
  sol_no3(ly, j) += (septic_db_nitrate(t) + septic_db_nitrite(t)) * f;
  sol_ammonium(ly, j) += septic_db_ammonium(t) * f;
  sol_stable_organic_n(ly, j) += 0.5f * septic_db_organic_n(t) * f;
  sol_fresh_organic_n(ly, j) += 0.5f * septic_db_organic_n(t) * f;
  sol_orgp(ly, j) += 0.5f * septic_db_organic_p(t) * f;
  sol_fop(ly, j) += 0.5f * septic_db_organic_p(t) * f;
  sol_solp(ly, j) += septic_db_phosphate(t) * f;
}

// A failing system pushes water above saturation up from its biozone, with the effluent's
// nutrients; what layer 1 cannot hold surfaces as runoff, its nitrate and soluble P with it.
void push_failing_septic_water(int ly, int j) {
  const int t = hru_septic_type(j);
  const float no3_conc = septic_db_nitrate(t) + septic_db_nitrite(t);
  for (int i = ly; i >= 2; --i) {
    float a = 0.0f;
    if (sol_st(i, j) > sol_ul(i, j)) {
      a = sol_st(i, j) - sol_ul(i, j);
      const float f = a / 100.0f;
      move_nutrient(sol_no3, i, i - 1, j, no3_conc * f);
      move_nutrient(sol_ammonium, i, i - 1, j, septic_db_ammonium(t) * f);
      move_nutrient(sol_stable_organic_n, i, i - 1, j, 0.5f * septic_db_organic_n(t) * f);
      move_nutrient(sol_fresh_organic_n, i, i - 1, j, 0.5f * septic_db_organic_n(t) * f);
      move_nutrient(sol_orgp, i, i - 1, j, 0.5f * septic_db_organic_p(t) * f);
      move_nutrient(sol_fop, i, i - 1, j, 0.5f * septic_db_organic_p(t) * f);
      move_nutrient(sol_solp, i, i - 1, j, septic_db_phosphate(t) * f);
      sol_st(i, j) = sol_ul(i, j);
      sol_st(i - 1, j) += a;
    }
    if (i == 2 && sol_st(1, j) > sol_ul(1, j)) {
      const float b = sol_st(1, j) - sol_ul(1, j);
      sol_st(1, j) = sol_ul(1, j);
      send_to_surface_runoff(j, b);
      hru_surface_no3(j) += move_nutrient(sol_no3, 1, 0, j, no3_conc * b / 100.0f);
      hru_surface_solp(j) += move_nutrient(sol_solp, 1, 0, j, septic_db_phosphate(t) * b / 100.0f);
      if (hru_septic_failure_days(j) == 0) hru_septic_failure_days(j) = 1;
    }
    if (a == 0.0f) break;
  }
}

// Water-table height above the impervious layer (mm) from the profile water, or tracked from
// the day-to-day change of each layer's water.
void update_water_table(int j, int n) {
  const float d = hru_impervious_layer_depth(j);
  if (water_table_depth_method == 0) {
    const float awc = ProfileAWC(j);
    const float sw = sol_sw(j);
    if (sw > awc) {
      const float top = std::max(1.1f * awc, 0.5f * hru_profile_saturation(j)) - awc;
      const float share = top > 0.0f ? (sw - awc) / top : 1.0f;
      tile_water_table_height = d * (share < 1.0f ? share : 1.0f);
    } else {
      tile_water_table_height = 0.0f;  // a profile at or below field capacity has no water table
    }
    return;
  }
  hru_profile_water_previous(j) = sol_sw(j);
  float depth = hru_water_table_depth(j);
  for (int ly = 1; ly <= n; ++ly) {
    depth += (sol_st_previous_day(ly, j) - sol_st(ly, j)) * sol_water_table_factor(ly, j);
    if (depth < 0.0f) depth = 0.0f;
    if (depth > d) depth = d;
    sol_st_previous_day(ly, j) = sol_st(ly, j);
  }
  hru_water_table_depth(j) = depth;
  tile_water_table_height = d - depth;
}

// The tile water is taken from the layers above field capacity, top down; the flow is lowered
// to what they can give.
void take_tile_water(int j, int n) {
  float need = tile_flow_day;
  for (int ly = 1; ly <= n && need > 0.0f; ++ly) {
    const float excess = sol_st(ly, j) - sol_fc(ly, j);
    if (excess <= 0.0f) continue;
    const float x = excess < need ? excess : need;
    sol_st(ly, j) -= x;
    need -= x;
  }
  if (need > 0.0f) {
    tile_flow_day -= need;
    if (tile_flow_day < 0.0f) tile_flow_day = 0.0f;
  }
}

float profile_water(int j, int n) {
  const LayerRow<float> st = LayerColumn(sol_st, j)(sol_st);
  float sum = 0.0f;
  for (int ly = 1; ly <= n; ++ly) sum += st[ly];
  return sum;
}

}  // namespace

void move_saturation_excess(int ly) {
  const int j = current_hru;
  const int n = hru_soil_layer_count(j);
  switch (hru_septic_status(j)) {
    case 0: {
      const float excess = sol_st(ly, j) - sol_ul(ly, j);
      if (excess <= 1e-4f) return;
      sol_st(ly, j) = sol_ul(ly, j);
      if (ly < n) {
        layer_percolation_day += excess;
        return;
      }
      // The bottom layer pushes its excess up through the layers above.
      float carry = excess;
      for (int k = n - 1; k >= 1 && carry > 0.0f; --k) {
        sol_st(k, j) += carry;
        carry = 0.0f;
        if (sol_st(k, j) > sol_ul(k, j)) {
          carry = sol_st(k, j) - sol_ul(k, j);
          sol_st(k, j) = sol_ul(k, j);
        }
      }
      if (carry > 0.0f) {
        // Above layer 1 the water ponds in the pothole, or runs off where there is none.
        if (pot_fraction(j) > 0.0f) {
          pot_volume(j) += carry;
        } else {
          send_to_surface_runoff(j, carry);
        }
      }
      return;
    }
    case 2:
      if (ly == hru_septic_biozone_layer(j) && sol_st(ly, j) > 0.0f) push_failing_septic_water(ly, j);
      return;
    default:
      return;
  }
}

void percolate_soil_profile() {
  const int j = current_hru;
  const int n = hru_soil_layer_count(j);
  float q = hru_irrigation_applied(j) + infiltration_day + pot_seepage(j);
  pot_seepage(j) = 0.0f;
  if (crack_flow_flag == 1) {
    compute_crack_flow();
    q -= bypass_flow_day;
  }
  // the system releases effluent from its first year of operation
  const bool septic_on = hru_septic_status(j) != 0 && current_year >= hru_septic_start_year(j);
  const int biozone = septic_on ? hru_septic_biozone_layer(j) : 0;
  const LayerColumn c(sol_st, j);
  const LayerRow<float> st = c(sol_st);
  const LayerRow<float> fc = c(sol_fc);
  const LayerRow<float> percolation = c(sol_percolation);
  const LayerRow<float> lateral_flow = c(sol_lateral_flow);
  float lateral_total = hru_lateral_flow(j);
  for (int ly = 1; ly <= n; ++ly) {
    st[ly] += q;
    if (ly == biozone && sol_temperature(ly, j) > 0.0f) add_septic_effluent(ly, j);
    const float excess = st[ly] - fc[ly];
    layer_percolation_day = 0.0f;
    layer_lateral_flow_day = 0.0f;
    layer_excess_water = excess;
    float percolated = 0.0f;
    float lateral = 0.0f;
    if (excess > 1e-5f) {
      route_layer_water(ly);
      const float left = st[ly] - layer_percolation_day - layer_lateral_flow_day;
      st[ly] = left > 1e-6f ? left : 1e-6f;
      move_saturation_excess(ly);
      percolated = layer_percolation_day;
      lateral = layer_lateral_flow_day;
    }
    if (ly == n) hru_percolation(j) += percolated;
    percolation[ly] += percolated;
    lateral_total += lateral;
    if (lateral_total < 1e-6f) lateral_total = 0.0f;
    lateral_flow[ly] = lateral < 1e-6f ? 0.0f : lateral;
    q = percolated;
  }
  hru_lateral_flow(j) = lateral_total;
  if (subdaily_runoff_option()) hru_percolation(j) += sub_bmp_seepage_day(hru_subbasin(j));
  sol_sw(j) = profile_water(j, n);
  if (n < 1) return;

  if (sol_temperature(frost_layer(j), j) <= 0.0f) {
    tile_flow_day = 0.0f;
  } else {
    update_water_table(j, n);
    const float d = hru_impervious_layer_depth(j);
    const float drains = hru_tile_depth(j);
    tile_flow_day = 0.0f;
    if (drains > 0.0f && tile_water_table_height > d - drains) {
      if (tile_drain_equation_flag == 1) {
        compute_tile_drainage_spacing();
      } else {
        compute_tile_drainage(d - drains);
        if (tile_flow_day < 0.0f) tile_flow_day = 0.0f;
      }
    }
  }
  // only the tile water changes the layers after the sum above
  if (tile_flow_day > 0.0f) {
    take_tile_water(j, n);
    sol_sw(j) = profile_water(j, n);
  }
}

}  // namespace velk
