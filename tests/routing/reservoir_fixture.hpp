#pragma once
// The routing tests' watershed (two subbasins of two HRUs each, June of the second year) with two
// reservoirs: reservoir 2 lies in subbasin 2, is fed by storage 3 and writes storage 5. Its water
// surface is a constant 10 ha (exponent 0), so the day's rain, evaporation and seepage are round.
#include <gtest/gtest.h>

#include "routing/reservoir/reservoir_internal.hpp"
#include "routing/routing_fixture.hpp"

namespace velk::testing {

class ReservoirTest : public RoutingTest {
 protected:
  static constexpr int32_t res = 2;      // the reservoir of the command
  static constexpr int32_t inflow = 3;   // storage feeding it
  static constexpr int32_t outflow = 5;  // storage it writes

  void SetUp() override {
    RoutingTest::SetUp();
    reservoir_count = 2;
    year_count = 3;
    print_code = 0;
    pass_number = 1;
    run_mode = 0;

    command_code = 3;
    command_num1 = res;
    command_num2 = inflow;
    command_out_store = outflow;

    res_subbasin(res) = 2;
    res_start_year(res) = 1990;
    res_start_month(res) = 1;
    res_surface_area_coefficient(res) = 10.0f;
    res_surface_area_exponent(res) = 0.0f;
    res_evaporation_coefficient(res) = 0.6f;
    res_bottom_conductivity(res) = 0.1f;
    res_principal_volume(res) = 1.2e6f;
    res_emergency_volume(res) = 1.5e6f;
    res_principal_release_rate(res) = 20000.0f;
    res_target_days(res) = 10;
    res_settling_factor(res) = 1.0f;
    res_n_settling_rate(1, res) = res_n_settling_rate(2, res) = 0.0f;
    res_chlorophyll_coefficient(res) = 1.0f;
    res_secchi_coefficient(res) = 1.0f;
    res_active_bed_depth(res) = 0.03f;
    res_volume(res) = 1.0e6f;
    // Today: 5 mm of PET and 10 mm of rain on subbasin 2, 50000 m3 flowing in.
    sub_day_pet(2) = 5.0f;
    sub_day_precipitation(2) = 10.0f;
    route_store(2, inflow) = 50000.0f;
  }
  // The day's balance as the command runs it: day start, then the daily balance.
  static void balance_day() {
    init_reservoir_day();
    route_reservoir_day();
  }
  // Sub-daily routing with `steps` steps, each bringing `water` m3 and `sediment` t and `rain` mm.
  static void use_steps(int32_t steps, float water, float sediment, float rain) {
    rainfall_runoff_routing_option = 3;
    steps_per_day = steps;
    step_minutes = 1440 / steps;
    route_store(2, inflow) = water * static_cast<float>(steps);
    for (int32_t i = 1; i <= steps; ++i) {
      route_store_step(2, inflow, i) = water;
      route_store_step(3, inflow, i) = sediment;
      sub_step_precip(2, i) = rain;
    }
  }
};

}  // namespace velk::testing
