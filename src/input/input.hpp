#pragma once
// Input and initialisation: the readers, the derived initial state, land-use updates, numeric helpers.
// What the other subsystems may call.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/fatal_error.hpp"

namespace velk {

// Routing configuration and the files its commands name -------------------------------------
// Reads the routing configuration open in slot {102}: fills the command table, calls the
// readers of the files each command names, opens the record, save and concentration files kept
// for the run ({200, n}, {555, n}, {112, n}, {40, n}, {50, n}) and sets the storage areas.
void read_watershed_routing_config();
// Routing-unit file in slot {113} for `current_routing_unit` of `current_subbasin`.
void read_routing_unit_file();
// Point-load records of record `day_loop_index`: constant {109}, annual {108}, monthly {107}.
void read_constant_point_loads();
void read_annual_point_loads();
void read_monthly_point_loads();
// A range or sequence note about an input file, on "input.std" (the console before it opens).
void write_input_warning(std::string_view file, int line, std::string_view text);

// Readers that the configuration calls, each on the file it opened for them: subbasin {101}
// for subbasin `day_loop_index`; main channel {103} and stream water quality {104} for
// `current_reach`; reservoir {105} and reservoir water quality {106} for `day_loop_index`.
void read_subbasin_file();
void read_main_channel_file();
void read_stream_water_quality();
void read_reservoir_file();
void read_reservoir_water_quality();
void apply_reservoir_quality_defaults();
// Upper-case A-Z become lower case, then the field is left-adjusted (length kept).
void lowercase_and_left_adjust(char* text, int32_t length);

// Shared numeric functions -------------------------------------------------------------------
// Saturation vapour pressure (kPa) at `t` degrees C; 0 at t = -237.3.
float saturation_vapor_pressure(float t);
// Triangular deviate on (lower, mode, upper) from one draw of `seed`, scaled by mode / mean and
// kept inside [0.001, 0.99].
float triangular_random_fraction(float lower, float mode, float upper, int32_t& seed);
// exp(x) with x limited to -20..20.
float exp_clamped(float x);

// Channel rating ------------------------------------------------------------------------------
// Rows 1..13 of `rch_rating_table` for `reach`, from its main channel's width, depth, side
// slope, length, roughness and slope.
void init_channel_rating(int32_t reach);
// Manning's equation: area x radius^0.6666 x sqrt(slope) / n; a flow in m3/s from an area in
// m2 and a radius in m, or the velocity in m/s when the area is 1.
float manning_flow(float area, float hydraulic_radius, float n, float slope);

// Ends the run unless `number`, the object a reader of `file` was called for, is 1..`count`.
inline void check_object_number(std::string_view file, std::string_view what, int32_t number,
                                int32_t count) {
  if (number < 1 || number > count)
    fatal(file, 0,
          std::string(what) + " " + std::to_string(number) + " is outside 1.." +
              std::to_string(count));
}

}  // namespace velk
