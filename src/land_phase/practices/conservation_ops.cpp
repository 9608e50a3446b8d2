// Scheduled conservation operations: each HRU's dated changes of its land (terraces, drains,
// contouring, strips, fire, waterways, plant parameters, residue, removal practices), applied on
// their exact date, and the bankfull geometry of a grassed waterway.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "land_phase/land_phase.hpp"
#include "land_phase/practices/practices.hpp"
#include "model_state/model_state.hpp"
#include "numerics/numerics.hpp"
#include "platform/system.hpp"

namespace velk {

namespace {

// Rescales the fixed soil-loss product to a new support practice factor; without a management
// factor to divide by (P = 0) the product is rebuilt from its parts.
void rescale_support_practice(int32_t h, float new_p) {
  if (USLE_P(h) > 1.0e-6f) {
    hru_usle_fixed_product(h) = hru_usle_fixed_product(h) * new_p / USLE_P(h);
    return;
  }
  hru_usle_fixed_product(h) =
      11.8f * coarse_fragment_factor(h) * USLE_K(h) * new_p * USLE_LS(h);
}

void apply_terraces(int32_t k, int32_t h) {
  const float s = hru_slope(h);
  const float theta = std::atan(s);
  const float m = 0.6f * (1.0f - std::exp(-35.835f * s));
  const float sine = std::sin(theta);
  const float length = std::max(0.0f, sched_terrace_slope_length(k, h));
  USLE_LS(h) = (65.41f * sine * sine + 4.56f * sine + 0.065f) * std::pow(length / 22.128f, m);
  hru_usle_fixed_product(h) =
      11.8f * coarse_fragment_factor(h) * USLE_K(h) * sched_terrace_usle_p(k, h) * USLE_LS(h);
  if (sched_terrace_cn(k, h) > 1.0e-6f) set_curve_number(sched_terrace_cn(k, h), h);
}

void apply_tile_drains(int32_t k, int32_t h) {
  hru_tile_depth(h) = sched_op_tile_depth(k, h);
  hru_tile_drain_time(h) = sched_op_tile_drain_time(k, h);
  hru_tile_lag_time(h) = sched_op_tile_lag_time(k, h);
  hru_impervious_layer_depth(h) = sched_op_impervious_layer_depth(k, h);
  if (hru_tile_depth(h) > 0.0f) {
    const int32_t layers = std::min(hru_soil_layer_count(h), sol_depth.extent(0));
    for (int32_t ly = 1; ly <= layers; ++ly) {
      if (sol_depth(ly, h) > hru_tile_depth(h)) {
        hru_tile_layer(h) = ly;
        break;
      }
    }
  } else {
    hru_tile_layer(h) = 0;
  }
  hru_tile_lag_factor(h) = hru_tile_layer(h) > 0 && hru_tile_lag_time(h) > 0.01f
                               ? 1.0f - std::exp(-24.0f / hru_tile_lag_time(h))
                               : 0.0f;
}

void apply_filter_strip_settings(int32_t k, int32_t h) {
  hru_filter_strip_flag(h) = sched_filter_strip_flag(k, h);
  hru_filter_strip_area_ratio(h) = std::clamp(sched_filter_strip_area_ratio(k, h), 0.0f, 300.0f);
  float concentrated = sched_filter_strip_concentrated_fraction(k, h);
  if (concentrated <= 0.0f) concentrated = 0.5f;
  hru_filter_strip_concentrated_fraction(h) = std::clamp(concentrated, 0.1f, 0.95f);
  hru_filter_strip_channelized_fraction(h) =
      std::clamp(sched_filter_strip_channelized_fraction(k, h), 0.0f, 0.95f);
}

void apply_strip_cropping(int32_t k, int32_t h) {
  set_curve_number(sched_strip_cn(k, h), h);
  rescale_support_practice(h, sched_strip_usle_p(k, h));
  // A flat HRU has no overland time to recompute; its time of concentration stays.
  if (hru_slope(h) <= 0.0f) return;
  const float t = 0.0556f * std::pow(std::max(0.0f, SlpLgth(h) * sched_strip_manning_n(k, h)), 0.6f) /
                  std::pow(hru_slope(h), 0.3f);
  TimeConc(h) = TimeConc(h) + t - hru_overland_concentration_time(h);
}

void apply_grassed_waterway(int32_t k, int32_t h) {
  waterway_flag(h) = sched_waterway_flag(k, h);
  hru_waterway_length(h) = sched_waterway_length(k, h);
  hru_waterway_width(h) = sched_waterway_width(k, h);
  hru_waterway_manning_n(h) = sched_waterway_manning_n(k, h);
  hru_waterway_slope(h) = sched_waterway_slope(k, h);
  hru_waterway_sed_coef(h) = sched_waterway_sed_coef(k, h);
  const float w = hru_waterway_width(h);
  const float d = sched_waterway_depth(k, h);
  hru_waterway_depth(h) = w - 16.0f * d <= 0.0f ? 0.046875f * w : d;
  const float area = hru_area_km2(h);
  const float slope = hru_waterway_slope(h);
  const float channel_time =
      area > 0.0f && slope > 0.0f
          ? 0.62f * hru_waterway_length(h) * std::pow(hru_waterway_manning_n(h), 0.6f) /
                (std::pow(area, 0.125f) * std::pow(slope, 0.375f))
          : 0.0f;
  hru_waterway_concentration_time(h) = channel_time + hru_overland_concentration_time(h);
  size_grassed_waterway();
}

void apply_plant_update(int32_t k, int32_t h) {
  const int32_t p = static_cast<int32_t>(sched_op_plant_index(k, h));
  // The reader refuses a record number outside the database; a slot filled by hand is checked too.
  if (p < 1 || p > plant_db_harvest_index.extent() || p > plant_db_max_leaf_area_index.extent()) return;
  plant_db_harvest_index(p) = sched_plant_harvest_index(k, h);
  plant_db_max_leaf_area_index(p) = sched_plant_max_lai(k, h);
}

void apply_generic_practice(int32_t k, int32_t h) {
  const bool on = sched_bmp_flag(k, h) == 1;
  bmp_efficiency_flag(h) = on ? 1.0f : 0.0f;
  hru_bmp_sediment_removal(h) = on ? sched_bmp_sediment_removal(k, h) : 0.0f;
  hru_bmp_particulate_p_removal(h) = on ? sched_bmp_particulate_p_removal(k, h) : 0.0f;
  hru_bmp_soluble_p_removal(h) = on ? sched_bmp_soluble_p_removal(k, h) : 0.0f;
  hru_bmp_particulate_n_removal(h) = on ? sched_bmp_particulate_n_removal(k, h) : 0.0f;
  hru_bmp_nitrate_removal(h) = on ? sched_bmp_nitrate_removal(k, h) : 0.0f;
  hru_bmp_bacteria_removal(h) = on ? sched_bmp_bacteria_removal(k, h) : 0.0f;
}

void apply_operation(int32_t k, int32_t h) {
  switch (sched_op_code(k, h)) {
    case 1: apply_terraces(k, h); break;
    case 2: apply_tile_drains(k, h); break;
    case 3:
      rescale_support_practice(h, sched_op_contour_usle_p(k, h));
      set_curve_number(sched_op_contour_cn(k, h), h);
      break;
    case 4: apply_filter_strip_settings(k, h); break;
    case 5: apply_strip_cropping(k, h); break;
    case 6: set_curve_number(sched_fire_cn(k, h), h); break;
    case 7: apply_grassed_waterway(k, h); break;
    case 8: apply_plant_update(k, h); break;
    case 9:
      hru_min_surface_residue(h) = sched_residue_flag(k, h) == 1 ? sched_min_residue(k, h) : 0.0f;
      break;
    case 10: apply_generic_practice(k, h); break;
    default: break;
  }
}

// Slots that hold both a date and the values of their code.
int32_t usable_slots() { return std::min(sched_op_code.extent(0), sched_terrace_cn.extent(0)); }

}  // namespace

float coarse_fragment_factor(int32_t h) {
  return std::exp(-0.053f * sol_rock_fragments(1, h));
}

namespace {

constexpr int32_t kNothingDue = std::numeric_limits<int32_t>::max();

// year x 1000 + day, which orders dates as (year, day) does; 0 when the date is outside
// the range in which it does (the caller then reads the schedule itself).
int32_t date_key(int32_t year, int32_t day) {
  if (year < 1 || year > 2000000 || day < 0 || day > 999) return 0;
  return year * 1000 + day;
}

// The date of the HRU's next slot, or kNothingDue when no slot is left (an empty slot ends
// the list); 0 when it cannot be keyed.
int32_t next_due_key(int32_t h, int32_t slots) {
  const int32_t k = sched_op_next(h);
  if (k < 1 || k > slots || sched_op_year(k, h) == 0) return kNothingDue;
  return date_key(sched_op_year(k, h), sched_op_day(k, h));
}

}  // namespace

void apply_scheduled_conservation_ops() {
  const int32_t h = current_hru;
  const int32_t slots = usable_slots();
  // Nothing to do before the date of the next slot.
  const int32_t today = date_key(current_year, day_of_year);
  const int32_t due = sched_op_next_due(h);
  if (due != 0 && today != 0 && today < due) return;
  // Every slot is applied or passed over once, so the walk ends within the slots.
  for (int32_t k = sched_op_next(h); k >= 1 && k <= slots; k = ++sched_op_next(h)) {
    const int32_t year = sched_op_year(k, h);
    const int32_t day = sched_op_day(k, h);
    if (year == current_year && day == day_of_year) {
      apply_operation(k, h);
      continue;
    }
    // A slot dated before today (out of date order in its file) would hold back every later
    // operation: it is passed over with a warning. An empty slot (year 0) ends the list.
    if (year > 0 && (year < current_year || (year == current_year && day < day_of_year))) {
      console_line("HRU " + std::to_string(h) + ": scheduled operation " + std::to_string(k) +
                   " of " + std::to_string(year) + " day " + std::to_string(day) +
                   " is out of date order and is not applied");
      continue;
    }
    break;
  }
  sched_op_next_due(h) = next_due_key(h, slots);
}

void size_grassed_waterway() {
  const int32_t h = current_hru;
  for (int32_t e = 1; e <= hru_waterway_rating_table.extent(0); ++e) hru_waterway_rating_table(e, h) = 0.0f;
  const float d = hru_waterway_depth(h);
  const float w = hru_waterway_width(h);
  // A waterway without width or depth has no channel to size.
  if (w <= 0.0f || d <= 0.0f) return;
  float z = 8.0f;
  float b = w - 2.0f * z * d;
  if (b <= 0.0f) {
    b = 0.5f * w;
    z = (w - b) / (2.0f * d);
  }
  const float a = (b + z * d) * d;
  const float p = b + 2.0f * d * std::sqrt(1.0f + z * z);
  const float r = a / p;
  const float n = hru_waterway_manning_n(h);
  const float s = hru_waterway_slope(h);
  const bool flows = n > 0.0f && s > 0.0f;
  const float velocity = flows ? manning_flow(1.0f, r, n, s) : 0.0f;
  hru_waterway_rating_table(1, h) = a;
  hru_waterway_rating_table(5, h) = flows ? manning_flow(a, r, n, s) : 0.0f;
  hru_waterway_rating_table(6, h) = b;
  hru_waterway_rating_table(7, h) = d;
  hru_waterway_rating_table(8, h) = velocity;
  hru_waterway_rating_table(9, h) = velocity * 5.0f / 3.0f;
}

}  // namespace velk
