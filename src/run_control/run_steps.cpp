// The table through which run control reaches the other subsystems.
#include "climate/climate.hpp"
#include "input/input.hpp"
#include "management/management.hpp"
#include "model_state/model_state.hpp"
#include "model_state/prescan.hpp"
#include "output/output.hpp"
#include "routing/routing.hpp"
#include "run_control/run_control.hpp"

namespace velk {

namespace {
// Binds each step that run control calls through the table to the routine that does the work. One
// constant-evaluated builder fills both the live table and the fresh copies handed out on request,
// so the two cannot differ. The order of assignments here has no effect; the callers, such as the
// start-up sequence and the day loop, fix the order of execution.
constexpr RunSteps make_default_steps() {
  // The empty braces set every pointer to null, so a field added to the struct without an
  // assignment below still compiles and fails only when called.
  RunSteps s{};
  s.scan_model_dimensions = scan_model_dimensions;
  s.allocate_model_arrays = allocate_model_arrays;
  s.read_master_control_file = read_master_control_file;
  s.read_basin_parameters = read_basin_parameters;
  s.read_stream_water_quality_parameters = read_stream_water_quality_parameters;
  s.read_forecast_weather_statistics = read_forecast_weather_statistics;
  s.read_plant_database = read_plant_database;
  s.read_tillage_database = read_tillage_database;
  s.read_pesticide_database = read_pesticide_database;
  s.read_fertilizer_database = read_fertilizer_database;
  s.read_urban_database = read_urban_database;
  s.read_septic_database = read_septic_database;
  s.read_land_use_update_schedule = read_land_use_update_schedule;
  s.read_watershed_routing_config = read_watershed_routing_config;
  s.read_atmospheric_deposition = read_atmospheric_deposition;
  s.initialize_derived_state = initialize_derived_state;
  s.write_run_summary_header = write_run_summary_header;
  s.write_input_summary_tables = write_input_summary_tables;
  s.open_climate_files = open_climate_files;
  s.write_output_file_headers = write_output_file_headers;
  s.save_cycle_snapshot = save_cycle_snapshot;
  s.run_simulation_cycle = run_simulation_cycle;
  s.write_average_annual_outputs = write_average_annual_outputs;
  s.write_pesticide_summary = write_pesticide_summary;
  // Replacing this entry also drops the rewind of the input files, which the routine calls
  // directly.
  s.reset_for_next_pass = reset_for_next_pass;
  s.reset_year_state = reset_year_state;
  s.write_year_header = write_year_header;
  s.find_month_of_day = find_month_of_day;
  s.reset_day_state = reset_day_state;
  s.init_weather_random_seeds = init_weather_random_seeds;
  s.update_daily_climate = update_daily_climate;
  s.apply_landuse_update = apply_landuse_update;
  s.run_route_commands = run_route_commands;
  s.run_scheduled_operations = run_scheduled_operations;
  s.write_daily_outputs = write_daily_outputs;
  s.write_daily_snu = write_daily_snu;
  s.write_monthly_outputs = write_monthly_outputs;
  s.mix_soil_layers = mix_soil_layers;
  return s;
}
}  // namespace

// Returns a separate copy: changing it leaves the live table alone, and assigning it to run_steps
// undoes earlier replacements.
RunSteps default_run_steps() { return make_default_steps(); }

// Filled at compile time, so the pointers are set before any dynamic initializer runs; not const,
// so entries stay replaceable.
constinit RunSteps run_steps = make_default_steps();

}  // namespace velk
