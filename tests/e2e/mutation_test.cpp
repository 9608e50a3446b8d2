// Damaged copies of the example watershed, made from a fixed seed: a number replaced by an
// extreme, a line dropped, doubled, blanked, cut or replaced by binary bytes, a file cut short.
// Every run must end with status 0, "fin.fin" and finite stores that are not negative, or with
// status 1 and a message that begins with the name of a file the run reads. Nothing may crash,
// hang or trip the sanitizers.
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <set>

#include "e2e/e2e_support.hpp"

namespace velk_e2e {
namespace {

#if defined(VELK_BOUNDS_CHECK)
constexpr int kCopies = 40;  // the sanitizer build runs each copy many times slower
constexpr int kFocusedCopies = 12;
#else
constexpr int kCopies = 300;
constexpr int kFocusedCopies = 120;  // damage only to the files of kFocusedFiles
#endif

// The files added to every copy: a land-use update and a point-load record file.
const std::set<std::string> kAddedFiles = {"lup.dat", "lu2003.dat", "loads.dat"};
// Files whose readers a second campaign damages alone.
const std::vector<std::string> kFocusedFiles = {"watershed.fig", "res1.res", "res1.lwq", "sub1.pnd",
                                                "town.sep",      "lup.dat",  "lu2003.dat", "loads.dat"};

// A small generator of its own, so that the copies are the same on every machine.
struct Stream {
  uint64_t state;
  uint32_t next() {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<uint32_t>(state >> 33);
  }
  std::size_t below(std::size_t n) { return n == 0 ? 0 : next() % n; }
};

constexpr std::array<const char*, 20> kExtremes = {
    "-1",    "0",          "1e30",        "-1e30",      "1e38",     "3.4e38", "999999",
    "2147483647", "-2147483648", "99999999999", "0.000001", "-0.0",   "nan",    "inf",
    "x",     "1e-38",      "366",         "367",        "-999",     "1.0e-30"};

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Replaces one number of the line (or the whole line when it holds none) by `extreme`.
std::string replace_a_number(const std::string& line, const std::string& extreme, Stream& s) {
  std::vector<std::pair<std::size_t, std::size_t>> numbers;  // start, length
  for (std::size_t i = 0; i < line.size();) {
    if (std::isdigit(static_cast<unsigned char>(line[i])) || line[i] == '-' || line[i] == '.') {
      std::size_t j = i;
      while (j < line.size() && line[j] != ' ' && line[j] != ',' && line[j] != '\t') ++j;
      numbers.emplace_back(i, j - i);
      i = j;
    } else {
      ++i;
    }
  }
  if (numbers.empty()) return extreme;
  const auto [at, length] = numbers[s.below(numbers.size())];
  return line.substr(0, at) + extreme + line.substr(at + length);
}

constexpr int kParallel = 4;  // copies run at once

class Mutation : public WatershedRun {
 protected:
  fs::path copy_dir(int k) const { return run_dir().parent_path() / ("copy" + std::to_string(k)); }
  fs::path in(int k, const std::string& name) const { return copy_dir(k) / name; }

  // Runs the program in copies 0..n-1 at once, each with a time limit (status 124 when it had
  // to be stopped).
  std::vector<RunResult> run_copies(int n) const {
    std::string command;
    for (int k = 0; k < n; ++k) {
      const std::string d = copy_dir(k).string();
      command += "(cd '" + d + "' && timeout 60 '" VELK_BINARY "' >../stdout" + std::to_string(k) +
                 ".txt 2>../stderr" + std::to_string(k) + ".txt; echo $? >../status" +
                 std::to_string(k) + ".txt) & ";
    }
    command += "wait";
    std::system(command.c_str());
    std::vector<RunResult> results(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
      const fs::path base = copy_dir(k).parent_path();
      RunResult& r = results[static_cast<std::size_t>(k)];
      const std::string status = read_text(base / ("status" + std::to_string(k) + ".txt"));
      r.status = status.empty() ? -1 : std::atoi(status.c_str());
      r.error = read_text(base / ("stderr" + std::to_string(k) + ".txt"));
    }
    return results;
  }

  // The example with a land-use update in 2003 and annual point loads into storage 7, so that
  // the damage reaches "lup.dat", its update file and a point-load file too.
  void copy_example_to(int k) const {
    fs::remove_all(copy_dir(k));
    fs::create_directories(copy_dir(k).parent_path());
    fs::copy(fs::path(VELK_SOURCE_DIR) / "examples", copy_dir(k), fs::copy_options::recursive);
    std::ofstream(in(k, "lup.dat")) << "    1    7    1 2003 lu2003.dat\n";
    std::ofstream(in(k, "lu2003.dat")) << "shares from July 2003\n1 0.3\n2 0.3\n3 0.4\n4 0.6\n5 0.2\n6 0.2\n";
    std::string loads = "Annual point loads\nt2\nt3\nt4\nt5\nt6\n";
    for (int year = 2001; year <= 2004; ++year)
      loads += std::to_string(year) + " 500 1.2 3 0.5 8 1 0.2 0.4 20 10 0 0 0 0 0 0 0 0\n";
    std::ofstream(in(k, "loads.dat")) << loads;
    std::vector<std::string> fig = split_lines(read_text(in(k, "watershed.fig")));
    while (!fig.empty() && fig.back().find_first_not_of(' ') == std::string::npos) fig.pop_back();
    fig.pop_back();  // the finish line
    std::ofstream out(in(k, "watershed.fig"), std::ios::binary | std::ios::trunc);
    for (const std::string& l : fig) out << l << '\n';
    out << "               8     7     1\n          loads.dat\n               0\n";
  }

  // Damages one file of the fresh copy k, one of the example's own or one of `only`; returns
  // what was done.
  std::string damage(int k, Stream& s, const std::vector<std::string>* only) const {
    std::vector<std::string> names;
    if (only != nullptr) names = *only;
    for (const auto& entry : fs::directory_iterator(copy_dir(k))) {
      const std::string name = entry.path().filename().string();
      if (only == nullptr && name != "README.md" && !kAddedFiles.contains(name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    const std::string name = names[s.below(names.size())];
    std::vector<std::string> all = split_lines(read_text(in(k, name)));
    if (all.empty()) all.push_back("");
    const std::size_t at = s.below(all.size());
    const std::string extreme = kExtremes[s.below(kExtremes.size())];
    std::string what = name + " line " + std::to_string(at + 1) + ": ";
    switch (s.below(8)) {
      case 0:
      case 1:  // numbers are what most damage hits
        all[at] = replace_a_number(all[at], extreme, s);
        what += "a number replaced by " + extreme;
        break;
      case 2:
        all.erase(all.begin() + static_cast<std::ptrdiff_t>(at));
        what += "dropped";
        break;
      case 3:
        all.insert(all.begin() + static_cast<std::ptrdiff_t>(at), all[at]);
        what += "doubled";
        break;
      case 4:
        all.resize(at);
        what += "the file cut before it";
        break;
      case 5:
        all[at] = all[at].substr(0, s.below(all[at].size() + 1));
        what += "cut short";
        break;
      case 6:
        all[at].clear();
        what += "blanked";
        break;
      default: {
        std::string bytes;
        for (std::size_t k = 0, n = 1 + s.below(40); k < n; ++k) bytes += static_cast<char>(s.below(256));
        all[at] = bytes;
        what += "replaced by binary bytes";
        break;
      }
    }
    std::ofstream out(in(k, name), std::ios::binary | std::ios::trunc);
    for (const std::string& l : all) out << l << '\n';
    return what;
  }

  // What is wrong with a normal end: a missing marker, a number that is not finite, a store
  // below zero.
  std::string normal_end_fault(int k) const {
    if (!fs::exists(in(k, "fin.fin"))) return "status 0 without fin.fin";
    for (const char* name : {"output.std", "output.hru", "output.sub", "output.rch"}) {
      const std::string text = read_text(in(k, name));
      for (const char* bad : {"NaN", "Inf"})
        if (text.find(bad) != std::string::npos) return std::string(name) + " holds " + bad;
    }
    // The soil water of every subbasin line (the example prints every subbasin column).
    const std::vector<std::string> sub = read_lines(in(k, "output.sub"));
    if (sub.size() <= kHeaderLines) return "output.sub holds no line";
    const std::string prefix = sub_heading_prefix(false);
    const std::vector<std::string> labels = labels_at(sub[8], static_cast<int>(prefix.size()) + 1, 10, 22);
    const DayLayout layout = sub_day_layout(22, false);
    std::vector<int> widths = sub_value_widths(22);
    for (std::size_t i = kHeaderLines; i < sub.size(); ++i) {
      const std::vector<Printed> v = values_at(sub[i], layout.first_value_column, widths);
      for (std::size_t k = 0; k < v.size() && k < labels.size(); ++k)
        if (labels[k] == "SWmm" && v[k].ok && v[k].value < 0.0)
          return "output.sub line " + std::to_string(i + 1) + ": SWmm below zero";
    }
    return "";
  }

  // What is wrong with a stop: the message must begin with a file the run reads, and its line.
  std::string stop_fault(int k, const RunResult& r, const std::set<std::string>& named) const {
    std::string last;
    for (const std::string& l : split_lines(r.error))
      if (!l.empty()) last = l;
    const std::size_t colon = last.find(": ");
    if (colon == std::string::npos || colon == 0) return "a message naming no file: \"" + last + "\"";
    std::string file_name = last.substr(0, colon);
    const std::size_t comma = file_name.rfind(", line ");
    if (comma != std::string::npos) file_name.resize(comma);
    if (named.count(file_name) == 0 && !fs::exists(in(k, file_name)))
      return "a message that does not begin with a file of the run: \"" + last + "\"";
    if (fs::exists(in(k, "fin.fin"))) return "status 1 with fin.fin";
    return "";
  }
  int run_campaign(Stream& stream, int copies, const std::vector<std::string>* only,
                   std::vector<std::string>& faults) const;
};

// Names the run may read: every word of every input of copy k (a named file may be missing).
std::set<std::string> named_in(const fs::path& dir) {
  std::set<std::string> named;
  for (const auto& entry : fs::directory_iterator(dir)) {
    named.insert(entry.path().filename().string());
    for (const std::string& l : split_lines(read_text(entry.path()))) {
      std::string_view rest = l;
      while (!rest.empty()) {
        const std::size_t b = rest.find_first_not_of(' ');
        if (b == std::string_view::npos) break;
        rest.remove_prefix(b);
        const std::size_t e = rest.find(' ');
        std::string word(rest.substr(0, e));
        for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        named.insert(word);
        rest.remove_prefix(e == std::string_view::npos ? rest.size() : e);
      }
    }
  }
  return named;
}

// Runs `copies` damaged copies from `stream`, adding each fault to `faults`; returns the stops.
int Mutation::run_campaign(Stream& stream, int copies, const std::vector<std::string>* only,
                           std::vector<std::string>& faults) const {
  int stops = 0;
  for (int first = 1; first <= copies; first += kParallel) {
    const int n = std::min(kParallel, copies - first + 1);
    std::vector<std::string> what(static_cast<std::size_t>(n));
    std::vector<std::set<std::string>> named(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
      copy_example_to(k);
      what[static_cast<std::size_t>(k)] = "copy " + std::to_string(first + k) + ", " + damage(k, stream, only);
      named[static_cast<std::size_t>(k)] = named_in(copy_dir(k));
    }
    const std::vector<RunResult> results = run_copies(n);
    for (int k = 0; k < n; ++k) {
      const RunResult& r = results[static_cast<std::size_t>(k)];
      std::string fault;
      if (r.status == 0) {
        fault = normal_end_fault(k);
      } else if (r.status == 1) {
        ++stops;
        fault = stop_fault(k, r, named[static_cast<std::size_t>(k)]);
      } else {
        fault = "status " + std::to_string(r.status) + ": " + r.error.substr(0, 300);
      }
      if (!fault.empty()) faults.push_back(what[static_cast<std::size_t>(k)] + ": " + fault);
    }
  }
  return stops;
}

TEST_F(Mutation, EveryDamagedCopyEndsNormallyOrStopsNamingAFile) {
  // A fixed seed; VELK_MUTATION_SEED explores other copies by hand.
  const char* seed = std::getenv("VELK_MUTATION_SEED");
  Stream stream{seed != nullptr ? std::strtoull(seed, nullptr, 10) : 20261226};
  std::vector<std::string> faults;
  const int stops = run_campaign(stream, kCopies, nullptr, faults);
  std::string report;
  for (const std::string& f : faults) report += f + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " of " << kCopies << " copies:\n" << report;
  // The damage reaches the readers: a good share of the copies must be refused.
  EXPECT_GT(stops, kCopies / 5);
}

TEST_F(Mutation, DamageToTheRoutingReservoirImpoundmentSepticUpdateAndLoadFilesIsHandled) {
  const char* seed = std::getenv("VELK_MUTATION_SEED");
  Stream stream{seed != nullptr ? std::strtoull(seed, nullptr, 10) + 1 : 20261227};
  std::vector<std::string> faults;
  const int stops = run_campaign(stream, kFocusedCopies, &kFocusedFiles, faults);
  std::string report;
  for (const std::string& f : faults) report += f + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " of " << kFocusedCopies << " copies:\n" << report;
  EXPECT_GT(stops, kFocusedCopies / 5);
}

}  // namespace
}  // namespace velk_e2e
