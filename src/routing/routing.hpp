#pragma once
// Routing: hydrograph storage, the command loop, reaches, reservoirs, reach ponds.
// What the other subsystems may call.
#include <cstdint>
#include <span>

#include "land_phase/hydrograph_storage.hpp"

namespace velk {

// Command loop and hydrograph storage --------------------------------------------------------
// The day's routing configuration: every command row in order, until a code-0 row.
void run_route_commands();
// The sub-daily water of storage `command_out_store` on "hourq.out", one line per step.
void write_step_flow_output();

// Add, transfer and structure commands (codes 5, 4, 12). Add: storage `command_num1` plus
// `command_num2` into `command_out_store`. Transfer: from reach (or, with `command_out_store`
// 2, reservoir) `command_num1` to reach (or, with `command_num2` 2, reservoir) `command_num3`
// by rule `command_num4` with parameter `command_real` in the months of rule line
// `command_num5`. Structure: storage `command_num1` copied into `command_out_store` with its
// oxygen re-aerated by coefficient `command_real`.
// add_hydrographs: land_phase/hydrograph_storage.hpp.
void transfer_water();
void aerate_at_structure();
// Saturation concentration of dissolved oxygen in fresh water at `temperature` deg C (mg/L).
float oxygen_saturation_concentration(float temperature);

// Point-load records (codes 11, 8, 7, 10, 6, 13): record or file `command_num1` fills storage
// `command_out_store` for the day.
void load_constant_inputs();
void load_annual_record_inputs();
void load_monthly_record_inputs();
void read_daily_record_inputs();
void read_step_record_inputs();
void read_dated_daily_loads();

// Save commands (codes 9, 14): storage `command_out_store` written to save file or
// concentration file `command_num1`.
void write_save_record();
void write_saveconc_record();
// Landscape units (codes 17, 18): land_phase/hydrograph_storage.hpp.

// Reach day ----------------------------------------------------------------------------------
// Route command: reach `command_num1` fed by storage `command_num2`, outflow into
// `command_out_store`, `command_real` of every inflow bypassing the reach.
void route_reach();
void init_reach_day();
// The reach's outflow column, then its day record and month sums from that column (after the
// reach's ponds, when route_reach runs them).
void store_reach_column();
void record_reach_day();
// Flow routing of the reach by variable storage and by Muskingum, daily and per sub-daily step.
void route_flow_variable_storage_daily();
void route_flow_variable_storage_substeps();
void route_flow_muskingum_daily();
void route_flow_muskingum_substeps();
// Channel sediment: daily simplified method, sub-daily steps, and the four transport formulas.
void route_sediment_simplified();
void route_sediment_substeps();
void route_sediment_bagnold();
void route_sediment_kodoatie();
void route_sediment_molinas_wu();
void route_sediment_yang();
// In-stream nutrients mixed without transformation, daily and per step.
void route_nutrients_mixing_daily();
void route_nutrients_mixing_substeps();
// In-stream kinetics: mixed then transformed over the travel time (option 1, by day or by
// sub-daily step), or transformed then mixed (option 2, by day).
void simulate_stream_quality_daily();
void simulate_stream_quality_daily_b();
void simulate_stream_quality_substeps();
// The routed pesticide in the reach water and bed, by day or by sub-daily step.
void route_pesticide_daily();
void route_pesticide_substeps();
// Bacteria die-off in the reach.
void route_bacteria();
// Irrigation of the HRUs supplied by the reach, and the reach's monthly water use.
void irrigate_from_reach();
void withdraw_reach_water_use();

// Reservoir day -------------------------------------------------------------------------------
// Reservoir command: reservoir `command_num1` fed by storage `command_num2`, outflow into
// `command_out_store`. Before its start month the inflow passes unchanged.
void route_reservoir();
// A transfer command moved `amount` m3 out of reservoir j today with the loads of `slots` (a
// transfer column by slot, from 1): its day line and its month sums show them as outflow.
void book_reservoir_transfer_out(int32_t j, float amount, std::span<const float, 34> slots);
// Writes the reservoirs' day lines held since their commands; called after the day's commands.
void write_held_reservoir_day_lines();
// The day start: transfers into the inflow column, the out column cleared, the day values set
// from the inflow.
void init_reservoir_day();
// Irrigation of the HRUs supplied by the reservoir, taken from its storage.
void irrigate_from_reservoir();
// Water and sediment balance of the day: in one daily step (routing options 0, 1 and 2), or by
// the sub-daily steps of the inflow (option 3).
void route_reservoir_day();
void route_reservoir_substeps();
// Nutrient settling, chlorophyll-a and Secchi depth, then the pesticide of water and bed.
void simulate_reservoir_nutrients();
void simulate_reservoir_pesticide();

// Commands and reach processes whose work is still open (empty until built) --------------
void route_reach_pond_weir();
void route_reach_pond_pipe();
// Pipe flow (m3/s) of a pond outlet of diameter d and length l under head h, with Manning's n and
// entrance loss ke.
float pond_pipe_outflow(float d, float l, float h, float n, float ke);
// Depth of a pond of side slope z, length/width ratio a and bottom width b that holds volume v.
float pond_depth_from_volume(float v, float a, float b, float z);

}  // namespace velk
