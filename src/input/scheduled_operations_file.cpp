// Scheduled operations file: conservation and land changes of one HRU, each due on a calendar
// date of a given year, one slot per line in file order.
#include <algorithm>
#include <cmath>
#include <string>

#include "input/input.hpp"
#include "input/read_helpers.hpp"
#include "model_state/model_state.hpp"
#include "numerics/numerics.hpp"
#include "platform/platform.hpp"

namespace velk {

namespace {

constexpr int operations_kind = 111;

// The fields of one operation line, 0 where the line gives none.
struct ScheduledLine {
  int32_t month = 0, day = 0, year = 0, code = 0, i1 = 0, i2 = 0;
  float r[7] = {};  // r1 .. r7
};

// The allowed range of value r<n> of operation `code` (0 where the code has none); values with
// a default, or that the operation passes over, may be 0 or below.
struct ValueRange {
  int32_t code;
  int n;
  const char* what;
  AllowedRange range;
};
constexpr AllowedRange kCn = up_to(100.0f);
constexpr AllowedRange kFactor = up_to(1.0f);
constexpr AllowedRange kRoughness = up_to(10.0f);
constexpr ValueRange value_ranges[] = {
    {1, 2, "the terrace USLE P factor", kFactor},
    {1, 3, "the terrace curve number", kCn},
    {1, 4, "the terrace slope length (m)", up_to(1.0e4f)},
    {2, 2, "the tile drain depth (mm)", up_to(1.0e5f)},
    {2, 3, "the tile drain time (h)", up_to(1.0e6f)},
    {2, 4, "the tile lag time (h)", up_to(1.0e6f)},
    {2, 5, "the impervious layer depth (mm)", up_to(1.0e5f)},
    {3, 2, "the contouring curve number", kCn},
    {3, 3, "the contouring USLE P factor", kFactor},
    {4, 1, "the field to filter strip area ratio", up_to(1.0e4f)},
    {4, 2, "the share of the field draining to the strip's most loaded part", kFactor},
    {4, 3, "the share of that flow that is channelized", kFactor},
    {5, 2, "the strip cropping Manning's n", kRoughness},
    {5, 3, "the strip cropping curve number", kCn},
    {5, 5, "the strip cropping USLE P factor", kFactor},
    {6, 2, "the curve number after the fire", kCn},
    {7, 1, "the waterway Manning's n", kRoughness},
    {7, 2, "the waterway sediment coefficient", up_to(10.0f)},
    {7, 3, "the waterway depth (m)", up_to(1.0e3f)},
    {7, 4, "the waterway width (m)", {0.0f, 1.0e4f}},
    {7, 5, "the waterway length (km)", up_to(1.0e4f)},
    {7, 6, "the waterway slope (m/m)", up_to(10.0f)},
    {8, 2, "the harvest index", up_to(10.0f)},
    {8, 3, "the largest leaf area index", up_to(100.0f)},
    {9, 1, "the smallest residue (kg/ha)", up_to(1.0e6f)},
};
// Code 10's removal percentages are clamped to 0..100; values a code does not use are any number.
ValueRange value_range(int32_t code, int n) {
  for (const ValueRange& v : value_ranges)
    if (v.code == code && v.n == n) return v;
  if (code == 10) return {code, n, "a removal percentage", kBroughtIntoRange};
  return {code, n, "an unused value", kUnusedValue};
}

// Reads the fields in column order, each real in its code's range; at a field that cannot be
// read the later ones stay 0.
ScheduledLine parse_scheduled_line(const InputFile& f, std::string_view line) {
  ScheduledLine op;
  struct Field {
    int column, width, decimals;
    int32_t* integer;
    float* real;
  };
  const Field fields[] = {
      {2, 2, 0, &op.month, nullptr}, {5, 2, 0, &op.day, nullptr},   {12, 4, 0, &op.year, nullptr},
      {17, 2, 0, &op.code, nullptr}, {20, 4, 0, &op.i1, nullptr},   {25, 3, 0, &op.i2, nullptr},
      {29, 6, 2, nullptr, &op.r[0]}, {36, 12, 5, nullptr, &op.r[1]}, {49, 6, 2, nullptr, &op.r[2]},
      {56, 11, 5, nullptr, &op.r[3]}, {68, 8, 2, nullptr, &op.r[4]}, {77, 6, 2, nullptr, &op.r[5]},
      {84, 5, 2, nullptr, &op.r[6]},
  };
  for (const Field& field : fields) {
    ReadStatus s = ReadStatus::Ok;
    if (field.integer) {
      s = fixed_int(line, field.column, field.width, *field.integer);
    } else {
      const ValueRange v = value_range(op.code, static_cast<int>(field.real - op.r) + 1);
      s = f.real_field(line, field.column, field.width, field.decimals, *field.real, v.range, v.what);
    }
    if (s != ReadStatus::Ok) break;
  }
  return op;
}

float or_default(float v, float fallback) { return v > 0.0f ? v : fallback; }
float percent(float v) { return std::max(std::min(v, 100.0f), 0.0f); }

bool only_blanks(std::string_view line) {
  return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

// Whether the date (year, day of year) of a line lies within the run: before its first day it
// could never be applied and would hold back the later lines; a date after the last day is never
// reached.
enum class RunDate { Inside, Before, After };
RunDate place_in_run(int32_t year, int32_t day) {
  const int32_t first_year = current_year, last_year = current_year + year_count - 1;
  const int32_t start = std::max(first_day, 1), end = last_day > 0 ? last_day : 366;
  if (year < first_year || (year == first_year && day < start)) return RunDate::Before;
  if (year > last_year || (year == last_year && day > end)) return RunDate::After;
  return RunDate::Inside;
}

// The code's values of a line (read in their ranges) into slot k of HRU j.
void store_parameters(const InputFile& f, const ScheduledLine& op, int k, int j) {
  auto r = [&](int n) { return op.r[n - 1]; };
  switch (op.code) {
    case 1:
      sched_terrace_usle_p(k, j) = r(2);
      sched_terrace_cn(k, j) = r(3);
      sched_terrace_slope_length(k, j) = r(4);
      break;
    case 2: {
      sched_op_tile_depth(k, j) = r(2);
      sched_op_tile_drain_time(k, j) = r(3);
      sched_op_tile_lag_time(k, j) = r(4);
      const float r5 = r(5);
      sched_op_impervious_layer_depth(k, j) = r5 < 0.000001f ? 6000.0f : r5;
      break;
    }
    case 3:
      sched_op_contour_cn(k, j) = r(2);
      sched_op_contour_usle_p(k, j) = r(3);
      break;
    case 4:
      sched_filter_strip_flag(k, j) = static_cast<float>(op.i1);
      sched_filter_strip_area_ratio(k, j) = r(1);
      sched_filter_strip_concentrated_fraction(k, j) =
          r(2);
      sched_filter_strip_channelized_fraction(k, j) =
          r(3);
      break;
    case 5:
      sched_strip_manning_n(k, j) = r(2);
      sched_strip_cn(k, j) = r(3);
      sched_strip_usle_p(k, j) = r(5);
      break;
    case 6:
      sched_fire_cn(k, j) = r(2);
      break;
    case 7: {
      sched_waterway_flag(k, j) = static_cast<float>(op.i1);
      sched_waterway_manning_n(k, j) = or_default(r(1), 0.35f);
      sched_waterway_sed_coef(k, j) =
          or_default(r(2), 0.005f);
      const float width = r(4);
      sched_waterway_width(k, j) = width;
      sched_waterway_depth(k, j) =
          or_default(r(3), 0.046875f * width);
      sched_waterway_length(k, j) =
          or_default(r(5), std::sqrt(hru_area_km2(j)));
      sched_waterway_slope(k, j) =
          or_default(r(6), 0.75f * hru_slope(j));
      break;
    }
    case 8:
      check_database_record(f, f.line_number(), "plant", "plant", op.i1, 1, plant_db_code);
      sched_op_plant_index(k, j) = static_cast<float>(op.i1);
      sched_plant_harvest_index(k, j) = r(2);
      sched_plant_max_lai(k, j) = r(3);
      break;
    case 9:
      sched_residue_flag(k, j) = op.i1;
      sched_min_residue(k, j) = std::max(0.0f, r(1));
      break;
    case 10:
      // Percentages outside 0..100 would turn loads negative or raise them.
      sched_bmp_flag(k, j) = op.i1;
      sched_bmp_sediment_removal(k, j) = percent(op.r[0]);
      sched_bmp_particulate_p_removal(k, j) = percent(op.r[1]);
      sched_bmp_soluble_p_removal(k, j) = percent(op.r[2]);
      sched_bmp_particulate_n_removal(k, j) = percent(op.r[4]);
      sched_bmp_nitrate_removal(k, j) = percent(op.r[5]);
      sched_bmp_bacteria_removal(k, j) = percent(op.r[6]);
      break;
    default:
      break;
  }
}

}  // namespace

void read_scheduled_operations() {
  InputFile& f = reader_input(operations_kind, "scheduled operations file");
  const int j = current_hru;
  // Each slot holds a date, a year and a code, and the values of its code.
  const int slots = std::min(sched_op_code.extent(0), sched_terrace_cn.extent(0));
  std::string title;
  std::string_view line;
  if (f.text_line(title) == ReadStatus::Ok) {
    int k = 0;
    while (f.raw_line(line) == ReadStatus::Ok) {
      if (only_blanks(line)) continue;
      // A code outside 1..10 keeps its date and does nothing on it; a code that is not a number
      // is no such code.
      const ScheduledLine op = parse_scheduled_line(f, line);
      int32_t code = 0;
      if (fixed_int(line, 17, 2, code) == ReadStatus::Bad)
        fatal(f.name(), f.line_number(), "the operation code is not a number");
      const int32_t day = op.day >= 1 && op.day <= 31
                              ? day_of_year_from_month_day(month_start_days, op.day, op.month)
                              : 0;
      if (day < 1)
        fatal(f.name(), f.line_number(), "the operation has no valid month and day");
      const RunDate place = place_in_run(op.year, day);
      if (place == RunDate::Before)
        fatal(f.name(), f.line_number(),
              "the operation is dated before the first day of the run and could never be applied");
      if (place == RunDate::After) {
        write_input_warning(f.name(), f.line_number(),
                            "the operation is dated after the last day of the run and is not applied");
        continue;
      }
      if (++k > slots)
        fatal(f.name(), f.line_number(),
              "the file has more scheduled operations than the model holds (" + std::to_string(slots) + ")");
      sched_op_day(k, j) = day;
      sched_op_year(k, j) = op.year;
      sched_op_code(k, j) = op.code;
      store_parameters(f, op, k, j);
    }
  }
  close_file(FileKey{operations_kind});
}

}  // namespace velk
