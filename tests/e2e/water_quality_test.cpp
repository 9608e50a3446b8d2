// Water quality from field to outlet in the example: reach 1 hands on the nitrogen, phosphorus
// and pesticide that its subbasin brings, changed only by what the kinetics and the pesticide
// processes can do; "output.wql" carries a line per reach and day; the run summary closes with
// the pesticide balance of each pesticide.
#include <algorithm>
#include <map>

#include "e2e/e2e_support.hpp"

namespace velk_e2e {
namespace {

class WaterQuality : public WatershedRun {
 protected:
  // Sums over the run of reach r's daily values, by heading label.
  std::map<std::string, double> reach_sums(int32_t r) const {
    const std::vector<std::string> rch = lines("output.rch");
    EXPECT_GT(rch.size(), 9u);
    const std::vector<std::string> labels = labels_at(rch.at(8), 38, 12, 46);
    std::map<std::string, double> sums;
    int days = 0;
    for (std::size_t i = 9; i < rch.size(); ++i) {
      const std::string& l = rch[i];
      if (integer(field(l, 7, 4)) != r) continue;
      ++days;
      const std::vector<Printed> v = values_at(l, 38, std::vector<int>(46, 12));
      for (std::size_t k = 0; k < labels.size(); ++k) {
        EXPECT_TRUE(v[k].ok) << labels[k] << " on line " << i + 1;
        sums[labels[k]] += v[k].value;
      }
    }
    EXPECT_EQ(days, 1461);
    return sums;
  }
  // Reach r's value under `label` on its last daily line less that on its first.
  double reach_change(int32_t r, const std::string& label) const {
    const std::vector<std::string> rch = lines("output.rch");
    const std::vector<std::string> labels = labels_at(rch.at(8), 38, 12, 46);
    const auto k = static_cast<std::size_t>(std::find(labels.begin(), labels.end(), label) - labels.begin());
    double first = 0.0, last = 0.0;
    bool seen = false;
    for (std::size_t i = 9; i < rch.size(); ++i) {
      if (integer(field(rch[i], 7, 4)) != r) continue;
      last = values_at(rch[i], 38, std::vector<int>(46, 12)).at(k).value;
      if (!seen) first = last;
      seen = true;
    }
    return last - first;
  }
};

TEST_F(WaterQuality, ReachBudgetsCloseWithEvaporationTakingNoSolute) {
  copy_example();
  for (const CioEdit& e : every_column_and_hru(1, false)) replace_line("file.cio", e.line, e.text);
  replace_line("basin.bsn", 63, "0");  // mixing only
  for (const char* rte : {"reach1.rte", "reach2.rte"}) replace_line(rte, 7, "0.0");  // no bed loss
  const RunResult run_result = run();
  ASSERT_EQ(run_result.status, 0) << run_result.error;
  for (int32_t r = 1; r <= 2; ++r) {
    SCOPED_TRACE(r);
    std::map<std::string, double> s = reach_sums(r);
    EXPECT_GT(s["EVAPcms"], 0.0);
    const double n_in = s["ORGN_INkg"] + s["NO3_INkg"] + s["NH4_INkg"] + s["NO2_INkg"];
    const double n_out = s["ORGN_OUTkg"] + s["NO3_OUTkg"] + s["NH4_OUTkg"] + s["NO2_OUTkg"];
    EXPECT_NEAR(n_out, n_in, 5e-4 * n_in);
    const double p_in = s["ORGP_INkg"] + s["MINP_INkg"];
    EXPECT_NEAR(s["ORGP_OUTkg"] + s["MINP_OUTkg"], p_in, 5e-4 * p_in);
    // the pesticide leaves, reacts, volatilises, decays in or is buried below the bed, or stays
    const double pest_in = s["SOLPST_INmg"] + s["SORPST_INmg"];
    const double pest_gone = s["SOLPST_OUTmg"] + s["SORPST_OUTmg"] + s["REACTPSTmg"] + s["VOLPSTmg"] +
                             s["REACBEDPSTmg"] + s["BURYPSTmg"] + reach_change(r, "BED_PSTmg");
    EXPECT_GT(s["REACTPSTmg"], 0.0);
    EXPECT_NEAR(pest_gone, pest_in, 5e-4 * pest_in);
  }
}

TEST_F(WaterQuality, ReachOneHandsOnWhatItsInflowBringsChangedOnlyByTheKinetics) {
  copy_example();
  for (const CioEdit& e : every_column_and_hru(1, false)) replace_line("file.cio", e.line, e.text);
  replace_line("file.cio", 80, "1");  // "output.wql"
  const RunResult run_result = run();
  ASSERT_EQ(run_result.status, 0) << run_result.error;
  std::map<std::string, double> s = reach_sums(1);

  // Nitrogen: nitrate leaves, never more than all the nitrogen that entered plus what the
  // benthic ammonium source of the reach bed can add (0.5 mg/m2/day, at most 1.6 times that in
  // warm water, over 8.5 m x 7.8 km for 1461 days).
  const double benthic_n = 0.5 * 1.6 * 8.5 * 7800.0 * 1461.0 / 1.0e6;
  const double n_in = s["ORGN_INkg"] + s["NO3_INkg"] + s["NH4_INkg"] + s["NO2_INkg"] + 0.08 * 1000.0 / 50.0 * s["CHLA_INkg"];
  const double n_out = s["ORGN_OUTkg"] + s["NO3_OUTkg"] + s["NH4_OUTkg"] + s["NO2_OUTkg"] + 0.08 * 1000.0 / 50.0 * s["CHLA_OUTkg"];
  EXPECT_GT(s["NO3_INkg"], 100.0);
  EXPECT_GT(s["NO3_OUTkg"], 0.1 * s["NO3_INkg"]);
  EXPECT_LE(s["NO3_OUTkg"], n_in + benthic_n);
  EXPECT_LE(n_out, n_in + benthic_n);
  EXPECT_GT(n_out, 0.5 * n_in);  // settling takes a share, not the bulk
  const double benthic_p = 0.05 * 1.6 * 8.5 * 7800.0 * 1461.0 / 1.0e6;
  const double p_in = s["ORGP_INkg"] + s["MINP_INkg"] + 0.015 * 1000.0 / 50.0 * s["CHLA_INkg"];
  const double p_out = s["ORGP_OUTkg"] + s["MINP_OUTkg"] + 0.015 * 1000.0 / 50.0 * s["CHLA_OUTkg"];
  EXPECT_GT(p_out, 0.0);
  EXPECT_LE(p_out, p_in + benthic_p);
  EXPECT_GT(s["DISOX_OUTkg"], 0.0);

  // The routed pesticide: what enters leaves, reacts, volatilises, is buried or decays in the
  // bed, or stays in the bed. The transmission loss takes its share at the reach's concentration
  // and the bank's return flow brings it back at the concentration of its day, as for nitrogen
  // and phosphorus: the budget closes to what the bank holds back or lends (0.16 % here).
  const double pest_in = s["SOLPST_INmg"] + s["SORPST_INmg"];
  const double pest_gone = s["SOLPST_OUTmg"] + s["SORPST_OUTmg"] + s["REACTPSTmg"] + s["VOLPSTmg"] +
                           s["REACBEDPSTmg"] + s["BURYPSTmg"] + reach_change(1, "BED_PSTmg");
  EXPECT_GT(s["SOLPST_OUTmg"], 0.0);
  EXPECT_GT(s["REACTPSTmg"], 0.0);
  EXPECT_GT(s["TLOSScms"], 0.01 * s["FLOW_INcms"]);  // the example's reaches lose water to their beds
  EXPECT_NEAR(pest_gone, pest_in, 0.005 * pest_in);

  // One "output.wql" line per reach and day after the heading; saturation within its table.
  const std::vector<std::string> wql = lines("output.wql");
  ASSERT_EQ(wql.size(), 1u + 2u * 1461u);
  for (std::size_t i = 1; i < wql.size(); i += 97) {
    EXPECT_EQ(wql[i].size(), 278u);
    EXPECT_EQ(wql[i].substr(0, 5), "REACH");
    const Printed sat = printed(field(wql[i], 15 + 17 * 12, 12));
    ASSERT_TRUE(sat.ok) << wql[i];
    EXPECT_TRUE(sat.value == 0.0 || (sat.value > 7.0 && sat.value < 14.7)) << wql[i];
  }
}

TEST_F(WaterQuality, RunSummaryEndsWithThePesticideBalances) {
  copy_example();
  const RunResult run_result = run();
  ASSERT_EQ(run_result.status, 0) << run_result.error;
  const std::vector<std::string> std_lines = lines("output.std");
  std::vector<std::size_t> blocks;
  for (std::size_t i = 0; i < std_lines.size(); ++i)
    if (std_lines[i].rfind("AVERAGE ANNUAL PESTICIDE SUMMARY DATA, PESTICIDE #", 0) == 0) blocks.push_back(i);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(std_lines[blocks[0]], "AVERAGE ANNUAL PESTICIDE SUMMARY DATA, PESTICIDE #  1: Atrazine        ");
  EXPECT_EQ(std_lines[blocks[1]], "AVERAGE ANNUAL PESTICIDE SUMMARY DATA, PESTICIDE #  2: Glyphosate      ");
  EXPECT_EQ(blocks[1] + 9, std_lines.size() - 1);
  // applied over four years = decayed and lost over four years + what is left, for each, less
  // what the example's filter strip and impoundments hold back
  for (const std::size_t b : blocks) {
    auto at = [&](std::size_t k) {
      const std::string& l = std_lines[b + k];
      const std::size_t eq = l.find("= ");
      return printed(std::string_view(l).substr(eq + 2, 15)).value;
    };
    const double applied = at(1), decayed = at(2);
    const double lost = at(3) + at(4) + at(5) + at(6);
    const double left = at(8) + at(9);
    EXPECT_GT(applied, 0.0);
    const double accounted = 4.0 * (decayed + lost) + left;
    EXPECT_LE(accounted, 1.001 * 4.0 * applied) << std_lines[b];
    EXPECT_GE(accounted, 0.95 * 4.0 * applied) << std_lines[b];
  }
  // the HRUs that hold pesticides print their loads on runoff days
  const std::vector<std::string> pst = lines("output.pst");
  EXPECT_GT(pst.size(), 20u);
}

}  // namespace
}  // namespace velk_e2e
