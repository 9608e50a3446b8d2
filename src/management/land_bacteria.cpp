// Bacteria on the land, persistent and less persistent: rain washes them off the foliage, they
// die off (or grow) on the foliage and in the soil, and leave the top soil with surface runoff,
// with eroded sediment and with percolating water.
#include <algorithm>
#include <cmath>

#include "management/management.hpp"
#include "model_state/model_state.hpp"
#include "numerics/numerics.hpp"

namespace velk {

namespace {

// A day of net die-off of a pool at rate `rate` (per day at 20 deg C) times the day's temperature
// factor, down to nothing below the pool's minimum level.
float decay(float pool, float rate, float minimum, float temperature_factor) {
  const float k = rate * temperature_factor;
  const float left = std::max(0.0f, std::exp(-k) * pool - minimum);
  return left < minimum ? 0.0f : left;
}

// The share `amount` / `capacity` of `pool`, limited to 0..pool; a capacity of nothing lets all
// of the pool go once anything moves.
float moved(float pool, float amount, float capacity) {
  if (!(capacity > 0.0f)) return amount > 0.0f ? pool : 0.0f;
  return std::clamp(amount * pool / capacity, 0.0f, pool);
}

float floored(float pool) { return pool < 1e-6f ? 0.0f : pool; }

// The pools of one group on one HRU and what left them today.
struct Group {
  float& foliage;
  float& solution;
  float& sorbed;
  float washoff_fraction, foliage_rate, soluble_rate, sorbed_rate, minimum;
  float runoff = 0.0f, sediment = 0.0f, percolated = 0.0f, solution_died = 0.0f, sorbed_died = 0.0f;
};

// `factor` is the day's temperature factor of the die-off rates.
void simulate_group(Group& g, int32_t j, float factor) {
  const float t = TMP_AV(j);
  if (precip_day >= 2.54f) {
    const float w = std::min(g.foliage, g.washoff_fraction * g.foliage);
    g.foliage -= w;
    g.solution += w;
  }
  if (t > 1e-6f) g.foliage = decay(g.foliage, g.foliage_rate, g.minimum, factor);

  const float solution = g.solution;
  const float sorbed = g.sorbed;
  g.solution = decay(solution, g.soluble_rate, g.minimum, factor);
  g.sorbed = decay(sorbed, g.sorbed_rate, g.minimum, factor);
  g.solution_died = solution - g.solution;
  g.sorbed_died = sorbed - g.sorbed;

  // g/cm3 x mm: the soil of the top layer that the runoff meets
  const float soil = sol_bulk_density(1, j) * sol_depth(1, j);
  g.runoff = moved(g.solution, SURQ_GEN(j), bact_partition_coef * soil);
  g.solution -= g.runoff;
  if (enrichment_ratio > 0.0f && hru_area_ha(j) > 0.0f) {
    const float lost = enrichment_ratio * 1e-4f * hru_sediment_yield(j) / hru_area_ha(j);
    g.sediment = moved(g.sorbed, lost, soil / 1000.0f);
    g.sorbed -= g.sediment;
  }
  g.percolated = moved(g.solution, sol_percolation(1, j), sol_soil_mass(1, j) / 1000.0f * bact_percolation_coef);
  g.solution -= g.percolated;
}

}  // namespace

void simulate_land_bacteria() {
  const int32_t j = current_hru;
  float& p_foliage = hru_persistent_bacteria_foliage(j);
  p_foliage = floored(p_foliage);
  for (float* pool : {&hru_persistent_bacteria_solution(j), &hru_persistent_bacteria_sorbed(j),
                      &hru_less_persistent_bacteria_solution(j), &hru_less_persistent_bacteria_sorbed(j)}) {
    *pool = floored(*pool);
  }
  // an HRU without bacteria has nothing to move: the day's loads stay at 0
  if (p_foliage + hru_persistent_bacteria_solution(j) + hru_persistent_bacteria_sorbed(j) +
          hru_less_persistent_bacteria_foliage(j) + hru_less_persistent_bacteria_solution(j) +
          hru_less_persistent_bacteria_sorbed(j) <=
      0.0f)
    return;

  Group persistent{p_foliage,
                   hru_persistent_bacteria_solution(j),
                   hru_persistent_bacteria_sorbed(j),
                   bactp_washoff_fraction,
                   bactp_foliage_net_decay,
                   bactp_soluble_net_decay,
                   bactp_sorbed_net_decay,
                   bactp_min_level};
  Group less_persistent{hru_less_persistent_bacteria_foliage(j),
                        hru_less_persistent_bacteria_solution(j),
                        hru_less_persistent_bacteria_sorbed(j),
                        bactlp_washoff_fraction,
                        bactlp_foliage_net_decay,
                        bactlp_soluble_net_decay,
                        bactlp_sorbed_net_decay,
                        bactlp_min_level};
  // every pool's rate takes the same factor of the day's air temperature
  const float factor = adjust_rate_for_temperature(1.0f, bact_temperature_factor, TMP_AV(j));
  simulate_group(persistent, j, factor);
  simulate_group(less_persistent, j, factor);

  bactp_runoff_day = persistent.runoff;
  bactlp_runoff_day = less_persistent.runoff;
  bactp_sediment_day = persistent.sediment;
  bactlp_sediment_day = less_persistent.sediment;
  bactp_incorporated_day = persistent.percolated;
  bactlp_incorporated_day = less_persistent.percolated;

  if (year_index > skip_years) {
    const float w = hru_watershed_fraction(j);
    basin_bactp_runoff += persistent.runoff * w;
    basin_bactlp_runoff += less_persistent.runoff * w;
    basin_bactp_sediment += persistent.sediment * w;
    basin_bactlp_sediment += less_persistent.sediment * w;
    basin_bactp_incorporated += persistent.percolated * w;
    basin_bactlp_incorporated += less_persistent.percolated * w;
    basin_bactp_die_grow_runoff += persistent.solution_died * w;
    basin_bactlp_die_grow_runoff += less_persistent.solution_died * w;
    basin_bactp_die_grow_sediment += persistent.sorbed_died * w;
    basin_bactlp_die_grow_sediment += less_persistent.sorbed_died * w;
  }
}

}  // namespace velk
