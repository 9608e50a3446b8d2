// What a modeller balances from the printed files: by day and on hourly steps, with a
// retention-irrigation basin, a failing septic system and landscape units in turn, the basin water
// table of "output.std" closes, and each subbasin's water and sediment yield in "output.sub" are
// what its storage hands on ("hyd.out").
#include <map>

#include "e2e/basin_balance.hpp"

namespace velk_e2e {
namespace {

// Pass totals of the water (m3) and sediment (t) of each storage in "hyd.out".
std::map<int, std::pair<double, double>> handed_on(const std::vector<std::string>& lines) {
  std::map<int, std::pair<double, double>> sums;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.size() < 102) continue;
    const std::vector<Printed> v = values_at(l, 78, {12, 12});
    sums.emplace(integer(field(l, 9, 9)), std::pair{v[0].value, v[1].value});
  }
  return sums;
}

// Run totals of each subbasin's water yield (m3) and sediment yield (t) from the annual lines of
// "output.sub": the printed mm and t/ha times the subbasin's area.
std::map<int, std::pair<double, double>> printed_yields(const std::vector<std::string>& lines) {
  std::map<int, std::pair<double, double>> sums;
  if (lines.size() <= kHeaderLines) return sums;
  const std::vector<std::string> labels = labels_at(lines[kHeaderLines - 1], 35, 10, 18);
  std::size_t water = labels.size(), sediment = labels.size();
  for (std::size_t k = 0; k < labels.size(); ++k) {
    if (labels[k] == "WYLDmm") water = k;
    if (labels[k] == "SYLDt/ha") sediment = k;
  }
  EXPECT_LT(water, labels.size());
  EXPECT_LT(sediment, labels.size());
  if (water == labels.size() || sediment == labels.size()) return sums;
  for (std::size_t i = kHeaderLines; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.rfind("BIGSUB", 0) != 0 || integer(field(l, 21, 4)) < 1000) continue;  // a year's line
    const double km2 = printed(field(l, 25, 10)).value;
    const std::vector<Printed> v = values_at(l, 35, sub_value_widths(18));
    auto& s = sums[integer(field(l, 7, 4))];
    s.first += v[water].value * km2 * 1000.0;
    s.second += v[sediment].value * km2 * 100.0;
  }
  return sums;
}

// Run totals of the sediment yield (t) of each subbasin's HRUs from the annual lines of
// "output.hru" with every column: the printed t/ha times the HRU's area.
std::map<int, double> hru_sediment(const std::vector<std::string>& lines) {
  std::map<int, double> sums;
  if (lines.size() <= kHeaderLines) return sums;
  const std::vector<std::string> labels = labels_at(lines[kHeaderLines - 1], 45, 10, 78);
  std::size_t sediment = labels.size();
  for (std::size_t k = 0; k < labels.size(); ++k)
    if (labels[k] == "SYLDt/ha") sediment = k;
  EXPECT_LT(sediment, labels.size());
  if (sediment == labels.size()) return sums;
  for (std::size_t i = kHeaderLines; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (integer(field(l, 30, 5)) < 1000) continue;  // a year's line
    const std::vector<Printed> v = values_at(l, 45, hru_value_widths(78));
    sums[integer(field(l, 20, 5))] += v[sediment].value * printed(field(l, 35, 10)).value * 100.0;
  }
  return sums;
}

enum class Practice { None, RetentionBasin, FailingSeptic, LandscapeUnits, DeepShare, Together };

struct Case {
  const char* name;
  Practice practice;
};

class PrintedYields : public BasinBalance {
 protected:
  // The sediment concentration of lateral and ground-water flow of every HRU (mg/L, line 7).
  void set_subsurface_sediment(const char* mg_per_l) const {
    for (const auto& entry : fs::directory_iterator(run_dir()))
      if (entry.path().extension() == ".hru") replace_line(entry.path().filename().string(), 7, mg_per_l);
  }
  void apply(Practice p) const {
    switch (p) {
      case Practice::None:
        break;
      case Practice::RetentionBasin:  // half of the town's device-bound runoff each
        add_town_unit("0.5", "0.5");
        break;
      case Practice::FailingSeptic:  // three persons on a biozone whose biomass clogs it at once
        replace_line("town.sep", 5, "             3.0    | persons served");
        replace_line("town.sep", 12, "            10.0    | biomass density");
        break;
      case Practice::LandscapeUnits:  // pasture2 is the lowland the other HRUs' water crosses
        code_pasture2_lowland();
        break;
      case Practice::DeepShare:  // half the reaches' transmission losses to the deep aquifers
        replace_line("basin.bsn", 65, "0.5");
        break;
      case Practice::Together:  // with 500 mg/L of subsurface sediment, bands 0.5, 0, 0.5 and
                                // half the base flow on steps after the rain
        code_pasture2_lowland();
        replace_line("basin.bsn", 65, "0.5");
        replace_line("basin.bsn", 105, "0.5");
        set_subsurface_sediment("500.0");
        replace_line("sub1.sub", 18, "   200.0   400.0   600.0     0.0     0.0     0.0     0.0     0.0     0.0     0.0");
        replace_line("sub1.sub", 20, "     0.5     0.0     0.5     0.0     0.0     0.0     0.0     0.0     0.0     0.0");
        replace_line("sub1.sub", 24, "-6.0");
        break;
    }
  }
};

// Before the mends, hourly: subbasin 1 printed 1,032 t of sediment where it handed on 721 t,
// subbasin 2 3,116 t against 5,344 t; with the basin its water 14 % above what it handed on, with
// landscape units 50 %; the failing system's effluent was missing from the septic inflow (0.7 of
// 44.9 mm a year), so the basin took in 176 mm more than it reported. With landscape units the
// upland's ground water that recharged the lowland's aquifer was in no term (177 mm of the four
// hourly years, 5.1 % of the precipitation), nor the run-on the lowland's soil kept (18 mm); the
// devices' seepage and evaporation were in no term either (25 and 1.7 mm). With half the reaches'
// transmission losses sent to the deep aquifers, the deep storage rose by 20-21 mm over the four
// years that no recharge term held.
TEST_F(PrintedYields, TheBasinAndEverySubbasinBalanceFromThePrintedFiles) {
  const Case cases[] = {{"plain", Practice::None},
                        {"a retention-irrigation basin", Practice::RetentionBasin},
                        {"a failing septic system", Practice::FailingSeptic},
                        {"landscape units", Practice::LandscapeUnits},
                        {"the deep share of transmission losses", Practice::DeepShare},
                        {"landscape units with the deep share, subsurface sediment and bands", Practice::Together}};
  for (bool hourly : {false, true}) {
    for (const Case& c : cases) {
      // the basin is a practice of the sub-daily steps
      if (c.practice == Practice::RetentionBasin && !hourly) continue;
      SCOPED_TRACE(std::string(c.name) + (hourly ? ", hourly" : ", by day"));
      copy_example();
      for (const CioEdit& e : annual_all().edits) replace_line("file.cio", e.line, e.text);
      if (hourly) switch_to_subdaily_steps();
      apply(c.practice);
      const RunResult r = run();
      ASSERT_EQ(r.status, 0) << r.error;
      if (c.practice == Practice::FailingSeptic) {
        // the failure list gives HRU 6 a failure time, not "No Fail"
        const std::vector<std::string> septic = lines("septic.out");
        ASSERT_FALSE(septic.empty());
        EXPECT_EQ(septic.back().find("No Fail"), std::string::npos) << septic.back();
      }
      // Every balance of the table holds: the devices' seepage and evaporation are in its
      // impounded-water terms, the run-on that the lowland keeps in its surface, lateral and
      // transmission-loss terms and the reaches' deep share in its recharge terms. Hourly, up to 1 mm of runoff is still in the subbasins' unit
      // hydrographs at the end (0.7 mm on the example).
      check_balances(hourly ? 1.0 : 0.0);

      const auto stores = handed_on(lines("hyd.out"));
      const auto yields = printed_yields(lines("output.sub"));
      ASSERT_EQ(yields.size(), 2u);
      for (const auto& [s, y] : yields) {
        ASSERT_TRUE(stores.count(s)) << s;
        const auto& [water, sediment] = stores.at(s);
        ASSERT_GT(water, 1e6) << s;
        ASSERT_GT(sediment, 100.0) << s;
        EXPECT_NEAR(y.first, water, 0.01 * water) << "water of subbasin " << s;
        EXPECT_NEAR(y.second, sediment, 0.01 * sediment) << "sediment of subbasin " << s;
      }
      // Without devices or units between them, the HRUs' printed sediment is what their
      // subbasin hands on: on hourly steps the farm pond's trapping and the town's wash-off are
      // in the HRUs' lines too.
      if (c.practice == Practice::None || c.practice == Practice::FailingSeptic) {
        const auto hrus = hru_sediment(lines("output.hru"));
        ASSERT_EQ(hrus.size(), 2u);
        for (const auto& [s, t] : hrus)
          EXPECT_NEAR(t, stores.at(s).second, 0.01 * stores.at(s).second) << "HRU sediment of subbasin " << s;
      }
    }
  }
}

// Landscape units by day and on hourly steps: the lowland keeps run-on that reaches it after the
// upland's lag, on days the basin generated less runoff than that. Every water field of every day,
// month and year line of the basin table in "output.std" is 0 or more; before the mend the
// surface runoff of 911 of its 1,513 lines by day printed below zero or "-0.00" (lowest -0.23 mm),
// of 114 on hourly steps. What the days cannot take is carried by the simulation alone: with a
// warm-up year the later lines are those of the run without it. The table still closes
// (TheBasinAndEverySubbasinBalanceFromThePrintedFiles).
TEST_F(PrintedYields, LandscapeUnitsPrintNoNegativeBasinFlow) {
  auto table = [this] {
    std::vector<std::string> t;
    for (const std::string& l : lines("output.std"))
      if (l.size() == 158 && l[0] == ' ' && integer(field(l, 1, 5)) >= 1) t.push_back(l);
    return t;
  };
  for (bool hourly : {false, true}) {
    SCOPED_TRACE(hourly ? "hourly" : "by day");
    std::vector<std::string> runs[2];
    for (int skipped : {0, 1}) {
      copy_example();
      if (hourly) switch_to_subdaily_steps();
      code_pasture2_lowland();
      replace_line("file.cio", 60, std::to_string(skipped));
      const RunResult r = run();
      ASSERT_EQ(r.status, 0) << r.error;
      runs[skipped] = table();
    }
    const std::vector<std::string>& all = runs[0];
    EXPECT_EQ(all.size(), 1461u + 48 + 4);
    double surface = 0.0;
    for (const std::string& l : all) {
      // PREC, SURQ, LATQ, GWQ, PERCO, TILEQ, SW, ET, PET, WYLD and SED, each 8 wide
      for (int k = 0; k < 11; ++k)
        EXPECT_EQ(field(l, 6 + 8 * k, 8).find('-'), std::string_view::npos) << "field " << k + 1 << " of: " << l;
      surface += printed(field(l, 14, 8)).value;
    }
    EXPECT_GT(surface, 100.0) << "the basin has surface runoff";
    // the first year's 365 days, 12 months and its year line are the warm-up's
    ASSERT_EQ(runs[1].size() + 365 + 12 + 1, all.size());
    for (std::size_t i = 0; i < runs[1].size(); ++i)
      ASSERT_EQ(runs[1][i], all[i + 365 + 12 + 1]) << "line " << i << " after the warm-up year";
  }
}

// Lateral and ground water carry sediment at the HRUs' concentration: with 500 mg/L in every HRU,
// subbasin 1's subsurface flows carry 0.5 t per mm over each km2 (the LATQGENmm and GW_Qmm columns
// of its annual HRU lines times their areas). By day and on hourly steps reach 1 takes in the
// same share of that beside what it took in without it (the farm pond keeps about 30 %), and its
// subbasin prints what it hands on. Before the mend none of it reached the reach on hourly steps:
// no result file changed.
TEST_F(PrintedYields, SubsurfaceSedimentReachesTheReachByDayAndOnSteps) {
  auto reach_1_sediment_in = [this] {
    double t = 0.0;
    for (const std::string& l : lines("output.rch"))  // the annual lines: SED_IN, the 5th value
      if (l.rfind("REACH    1 ", 0) == 0 && integer(field(l, 21, 5)) > 1000) t += printed(field(l, 86, 12)).value;
    return t;
  };
  auto subsurface_flow_km2mm = [this] {  // subbasin 1's lateral and ground water, mm x km2
    const std::vector<std::string> hru = lines("output.hru");
    const std::vector<std::string> labels = labels_at(hru.at(8), 45, 10, 78);
    double sum = 0.0;
    for (std::size_t i = kHeaderLines; i < hru.size(); ++i) {
      const std::string& l = hru[i];
      if (integer(field(l, 30, 5)) < 1000 || integer(field(l, 20, 5)) != 1) continue;
      sum += printed(field(l, 35, 10)).value *
             (hru_column(l, labels, "LATQGENmm") + hru_column(l, labels, "GW_Qmm"));
    }
    return sum;
  };
  double share[2] = {};
  for (bool hourly : {false, true}) {
    SCOPED_TRACE(hourly ? "hourly" : "by day");
    double sediment[2] = {}, expected = 0.0;
    for (int with : {0, 1}) {
      copy_example();
      for (const CioEdit& e : annual_all().edits) replace_line("file.cio", e.line, e.text);
      if (hourly) switch_to_subdaily_steps();
      set_subsurface_sediment(with ? "500.0" : "0.0");
      const RunResult r = run();
      ASSERT_EQ(r.status, 0) << r.error;
      sediment[with] = reach_1_sediment_in();
      if (with == 1) {
        expected = 0.5 * subsurface_flow_km2mm();
        const auto stores = handed_on(lines("hyd.out"));
        const auto yields = printed_yields(lines("output.sub"));
        ASSERT_TRUE(yields.count(1) && stores.count(1));
        EXPECT_NEAR(yields.at(1).second, stores.at(1).second, 0.01 * stores.at(1).second);
      }
    }
    ASSERT_GT(expected, 1000.0);
    share[hourly] = (sediment[1] - sediment[0]) / expected;
    EXPECT_GT(share[hourly], 0.5) << sediment[0] << " t without, " << sediment[1] << " t with, of " << expected;
    EXPECT_LT(share[hourly], 1.0) << sediment[0] << " t without, " << sediment[1] << " t with, of " << expected;
  }
  EXPECT_NEAR(share[1], share[0], 0.03);
}

}  // namespace
}  // namespace velk_e2e
