// Harvest and kill operations: the plant's biomass, nitrogen and phosphorus are split between
// what leaves the field (yield, stover, removed residue) and what returns to the soil (residue in
// layer 1, dead roots in the layers they grew in); harvest only leaves the plant growing.
#include <algorithm>
#include <cmath>

#include "management/management.hpp"
#include "management/soil_profile.hpp"
#include "model_state/model_state.hpp"
#include "numerics/numerics.hpp"

namespace velk {

namespace {

constexpr int32_t kTreeClass = 7;
constexpr float kBelowGroundIndex = 1.001f;  // a larger harvest index means a yield below ground

float root_share(int32_t j) { return std::clamp(hru_root_fraction(j), 0.0f, 1.0f); }

// The harvest index reached, lowered by the water stress of the late season.
float water_adjusted_harvest_index(int32_t j, int32_t p) {
  const float et = hru_late_season_et_sum(j);
  const float pet = hru_late_season_pet_sum(j);
  const float w = pet < 10.0f ? 100.0f : 100.0f * et / pet;
  const float lowest = plant_db_min_harvest_index(p);
  return std::min(plant_db_harvest_index(p),
                  (hru_harvest_index(j) - lowest) * w / (w + std::exp(6.13f - 0.0883f * w)) + lowest);
}

void set_season_nitrogen_demand(int32_t j, float biomass, float roots) {
  hru_season_nitrogen_demand(j) =
      hru_auto_fert_efficiency(j) * biomass * (1.0f - roots) * hru_plant_n_optimal_fraction(j);
}

// Slot of the growing crop in the HRU's rotation sums; 0 when it has none.
int32_t rotation_slot(int32_t j) {
  const int32_t c = mgt_crop_index(j);
  return rotation_yield_sum.in_range(0, c) ? c : 0;
}

int32_t pesticide_slots() { return std::min(pesticide_count, pest_hru_foliage.extent(0)); }

// Plant material returned to the surface: residue, fresh organic N and P of layer 1.
void return_to_surface(int32_t j, float mass, float nitrogen, float phosphorus) {
  sol_rsd(1, j) = std::max(0.0f, sol_rsd(1, j) + mass);
  sol_fresh_organic_n(1, j) = std::max(0.0f, sol_fresh_organic_n(1, j) + nitrogen);
  sol_fop(1, j) = std::max(0.0f, sol_fop(1, j) + phosphorus);
}

// Dead roots returned to the layers by `layer_root_fraction`; with carbon model 2 each layer's
// share enters its litter, with `litter_nitrogen` of the share's nitrogen and a share of the
// layer's mineral nitrogen (5 % in layer 1, 10 % deeper).
void return_roots(int32_t j, float mass, float nitrogen, float phosphorus, bool litter_nitrogen,
                  bool lignin_in_structural) {
  const int32_t n = profile_layer_count(j);
  for (int32_t l = 1; l <= n; ++l) {
    const float f = layer_root_fraction(l);
    sol_rsd(l, j) += mass * f;
    sol_fresh_organic_n(l, j) += nitrogen * f;
    sol_fop(l, j) += phosphorus * f;
    if (carbon_model == 2) {
      add_plant_litter(j, l, mass * f, litter_nitrogen ? nitrogen * f : 0.0f, l == 1 ? 0.05f : 0.1f,
                       lignin_in_structural, false);
    }
  }
}

// The plant is gone: only a planting starts a new one.
void end_plant(int32_t j) {
  hru_plant_n(j) = 0.0f;
  hru_plant_p(j) = 0.0f;
  bio_ms(j) = 0.0f;
  hru_root_fraction(j) = 0.0f;
  hru_lai(j) = 0.0f;
  hru_harvest_index(j) = 0.0f;
  hru_plant_growing_flag(j) = 0;
  hru_dormant_flag(j) = 0;
  hru_water_stress_factor(j) = 1.0f;
  layer_root_fraction.clear();
}

}  // namespace

void root_fraction_by_layer() {
  const int32_t j = current_hru;
  const float depth = hru_root_depth(j);
  layer_root_fraction.clear();
  if (depth < 1e-6f) {
    layer_root_fraction(1) = 1.0f;
    return;
  }
  const int32_t n = profile_layer_count(j);
  float total = 0.0f;
  int32_t visited = 0;
  for (int32_t l = 1; l <= n; ++l) {
    visited = l;
    const float thickness = sol_depth(l, j) - layer_top(l, j);
    const float z = sol_depth(l, j);
    const float d = std::min(z, depth);
    const float x2 = d / depth;
    const float x1 = (d - thickness) / depth;
    // root density falls off with depth; 0.12029 is the curve's integral over the root zone
    float share = ((std::exp(std::min(20.0f, -11.7f * x1)) - std::exp(std::min(20.0f, -11.7f * x2))) *
                       0.0982906f +
                   (x2 - x1) * 0.022f) /
                  0.12029f;
    if (total + share > 1.0f) {
      share = 1.0f - total;
      total = 1.0f;
    } else {
      total += share;
    }
    layer_root_fraction(l) = share;
    if (z >= depth) break;
  }
  if (total > 0.0f) {
    for (int32_t l = 1; l <= visited; ++l) layer_root_fraction(l) /= total;
  } else {
    layer_root_fraction.clear();
    layer_root_fraction(1) = 1.0f;
  }
}

void apply_harvest_only() {
  const int32_t j = current_hru;
  const int32_t p = hru_plant_id(j);
  const float biomass = bio_ms(j);
  const float roots = root_share(j);
  const float e = mgt_harvest_efficiency;
  const float yield_n = plant_db_yield_nitrogen_fraction(p);
  const float yield_p = plant_db_yield_phosphorus_fraction(p);
  const bool below_ground = plant_db_harvest_index(p) > kBelowGroundIndex;
  const float h = water_adjusted_harvest_index(j, p);
  set_season_nitrogen_demand(j, biomass, roots);
  hru_harvest_only_count(j) += 1;

  float plant_n = std::max(0.0f, hru_plant_n(j));
  float plant_p = std::max(0.0f, hru_plant_p(j));
  float removed_n = 0.0f, removed_p = 0.0f;  // leaving with the yield
  float left_n = 0.0f, left_p = 0.0f;        // staying on the field as residue
  // Part of the harvested mass leaves with (`removed`) nitrogen and phosphorus of the yield's
  // content, the rest stays with `left_n_fraction`: each taken from what the plant still holds.
  auto take = [&](float removed, float left, float left_n_fraction, float left_p_fraction) {
    const float rn = std::min(yield_n * removed, 0.8f * plant_n);
    const float rp = std::min(yield_p * removed, 0.8f * plant_p);
    plant_n -= rn;
    plant_p -= rp;
    const float ln = std::min(left_n_fraction * left, plant_n);
    const float lp = std::min(left_p_fraction * left, plant_p);
    plant_n -= ln;
    plant_p -= lp;
    removed_n += rn;
    removed_p += rp;
    left_n += ln;
    left_p += lp;
  };

  // Below-ground yield first: the roots and tubers dug out.
  float remaining = biomass;
  float above = (1.0f - roots) * biomass;
  float tuber_left = 0.0f;
  harvest_tuber_yield = 0.0f;
  if (below_ground) {
    const float tuber = (1.0f - 1.0f / (1.0f + h)) * biomass;
    harvest_tuber_yield = e * tuber;
    tuber_left = (1.0f - e) * tuber;
    take(harvest_tuber_yield, tuber_left, hru_plant_n_optimal_fraction(j),
         hru_plant_p_optimal_fraction(j));
    remaining = biomass - harvest_tuber_yield - tuber_left;
    above = (1.0f - roots) * remaining;
  }

  // The above-ground cut, never more than the plant has above ground.
  const float cut_fraction = mgt_harvest_biomass_fraction > 0.0f ? mgt_harvest_biomass_fraction : h;
  const float cut = std::min(above * cut_fraction, above);
  harvest_biomass_yield = mgt_harvest_biomass_fraction > 0.0f ? e * cut : 0.0f;
  harvest_grain_yield = mgt_harvest_biomass_fraction > 0.0f ? 0.0f : e * cut;
  take(e * cut, (1.0f - e) * cut, yield_n, yield_p);
  remaining -= cut;

  // What the harvest leaves lies on the surface; part of the surface residue may be removed.
  const float residue = tuber_left + (1.0f - e) * cut;
  sol_rsd(1, j) += residue;
  sol_fresh_organic_n(1, j) += left_n;
  sol_fop(1, j) += left_p;
  const float f = std::min(mgt_harvest_residue_fraction, 1.0f);
  float residue_n = 0.0f, residue_p = 0.0f;
  harvest_residue_yield = 0.0f;
  if (f > 0.0f) {
    harvest_residue_yield = f * sol_rsd(1, j);
    residue_n = f * sol_fresh_organic_n(1, j);
    residue_p = f * sol_fop(1, j);
    sol_rsd(1, j) -= harvest_residue_yield;
    sol_fresh_organic_n(1, j) -= residue_n;
    sol_fop(1, j) -= residue_p;
  }
  harvest_yield_day =
      harvest_tuber_yield + harvest_grain_yield + harvest_biomass_yield + harvest_residue_yield;
  harvest_yield_n = removed_n + residue_n;
  harvest_yield_p = removed_p + residue_p;

  if (carbon_model == 2) {
    grainc(j) += 0.42f * harvest_yield_day;
    rsdc(j) += 0.42f * (residue + harvest_yield_day);
    add_plant_litter(j, 1, residue, left_n, 0.05f, false, false);
  }

  // The plant goes on growing, set back by the share of its above-ground biomass taken.
  const float above_before = (1.0f - roots) * biomass;
  const float x = above_before <= 1e-6f ? 1.0f : std::min(1.0f, (residue + harvest_yield_day) / above_before);
  hru_plant_n(j) = plant_n;
  hru_plant_p(j) = plant_p;
  if (biomass > 0.001f) {
    bio_ms(j) = std::max(0.0f, remaining);
    phuacc(j) *= 1.0f - x;
    hru_lai(j) = std::max(plant_db_min_leaf_area_index(p), hru_lai(j) * (1.0f - x));
    hru_root_fraction(j) = 0.4f - 0.2f * phuacc(j);
  } else {
    bio_ms(j) = 0.0f;
    hru_lai(j) = 0.0f;
    phuacc(j) = 0.0f;
  }

  if (hru_pesticide_flag(j) == 1) {
    for (int32_t k = 1; k <= pesticide_slots(); ++k) {
      float& foliage = pest_hru_foliage(k, j);
      const float cut_pesticide = below_ground ? foliage : std::min(h * foliage, foliage);
      foliage = below_ground ? 0.0f : std::max(0.0f, foliage - cut_pesticide);
      sol_pesticide(k, j, 1) += std::max(0.0f, (1.0f - e) * cut_pesticide);
    }
  }

  if (year_index > skip_years) {
    basin_yield_n += harvest_yield_n * hru_watershed_fraction(j);
    basin_yield_p += harvest_yield_p * hru_watershed_fraction(j);
    if (const int32_t c = rotation_slot(j); c > 0) {
      rotation_yield_sum(c, j) += harvest_yield_day;
      rotation_biomass_sum(c, j) += residue + harvest_yield_day;
    }
    hru_year_yield(j) += harvest_yield_day / 1000.0f;
    hru_year_biomass(j) += (residue + harvest_yield_day) / 1000.0f;
  }
}

void apply_harvest_and_kill() {
  const int32_t j = current_hru;
  const int32_t p = hru_plant_id(j);
  const float biomass = bio_ms(j);
  const float roots = root_share(j);
  const float plant_n = std::max(0.0f, hru_plant_n(j));
  const float plant_p = std::max(0.0f, hru_plant_p(j));
  const bool below_ground = plant_db_harvest_index(p) > kBelowGroundIndex;
  set_season_nitrogen_demand(j, biomass, roots);
  const float h = hru_harvest_index_target(j) > 0.0f ? hru_harvest_index_target(j)
                                                      : water_adjusted_harvest_index(j, p);
  const float f = mgt_harvkill_residue_fraction < 1e-6f ? mgt_harvkill_biomass_fraction
                                                        : mgt_harvkill_residue_fraction;

  // Yield, crop residue left on the surface and dead roots; the rest is stover taken away.
  float yield = 0.0f, residue = 0.0f, root_mass = 0.0f;
  if (mgt_harvkill_biomass_fraction > 1e-6f) {
    yield = mgt_harvkill_biomass_fraction * biomass;
    residue = biomass - yield;
  } else if (plant_db_class(p) == kTreeClass) {
    yield = (1.0f - plant_db_tree_dormancy_residue_fraction(p)) * biomass;
    residue = biomass - yield;
  } else if (!below_ground) {
    yield = h * (1.0f - roots) * biomass;
    residue = (1.0f - roots) * biomass * (1.0f - h) * (1.0f - f);
    root_mass = roots * biomass;
  } else {
    yield = (1.0f - 1.0f / (1.0f + h)) * biomass;
    residue = biomass / (1.0f + h) * (1.0f - f);
  }
  // the parts never add up to more than the plant
  yield = std::clamp(yield, 0.0f, std::max(0.0f, biomass));
  root_mass = std::clamp(root_mass, 0.0f, std::max(0.0f, biomass - yield));
  residue = std::clamp(residue, 0.0f, std::max(0.0f, biomass - yield - root_mass));
  const float stover = std::max(0.0f, biomass - yield - root_mass - residue);
  harvest_yield_day = yield;
  if (carbon_model == 2) {
    // The carbon of the stover taken away: 0 where all but the yield stays as residue.
    stoverc(j) += 0.42f * stover;
    grainc(j) += 0.42f * yield;
    rsdc(j) += 0.42f * (residue + root_mass);
  }
  harvest_yield_n = std::min(plant_db_yield_nitrogen_fraction(p) * yield, 0.8f * plant_n);
  harvest_yield_p = std::min(plant_db_yield_phosphorus_fraction(p) * yield, 0.8f * plant_p);

  root_fraction_by_layer();
  // share of the nutrients left after the yield that stays with the crop residue; the roots
  // take the rest
  const float denominator = roots + (1.0f - h);
  const float s = denominator > 1e-6f ? std::clamp((1.0f - h) / denominator, 0.0f, 1.0f) : 1.0f;
  const float residue_n = s * (plant_n - harvest_yield_n);
  const float residue_p = s * (plant_p - harvest_yield_p);
  const float root_n = (plant_n - harvest_yield_n) - residue_n;
  const float root_p = (plant_p - harvest_yield_p) - residue_p;

  return_to_surface(j, residue, residue_n, residue_p);
  if (carbon_model == 2) add_plant_litter(j, 1, residue, residue_n, 0.0f, false, false);
  return_roots(j, root_mass, root_n, root_p, true, true);

  if (hru_pesticide_flag(j) == 1) {
    for (int32_t k = 1; k <= pesticide_slots(); ++k) {
      float& foliage = pest_hru_foliage(k, j);
      if (!below_ground) sol_pesticide(k, j, 1) += std::max(0.0f, foliage - h * foliage);
      foliage = 0.0f;
    }
  }

  if (year_index > skip_years) {
    if (const int32_t c = rotation_slot(j); c > 0) {
      rotation_yield_sum(c, j) += yield;
      rotation_biomass_sum(c, j) += biomass;
      rotation_harvest_count(c, j) += 1;
    }
    hru_year_yield(j) += yield / 1000.0f;
    hru_year_biomass(j) += biomass / 1000.0f;
    basin_yield_n += harvest_yield_n * hru_watershed_fraction(j);
    basin_yield_p += harvest_yield_p * hru_watershed_fraction(j);
  }

  if (mgt_op_curve_number > 0.0f) set_curve_number(mgt_op_curve_number, j);
  end_plant(j);
}

void apply_kill() {
  const int32_t j = current_hru;
  const float biomass = std::max(0.0f, bio_ms(j));
  const float roots = root_share(j);
  const float plant_n = std::max(0.0f, hru_plant_n(j));
  const float plant_p = std::max(0.0f, hru_plant_p(j));

  root_fraction_by_layer();
  const float above = (1.0f - roots) * biomass;
  return_to_surface(j, above, (1.0f - roots) * plant_n, (1.0f - roots) * plant_p);
  if (carbon_model == 2) add_plant_litter(j, 1, above, 0.0f, 0.0f, true, true);
  return_roots(j, roots * biomass, roots * plant_n, roots * plant_p, false, false);

  if (hru_pesticide_flag(j) == 1) {
    for (int32_t k = 1; k <= pesticide_slots(); ++k) {
      sol_pesticide(k, j, 1) += pest_hru_foliage(k, j);
      pest_hru_foliage(k, j) = 0.0f;
    }
  }

  // the per-harvest means divide by harvests counted after the skip years: so is this biomass
  if (const int32_t c = rotation_slot(j); c > 0 && year_index > skip_years) rotation_biomass_sum(c, j) += biomass;
  end_plant(j);
  phuacc(j) = 0.0f;
}

}  // namespace velk
