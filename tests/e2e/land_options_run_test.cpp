// Less common land options run on the example, checked from the printed files: a nitrate limit
// of the water yield, a water-body HRU, the residue-and-canopy cover factor.
#include <map>

#include "e2e/basin_balance.hpp"

namespace velk_e2e {
namespace {

class LandOptionsRun : public BasinBalance {
 protected:
  // HRU 3 (the woodland of subbasin 1) as open water: a plant record 6 coded "WATR" and the
  // woodland's management file starting it without growth.
  void make_woodland_water_body() const {
    std::vector<std::string> plants = lines("plant.dat");
    plants.insert(plants.end(), {"6 WATR 6", "0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0",
                                 "0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0",
                                 "0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0",
                                 "   0.000    0   0.000   0.000   0.000   0.000   0.000"});
    std::string text;
    for (const std::string& l : plants) text += l + '\n';
    write_file("plant.dat", text);
    replace_line("forest.mgt", 4, "0");
    replace_line("forest.mgt", 5, "6");
  }

  // The lines of HRU `hru` in "output.hru" (every column) and the labels of its columns.
  std::vector<std::string> hru_lines(int hru, std::vector<std::string>& labels) const {
    const std::vector<std::string> all = lines("output.hru");
    EXPECT_GT(all.size(), kHeaderLines);
    if (all.size() <= kHeaderLines) return {};
    labels = labels_at(all[kHeaderLines - 1], 45, 10, 78);
    std::vector<std::string> mine;
    for (std::size_t i = kHeaderLines; i < all.size(); ++i)
      if (integer(field(all[i], 5, 5)) == hru) mine.push_back(all[i]);
    return mine;
  }

  double sediment_loading() const {
    return report_value(lines("output.std"), "TOTAL SEDIMENT LOADING = ");
  }
};

// Before the mend a limit of 0 capped its group to 0, so a nitrate limit alone took HRU 1's
// sediment from 23.97 to 0.091 t/ha in four years, its organic N from 94.1 to 0.94 and soluble P
// from 0.845 to 0.003 kg/ha, and each nitrate part was set to the whole limit, so lateral and
// ground-water nitrate rose (0.196 to 0.811, 0.251 to 0.892 kg/ha) and capped days left at up to
// 3.97 mg/L against 1.
TEST_F(LandOptionsRun, ANitrateLimitScalesOnlyTheNitrateDownToTheLimit) {
  const char* const unchanged[] = {"SYLDt/ha", "ORGNkg/ha", "ORGPkg/ha", "SEDPkg/ha", "SOLPkg/ha",
                                   "P_GWkg/ha", "WYLDmm"};
  const char* const nitrate[] = {"NSURQkg/ha", "NLATQkg/ha", "NO3GWkg/ha", "TNO3kg/ha"};
  for (bool hourly : {false, true}) {
    SCOPED_TRACE(hourly ? "hourly" : "by day");
    std::vector<std::string> labels;
    std::vector<std::string> free_lines, capped_lines;
    for (bool capped : {false, true}) {
      copy_example();
      for (const CioEdit& e : daily_all().edits) replace_line("file.cio", e.line, e.text);
      if (hourly) switch_to_subdaily_steps();
      if (capped) replace_line("crop1.hru", 36, "1.0");  // nitrate at most 1 mg/L
      const RunResult r = run();
      ASSERT_EQ(r.status, 0) << r.error;
      (capped ? capped_lines : free_lines) = hru_lines(1, labels);
    }
    ASSERT_EQ(free_lines.size(), capped_lines.size());
    ASSERT_GT(free_lines.size(), 1000u);
    int capped_days = 0;
    for (std::size_t d = 0; d < free_lines.size(); ++d) {
      const std::string& a = free_lines[d];
      const std::string& b = capped_lines[d];
      for (const char* label : unchanged)
        ASSERT_EQ(hru_column(a, labels, label), hru_column(b, labels, label)) << label << "\n" << b;
      double before = 0.0, after = 0.0;
      for (const char* label : nitrate) {
        const double part = hru_column(b, labels, label);
        ASSERT_LE(part, hru_column(a, labels, label) + 0.0005) << label << " rose\n" << b;
        before += hru_column(a, labels, label);
        after += part;
      }
      // 1 mg/L in w mm of water yield is w / 100 kg/ha; each part is printed to 0.0005 kg/ha
      const double water = hru_column(b, labels, "WYLDmm");
      if (water <= 0.1) continue;
      const double limit = water / 100.0;
      EXPECT_LE(after, limit + 0.002) << b;
      if (before > limit + 0.002) {
        EXPECT_NEAR(after, limit, 0.002) << b;  // a capped day leaves at the limit
        ++capped_days;
      }
    }
    EXPECT_GT(capped_days, 20);
  }
}

// Before the mend the open water evaporated 0.7 of its PET every day, rain or none: made a
// water body, HRU 3 took 3,539 mm of rain in four years and gave 4,001 mm of ET and 2,872 mm of
// yield, and the basin's ET rose from 579.8 to 637.5 mm a year in a table that could not close.
TEST_F(LandOptionsRun, AWaterBodyGivesOffNoMoreThanItsRain) {
  for (bool hourly : {false, true}) {
    SCOPED_TRACE(hourly ? "hourly" : "by day");
    copy_example();
    for (const CioEdit& e : annual_all().edits) replace_line("file.cio", e.line, e.text);
    if (hourly) switch_to_subdaily_steps();
    make_woodland_water_body();
    const RunResult r = run();
    ASSERT_EQ(r.status, 0) << r.error;
    std::vector<std::string> labels;
    double rain = 0.0, et = 0.0, yield = 0.0;
    int years = 0;
    for (const std::string& l : hru_lines(3, labels)) {
      if (integer(field(l, 30, 5)) < 1000) continue;  // the annual lines
      ++years;
      rain += hru_column(l, labels, "PRECIPmm");
      et += hru_column(l, labels, "ETmm");
      yield += hru_column(l, labels, "WYLDmm");
    }
    ASSERT_EQ(years, 4);
    ASSERT_GT(rain, 3000.0);
    EXPECT_GT(et, 100.0);
    // without a store of its own: rain = ET + yield, to the printed 0.0005 mm of 12 values
    EXPECT_NEAR(et + yield, rain, 0.006) << "ET " << et << ", yield " << yield;
    check_balances(hourly ? 1.0 : 0.0);
  }
}

// Before the mend the residue term took the cover in kg/ha with a coefficient per t/ha, so any
// residue gave C = 1e-10: the basin's sediment fell from 2.417 to 0.072 t/ha a year.
TEST_F(LandOptionsRun, TheResidueAndCanopyCoverFactorKeepsTheSedimentOfThePlantMethod) {
  for (bool hourly : {false, true}) {
    SCOPED_TRACE(hourly ? "hourly" : "by day");
    double loading[2] = {};
    for (int method : {0, 1}) {
      copy_example();
      for (const CioEdit& e : annual_all().edits) replace_line("file.cio", e.line, e.text);
      if (hourly) switch_to_subdaily_steps();
      replace_line("basin.bsn", 100, std::to_string(method));
      const RunResult r = run();
      ASSERT_EQ(r.status, 0) << r.error;
      loading[method] = sediment_loading();
    }
    ASSERT_GT(loading[0], 0.1);
    // the two methods differ in their canopy and plant terms, not by orders of magnitude
    EXPECT_GT(loading[1], 0.2 * loading[0]);
    EXPECT_LT(loading[1], 5.0 * loading[0]);
  }
}

}  // namespace
}  // namespace velk_e2e
