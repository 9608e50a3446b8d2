#pragma once
// A small allocated watershed for the land-day tests: two subbasins, subbasin 1 with HRUs 1-3 and
// subbasin 2 with HRU 4, two sub-daily steps (rows for three, as the pre-scan sizes them), one
// output year under way.
#include <gtest/gtest.h>

#include <cstdint>

#include "model_state/scalar_reset.hpp"
#include "model_state/model_state.hpp"

namespace velk::test {

class LandFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_every_scalar();
    hru_dim = 4;
    subbasin_dim = 2;
    reach_dim = 3;
    reservoir_dim = 1;
    route_store_dim = 16;
    command_dim = 16;
    soil_layer_dim = 3;
    steps_per_day = 3;  // the extent: two steps a day and one more
    year_dim = 3;
    plant_db_dim = 3;
    pesticide_used_dim = 2;
    pesticide_db_dim = 2;
    urban_db_dim = 1;
    fig_cmd17_dim = 2;
    rotation_dim = 2;
    allocate_model_arrays();
    steps_per_day = 2;
    step_minutes = 720;
    year_index = 1;
    skip_years = 0;
    pass_number = 1;
    current_year = 2001;
    current_month = 6;
    day_of_year = 160;
    rainfall_runoff_routing_option = 0;
    forecast_active_flag = 0;
    print_code = 0;
    carbon_model = 0;
    cn_method = 0;
    routed_pesticide = 0;
    pesticide_count = 1;
    command_count = 0;
    command_num1 = 1;
    command_out_store = 1;
    hru_in_subbasin = 1;
    current_hru = 1;
    thirty_day_slot = 1;
    for (int32_t role = 1; role <= random_stream_of_role.extent(); ++role)
      random_stream_of_role(role) = role;
    hru_random_seeds.fill(12345);

    sub_first_hru(1) = 1;
    sub_hru_count(1) = 3;
    sub_first_hru(2) = 4;
    sub_hru_count(2) = 1;
    // Subbasin 1: 100 ha in HRUs of 20, 30 and 50 ha; subbasin 2: 40 ha; watershed 140 ha.
    const float area_ha[4] = {20.0f, 30.0f, 50.0f, 40.0f};
    const int32_t subbasin[4] = {1, 1, 1, 2};
    const float subbasin_ha[2] = {100.0f, 40.0f};
    watershed_ha = 140.0f;
    for (int32_t h = 1; h <= 4; ++h) {
      hru_area_ha(h) = area_ha[h - 1];
      hru_area_km2(h) = area_ha[h - 1] / 100.0f;
      hru_subbasin(h) = subbasin[h - 1];
      hru_subbasin_fraction(h) = area_ha[h - 1] / subbasin_ha[subbasin[h - 1] - 1];
      hru_watershed_fraction(h) = area_ha[h - 1] / watershed_ha;
      hru_soil_layer_count(h) = 2;
    }
    sub_watershed_fraction(1) = 100.0f / 140.0f;
    sub_watershed_fraction(2) = 40.0f / 140.0f;
    sub_area_km2(1) = 1.0f;
    sub_area_km2(2) = 0.4f;
  }
};

}  // namespace velk::test
