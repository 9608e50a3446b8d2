// Warm-up years change nothing simulated: a run of the example with one skip year prints, for
// every day after it, the lines that the run without skip years prints for those days, in every
// result file and column; only the run's date in the banners and the average-annual part differ.
// The sums of the end-of-pass report count the output years only, so four years of the run
// without skip years are its first year plus the three output years of the run with one.
#include <cmath>
#include <cstdint>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "e2e/e2e_support.hpp"

namespace velk_e2e {
namespace {

// What one run left: every result file, as lines (the unformatted twins as records).
using Files = std::map<std::string, std::vector<std::string>>;

// The daily lines of every result file: every column and HRU, the special files (soil water
// and nutrients, velocity and depth, water quality, snow bands, hourly flows, management,
// impoundments), the unformatted twins, channel degradation and the multi-pool carbon files.
const Variant& every_file() {
  static const Variant v{"EveryFile",
                         "daily, every file, column and HRU",
                         {{cio::kReachColumns, all_entries()},
                          {67, all_entries()},
                          {cio::kHruColumns, all_entries()},
                          {cio::kHruList, all_entries()},
                          {74, "1"},
                          {75, "1"},
                          {76, "1"},
                          {cio::kBinary, "1"},
                          {80, "1"},
                          {81, "1"},
                          {82, "1"},
                          {83, "1"},
                          {84, "1"}},
                         1,
                         false,
                         true,
                         46,
                         78};
  return v;
}

// The records of an unformatted file, each as its bytes.
std::vector<std::string> records(const fs::path& path) {
  const std::string bytes = read_text(path);
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at + 4 <= bytes.size()) {
    uint32_t n = 0;
    for (int k = 3; k >= 0; --k) n = n * 256 + static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(k)]);
    if (at + 8 + n > bytes.size()) break;
    out.push_back(bytes.substr(at + 4, n));
    at += 8 + n;
  }
  return out;
}

// The line index from which a file holds what depends on the years averaged: the end-of-pass
// report of "output.std", the average-annual loadings of "output.pst" and the average-annual
// lines of the periodic files (their period field holds the years with a point).
std::size_t averaged_from(const std::string& name, const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (name == "output.std" && l.find("FINAL VALUES") != std::string::npos) return i;
    if (name == "output.pst" && l.find("Average Annual Loadings") != std::string::npos) return i;
    const bool reach = (name == "output.rch" || name == "output.sed") && l.rfind("REACH ", 0) == 0;
    const bool sub = name == "output.sub" && l.rfind("BIGSUB", 0) == 0;
    const bool hru = (name == "output.hru" || name == "output.wtr") && i >= kHeaderLines;
    auto point_in = [&l](int column) { return field(l, column, 5).find('.') != std::string_view::npos; };
    if ((reach && point_in(21)) || (sub && point_in(20)) || (hru && point_in(30))) return i;
  }
  return lines.size();
}

// A way of running the example: its "file.cio" edits, on daily or on sub-daily steps.
struct Way {
  const Variant* variant;
  bool subdaily;
  const char* id;
};

class SkipYears : public WatershedRun, public ::testing::WithParamInterface<Way> {
 protected:
  // Runs the example the parameter's way with `skip` skip years and reads every file it wrote.
  Files run_with(int skip) {
    const Way& way = GetParam();
    copy_example();
    if (way.subdaily) switch_to_subdaily_steps();
    for (const CioEdit& e : way.variant->edits) replace_line("file.cio", e.line, e.text);
    replace_line("file.cio", 60, std::to_string(skip));
    const RunResult r = run();
    EXPECT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(r.error, "");
    std::set<std::string> inputs;
    for (const auto& e : fs::directory_iterator(fs::path(VELK_SOURCE_DIR) / "examples"))
      inputs.insert(e.path().filename().string());
    const std::regex stamp(R"(\d\d/\d\d/\d{4} +\d+: ?\d+: ?\d+)");
    Files out;
    for (const auto& e : fs::directory_iterator(run_dir())) {
      const std::string name = e.path().filename().string();
      if (inputs.count(name) || name == "fin.fin") continue;
      if (name.rfind("outputb", 0) == 0) {
        out[name] = records(e.path());
        continue;
      }
      std::vector<std::string> lines = read_lines(e.path());
      for (std::string& l : lines) l = std::regex_replace(l, stamp, "(date)");
      out[name] = lines;
    }
    return out;
  }
};

// The files of the run without skip years (`all`) and with one (`later`): the same files; in each,
// the lines before its averaged part are the heading lines both share, then the later run's lines
// are the last lines of the full run's; the averaged parts have the same number of lines.
void expect_later_days_unchanged(const Files& all, const Files& later) {
  ASSERT_EQ(all.size(), later.size());
  for (const auto& [name, full] : all) {
    SCOPED_TRACE(name);
    ASSERT_EQ(later.count(name), 1u);
    const std::vector<std::string>& part = later.at(name);
    const std::size_t a = averaged_from(name, full), b = averaged_from(name, part);
    EXPECT_EQ(full.size() - a, part.size() - b) << "the averaged part";
    ASSERT_LE(b, a);
    std::size_t head = 0;
    while (head < b && full[head] == part[head]) ++head;
    const std::size_t offset = a - b;  // the skip year's lines
    for (std::size_t i = head; i < b; ++i) {
      if (full[i + offset] != part[i]) {
        ADD_FAILURE() << "line " << i + 1 << " of the run with a skip year:\n  " << part[i]
                      << "\nline " << i + offset + 1 << " of the run without:\n  " << full[i + offset];
        break;
      }
    }
  }
}

TEST_P(SkipYears, ChangeNoLineOfTheDaysAfterThem) {
  const Variant& v = *GetParam().variant;
  const Files all = run_with(0);
  const Files later = run_with(1);
  ASSERT_FALSE(HasFailure());
  ASSERT_GT(all.count("output.rch"), 0u);
  ASSERT_GT(all.count("output.rsv"), 0u);
  // the skip year printed nothing: two reaches' lines of 2001 fewer (days, or months and a year)
  const std::size_t per_reach = v.print_code == 1 ? 365 : v.print_code == 0 ? 13 : 1;
  EXPECT_EQ(all.at("output.rch").size() - later.at("output.rch").size(), 2 * per_reach);
  expect_later_days_unchanged(all, later);
}

INSTANTIATE_TEST_SUITE_P(Example, SkipYears,
                         ::testing::Values(Way{&shipped(), false, "Shipped"}, Way{&every_file(), false, "EveryFile"},
                                           Way{&monthly_all(), false, "Monthly"}, Way{&annual_all(), false, "Annual"},
                                           Way{&calendar_days(), false, "CalendarDates"},
                                           Way{&every_file(), true, "EveryFileOnSubDailySteps"}),
                         [](const ::testing::TestParamInfo<Way>& info) { return std::string(info.param.id); });

// ---- The end-of-pass report ----

// The labelled values of the report of "output.std" that are sums over the years of output
// (the plant values, the initial and final stocks are not): label and occurrence to the value.
std::map<std::string, Printed> report_sums(const std::vector<std::string>& lines) {
  std::map<std::string, Printed> out;
  bool in = false;
  for (const std::string& l : lines) {
    if (l.find("AVE ANNUAL BASIN STRESS DAYS") != std::string::npos) in = true;
    const auto eq = l.find(" = ");
    if (!in || eq == std::string::npos) continue;
    const std::string label = trimmed(std::string_view(l).substr(0, eq));
    if (label.find("INITIAL") != std::string::npos || label.find("FINAL") != std::string::npos) continue;
    std::string value = trimmed(std::string_view(l).substr(eq + 3));
    value = value.substr(0, value.find_first_not_of("0123456789.-*"));
    std::string key = label;
    for (int n = 2; out.count(key); ++n) key = label + " #" + std::to_string(n);  // the second pesticide
    out[key] = printed(value);
  }
  return out;
}

class ReportSums : public WatershedRun {
 protected:
  // The example with manure bacteria on the pastures and a septic system whose biozone clogs
  // and is restored again and again (biomass density 1, plaque coefficient 0.1), run over
  // `years` years with `skip` skip years; returns the report's sums.
  std::map<std::string, Printed> run_with(int years, int skip) {
    copy_example();
    replace_line("fert.dat", 3,
                 "   3 CowManur   0.006   0.002   0.024   0.006   0.7001000000.    200000.       0.15");
    replace_line("town.sep", 12, "             1.0    | biomass density");
    replace_line("town.sep", 18, "             0.1    | plaque coefficient");
    replace_line("file.cio", 8, std::to_string(years));
    replace_line("file.cio", 11, years == 4 ? "366" : "365");
    replace_line("file.cio", 60, std::to_string(skip));
    const RunResult r = run();
    EXPECT_EQ(r.status, 0) << r.error;
    return report_sums(lines("output.std"));
  }
};

TEST_F(ReportSums, CountTheOutputYearsOnly) {
  const auto all = run_with(4, 0), later = run_with(4, 1), first = run_with(1, 0);
  ASSERT_FALSE(HasFailure());
  ASSERT_GT(all.size(), 80u);
  int compared = 0;
  for (const auto& [label, a] : all) {
    SCOPED_TRACE(label);
    ASSERT_EQ(later.count(label), 1u);
    ASSERT_EQ(first.count(label), 1u);
    const Printed& b = later.at(label);
    const Printed& y = first.at(label);
    if (!a.ok || !b.ok || !y.ok) continue;  // a field too narrow for the value
    ++compared;
    // four years = the first year + the three later ones, within the printed rounding
    const double bound = 4.0 * a.half_unit + 3.0 * b.half_unit + y.half_unit + 1e-5 * std::fabs(4.0 * a.value);
    EXPECT_NEAR(4.0 * a.value, y.value + 3.0 * b.value, bound);
  }
  EXPECT_GT(compared, 70);
  // the restored biozones' nitrogen is printed and summed after the skip year alike
  EXPECT_GT(later.at("N REMOVED BY RESTORE SEPTIC").value, 1.0);
  // the pesticide summary closes: no more decays than is applied
  for (const char* k : {"", " #2"}) {
    EXPECT_LT(later.at(std::string("DECAYED") + k).value, later.at(std::string("APPLIED") + k).value) << k;
  }
}

TEST_F(ReportSums, SepticFailureListHoldsTheFirstFailure) {
  // A working system writes its day line, the day it fails included; the first gap in the days
  // follows the first failure, printed as years since the start with the day as a fraction.
  run_with(4, 0);
  const std::vector<std::string> all = lines("septic.out");
  int previous_year = 0, previous_day = 0, first_failure_year = 0, first_failure_day = 0, gaps = 0;
  std::string listed;
  for (const std::string& l : all) {
    if (l.size() == 5u * 3 + 15u * 17 && integer(field(l, 1, 5)) == 6) {
      const int y = integer(field(l, 6, 5)), d = integer(field(l, 11, 5));
      const bool next = (y == previous_year && d == previous_day + 1) || (y == previous_year + 1 && d == 1);
      if (previous_year > 0 && !next && gaps++ == 0) {
        first_failure_year = previous_year;
        first_failure_day = previous_day;
      }
      previous_year = y;
      previous_day = d;
    } else if (trimmed(field(l, 1, 5)) == "6") {
      listed = trimmed(field(l, 6, 7));
    }
  }
  ASSERT_GT(gaps, 2) << "the system fails again after its restores";
  ASSERT_EQ(first_failure_year, 2001);
  EXPECT_NEAR(printed(listed).value, first_failure_day / 365.0, 0.0005) << listed;
}

TEST_F(ReportSums, SepticEffluentByHand) {
  // One person's 0.227 m3 a day over 750 m2 of drain field: 0.302667 mm a day on the town HRU,
  // 0.24 of the 31.8 km2 of subbasin 2 in a watershed of 56.4 km2 (share 0.135319), with 60 mg/L
  // of ammonium. Over 2002-2004 (1,096 days in three years): 14.963 mm and 8.978 kg/ha a year;
  // over 2001-2004 (1,461 days in four): 14.959 mm and 8.975 kg/ha.
  for (const int skip : {0, 1}) {
    SCOPED_TRACE(skip);
    copy_example();
    replace_line("file.cio", 60, std::to_string(skip));
    ASSERT_EQ(run().status, 0);
    const auto sums = report_sums(lines("output.std"));
    EXPECT_NEAR(sums.at("SEPTIC INFLOW").value, skip == 1 ? 14.963 : 14.959, 0.006);
    EXPECT_NEAR(sums.at("AMMONIA SEPTIC").value, skip == 1 ? 8.978 : 8.975, 0.006);
  }
}

}  // namespace
}  // namespace velk_e2e
