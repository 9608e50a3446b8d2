// Point-load records read at start-up: constant, annual and monthly loads of one record number.
// Annual and monthly rows are placed by the year and month they carry; rows out of sequence are
// still placed by their date, with a line in "input.std". Text where a number stands stops the run.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "input/input.hpp"
#include "input/read_helpers.hpp"
#include "model_state/model_state.hpp"
#include "numerics/numerics.hpp"
#include "platform/platform.hpp"

namespace velk {
namespace {

constexpr int load_count = 18;
constexpr int title_lines = 6;

// The 18 tables of each kind in the order of a file row.
Array1<float>* const constant_tables[load_count] = {&rec_const_water,
                                                    &rec_const_sediment,
                                                    &rec_const_organic_n,
                                                    &rec_const_organic_p,
                                                    &rec_const_nitrate,
                                                    &rec_const_ammonia,
                                                    &rec_const_nitrite,
                                                    &rec_const_mineral_p,
                                                    &rec_const_cbod,
                                                    &rec_const_oxygen,
                                                    &rec_const_chlorophyll,
                                                    &rec_const_soluble_pesticide,
                                                    &rec_const_sorbed_pesticide,
                                                    &rec_const_persistent_bacteria,
                                                    &rec_const_less_persistent_bacteria,
                                                    &rec_const_metal_1,
                                                    &rec_const_metal_2,
                                                    &rec_const_metal_3};
Array2<float>* const annual_tables[load_count] = {&rec_year_water,
                                                  &rec_year_sediment,
                                                  &rec_year_organic_n,
                                                  &rec_year_organic_p,
                                                  &rec_year_nitrate,
                                                  &rec_year_ammonia,
                                                  &rec_year_nitrite,
                                                  &rec_year_mineral_p,
                                                  &rec_year_cbod,
                                                  &rec_year_oxygen,
                                                  &rec_year_chlorophyll,
                                                  &rec_year_soluble_pesticide,
                                                  &rec_year_sorbed_pesticide,
                                                  &rec_year_persistent_bacteria,
                                                  &rec_year_less_persistent_bacteria,
                                                  &rec_year_metal_1,
                                                  &rec_year_metal_2,
                                                  &rec_year_metal_3};
Array3<float>* const monthly_tables[load_count] = {&rec_month_water,
                                                   &rec_month_sediment,
                                                   &rec_month_organic_n,
                                                   &rec_month_organic_p,
                                                   &rec_month_nitrate,
                                                   &rec_month_ammonia,
                                                   &rec_month_nitrite,
                                                   &rec_month_mineral_p,
                                                   &rec_month_cbod,
                                                   &rec_month_oxygen,
                                                   &rec_month_chlorophyll,
                                                   &rec_month_soluble_pesticide,
                                                   &rec_month_sorbed_pesticide,
                                                   &rec_month_persistent_bacteria,
                                                   &rec_month_less_persistent_bacteria,
                                                   &rec_month_metal_1,
                                                   &rec_month_metal_2,
                                                   &rec_month_metal_3};

// One row as read: its leading integers (year, or month and year) and the loads read before
// the row ended, met a bad value or met the end of the file.
struct LoadRow {
  int32_t keys[2] = {0, 0};
  bool keys_read = false;
  float loads[load_count] = {};
  int load_count_read = 0;
  ReadStatus status = ReadStatus::Ok;
};

LoadRow read_row(InputFile& f, int key_count) {
  LoadRow row;
  for (int k = 0; k < key_count; ++k) {
    row.status = f.item(row.keys[k]);
    if (row.status != ReadStatus::Ok) {
      f.end_record();
      return row;
    }
  }
  row.keys_read = true;
  for (int i = 0; i < load_count; ++i) {
    row.status = f.item(row.loads[i], point_load_range(static_cast<std::size_t>(i)), kPointLoadName);
    if (row.status != ReadStatus::Ok) break;
    row.load_count_read = i + 1;
  }
  f.end_record();
  return row;
}

InputFile& open_load_file(int kind) {
  InputFile* f = find_input(FileKey{kind});
  if (f == nullptr)
    fatal("point-load file", 0,
          "no point-load file is open for record " + std::to_string(day_loop_index));
  std::string title;
  for (int i = 0; i < title_lines; ++i) f->require(f->text_line(title), "a title line");
  return *f;
}

// Rows are expected one after the other from the first simulated year; `position` counts
// the slots (years, or months) from 0 at the first one.
void note_sequence(const InputFile& f, int64_t position, int64_t& previous, const char* slot) {
  if (position != previous + 1)
    write_input_warning(f.name(), f.line_number(),
                        std::string("row out of sequence (a ") + slot +
                            " is missing, repeated or out of order); it is placed by its date");
  previous = position;
}

// A file whose rows end before the run's last year (or its last month) would leave those
// periods without a load: the run ends instead, naming the file's last line.
void require_last_period(const InputFile& f, bool monthly, int columns, int64_t latest) {
  const int32_t last_year = current_year + std::max(year_count, 1) - 1;
  int32_t last_month = 12;
  if (monthly && last_day > 0) {
    const Array1<int32_t>& table =
        is_leap_year(last_year) ? month_start_days_leap : month_start_days_common;
    last_month = 1;
    while (last_month < 12 && last_day > table(last_month + 1)) ++last_month;
  }
  const int64_t years = std::min<int64_t>(last_year - current_year, columns - 1);
  const int64_t needed = monthly ? years * 12 + (last_month - 1) : years;
  if (latest >= needed) return;
  const std::string period = monthly ? "month " + std::to_string(last_month) + " of year " +
                                           std::to_string(last_year)
                                     : "year " + std::to_string(last_year);
  fatal(f.name(), f.line_number(),
        "the file ends before the row of " + period + ", the run's last " +
            (monthly ? "month" : "year"));
}

// Annual rows (year, loads) or monthly rows (month, year, loads) of record `day_loop_index`,
// each placed at the year column (and month) of its date; rows before the first simulated year
// or after the last column are passed over.
void read_dated_loads(int kind, bool monthly) {
  InputFile& f = open_load_file(kind);
  const int r = day_loop_index;
  const int columns = monthly ? rec_month_water.extent(1) : rec_year_water.extent(1);
  const int key_count = monthly ? 2 : 1;
  int64_t previous = -1;
  int64_t latest = -1;  // the latest slot a row was placed in
  for (int guard = f.line_count(); guard >= 0; --guard) {
    LoadRow row = read_row(f, key_count);
    // Text where a date or a load belongs would leave its period at another load.
    const char* date = monthly ? "the month and year of a row" : "the year of a row";
    if (row.status == ReadStatus::Bad) f.require(row.status, row.keys_read ? kPointLoadName : date);
    if (!row.keys_read) break;  // the end of the file
    const int month = monthly ? row.keys[0] : 1;
    const int64_t year_position = static_cast<int64_t>(row.keys[key_count - 1]) - current_year;
    if (month < 1 || month > 12) {
      write_input_warning(f.name(), f.line_number(),
                          "row with month " + std::to_string(month) + " is passed over");
    } else if (year_position >= 0 && year_position < columns) {
      if (monthly)
        note_sequence(f, year_position * 12 + (month - 1), previous, "month");
      else
        note_sequence(f, year_position, previous, "year");
      latest = std::max(latest, monthly ? year_position * 12 + (month - 1) : year_position);
      const int column = static_cast<int>(year_position) + 1;
      for (int i = 0; i < row.load_count_read; ++i) {
        if (monthly)
          (*monthly_tables[i])(r, column, month) = row.loads[i];
        else
          (*annual_tables[i])(r, column) = row.loads[i];
      }
    }
    if (row.status == ReadStatus::End) break;
  }
  require_last_period(f, monthly, columns, latest);
  close_file(FileKey{kind});
}

}  // namespace

const AllowedRange& point_load_range(std::size_t i) {
  // A day's load: water (m3), sediment (t), nutrients, oxygen demand and metals (kg), pesticides
  // (mg) and bacteria (counts, which reach far larger numbers).
  constexpr std::size_t first_bacteria = 13;
  static constexpr AllowedRange bacteria{0.0f, 1.0e18f};
  const bool count = i == first_bacteria || i == first_bacteria + 1;
  return count ? bacteria : kNonNegative;
}

void constant_point_loads(int32_t k, std::span<float, 18> out) {
  for (int i = 0; i < load_count; ++i) out[static_cast<std::size_t>(i)] = (*constant_tables[i])(k);
}

void annual_point_loads(int32_t k, int32_t year, std::span<float, 18> out) {
  const bool in_table = year >= 1 && year <= rec_year_water.extent(1);
  for (int i = 0; i < load_count; ++i)
    out[static_cast<std::size_t>(i)] = in_table ? (*annual_tables[i])(k, year) : 0.0f;
}

void monthly_point_loads(int32_t k, int32_t year, int32_t month, std::span<float, 18> out) {
  const bool in_table = year >= 1 && year <= rec_month_water.extent(1) && month >= 1 && month <= 12;
  for (int i = 0; i < load_count; ++i)
    out[static_cast<std::size_t>(i)] = in_table ? (*monthly_tables[i])(k, year, month) : 0.0f;
}

void read_constant_point_loads() {
  InputFile& f = open_load_file(109);
  const int r = day_loop_index;
  LoadRow row = read_row(f, 0);
  f.require(row.status, "the 18 constant loads");
  for (int i = 0; i < load_count; ++i) (*constant_tables[i])(r) = row.loads[i];
  close_file(FileKey{109});
}

void read_annual_point_loads() { read_dated_loads(108, false); }

void read_monthly_point_loads() { read_dated_loads(107, true); }

}  // namespace velk
