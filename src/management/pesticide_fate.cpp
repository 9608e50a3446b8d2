// Pesticides of an HRU between its foliage, its soil layers and the water and sediment that leave
// it: wash-off by rain, first-order decay, movement with percolation, surface runoff and lateral
// flow, and the sorbed part carried off with the eroded sediment.
#include <algorithm>
#include <cmath>

#include "management/management.hpp"
#include "management/soil_profile.hpp"
#include "model_state/model_state.hpp"

namespace velk {

namespace {

// Pesticide amounts below this (kg/ha) count as absent.
constexpr float kLeastAmount = 1.0e-4f;

// Watershed pesticide slots that the arrays hold; 0 when the HRU holds no pesticide.
int32_t pesticide_slots(int32_t j) {
  if (hru_pesticide_flag(j) == 0 || pesticide_count < 1) return 0;
  return std::min({pesticide_count, pest_hru_foliage.extent(0), pest_list_db_number.extent(0)});
}

// Database record of slot k; 0 when it names none.
int32_t pesticide_record(int32_t k) {
  const int32_t d = pest_list_db_number(k);
  return d >= 1 && d <= pest_db_solubility.extent(0) ? d : 0;
}

}  // namespace

void wash_off_pesticide() {
  const int32_t j = current_hru;
  const int32_t slots = pesticide_slots(j);
  for (int32_t k = 1; k <= slots; ++k) {
    const int32_t d = pesticide_record(k);
    if (d == 0) continue;
    float& foliage = pest_hru_foliage(k, j);
    if (foliage < kLeastAmount) continue;
    const float washed = std::min(foliage, pest_db_washoff_fraction(d) * foliage);
    sol_pesticide(k, j, 1) += washed;
    foliage -= washed;
  }
}

void decay_pesticide() {
  const int32_t j = current_hru;
  const int32_t slots = pesticide_slots(j);
  const int32_t layers = profile_layer_count(j);
  for (int32_t k = 1; k <= slots; ++k) {
    const int32_t d = pesticide_record(k);
    if (d == 0) continue;
    float decayed = 0.0f;
    for (int32_t l = 1; l <= layers; ++l) {
      float& a = sol_pesticide(k, j, l);
      if (a < kLeastAmount) continue;
      const float kept = pest_db_soil_decay_factor(d) * a;
      decayed += a - kept;
      a = kept;
    }
    float& foliage = pest_hru_foliage(k, j);
    if (foliage >= kLeastAmount) {
      const float kept = pest_db_foliage_decay_factor(d) * foliage;
      decayed += foliage - kept;
      foliage = kept;
    }
    // summed after the skip years only, like the applied amount it is set against
    if (year_index > skip_years) pest_basin_decayed(k) += decayed * hru_watershed_fraction(j);
  }
}

void leach_pesticide() {
  const int32_t j = current_hru;
  const int32_t slots = pesticide_slots(j);
  if (slots == 0) return;  // the layer loop below moves pesticide only
  const int32_t layers = profile_layer_count(j);
  for (int32_t l = 1; l <= layers; ++l) {
    const float thickness = sol_depth(l, j) - layer_top(l, j);
    const float perc = sol_percolation(l, j);
    const float lat = sol_lateral_flow(l, j);
    const float q = l == 1 ? SURQ_GEN(j) : 0.0f;
    const float flow = perc + lat + q;
    if (l > 1 && flow <= 0.0f) continue;  // only the top layer's storage is kept for the day
    for (int32_t k = 1; k <= slots; ++k) {
      const int32_t d = pesticide_record(k);
      if (d == 0) continue;
      const float storage =
          sol_bulk_density(1, j) * thickness * sol_pesticide_partition(k, j, l) + sol_ul(l, j);
      if (l == 1) pest_hru_surface_partition_storage(k, j) = storage;
      float& a = sol_pesticide(k, j, l);
      if (a < kLeastAmount || flow <= 0.0f) continue;
      const float mobile = a * (1.0f - std::exp(-flow / (storage + 1.0e-6f)));
      const float solubility = pest_db_solubility(d) / 100.0f;
      float co = 0.0f;
      float cs = 0.0f;
      if (l == 1) {
        co = std::min(solubility, mobile / (1.0e-6f + perc + (q + lat) * pest_percolation_coef));
        cs = pest_percolation_coef * co;
      } else {
        co = cs = std::min(solubility, mobile / (1.0e-6f + perc + lat));
      }
      const float percolated = std::min(a, co * perc);
      a -= percolated;
      if (l < layers)
        sol_pesticide(k, j, l + 1) += percolated;
      else
        pest_leached_yield(k) = percolated;
      if (l == 1) {
        const float runoff = std::min(a, cs * q);
        pest_hru_runoff_yield(k, j) = runoff;
        a -= runoff;
      }
      const float lateral = std::min(a, cs * lat);
      a -= lateral;
      pest_lateral_yield(k) += lateral;
    }
  }
}

void compute_sorbed_pesticide_loss(int32_t) {
  const int32_t j = current_hru;
  const int32_t slots = pesticide_slots(j);
  if (!(hru_area_ha(j) > 0.0f)) return;
  for (int32_t k = 1; k <= slots; ++k) {
    if (pesticide_record(k) == 0) continue;
    float& p = sol_pesticide(k, j, 1);
    if (p < kLeastAmount) continue;
    const float conc =
        100.0f * sol_pesticide_partition(k, j, 1) * p / (pest_hru_surface_partition_storage(k, j) + 1.0e-10f);
    const float er = pest_hru_enrichment_ratio(k, j) > 0.0f ? pest_hru_enrichment_ratio(k, j) : enrichment_ratio;
    const float loss = std::clamp(0.001f * hru_sediment_yield(j) * conc * er / hru_area_ha(j), 0.0f, p);
    pest_hru_sediment_yield(k, j) = loss;
    p -= loss;
  }
}

}  // namespace velk
