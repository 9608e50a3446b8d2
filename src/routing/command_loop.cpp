// The day's command loop: every row of the routing configuration in file order, each handed to
// its command's handler, with the pass totals and the sub-daily flow lines after some codes.
#include <algorithm>
#include <cmath>
#include <string>

#include "land_phase/land_phase.hpp"
#include "model_state/model_state.hpp"
#include "platform/fatal_error.hpp"
#include "platform/file_registry.hpp"
#include "routing/reach_internal.hpp"
#include "routing/routing.hpp"

namespace velk {

namespace {

constexpr int hourly_flow_kind = 83;  // "hourq.out"

void load_command(int32_t j) {
  command_index = j;
  command_code = icode(j);
  command_out_store = ic(j);
  command_num1 = inum1(j);
  command_num2 = inum2(j);
  command_num3 = inum3(j);
  command_num4 = inum4(j);
  command_num5 = inum5(j);
  command_real = rnum1(j);
  command_flag1 = cmd_flag1(j);
  command_flag2 = cmd_flag2(j);
  command_flag3 = cmd_flag3(j);
}

// The subbasin's HRUs may have changed their irrigation sources during their day.
void check_subbasin_irrigation_sources(int32_t s) {
  if (s < 1 || s > sub_first_hru.extent(0)) return;
  check_irrigation_sources(sub_first_hru(s), sub_first_hru(s) + sub_hru_count(s) - 1);
}

void summary_and_step_flow() {
  accumulate_command_summary();
  write_step_flow_output();
}

// Under sub-daily routing the reaches below route the step columns: a command whose steps do not
// add up to its day hands on what it did not compute. Checked in the check build only.
void check_command_steps() {
#if defined(VELK_BOUNDS_CHECK)
  if (rainfall_runoff_routing_option != 3) return;
  // Transfers, saves and the codes without a handler write no column of their own.
  const int32_t code = icode(command_index);
  if (code == 4 || code == 9 || code == 14 || code == 15 || code == 16 || code < 1 || code > 18)
    return;
  // The row's own out storage: a handler may leave the scalar on an inner storage of its own.
  const int32_t o = ic(command_index);
  if (o < 1 || o > route_store.extent(1)) return;
  const StepMismatch m = step_column_mismatch(o, routing_step_count());
  if (m.slot == 0) return;
  fatal(routing_config_file_name.trimmed(), 0,
        "command " + std::to_string(command_index) + " (code " + std::to_string(code) +
            ", storage " + std::to_string(o) + "): the steps of slot " + std::to_string(m.slot) +
            " add up to " + std::to_string(m.steps) + " where the day holds " + std::to_string(m.day));
#endif
}

}  // namespace

StepMismatch step_column_mismatch(int32_t o, int32_t steps) {
  if (steps < 1) return {};
  const float water = route_store(2, o);
  // Slot 1 is a temperature, which the step columns do not carry; 33 holds nothing.
  for (int32_t k = 2; k <= 32; ++k) {
    const bool bacteria = k == 18 || k == 19;
    if (bacteria && !(water > 0.0f)) continue;  // a concentration in no water carries nothing
    float sum = 0.0f;
    for (int32_t i = 1; i <= steps; ++i) sum += route_store_step(k, o, i);
    // The day's bacteria are a concentration: its amount is that times the day's water.
    const float day = bacteria ? route_store(k, o) * water : route_store(k, o);
    const float tolerance = 1.0e-4f * std::max(std::fabs(day), std::fabs(sum)) + 1.0e-4f;
    if (!(std::fabs(sum - day) <= tolerance)) return {k, day, sum};
  }
  return {};
}

namespace {

void run_commands_of_day() {
  // Sources may have changed since yesterday (land-use updates, schedules).
  check_irrigation_sources(1, hru_count);
  command_index = 0;
  const int32_t rows = std::min(command_count, icode.extent(0));
  for (int32_t j = 1; j <= rows; ++j) {
    load_command(j);
    switch (command_code) {
      case 0:
        return;
      case 1: {
        const int32_t s = command_num1;
        run_subbasin_land_day();
        check_subbasin_irrigation_sources(s);
        write_step_flow_output();
        break;
      }
      case 2: {
        route_reach();
        stop_on_non_finite_reach_day();
        summary_and_step_flow();
        break;
      }
      case 3:
        route_reservoir();
        stop_on_non_finite_reservoir_day();
        accumulate_command_summary();
        break;
      case 4:
        transfer_water();
        break;
      case 5:
        add_hydrographs();
        summary_and_step_flow();
        break;
      case 6:
        read_step_record_inputs();
        summary_and_step_flow();
        break;
      case 7:
        load_monthly_record_inputs();
        accumulate_command_summary();
        break;
      case 8:
        load_annual_record_inputs();
        accumulate_command_summary();
        break;
      case 9:
        write_save_record();
        break;
      case 10:
        read_daily_record_inputs();
        accumulate_command_summary();
        break;
      case 11:
        load_constant_inputs();
        accumulate_command_summary();
        break;
      case 12:
        aerate_at_structure();
        break;
      case 13:
        read_dated_daily_loads();
        break;
      case 14:
        write_saveconc_record();
        break;
      case 17:
        build_routing_unit_hydrograph();
        accumulate_command_summary();
        break;
      case 18:
        command_flag3 = 1;
        route_landscape_flow(command_num1);
        accumulate_command_summary();
        break;
      default:
        break;  // 15, 16 and codes outside 0..18 do nothing
    }
    check_command_steps();
  }
}

}  // namespace

void run_route_commands() {
  run_commands_of_day();
  write_held_reservoir_day_lines();
}

void write_step_flow_output() {
  if (hourly_output_flag <= 0 || year_index <= skip_years || steps_per_day <= 0) return;
  OutputFile* out = find_output(FileKey{hourly_flow_kind});
  if (out == nullptr) return;
  const int32_t o = command_out_store;
  const int32_t n = routing_step_count();
  for (int32_t i = 1; i <= n; ++i) {
    out->I(current_year, 6).I(day_loop_index, 6).I(i, 6).I(o, 6).X(1);
    out->E(route_store_step(2, o, i), 10, 5).end_line();
  }
}

}  // namespace velk
