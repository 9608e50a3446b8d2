// Runs of the example on its real files with a dated deposition series whose months all differ:
// the second pass of the two-pass mode repeats the first line for line, and skip years change no
// simulated day, only which days are printed. Two-pass runs over periods that end in the middle of
// a crop rotation and of a year, with operations that depend on what the years before did.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "e2e/e2e_support.hpp"

namespace velk_e2e {
namespace {

// A run of the example and the lines of its result files.
class ResultLines : public WatershedRun {
 protected:
  // The data lines of a result file: those starting with `head`.
  std::vector<std::string> data(const std::string& name, const std::string& head) const {
    std::vector<std::string> out;
    for (const std::string& l : lines(name))
      if (l.rfind(head, 0) == 0) out.push_back(l);
    return out;
  }
  // The lines of a result file after its `header` lines.
  std::vector<std::string> after_header(const std::string& name, std::size_t header = kHeaderLines) const {
    const std::vector<std::string> all = lines(name);
    if (all.size() < header) return {};
    return std::vector<std::string>(all.begin() + static_cast<long>(header), all.end());
  }
};

class DatedDeposition : public ResultLines {
 protected:
  // The example with a four-year deposition series from January 2001 for both subbasins (rain
  // ammonium and nitrate concentrations, dry ammonium and nitrate a day), each month its own
  // values, read as dated series; `run_mode` and `skip_years` as line 55 and line 60 of
  // "file.cio" give them. Runs it to a normal end.
  void run_with(int run_mode, int skip_years) {
    copy_example();
    std::ofstream atmo(file("atmo.atm"), std::ios::binary);
    atmo << "Dated deposition\n\n\n\n\n     1  2001\n";
    for (int s = 1; s <= 2; ++s) {
      for (double base : {0.2, 0.5, 0.001, 0.002}) {
        for (int m = 1; m <= 48; ++m) {
          char field[16];
          std::snprintf(field, sizeof field, "%10.3f", (base + base * 0.1 * m) * (0.5 + 0.5 * s));
          atmo << field;
        }
        atmo << '\n';
      }
    }
    atmo.close();
    replace_line("file.cio", 73, "atmo.atm");
    replace_line("file.cio", 55, std::to_string(run_mode));
    replace_line("file.cio", 60, std::to_string(skip_years));
    replace_line("basin.bsn", 127, "1");
    const RunResult r = run();
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(r.error, "");
    EXPECT_NE(read_text(file("fin.fin")).find("Execution successful"), std::string::npos);
  }

  // The basin part of the end-of-pass report: from the monthly basin values to the bacteria.
  std::vector<std::string> basin_report(const std::string& name) const {
    std::vector<std::string> all = lines(name), out;
    bool in = false;
    for (const std::string& l : all) {
      if (l.find("AVE MONTHLY BASIN VALUES") != std::string::npos) in = true;
      if (in) out.push_back(l);
      if (in && l.find("BACT LP INCORP") != std::string::npos) break;
    }
    return out;
  }
};

std::string value_after(const std::vector<std::string>& report, const std::string& label) {
  for (const std::string& l : report) {
    const auto at = l.find(label);
    if (at != std::string::npos) return trimmed(l.substr(at + label.size(), 12));
  }
  return "";
}

TEST_F(DatedDeposition, SecondPassOfTheTwoPassModeRepeatsTheFirst) {
  ASSERT_NO_FATAL_FAILURE(run_with(0, 0));
  const std::vector<std::string> reach = data("output.rch", "REACH "), hru = after_header("output.hru");
  const std::vector<std::string> report = basin_report("output.std");
  ASSERT_EQ(reach.size(), 2u * (365 + 365 + 365 + 366));
  const std::string rain_no3 = value_after(report, "NO3 IN RAINFALL =");
  ASSERT_FALSE(rain_no3.empty());
  EXPECT_GT(std::stod(rain_no3), 1.0);

  ASSERT_NO_FATAL_FAILURE(run_with(1, 0));
  // Both passes write their reach and HRU lines to the second-pass files, the first-pass files
  // keep their headers only.
  EXPECT_EQ(lines("output.rch").size(), kHeaderLines);
  EXPECT_EQ(lines("output.hru").size(), kHeaderLines);
  const std::vector<std::string> reach2 = data("output2.rch", "REACH ");
  ASSERT_EQ(reach2.size(), 2 * reach.size());
  EXPECT_TRUE(std::equal(reach.begin(), reach.end(), reach2.begin())) << "first pass";
  EXPECT_TRUE(std::equal(reach.begin(), reach.end(), reach2.begin() + static_cast<long>(reach.size())))
      << "second pass";
  // The HRU lines likewise.
  const std::vector<std::string> hru2 = after_header("output2.hru");
  ASSERT_EQ(hru2.size(), 2 * hru.size());
  EXPECT_TRUE(std::equal(hru.begin(), hru.end(), hru2.begin())) << "first pass";
  EXPECT_TRUE(std::equal(hru.begin(), hru.end(), hru2.begin() + static_cast<long>(hru.size()))) << "second pass";
  // The report of each pass, the rain nitrate of the dated series included.
  EXPECT_EQ(basin_report("output.std"), report);
  EXPECT_EQ(basin_report("output2.std"), report);
  EXPECT_EQ(value_after(basin_report("output2.std"), "NO3 IN RAINFALL ="), rain_no3);
}

TEST_F(DatedDeposition, SkipYearsChangeNoSimulatedDay) {
  ASSERT_NO_FATAL_FAILURE(run_with(0, 0));
  const std::vector<std::string> all_years = data("output.rch", "REACH ");
  ASSERT_NO_FATAL_FAILURE(run_with(0, 1));
  const std::vector<std::string> later_years = data("output.rch", "REACH ");
  ASSERT_EQ(later_years.size(), 2u * (365 + 365 + 366));
  ASSERT_LT(later_years.size(), all_years.size());
  EXPECT_TRUE(std::equal(later_years.begin(), later_years.end(),
                         all_years.end() - static_cast<long>(later_years.size())));
}

class TwoPassRepeat : public ResultLines {
 protected:
  // Replaces the line of `name` that starts with `head` by `text`.
  void replace_starting(const std::string& name, const std::string& head, const std::string& text) const {
    std::vector<std::string> all = lines(name);
    const auto at = std::find_if(all.begin(), all.end(), [&](const std::string& l) { return l.rfind(head, 0) == 0; });
    ASSERT_NE(at, all.end()) << name << ": " << head;
    *at = text;
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    for (const std::string& l : all) out << l << '\n';
  }
  // The pastures' April urea replaced by automatic fertilisation with urea from that day on, by
  // the nitrogen target, whenever the nitrogen stress factor falls below 0.99.
  void automatic_fertilisation() const {
    replace_starting("pasture.mgt", "  4 10    0.000  3",
                 "  4 10    0.000 11    1   0  0      0.99000   0.00     0.00000 0.00   0.00  0.00");
  }
  // Automatic irrigation of the corn and soybean fields from the shallow aquifer from 1 May on,
  // at a water stress factor below 0.9.
  void automatic_irrigation() const {
    replace_starting("cornsoy.mgt", "  5  1    0.000  1",
                 "  5  1    0.000 10    1   3  0      0.90000   0.00     0.00000 0.00   0.00  0.00\n"
                 "  5  1    0.000  1    1   0  0   1650.00000   0.00     0.00000 0.00   0.00  0.00");
  }
};

// Each case: run mode 1 over `years` from `first_day` of `first_year` to `last_day` of the last
// year, `skip` years without output, and the case's own edits.
struct RepeatCase {
  const char* name;
  int years, first_year, first_day, last_day, skip;
  std::function<void()> edit;
  bool auto_fert;
};

TEST_F(TwoPassRepeat, SecondPassRepeatsTheFirstOverAnyPeriod) {
  const std::vector<RepeatCase> cases = {
      {"3 years from day 100 to day 250, automatic fertilisation", 3, 2001, 100, 250, 0,
       [this] { automatic_fertilisation(); }, true},
      {"2003 from day 60 to day 300, automatic fertilisation", 1, 2003, 60, 300, 0,
       [this] { automatic_fertilisation(); }, true},
      {"3 years from day 200 to day 100, a skip year, automatic irrigation, curve number method 1", 3, 2002,
       200, 100, 1,
       [this] {
         automatic_irrigation();
         replace_line("basin.bsn", 68, "1");
       },
       false},
      {"3 years hourly from day 100 to day 250, landscape units, curve number method 2, automatic "
       "fertilisation",
       3, 2001, 100, 250, 0,
       [this] {
         switch_to_subdaily_steps();
         code_pasture2_lowland();
         replace_line("basin.bsn", 68, "2");
         automatic_fertilisation();
       },
       true},
  };
  for (const RepeatCase& c : cases) {
    SCOPED_TRACE(c.name);
    copy_example();
    replace_line("file.cio", 8, std::to_string(c.years));
    replace_line("file.cio", 9, std::to_string(c.first_year));
    replace_line("file.cio", 10, std::to_string(c.first_day));
    replace_line("file.cio", 11, std::to_string(c.last_day));
    replace_line("file.cio", 55, "1");
    replace_line("file.cio", 60, std::to_string(c.skip));
    c.edit();
    const RunResult r = run();
    ASSERT_EQ(r.status, 0) << r.error;
    ASSERT_EQ(r.error, "");
    // the reach, HRU and reservoir lines of both passes, and the operations they ran
    const std::vector<std::pair<const char*, std::vector<std::string>>> files = {
        {"output2.rch", data("output2.rch", "REACH ")},
        {"output2.hru", after_header("output2.hru")},
        {"output2.rsv", data("output2.rsv", "RES ")},
        {"output.mgt", after_header("output.mgt", 5)}};
    for (const auto& [name, all] : files) {
      ASSERT_GT(all.size(), 2u) << name;
      ASSERT_EQ(all.size() % 2, 0u) << name;
      // the first pass's lines, then the second's
      const auto second = all.begin() + static_cast<long>(all.size() / 2);
      const auto differ = std::mismatch(all.begin(), second, second);
      EXPECT_TRUE(differ.first == second) << name << " line " << (differ.first - all.begin()) << " of "
                                          << all.size() / 2 << "\n pass 1: " << *differ.first
                                          << "\n pass 2: " << *differ.second;
    }
    const std::vector<std::string> ops = after_header("output.mgt", 5);
    const auto autofert = std::count_if(ops.begin(), ops.end(),
                                        [](const std::string& l) { return l.find("AUTOFERT") != std::string::npos; });
    if (c.auto_fert) {
      EXPECT_GT(autofert, 20) << "the case applies fertiliser automatically";
    }
  }
}

}  // namespace
}  // namespace velk_e2e
