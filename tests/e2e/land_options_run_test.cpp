// Less common land options run on the example, checked from the printed files: a nitrate limit
// of the water yield, a water-body HRU, the residue-and-canopy cover factor, irrigation from the
// aquifers.
#include <cstdio>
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

  // The pastures' management file (HRU 2 of subbasin 1, HRU 5 of subbasin 2) with 25 mm of
  // irrigation on 15 June from source `source` numbered `number` (0: none), before its year ends.
  void irrigate_pastures(int source, int number, const std::string& name = "pasture.mgt") const {
    char op[128];
    std::snprintf(op, sizeof op, " %2d %2d %8.3f %2d %4d %3d %2d %12.5f %6.2f %11.5f %4.2f %6.2f %5.2f%12d", 6,
                  15, 0.0, 2, 0, source, 0, 25.0, 0.0, 0.0, 0.0, 0.0, 0.0, number);
    std::vector<std::string> mgt = lines(name);
    ASSERT_EQ(trimmed(mgt.at(32)), "0");  // line 33 ends the year
    mgt.insert(mgt.begin() + 32, op);
    std::string text;
    for (const std::string& l : mgt) text += l + '\n';
    write_file(name, text);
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

// Before the mend a missing source number was the HRU's own number, read as a subbasin: HRU 2 of
// subbasin 1 drew its 100 mm of four years from subbasin 2's aquifers, and HRU 5 of subbasin 2
// (read as "subbasin 5") got nothing while "output.mgt" printed its irrigation.
TEST_F(LandOptionsRun, AquiferIrrigationWithoutASourceNumberDrawsOnTheHrusOwnSubbasin) {
  copy_example();
  for (const CioEdit& e : annual_all().edits) replace_line("file.cio", e.line, e.text);
  irrigate_pastures(3, 0);
  const RunResult r = run();
  ASSERT_EQ(r.status, 0) << r.error;
  std::vector<std::string> labels;
  double drawn[3] = {}, applied[3] = {};  // m3 of four years, per subbasin 1 and 2
  double pasture_mm[3] = {};
  for (int h = 1; h <= 6; ++h) {
    const int s = h <= 3 ? 1 : 2;
    for (const std::string& l : hru_lines(h, labels)) {
      if (integer(field(l, 30, 5)) < 1000) continue;
      const double km2 = printed(field(l, 35, 10)).value;
      drawn[s] += 1000.0 * km2 * hru_column(l, labels, "SA_IRRmm");
      applied[s] += 1000.0 * km2 * hru_column(l, labels, "IRRmm");
      if (h == 2 || h == 5) pasture_mm[s] += hru_column(l, labels, "IRRmm");
    }
  }
  for (int s : {1, 2}) {
    SCOPED_TRACE("subbasin " + std::to_string(s));
    EXPECT_NEAR(pasture_mm[s], 100.0, 0.002);  // 25 mm in each of the four years
    // the subbasin's aquifers give what its pasture takes (efficiency 1), to the printed digits
    EXPECT_NEAR(drawn[s], applied[s], 0.002 * applied[s]);
  }
  // "output.mgt" names each pasture's own subbasin as the source
  int named = 0;
  for (const std::string& l : lines("output.mgt")) {
    if (l.find("IRRIGATE") == std::string::npos) continue;
    std::istringstream words(l);
    std::vector<std::string> w;
    for (std::string x; words >> x;) w.push_back(x);
    ASSERT_GE(w.size(), 3u) << l;
    EXPECT_EQ(w.back(), w[0] == "00001" ? "1" : "2") << l;
    EXPECT_EQ(w[w.size() - 2], "3") << l;
    ++named;
  }
  EXPECT_EQ(named, 8);
}

// Reservoir 1 lies in subbasin 2: HRU 5's reservoir irrigation without a number is served by it.
TEST_F(LandOptionsRun, AReservoirSourceWithoutANumberIsTheReservoirOfTheHrusSubbasin) {
  copy_example();
  for (const CioEdit& e : annual_all().edits) replace_line("file.cio", e.line, e.text);
  fs::copy_file(file("pasture.mgt"), file("pasture5.mgt"));
  irrigate_pastures(2, 0, "pasture5.mgt");
  std::string sub = read_text(file("sub2.sub"));
  const std::size_t at = sub.find("pasture2.hru pasture.mgt ");
  ASSERT_NE(at, std::string::npos);
  sub.replace(at, 25, "pasture2.hru pasture5.mgt");
  write_file("sub2.sub", sub);
  const RunResult r = run();
  ASSERT_EQ(r.status, 0) << r.error;
  std::vector<std::string> labels;
  double irrigated = 0.0;
  for (const std::string& l : hru_lines(5, labels))
    if (integer(field(l, 30, 5)) > 1000) irrigated += hru_column(l, labels, "IRRmm");
  EXPECT_NEAR(irrigated, 100.0, 0.002);
  int served = 0;
  for (const std::string& l : lines("output.mgt"))
    if (l.find("AUTOIRR") != std::string::npos && l.rfind("00002 0002", 0) == 0) {
      std::istringstream words(l);
      std::vector<std::string> w;
      for (std::string x; words >> x;) w.push_back(x);
      ASSERT_GE(w.size(), 2u) << l;
      EXPECT_EQ(w[w.size() - 2] + " " + w.back(), "2 1") << l;  // reservoir 1
      ++served;
    }
  EXPECT_EQ(served, 4);
}

TEST_F(LandOptionsRun, AnIrrigationSourceThatDoesNotExistStopsWhereItIsRead) {
  struct Case {
    int source, number;
    const char* begins;
  };
  const Case cases[] = {
      {3, 3, "pasture.mgt, line 33: the irrigation source subbasin 3 is out of range (the model holds 1 to 2)"},
      {2, 0, "pasture.mgt, line 33: the irrigation from a reservoir gives no reservoir number, and no "
             "reservoir lies in subbasin 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.begins);
    copy_example();
    irrigate_pastures(c.source, c.number);
    const RunResult r = run();
    EXPECT_EQ(r.status, 1);
    const std::string message = last_line(r.error);
    EXPECT_EQ(message.rfind(c.begins, 0), 0u) << message;
    EXPECT_FALSE(fs::exists(file("fin.fin")));
  }
}

}  // namespace
}  // namespace velk_e2e
