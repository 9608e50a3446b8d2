// The program's whole life: banner, start-up, HRU labels, passes and shutdown.
#include <exception>
#include <filesystem>
#include <new>
#include <string_view>

#include "model_state/model_state.hpp"
#include "platform/platform.hpp"
#include "run_control/run_control.hpp"

namespace velk {

namespace {

constexpr std::string_view kVersion = "VELK Jun 11 2014    VER 2012/Rev 627";
constexpr std::string_view kMarkerFile = "fin.fin";

// The start-up sequence, in its fixed order: each step relies on what ran before it.
void run_start_up() {
  run_steps.scan_model_dimensions();
  run_steps.allocate_model_arrays();
  run_steps.read_master_control_file();
  run_steps.read_basin_parameters();
  run_steps.read_stream_water_quality_parameters();
  if (forecast_start_year > 0 && forecast_start_day > 0) run_steps.read_forecast_weather_statistics();
  run_steps.read_plant_database();
  run_steps.read_tillage_database();
  run_steps.read_pesticide_database();
  run_steps.read_fertilizer_database();
  run_steps.read_urban_database();
  run_steps.read_septic_database();
  run_steps.read_land_use_update_schedule();
  run_steps.read_watershed_routing_config();
  run_steps.read_atmospheric_deposition();
  run_steps.initialize_derived_state();
  run_steps.write_run_summary_header();
  run_steps.write_input_summary_tables();
  run_steps.open_climate_files();
  run_steps.write_output_file_headers();
}

// Fixes the number of passes once and runs them; run mode 2 clears every harvest-index target
// before anything is saved.
void run_passes() {
  if (run_mode == 2) hru_harvest_index_target.clear();
  const PassPlan plan = plan_passes(run_mode, forecast_cycles, calibration_option);
  pass_count = plan.pass_count;
  if (plan.take_snapshot) run_steps.save_cycle_snapshot();
  if (!plan.run_passes) return;
  const int32_t passes = pass_count;
  for (pass_number = 1; pass_number <= passes; ++pass_number) {
    run_steps.run_simulation_cycle();
    run_steps.write_average_annual_outputs();
    run_steps.write_pesticide_summary();
    if (pass_number < passes) run_steps.reset_for_next_pass();
  }
}

// Normal end. Every output is flushed and closed before the completion marker is written, so a
// failed write still ends the run without "fin.fin".
void shut_down() {
  for (int i = 1; i <= 9; ++i) close_file(FileKey{100, i});  // precipitation files 1 to 9
  close_file(FileKey{118, 6});                                // temperature file 6
  close_all_files();
  console_line("");
  console_line(" Execution successfully completed ");
  OutputFile marker;
  marker.open(std::string(kMarkerFile));
  marker.line(" Execution successful");
  marker.close();
}

int end_with_error(std::string_view message) {
  try {
    close_all_files();  // what was written so far stays readable
  } catch (const FatalError&) {
    // the first error is the one reported
  }
  console_line(message);
  error_line(message);
  return 1;
}

}  // namespace

void write_banner() {
  console_line("                VELK2012               ");
  console_line("               Rev. 627              ");
  console_line("      Quillan    ");
  console_line("               PC Version             ");
  console_line(" Program reading from file.cio . . . executing");
  console_line("");
}

void build_hru_labels() {
  for (int32_t i = 1; i <= hru_subbasin_text.upper(); ++i) {
    char text[5];
    format_I(text, hru_subbasin(i), 5, 5);
    hru_subbasin_text(i) = std::string_view(text, 5);
    format_I(text, hru_number_in_subbasin(i), 4, 4);
    hru_sequence_text(i) = std::string_view(text, 4);
  }
}

PassPlan plan_passes(int32_t mode, int32_t cycles, int32_t calibration) {
  PassPlan plan{1, false, calibration != 4};
  if (mode == 1) {
    plan.pass_count = 2;
    plan.take_snapshot = true;
  } else if (cycles > 1) {
    plan.pass_count = cycles;
    plan.take_snapshot = true;
  }
  return plan;
}

int main_program() {
  set_floating_point_mode();
  std::error_code ignored;
  std::filesystem::remove(std::string(kMarkerFile), ignored);  // a failed run must never look successful
  try {
    version_text = kVersion;
    write_banner();
    run_start_up();
    build_hru_labels();
    run_passes();
    shut_down();
    return 0;
  } catch (const FatalError& e) {
    return end_with_error(e.what());
  } catch (const std::bad_alloc&) {
    return end_with_error("out of memory");
  } catch (const std::exception& e) {
    return end_with_error(e.what());
  }
}

}  // namespace velk
