#pragma once
// One HRU in one subbasin with one plant record and a soil of three layers (10, 300 and 1000 mm),
// warm, moist and after the skip years, so that every flow of the day is recorded.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "management/management.hpp"
#include "management/plant_soil.hpp"
#include "model_state/model_state.hpp"
#include "model_state/small_extents.hpp"
#include "model_state/scalar_reset.hpp"

namespace velk::test {

class PlantSoilHru : public ::testing::Test {
 protected:
  static constexpr int32_t j = 1;  // the HRU
  static constexpr int32_t p = 1;  // its plant record

  void SetUp() override {
    reset_every_scalar();
    set_small_watershed_extents();
    allocate_model_arrays();

    current_hru = j;
    hru_count = subbasin_count = 1;
    year_index = 1;
    skip_years = 0;
    current_year = 2001;
    day_of_year = day_loop_index = 120;
    current_month = 5;
    hru_subbasin(j) = 1;
    hru_watershed_fraction(j) = 1.0f;
    hru_area_ha(j) = 1.0f;
    hru_area_km2(j) = 0.01f;
    sub_latitude(1) = 40.0f;
    sub_co2_concentration(1) = 330.0f;
    sub_annual_mean_temperature(1) = 10.0f;

    set_layers(3);
    set_basin_parameters();
  }

  // `layers` soil layers of bulk density 1.3, 10 % rock-free soil, at field capacity and 15 deg C.
  static void set_layers(int32_t layers) {
    const float depth[3] = {10.0f, 300.0f, 1000.0f};
    hru_soil_layer_count(j) = layers;
    for (int32_t k = 1; k <= layers; ++k) {
      const float thickness = depth[k - 1] - (k > 1 ? depth[k - 2] : 0.0f);
      sol_depth(k, j) = depth[k - 1];
      sol_bulk_density(k, j) = 1.3f;
      sol_soil_mass(k, j) = 1e4f * thickness * 1.3f;
      sol_rock_fragments(k, j) = 0.0f;
      sol_clay(k, j) = 20.0f;
      sol_sand(k, j) = 40.0f;
      sol_organic_carbon(k, j) = 1.5f;
      sol_porosity(k, j) = 0.5f;
      sol_wilting_point(k, j) = 0.1f * thickness;
      sol_fc(k, j) = 0.15f * thickness;
      sol_ul(k, j) = 0.4f * thickness;
      sol_st(k, j) = sol_fc(k, j);
      sol_temperature(k, j) = 15.0f;
      sol_p_leaching_coefficient(k, j) = 10.0f;
    }
  }

  // The basin parameters at the defaults of the basin reader.
  static void set_basin_parameters() {
    humus_mineralization_rate = 3e-4f;
    active_humus_fraction = 0.02f;
    min_residue_decay_rate = 0.01f;
    denitrification_rate_coef = 1.4f;
    denitrification_water_threshold = 1.3f;
    p_availability_index = 0.4f;
    no3_percolation_coef = 0.2f;
    p_percolation_coef = 10.0f;
    p_soil_partition_coef = 175.0f;
    water_uptake_dist_param = 10.0f;
    water_uptake_norm = 1.0f - std::exp(-10.0f);
    n_uptake_dist_param = p_uptake_dist_param = 20.0f;
    n_uptake_norm = p_uptake_norm = 1.0f - std::exp(-20.0f);
    n_fixation_coef = 0.5f;
    n_fixation_max = 20.0f;
    runoff_chla_factor = 40.0f;
  }

  // Sum of a soil pool over the HRU's layers.
  static float profile(const Array2<float>& pool) {
    float sum = 0.0f;
    for (int32_t k = 1; k <= hru_soil_layer_count(j); ++k) sum += pool(k, j);
    return sum;
  }
};

}  // namespace velk::test
