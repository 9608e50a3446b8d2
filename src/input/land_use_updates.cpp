// Land-use updates: "lup.dat" dates a series of files, each giving every HRU a new share of its
// subbasin's area. The schedule and every update file that falls within the run are read and
// checked whole at start-up, so a run never stops half-way through an update and the day loop
// opens no file; on its date an update sets the shares and rescales the HRU's area, water use,
// pond and wetland with them.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "input/input.hpp"
#include "input/read_helpers.hpp"
#include "model_state/model_state.hpp"
#include "numerics/numerics.hpp"
#include "platform/platform.hpp"

namespace velk {

namespace {

constexpr int kScheduleKind = 122;
constexpr std::string_view kScheduleName = "lup.dat";
constexpr int32_t kMaxUpdates = 50;   // the update file table holds 50 names
constexpr float kLeastShare = 0.0000001f;

// One update read at start-up: its file and, per HRU from 1 to hru_dim, the new share and the
// line of the file that gave it.
struct LoadedUpdate {
  std::string file;
  std::vector<float> share;
  std::vector<int32_t> line;
};
std::vector<LoadedUpdate> loaded_updates;  // update c at position c - 1; empty beyond the run

struct ScheduleLine {
  int32_t number, month, day, year;
  std::string file;
  int line;
};

// A date as one ordered number: year and day of year.
int64_t date_key(int64_t year, int64_t day) { return year * 1000 + day; }

bool leap(int32_t year) { return is_leap_year(year); }

const Array1<int32_t>& calendar_of(int32_t year) {
  return leap(year) ? month_start_days_leap : month_start_days_common;
}

int32_t read_field(std::string_view text, int column, int line, std::string_view what) {
  int32_t v = 0;
  if (fixed_int(text, column, 5, v) != ReadStatus::Ok) {
    fatal(kScheduleName, line, "the " + std::string(what) + " in columns " + std::to_string(column) +
                                   "-" + std::to_string(column + 4) + " is not an integer");
  }
  return v;
}

// The lines of the schedule up to its end or its update number 0, each checked on its own.
std::vector<ScheduleLine> read_schedule_lines(InputFile& f) {
  std::vector<ScheduleLine> lines;
  const int count = f.line_count();
  for (int n = 0; n < count; ++n) {
    std::string_view text;
    if (f.raw_line(text) != ReadStatus::Ok) break;
    const int at = f.line_number();
    ScheduleLine s{read_field(text, 1, at, "update number"), read_field(text, 6, at, "month"),
                   read_field(text, 11, at, "day"), read_field(text, 16, at, "year"), {}, at};
    if (s.number == 0) break;
    if (s.number < 1 || s.number > kMaxUpdates) {
      fatal(kScheduleName, at, "update number " + std::to_string(s.number) + " is outside 1.." +
                                   std::to_string(kMaxUpdates));
    }
    const Array1<int32_t>& calendar = calendar_of(s.year);
    const bool month_ok = s.month >= 1 && s.month <= 12;
    if (!month_ok || s.day < 1 || s.day > calendar(s.month + 1) - calendar(s.month)) {
      fatal(kScheduleName, at, "update " + std::to_string(s.number) + ": month " +
                                   std::to_string(s.month) + ", day " + std::to_string(s.day) +
                                   " is no date of the year " + std::to_string(s.year));
    }
    f.check_no_tab(text, 22, 13, "the update file name");
    s.file = fixed_text(text, 22, 13);
    s.file.erase(s.file.find_last_not_of(' ') + 1);
    if (s.file.empty()) fatal(kScheduleName, at, "update " + std::to_string(s.number) + " names no file");
    count_as_input(s.file);  // dated within the run or not, no output of the run may take it
    for (const ScheduleLine& other : lines) {
      if (other.number == s.number) {
        fatal(kScheduleName, at, "update " + std::to_string(s.number) + " is already given on line " +
                                     std::to_string(other.line));
      }
    }
    lines.push_back(std::move(s));
  }
  return lines;
}

std::string number_text(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}

// Reads the share of every HRU from update file `name`, named on line `line` of the schedule.
LoadedUpdate read_update_file(const std::string& name, int line) {
  check_safe_file_name(name, std::string(kScheduleName), line);
  InputFile f;
  f.open(name, false);
  claim_input_kind(name, "a land-use update file", std::string(kScheduleName), line);
  std::string_view title;
  if (f.raw_line(title) != ReadStatus::Ok) fatal(name, 1, "the title line is missing");
  LoadedUpdate u{name, {}, {}};
  const int32_t hrus = std::max(hru_dim, 0);
  u.share.resize(static_cast<std::size_t>(hrus));
  u.line.resize(static_cast<std::size_t>(hrus));
  for (int32_t j = 1; j <= hrus; ++j) {
    float values[2] = {};
    // The label is an HRU number; the share is checked below, with the HRU named.
    const ReadStatus status = f.list(values, kBroughtIntoRange, "the label or share");
    if (status == ReadStatus::End) {
      fatal(name, f.line_number(), "the file ends before the line of HRU " + std::to_string(j) +
                                       " (it needs one for each of the " + std::to_string(hrus) + " HRUs)");
    }
    f.require(status, "the label and the new share of HRU " + std::to_string(j));
    // A line missing or shifted would give every later HRU another HRU's share.
    if (values[0] != static_cast<float>(j)) {
      fatal(name, f.line_number(), "the line of HRU " + std::to_string(j) + " is labelled " +
                                       number_text(values[0]) + ": the lines give HRUs 1 to " +
                                       std::to_string(hrus) + " in order");
    }
    if (!(values[1] >= 0.0f) || values[1] > 1.0f) {
      fatal(name, f.line_number(), "HRU " + std::to_string(j) + ": the share " +
                                       number_text(values[1]) + " of its subbasin is outside 0..1");
    }
    u.share[static_cast<std::size_t>(j - 1)] = values[1] > 0.0f ? values[1] : kLeastShare;
    u.line[static_cast<std::size_t>(j - 1)] = f.line_number();
  }
  return u;
}

// Every value of HRU j that an update rescales with the change of its share.
template <typename Op>
void for_each_scaled_value(int32_t j, Op&& op) {
  for (int32_t m = 1; m <= 12; ++m) {
    op(hru_pond_water_use(m, j)), op(hru_shallow_water_use(m, j)), op(hru_deep_water_use(m, j));
  }
  op(pnd_principal_area(j)), op(pnd_emergency_area(j)), op(pnd_principal_volume(j));
  op(pnd_emergency_volume(j)), op(pnd_volume(j));
  op(wet_normal_area(j)), op(wet_max_area(j)), op(wet_normal_volume(j)), op(wet_max_volume(j));
  op(wet_volume(j));
  // the masses the pond and wetland hold go with their volumes, their concentrations stay
  op(pnd_no3_surface(j)), op(pnd_no3_groundwater(j)), op(pnd_no3_lateral(j)), op(pnd_orgn(j));
  op(pnd_orgp(j)), op(pnd_sed_minp(j)), op(pnd_solp_surface(j)), op(pnd_solp_groundwater(j));
  op(pnd_chla(j));
  op(wet_no3_surface(j)), op(wet_no3_groundwater(j)), op(wet_no3_lateral(j)), op(wet_orgn(j));
  op(wet_orgp(j)), op(wet_sed_minp(j)), op(wet_solp_surface(j)), op(wet_solp_groundwater(j));
  op(wet_chla(j));
  // the pothole's water is a depth over the HRU, so its volume follows the HRU's area: so do the
  // masses it holds
  op(pot_sed(j)), op(pot_sand(j)), op(pot_silt(j)), op(pot_clay(j)), op(pot_small_aggregates(j));
  op(pot_large_aggregates(j)), op(pot_no3(j)), op(pot_solp(j)), op(pot_orgn(j)), op(pot_orgp(j));
  op(pot_stable_p(j)), op(pot_active_p(j));
}

}  // namespace

void read_land_use_update_schedule() {
  loaded_updates.clear();
  InputFile* f = find_input(FileKey{kScheduleKind});
  if (f == nullptr) return;
  std::vector<ScheduleLine> lines = read_schedule_lines(*f);
  close_file(FileKey{kScheduleKind});
  std::sort(lines.begin(), lines.end(),
            [](const ScheduleLine& a, const ScheduleLine& b) { return a.number < b.number; });

  // the run's first and last days
  const int32_t first_year = current_year;
  const int32_t last_year = current_year + std::max(year_count, 1) - 1;
  const int64_t run_start = date_key(first_year, first_day > 0 ? first_day : 1);
  const int64_t run_end = date_key(last_year, last_day > 0 ? last_day : (leap(last_year) ? 366 : 365));

  int64_t previous = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const ScheduleLine& s = lines[i];
    const int32_t c = s.number;
    // updates apply in number order, one a day: a missing number or an earlier date would hold
    // back every later update
    if (c != static_cast<int32_t>(i) + 1) {
      fatal(kScheduleName, s.line, "update " + std::to_string(c) + " follows update " +
                                       std::to_string(i) + ": the updates are numbered from 1 without gaps");
    }
    // the day of the year in that year's own calendar
    const int32_t day = calendar_of(s.year)(s.month) + s.day;
    const int64_t when = date_key(s.year, day);
    if (when < run_start) {
      fatal(kScheduleName, s.line, "update " + std::to_string(c) + " is dated before the first simulated day");
    }
    if (when <= previous) {
      fatal(kScheduleName, s.line, "update " + std::to_string(c) + " is not dated after update " +
                                       std::to_string(c - 1) + ": at most one update a day, in number order");
    }
    previous = when;
    land_use_update_day(c) = day;
    land_use_update_year(c) = s.year;
    if (when > run_end) {
      write_input_warning(kScheduleName, s.line, "update " + std::to_string(c) +
                                                     " is dated after the last simulated day and is not applied");
      continue;
    }
    loaded_updates.push_back(read_update_file(s.file, s.line));
  }
}

void check_land_use_update_shares() {
  if (loaded_updates.empty()) return;
  // An HRU without area has nothing that a ratio of shares could rescale; one whose water use,
  // pond, wetland or pothole is not 0 cannot be rescaled from it. An update never sets a share of 0, so
  // only a share read at start-up can be 0; the first update's line for the HRU is named.
  const LoadedUpdate& u = loaded_updates.front();
  const int32_t hrus = std::min(hru_count, static_cast<int32_t>(u.share.size()));
  for (int32_t j = 1; j <= hrus; ++j) {
    if (hru_subbasin_fraction(j) > 0.0f) continue;
    bool held = false;
    for_each_scaled_value(j, [&held](float v) { held = held || v != 0.0f; });
    if (held) {
      fatal(u.file, u.line[static_cast<std::size_t>(j - 1)],
            "HRU " + std::to_string(j) +
                " has the share 0 of its subbasin: its water use, pond, wetland and pothole cannot be rescaled");
    }
  }
}

void apply_landuse_update() {
  const int32_t c = land_use_update_index;
  if (c < 1 || c > static_cast<int32_t>(loaded_updates.size())) return;
  const LoadedUpdate& u = loaded_updates[static_cast<std::size_t>(c - 1)];
  const int32_t hrus = std::min(hru_count, static_cast<int32_t>(u.share.size()));

  for (int32_t j = 1; j <= hrus; ++j) {
    const float share = u.share[static_cast<std::size_t>(j - 1)];
    const float old_share = hru_subbasin_fraction(j);
    const int32_t s = hru_subbasin(j);
    hru_subbasin_fraction(j) = share;
    hru_area_km2(j) = sub_area_km2.in_range(0, s) ? sub_area_km2(s) * share : 0.0f;
    hru_watershed_fraction(j) = watershed_km2 > 0.0f ? hru_area_km2(j) / watershed_km2 : 0.0f;
    hru_area_ha(j) = 100.0f * hru_area_km2(j);
    if (old_share > 0.0f) {
      const float r = share / old_share;
      for_each_scaled_value(j, [r](float& v) { v *= r; });
    }
  }
}

}  // namespace velk
