#pragma once
// A small allocated state for the water routines of the HRU day: two HRUs in one subbasin, up to
// four soil layers, up to 24 sub-daily steps. Each test sets what its routine reads.
#include <gtest/gtest.h>

#include "land_phase/land_phase.hpp"
#include "model_state/scalar_reset.hpp"
#include "model_state/model_state.hpp"

namespace velk::testing {

class LandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    velk::test::reset_every_scalar();
    hru_dim = 2;
    subbasin_dim = 1;
    reach_dim = 1;
    reservoir_dim = 1;
    route_store_dim = 4;
    soil_layer_dim = 4;
    steps_per_day = 25;  // 24 steps, with the extent's spare entry
    year_dim = 3;
    plant_db_dim = 2;
    tillage_db_dim = 1;
    pesticide_db_dim = 1;
    fertilizer_db_dim = 1;
    urban_db_dim = 1;
    septic_db_dim = 1;
    pesticide_used_dim = 1;
    mgt_op_dim = 2;
    rotation_dim = 2;
    climate_gage_dim = 1;
    forecast_region_dim = 1;
    window_size = 5;
    command_dim = 4;
    allocate_model_arrays();
    steps_per_day = 1;
    step_minutes = 1440;
    rainfall_runoff_routing_option = 0;
    current_hru = 1;
    current_year = 2000;
    day_of_year = 172;
    current_month = 6;
    hru_subbasin(1) = 1;
    hru_subbasin(2) = 1;
    hru_area_km2(1) = 1.0f;
    hru_area_ha(1) = 100.0f;
    hru_subbasin_fraction(1) = 1.0f;
    hru_watershed_fraction(1) = 1.0f;
    watershed_ha = 100.0f;
    sub_watershed_fraction(1) = 1.0f;
    hru_surface_lag_factor(1) = 1.0f;
    // each random role on a stream of its own, as the seeding at the start of a pass leaves it
    for (int role = 1; role <= random_stream_of_role.extent(); ++role)
      random_stream_of_role(role) = role;
    clear_day_values();
  }

  // The HRU day values, as the day set-up leaves them.
  static void clear_day_values() {
    precip_day = snowfall_day = snowmelt_day = snow_sublimation_day = 0.0f;
    canopy_interception_day = surq_day = infiltration_day = 0.0f;
    half_hour_rain_fraction_day = peak_flow_rate = transmission_loss_day = 0.0f;
    crack_flow_day = bypass_flow_day = tile_flow_day = 0.0f;
    layer_percolation_day = layer_lateral_flow_day = layer_excess_water = 0.0f;
    pet_day = max_transpiration = canopy_evap_day = soil_evap_day = et_day = 0.0f;
    vapor_pressure_deficit = albedo_day = revap_day = deep_recharge_day = 0.0f;
    pond_seepage_depth_day = wetland_seepage_depth_day = erosion_index_day = 0.0f;
    precip_step_day.clear();
    runoff_step_day.clear();
    hru_step_impervious_runoff.clear();
  }

  // Soil layers of HRU j: bottoms (mm) and, per layer, field capacity, saturation and water (mm).
  static void set_layers(int j, std::initializer_list<float> bottom, std::initializer_list<float> fc,
                         std::initializer_list<float> ul, std::initializer_list<float> st) {
    int n = 0;
    for (float d : bottom) sol_depth(++n, j) = d;
    hru_soil_layer_count(j) = n;
    int ly = 0;
    for (float v : fc) sol_fc(++ly, j) = v;
    ly = 0;
    for (float v : ul) sol_ul(++ly, j) = v;
    ly = 0;
    for (float v : st) sol_st(++ly, j) = v;
    float awc = 0.0f, sat = 0.0f, sw = 0.0f;
    for (ly = 1; ly <= n; ++ly) {
      awc += sol_fc(ly, j);
      sat += sol_ul(ly, j);
      sw += sol_st(ly, j);
      sol_temperature(ly, j) = 10.0f;
    }
    ProfileAWC(j) = awc;
    hru_profile_saturation(j) = sat;
    sol_sw(j) = sw;
  }

  static float profile_water(int j) {
    float s = 0.0f;
    for (int ly = 1; ly <= hru_soil_layer_count(j); ++ly) s += sol_st(ly, j);
    return s;
  }
};

}  // namespace velk::testing
