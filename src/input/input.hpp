#pragma once
// Input and initialisation: the readers, the derived initial state, land-use updates, numeric helpers.
// What the other subsystems may call.
#include <cstdint>
#include <string_view>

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

// Subbasin file {101} for subbasin `day_loop_index`.
void read_subbasin_file();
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

// Reach and reservoir files -------------------------------------------------------------------
// Each reader works on the file that the routing configuration opened for it and closes it:
// reservoir {105} and reservoir water quality {106} for reservoir `day_loop_index`, main channel
// {103} and stream water quality {104} for reach `current_reach`. A reservoir with outflow
// method 3 keeps its daily outflow file open in {350, reservoir} for the routing.
void read_reservoir_file();
void read_reservoir_water_quality();
void apply_reservoir_quality_defaults();
void read_main_channel_file();
void read_stream_water_quality();
// Rows 1..13 of `rch_rating_table` for `reach`, from its main channel's width, depth, side
// slope, length, roughness and slope.
void init_channel_rating(int32_t reach);
// Manning's equation: area x radius^0.6666 x sqrt(slope) / n; a flow in m3/s from an area in
// m2 and a radius in m, or the velocity in m/s when the area is 1.
float manning_flow(float area, float hydraulic_radius, float n, float slope);

// Derived initial state ----------------------------------------------------------------------
// Runs once after the last reader: soil pools and physics of every HRU, curve numbers, area
// fractions and drainage areas, water-use scaling, flow lags and unit hydrographs, ponds and
// wetlands. The per-HRU steps work on HRU `day_loop_index`.
void initialize_derived_state();
void init_hru_soil_chemistry();
void init_hru_soil_physics();
void init_area_fractions();
void scale_hru_tables_by_fraction();
void init_hru_flow_lags();
void init_hru_ponds_wetlands();
// Ends the run unless HRU `hru` has soil layers, each reaching deeper than the one above it.
void check_soil_profile(int32_t hru);
// Thickness (mm) of soil layer `layer` of HRU `hru`.
float soil_layer_thickness(int32_t layer, int32_t hru);
// Sets `CN2` of `hru` (kept inside 1 .. 99.5; a value at or below 0 keeps the current one) and
// derives `CN1`, `CN3`, the maximum retention, the retention-curve shape and the plant-ET
// retention from it.
void set_curve_number(float curve_number, int32_t hru);
// Coefficients of y = x / (x + exp(c1 - c2 x)) through (x1, y1) and (x2, y2).
void fit_s_curve_coefficients(float y1, float y2, float x1, float x2, float& c1, float& c2);

// Pond and wetland file {104} of subbasin `day_loop_index`, then its urban practice files.
void read_pond_and_bmp_files();
// Urban practice files, each in slot {104} for subbasin `day_loop_index`: true when the file
// ended before its last value, so that the practice files after it are not read.
bool read_reach_weir_pond_file();
bool read_reach_pipe_pond_file();
bool read_retention_irrigation_file();
bool read_sedimentation_filtration_file();
// Completes and sizes the urban practices of subbasin `day_loop_index`.
void setup_urban_bmps();

}  // namespace velk
