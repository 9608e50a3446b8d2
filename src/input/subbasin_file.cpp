// Subbasin file: the subbasin's geography, climate links, climate-change shifts and tributary
// channel, and its list of HRUs. HRUs get their watershed numbers here, in the order of the
// subbasin commands and their HRU lines; each HRU's files are opened and handed to their readers.
#include <algorithm>
#include <span>
#include <string>

#include "input/code_checks.hpp"
#include "input/input.hpp"
#include "input/read_helpers.hpp"
#include "model_state/model_state.hpp"
#include "model_state/prescan.hpp"
#include "platform/platform.hpp"

namespace velk {

namespace {

constexpr int subbasin_kind = 101;
constexpr int weather_kind = 114;
constexpr int pond_kind = 104;
constexpr int water_use_kind = 105;
constexpr int band_kind = 113;
constexpr int septic_kind = 172;
constexpr int drainage_kind = 112;
constexpr int chemistry_kind = 106;
constexpr int soil_kind = 107;
constexpr int general_kind = 108;
constexpr int management_kind = 109;
constexpr int groundwater_kind = 110;
constexpr int operations_kind = 111;

// The name in a 13-character field, lower-cased and left-adjusted, without trailing blanks.
std::string file_name(std::string field) {
  lowercase_and_left_adjust(field.data(), static_cast<int32_t>(field.size()));
  while (!field.empty() && field.back() == ' ') field.pop_back();
  return field;
}

// What the file of each slot is read as.
const char* kind_name(int kind) {
  switch (kind) {
    case weather_kind: return "the weather-generator file";
    case pond_kind: return "the pond and wetland file";
    case water_use_kind: return "the water-use file";
    case band_kind: return "the elevation-band file";
    case septic_kind: return "the septic file";
    case drainage_kind: return "the tile-drain file";
    case chemistry_kind: return input_kind::soil_chemistry;
    case soil_kind: return input_kind::soil;
    case general_kind: return "the HRU general file";
    case management_kind: return input_kind::management;
    case groundwater_kind: return "the groundwater file";
    case operations_kind: return "the scheduled operations file";
    default: return "a subbasin's file";
  }
}

// Opens a file named on line `line` of `source` in slot {kind}. A blank name is an empty file.
// A name that does not exist is an empty file with a note in "input.std" and on the console when
// `may_be_missing`, else the run ends naming it.
void open_named(int kind, const std::string& name, const InputFile& source, int line,
                bool may_be_missing) {
  open_named_input(FileKey{kind}, name, source.name(), line, !may_be_missing, kind_name(kind));
}

// A file that must be named and must exist.
void open_required(int kind, const std::string& name, const InputFile& source, int line,
                   std::string_view what) {
  if (name.empty()) fatal(source.name(), line, "no " + std::string(what) + " is named");
  open_named(kind, name, source, line, false);
}

void require_text(InputFile& f, std::string_view what) {
  std::string text;
  f.require(f.text_line(text), what);
}

template <class T>
T require_value(InputFile& f, std::string_view what) {
  T v{};
  f.require(f.value(v), what);
  return v;
}

// Allowed ranges of this file's reals; values with a default (zero or below mostly) keep it.
constexpr AllowedRange area_range{0.0f, 1.0e7f};  // 0 takes the default; no basin is larger
constexpr AllowedRange latitude_range{-90.0f, 90.0f};
constexpr AllowedRange elevation_range{-1000.0f, 10000.0f};
constexpr AllowedRange slope_range = up_to(10.0f);
constexpr AllowedRange roughness_range = kBroughtIntoRange;  // limited to 0.005 .. 0.7 later

// A required real of the file, in its allowed range.
float require_real(InputFile& f, std::string_view what, const AllowedRange& range) {
  float v = 0.0f;
  f.require(f.value(v, range, what), what);
  return v;
}

// A row of `out.size()` fields of 8 columns from column 1, each in `range`.
void require_row(InputFile& f, int decimals, std::span<float> out, std::string_view what,
                 const AllowedRange& range) {
  f.require(f.layer_row(0, 8, decimals, out, range, what), what);
}

// Line 3 in run mode 2: the two coefficients and the snow parameters of band 1, given to all bands.
void read_run_mode_2_line(InputFile& f, int i) {
  std::string_view line;
  f.require(f.raw_line(line), "the coefficient line (line 3)");
  float band1[5] = {};
  auto real = [&](int column, int width, int decimals, float& v, const char* what,
                  const AllowedRange& range) {
    f.require(f.real_field(line, column, width, decimals, v, range, what), what);
  };
  real(1, 8, 4, sub_hargreaves_coefficient(i), "the Hargreaves coefficient", up_to(1.0f));
  real(9, 4, 2, sub_cn_coefficient(i), "the curve-number coefficient", up_to(10.0f));
  // The melt factors (mm/deg C/day), the snowfall and melt temperatures (deg C), the lag factor.
  const AllowedRange band_ranges[5] = {up_to(50.0f), up_to(50.0f), {-50.0f, 50.0f}, {-50.0f, 50.0f},
                                       up_to(1.0f)};
  for (int k = 0; k < 5; ++k)
    real(13 + 8 * k, 8, 3, band1[k], "a snow parameter of band 1", band_ranges[k]);
  for (int b = 1; b <= 10; ++b) {
    sub_band_melt_factor_max(b, i) = band1[0];
    sub_band_melt_factor_min(b, i) = band1[1];
    sub_band_snowfall_temperature(b, i) = band1[2];
    sub_band_melt_temperature(b, i) = band1[3];
    sub_band_snow_temperature_lag(b, i) = band1[4];
  }
}

// Two lines of six monthly values, each after a comment line, into table(i, 1..12).
void read_monthly_change(InputFile& f, Array2<float>& table, int i, std::string_view what,
                         const AllowedRange& range) {
  for (int half = 0; half < 2; ++half) {
    require_text(f, "a comment line");
    float values[6] = {};
    require_row(f, 1, values, what, range);
    for (int m = 0; m < 6; ++m) table(i, half * 6 + m + 1) = values[m];
  }
}

// A gauge number must name a record of the measured files when the measured input is used:
// one of the `count` gauges that "file.cio" gives them.
void check_gauge(const InputFile& f, int line, std::string_view what, int32_t gauge, int32_t option,
                 int32_t count = climate_gage_dim) {
  if (option == 1) check_record_number(f, line, what, gauge, 1, std::min(count, climate_gage_dim));
}

// The HRU line of HRU j: its eight files, opened and read in the reading order.
void read_hru_line(InputFile& f, int i, int j) {
  std::string_view line;
  f.require(f.raw_line(line), "the HRU line of HRU " + std::to_string(j));
  const int here = f.line_number();
  f.check_no_tab(line, 1, 110, "the HRU line of HRU " + std::to_string(j));
  auto name_at = [&](int column) { return file_name(fixed_text(line, column, 13)); };
  const std::string general = name_at(1);
  const std::string management = name_at(14);
  const std::string soil = name_at(27);
  const std::string chemistry = name_at(40);
  const std::string groundwater = name_at(53);
  const std::string operations = name_at(66);
  const std::string septic = name_at(79);
  const std::string drainage = name_at(92);
  int32_t code = 0;
  f.require(fixed_int(line, 105, 6, code), "the landscape-unit code (columns 105-110)");
  if (code != 0 && unit_area_km2.extent(1) < 2)
    fatal(f.name(), here, "a landscape-unit code is given but the model holds no landscape unit 2");
  hru_landscape_unit_code(j) = code;
  hru_general_file_name(j).assign(general);

  if (!septic.empty()) {
    open_named(septic_kind, septic, f, here, false);
    hru_septic_file_flag(j) = 1;
    read_septic_file();
  }
  if (!drainage.empty()) {
    open_named(drainage_kind, drainage, f, here, true);
    read_drainage_file();
  }
  open_named(chemistry_kind, chemistry, f, here, true);
  open_required(soil_kind, soil, f, here, "soil file");
  open_required(general_kind, general, f, here, "HRU general file");
  open_required(management_kind, management, f, here, "management file");
  open_required(groundwater_kind, groundwater, f, here, "groundwater file");
  read_hru_general_file();
  read_soil_chemistry_file();
  read_management_file();
  read_soil_file();
  read_groundwater_file();
  if (!operations.empty()) {
    open_named(operations_kind, operations, f, here, true);
    read_scheduled_operations();
  }
  add_hru_to_subbasin_sums(i, j);
}

}  // namespace

InputFile& reader_input(int kind, std::string_view what) {
  InputFile* file = find_input(FileKey{kind});
  if (file == nullptr) fatal(std::string(what), 0, "the file is not open");
  return *file;
}

void check_record_number(const InputFile& file, int line, std::string_view what, int32_t value,
                         int32_t low, int32_t high) {
  if (value >= low && value <= high) return;
  std::string range = high < low ? "none is defined"
                                 : "the model holds " + std::to_string(low) + " to " +
                                       std::to_string(high);
  fatal(file.name(), line,
        "the " + std::string(what) + " " + std::to_string(value) + " is out of range (" + range +
            ")");
}

void read_subbasin_file() {
  InputFile& f = reader_input(subbasin_kind, "subbasin file");
  const int i = day_loop_index;
  check_record_number(f, 0, "subbasin number", i, 1, sub_area_km2.extent());

  SubbasinReadValues read;
  require_text(f, "the title (line 1)");
  sub_area_km2(i) = require_real(f, "the subbasin area (line 2)", area_range);
  if (run_mode == 2) read_run_mode_2_line(f, i);
  else require_text(f, "line 3");
  require_text(f, "line 4");
  sub_latitude(i) = require_real(f, "the latitude (line 5)", latitude_range);
  sub_elevation(i) = require_real(f, "the elevation (line 6)", elevation_range);
  sub_precip_gage(i) = require_value<int32_t>(f, "the precipitation record number (line 7)");
  check_gauge(f, f.line_number(), "precipitation record number", sub_precip_gage(i), precip_input_option,
              precip_gage_count);
  sub_temp_gage(i) = require_value<int32_t>(f, "the temperature record number (line 8)");
  check_gauge(f, f.line_number(), "temperature record number", sub_temp_gage(i), temp_input_option,
              temp_gage_count);
  sub_solar_gage(i) = require_value<int32_t>(f, "the solar radiation record number (line 9)");
  check_gauge(f, f.line_number(), "solar radiation record number", sub_solar_gage(i), solar_input_option,
              solar_gage_count);
  sub_humidity_gage(i) = require_value<int32_t>(f, "the humidity record number (line 10)");
  check_gauge(f, f.line_number(), "humidity record number", sub_humidity_gage(i), humidity_input_option,
              humidity_gage_count);
  sub_wind_gage(i) = require_value<int32_t>(f, "the wind record number (line 11)");
  // Wind is read only under the evapotranspiration method that uses it.
  check_gauge(f, f.line_number(), "wind record number", sub_wind_gage(i),
              pet_method == 1 ? wind_input_option : 0);

  std::string name;
  f.require(f.name_field(name), "the weather-generator file name (line 12)");
  open_required(weather_kind, file_name(name), f, f.line_number(), "weather-generator file");
  sub_forecast_region(i) = require_value<int32_t>(f, "the forecast region (line 13)");
  const int region_line = f.line_number();
  // A month of the tropical window, or 0 for the one of the subbasin's latitude.
  sub_tropic_window_start_month(i) = require_value<int32_t>(f, "the first month of the tropical window (line 14)");
  check_code(f, "the first month of the tropical window", sub_tropic_window_start_month(i), 0, 12);
  sub_tropic_window_end_month(i) = require_value<int32_t>(f, "the last month of the tropical window (line 15)");
  check_code(f, "the last month of the tropical window", sub_tropic_window_end_month(i), 0, 12);
  require_text(f, "line 16");
  require_text(f, "line 17");
  require_row(f, 1, std::span<float>(&sub_band_elevation(1, i), 10), "a band elevation (line 18)",
              elevation_range);
  require_text(f, "line 19");
  // A negative fraction ends the subbasin's bands.
  require_row(f, 1, std::span<float>(&sub_band_fraction(1, i), 10), "a band fraction (line 20)",
              up_to(1.0f));
  require_text(f, "line 21");
  require_row(f, 1, read.band_snow, "a band's initial snow (line 22)", kNonNegative);
  sub_precip_lapse_rate(i) =
      require_real(f, "the precipitation lapse rate (line 23)", {-1.0e5f, 1.0e5f});
  sub_temperature_lapse_rate(i) =
      require_real(f, "the temperature lapse rate (line 24)", {-100.0f, 100.0f});
  read.snow = require_real(f, "the initial snow (line 25)", kNonNegative);
  require_text(f, "line 26");
  read.tributary_length = require_real(f, "the tributary channel length (line 27)", kNonNegative);
  ch_slope(1, i) = require_real(f, "the tributary channel slope (line 28)", slope_range);
  ch_width(1, i) = require_real(f, "the tributary channel width (line 29)", kNonNegative);
  ch_conductivity(1, i) = require_real(f, "the tributary channel conductivity (line 30)", kNonNegative);
  ch_manning_n(1, i) = require_real(f, "the tributary channel roughness (line 31)", roughness_range);
  require_text(f, "line 32");
  f.require(f.name_field(name), "the pond file name (line 33)");
  sub_pond_file_name(i).assign(file_name(name));
  open_named(pond_kind, file_name(name), f, f.line_number(), true);
  require_text(f, "line 34");
  f.require(f.name_field(name), "the water-use file name (line 35)");
  open_named(water_use_kind, file_name(name), f, f.line_number(), true);

  // Line 36: an elevation-band file under its name as written, unless blank or "Climate Change".
  std::string band_line;
  f.require(f.text_line(band_line), "the elevation-band line (line 36)");
  while (!band_line.empty() && band_line.back() == ' ') band_line.pop_back();
  if (!band_line.empty() && band_line != "Climate Change") {
    open_named(band_kind, band_line, f, f.line_number(), false);
    read_band_climate_file();
  }

  sub_co2_concentration(i) = require_real(f, "the CO2 concentration (line 37)", up_to(1.0e5f));
  // Monthly changes: precipitation in percent (-100 or below: no rain), temperature in deg C,
  // solar radiation in MJ/m2 and relative humidity as a fraction.
  read_monthly_change(f, sub_month_precipitation_change, i, "a precipitation change (%)",
                      up_to(1.0e4f));
  read_monthly_change(f, sub_month_temperature_change, i, "a temperature change (deg C)",
                      {-50.0f, 50.0f});
  read_monthly_change(f, sub_month_radiation_change, i, "a radiation change (MJ/m2)",
                      {-100.0f, 100.0f});
  read_monthly_change(f, sub_month_humidity_change, i, "a humidity change", {-1.0f, 1.0f});
  require_text(f, "line 54");
  const int32_t n = require_value<int32_t>(f, "the number of HRUs (line 55)");
  check_record_number(f, f.line_number(), "number of HRUs", n, 0, hru_subbasin.extent() - hru_count);
  sub_hru_count(i) = n;
  for (int line = 56; line <= 63; ++line) require_text(f, "line " + std::to_string(line));

  for (int k = 1; k <= n; ++k) {
    current_hru = hru_count + k;
    if (k == 1) sub_first_hru(i) = current_hru;
    read_hru_line(f, i, current_hru);
  }

  apply_subbasin_defaults(i, read);
  if (forecast_start_year > 0 && forecast_start_day > 0)
    check_record_number(f, region_line, "forecast region", sub_forecast_region(i), 1,
                        forecast_month_mean_max_temperature.extent(1));
  watershed_km2 += sub_area_km2(i);

  read_weather_generator_file();
  scale_precip_lapse_rate(i);
  read_pond_and_bmp_files();
  classify_retention_irrigation(i);
  read_water_use_file();
  set_sediment_delivery_ratio(i);
  close_file(FileKey{subbasin_kind});
}

}  // namespace velk
