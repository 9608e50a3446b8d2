// The point-load record commands: constant, annual and monthly records held since start-up, and
// the daily, sub-daily step and dated-load files read a line at a time from memory. Every dated
// line is checked against the day it feeds.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "input/input.hpp"
#include "model_state/model_state.hpp"
#include "platform/fatal_error.hpp"
#include "platform/file_registry.hpp"
#include "routing/reach_internal.hpp"
#include "routing/record_layout.hpp"
#include "routing/routing.hpp"

namespace velk {

namespace {

constexpr int32_t slot_count = 33;
constexpr int load_count = record_value_count;
using Loads = std::array<float, load_count>;
constexpr const int32_t* load_slot = record_value_slot;
constexpr int32_t silt_slot = 24;

constexpr int daily_record_kind = 555;
constexpr int step_record_kind = 200;
constexpr int dated_load_kind = 112;

void clear_column(int32_t o, bool steps) {
  for (int32_t k = 1; k <= slot_count; ++k) route_store(k, o) = 0.0f;
  if (!steps) return;
  for (int32_t i = 1; i <= route_store_step.extent(2); ++i)
    for (int32_t k = 1; k <= slot_count; ++k) route_store_step(k, o, i) = 0.0f;
}

constexpr int32_t persistent_slot = 18;
constexpr int32_t less_persistent_slot = 19;

// Under sub-daily routing each step carries an equal share of the day's loads in `slots`; the
// bacteria, a concentration in the day's column, are the amount in the step's water.
void split_into_steps(int32_t o, std::span<const int32_t> slots) {
  if (rainfall_runoff_routing_option <= 2) return;
  const int32_t steps = routing_step_count();
  if (steps < 1) return;
  const float share = 1.0f / static_cast<float>(steps);
  for (int32_t i = 1; i <= steps; ++i)
    for (int32_t k : slots) {
      const bool bacteria = k == persistent_slot || k == less_persistent_slot;
      route_store_step(k, o, i) = route_store(k, o) * (bacteria ? route_store(2, o) * share : share);
    }
}

constexpr int32_t split_slots[] = {2,  3,  4,  5,  6,  7,  11, 12, 13, 14,
                                   15, 16, 17, 18, 19, 20, 21, 22, silt_slot};

// The filling rule: the 18 values into their slots, the sediment also as silt, then the split.
void fill_column(int32_t o, const Loads& v) {
  clear_column(o, true);
  for (int i = 0; i < load_count; ++i) route_store(load_slot[i], o) = v[static_cast<std::size_t>(i)];
  route_store(silt_slot, o) = v[1];
  split_into_steps(o, split_slots);
}

InputFile& record_file(int kind, int32_t n, const char* what) {
  InputFile* f = find_input(FileKey{kind, n});
  if (f == nullptr) fatal(what, 0, "file " + std::to_string(n) + " is not open");
  return *f;
}

std::string date_text(int32_t year, int32_t day) {
  return "day " + std::to_string(day) + " of " + std::to_string(year);
}

bool before(int32_t y1, int32_t d1, int32_t y2, int32_t d2) {
  return y1 < y2 || (y1 == y2 && d1 < d2);
}

// One record line: `key_count` integers (day, year, ...) and the loads. False at the end of the
// file before the line starts; a value that is not a number ends the run naming the line.
template <std::size_t N>
bool read_record_line(InputFile& f, std::span<int32_t> keys, std::array<float, N>& values) {
  const ReadStatus first = f.item(keys[0]);
  if (first == ReadStatus::End) {
    f.end_record();
    return false;
  }
  f.require(first, "the day of a record line");
  for (std::size_t k = 1; k < keys.size(); ++k) f.require(f.item(keys[k]), "the date of a record line");
  for (std::size_t k = 0; k < N; ++k)
    f.require(f.item(values[k], point_load_range(k), kPointLoadName), "a load of a record line");
  f.end_record();
  return true;
}

// The line of today in a daily or step record file. On the first read of a pass the lines before
// the first simulated day are passed over (a line without a date, day + year <= 0, starts the
// file at once); afterwards every dated line must carry today's date.
void read_day_line(InputFile& f, int32_t& first_read_flag, std::span<int32_t> keys, Loads& v) {
  const int32_t year = current_year;
  const int32_t today = day_loop_index;
  if (first_read_flag != 0) {
    first_read_flag = 0;
    for (int guard = f.line_count(); guard >= 0; --guard) {
      if (!read_record_line(f, keys, v))
        fatal(f.name(), f.line_number(),
              "the file ends before the line of " + date_text(year, year_first_day));
      const int32_t d = keys[0];
      const int32_t y = keys[1];
      if (d + y <= 0 || (y == year && d == year_first_day)) return;
      if (!before(y, d, year, year_first_day))
        fatal(f.name(), f.line_number(),
              "no line for " + date_text(year, year_first_day) + ": this line is dated " +
                  date_text(y, d));
    }
    return;
  }
  if (!read_record_line(f, keys, v))
    fatal(f.name(), f.line_number(), "the file ends before the line of " + date_text(year, today));
  const int32_t d = keys[0];
  const int32_t y = keys[1];
  if (d + y > 0 && (y != year || d != today))
    fatal(f.name(), f.line_number(),
          "the line of " + date_text(year, today) +
              " is missing, repeated or out of order: this line is dated " + date_text(y, d));
}

// Dated loads: the next line of file n goes into its read-ahead arrays. Lines dated on or before
// (`after_year`, `after_day`) are passed over, with a warning when `stale` (they come after a
// line already applied); the end of the file leaves no further load (year -1).
void read_ahead_dated_load(InputFile& f, int32_t n, int32_t after_year, int32_t after_day,
                           bool stale) {
  int32_t keys[2] = {0, 0};
  std::array<float, 6> v{};
  for (int guard = f.line_count(); guard >= 0; --guard) {
    if (!read_record_line(f, keys, v)) {
      dated_load_year(n) = -1;
      dated_load_day(n) = 0;
      return;
    }
    if (before(after_year, after_day, keys[1], keys[0])) break;
    if (stale)
      write_input_warning(f.name(), f.line_number(),
                          "a load dated " + date_text(keys[1], keys[0]) +
                              " is out of order or repeated and is passed over");
  }
  dated_load_day(n) = keys[0];
  dated_load_year(n) = keys[1];
  dated_load_water(n) = v[0];
  dated_load_sediment(n) = v[1];
  dated_load_organic_n(n) = v[2];
  dated_load_organic_p(n) = v[3];
  dated_load_nitrate(n) = v[4];
  dated_load_mineral_p(n) = v[5];
}

}  // namespace

void load_constant_inputs() {
  Loads v{};
  constant_point_loads(command_num1, v);
  fill_column(command_out_store, v);
}

void load_annual_record_inputs() {
  Loads v{};
  annual_point_loads(command_num1, year_index, v);
  fill_column(command_out_store, v);
}

void load_monthly_record_inputs() {
  Loads v{};
  monthly_point_loads(command_num1, year_index, current_month, v);
  fill_column(command_out_store, v);
}

void read_daily_record_inputs() {
  const int32_t n = command_num1;
  InputFile& f = record_file(daily_record_kind, n, "daily record");
  int32_t keys[2] = {0, 0};
  Loads v{};
  read_day_line(f, day_record_first_read_flag(n), keys, v);
  fill_column(command_out_store, v);
}

void read_step_record_inputs() {
  const int32_t n = command_num1;
  const int32_t o = command_out_store;
  clear_column(o, true);
  const int32_t steps = routing_step_count();
  if (steps < 1) return;
  InputFile& f = record_file(step_record_kind, n, "sub-daily record");
  int32_t keys[3] = {0, 0, 0};
  Loads v{};
  for (int32_t s = 1; s <= steps; ++s) {
    read_day_line(f, step_record_first_read_flag(n), keys, v);
    for (int i = 0; i < load_count; ++i) {
      const float x = v[static_cast<std::size_t>(i)];
      route_store_step(load_slot[i], o, s) = x;
      route_store(load_slot[i], o) += x;
    }
    route_store(silt_slot, o) += v[1];
    route_store_step(silt_slot, o, s) = v[1];
  }
  // The lines carry the bacteria of each step's water; the day's column their concentration.
  const float water = route_store(2, o);
  for (const int32_t k : {persistent_slot, less_persistent_slot})
    route_store(k, o) = water > 0.0f ? route_store(k, o) / water : 0.0f;
}

void read_dated_daily_loads() {
  const int32_t n = command_num1;
  const int32_t o = command_out_store;
  clear_column(o, rainfall_runoff_routing_option > 1);
  InputFile& f = record_file(dated_load_kind, n, "dated load");
  const int32_t year = current_year;
  const int32_t today = day_loop_index;
  if (dated_load_first_read_flag(n) == 1) {
    dated_load_first_read_flag(n) = 0;
    // Lines before the first simulated day are not applied.
    read_ahead_dated_load(f, n, year, today - 1, false);
  }
  if (dated_load_year(n) != year || dated_load_day(n) != today) return;
  route_store(2, o) = dated_load_water(n);
  route_store(3, o) = dated_load_sediment(n);
  route_store(4, o) = dated_load_organic_n(n);
  route_store(5, o) = dated_load_organic_p(n);
  route_store(6, o) = dated_load_nitrate(n);
  route_store(7, o) = dated_load_mineral_p(n);
  read_ahead_dated_load(f, n, year, today, true);
  constexpr int32_t dated_slots[] = {2, 3, 4, 5, 6, 7};
  split_into_steps(o, dated_slots);
}

}  // namespace velk
