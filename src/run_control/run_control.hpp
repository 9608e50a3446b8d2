#pragma once
// Run control: the program's entry, passes, the year and day loop, resets, snapshot and restore.
#include <cstdint>
#include <string_view>

namespace velk {

// The whole run; returns the process exit status (0 normal end, 1 fatal error).
int main_program();

// One pass: the year and day loop over the simulation period.
void run_simulation_cycle();
// Start of every year: clears the year's HRU totals and windows; once per pass, at the first
// output year, the monthly sums and the whole-pass crop sums.
void reset_year_state();
// Start of every day: the day's arrays to 0, the stress factors to 1, the month of the day.
void reset_day_state();
// Keeps the state at the end of start-up, every array and scalar, for the later passes of a run.
void save_cycle_snapshot();
// Between passes: puts back the whole state of the snapshot but the pass counters, and rewinds
// the day-by-day input files, so that the next pass repeats the first.
void reset_for_next_pass();
// Rewinds the record, climate and reservoir-outflow files and reads their title records again.
void rewind_pass_input_files();

// The start-up banner on the console.
void write_banner();
// The printed label texts of every HRU: its subbasin in 5 digits and its number within the
// subbasin in 4, with leading zeros (asterisks when the number does not fit).
void build_hru_labels();

// Small pure helpers.
struct PassPlan {
  int32_t pass_count;  // passes of the run
  bool take_snapshot;  // the state is saved for the later passes
  bool run_passes;     // false: start-up only (calibration option 4)
};
PassPlan plan_passes(int32_t run_mode, int32_t forecast_cycles, int32_t calibration_option);


// Every routine of another subsystem that run control calls, reached through this table so that
// tests can observe or replace a step; the defaults are the routines themselves.
struct RunSteps {
  // start-up
  void (*scan_model_dimensions)();
  void (*allocate_model_arrays)();
  void (*read_master_control_file)();
  void (*read_basin_parameters)();
  void (*read_stream_water_quality_parameters)();
  void (*read_forecast_weather_statistics)();
  void (*read_plant_database)();
  void (*read_tillage_database)();
  void (*read_pesticide_database)();
  void (*read_fertilizer_database)();
  void (*read_urban_database)();
  void (*read_septic_database)();
  void (*read_land_use_update_schedule)();
  void (*read_watershed_routing_config)();
  void (*read_atmospheric_deposition)();
  void (*initialize_derived_state)();
  void (*write_run_summary_header)();
  void (*write_input_summary_tables)();
  void (*open_climate_files)();
  void (*write_output_file_headers)();
  // passes
  void (*save_cycle_snapshot)();
  void (*run_simulation_cycle)();
  void (*write_average_annual_outputs)();
  void (*write_pesticide_summary)();
  void (*reset_for_next_pass)();
  // years and days
  void (*reset_year_state)();
  void (*write_year_header)();
  void (*find_month_of_day)();
  void (*reset_day_state)();
  void (*init_weather_random_seeds)();
  void (*update_daily_climate)();
  void (*apply_landuse_update)();
  void (*run_route_commands)();
  void (*run_scheduled_operations)();
  void (*write_daily_outputs)();
  void (*write_daily_snu)();
  void (*write_monthly_outputs)();
  void (*mix_soil_layers)(int32_t hru, float efficiency);
};
extern RunSteps run_steps;
// The table with every entry on its routine.
RunSteps default_run_steps();

}  // namespace velk
