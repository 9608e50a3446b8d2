// The number of passes by run mode, forecast cycles and calibration option, and the passes that
// the program then runs.
#include <gtest/gtest.h>

#include <string>

#include "model_state/model_state.hpp"
#include "run_control/run_control.hpp"
#include "run_fixture.hpp"

namespace velk::test {
namespace {

// One table of run settings is checked twice: directly against plan_passes, then through
// main_program with stub steps whose calls are traced. A last test uses the same route to check
// the start-up order. The step lambdas capture nothing, so current_case hands them their settings
// and targets_cleared_at_snapshot brings a result back; current_case must be set before
// main_program is called.
struct PassCase {
  int32_t run_mode, forecast_cycles, calibration_option;
  int32_t pass_count;
  bool snapshot, runs;
};

// Run mode 1 gives two passes whatever the cycles; the other modes give the forecast cycles, but
// at least one, so 0 cycles still count as 1. A snapshot goes with more than one pass. Calibration
// option 4 runs no pass yet keeps the count and the snapshot: {1, 1, 4} plans 2 passes, takes the
// snapshot and runs none.
const PassCase pass_cases[] = {
    {0, 1, 0, 1, false, true},  {0, 0, 0, 1, false, true}, {0, 3, 0, 3, true, true},
    {1, 1, 0, 2, true, true},   {1, 3, 0, 2, true, true},  {2, 1, 0, 1, false, true},
    {2, 4, 0, 4, true, true},   {5, 2, 0, 2, true, true},  {1, 1, 4, 2, true, false},
    {0, 3, 4, 3, true, false},  {0, 1, 4, 1, false, false}, {0, 2, 3, 2, true, true},
};

TEST(PassPlan, CountSnapshotAndPassesByRunModeCyclesAndCalibration) {
  for (const PassCase& c : pass_cases) {
    const PassPlan p = plan_passes(c.run_mode, c.forecast_cycles, c.calibration_option);
    EXPECT_EQ(p.pass_count, c.pass_count) << c.run_mode << " " << c.forecast_cycles << " " << c.calibration_option;
    EXPECT_EQ(p.take_snapshot, c.snapshot) << c.run_mode << " " << c.forecast_cycles;
    EXPECT_EQ(p.run_passes, c.runs) << c.calibration_option;
  }
}

PassCase current_case;
bool targets_cleared_at_snapshot = false;

class Passes : public RunFixture {};

// The program runs the passes that the plan gives, each followed by its average-annual outputs,
// restores the state between passes, and ends normally even when no pass runs.
TEST_F(Passes, ProgramRunsThePlannedPassesAndEndsNormally) {
  for (const PassCase& c : pass_cases) {
    current_case = c;
    targets_cleared_at_snapshot = false;
    trace.clear();
    // A marker left by the previous case would otherwise satisfy the check at the end of this one.
    std::filesystem::remove("fin.fin");
    RunSteps s = isolated_steps();
    s.read_master_control_file = [] {
      run_mode = current_case.run_mode;
      forecast_cycles = current_case.forecast_cycles;
      calibration_option = current_case.calibration_option;
      // A nonzero start value makes the clearing in run mode 2 visible.
      hru_harvest_index_target.fill(0.6f);
    };
    s.save_cycle_snapshot = [] {
      // Records whether the targets were already zero when the snapshot was taken; the value after
      // the run could not show that order.
      targets_cleared_at_snapshot = hru_harvest_index_target(1) == 0.0f;
    };
    s.run_simulation_cycle = no_step;
    s.reset_for_next_pass = no_step;
    // Tracing is applied after the replacements, so the empty steps are recorded too and can be
    // counted.
    run_steps = traced(s);
    ::testing::internal::CaptureStdout();
    const int status = main_program();
    ::testing::internal::GetCapturedStdout();
    const std::string label = std::to_string(c.run_mode) + " " + std::to_string(c.forecast_cycles) + " " +
                              std::to_string(c.calibration_option);
    EXPECT_EQ(status, 0) << label;
    int snapshots = 0, cycles = 0, restores = 0, averages = 0;
    for (const StepEvent& e : trace) {
      snapshots += e.step == "save_cycle_snapshot";
      cycles += e.step == "run_simulation_cycle";
      restores += e.step == "reset_for_next_pass";
      averages += e.step == "write_average_annual_outputs";
    }
    const int passes = c.runs ? c.pass_count : 0;
    EXPECT_EQ(snapshots, c.snapshot ? 1 : 0) << label;
    EXPECT_EQ(cycles, passes) << label;
    EXPECT_EQ(averages, passes) << label;
    // Restores fall between passes, so 3 passes need 2; the guard keeps a run without passes from
    // expecting -1.
    EXPECT_EQ(restores, passes > 0 ? passes - 1 : 0) << label;
    EXPECT_EQ(pass_count, c.pass_count) << label;
    // Without a snapshot the stub never runs and the flag says nothing.
    if (c.snapshot) {
      EXPECT_EQ(targets_cleared_at_snapshot, c.run_mode == 2) << label;
    }
    EXPECT_EQ(hru_harvest_index_target(1), c.run_mode == 2 ? 0.0f : 0.6f) << label;
    EXPECT_EQ(read_file("fin.fin"), " Execution successful\n") << label;
  }
}

// The start-up steps run once each, in their fixed order; the forecast statistics only with both
// a forecast start year and day.
TEST_F(Passes, StartUpRunsInItsFixedOrder) {
  struct Forecast {
    int32_t year, day;
    bool read;
  } forecasts[] = {{2005, 100, true}, {2005, 0, false}, {0, 100, false}};
  for (const Forecast& f : forecasts) {
    trace.clear();
    // The first two fields are borrowed here: run_mode carries the forecast year and
    // forecast_cycles the day, as the lambda below reads them.
    current_case = {f.year, f.day, 4, 1, false, false};  // calibration 4: start-up only
    RunSteps s = isolated_steps();
    s.read_master_control_file = [] {
      forecast_start_year = current_case.run_mode;
      forecast_start_day = current_case.forecast_cycles;
      calibration_option = 4;
    };
    run_steps = traced(s);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(main_program(), 0);
    ::testing::internal::GetCapturedStdout();
    std::vector<std::string> steps;
    for (const StepEvent& e : trace) steps.push_back(e.step);
    std::vector<std::string> expected = {"scan_model_dimensions", "allocate_model_arrays", "read_master_control_file",
                                         "read_basin_parameters", "read_stream_water_quality_parameters"};
    // The optional step has a fixed place, before the plant database. Comparing the whole list
    // also catches a step that is missing, repeated or moved.
    if (f.read) expected.push_back("read_forecast_weather_statistics");
    for (const char* n : {"read_plant_database", "read_tillage_database", "read_pesticide_database",
                          "read_fertilizer_database", "read_urban_database", "read_septic_database",
                          "read_land_use_update_schedule", "read_watershed_routing_config",
                          "read_atmospheric_deposition", "initialize_derived_state", "write_run_summary_header",
                          "write_input_summary_tables", "open_climate_files", "write_output_file_headers"}) {
      expected.push_back(n);
    }
    EXPECT_EQ(steps, expected) << f.year << " " << f.day;
  }
}

}  // namespace
}  // namespace velk::test
