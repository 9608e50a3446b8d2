#pragma once
// Input and initialisation: the readers, the derived initial state, land-use updates.
// What the other subsystems may call.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model_state/arrays.hpp"
#include "platform/fatal_error.hpp"
#include "platform/input_file.hpp"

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
// The 18 loads of constant record k, of annual record k in simulation year `year`, and of
// monthly record k in that year and `month`, in the order of a record-file row (0 outside the
// tables).
void constant_point_loads(int32_t k, std::span<float, 18> out);
void annual_point_loads(int32_t k, int32_t year, std::span<float, 18> out);
void monthly_point_loads(int32_t k, int32_t year, int32_t month, std::span<float, 18> out);
// The allowed range of load i of a record-file row (from the water on, counted from 0), and the
// loads' name in the range message.
const AllowedRange& point_load_range(std::size_t i);
inline constexpr const char* kPointLoadName = "a load (a day's amount)";
// A range or sequence note about an input file, on "input.std" (the console before it opens).
void write_input_warning(std::string_view file, int line, std::string_view text);

// Subbasin file {101} for subbasin `day_loop_index`.
void read_subbasin_file();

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

// Called by run control: the land-use schedule, the derivation of the initial state that ends
// start-up, the land-use update due today, and the curve-number recomputation between passes.
void read_land_use_update_schedule();
void initialize_derived_state();
void apply_landuse_update();
// Stops the run at start-up when an update would have to rescale an HRU of share 0 that holds
// water use, a pond or a wetland.
void check_land_use_update_shares();
// ---- Master control file, basin files, databases -------------------------------------------

// Start-up readers, called once each by run control in this order.
void read_master_control_file();              // "file.cio"; opens the next readers' files and the outputs
void read_basin_parameters();                 // basin parameter file (channel 103)
void read_stream_water_quality_parameters();  // basin water-quality file (channel 101)
void read_forecast_weather_statistics();      // forecast-region statistics (channel 109)
void read_plant_database();                   // channel 104
void read_tillage_database();                 // channel 105
void read_pesticide_database();               // channel 106
void read_fertilizer_database();              // channel 107
void read_urban_database();                   // channel 108
void read_septic_database();                  // channel 171, when a septic database is named
void read_atmospheric_deposition();           // after the routing configuration

// Result files opened while "file.cio" is read, each with the headings written at opening.
// Implemented by the output (output/output_files.cpp) for the master control reader below it.
void open_soil_nutrient_output();   // "output.snu", after line 76
void open_snow_band_output();       // "output.snw", after line 82
void open_main_output_files();      // "input.std" .. "output.dep", after the column selection
void open_management_output();      // "output.mgt", after line 83
void open_impoundment_outputs();    // "output.wtr" and "output.pot", after line 84
void open_closing_output_files();   // second-pass files (run mode 1), then "septic.out"

// Name functions.
// Upper-case A-Z become lower case, then the field is left-adjusted (length kept).
void lowercase_and_left_adjust(char* text, int32_t length);
template <int N>
void lowercase_and_left_adjust(FixedText<N>& text) {
  lowercase_and_left_adjust(text.c, N);
}


// ---- Subbasin and HRU files ----------------------------------------------------------------
// Each reader works on the file its caller left open in the slot {kind} given beside it, reads it
// and closes the slot. The subbasin-level readers work on subbasin `day_loop_index`, the
// HRU-level readers on HRU `current_hru` of that subbasin; `hru_count` holds the HRUs of the
// subbasins read before.

// read_subbasin_file (above) numbers the subbasin's HRUs and calls the readers below.
void read_band_climate_file();       // {113} elevation-band snow parameters
void read_weather_generator_file();  // {114} weather-generator statistics and what derives from them
void read_water_use_file();          // {105} monthly withdrawals
void read_septic_file();             // {172} septic system of the HRU
void read_drainage_file();           // {112} drain-spacing parameters of the HRU
void read_hru_general_file();        // {108}
void read_soil_chemistry_file();     // {106} initial nutrients and pesticides of the soil layers
void read_management_file();         // {109} settings and management schedule
// The irrigation sources of the management files that name a reach or a reservoir wait for the
// routing configuration: forgotten when it starts; once it is read, every irrigation operation's
// reach must be routed and its reservoir held, and a reservoir source without a number takes the
// one reservoir lying in the HRU's subbasin. Otherwise the run ends naming the operation's line.
void forget_irrigation_source_lines();
void check_irrigation_source_objects(std::span<const int32_t> routed_reaches,
                                     std::span<const int32_t> held_reservoirs);
void read_soil_file();               // {107} soil profile with the inserted layers
void read_groundwater_file();        // {110}
void read_scheduled_operations();    // {111} dated conservation operations
void read_pond_and_bmp_files();      // {104} pond and wetland file and the urban practice files

// Values of the subbasin file that live only while it is read and go to its HRUs.
struct SubbasinReadValues {
  float band_snow[10] = {};      // initial snow of each elevation band (mm)
  float snow = 0.0f;             // initial snow of the subbasin (mm)
  float tributary_length = 0.0f;  // tributary channel length (km)
};
// The subbasin values derived at fixed points of the subbasin reader, for subbasin i:
// after each HRU j's files; after the HRU list; after the weather-generator statistics; after the
// pond and urban-practice files; and last.
void add_hru_to_subbasin_sums(int32_t i, int32_t j);
void apply_subbasin_defaults(int32_t i, const SubbasinReadValues& read);
void scale_precip_lapse_rate(int32_t i);
void classify_retention_irrigation(int32_t i);
void set_sediment_delivery_ratio(int32_t i);
// Band snow parameters below 1e-6 take the basin values, for subbasin i.
void apply_band_snow_defaults(int32_t i);
// Drain-spacing values at or below 0 take the basin values, for the HRUs of subbasin i.
void apply_drainage_defaults(int32_t i);

// Makes the profile of `current_hru` have a layer bottom at `depth` (mm) and returns the number of
// the layer whose bottom it is.
int32_t insert_soil_layer_boundary(float depth);
// Saturated conductivity (mm/h) estimated from a clay percentage.
float percent_shape_factor(float percentage);

// Helpers of these readers.
// The input file open in slot {kind}; ends the run when there is none.
InputFile& reader_input(int kind, std::string_view what);
// Ends the run naming `file` and `line` unless low <= value <= high.
void check_record_number(const InputFile& file, int line, std::string_view what, int32_t value,
                         int32_t low, int32_t high);
// Ends the run naming `file` and `line` unless `number` (0 when `low` is 0 refers to nothing) is
// a record read from `database`: `low`..`high` (the table's extent when -1) with a name that is
// not blank. A number the database file never gave would leave the referrer an empty record.
// Where the database file itself is named but does not exist, the run ends naming the line
// that names the database instead.
void refuse_missing_database(std::string_view database, const InputFile& file, int line,
                             std::string_view what, int32_t number);
// Where the database file is named, ends the run naming `file` and `line`, the database file and
// the line that names it: record `number` is not among its records, the largest of which is
// `largest` (0: it holds none).
void refuse_unlisted_record(std::string_view database, const InputFile& file, int line,
                            std::string_view what, int32_t number, int32_t largest);
template <int N>
void check_database_record(const InputFile& file, int line, std::string_view what,
                           std::string_view database, int32_t number, int32_t low,
                           const Array1<FixedText<N>>& names, int32_t high = -1) {
  const int32_t top = high < 0 ? names.upper() : std::min(high, names.upper());
  if (number != 0 && (number < low || number > top || names(number).blank())) {
    refuse_missing_database(database, file, line, what, number);
    if (number >= 1 && (number > names.upper() || names(number).blank())) {
      int32_t largest = names.upper();
      while (largest >= 1 && names(largest).blank()) --largest;
      refuse_unlisted_record(database, file, line, what, number, std::max(largest, 0));
    }
  }
  check_record_number(file, line, std::string(what) + " number", number, low, top);
  if (number != 0 && names(number).blank())
    fatal(file.name(), line,
          std::string(what) + " " + std::to_string(number) + " is not in the " +
              std::string(database) + " database");
}
// Next line as a layer row (label in columns 1-27, fields of 12 columns with 2 implied
// decimals): fills `out` field by field, fields past the end of a short line 0; a field that
// cannot be read ends the run naming the line. End at the end of the file.
ReadStatus read_layer_row_prefix(InputFile& file, std::span<float> out, const AllowedRange& range,
                                 const char* what);
// Puts pesticide database number d into the watershed pesticide list for `current_hru` and
// returns its watershed number; ends the run naming `file` when d is outside the database, is
// not among its records, or the list is full.
int32_t register_pesticide(int32_t d, const InputFile& file);

// Derived initial state ----------------------------------------------------------------------
// initialize_derived_state (above) runs once after the last reader: soil pools and physics of
// every HRU, curve numbers, area fractions and drainage areas, water-use scaling, flow lags and
// unit hydrographs, ponds and wetlands. The per-HRU steps work on HRU `day_loop_index`.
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

// Urban practice files named by the pond file (read_pond_and_bmp_files, above), each in slot
// {104} for subbasin `day_loop_index`: true when the file ended before its last value, so that
// the practice files after it are not read.
bool read_reach_weir_pond_file();
bool read_reach_pipe_pond_file();
bool read_retention_irrigation_file();
bool read_sedimentation_filtration_file();
// Completes and sizes the urban practices of subbasin `day_loop_index`.
void setup_urban_bmps();

}  // namespace velk
