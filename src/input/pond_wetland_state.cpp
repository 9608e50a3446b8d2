// Initial state of every HRU's pond and wetland: missing dimensions completed, volumes in m3 and
// sediment in t/m3, the surface-area/volume relation, and the HRU's share of its subbasin's
// impoundments; with the basin's initial pond storage and the divisors of the pond and reservoir
// balances.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "input/input.hpp"
#include "model_state/model_state.hpp"

namespace velk {

namespace {

// One impoundment of an HRU: its lower (principal or normal) and upper (emergency or maximum)
// levels, its water and the four nutrient masses, all as references into the state.
struct Impoundment {
  float& lower_area;
  float& lower_volume;
  float& upper_area;
  float& upper_volume;
  float& volume;
  float* nutrients[4];
};

void scale(Impoundment& p, float share) {
  p.lower_area *= share;
  p.lower_volume *= share;
  p.upper_area *= share;
  p.upper_volume *= share;
  p.volume *= share;
  for (float* mass : p.nutrients) *mass *= share;
}

// Missing volumes and areas from the ones given (10^4 m3 and ha).
void complete_dimensions(Impoundment& p) {
  if (p.upper_volume <= 0.0f) p.upper_volume = 1.11f * p.lower_volume;
  if (p.lower_volume <= 0.0f) p.lower_volume = 0.9f * p.upper_volume;
  if (p.lower_area <= 0.0f) p.lower_area = 0.08f * p.lower_volume;
  if (p.upper_area <= 0.0f) p.upper_area = 1.5f * p.lower_area;
}

// Whether the upper level holds more area and more volume than the lower one.
bool levels_rise(const Impoundment& p) {
  return p.upper_area - p.lower_area > 0.0f && p.upper_volume - p.lower_volume > 0.0f;
}

// Exponent of the area-volume relation through the two levels (volumes in m3) that rise.
float relation_exponent(const Impoundment& p) {
  float decades = std::log10(p.upper_volume) - std::log10(p.lower_volume);
  if (decades <= 0.0001f) decades = 0.001f;
  return (std::log10(p.upper_area) - std::log10(p.lower_area)) / decades;
}

// Sediment in t/m3 from mg/L; the initial sediment is all silt.
void convert_sediment(float& concentration, float& equilibrium, float& sand, float& silt,
                      float& clay, float& small, float& large) {
  concentration *= 0.000001f;
  equilibrium *= 0.000001f;
  silt = concentration;
  sand = clay = small = large = 0.0f;
}

// The steps shared by the pond and the wetland up to their initial volume: false when the HRU
// has none (no draining share, or no volume given at either level).
bool complete_impoundment(Impoundment& p, float& fraction, float share) {
  if (fraction == 0.0f) {
    p.volume = 0.0f;
    return false;
  }
  if (p.upper_volume + p.lower_volume <= 0.0f) {
    fraction = 0.0f;
    scale(p, share);
    return false;
  }
  complete_dimensions(p);
  return true;
}

void init_pond(int32_t j) {
  Impoundment p{pnd_principal_area(j), pnd_principal_volume(j), pnd_emergency_area(j),
                pnd_emergency_volume(j), pnd_volume(j),
                {&pnd_no3_surface(j), &pnd_solp_surface(j), &pnd_orgn(j), &pnd_orgp(j)}};
  const float share = hru_subbasin_fraction(j);
  if (!complete_impoundment(p, pnd_fraction(j), share)) return;
  const float v0 =
      10000.0f * std::min(p.volume, p.lower_volume + 0.1f * (p.upper_volume - p.lower_volume));
  convert_sediment(pnd_sed_conc(j), pnd_sed_equilibrium_conc(j), pnd_sand(j), pnd_silt(j),
                   pnd_clay(j), pnd_small_aggregates(j), pnd_large_aggregates(j));
  p.lower_volume *= 10000.0f;
  p.upper_volume *= 10000.0f;
  basin_initial_pond_volume += v0 * share;
  basin_initial_pond_sediment += pnd_sed_conc(j) * v0 * share;
  basin_pond_drainage_fraction += hru_watershed_fraction(j) * pnd_fraction(j);

  // Without rising levels, or with an exponent above 0.9, it passes the principal spillway.
  const float b = levels_rise(p) ? relation_exponent(p) : 1.0f;
  if (b <= 0.9f) {
    pnd_area_volume_exponent(j) = b;
    pnd_area_volume_coef(j) = std::pow(p.upper_area / p.upper_volume, b);
  } else {
    pnd_area_volume_exponent(j) = 0.9f;
    pnd_area_volume_coef(j) = std::pow(p.lower_area / p.lower_volume, 0.9f);
  }
  p.volume = v0;
  scale(p, share);
}

void init_wetland(int32_t j) {
  Impoundment w{wet_normal_area(j), wet_normal_volume(j), wet_max_area(j), wet_max_volume(j),
                wet_volume(j),
                {&wet_no3_surface(j), &wet_solp_surface(j), &wet_orgn(j), &wet_orgp(j)}};
  const float share = hru_subbasin_fraction(j);
  if (!complete_impoundment(w, wet_fraction(j), share)) return;
  const float v0 = 10000.0f * std::min(w.volume > 0.0f ? w.volume : w.lower_volume, w.upper_volume);
  convert_sediment(wet_sed_conc(j), wet_sed_equilibrium_conc(j), wet_sand(j), wet_silt(j),
                   wet_clay(j), wet_small_aggregates(j), wet_large_aggregates(j));
  w.lower_volume *= 10000.0f;
  w.upper_volume *= 10000.0f;

  // The relation passes through the maximum level, also when its exponent is cut to 0.9.
  if (levels_rise(w)) {
    wet_area_volume_exponent(j) = std::min(0.9f, relation_exponent(w));
    wet_area_volume_coef(j) = std::pow(w.upper_area / w.upper_volume, wet_area_volume_exponent(j));
  } else {
    wet_area_volume_exponent(j) = 0.9f;
    wet_area_volume_coef(j) = std::pow(w.lower_area / w.lower_volume, 0.9f);
  }
  w.volume = v0;
  scale(w, share);
}

}  // namespace

void init_hru_ponds_wetlands() {
  for (int32_t j = 1; j <= hru_count; ++j) {
    const float texture = 0.41f * sol_clay(1, j) / 100.0f + 2.71f * sol_silt(1, j) / 100.0f +
                          5.7f * sol_sand(1, j) / 100.0f;
    hru_impound_settling_factor(j) = std::exp(-impound_settling_coefficient * std::exp(texture));
    init_pond(j);
    init_wetland(j);
  }
  reservoir_balance_area = reservoir_balance_count * watershed_ha;
  pond_balance_area = basin_pond_drainage_fraction * watershed_ha;
}

}  // namespace velk
