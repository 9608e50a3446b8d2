#pragma once
// A small allocated watershed for the routing tests: two subbasins of two HRUs each, reaches
// with a trapezoidal main channel, and storage columns that stand in for the subbasins' output.
#include <gtest/gtest.h>

#include "input/input.hpp"
#include "model_state/model_state.hpp"
#include "platform/file_registry.hpp"
#include "routing/reach_internal.hpp"
#include "routing/routing.hpp"

namespace velk::testing {

class RoutingTest : public ::testing::Test {
 protected:
  static constexpr int32_t reach = 1;       // reach 1, main channel of subbasin 1
  static constexpr int32_t inflow = 3;      // storage standing in for the reach's inflow
  static constexpr int32_t outflow = 4;     // storage the reach writes

  void SetUp() override {
    hru_dim = 4;
    subbasin_dim = 2;
    reach_dim = 3;
    reservoir_dim = 2;
    route_store_dim = 6;
    soil_layer_dim = 2;
    steps_per_day = 24;
    year_dim = 3;
    command_dim = 8;
    allocate_model_arrays();
    irrigation_lists_stale_flag = 1;  // the lists of the fresh state are built on first use
    hru_count = 4;
    subbasin_count = 2;
    for (int32_t s = 1; s <= 2; ++s) {
      sub_first_hru(s) = 2 * s - 1;
      sub_hru_count(s) = 2;
      sub_watershed_fraction(s) = 0.5f;
    }
    for (int32_t j = 1; j <= 4; ++j) {
      hru_subbasin(j) = (j + 1) / 2;
      hru_subbasin_fraction(j) = 0.5f;
      hru_area_ha(j) = 50.0f;
    }
    watershed_ha = 200.0f;
    // Calendar: a day of the second simulated year, June.
    year_index = 2;
    skip_years = 0;
    current_year = 1991;
    current_month = 6;
    day_of_year = 160;
    day_loop_index = 160;
    year_first_day = 1;
    // Settings: daily variable-storage routing, sediment routed, mixing only.
    rainfall_runoff_routing_option = 0;
    steps_per_day = 24;
    step_minutes = 60;
    channel_routing_method = 0;
    sediment_routing_flag = 1;
    instream_wq_option = 0;
    channel_degradation_flag = 0;
    channel_evap_coef = 0.6f;
    tloss_deep_fraction = 0.0f;
    muskingum_x = 0.2f;
    muskingum_weight_bankfull = 0.75f;
    muskingum_weight_low = 0.25f;
    channel_sediment_coef = 1.0e-4f;
    channel_sediment_exponent = 1.5f;
    channel_sediment_min_velocity = 0.0f;
    channel_erosion_model = 0;
    bact_temperature_factor = 1.07f;
    chla_algae_ratio = 1.0f;
    mgt_output_flag = 0;
    hourly_output_flag = 0;
    print_code = 1;
    for (int32_t r = 1; r <= channel_dim; ++r) set_channel(r, 10.0f, 1.0f, 2.0f);
    route_to(reach, inflow, outflow);
  }
  void TearDown() override { close_all_files(); }

  // A main channel W wide and d deep with side slope z, 3.6 km long, n = 0.014, slope 0.001,
  // no bed losses; bank storage with a recession factor of 0.8 and no bank evaporation.
  static void set_channel(int32_t r, float width, float depth, float side_slope) {
    ch_width(2, r) = width;
    ch_depth(r) = depth;
    ch_side_slope(r) = side_slope;
    ch_length(r) = 3.6f;
    ch_manning_n(2, r) = 0.014f;
    ch_slope(2, r) = 0.001f;
    ch_conductivity(2, r) = 0.0f;
    rch_bank_recession_factor(r) = 0.8f;
    rch_peak_rate_factor(r) = 1.0f;
    rch_erodibility_factor(r) = 1.0f;
    rch_cover_factor(r) = 1.0f;
    for (int m = 1; m <= 12; ++m) rch_monthly_erodibility_factor(r, m) = 1.0f;
    init_channel_rating(r);
  }
  // The current command: route reach r from storage s into storage o.
  static void route_to(int32_t r, int32_t s, int32_t o, float bypass = 0.0f) {
    command_code = 2;
    command_num1 = r;
    command_num2 = s;
    command_out_store = o;
    command_real = bypass;
  }
  // Sub-daily routing with `steps` steps of the day.
  static void use_steps(int32_t steps) {
    rainfall_runoff_routing_option = 3;
    steps_per_day = steps;
    step_minutes = 1440 / steps;
  }
};

}  // namespace velk::testing
