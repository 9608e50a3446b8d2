// What the end-to-end tests share: a fixture that runs the program in a scratch copy of the
// example watershed (edited where a case asks), the variants of "file.cio" they run, and readers
// of the fixed-width lines of the result files.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velk_e2e {

namespace fs = std::filesystem;

inline std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::vector<std::string> read_lines(const fs::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// Lines of "file.cio" that hold the output settings.
namespace cio {
constexpr int kPrintCode = 59;      // 0 monthly, 1 daily, 2 annual
constexpr int kReachColumns = 65;   // 20 reach column codes
constexpr int kHruColumns = 69;     // 20 HRU column codes
constexpr int kHruList = 71;        // 20 HRU numbers
constexpr int kBinary = 79;         // 1: the unformatted twins
constexpr int kCalendar = 85;       // 1: daily lines with month, day and year
}  // namespace cio

struct CioEdit {
  int line;
  std::string text;
};

// A list of 20 zeros: every column (or every HRU).
inline std::string all_entries() {
  std::string s;
  for (int i = 0; i < 20; ++i) s += "   0";
  return s;
}

// A way of running the example: the edits of "file.cio" and the selections they leave.
struct Variant {
  const char* id;  // the test's parameter name
  const char* name;
  std::vector<CioEdit> edits;
  int print_code;     // in effect (the calendar flag forces daily lines)
  bool calendar;
  bool binary;
  int reach_columns;  // reach columns printed
  int hru_columns;    // HRU columns printed
};

constexpr int kShippedReachColumns = 8;  // the example's reach selection: 1 2 5 6 12 13 43 44
constexpr int kShippedHruColumns = 13;   // its HRU selection

inline std::vector<CioEdit> every_column_and_hru(int print_code, bool binary) {
  return {{cio::kPrintCode, std::to_string(print_code)},
          {cio::kReachColumns, all_entries()},
          {cio::kHruColumns, all_entries()},
          {cio::kHruList, all_entries()},
          {cio::kBinary, binary ? "1" : "0"}};
}

inline const Variant& shipped() {
  static const Variant v{"Shipped", "as shipped: daily lines", {}, 1, false, false, kShippedReachColumns,
                         kShippedHruColumns};
  return v;
}
inline const Variant& daily_all() {
  static const Variant v{"DailyEveryColumn", "daily, every column and HRU, unformatted twins",
                         every_column_and_hru(1, true), 1, false, true, 46, 78};
  return v;
}
inline const Variant& monthly_all() {
  static const Variant v{"Monthly", "monthly, every column and HRU", every_column_and_hru(0, false), 0, false,
                         false, 46, 78};
  return v;
}
inline const Variant& annual_all() {
  static const Variant v{"Annual", "annual, every column and HRU", every_column_and_hru(2, false), 2, false,
                         false, 46, 78};
  return v;
}
// Print code 2 with the calendar flag: the flag forces daily lines.
inline const Variant& calendar_days() {
  static const Variant v{"CalendarDates", "calendar-date daily lines, unformatted twins",
                         {{cio::kPrintCode, "2"}, {cio::kBinary, "1"}, {cio::kCalendar, "1"}},
                         1, true, true, kShippedReachColumns, kShippedHruColumns};
  return v;
}

inline std::vector<const Variant*> all_variants() {
  return {&shipped(), &daily_all(), &monthly_all(), &annual_all(), &calendar_days()};
}

// The last line that is not empty of what a program wrote: its message.
inline std::string last_line(const std::string& text) {
  std::string last;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) last = text.substr(start, end - start);
    start = end + 1;
  }
  return last;
}

struct RunResult {
  int status = -1;      // exit status of the program, -1 when it did not exit normally
  std::string console;  // what it wrote on standard output
  std::string error;    // what it wrote on standard error
};

class WatershedRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info->name();  // "Test/Parameter" for a parameterised test
    for (char& c : name)
      if (c == '/') c = '_';
    root_ = fs::temp_directory_path() / ("velk_e2e_" + std::to_string(getpid()) + "_" + name);
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path run_dir() const { return root_ / "run"; }
  fs::path file(const std::string& name) const { return run_dir() / name; }
  std::vector<std::string> lines(const std::string& name) const { return read_lines(file(name)); }

  // A fresh copy of the example watershed in the run directory.
  void copy_example() const {
    fs::remove_all(run_dir());
    fs::copy(fs::path(VELK_SOURCE_DIR) / "examples", run_dir(), fs::copy_options::recursive);
  }

  // Runs the program in the run directory; its console goes to files beside that directory.
  // With `timeout_seconds`, a run that takes longer is stopped (status 124).
  RunResult run(int timeout_seconds = 0) const {
    const fs::path out = root_ / "stdout.txt";
    const fs::path err = root_ / "stderr.txt";
    const std::string limit =
        timeout_seconds > 0 ? "timeout " + std::to_string(timeout_seconds) + " " : "";
    const std::string command = "cd '" + run_dir().string() + "' && " + limit + "'" VELK_BINARY
                                "' >'" + out.string() + "' 2>'" + err.string() + "'";
    const int raw = std::system(command.c_str());
    RunResult r;
    if (raw != -1 && WIFEXITED(raw)) r.status = WEXITSTATUS(raw);
    r.console = read_text(out);
    r.error = read_text(err);
    return r;
  }

  // Replaces line `number` (from 1) of file `name` in the run directory by `text`.
  void replace_line(const std::string& name, int number, const std::string& text) const {
    std::vector<std::string> all = lines(name);
    ASSERT_LE(static_cast<std::size_t>(number), all.size()) << name;
    all[static_cast<std::size_t>(number - 1)] = text;
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    for (const std::string& l : all) out << l << '\n';
  }

  // Writes `text` as the whole of file `name` in the run directory.
  void write_file(const std::string& name, const std::string& text) const {
    std::ofstream(file(name), std::ios::binary | std::ios::trunc) << text;
  }
  // Line `number` of `name` with the characters from `column` (1-based) replaced by `text`.
  void replace_columns(const std::string& name, int number, int column, const std::string& text) const {
    std::string line = lines(name).at(static_cast<std::size_t>(number - 1));
    line.resize(std::max(line.size(), static_cast<std::size_t>(column - 1) + text.size()), ' ');
    line.replace(static_cast<std::size_t>(column - 1), text.size(), text);
    replace_line(name, number, line);
  }

  // Sub-daily Green & Ampt runoff and routing, the gauges' days as day lines of a sub-daily file.
  void switch_to_subdaily_steps() const {
    replace_line("basin.bsn", 18, "3");
    std::vector<std::string> rain = lines("precip.pcp");
    for (std::size_t k = 3; k < rain.size(); ++k) {
      std::string& l = rain[k];
      if (k == 3)
        l = "     " + l;  // the gauge elevations move with the values
      else if (l.size() >= 7)
        l = l.substr(0, 7) + "     " + l.substr(7);
    }
    std::ofstream out(file("precip.pcp"), std::ios::binary | std::ios::trunc);
    for (const std::string& l : rain) out << l << '\n';
  }
  // Pasture2 of subbasin 2 coded as the lowland unit that the other HRUs' water crosses.
  void code_pasture2_lowland() const {
    std::vector<std::string> sub = lines("sub2.sub");
    bool coded = false;
    for (std::string& l : sub)
      if (l.rfind("pasture2.hru", 0) == 0) {
        l = l.substr(0, 104);
        l.resize(104, ' ');
        l += "     1";
        coded = true;
      }
    ASSERT_TRUE(coded);
    std::ofstream out(file("sub2.sub"), std::ios::binary | std::ios::trunc);
    for (const std::string& l : sub) out << l << '\n';
  }
  // The town's subbasin names a pond file without pond or wetland that names a
  // sedimentation-filtration unit taking `unit_share` of the town's device-bound runoff and, when
  // `basin_share` is given, a default-sized retention-irrigation basin taking that share.
  void add_town_unit(const std::string& unit_share = "1.0", const std::string& basin_share = "") const {
    std::vector<std::string> pond = {"Town practices of subbasin 2", "Pond"};
    pond.resize(25, "0");
    pond.insert(pond.end(), {"0", "0", "Wetland"});
    pond.resize(49, "0");
    pond.insert(pond.end(), {"Reach weir pond file:", "", "Reach pipe pond file:", "",
                             "Retention-irrigation file:", basin_share.empty() ? "" : "town.ri",
                             "Sedimentation-filtration file:", "town.sf"});
    std::vector<std::string> unit = {"Sedimentation-filtration unit of the town", "1", "unit 1",
                                     unit_share, "1", "0", "1", "1", "2001"};
    unit.resize(32, "0");
    std::vector<std::string> basin = {"Retention-irrigation basin of the town", "1", "", "basin 1",
                                      basin_share, "0", "1", "2001"};
    basin.resize(14, "0");
    for (const auto& [name, text] :
         {std::pair{"town.pnd", &pond}, std::pair{"town.sf", &unit}, std::pair{"town.ri", &basin}}) {
      std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
      for (const std::string& l : *text) out << l << '\n';
    }
    replace_line("sub2.sub", 33, "town.pnd");
  }

  // The town's subbasin names a pond file whose pipe pond ends reach 2 (the outlet): it sizes
  // itself, starts at 3000 m3 and 50 mg/L, settles towards `equilibrium` mg/L and seeps at
  // `seepage` mm/h and evaporates `evaporation` of the potential evapotranspiration (0: the least
  // rates the set-up allows).
  void add_outlet_pipe_pond(const std::string& equilibrium = "20", const std::string& seepage = "0",
                            const std::string& evaporation = "0") const {
    std::vector<std::string> pond = {"Outlet pond of subbasin 2", "Pond"};
    pond.resize(25, "0");
    pond.insert(pond.end(), {"0", "0", "Wetland"});
    pond.resize(49, "0");
    pond.insert(pond.end(), {"Reach weir pond file:", "", "Reach pipe pond file:", "outlet.ppd",
                             "Retention-irrigation file:", "", "Sedimentation-filtration file:", ""});
    std::vector<std::string> pipe = {"Pipe pond at the outlet", "1", "1", "0", seepage, evaporation, "1.0", "10.0",
                                     "3000", "50", equilibrium, "0"};
    pipe.resize(27, "0");
    for (const auto& [name, text] : {std::pair{"outlet.pnd", &pond}, std::pair{"outlet.ppd", &pipe}}) {
      std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
      for (const std::string& l : *text) out << l << '\n';
    }
    replace_line("sub2.sub", 33, "outlet.pnd");
  }

  // Copies the example, applies the variant's edits of "file.cio" and runs it to a normal end:
  // status 0, nothing on standard error, the completion line on the console and "fin.fin".
  void run_variant(const Variant& v) const {
    SCOPED_TRACE(v.name);
    copy_example();
    for (const CioEdit& e : v.edits) replace_line("file.cio", e.line, e.text);
    const RunResult r = run();
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(r.error, "");
    EXPECT_NE(r.console.find(" Execution successfully completed "), std::string::npos) << r.console;
    EXPECT_NE(read_text(file("fin.fin")).find("Execution successful"), std::string::npos);
  }

 private:
  fs::path root_;
};

// ---- Fixed-width fields ----

// Characters `width` from column `column` (1-based); what lies beyond the line is empty.
inline std::string_view field(std::string_view line, int column, int width) {
  const auto start = static_cast<std::size_t>(column - 1);
  if (start >= line.size()) return {};
  return line.substr(start, static_cast<std::size_t>(width));
}

inline std::string trimmed(std::string_view s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

// A printed number and half a unit of its last printed digit (the rounding bound).
struct Printed {
  double value = 0.0;
  double half_unit = 0.0;
  bool ok = false;  // false for asterisks, blanks or anything that is not a number
};

// Reads an integer, fixed-point (F) or exponent (E) field.
inline Printed printed(std::string_view text) {
  Printed p;
  const std::string s = trimmed(text);
  if (s.empty() || s.find('*') != std::string::npos) return p;
  char* end = nullptr;
  p.value = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !std::isfinite(p.value)) return p;
  const auto point = s.find('.');
  const auto e = s.find_first_of("Ee");
  int decimals = 0;
  if (point != std::string::npos)
    decimals = static_cast<int>((e == std::string::npos ? s.size() : e) - point - 1);
  const int exponent = e == std::string::npos ? 0 : std::atoi(s.c_str() + e + 1);
  p.half_unit = 0.5 * std::pow(10.0, exponent - decimals);
  p.ok = true;
  return p;
}

inline int integer(std::string_view text) { return std::atoi(std::string(text).c_str()); }

// Consecutive fields of the given widths from `column`.
inline std::vector<Printed> values_at(std::string_view line, int column, const std::vector<int>& widths) {
  std::vector<Printed> v;
  for (int w : widths) {
    v.push_back(printed(field(line, column, w)));
    column += w;
  }
  return v;
}

// Pass totals of one storage from "hyd.out": flow (m3), sediment (t), organic N, organic P,
// nitrate (kg).
struct StoreSums {
  int code = 0;
  double v[5] = {};
};

inline std::map<int, StoreSums> hyd_sums(const std::vector<std::string>& lines) {
  std::map<int, StoreSums> sums;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.size() < 80) continue;
    StoreSums s;
    s.code = integer(field(l, 1, 8));
    const int store = integer(field(l, 9, 9));
    const std::vector<Printed> v = values_at(l, 78, {12, 12, 12, 12, 12});
    for (int k = 0; k < 5; ++k) s.v[k] = v[static_cast<std::size_t>(k)].value;
    sums.emplace(store, s);  // the command that writes it; a save command lists it again
  }
  return sums;
}

// Labels of a heading line: `count` labels of `width` characters from `column`.
inline std::vector<std::string> labels_at(std::string_view line, int column, int width, int count) {
  std::vector<std::string> v;
  for (int k = 0; k < count; ++k) v.push_back(trimmed(field(line, column + k * width, width)));
  return v;
}

// ---- The layouts of the periodic files ----

// Widths of the value fields of an HRU line with `n` columns: 10 each, positions 67 and 68 a
// blank and an exponent field of 10.
inline std::vector<int> hru_value_widths(int n) {
  std::vector<int> w;
  for (int k = 1; k <= n; ++k) w.push_back(k == 67 || k == 68 ? 11 : 10);
  return w;
}
// Of a subbasin line: 10 each, position 19 a blank and an exponent field of 10.
inline std::vector<int> sub_value_widths(int n) {
  std::vector<int> w;
  for (int k = 1; k <= n; ++k) w.push_back(k == 19 ? 11 : 10);
  return w;
}
inline std::vector<int> twelve_wide(int n) { return std::vector<int>(static_cast<std::size_t>(n), 12); }

inline int sum_of(const std::vector<int>& widths) {
  int s = 0;
  for (int w : widths) s += w;
  return s;
}

// Where the fields of a daily line of the HRU, subbasin and reach files start, in the two date
// forms: the first value field (after the area) and the line's full width.
struct DayLayout {
  int area_column;
  int first_value_column;
  int width;
  int closing;  // width of the number that closes the line (0: none)

  // Columns from the area to the last value.
  int values_span() const { return width - area_column + 1 - closing; }
};

inline DayLayout hru_day_layout(int n, bool calendar) {
  // crop 4, HRU 5, blank, GIS 9, SUB 5, MGT 5; then day 5, or month, day and year in 12.
  const int area = calendar ? 42 : 35;
  return {area, area + 10, area + 9 + sum_of(hru_value_widths(n)), 0};
}
inline DayLayout sub_day_layout(int n, bool calendar) {
  // "BIGSUB", number 4, blank, GIS 8, blank; then day 4, or month, day and year in 11.
  const int area = calendar ? 32 : 25;
  return {area, area + 10, area + 9 + sum_of(sub_value_widths(n)) + 6, 6};
}
inline DayLayout reach_day_layout(int n, bool calendar) {
  // "REACH ", number 4, blank, GIS 8; then blank and day 5, or two blanks, month, day and year
  // in 13; the closing reach number only in the day-of-year form.
  const int area = calendar ? 33 : 26;
  return {area, area + 12, area + 11 + 12 * n + (calendar ? 0 : 6), calendar ? 0 : 6};
}

// The fixed start of the column heading lines.
inline std::string hru_heading_prefix(bool calendar) {
  return std::string(calendar ? "LULC  HRU       GIS  SUB  MGT MO DA   YR"
                              : "LULC  HRU       GIS  SUB  MGT  MON") + "   AREAkm2";
}
inline std::string sub_heading_prefix(bool calendar) {
  return std::string(6, ' ') + (calendar ? " SUB      GIS  MO DA  YR   AREAkm2" : " SUB      GIS  MON   AREAkm2");
}
inline std::string reach_heading_prefix(bool calendar) {
  return std::string(7, ' ') + (calendar ? "RCH      GIS  MO DA   YR     AREAkm2" : "RCH      GIS   MON     AREAkm2");
}

// The header block of the HRU, subbasin and reach files: banner, title block, two empty lines
// and the heading line (line 9); the data lines follow.
constexpr std::size_t kHeaderLines = 9;

inline bool leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

inline int days_in_month(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && leap(year) ? 29 : kDays[month - 1];
}

// Month and day of month of a day of the year.
inline std::pair<int, int> month_and_day(int year, int day_of_year) {
  int month = 1;
  while (month < 12 && day_of_year > days_in_month(year, month)) day_of_year -= days_in_month(year, month++);
  return {month, day_of_year};
}

// Sums of the `columns` 12-wide values from column 31 of the step lines of an urban device file
// ("bmp-sedfil.out", "bmp-ri.out"): the lines of five 6-wide integers that follow the heading.
inline std::vector<double> device_column_sums(const std::vector<std::string>& lines, int columns) {
  std::vector<double> sums(static_cast<std::size_t>(columns), 0.0);
  const std::size_t length = 30u + 12u * static_cast<std::size_t>(columns);
  for (const std::string& l : lines) {
    if (l.size() != length || integer(field(l, 1, 6)) < 1000) continue;
    const std::vector<Printed> v = values_at(l, 31, std::vector<int>(static_cast<std::size_t>(columns), 12));
    for (std::size_t c = 0; c < sums.size(); ++c) sums[c] += v[c].value;
  }
  return sums;
}

}  // namespace velk_e2e
