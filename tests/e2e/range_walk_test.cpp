// The readers' range tables walked as data: a run of the example (daily, and sub-daily with the
// town's urban practices) with the field log on lists every value that a reader reads with a
// range. Each value is then set, in a fresh copy, just outside its range, to 1e38, to -1e30 and
// to nan, and inside it to its two bounds and to 0. A value outside its range must stop the run
// naming that file and line. A value inside (a bound, 0, a missing mark, or a value the reader
// replaces or clamps) must end normally with finite values in every result file, or stop naming
// the same file (a line of the field's record that does not fit it), never on a value that is
// not finite. Nothing may crash, hang or stop elsewhere.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <string_view>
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

// Fields whose values inside their ranges may stop the run in another file, which then no
// longer fits them: the number of years (the climate records end first), the runoff and routing
// option (sub-daily rain needs the gauges' sub-daily records).
bool may_stop_elsewhere(const Field& f) {
  return (f.file == "file.cio" && f.line == 8) || (f.file == "basin.bsn" && f.line == 18);
}

std::vector<Mutation> mutations(const Field& f) {
  std::vector<Mutation> m;
  const AllowedRange& r = f.ranges.back();  // the reader's own range (the last read)
  auto add = [&](const std::string& text) {
    if (text.empty()) return;
    for (const Mutation& seen : m)
      if (seen.text == text) return;
    const float parsed = text == "nan" ? NAN : std::strtof(text.c_str(), nullptr);
    m.push_back({text, !f.accepts(parsed)});
  };
  const double low = r.low, high = r.high, missing = r.missing_below;
  const bool has_low = f.integer ? low > -1.0e9 : low > -1.0e37;
  const bool has_high = f.integer ? high < 1.0e9 : high < 1.0e37;
  if (f.integer) {
    if (has_low) add(text_of(low - 1.0, f));
    if (has_high) add(text_of(high + 1.0, f));
  } else {
    if (has_low) {
      const double below = r.open_low ? low : low - std::max(std::fabs(low) * 0.01, 0.01);
      if (!(below < missing)) add(text_of(below, f));
    }
    if (has_high) add(text_of(high + std::max(std::fabs(high) * 0.01, 0.01), f));
    for (const char* t : {"1.e38", "-1.e30", "nan"})
      if (!f.fixed || static_cast<int>(std::strlen(t)) <= f.width) add(t);
  }
  // Inside: the bounds (just above an open lower one) and 0.
  if (has_low && !(low < missing))
    add(text_of(r.open_low ? low + std::max(std::fabs(low) * 0.001, 0.001) : low, f));
  if (has_high) add(text_of(high, f));
  add(text_of(0.0, f));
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
  // The example over its four years with monthly lines: a value the model cannot take may take
  // years to leave float, and a value that is not finite on a day stays so in its month's sums
  // (the day's records stop the run on one); the run takes less than two thirds of the time.
  void copy_with_monthly_lines() const {
    copy_example();
    replace_line("file.cio", cio::kPrintCode, "0");
  }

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

  // The program started in `dir`, its console on /dev/null and its standard error in err.txt;
  // killed after two minutes.
  static pid_t start_run(const fs::path& dir) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    if (chdir(dir.c_str()) != 0) _exit(126);
    const int out = open("/dev/null", O_WRONLY);
    const int err = open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
    alarm(120);
    execl(VELK_BINARY, VELK_BINARY, static_cast<char*>(nullptr));
    _exit(127);
  }

  // The files a run wrote: those of `dir` that the base does not hold.
  static std::vector<fs::path> results(const fs::path& dir, const std::set<std::string>& inputs) {
    std::vector<fs::path> written;
    for (const auto& entry : fs::directory_iterator(dir))
      if (!inputs.contains(entry.path().filename().string())) written.push_back(entry.path());
    return written;
  }

  // The first result file that holds a value printed as NaN or infinity, or "". The files are
  // read in blocks into one buffer: the walk reads several gigabytes.
  static std::string non_finite_result(const std::vector<fs::path>& written) {
    static std::vector<char> buffer(1 << 20);
    for (const fs::path& p : written) {
      if (p.filename() == "err.txt") continue;
      const int fd = open(p.c_str(), O_RDONLY);
      if (fd < 0) continue;
      std::size_t kept = 0;  // the last two characters of the block before
      bool found = false;
      for (;;) {
        const ssize_t n = read(fd, buffer.data() + kept, buffer.size() - kept);
        if (n <= 0) break;
        const std::string_view text(buffer.data(), kept + static_cast<std::size_t>(n));
        if (text.find("NaN") != std::string_view::npos || text.find("Inf") != std::string_view::npos) {
          found = true;
          break;
        }
        kept = std::min<std::size_t>(2, text.size());
        std::memmove(buffer.data(), text.data() + text.size() - kept, kept);
      }
      close(fd);
      if (found) return p.filename().string();
    }
    return "";
  }

  // Runs the jobs kParallel at a time, each in a copy of the base whose results of the run
  // before are removed, and checks each end.
  void walk(const std::vector<Field>& fields, const std::set<std::tuple<std::string, int, int>>& skip,
            int& runs) {
    std::vector<Job> jobs;
    for (std::size_t i = 0; i < fields.size(); i += kEvery) {
      const Field& f = fields[i];
      if (skip.contains({f.file, f.line, f.column})) continue;
      for (const Mutation& m : mutations(f)) jobs.push_back({&f, m});
    }
    std::set<std::string> inputs;
    for (const auto& entry : fs::directory_iterator(base())) inputs.insert(entry.path().filename().string());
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
    struct Worker {
      pid_t pid = 0;
      const Job* job = nullptr;
    };
    std::vector<Worker> workers(kParallel);
    std::size_t next = 0;
    int busy = 0;
    for (;;) {
      for (int k = 0; k < kParallel && next < jobs.size(); ++k) {
        if (workers[static_cast<std::size_t>(k)].job != nullptr) continue;
        const Job& job = jobs[next++];
        const fs::path dir = copy_dir(k);
        for (const fs::path& p : results(dir, inputs)) fs::remove(p);
        std::vector<std::string> all = originals[job.field->file];
        ASSERT_LE(static_cast<std::size_t>(job.field->line), all.size()) << job.field->file;
        std::string& l = all[static_cast<std::size_t>(job.field->line - 1)];
        l = mutated_line(l, *job.field, job.mutation.text);
        write(dir / job.field->file, all);
        workers[static_cast<std::size_t>(k)] = {start_run(dir), &job};
        ++busy;
      }
      if (busy == 0) break;
      int raw = 0;
      const pid_t pid = waitpid(-1, &raw, 0);
      ASSERT_GT(pid, 0);
      const auto w = std::find_if(workers.begin(), workers.end(), [pid](const Worker& x) { return x.pid == pid; });
      if (w == workers.end()) continue;
      const Job& job = *w->job;
      const fs::path dir = copy_dir(static_cast<int>(w - workers.begin()));
      *w = {};
      --busy;
      const Field& f = *job.field;
      write(dir / f.file, originals[f.file]);
      const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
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
        const std::string bad = non_finite_result(results(dir, inputs));
        EXPECT_EQ(bad, "") << what << ": a value that is not finite in " << bad;
      } else {
        // A value inside its range that the model cannot take is a bound too wide: it must not
        // reach the stop on values that are not finite.
        EXPECT_EQ(status, 1) << what;
        EXPECT_EQ(error.find("numerical fault"), std::string::npos) << what << ": " << error;
        if (!may_stop_elsewhere(f)) {
          EXPECT_EQ(error.rfind(f.file + ",", 0), 0u) << what << ": " << error;
        }
      }
    }
  }
};

TEST_F(RangeWalk, EveryRangedFieldStopsOutsideItsRangeAndRunsToFiniteResultsInsideIt) {
  copy_with_monthly_lines();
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

  // Sub-daily steps with the town's urban practices: the fields only that run reads. The basin
  // file (its lines 105 and 126 only sub-daily steps use), the reservoir file and the reaches'
  // rates, which hourly routing applies by the hour, are walked again there.
  const std::set<std::string> walked_again = {"basin.bsn", "res1.res", "reach1.swq", "reach2.swq"};
  std::set<std::tuple<std::string, int, int>> seen;
  for (const Field& f : daily)
    if (!walked_again.contains(f.file)) seen.insert({f.file, f.line, f.column});
  copy_with_monthly_lines();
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
  EXPECT_GT(runs * static_cast<int>(kEvery), 11000);  // about 14,000 runs when every field is walked
  std::printf("%d runs of damaged copies\n", runs);
}

// The bounds the model can take: at each the example runs daily and on hourly steps to finite
// results; just beyond, and at the bound the reader had before, the run stops naming the line.
TEST_F(RangeWalk, BoundsAreWhatTheModelCanTake) {
  const struct {
    const char* file;
    int line;
    const char* bound;
    std::vector<const char*> beyond;
    int other_line = 0;  // a line the bound needs beside it (0: none), and its text
    const char* other = "";
  } cases[] = {
      {"basin.bsn", 33, "0.9", {"0.901", "0.95", "0.99"}},     // phosphorus availability index
      {"reach1.swq", 12, "-1.0", {"-1.01", "-100"}},            // CBOD settling rate (1/day)
      // Principal spillway area (ha), over a principal volume that stands 10 mm deep on it.
      {"res1.res", 7, "1.e6", {"1.01e6", "1.e7"}, 8, "1.e4"},
      {"res1.res", 5, "1.e6", {"1.e7"}},                        // emergency spillway area (ha)
      {"basin.bsn", 111, "0.0", {"-0.001", "-1.e30"}},          // splash detachment depth decay
  };
  std::set<std::string> inputs;
  copy_example();
  for (const auto& entry : fs::directory_iterator(run_dir())) inputs.insert(entry.path().filename().string());
  for (const bool hourly : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.file) + " line " + std::to_string(c.line) + (hourly ? ", hourly" : ", daily"));
      copy_example();
      if (hourly) switch_to_subdaily_steps();
      replace_line(c.file, c.line, c.bound);
      if (c.other_line > 0) replace_line(c.file, c.other_line, c.other);
      const RunResult r = run();
      ASSERT_EQ(r.status, 0) << r.error;
      EXPECT_EQ(non_finite_result(results(run_dir(), inputs)), "");
      for (const char* v : c.beyond) {
        replace_line(c.file, c.line, v);
        const RunResult refused = run();
        EXPECT_EQ(refused.status, 1) << v;
        EXPECT_EQ(refused.error.rfind(std::string(c.file) + ", line " + std::to_string(c.line) + ":", 0), 0u)
            << v << ": " << refused.error;
      }
    }
  }
}

}  // namespace
}  // namespace velk_e2e
