// "file.cio": run period, climate inputs, the names of the next readers' files, run mode and
// output selections. Opens the input files of the readers that follow and every result file.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "input/code_checks.hpp"
#include "input/input.hpp"
#include "input/read_helpers.hpp"
#include "model_state/model_state.hpp"
#include "model_state/prescan.hpp"
#include "numerics/numerics.hpp"
#include "platform/fatal_error.hpp"
#include "platform/file_registry.hpp"

namespace velk {

namespace {

constexpr const char* kMasterFile = "file.cio";
constexpr int kMaxGaugeFiles = 18;  // length of the precipitation and temperature name tables

// Lines 3-5: the run title, columns 1-80 of each line one after the other.
void read_run_title(InputFile& f) {
  std::string title;
  for (int l = 0; l < 3; ++l) {
    std::string line;
    f.require(f.text_line(line, 80), "the three lines of the run title");
    line.resize(80, ' ');
    title += line;
  }
  run_title.assign(title);
}

// Three lines of six 13-character names into names[1..18]; the line of each row in `lines`.
void read_name_rows(InputFile& f, Array1<FixedText<13>>& names, int (&lines)[3]) {
  for (int row = 0; row < 3; ++row) {
    std::string line;
    f.require(f.text_line(line, 78), "a line of six file names");
    lines[row] = f.line_number();
    f.check_no_tab(line, 1, 78, "a line of six file names of 13 columns");
    for (int k = 0; k < 6; ++k) names(6 * row + k + 1).assign(fixed_text(line, 13 * k + 1, 13));
  }
}

int read_required_name(InputFile& f, FixedText<13>& name) {
  read_required_items(f, {{LineForm::Name, &name}});
  return f.line_number();
}

// A required line's value, returning the line it stood on.
int read_required_value(InputFile& f, int32_t& v) {
  read_required_items(f, {{LineForm::Value, &v}});
  return f.line_number();
}

// Lower-cases a database name read on `line` and opens it in slot `kind` as `what`; a blank
// name leaves the slot empty, and a missing database reads as one without records.
void open_named_file(int kind, FixedText<13>& name, int line, const char* what) {
  lowercase_and_left_adjust(name);
  if (!name.blank()) open_named_input(kind, name, kMasterFile, line, false, what);
}

// A name whose file another reader opens later as `what`: checked here, where its line is known.
void check_name(const FixedText<13>& name, int line, const char* what) {
  if (name.blank()) return;
  const std::string path(name.trimmed());
  check_safe_file_name(path, kMasterFile, line);
  claim_input_kind(path, what, kMasterFile, line);
}

// A weather source read on `line`: 1 measured, 2 generated.
void check_source(int32_t option, int line, const char* what) {
  check_code(kMasterFile, line, what, option, {1, 2});
}
// A number of gauge files (`low`..18) or of gauges (at least `low`) read on `line`, where the
// source `option` of that weather is measured (1) the count must be at least 1.
void check_count(int32_t count, int32_t option, int32_t high, int line, const char* what) {
  check_code(kMasterFile, line, what, count, option == 1 ? 1 : 0, high);
}

// Allowed ranges of the values of this file that no default replaces.
constexpr AllowedRange kYearCount{1.0f, 10000.0f};
constexpr AllowedRange kYear{1.0f, 9999.0f};
// A step of 0 or less leaves the steps per day as they are: a daily run needs none, and the
// pre-scan refuses it where the run uses sub-daily steps.
constexpr AllowedRange kStepMinutes = up_to(1440.0f);

int32_t days_in_year(int32_t year) { return is_leap_year(year) ? 366 : 365; }

// The first day must lie in the first year and the last day in the last year (0 or less: day 1
// and the year's last day); a run of one year must not end before it starts.
void check_run_days(int first_line, int last_line) {
  const int32_t last_year = current_year + year_count - 1;
  check_range(kMasterFile, first_line, "the first day", static_cast<float>(first_day),
              up_to(static_cast<float>(days_in_year(current_year))));
  check_range(kMasterFile, last_line, "the last day", static_cast<float>(last_day),
              up_to(static_cast<float>(days_in_year(last_year))));
  const int32_t first = first_day > 0 ? first_day : 1;
  const int32_t last = last_day > 0 ? last_day : days_in_year(last_year);
  if (year_count == 1 && last < first)
    fatal(kMasterFile, last_line,
          "the last day " + std::to_string(last_day) + " comes before the first day " +
              std::to_string(first_day) + " of the one simulated year");
}

// With measured records selected, every gauge file counted must be named.
void require_gauge_names(const Array1<FixedText<13>>& names, int32_t count, const int (&lines)[3],
                         const char* what) {
  for (int32_t i = 1; i <= count; ++i)
    if (names(i).blank())
      fatal(kMasterFile, lines[(i - 1) / 6],
            std::string(what) + " file " + std::to_string(i) +
                " has no name while measured records are selected");
}

void require_named(const FixedText<13>& name, int line, const char* what) {
  if (name.blank()) fatal(kMasterFile, line, std::string("no ") + what + " is named on this line");
}

// Normalising factor of the mixed exponential rainfall amounts: 10,000 draws from a private copy
// of HRU 1's role-3 stream.
void scale_rain_exponent() {
  if (rain_exponent <= 0.0f) rain_exponent = 1.3f;
  float sum = 0.0f;
  if (hru_random_seeds.extent(1) >= 1) {
    int32_t seed = hru_random_seeds(random_stream_of_role(3), 1);
    for (int i = 0; i < 10000; ++i) {
      float u = next_uniform_random(seed);
      sum += std::pow(-std::log(u), rain_exponent);
    }
  }
  rain_exponent_scale = sum > 0.0f ? 10100.0f / sum : 1.0f;
}

// Column selection: the first entry below 1 selects 1..n; otherwise the positive entries, in
// order, each of which must lie in 1..`most` (n when below 1).
void select_entries(Array1<int32_t>& codes, std::span<const int32_t> read, int32_t n,
                    int32_t& count, int line, const char* what, int32_t most = 0) {
  if (most < 1) most = n;
  if (read.empty()) return;
  if (read[0] < 1) {
    for (int32_t i = 1; i <= n; ++i) codes(i) = i;
    count = n;
    return;
  }
  count = 0;
  for (int32_t v : read) {
    if (v <= 0) continue;
    if (v > most) {
      fatal(kMasterFile, line,
            std::string(what) + " " + std::to_string(v) + " is outside 1.." + std::to_string(most));
    }
    codes(++count) = v;
  }
  for (int32_t k = count + 1; k <= static_cast<int32_t>(read.size()); ++k) codes(k) = 0;
}

struct SelectionLists {
  int32_t reach[20] = {};
  int32_t sub[15] = {};
  int32_t hru_codes[20] = {};
  int32_t hru_list[20] = {};
  int lines[4] = {};
};

void read_selection_list(InputFile& f, std::span<int32_t> out, int& line) {
  read_required_items(f, {{LineForm::Text}});
  f.require(f.list(out), "a list of output selections");
  line = f.line_number();
}

}  // namespace

void read_master_control_file() {
  using enum LineForm;
  // Step 1: the names this reader fills start blank.
  for (FixedText<13>* name : {&routing_config_file_name, &forecast_file_name, &basin_file_name,
                              &plant_db_name, &tillage_db_name, &pesticide_db_name,
                              &fertilizer_db_name, &urban_db_name, &septic_db_name}) {
    name->assign("");
  }
  InputFile& f = open_input(FileKey{101}, kMasterFile, false);
  claim_input_kind(kMasterFile, "the master control file", kMasterFile, 0);

  // Lines 1-11; the routing configuration opens after line 11.
  read_required_items(f, {{Text}, {Text}});
  read_run_title(f);
  read_required_items(f, {{Text}});
  const int config_line = read_required_name(f, routing_config_file_name);
  int first_day_line = 0;
  int last_day_line = 0;
  read_required_items(f, {{Value, &year_count, nullptr, &kYearCount, "the number of years"},
                          {Value, &current_year, nullptr, &kYear, "the first year"},
                          {Value, &first_day, &first_day_line},
                          {Value, &last_day, &last_day_line}});
  check_run_days(first_day_line, last_day_line);
  lowercase_and_left_adjust(routing_config_file_name);
  require_named(routing_config_file_name, config_line, "routing configuration file");
  open_named_input(102, routing_config_file_name, kMasterFile, config_line, true,
                   input_kind::routing_configuration);

  // Lines 12-45; the weather sources and counts are checked once all are read.
  int code_lines[8] = {};
  read_required_items(f, {{Text}, {Value, &random_generator_cycles},
                          {Value, &precip_input_option, &code_lines[0]},
                          {Value, &step_minutes, nullptr, &kStepMinutes, "the time step (minutes)"},
                          {Value, &rain_distribution_option},
                          {Value, &rain_exponent, "the rainfall exponent", up_to(10.0f)}});
  const int precip_count_line = read_required_value(f, precip_file_count);
  read_required_items(f, {{Value, &precip_gage_count}, {Value, &precip_gages_per_file},
                          {Value, &temp_input_option, &code_lines[1]}});
  const int temp_count_line = read_required_value(f, temp_file_count);
  read_required_items(f, {{Value, &temp_gage_count}, {Value, &temp_gages_per_file},
                          {Value, &solar_input_option, &code_lines[2]},
                          {Value, &solar_gage_count, &code_lines[3]},
                          {Value, &humidity_input_option, &code_lines[4]},
                          {Value, &humidity_gage_count, &code_lines[5]},
                          {Value, &wind_input_option, &code_lines[6]},
                          {Value, &wind_gage_count, &code_lines[7]},
                          {Value, &forecast_start_year}, {Value, &forecast_start_day},
                          {Value, &forecast_cycles}, {Text}});
  int precip_name_lines[3];
  int temp_name_lines[3];
  read_name_rows(f, precip_file_names, precip_name_lines);
  read_required_items(f, {{Text}});
  read_name_rows(f, temp_file_names, temp_name_lines);
  const int solar_line = read_required_name(f, solar_file_name);
  const int humidity_line = read_required_name(f, humidity_file_name);
  const int wind_line = read_required_name(f, wind_file_name);
  const int forecast_line = read_required_name(f, forecast_file_name);

  // Steps 4-8: derived run settings.
  if (step_minutes > 0) steps_per_day = sub_daily_steps(step_minutes, 0).per_day;
  init_weather_random_seeds();
  // Every option but 0 draws the mixed exponential amounts, which need the exponent's scale.
  if (rain_distribution_option != 0) scale_rain_exponent();
  check_source(precip_input_option, code_lines[0], "the precipitation source");
  check_count(precip_file_count, precip_input_option, kMaxGaugeFiles, precip_count_line,
              "the number of precipitation files");
  check_source(temp_input_option, code_lines[1], "the temperature source");
  check_count(temp_file_count, temp_input_option, kMaxGaugeFiles, temp_count_line,
              "the number of temperature files");
  check_source(solar_input_option, code_lines[2], "the solar radiation source");
  check_count(solar_gage_count, solar_input_option, kHighestCode, code_lines[3],
              "the number of solar radiation gauges");
  check_source(humidity_input_option, code_lines[4], "the relative humidity source");
  check_count(humidity_gage_count, humidity_input_option, kHighestCode, code_lines[5],
              "the number of relative humidity gauges");
  check_source(wind_input_option, code_lines[6], "the wind speed source");
  check_count(wind_gage_count, wind_input_option, kHighestCode, code_lines[7],
              "the number of wind speed gauges");
  // The same defaults as the pre-scan's, so that the gauges fit the tables it sized.
  const GaugeCounts precip =
      gauge_counts_with_defaults(precip_file_count, precip_gage_count, precip_gages_per_file);
  precip_gage_count = precip.gauges;
  precip_gages_per_file = precip.gauges_per_file;
  const GaugeCounts temp =
      gauge_counts_with_defaults(temp_file_count, temp_gage_count, temp_gages_per_file);
  temp_gage_count = temp.gauges;
  temp_gages_per_file = temp.gauges_per_file;
  if (!(forecast_start_year > 0 && forecast_start_day > 0 && forecast_cycles > 0)) forecast_cycles = 1;

  // Step 9: the climate names in use; the climate files' opener opens them later.
  for (int32_t i = 1; i <= precip_file_count; ++i) {
    lowercase_and_left_adjust(precip_file_names(i));
    check_name(precip_file_names(i), precip_name_lines[(i - 1) / 6], "a precipitation file");
  }
  for (int32_t i = 1; i <= temp_file_count; ++i) {
    lowercase_and_left_adjust(temp_file_names(i));
    check_name(temp_file_names(i), temp_name_lines[(i - 1) / 6], "a temperature file");
  }
  if (precip_input_option == 1)
    require_gauge_names(precip_file_names, precip_file_count, precip_name_lines, "precipitation");
  if (temp_input_option == 1)
    require_gauge_names(temp_file_names, temp_file_count, temp_name_lines, "temperature");
  lowercase_and_left_adjust(solar_file_name);
  check_name(solar_file_name, solar_line, "the solar radiation file");
  lowercase_and_left_adjust(humidity_file_name);
  check_name(humidity_file_name, humidity_line, "the relative humidity file");
  lowercase_and_left_adjust(wind_file_name);
  check_name(wind_file_name, wind_line, "the wind speed file");
  // Step 10: the forecast statistics.
  lowercase_and_left_adjust(forecast_file_name);
  if (forecast_file_name.blank()) {
    forecast_start_year = 0;
    forecast_start_day = 0;
  } else {
    open_named_input(109, forecast_file_name, kMasterFile, forecast_line, true,
                     input_kind::forecast);
  }

  // Steps 11-12: the basin parameter file and the five databases.
  read_required_items(f, {{Text}});
  const int basin_line = read_required_name(f, basin_file_name);
  lowercase_and_left_adjust(basin_file_name);
  require_named(basin_file_name, basin_line, "basin parameter file");
  open_named_input(103, basin_file_name, kMasterFile, basin_line, true, input_kind::basin);
  read_required_items(f, {{Text}});
  int kind = 104;
  for (auto [name, what] : {std::pair{&plant_db_name, input_kind::plant_database},
                            std::pair{&tillage_db_name, input_kind::tillage_database},
                            std::pair{&pesticide_db_name, input_kind::pesticide_database},
                            std::pair{&fertilizer_db_name, input_kind::fertilizer_database},
                            std::pair{&urban_db_name, input_kind::urban_database}}) {
    const int line = read_required_name(f, *name);
    open_named_file(kind++, *name, line, what);
  }

  // Step 13: lines 54-71.
  int run_mode_line = 0, print_code_line = 0;
  read_required_items(f, {{Text}, {Value, &run_mode, &run_mode_line}, {Value, &calibration_option},
                          {Name, &calibration_file_name}, {Text},
                          {Value, &print_code, &print_code_line}, {Value, &skip_years}});
  check_code(kMasterFile, run_mode_line, "the run mode", run_mode, {0, 1, 2});
  check_code(kMasterFile, print_code_line, "the print code", print_code, {0, 1, 2, 3});
  check_code(f, "the number of years without output", skip_years, 0, kHighestCode);
  skip_years = std::min(skip_years, year_count - 1);
  read_required_items(f, {{Value, &reach_log_flow_flag}, {Value, &pesticide_output_flag}, {Text}});
  SelectionLists lists;
  read_selection_list(f, lists.reach, lists.lines[0]);
  read_selection_list(f, lists.sub, lists.lines[1]);
  read_selection_list(f, lists.hru_codes, lists.lines[2]);
  read_selection_list(f, lists.hru_list, lists.lines[3]);

  // Step 14: the optional tail, lines 72-82.
  bool more = read_tolerant_items(f, {{Text}});
  if (more && (more = read_tolerant_items(f, {{Name, &atmo_file_name}}))) {
    check_name(atmo_file_name, f.line_number(), "the atmospheric deposition file");
  }
  if (more) {
    more = read_tolerant_items(f, {{Value, &hourly_output_flag}, {Value, &soil_water_output_flag},
                                   {Value, &soil_nutrient_output_flag}});
  }
  if (soil_nutrient_output_flag == 1) open_soil_nutrient_output();
  if (more) more = read_tolerant_items(f, {{Value, &sediment_routing_flag}});
  if (more && (more = read_tolerant_items(f, {{Name, &septic_db_name}}))) {
    lowercase_and_left_adjust(septic_db_name);
    check_name(septic_db_name, f.line_number(), input_kind::septic_database);
  }
  open_input(FileKey{122}, "lup.dat", true);
  if (more) {
    more = read_tolerant_items(f, {{Value, &binary_output_flag}, {Value, &water_quality_output_flag},
                                   {Value, &velocity_depth_output_flag},
                                   {Value, &snow_band_output_flag}});
  }
  if (snow_band_output_flag == 1) open_snow_band_output();

  // Steps 15-16: column selection, then the result files.
  // The last two reach columns (what the deep transmission loss takes) are printed only when named.
  select_entries(rch_output_codes, lists.reach, rch_output_codes.extent(0), reach_print_column_count,
                 lists.lines[0], "reach output column", rch_heading_labels.extent(0));
  select_entries(sub_print_codes, lists.sub, sub_print_codes.extent(0), sub_print_column_count,
                 lists.lines[1], "subbasin output column");
  select_entries(hru_print_codes, lists.hru_codes, hru_print_codes.extent(0), hru_print_column_count,
                 lists.lines[2], "HRU output column");
  select_entries(hru_print_list, lists.hru_list, hru_dim, hru_print_list_count, lists.lines[3],
                 "HRU number");
  open_main_output_files();

  // Steps 17-19: lines 83-85, the last result files, and the end of "file.cio".
  if (more) more = read_tolerant_items(f, {{Value, &mgt_output_flag}});
  if (mgt_output_flag == 1) open_management_output();
  if (more) more = read_tolerant_items(f, {{Value, &impoundment_output_flag}});
  if (impoundment_output_flag == 1) open_impoundment_outputs();
  if (more) read_tolerant_items(f, {{Value, &calendar_date_output_flag}});
  if (calendar_date_output_flag == 1) print_code = 1;
  open_closing_output_files();
  close_file(FileKey{101});
}

}  // namespace velk
