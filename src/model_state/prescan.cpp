// The dimension pre-scan: "file.cio", the basin file, the databases, the routing configuration
// with its subbasin files, the forecast-region file and "window size.txt", read for counts only.
#include "model_state/prescan.hpp"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <string>

#include "model_state/model_state.hpp"
#include "platform/fatal_error.hpp"
#include "platform/file_registry.hpp"

namespace velk {

Array1<int32_t> pesticide_used_flags;
MissingDatabase missing_pesticide_database;

namespace {

// Slots of the files read here; each is closed when its scan ends.
constexpr FileKey master_slot{23};
constexpr FileKey basin_slot{103};
constexpr FileKey plant_slot{29};
constexpr FileKey urban_slot{8};
constexpr FileKey septic_slot{171};
constexpr FileKey fertilizer_slot{7};
constexpr FileKey pesticide_slot{31};
constexpr FileKey tillage_slot{30};
constexpr FileKey configuration_slot{27};
constexpr FileKey subbasin_slot{25};
// Bounds of the extents that "file.cio" sets directly.
constexpr int32_t max_years = 10000;
constexpr int32_t max_gauges = 10000;
constexpr int32_t max_database_record = 10000;
constexpr FileKey forecast_slot{12};
constexpr FileKey window_slot{1958};

const std::string master_file = "file.cio";
const std::string window_file = "window size.txt";

// Lines 1-17 of the basin file and 1-54 and 56-63 of a subbasin file, in the forms their readers
// read them (names and fixed-column rows are whole lines).
constexpr std::string_view basin_head = "TTTVVVVVVVVTVVVVT";
constexpr std::string_view subbasin_head = "TVTTVVVVVVVTVVVTTTTTTTVVVTVVVVVTTTTTVTTTTTTTTTTTTTTTTT";
constexpr std::string_view subbasin_comments = "TTTTTTTT";
static_assert(basin_head.size() == 17 && subbasin_head.size() == 54);

// The integer in `width` columns from `column` of the next line; the line is required.
int32_t required_fixed_int(InputFile& file, int column, int width, std::string_view what) {
  std::string_view line;
  file.require(file.raw_line(line), what);
  int32_t value = 0;
  file.require(fixed_int(line, column, width, value), what);
  return value;
}

// What the pre-scan takes from "file.cio".
struct MasterFile {
  std::string configuration, forecast, basin, septic;
  std::string plant, tillage, pesticide, fertilizer, urban;
  int32_t configuration_line = 0, pesticide_line = 0;
  int32_t years = 0, years_line = 0;
  int32_t step_minutes = 0, step_line = 0;
  int32_t precip_files = 0, precip_gages = 0, precip_per_file = 0;
  int32_t temp_files = 0, temp_gages = 0, temp_per_file = 0;
  int32_t solar_gages = 0, humidity_gages = 0, wind_gages = 0;
  // Lines of the gauge counts, for the message when one is too large.
  int32_t precip_gages_line = 0, precip_per_file_line = 0, temp_gages_line = 0,
          temp_per_file_line = 0, solar_gages_line = 0, humidity_gages_line = 0,
          wind_gages_line = 0;
};

// Lines 54-79 of "file.cio" are optional: the end of the file ends them. Only the septic database
// name is kept; the lines before it are passed over in their reader's forms.
void read_master_tail(InputFile& f, MasterFile& m) {
  std::array<int32_t, 20> codes{};
  auto list = [&](std::size_t n) { return f.list(std::span(codes).first(n)) != ReadStatus::End; };
  auto lines = [&](std::string_view forms) { return pass_lines(f, forms) == ReadStatus::Ok; };
  bool more = lines("TVVTTVVVVTT") && list(20) && lines("T") && list(15) && lines("T") &&
              list(20) && lines("T") && list(20) && lines("TTVVVV");
  std::string field;
  if (more && f.name_field(field) == ReadStatus::Ok)
    m.septic = input_file_name(field, master_file, f.line_number(), input_kind::septic_database);
}

MasterFile read_master_file() {
  InputFile& f = open_input(master_slot, master_file, false);
  MasterFile m;
  // Lines 1-53 in the forms the "file.cio" reader reads them: each item passes over `before`,
  // then reads a count or a name, and notes the line of those that a later message names.
  struct Item {
    std::string_view before;
    int32_t MasterFile::*count;
    std::string MasterFile::*name;
    int32_t MasterFile::*line;
    const char* what;
    const char* kind = nullptr;  // of a name
  };
  using M = MasterFile;
  const Item items[] = {
      {"TTTTTT", nullptr, &M::configuration, &M::configuration_line,
       "the routing configuration name", input_kind::routing_configuration},
      {"", &M::years, nullptr, &M::years_line, "the number of simulated years"},
      {"VVVTVV", &M::step_minutes, nullptr, &M::step_line, "the time step in minutes"},
      {"VV", &M::precip_files, nullptr, nullptr, "the number of precipitation files"},
      {"", &M::precip_gages, nullptr, &M::precip_gages_line, "the number of precipitation gauges"},
      {"", &M::precip_per_file, nullptr, &M::precip_per_file_line, "the precipitation gauges per file"},
      {"V", &M::temp_files, nullptr, nullptr, "the number of temperature files"},
      {"", &M::temp_gages, nullptr, &M::temp_gages_line, "the number of temperature gauges"},
      {"", &M::temp_per_file, nullptr, &M::temp_per_file_line, "the temperature gauges per file"},
      {"V", &M::solar_gages, nullptr, &M::solar_gages_line, "the number of solar radiation gauges"},
      {"V", &M::humidity_gages, nullptr, &M::humidity_gages_line, "the number of relative humidity gauges"},
      {"V", &M::wind_gages, nullptr, &M::wind_gages_line, "the number of wind speed gauges"},
      {"VVVTTTTTTTTTTT", nullptr, &M::forecast, nullptr, "the forecast-region file name",
       input_kind::forecast},
      {"T", nullptr, &M::basin, nullptr, "the basin file name", input_kind::basin},
      {"T", nullptr, &M::plant, nullptr, "the plant database name", input_kind::plant_database},
      {"", nullptr, &M::tillage, nullptr, "the tillage database name", input_kind::tillage_database},
      {"", nullptr, &M::pesticide, &M::pesticide_line, "the pesticide database name",
       input_kind::pesticide_database},
      {"", nullptr, &M::fertilizer, nullptr, "the fertilizer database name",
       input_kind::fertilizer_database},
      {"", nullptr, &M::urban, nullptr, "the urban database name", input_kind::urban_database},
  };
  for (const Item& item : items) {
    f.require(pass_lines(f, item.before), item.what);
    if (item.count != nullptr) {
      f.require(f.value(m.*item.count), item.what);
    } else {
      std::string field;
      f.require(f.name_field(field), item.what);
      m.*item.name = input_file_name(field, master_file, f.line_number(), item.kind);
    }
    if (item.line != nullptr) m.*item.line = f.line_number();
  }
  read_master_tail(f, m);
  close_file(master_slot);
  return m;
}

// Line 18 of the basin file, read end-tolerantly: 0 when the file ends before it or the value
// cannot be read (the basin reader reports that).
int32_t read_routing_option(const std::string& basin) {
  if (basin.empty()) return 0;
  InputFile& f = open_input(basin_slot, basin, true);
  int32_t option = 0;
  if (pass_lines(f, basin_head) == ReadStatus::Ok) {
    int32_t value = 0;
    if (f.value(value) == ReadStatus::Ok) option = value;
  }
  close_file(basin_slot);
  return option;
}

// Where a database record's number stands: a free-format first value, or fixed columns 1..width.
struct DatabaseLayout {
  int title_lines;
  int record_lines;
  int number_width;  // 0: free format
};

// The largest record number of a database (0 when it holds none). Records are read to the end of
// the file; a record cut short does not count. Up to the record where the database's reader
// stops (numbered 0, or below 0 in the free-format plant database), a number that cannot be read
// ends the run naming its line, as does one below 0 in a fixed-column database; after it such a
// number counts as 0. Title lines are required; without them an absent file reads as empty.
int32_t largest_record_number(const std::string& name, FileKey slot, DatabaseLayout layout) {
  if (name.empty()) return 0;
  InputFile& f = open_input(slot, name, layout.title_lines == 0);
  const std::string record_rest(static_cast<std::size_t>(layout.record_lines - 1), 'T');
  f.require(pass_lines(f, std::string(static_cast<std::size_t>(layout.title_lines), 'T')),
            "the first record (the title lines are missing)");
  int32_t largest = 0;
  bool listed = true;  // before the first record numbered 0
  for (;;) {  // every turn consumes a line
    int32_t number = 0;
    ReadStatus s = ReadStatus::Ok;
    const bool fixed = layout.number_width > 0;
    std::string_view line;
    if (!fixed) {
      s = f.value(number);
      if (s == ReadStatus::End) break;
    } else {
      if (f.raw_line(line) == ReadStatus::End) break;
      s = fixed_int(line, 1, layout.number_width, number);
    }
    if (listed && (s == ReadStatus::Bad || (fixed && number < 0))) {
      const std::string field =
          fixed ? " (columns 1-" + std::to_string(layout.number_width) + ", \"" +
                      fixed_text(line, 1, layout.number_width) + "\")"
                : std::string();
      fatal(name, f.line_number(),
            (s == ReadStatus::Bad ? "cannot read the record number" + field
                                  : "the record number " + std::to_string(number) + field +
                                        " is below 1") +
                named_on_note(name));
    }
    if (s == ReadStatus::Bad) number = 0;
    if (number <= 0) listed = false;
    // A record number sizes the database's tables.
    if (number > max_database_record)
      fatal(name, f.line_number(),
            "the record number " + std::to_string(number) + " exceeds the largest a database may hold (" +
                std::to_string(max_database_record) + ")");
    if (pass_lines(f, record_rest) == ReadStatus::End) break;
    largest = std::max(largest, number);
  }
  close_file(slot);
  return largest;
}

void scan_databases(const MasterFile& m) {
  plant_db_dim = std::max(largest_record_number(m.plant, plant_slot, {0, 5, 0}), 1);
  urban_db_dim = std::max(largest_record_number(m.urban, urban_slot, {0, 2, 3}), 1);
  septic_db_dim = 0;
  if (!m.septic.empty())
    septic_db_dim = std::max(largest_record_number(m.septic, septic_slot, {4, 3, 3}), 1);
  fertilizer_db_dim = std::max(largest_record_number(m.fertilizer, fertilizer_slot, {0, 1, 4}), 1);
  const int32_t pesticides = largest_record_number(m.pesticide, pesticide_slot, {0, 1, 3});
  pesticide_db_dim = std::max(pesticides, 1);
  missing_pesticide_database = {};
  if (!m.pesticide.empty() && ::access(m.pesticide.c_str(), F_OK) != 0)
    missing_pesticide_database = {m.pesticide, m.pesticide_line};
  tillage_db_dim = std::max(largest_record_number(m.tillage, tillage_slot, {0, 1, 4}), 1);
  // The flags cover exactly the numbers the database can hold, so a number beyond it is caught.
  pesticide_used_flags.allocate({pesticides});
  pesticide_used_flags.set_name("pesticide_used_flags");
}

// The largest HRU count of one subbasin file met so far.
int32_t largest_hru_count = 0;

// One subbasin file: its HRU count on line 55, then its HRU lines from line 64 on.
void scan_subbasin_file(const std::string& name, const std::string& configuration, int line) {
  if (name.empty()) fatal(configuration, line, "the subbasin command names no subbasin file");
  InputFile& f = open_input(subbasin_slot, name, true);
  if (!f.existed())
    fatal(configuration, line, "the subbasin file \"" + name + "\" does not exist");
  f.require(pass_lines(f, subbasin_head), "the number of HRUs");
  int32_t count = 0;
  f.require(f.value(count), "the number of HRUs");
  const int count_line = f.line_number();
  if (count < 0)
    fatal(name, count_line, "the number of HRUs is negative (" + std::to_string(count) + ")");
  f.require(pass_lines(f, subbasin_comments), "the first HRU line");
  const int32_t found = f.line_count() - f.line_number();
  if (count > found)
    fatal(name, count_line,
          "the file declares " + std::to_string(count) + " HRUs but holds " +
              std::to_string(found) + " HRU lines (from line " +
              std::to_string(f.line_number() + 1) + " on)");
  if (count > INT32_MAX - hru_dim) fatal(name, count_line, "too many HRUs in the watershed");
  hru_dim += count;
  if (count > largest_hru_count) {  // the subbasin that adds the most HRUs
    largest_hru_count = count;
    note_extent_origin(hru_dim, name, count_line, "the HRU counts of the subbasin files");
  }
  scan_subbasin_hru_files();
  next_hru_number = hru_dim + 1;
  close_file(subbasin_slot);
}

// Commands whose object number is a record number that sizes a record table.
bool record_number_code(int32_t code) {
  return code == 6 || code == 7 || code == 8 || code == 10 || code == 11 || code == 13;
}

// The record-input fold: a record number may stand above the count of its lines.
void count_record_input(int32_t& extent, int32_t record_number) {
  extent = std::max(extent + 1, record_number);
}

struct ConfigurationCounts {
  int32_t commands = 0;       // command lines, the finish line included
  bool step_records = false;  // a sub-daily record input (code 6) is present
};

ConfigurationCounts scan_routing_configuration(const MasterFile& m) {
  const std::string& name = m.configuration;
  if (name.empty())
    fatal(master_file, m.configuration_line, "no routing configuration file is named");
  InputFile& f = open_input(configuration_slot, name, false);
  ConfigurationCounts counts;
  next_hru_number = 1;
  // Storage and record numbers size their tables: neither can exceed the command count, since
  // each command writes one storage and each record command reads one record.
  struct Largest {
    int32_t value = 0;
    int line = 0;
  } largest_store, largest_record;
  for (;;) {  // every turn consumes a line
    std::string_view line;
    if (f.raw_line(line) == ReadStatus::End)
      f.refuse_end("the file ends without its finish command (code 0)");
    if (!line.empty() && line[0] == '*') continue;  // a comment never ends the scan
    const int at = f.line_number();
    int32_t code = 0, store = 0, number = 0;
    if (fixed_int(line, 11, 6, code) != ReadStatus::Ok)
      fatal(name, at, "cannot read the command code (columns 11-16)");
    if (fixed_int(line, 17, 6, store) != ReadStatus::Ok)
      fatal(name, at, "cannot read the storage number (columns 17-22)");
    if (fixed_int(line, 23, 6, number) != ReadStatus::Ok)
      fatal(name, at, "cannot read the object number (columns 23-28)");
    ++counts.commands;
    if (store > largest_store.value) largest_store = {store, at};
    if (number > largest_record.value && record_number_code(code)) largest_record = {number, at};
    route_store_dim = std::max(route_store_dim, store);
    if (code == 0) break;
    // Codes that read a continuation line, and what each counts.
    int32_t* record_extent = nullptr;
    bool continued = true;
    switch (code) {
      case 1: ++subbasin_dim; break;
      case 2: ++reach_dim; break;
      case 3: ++reservoir_dim; break;
      case 4: ++transfer_count; break;
      case 6:
        record_extent = &fig_cmd6_dim;
        counts.step_records = true;
        break;
      case 7: record_extent = &fig_cmd7_dim; break;
      case 8: record_extent = &fig_cmd8_dim; break;
      case 10: record_extent = &fig_cmd10_dim; break;
      case 11: record_extent = &fig_cmd11_dim; break;
      case 13: record_extent = &fig_cmd13_dim; break;
      case 9:
      case 14: ++save_command_count; break;
      case 17: ++fig_cmd17_dim; break;
      default: continued = false; break;  // codes without a continuation line, unknown ones too
    }
    if (record_extent != nullptr) count_record_input(*record_extent, number);
    if (!continued) continue;
    std::string_view next;
    if (f.raw_line(next) == ReadStatus::End)
      fatal(name, f.line_number(),
            "the file ends before the continuation line of the command on line " +
                std::to_string(at));
    if (code == 1)
      scan_subbasin_file(
          input_file_name(fixed_text(next, 11, 13), name, f.line_number(), input_kind::subbasin),
          name, f.line_number());
  }
  for (int32_t* extent : {&fig_cmd6_dim, &fig_cmd7_dim, &fig_cmd8_dim, &fig_cmd10_dim,
                          &fig_cmd11_dim, &fig_cmd13_dim})
    if (largest_record.line > 0)
      note_extent_origin(*extent, name, largest_record.line, "the record numbers of the routing configuration");
  for (int32_t* extent : {&command_dim, &route_store_dim})
    note_extent_origin(*extent, name, f.line_number(), "the command lines of the routing configuration");
  for (auto [largest, what] : {std::pair{largest_store, "storage number"},
                                std::pair{largest_record, "record number"}}) {
    if (largest.value > counts.commands)
      fatal(name, largest.line,
            std::string("the ") + what + " " + std::to_string(largest.value) +
                " exceeds the number of command lines of the configuration (" +
                std::to_string(counts.commands) + ")");
  }
  close_file(configuration_slot);
  return counts;
}

// The forecast-region file: 1 when none is named, 0 when it is empty, else the largest region
// number + 1 (at least 1).
int32_t scan_forecast_regions(const std::string& name) {
  if (name.empty()) return 1;
  InputFile& f = open_input(forecast_slot, name, true);
  std::string_view title;
  int32_t extent = 0;
  if (f.raw_line(title) == ReadStatus::Ok) {
    const int32_t regions = required_fixed_int(f, 1, 6, "the number of regions (line 2)");
    int32_t largest = 0;
    for (int32_t r = 1; r <= regions; ++r) {  // every turn consumes 12 lines or ends the run
      f.require(pass_lines(f, "T"), "the name of region " + std::to_string(r));
      largest = std::max(largest,
                         required_fixed_int(f, 1, 6, "the number of region " + std::to_string(r)));
      f.require(pass_lines(f, "TTTTTTTTTT"), "the statistics of region " + std::to_string(r));
    }
    extent = largest + 1;
  }
  close_file(forecast_slot);
  return extent;
}

// "window size.txt": groups of a skipped line, the window length and the ratio threshold, to the
// end of the file; every read tolerant. Absent, it reads as empty and is not created.
void scan_window_size() {
  InputFile& f = open_input(window_slot, window_file, true);
  int32_t size = 0;
  float threshold = 0.0f;
  while (pass_lines(f, "T") == ReadStatus::Ok) {  // every turn consumes a line
    int32_t v = 0;
    ReadStatus s = f.value(v);
    if (s == ReadStatus::End) break;
    if (s == ReadStatus::Ok) size = v;
    float t = 0.0f;  // a ratio, compared; at or below 0 it is 0.5
    s = f.value(t, {-3.0e38f, 1.0e6f}, "the ratio threshold");
    if (s == ReadStatus::End) break;
    if (s == ReadStatus::Ok) threshold = t;
  }
  close_file(window_slot);
  window_size = size > 0 ? size : 5;
  window_ratio_threshold = threshold;
}

}  // namespace

SubDailySteps sub_daily_steps(int32_t step_minutes, int32_t routing_option) {
  const int32_t per_day = step_minutes >= 1 && step_minutes <= 1440 ? 1440 / step_minutes : 0;
  int32_t extent = (step_minutes > 0 ? 1440 / step_minutes : 1) + 1;
  if (routing_option == 1) extent = std::max(extent, 24);
  return {per_day, extent};
}

void check_step_minutes(int32_t step_minutes, std::string_view file, int line) {
  const std::string step = "the time step of " + std::to_string(step_minutes) + " minutes";
  if (step_minutes < 1 || step_minutes > 1440)
    fatal(file, line, step + " is not 1 to 1440 minutes, but the run uses sub-daily steps");
  if (1440 % step_minutes != 0)
    fatal(file, line, step + " does not divide the day (1440 minutes) into whole steps");
}

GaugeCounts gauge_counts_with_defaults(int32_t file_count, int32_t gauges,
                                       int32_t gauges_per_file) {
  if (gauges_per_file <= 0) gauges_per_file = 10;
  if (gauges <= 0) {
    const int64_t total = int64_t{file_count} * int64_t{gauges_per_file};
    gauges = static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
  }
  return {gauges, gauges_per_file};
}

std::string input_file_name(std::string_view field, const std::string& source, int line,
                            const char* kind) {
  const std::size_t first = field.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = field.find_last_not_of(' ');
  std::string name(field.substr(first, last - first + 1));
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  check_safe_file_name(name, source, line);
  claim_input_kind(name, kind, source, line);
  return name;
}

ReadStatus pass_lines(InputFile& file, std::string_view forms) {
  for (char form : forms) {
    ReadStatus s;
    if (form == 'V') {
      float value = 0.0f;  // passed over here; its reader checks its range
      s = file.value(value, kAnyFiniteValue, "the value");
    } else {
      std::string_view line;
      s = file.raw_line(line);
    }
    if (s == ReadStatus::End) return s;
  }
  return ReadStatus::Ok;
}

void scan_model_dimensions() {
  clear_extent_origins();
  largest_hru_count = 0;
  hru_extra_flag = 0;
  mgt_op_dim = 0;
  const MasterFile m = read_master_file();
  if (m.years < 1 || m.years > max_years)
    fatal(master_file, m.years_line,
          "the number of simulated years (" + std::to_string(m.years) + ") is outside 1.." +
              std::to_string(max_years));
  for (auto [count, line] : {std::pair{m.precip_gages, m.precip_gages_line},
                             std::pair{m.precip_per_file, m.precip_per_file_line},
                             std::pair{m.temp_gages, m.temp_gages_line},
                             std::pair{m.temp_per_file, m.temp_per_file_line},
                             std::pair{m.solar_gages, m.solar_gages_line},
                             std::pair{m.humidity_gages, m.humidity_gages_line},
                             std::pair{m.wind_gages, m.wind_gages_line}}) {
    if (count > max_gauges)
      fatal(master_file, line,
            "the gauge count " + std::to_string(count) + " is above the " +
                std::to_string(max_gauges) + " gauges a climate file can hold");
  }
  year_dim = m.years + 2;
  note_extent_origin(year_dim, master_file, m.years_line, "the number of simulated years");
  int32_t largest_gauges = 0;
  for (auto [count, line] : {std::pair{m.precip_gages, m.precip_gages_line},
                             std::pair{m.temp_gages, m.temp_gages_line},
                             std::pair{m.solar_gages, m.solar_gages_line},
                             std::pair{m.humidity_gages, m.humidity_gages_line},
                             std::pair{m.wind_gages, m.wind_gages_line}}) {
    if (count <= largest_gauges) continue;
    largest_gauges = count;
    note_extent_origin(climate_gage_dim, master_file, line, "the gauge counts");
  }
  const int32_t option = read_routing_option(m.basin);

  hru_dim = 0;
  reach_dim = 1;
  fig_cmd17_dim = 1;
  subbasin_dim = 0;
  route_store_dim = 1;
  reservoir_dim = 0;
  soil_layer_dim = 0;
  pesticide_used_dim = 0;
  rotation_dim = 0;
  fig_cmd6_dim = fig_cmd7_dim = fig_cmd8_dim = fig_cmd10_dim = fig_cmd11_dim = fig_cmd13_dim = 0;
  transfer_count = 0;
  save_command_count = 0;
  scan_databases(m);
  const ConfigurationCounts config = scan_routing_configuration(m);

  if (hru_extra_flag == 1) fig_cmd17_dim = std::max(fig_cmd17_dim, 2 * subbasin_dim);
  for (int32_t* extent : {&hru_dim, &subbasin_dim, &reach_dim, &fig_cmd11_dim, &fig_cmd10_dim,
                          &fig_cmd6_dim, &fig_cmd7_dim, &fig_cmd8_dim, &reservoir_dim})
    *extent = std::max(*extent, 1);
  route_store_dim += save_command_count + transfer_count + 1;
  command_dim = config.commands;
  if (hru_extra_flag == 1) {
    route_store_dim += 6 * subbasin_dim;
    // The landscape routing of subbasin s writes storages commands + 4(s - 1) .. commands + 4s - 1
    // and the command rows of the same numbers.
    route_store_dim = std::max(route_store_dim, config.commands + 4 * subbasin_dim);
    command_dim += 4 * subbasin_dim;
  }
  rotation_dim = std::max(rotation_dim + 1, 2);
  soil_layer_dim += 4;
  const auto used = std::count(pesticide_used_flags.begin(), pesticide_used_flags.end(), 1);
  pesticide_used_dim = static_cast<int32_t>(used) + 1;
  const GaugeCounts precip =
      gauge_counts_with_defaults(m.precip_files, m.precip_gages, m.precip_per_file);
  const GaugeCounts temp = gauge_counts_with_defaults(m.temp_files, m.temp_gages, m.temp_per_file);
  climate_gage_dim =
      std::max({precip.gauges, temp.gauges, m.solar_gages, m.humidity_gages, m.wind_gages, 1});

  if (option >= 1 || config.step_records)
    check_step_minutes(m.step_minutes, master_file, m.step_line);
  steps_per_day = sub_daily_steps(m.step_minutes, option).extent;

  forecast_region_dim = scan_forecast_regions(m.forecast);
  scan_window_size();
}

}  // namespace velk
