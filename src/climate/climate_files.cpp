// The measured climate files: opened once with their headings and gauge elevations, then read
// one dated record per simulated day.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "climate/climate.hpp"
#include "climate/climate_records.hpp"
#include "model_state/model_state.hpp"
#include "platform/fatal_error.hpp"
#include "platform/file_registry.hpp"
#include "platform/input_file.hpp"

namespace velk {

namespace {

// Wording shared by the error messages below, for instance "year 1990 day 45"; no record is parsed
// or matched through this text.
std::string date_text(int32_t year, int32_t day) {
  return "year " + std::to_string(year) + " day " + std::to_string(day);
}

// Year (columns 1-4) and day (5-7) of a record.
void read_record_date(const InputFile& file, std::string_view line, int32_t& year, int32_t& day) {
  // The arguments after the line are the first column and the width, so "1990123" gives year 1990
  // and day 123. The values are not checked against a calendar here; the callers compare them with
  // the date they expect.
  if (fixed_int(line, 1, 4, year) != ReadStatus::Ok || fixed_int(line, 5, 3, day) != ReadStatus::Ok)
    fatal(file.name(), file.line_number(), "cannot read the date in columns 1-7");
}

// Takes exactly one line and leaves its date unread. The year and day passed in serve only the
// message, and any status other than Ok is reported as the end of the file.
std::string_view next_record(InputFile& file, int32_t year, int32_t day) {
  std::string_view line;
  if (file.raw_line(line) != ReadStatus::Ok)
    fatal(file.name(), file.line_number(),
          "the file ends before the record of " + date_text(year, day));
  return line;
}

// Strict order of two dates: year 1990 day 365 comes before year 1991 day 1, while equal dates
// give false.
bool before(int32_t y1, int32_t d1, int32_t y2, int32_t d2) {
  return y1 < y2 || (y1 == y2 && d1 < d2);
}

// Opens a named climate file in `key` for the run.
InputFile& open_climate_file(FileKey key, const FixedText<13>& name, std::string_view source) {
  const std::string path(name.trimmed());
  // The name comes from an input file, so it is checked before anything is opened under it; source
  // tells the check where the name was read.
  check_safe_file_name(path, std::string(source), 0);
  return open_input(key, path, false);
}

// The text is dropped: what counts is the position, since the next read must start on the first
// line after the headings.
void read_headings(InputFile& file, int lines) {
  std::string text;
  for (int k = 0; k < lines; ++k) file.require(file.text_line(text), "the end of its headings");
}

// Checks that the gauge tables, sized from the gauge counts that the pre-scan read, hold the
// gauges of file i and its first-read flag.
void check_gauge_room(std::string_view kind, int32_t file, GaugeRange g) {
  // The file number counts as well as its last gauge, because the flag is kept per file. File 3
  // with gauges 21 to 25 needs 25 records; with no gauges it still needs 3.
  const int32_t needed = std::max(file, g.count() > 0 ? g.last : 0);
  // A negative count per file can give a range that starts below 1. The elevation table is indexed
  // from first - 1, so such a range would reach in front of it.
  if (needed > climate_gage_dim || (g.count() > 0 && g.first < 1))
    fatal("file.cio", 0,
          std::string(kind) + " file " + std::to_string(file) + " holds gauges " +
              std::to_string(g.first) + " to " + std::to_string(g.last) + ", beyond the " +
              std::to_string(climate_gage_dim) + " gauge records sized from the gauge counts");
}

// Precipitation or temperature files: 3 text lines, then the elevation of each gauge.
void open_gauge_files(std::string_view kind, int kind_key, const Array1<FixedText<13>>& names,
                      int32_t file_count, GaugeRange (*gauges)(int32_t), int label_columns,
                      int width, Array1<int32_t>& elevation) {
  // Tested before the loop, which uses the count to index the names.
  if (file_count < 0 || file_count > gauge_file_limit)
    fatal("file.cio", 0,
          "the number of " + std::string(kind) + " files must lie in 0 to 18, not " +
              std::to_string(file_count));
  for (int32_t i = 1; i <= file_count; ++i) {
    // A blank name leaves its slot empty without complaint; climate_file ends the run if that file
    // is asked for later.
    if (names(i).blank()) continue;
    const GaugeRange g = gauges(i);
    check_gauge_room(kind, i, g);
    InputFile& file = open_climate_file(FileKey{kind_key, i}, names(i), "file.cio");
    read_headings(file, 3);
    std::string_view line;
    file.require(file.raw_line(line), "the gauge elevation line");
    // This test follows the read on purpose: a file without gauges still has its elevation line
    // consumed, so that the next read finds the first dated record.
    if (g.count() == 0) continue;
    // Gauges count from 1 and the table's storage from 0: gauges 11 to 20 fill elements 10 to 19.
    std::span<int32_t> out(elevation.data() + (g.first - 1), static_cast<std::size_t>(g.count()));
    // The first field starts right after the label columns. With 7 label columns and width 10, the
    // first gauge is in columns 8-17 and the second in 18-27.
    if (fixed_ints(line, label_columns + 1, width, out) != ReadStatus::Ok)
      fatal(file.name(), file.line_number(), "cannot read the gauge elevations");
  }
}

void open_single_file(FileKey key, const FixedText<13>& name, std::string_view source) {
  if (name.blank()) return;
  InputFile& file = open_climate_file(key, name, source);
  read_headings(file, 1);
}

// A subbasin's gauge must be one of the gauges that the measured files hold.
void check_subbasin_gauge(std::string_view kind, int32_t subbasin, int32_t gauge, int32_t count) {
  // The smaller of the stated count and the table size is the limit: with 12 gauges stated and
  // room for 10, gauge 11 is refused. Gauge 0 is refused too.
  const int32_t held = std::min(count, climate_gage_dim);
  if (gauge >= 1 && gauge <= held) return;
  fatal("", 0,
        "subbasin " + std::to_string(subbasin) + " uses " + std::string(kind) + " gauge " +
            std::to_string(gauge) + ", but the " + std::string(kind) +
            " records hold gauges 1 to " + std::to_string(held));
}

// Goes through the HRUs, so a subbasin is checked once for each of its HRUs and one without HRUs
// is not checked. Only variables read from measured files need a valid gauge.
void check_subbasin_gauges() {
  for (int32_t h = 1; h <= hru_count; ++h) {
    const int32_t s = hru_subbasin(h);
    if (precip_input_option == 1)
      check_subbasin_gauge("precipitation", s, sub_precip_gage(s), precip_gage_count);
    if (temp_input_option == 1)
      check_subbasin_gauge("temperature", s, sub_temp_gage(s), temp_gage_count);
    if (solar_input_option == 1)
      check_subbasin_gauge("solar radiation", s, sub_solar_gage(s), solar_gage_count);
    if (humidity_input_option == 1)
      check_subbasin_gauge("relative humidity", s, sub_humidity_gage(s), humidity_gage_count);
    // The same condition as in update_daily_climate, which reads wind records only under this
    // method.
    if (wind_input_option == 1 && pet_method == 1)
      check_subbasin_gauge("wind speed", s, sub_wind_gage(s), wind_gage_count);
  }
}

void check_single_file_room(std::string_view kind, int32_t count) {
  if (count > climate_gage_dim)
    fatal("file.cio", 0,
          "the " + std::to_string(count) + " " + std::string(kind) + " gauges exceed the " +
              std::to_string(climate_gage_dim) + " gauge records sized from the gauge counts");
}

}  // namespace

// With 25 gauges in 3 files of 10, file 2 holds 11 to 20 and file 3 holds 21 to 25. With a total
// of 15, file 3 would get 21 to 15, which counts as none.
GaugeRange gauge_range(int32_t file, int32_t file_count, int32_t per_file, int32_t total) {
  // Formed wide and limited, so that no count read from "file.cio" overflows.
  auto limit = [](int64_t v) {
    // The lower limit of -1 keeps a bad negative bound below 1, where check_gauge_room can still
    // recognise it.
    return static_cast<int32_t>(std::clamp<int64_t>(v, -1, std::numeric_limits<int32_t>::max()));
  };
  const int64_t first = int64_t{file - 1} * per_file + 1;
  const int64_t last = file == file_count ? int64_t{total} : int64_t{file} * per_file;
  return {limit(first), limit(last)};
}

// Only looks the file up and never opens it, so open_climate_files must have run first.
InputFile& climate_file(FileKey key, std::string_view what) {
  InputFile* file = find_input(key);
  if (file == nullptr)
    fatal("", 0, "the " + std::string(what) + " is read, but no file was named for it");
  return *file;
}

std::string_view find_first_record(InputFile& file, int32_t year, int32_t day) {
  for (;;) {  // one line per turn: bounded by the file's length
    std::string_view line = next_record(file, year, day);
    int32_t y = 0;
    int32_t d = 0;
    read_record_date(file, line, y, d);
    if (y == year && d == day) return line;
    // Must come before the order test: a line read as year 0 day 0 would sort before the wanted
    // date and be passed over silently.
    if (y + d <= 0)
      fatal(file.name(), file.line_number(),
            "a record without a date stands before the record of " + date_text(year, day));
    // Records are in date order, so a later date proves a gap: looking for day 60 and meeting day
    // 61 ends the search.
    if (!before(y, d, year, day))
      fatal(file.name(), file.line_number(),
            "no record of " + date_text(year, day) + ": the records pass on to " + date_text(y, d));
  }
}

std::string_view next_dated_record(InputFile& file, int32_t year, int32_t day) {
  std::string_view line = next_record(file, year, day);
  int32_t y = 0;
  int32_t d = 0;
  read_record_date(file, line, y, d);
  // Such a line would fail the date comparison below as well; testing it first gives a clearer
  // message.
  if (y + d <= 0)
    fatal(file.name(), file.line_number(),
          "a line without a date stands where the record of " + date_text(year, day) + " belongs");
  if (y != year || d != day)
    fatal(file.name(), file.line_number(),
          "the record of " + date_text(year, day) +
              " is missing or out of place: this line is dated " + date_text(y, d));
  return line;
}

// Call this once per simulated day and file. A second call on the same day would take the
// following day's line and end the run on its date. The flag must be set again for each pass,
// after the file is rewound.
std::string_view day_record(InputFile& file, int32_t& first_read_flag, int32_t first_day) {
  if (first_read_flag == 1) {
    first_read_flag = 0;
    return find_first_record(file, current_year, first_day);
  }
  return next_dated_record(file, current_year, day_loop_index);
}

// The size of out sets how many adjacent fields are read, so the caller chooses the gauges through
// the span it passes.
void read_record_reals(const InputFile& file, std::string_view line, int column, int width,
                       int decimals, std::span<float> out, const MeasuredQuantity& quantity) {
  if (file.real_fields(line, column, width, decimals, out, quantity.range, quantity.what) !=
      ReadStatus::Ok)
    fatal(file.name(), file.line_number(),
          "cannot read the values from column " + std::to_string(column));
}

float read_record_real(const InputFile& file, std::string_view line, int column, int width,
                       int decimals, const MeasuredQuantity& quantity) {
  float v = 0.0f;
  if (file.real_field(line, column, width, decimals, v, quantity.range, quantity.what) !=
      ReadStatus::Ok)
    fatal(file.name(), file.line_number(),
          "cannot read the value in columns " + std::to_string(column) + "-" +
              std::to_string(column + width - 1));
  return v;
}

// Needs the file names, gauge counts, input options and subbasin gauges already in the model
// state.
void open_climate_files() {
  // Elevation lines: 7 leading columns before daily precipitation, 12 before sub-daily.
  const int precip_label = rainfall_runoff_routing_option >= 2 ? 12 : 7;
  open_gauge_files("precipitation", precipitation_file_kind, precip_file_names, precip_file_count,
                   precipitation_gauges, precip_label, 5, precip_gage_elevation);
  open_gauge_files("temperature", temperature_file_kind, temp_file_names, temp_file_count,
                   temperature_gauges, 7, 10, temp_gage_elevation);
  // A gauge count matters only when its file is named, so an unnamed file is not checked. These
  // room checks come before any of the single files is opened.
  if (!solar_file_name.blank()) check_single_file_room("solar radiation", solar_gage_count);
  if (!humidity_file_name.blank()) check_single_file_room("relative humidity", humidity_gage_count);
  // Wind is read only by the Penman-Monteith method: under any other its file is left alone.
  const bool wind_read = pet_method == 1;
  if (wind_read && !wind_file_name.blank()) check_single_file_room("wind speed", wind_gage_count);
  open_single_file(solar_file_key, solar_file_name, "file.cio");
  open_single_file(humidity_file_key, humidity_file_name, "file.cio");
  if (wind_read) open_single_file(wind_file_key, wind_file_name, "file.cio");
  // Opened whenever it is named, whatever pet_method is, although the daily step reads it only
  // under method 3.
  open_single_file(pet_file_key, pet_file_name, "the basin parameter file");
  check_subbasin_gauges();
}

}  // namespace velk
