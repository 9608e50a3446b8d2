// Runs of the example on its real files with a dated deposition series whose months all differ:
// the second pass of the two-pass mode repeats the first line for line, and skip years change no
// simulated day, only which days are printed.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/e2e_support.hpp"

namespace velk_e2e {
namespace {

class DatedDeposition : public WatershedRun {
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

  // The data lines of a result file: those starting with `head`.
  std::vector<std::string> data(const std::string& name, const std::string& head) const {
    std::vector<std::string> out;
    for (const std::string& l : lines(name))
      if (l.rfind(head, 0) == 0) out.push_back(l);
    return out;
  }

  // The data lines of an HRU file.
  std::vector<std::string> hru_days(const std::string& name) const {
    const std::vector<std::string> all = lines(name);
    if (all.size() < kHeaderLines) return {};
    return std::vector<std::string>(all.begin() + static_cast<long>(kHeaderLines), all.end());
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
  const std::vector<std::string> reach = data("output.rch", "REACH "), hru = hru_days("output.hru");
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
  const std::vector<std::string> hru2 = hru_days("output2.hru");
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

}  // namespace
}  // namespace velk_e2e
