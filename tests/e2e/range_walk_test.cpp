// The readers' range tables walked as data: a run of the example (daily, and sub-daily with the
// town's urban practices) with the field log on lists every value that a reader reads with a
// range. Each value is then set, in a fresh copy, just outside its range, to 1e38, to -1e30 and
// to nan. A value outside its range must stop the run naming that file and line; a value inside
// (a missing mark, or a value the reader replaces or clamps) must end normally, or stop naming
// the same file. Nothing may crash, hang or stop elsewhere.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>

#include "e2e/e2e_support.hpp"
#include "platform/input_file.hpp"

namespace velk_e2e {
namespace {

using velk::AllowedRange;

#if defined(VELK_BOUNDS_CHECK)
constexpr std::size_t kEvery = 12;  // the sanitizer build walks every 12th field
#else
constexpr std::size_t kEvery = 1;
#endif
constexpr int kParallel = 6;
// A file with more fields than this (a measured climate file) is walked by column: the first and
// the last line of each column.
constexpr std::size_t kWholeFileFields = 300;

// One field of the log; a field read twice (the pre-scan, then its reader) keeps every range.
struct Field {
  std::string file;
  int line = 0;
  int column = 0;
  int width = 0;
  bool fixed = false;
  bool integer = false;
  std::vector<AllowedRange> ranges;
  bool accepts(float v) const {
    return std::all_of(ranges.begin(), ranges.end(),
                       [v](const AllowedRange& r) { return velk::in_range(v, r); });
  }
};

std::vector<std::string> split(const std::string& line, char sep) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = line.find(sep, start);
    parts.push_back(line.substr(start, end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

std::vector<Field> read_field_log(const fs::path& log) {
  std::map<std::tuple<std::string, int, int>, Field> by_place;
  std::vector<std::tuple<std::string, int, int>> order;
  for (const std::string& l : read_lines(log)) {
    const std::vector<std::string> p = split(l, '\t');
    if (p.size() != 10) continue;
    const auto key = std::make_tuple(p[0], std::stoi(p[1]), std::stoi(p[2]));
    auto [it, added] = by_place.try_emplace(key);
    Field& f = it->second;
    if (added) {
      order.push_back(key);
      f.file = p[0];
      f.line = std::stoi(p[1]);
      f.column = std::stoi(p[2]);
      f.width = std::stoi(p[3]);
      f.fixed = p[4] == "fixed";
      f.integer = p[5] == "integer";
    }
    f.ranges.push_back({std::stof(p[6]), std::stof(p[7]), p[8] == "1", std::stof(p[9])});
  }
  std::map<std::string, std::size_t> per_file;
  for (const auto& key : order) ++per_file[std::get<0>(key)];
  // Large files by column: the first and the last line of each column and range.
  std::vector<Field> fields;
  std::map<std::tuple<std::string, int, float, float>, std::pair<std::size_t, std::size_t>> columns;
  for (const auto& key : order) {
    const Field& f = by_place[key];
    if (per_file[f.file] <= kWholeFileFields) {
      fields.push_back(f);
      continue;
    }
    const auto ck = std::make_tuple(f.file, f.column, f.ranges[0].low, f.ranges[0].high);
    auto [it, added] = columns.try_emplace(ck, fields.size(), fields.size());
    if (added) {
      fields.push_back(f);
    } else if (it->second.second == it->second.first) {
      it->second.second = fields.size();
      fields.push_back(f);
    } else {
      fields[it->second.second] = f;  // the later line of the column replaces the last kept
    }
  }
  return fields;
}

// The shortest text of `v` with a point (a fixed field reads digits without one as implied
// decimals) within `width` characters (any width for a token), or "" when none fits.
std::string text_of(double v, const Field& f) {
  for (int digits = 9; digits >= 1; --digits) {
    char buf[64];
    if (f.integer) std::snprintf(buf, sizeof buf, "%.0f", v);
    else std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    std::string t = buf;
    if (!f.integer) {
      const std::size_t e = t.find('e');
      if (e != std::string::npos) {  // 1.5e+07 -> 1.5e7
        std::string exp = t.substr(e + 1);
        const bool negative = exp[0] == '-';
        exp = exp.substr(exp[0] == '+' || exp[0] == '-' ? 1 : 0);
        exp.erase(0, std::min(exp.find_first_not_of('0'), exp.size() - 1));
        t = t.substr(0, e) + "e" + (negative ? "-" : "") + exp;
      }
      if (t.find('.') == std::string::npos) t.insert(std::min(t.find('e'), t.size()), ".");
    }
    if (!f.fixed || static_cast<int>(t.size()) <= f.width) return t;
    if (f.integer) return "";
  }
  return "";
}

struct Mutation {
  std::string text;
  bool refused;  // the value lies outside the field's range
};

std::vector<Mutation> mutations(const Field& f) {
  std::vector<Mutation> m;
  const AllowedRange& r = f.ranges.back();  // the reader's own range (the last read)
  auto add = [&](const std::string& text) {
    if (text.empty()) return;
    const float parsed = text == "nan" ? NAN : std::strtof(text.c_str(), nullptr);
    m.push_back({text, !f.accepts(parsed)});
  };
  const double low = r.low, high = r.high, missing = r.missing_below;
  if (f.integer) {
    if (low > -1.0e9) add(text_of(low - 1.0, f));
    if (high < 1.0e9) add(text_of(high + 1.0, f));
    return m;
  }
  if (low > -1.0e37) {
    const double below = r.open_low ? low : low - std::max(std::fabs(low) * 0.01, 0.01);
    if (!(below < missing)) add(text_of(below, f));
  }
  if (high < 1.0e37) add(text_of(high + std::max(std::fabs(high) * 0.01, 0.01), f));
  for (const char* t : {"1.e38", "-1.e30", "nan"})
    if (!f.fixed || static_cast<int>(std::strlen(t)) <= f.width) add(t);
  return m;
}

// `text` in place of the field's characters, right-aligned in a fixed field.
std::string mutated_line(std::string line, const Field& f, const std::string& text) {
  const std::size_t at = static_cast<std::size_t>(f.column - 1);
  const std::size_t width = static_cast<std::size_t>(f.width);
  if (line.size() < at + width) line.resize(at + width, ' ');
  std::string put = text;
  if (f.fixed) put = std::string(width - text.size(), ' ') + text;
  return line.substr(0, at) + put + line.substr(at + width);
}

class RangeWalk : public WatershedRun {
 protected:
  fs::path base() const { return run_dir().parent_path() / "base"; }
  fs::path copy_dir(int k) const { return run_dir().parent_path() / ("copy" + std::to_string(k)); }

  // The prepared watershed (in the run directory) run once with the field log on.
  std::vector<Field> logged_fields() const {
    const fs::path log = run_dir().parent_path() / "fields.log";
    fs::remove(log);
    const std::string command = "cd '" + run_dir().string() + "' && '" VELK_FIELD_LOG_BINARY "' '" +
                                log.string() + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    fs::remove_all(base());
    fs::copy(run_dir(), base(), fs::copy_options::recursive);
    for (const char* result : {"fin.fin", "input.std"}) fs::remove(base() / result);
    return read_field_log(log);
  }

  struct Job {
    const Field* field;
    Mutation mutation;
  };

  // Runs the jobs kParallel at a time, each in a fresh copy of the base, and checks each end.
  void walk(const std::vector<Field>& fields, const std::set<std::tuple<std::string, int, int>>& skip,
            int& runs) {
    std::vector<Job> jobs;
    for (std::size_t i = 0; i < fields.size(); i += kEvery) {
      const Field& f = fields[i];
      if (skip.contains({f.file, f.line, f.column})) continue;
      for (const Mutation& m : mutations(f)) jobs.push_back({&f, m});
    }
    // One copy per worker; a run changes one file, which is put back after it.
    for (int k = 0; k < kParallel; ++k) {
      fs::remove_all(copy_dir(k));
      fs::copy(base(), copy_dir(k), fs::copy_options::recursive);
    }
    std::map<std::string, std::vector<std::string>> originals;
    for (const Job& job : jobs)
      if (!originals.contains(job.field->file))
        originals[job.field->file] = read_lines(base() / job.field->file);
    auto write = [](const fs::path& path, const std::vector<std::string>& all) {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      for (const std::string& line : all) out << line << '\n';
    };
    for (std::size_t first = 0; first < jobs.size(); first += kParallel) {
      const std::size_t n = std::min<std::size_t>(kParallel, jobs.size() - first);
      std::string command;
      for (std::size_t k = 0; k < n; ++k) {
        const Job& job = jobs[first + k];
        const fs::path dir = copy_dir(static_cast<int>(k));
        std::vector<std::string> all = originals[job.field->file];
        ASSERT_LE(static_cast<std::size_t>(job.field->line), all.size()) << job.field->file;
        std::string& l = all[static_cast<std::size_t>(job.field->line - 1)];
        l = mutated_line(l, *job.field, job.mutation.text);
        write(dir / job.field->file, all);
        command += "(cd '" + dir.string() + "' && timeout 120 '" VELK_BINARY "' >/dev/null 2>err.txt; echo $? >status.txt) & ";
      }
      command += "wait";
      std::system(command.c_str());
      for (std::size_t k = 0; k < n; ++k) {
        const Job& job = jobs[first + k];
        const fs::path dir = copy_dir(static_cast<int>(k));
        const Field& f = *job.field;
        write(dir / f.file, originals[f.file]);
        const int status = std::atoi(read_text(dir / "status.txt").c_str());
        std::string error = read_text(dir / "err.txt");
        while (!error.empty() && error.back() == '\n') error.pop_back();
        error = error.substr(error.rfind('\n') == std::string::npos ? 0 : error.rfind('\n') + 1);
        const std::string here = f.file + ", line " + std::to_string(f.line) + ":";
        const std::string what = f.file + " line " + std::to_string(f.line) + " column " +
                                 std::to_string(f.column) + " = " + job.mutation.text;
        ++runs;
        if (job.mutation.refused) {
          EXPECT_EQ(status, 1) << what;
          EXPECT_EQ(error.rfind(here, 0), 0u) << what << ": " << error;
        } else if (status == 0) {
          EXPECT_TRUE(fs::exists(dir / "fin.fin")) << what;
        } else {
          EXPECT_EQ(status, 1) << what;
          EXPECT_EQ(error.rfind(f.file + ",", 0), 0u) << what << ": " << error;
        }
      }
    }
  }
};

TEST_F(RangeWalk, EveryRangedFieldOfTheExampleStopsJustOutsideItsRange) {
  copy_example();
  const std::vector<Field> daily = logged_fields();
  // Every kind of file the example reads takes part.
  std::set<std::string> files;
  for (const Field& f : daily) files.insert(f.file);
  for (const char* name : {"basin.bsn", "sub1.pnd", "septic.dat", "town.sep", "precip.pcp", "temp.tmp",
                           "res1.res", "res1.lwq", "plant.dat", "crop1.hru", "cornsoy.mgt", "clayloam.sol",
                           "crop.chm", "sub1.gw", "reach1.rte", "reach1.swq", "station.wgn", "watershed.fig"})
    EXPECT_TRUE(files.contains(name)) << name;
  int runs = 0;
  walk(daily, {}, runs);

  // Sub-daily steps with the town's urban practices: the fields only that run reads.
  // The basin file's lines that only sub-daily steps use (105, 126) are walked again there.
  std::set<std::tuple<std::string, int, int>> seen;
  for (const Field& f : daily)
    if (f.file != "basin.bsn") seen.insert({f.file, f.line, f.column});
  copy_example();
  switch_to_subdaily_steps();
  add_town_unit("0.5", "0.3");
  const std::vector<Field> hourly = logged_fields();
  std::set<std::string> hourly_files;
  for (const Field& f : hourly)
    if (!seen.contains({f.file, f.line, f.column})) hourly_files.insert(f.file);
  for (const char* name : {"town.sf", "town.ri", "precip.pcp"})
    EXPECT_TRUE(hourly_files.contains(name)) << name;
  // precip.pcp moved its columns: walk it again as the hourly run reads it.
  walk(hourly, seen, runs);
  EXPECT_GT(runs * static_cast<int>(kEvery), 6000);  // about 9,000 runs when every field is walked
  std::printf("%d runs of damaged copies\n", runs);
}

}  // namespace
}  // namespace velk_e2e
