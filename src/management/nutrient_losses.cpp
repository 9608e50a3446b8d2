// Nutrients and carbon that leave the soil of an HRU with the day's sediment and water, and the
// quality of its water yield.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "management/management.hpp"
#include "management/plant_soil.hpp"
#include "model_state/layer_row.hpp"
#include "model_state/model_state.hpp"

namespace velk {

namespace {

// Load (kg/ha) that the day's sediment carries of a top-layer pool total (kg/ha) at enrichment
// ratio `ratio`.
float sediment_load(int32_t j, float total, float ratio) {
  // With bulk density 1.3 and depth 10 the weight is 0.13. A pool of 100 at ratio 2, with a
  // sediment yield of 5 from 50 ha, then gives 0.001 * 2 * 100 / 0.13 * 5 / 50 = 0.15. The result
  // is not limited to the pool total, so callers must limit what they remove.
  const float weight = sol_bulk_density(1, j) * sol_depth(1, j) / 100.0f;
  if (weight <= 0.0f || hru_area_ha(j) <= 0.0f) return 0.0f;
  return 0.001f * ratio * total / weight * hru_sediment_yield(j) / hru_area_ha(j);
}

float nitrogen_enrichment(int32_t j) {
  // An HRU's own ratio is used when it exceeds 0.001; otherwise the shared enrichment_ratio
  // applies.
  return hru_nitrogen_enrichment_ratio(j) > 0.001f ? hru_nitrogen_enrichment_ratio(j)
                                                    : enrichment_ratio;
}

float phosphorus_enrichment(int32_t j) {
  return hru_phosphorus_enrichment_ratio(j) > 0.001f ? hru_phosphorus_enrichment_ratio(j)
                                                      : enrichment_ratio;
}

// Takes `amount` from the pools in proportion to each pool's share of `total`; a pool that would
// fall below 0 is emptied and the amount reduced by the deficit, so that the amount returned is
// what the pools lost.
float take_in_proportion(std::initializer_list<float*> pools, float total, float amount) {
  // The total must be the sum of the listed pools. Pools of 60, 30 and 10 with an amount of 10
  // lose 6, 3 and 1. With an amount of 120 the shares exceed the pools by 12, 6 and 2, so all are
  // emptied and 100 is returned.
  if (total <= 0.0f) return 0.0f;
  float taken = amount;
  for (float* pool : pools) {
    const float share = *pool / total * amount;
    if (share > *pool) {
      taken -= share - *pool;
      *pool = 0.0f;
    } else {
      *pool -= share;
    }
  }
  return taken;
}

}  // namespace

void compute_sediment_organic_n_loss(int32_t) {
  const int32_t j = current_hru;
  const float total = sol_stable_organic_n(1, j) + sol_active_organic_n(1, j) +
                      sol_fresh_organic_n(1, j);
  // This is the load the sediment could carry; it is replaced below by what the pools really gave
  // up, so the reported yield matches the soil's loss.
  float yield = sediment_load(j, total, nitrogen_enrichment(j));
  if (total > 1e-6f) {
    yield = take_in_proportion({&sol_active_organic_n(1, j), &sol_stable_organic_n(1, j),
                                &sol_fresh_organic_n(1, j)},
                               total, yield);
  }
  hru_organic_n_yield(j) = yield;
}

void compute_sediment_organic_loss_simple(int32_t) {
  const int32_t j = current_hru;
  // the humus N is held as a percentage of the soil mass
  const float mass = carbon_layer_mass(1, j, sol_depth(1, j));
  // This is a local amount converted from a percentage: 0.1% of a mass of 2,000,000 is 2000. The
  // loss taken from it reaches the model state only through the conversion back below.
  float humus_n = sol_organic_nitrogen_percent(1, j) / 100.0f * mass;
  const float total = humus_n + sol_fresh_organic_n(1, j) + sol_manure_nitrogen(1, j);
  float yield = sediment_load(j, total, nitrogen_enrichment(j));
  if (total > 1e-6f) {
    yield = take_in_proportion({&humus_n, &sol_fresh_organic_n(1, j), &sol_manure_nitrogen(1, j)},
                               total, yield);
    if (mass > 0.0f) sol_organic_nitrogen_percent(1, j) = 100.0f * humus_n / mass;
  }
  hru_organic_n_yield(j) = yield;
}

// Nitrogen leaves first, in proportion to the pools. The eroded share of the soil then reduces the
// carbon pools, and microbial carbon is finally routed through the layers with the water, starting
// from the top layer's already reduced carbon.
void compute_sediment_organic_loss_pools(int32_t) {
  const int32_t j = current_hru;
  const float total = sol_LSN(1, j) + sol_LMN(1, j) + sol_HPN(1, j) + sol_HSN(1, j);
  float yield = sediment_load(j, total, nitrogen_enrichment(j));
  if (total > 1e-6f) {
    yield = take_in_proportion(
        {&sol_LSN(1, j), &sol_LMN(1, j), &sol_HPN(1, j), &sol_HSN(1, j)}, total, yield);
  }
  hru_organic_n_yield(j) = yield;

  // share of the top layer's soil eroded today, at most 0.9
  const float sediment = hru_area_ha(j) > 0.0f ? hru_sediment_yield(j) / hru_area_ha(j) : 0.0f;
  // With depth 10, bulk density 1.3 and no rock fragments this is 130, so a sediment yield of 13
  // per hectare erodes a share of 0.1.
  const float soil = (1.0f - sol_rock_fragments(1, j) / 100.0f) * 1e7f * sol_depth(1, j) /
                     1000.0f * sol_bulk_density(1, j) / 1000.0f;
  const float g = soil > 0.0f ? std::min(0.9f, sediment / soil) : 0.0f;
  // Must be summed before the pools shrink, because the carbon lost with sediment is the eroded
  // share of this earlier amount.
  const float carbon_before = sol_HPC(1, j) + sol_HSC(1, j) + sol_LMC(1, j) + sol_LSC(1, j);
  for (float* pool : {&sol_LS(1, j), &sol_LM(1, j), &sol_structural_litter_lignin(1, j),
                      &sol_LSC(1, j), &sol_LMC(1, j), &sol_structural_litter_lignin_carbon(1, j),
                      &sol_HSC(1, j), &sol_HPC(1, j)}) {
    *pool *= 1.0f - g;
  }
  // Derived again after both terms were scaled, so that the two carbon parts still add up to
  // sol_LSC.
  sol_structural_litter_nonlignin_carbon(1, j) =
      sol_LSC(1, j) - sol_structural_litter_lignin_carbon(1, j);

  // microbial carbon of the top layer moves with the water and the sediment
  const bool mobile = sol_BMC(1, j) > 0.01f;
  float water_carbon = 0.0f;  // with surface runoff and lateral flow
  float carbon_in = 0.0f;     // percolating into the next layer
  float sediment_microbial = 0.0f;
  const float surface = SURQ_GEN(j);
  const float lateral1 = sol_lateral_flow(1, j);
  const float percolation1 = sol_percolation(1, j);
  const float flow = surface + lateral1;
  if (mobile && flow + percolation1 > 1e-10f) {
    const float c1 = sol_LSC(1, j) + sol_LMC(1, j) + sol_HSC(1, j) + sol_HPC(1, j) + sol_BMC(1, j);
    // Pore space left above the wilting point; the floor keeps the storage used as a divisor
    // positive. Adding a tenth of the carbon below represents sorption, which slows the loss.
    float x1 = sol_porosity(1, j) * sol_depth(1, j) - sol_wilting_point(1, j);
    if (x1 <= 0.0f) x1 = 0.01f;
    const float xx = x1 + 0.1f * c1;
    const float lost = (1.0f - std::exp(-(flow + percolation1) / xx)) * sol_BMC(1, j);
    // Runoff and lateral flow carry half the concentration of percolating water, and the divisor
    // is weighted to match. With flow 20, percolation 10 and a loss of 4 it is 4 / 20 = 0.2,
    // giving 2 to each path and 4 in all.
    const float concentration = lost / (percolation1 + 0.5f * flow);
    water_carbon = 0.5f * flow * concentration;
    carbon_in = concentration * percolation1;
    sol_BMC(1, j) -= lost;
    // Uses what is left after the loss to water, so the same microbial carbon is not removed
    // twice.
    if (hru_sediment_yield(j) > 0.0f) sediment_microbial = g * 0.1f * c1 * sol_BMC(1, j) / xx;
    sol_BMC(1, j) -= sediment_microbial;
  }
  // Surface runoff gets its share of the flow and lateral flow the remainder, so the two add up to
  // water_carbon. The small constant avoids dividing by zero.
  surfq_c(j) = surface / (1e-6f + surface + lateral1) * water_carbon;
  float lateral_carbon = water_carbon - surfq_c(j);
  sedc(j) = g * carbon_before + sediment_microbial;

  // the layers below pass the percolating microbial carbon down
  const float sorption = mobile ? 0.1f : 0.0f;
  float percolating_carbon = 0.0f;
  for (int32_t k = 2; k <= hru_soil_layer_count(j); ++k) {
    const float water = sol_percolation(k, j) + sol_lateral_flow(k, j);
    float lost = 0.0f;
    // When little carbon is present or no water moves, nothing is lost and the carbon arriving
    // from above stays in this layer.
    if (carbon_in + sol_BMC(k, j) >= 0.01f && water > 0.0f) {
      float xx = sol_porosity(k, j) * (sol_depth(k, j) - sol_depth(k - 1, j)) -
                 sol_wilting_point(k, j) +
                 sorption * (sol_LSC(k, j) + sol_LMC(k, j) + sol_HPC(k, j) + sol_HSC(k, j));
      if (xx <= 0.0f) xx = 0.01f;
      lost = (1.0f - std::exp(-water / xx)) * (carbon_in + sol_BMC(k, j));
    }
    const float lateral = lost * sol_lateral_flow(k, j) /
                          (sol_percolation(k, j) + 1e-6f + sol_lateral_flow(k, j));
    sol_BMC(k, j) = carbon_in + sol_BMC(k, j) - lost;
    lateral_carbon += lateral;
    // What does not leave sideways becomes the input of the next layer, so the loop must run from
    // top to bottom.
    carbon_in = lost - lateral;
    percolating_carbon += carbon_in;
  }
  latc(j) = lateral_carbon;
  percc(j) = percolating_carbon;
}

void compute_sediment_p_loss(int32_t) {
  const int32_t j = current_hru;
  const float organic = sol_orgp(1, j) + sol_fop(1, j) + sol_manure_phosphorus(1, j);
  const float total = organic + sol_actp(1, j) + sol_stap(1, j);
  float organic_share = 0.0f;
  float active_share = 0.0f;
  float stable_share = 0.0f;
  // For a nearly empty layer the shares stay 0 and no phosphorus is lost.
  if (total > 0.001f) {
    organic_share = organic / total;
    active_share = sol_actp(1, j) / total;
    stable_share = sol_stap(1, j) / total;
  }
  // One load is computed for all phosphorus and then divided: with 30 organic, 10 active and 60
  // stable, a load of 1 becomes 0.3, 0.1 and 0.6.
  const float sedp = sediment_load(j, total, phosphorus_enrichment(j));
  float organic_loss = sedp * organic_share;
  if (organic > 0.001f) {
    // The total passed is the organic sum, not the total of all phosphorus, because only the
    // organic pools are in the list.
    organic_loss = take_in_proportion(
        {&sol_orgp(1, j), &sol_fop(1, j), &sol_manure_phosphorus(1, j)}, organic, organic_loss);
  }
  const float active_loss = std::min(sedp * active_share, sol_actp(1, j));
  const float stable_loss = std::min(sedp * stable_share, sol_stap(1, j));
  sol_actp(1, j) -= active_loss;
  sol_stap(1, j) -= stable_loss;
  hru_organic_p_yield(j) = organic_loss;
  hru_sediment_active_p(j) = active_loss;
  hru_sediment_stable_p(j) = stable_loss;
}

// Works down the profile, handing the nitrate that percolates out of a layer to the next. Within a
// layer the paths draw on the same amount in a fixed order: surface runoff, tile flow, lateral
// flow, percolation. Each is limited to what the earlier ones left, so the layer cannot go
// negative.
void move_nitrate() {
  const int32_t j = current_hru;
  const int32_t layers = hru_soil_layer_count(j);
  const int32_t tile_layer = hru_tile_layer(j);
  const float mobile_share = 1.0f - hru_anion_exclusion_fraction(j);
  const float surface_q = SURQ_GEN(j);
  const float tile_q = tile_flow_day;
  const float surface_coef = no3_percolation_coef;
  const bool failing_septic = hru_septic_status(j) == 2;
  const LayerColumn c(sol_no3, j);
  const LayerRow<float> no3 = c(sol_no3);
  const LayerRow<float> percolation = c(sol_percolation);
  const LayerRow<float> lateral_flow = c(sol_lateral_flow);
  const LayerRow<float> ul = c(sol_ul);
  float carried = 0.0f;  // nitrate percolating into the layer
  float lateral_sum = 0.0f;
  for (int32_t k = 1; k <= layers; ++k) {
    float n = carried + no3[k];
    if (n < 1e-6f) n = 0.0f;
    const float perc = percolation[k];
    const float lat = lateral_flow[k];
    // The tiny start value avoids division by zero; a layer without moving water stays at exactly
    // this value and keeps a concentration of 0.
    float w = 1e-10f + perc + lat;
    if (k == 1) w += surface_q;
    if (k == tile_layer) w += tile_q;
    float con = 0.0f;
    if (w > 1e-10f) {
      const float pore = mobile_share * ul[k];
      // no room for the water to mix: all the nitrate is mobile
      con = pore > 0.0f ? std::max(0.0f, n * (1.0f - std::exp(-w / pore)) / w) : n / w;
    }
    // Surface runoff and the top layer's lateral flow carry a reduced concentration, except under
    // a failing septic system, where they carry the full one.
    const float cosurf = failing_septic ? con : surface_coef * con;
    if (k == 1) {
      const float surface = std::min(cosurf * surface_q, n);
      hru_surface_no3(j) = surface;
      n -= surface;
    }
    if (k == tile_layer) {
      const float tile = std::min(con * tile_q, n);
      hru_tile_no3(j) = tile;
      n -= tile;
    }
    const float lateral = std::min((k == 1 ? cosurf : con) * lat, n);
    n -= lateral;
    lateral_sum += lateral;
    carried = std::min(con * perc, n);
    n -= carried;
    no3[k] = n;
  }
  // After the loop this holds what left the deepest layer.
  hru_no3_leached(j) = carried;
  // a riparian buffer removes lateral nitrate in proportion to its width
  const float removed = std::clamp((2.18f * hru_riparian_width(j) - 8.63f) / 100.0f, 0.0f, 1.0f);
  hru_lateral_no3(j) = (1.0f - removed) * lateral_sum;
  record_basin_flow(basin_riparian_no3_removed, removed * lateral_sum);
}

void move_soluble_p() {
  const int32_t j = current_hru;
  const int32_t layers = hru_soil_layer_count(j);
  const LayerColumn c(sol_solp, j);
  const LayerRow<float> solp = c(sol_solp);
  const float partition = p_soil_partition_coef * sol_bulk_density(1, j) * sol_depth(1, j);
  const float runoff =
      partition > 0.0f ? SURQ_GEN(j) * solp[1] / partition : 0.0f;
  // Runoff is served before leaching and can take no more than the layer holds.
  hru_surface_solp(j) = std::clamp(runoff, 0.0f, solp[1]);
  solp[1] -= hru_surface_solp(j);

  const float leach_divisor = sol_soil_mass(1, j) / 1000.0f * p_percolation_coef;
  float leached = leach_divisor > 0.0f ? sol_percolation(1, j) * solp[1] / leach_divisor : 0.0f;
  // At most half of the top layer's remaining soluble P may leach in a day; in the deeper layers
  // the limit is a fifth.
  leached = std::min(leached, 0.5f * solp[1]);
  solp[1] -= leached;
  float tile = 0.0f;
  if (hru_tile_layer(j) >= 1) {
    // With tile drains, cracks divert part of the leached P straight to the tiles: a crack volume
    // of 1.5 sends half, 3 or more all of it.
    tile = std::min(1.0f, hru_crack_volume_potential(j) / 3.0f) * leached;
    leached -= tile;
  }
  if (layers > 1) {
    const LayerRow<float> soil_mass = c(sol_soil_mass);
    const LayerRow<float> leaching_coef = c(sol_p_leaching_coefficient);
    const LayerRow<float> percolation = c(sol_percolation);
    const int32_t biozone = hru_septic_biozone_layer(j);
    solp[2] += leached;
    for (int32_t k = 2; k <= layers; ++k) {
      // Reset before the biozone test, so that a biozone at the bottom of the profile reports no
      // leaching instead of the amount from the layer above.
      leached = 0.0f;
      if (k == biozone) continue;  // the biozone keeps its soluble P
      const float divisor = soil_mass[k] / 1000.0f * leaching_coef[k];
      const float p = solp[k];
      if (divisor > 0.0f) leached = percolation[k] * p / divisor;
      leached = std::min(leached, 0.2f * p);
      solp[k] = p - leached;
      // Added before the next layer is handled, so phosphorus can pass through several layers in
      // one day. The last layer's amount leaves the profile.
      if (k < layers) solp[k + 1] += leached;
    }
  }
  hru_p_leached(j) = leached;
  record_basin_flow(basin_p_leached, leached);
  record_basin_flow(basin_solp_tile, tile);
}

// Reads the day's organic N yield, surface nitrate and sediment losses, so it has to run after the
// routines that set them.
void compute_runoff_water_quality() {
  const int32_t j = current_hru;
  const float q = hru_water_yield(j);
  // With almost no water yield the divisions below would be meaningless; the three results are set
  // to 0 and oxygen_saturation keeps its earlier value.
  if (q <= 1e-4f) {
    hru_runoff_chlorophyll(j) = 0.0f;
    hru_runoff_cbod(j) = 0.0f;
    hru_runoff_dissolved_oxygen(j) = 0.0f;
    return;
  }
  hru_runoff_chlorophyll(j) =
      (hru_organic_n_yield(j) + hru_surface_no3(j)) * 100.0f / q * runoff_chla_factor;
  // Carbon model 2 takes the eroded carbon in sedc, scaled up to the HRU's area; otherwise it is
  // estimated from the organic carbon percentage and the sediment yield.
  const float carbon = carbon_model == 2
                           ? sedc(j) * hru_area_ha(j)
                           : sol_organic_carbon(1, j) / 100.0f * enrichment_ratio *
                                 hru_sediment_yield(j) * 1000.0f;
  const float area = q * hru_area_km2(j);
  hru_runoff_cbod(j) = area > 0.0f ? 2.7f * carbon / area : 0.0f;

  // oxygen saturation at the water temperature (K)
  const float t = std::max(0.1f, 0.75f * TMP_AV(j) + 5.0f) + 273.15f;
  const float t2 = t * t;
  const float saturation =
      std::max(0.0f, std::exp(157570.1f / t - 139.3441f - 66423080.0f / t2 + 1.2438e10f / (t2 * t) -
                              8.621949e11f / (t2 * t2)));
  oxygen_saturation = saturation;
  // Oxygen demand lowers the content below saturation: a CBOD of 10 leaves exp(-1), or 37%, of it.
  hru_runoff_dissolved_oxygen(j) =
      std::clamp(saturation * std::exp(-0.1f * hru_runoff_cbod(j)), 0.0f, saturation);
}

}  // namespace velk
