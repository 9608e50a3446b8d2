// Soil physical properties of one HRU: the water held at wilting point, field capacity and
// saturation in every layer, the initial soil water and crack volumes, percolation travel times,
// the profile totals and water table, the tile layer, the size classes of detached sediment, the
// Green & Ampt wetting-front suction and, last, the curve numbers.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "input/input.hpp"
#include "model_state/model_state.hpp"
#include "numerics/numerics.hpp"
#include "platform/fatal_error.hpp"

namespace velk {

namespace {

// Shares of the HRU's detached sediment in the sand, silt, clay, small- and large-aggregate
// classes, from the clay, silt and sand percentages of the top layer; they sum to 1.
void set_detached_sediment_classes(int32_t j) {
  const float c = sol_clay(1, j) / 100.0f;
  const float s = sol_silt(1, j) / 100.0f;
  const float a = sol_sand(1, j) / 100.0f;
  float sand = 2.49f * a * (1.0f - c);
  float silt = 0.13f * s;
  float clay = 0.2f * c;
  float small = c < 0.25f ? 2.0f * c : (c > 0.5f ? 0.57f : 0.28f * (c - 0.25f) + 0.5f);
  float large = 1.0f - sand - silt - clay - small;
  if (large < 0.0f) {
    const float scale = 1.0f - large;
    sand /= scale;
    silt /= scale;
    clay /= scale;
    small /= scale;
    large = 0.0f;
  }
  hru_detached_sand_fraction(j) = sand;
  hru_detached_silt_fraction(j) = silt;
  hru_clay_class_fraction(j) = clay;
  hru_small_aggregate_fraction(j) = small;
  hru_large_aggregate_fraction(j) = large;
}

// Wetting-front suction (mm) from the porosity p and the sand and clay percentages s and c.
float wetting_front_suction(float p, float s, float c) {
  return 10.0f * std::exp(6.5309f - 7.32561f * p + 3.809479f * p * p + 0.001583f * c * c +
                          0.000344f * s * c - 0.049837f * s * p + 0.001608f * s * s * p * p +
                          0.001602f * c * c * p * p - 0.0000136f * s * s * c -
                          0.003479f * c * c * p - 0.000799f * s * s * p);
}

}  // namespace

float soil_layer_thickness(int32_t layer, int32_t hru) {
  return sol_depth(layer, hru) - (layer > 1 ? sol_depth(layer - 1, hru) : 0.0f);
}

void check_soil_profile(int32_t hru) {
  const int32_t n = hru_soil_layer_count(hru);
  const std::string soil = "the soil \"" + std::string(SoilName(hru).trimmed()) + "\" of HRU " +
                           std::to_string(hru);
  if (n < 1) fatal("", 0, soil + " has no soil layers");
  if (n > sol_depth.extent(0))
    fatal("", 0, soil + " has " + std::to_string(n) + " layers, more than the model holds");
  // A layer without thickness holds no soil and no water: its derived values would divide by 0.
  for (int32_t L = 1; L <= n; ++L)
    if (soil_layer_thickness(L, hru) <= 0.0f)
      fatal("", 0,
            soil + ": layer " + std::to_string(L) + " reaches no deeper than the layer above it (" +
                std::to_string(sol_depth(L, hru)) + " mm)");
}

void init_hru_soil_physics() {
  const int32_t j = day_loop_index;
  const int32_t n = hru_soil_layer_count(j);

  // From here on layer 1 holds the coarse-fragment factor in place of the percentage.
  const float coarse = std::exp(-0.053f * sol_rock_fragments(1, j));
  sol_rock_fragments(1, j) = coarse;
  hru_usle_fixed_product(j) = 11.8f * USLE_K(j) * USLE_P(j) * USLE_LS(j) * coarse;

  for (int32_t L = 1; L <= n; ++L) {
    float wilting = 0.4f * sol_clay(L, j) * sol_bulk_density(L, j) / 100.0f;
    if (wilting <= 0.0f) wilting = 0.005f;
    const float porosity = 1.0f - sol_bulk_density(L, j) / 2.65f;
    float field = wilting + sol_available_water_capacity(L, j);
    // Field capacity must lie below saturation: the pair moves down, or takes fixed shares.
    if (field >= porosity) {
      const float x = porosity - 0.05f - sol_available_water_capacity(L, j);
      if (x > 0.0f) {
        wilting = x;
        field = porosity - 0.05f;
      } else {
        field = 0.75f * porosity;
        wilting = 0.25f * porosity;
      }
    }
    const float drainable = porosity - field;
    sol_wilting_point_content(L, j) = wilting;
    sol_porosity(L, j) = porosity;
    sol_field_capacity_content(L, j) = field;
    sol_water_table_factor(L, j) = 437.13f * drainable * drainable - 95.08f * drainable + 8.257f;
  }

  set_detached_sediment_classes(j);

  float porosity_sum = 0.0f;
  for (int32_t L = 1; L <= n; ++L) {
    const float t = soil_layer_thickness(L, j);
    const float wilting = sol_wilting_point_content(L, j);
    sol_fc(L, j) = (sol_field_capacity_content(L, j) - wilting) * t;
    sol_wilting_point(L, j) = wilting * t;
    sol_ul(L, j) = (sol_porosity(L, j) - wilting) * t;
    sol_crack_volume_max(L, j) = 0.916f * hru_crack_volume_potential(j) *
                                 std::exp(-0.0012f * sol_depth(L, j)) * t;
    sol_st(L, j) = hru_initial_soil_water_fraction(j) * sol_fc(L, j);
    // A layer without plant-available water has no room to dry and crack.
    sol_crack_volume(L, j) = sol_fc(L, j) > 0.0f ? sol_crack_volume_max(L, j) *
                                                       (sol_fc(L, j) - sol_st(L, j)) / sol_fc(L, j)
                                                 : 0.0f;
    sol_percolation_time(L, j) =
        std::max(1.0f, (sol_ul(L, j) - sol_fc(L, j)) / sol_saturated_conductivity(L, j));
    sol_sw(j) += sol_st(L, j);
    ProfileAWC(j) += sol_fc(L, j);
    hru_profile_saturation(j) += sol_ul(L, j);
    hru_profile_wilting_point(j) += sol_wilting_point(L, j);
    porosity_sum += sol_porosity(L, j) * t;
  }

  for (int32_t L = 1; L <= n; ++L) sol_st_previous_day(L, j) = sol_st(L, j);
  hru_profile_water_previous(j) = sol_sw(j);

  const float mean_porosity = porosity_sum / sol_depth(n, j);
  hru_profile_bulk_density(j) = 2.65f * (1.0f - mean_porosity);
  hru_water_table_depth(j) = hru_impervious_layer_depth(j) - SA_ST(j) / sol_porosity(n, j);

  if (hru_tile_depth(j) <= 0.0f) {
    hru_tile_layer(j) = 0;
  } else {
    for (int32_t L = 1; L <= n; ++L)
      if (sol_depth(L, j) > hru_tile_depth(j)) {
        hru_tile_layer(j) = L;
        break;
      }
  }

  if (rainfall_runoff_routing_option > 0) {
    sol_sand(1, j) = 100.0f - sol_clay(1, j) - sol_silt(1, j);
    hru_wetting_front_suction(j) =
        wetting_front_suction(sol_porosity(1, j), sol_sand(1, j), sol_clay(1, j));
  }

  set_curve_number(CN2(j), j);
}

}  // namespace velk
