#pragma once
// A small allocated watershed state for run-control tests, a private working directory, and a
// recorder of the steps that run control calls.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model_state/model_state.hpp"
#include "numerics/numerics.hpp"
#include "platform/file_registry.hpp"
#include "run_control/run_control.hpp"

namespace velk::test {

// One call of a step, with the calendar as the step saw it.
struct StepEvent {
  std::string step;
  int32_t year_index, current_year, day_loop_index, day_of_year, current_month, simulated_month;
};

inline std::vector<StepEvent> trace;
inline RunSteps traced_base;  // what the traced steps call after recording

inline void record(const char* step) {
  trace.push_back({step, year_index, current_year, day_loop_index, day_of_year, current_month,
                   simulated_month});
}

// `base` with every step recorded before it runs.
inline RunSteps traced(const RunSteps& base) {
  traced_base = base;
  RunSteps s = base;
#define VELK_TRACED(f) s.f = [] { record(#f); traced_base.f(); };
  VELK_TRACED(scan_model_dimensions) VELK_TRACED(allocate_model_arrays)
  VELK_TRACED(read_master_control_file) VELK_TRACED(read_basin_parameters)
  VELK_TRACED(read_stream_water_quality_parameters) VELK_TRACED(read_forecast_weather_statistics)
  VELK_TRACED(read_plant_database) VELK_TRACED(read_tillage_database)
  VELK_TRACED(read_pesticide_database) VELK_TRACED(read_fertilizer_database)
  VELK_TRACED(read_urban_database) VELK_TRACED(read_septic_database)
  VELK_TRACED(read_land_use_update_schedule) VELK_TRACED(read_watershed_routing_config)
  VELK_TRACED(read_atmospheric_deposition) VELK_TRACED(initialize_derived_state)
  VELK_TRACED(write_run_summary_header) VELK_TRACED(write_input_summary_tables)
  VELK_TRACED(open_climate_files) VELK_TRACED(write_output_file_headers)
  VELK_TRACED(save_cycle_snapshot) VELK_TRACED(run_simulation_cycle)
  VELK_TRACED(write_average_annual_outputs) VELK_TRACED(write_pesticide_summary)
  VELK_TRACED(reset_for_next_pass) VELK_TRACED(reset_year_state) VELK_TRACED(write_year_header)
  VELK_TRACED(find_month_of_day) VELK_TRACED(reset_day_state)
  VELK_TRACED(init_weather_random_seeds) VELK_TRACED(update_daily_climate)
  VELK_TRACED(apply_landuse_update) VELK_TRACED(run_route_commands)
  VELK_TRACED(run_scheduled_operations) VELK_TRACED(write_daily_outputs)
  VELK_TRACED(write_daily_snu) VELK_TRACED(write_monthly_outputs)
#undef VELK_TRACED
  s.mix_soil_layers = [](int32_t h, float e) {
    record("mix_soil_layers");
    traced_base.mix_soil_layers(h, e);
  };
  return s;
}

inline void no_step() {}

// The month of day_of_year from month_start_days: the first month whose end is at or after the
// day; month 1 past the year's end (the test's stand-in for the calendar lookup of the input work).
inline void month_of_day() {
  current_month = 1;
  if (day_of_year <= month_start_days(2)) return;
  for (int m = 2; m <= 12; ++m) {
    if (month_start_days(m + 1) >= day_of_year) {
      current_month = m;
      return;
    }
  }
}

// Small extents, every one different so that a swapped index shows.
inline void set_small_extents() {
  hru_dim = 3;
  subbasin_dim = 2;
  reach_dim = 4;
  reservoir_dim = 2;
  route_store_dim = 5;
  soil_layer_dim = 4;
  steps_per_day = 3;
  year_dim = 5;
  plant_db_dim = 6;
  tillage_db_dim = 2;
  pesticide_db_dim = 3;
  fertilizer_db_dim = 2;
  urban_db_dim = 2;
  septic_db_dim = 1;
  pesticide_used_dim = 2;
  mgt_op_dim = 4;
  rotation_dim = 2;
  climate_gage_dim = 3;
  fig_cmd6_dim = 2;
  fig_cmd7_dim = 1;
  fig_cmd8_dim = 1;
  fig_cmd10_dim = 2;
  fig_cmd11_dim = 1;
  fig_cmd13_dim = 2;
  fig_cmd17_dim = 2;
  forecast_region_dim = 3;
  window_size = 5;
  command_dim = 6;
}

inline void write_file(const std::string& name, const std::string& text) {
  std::ofstream(name, std::ios::binary) << text;
}

inline std::string read_file(const std::filesystem::path& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Run control's own steps and the allocation, with every step of the other subsystems replaced
// by nothing (the pre-scan by the small extents, the calendar lookup by the stand-in above).
inline RunSteps isolated_steps() {
  RunSteps s = default_run_steps();
  for (void (**f)() : {&s.read_master_control_file, &s.read_basin_parameters,
                       &s.read_stream_water_quality_parameters, &s.read_forecast_weather_statistics,
                       &s.read_plant_database, &s.read_tillage_database, &s.read_pesticide_database,
                       &s.read_fertilizer_database, &s.read_urban_database, &s.read_septic_database,
                       &s.read_land_use_update_schedule, &s.read_watershed_routing_config,
                       &s.read_atmospheric_deposition, &s.initialize_derived_state,
                       &s.write_run_summary_header, &s.write_input_summary_tables, &s.open_climate_files,
                       &s.write_output_file_headers, &s.write_average_annual_outputs,
                       &s.write_pesticide_summary, &s.write_year_header, &s.init_weather_random_seeds,
                       &s.update_daily_climate, &s.apply_landuse_update, &s.run_route_commands,
                       &s.run_scheduled_operations, &s.write_daily_outputs, &s.write_daily_snu,
                       &s.write_monthly_outputs}) {
    *f = no_step;
  }
  s.scan_model_dimensions = set_small_extents;
  s.find_month_of_day = month_of_day;
  s.mix_soil_layers = [](int32_t, float) {};
  return s;
}

// Allocated state with its initial values, the isolated steps, a private working directory; the
// step table and the working directory are put back afterwards.
class RunFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_steps_ = run_steps;
    home_ = std::filesystem::current_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("velk_rc_") + info->test_suite_name() + "_" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    dir_ = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
    trace.clear();
    run_steps = isolated_steps();
    set_small_extents();
    allocate_model_arrays();
  }
  void TearDown() override {
    run_steps = saved_steps_;
    close_all_files();
    std::filesystem::current_path(home_);
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;

 private:
  RunSteps saved_steps_{};
  std::filesystem::path home_;
};

}  // namespace velk::test
