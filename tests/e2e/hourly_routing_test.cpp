// The example's routing commands by day and on hourly steps, read from the printed files as a
// modeller reads them: a structure after reach 1 (the check build stops a run whose steps do not
// add up to their day), reservoirs of outflow methods 4 and 5, a pipe pond at the outlet fed water
// cleaner than its equilibrium concentration, a transfer out of the reservoir in its day lines,
// and the reach pesticide budget with the reaches' transmission losses.
#include <algorithm>
#include <cmath>
#include <map>

#include "e2e/e2e_support.hpp"

namespace velk_e2e {
namespace {

constexpr double kEmergencyVolume = 1.2e6;  // res1.res line 6: 120 x 10^4 m3

// The values of the "RES" lines of a reservoir file, by period (day, month or year) in file order.
struct ReservoirLine {
  int period;
  std::vector<Printed> values;  // the 41 values
};

std::vector<ReservoirLine> reservoir_lines(const std::vector<std::string>& lines) {
  std::vector<ReservoirLine> out;
  for (const std::string& l : lines)
    if (l.rfind("RES   ", 0) == 0) out.push_back({integer(field(l, 16, 4)), values_at(l, 20, twelve_wide(41))});
  return out;
}

class HourlyRouting : public WatershedRun {
 protected:
  // A fresh example printing daily lines with every reach column, by day or on hourly steps.
  void example(bool hourly) const {
    copy_example();
    replace_line("file.cio", cio::kPrintCode, "1");
    replace_line("file.cio", cio::kReachColumns, all_entries());
    if (hourly) switch_to_subdaily_steps();
  }
  void run_ok() const {
    const RunResult r = run();
    ASSERT_EQ(r.status, 0) << r.error << r.console;
    ASSERT_EQ(r.error, "");
  }
  // Inserts `rows` into the routing configuration before its line `before` (from 1).
  void insert_commands(int before, const std::vector<std::string>& rows) const {
    std::vector<std::string> fig = lines("watershed.fig");
    fig.insert(fig.begin() + (before - 1), rows.begin(), rows.end());
    std::ofstream out(file("watershed.fig"), std::ios::binary | std::ios::trunc);
    for (const std::string& l : fig) out << l << '\n';
  }
  // Sums of the daily lines of reach r in "output.rch" by column label (with the label and
  // " bound" their rounding bound), and the change of the bed's pesticide from the first to the
  // last line; with `steps`, of its hourly step lines (print code 3), whose values start six
  // places further on, with the rates as volumes of the day (m3/s x 86400, summed over its steps).
  std::map<std::string, double> reach_sums(int r, bool steps = false) const {
    const std::vector<std::string> rch = lines("output.rch");
    const int at = steps ? 44 : 38;
    std::vector<std::string> labels = labels_at(rch.at(8), at, 12, 52);
    labels.erase(std::find(labels.begin(), labels.end(), std::string()), labels.end());
    const auto bed = static_cast<std::size_t>(std::find(labels.begin(), labels.end(), "BED_PSTmg") - labels.begin());
    const std::size_t length = static_cast<std::size_t>(at - 1) + 12 * labels.size() + 6;
    std::map<std::string, double> sums;
    double first_bed = 0.0, last_bed = 0.0;
    int count = 0;
    for (std::size_t i = kHeaderLines; i < rch.size(); ++i) {
      if (integer(field(rch[i], 7, 4)) != r || rch[i].size() != length) continue;
      const std::vector<Printed> v = values_at(rch[i], at, std::vector<int>(labels.size(), 12));
      for (std::size_t k = 0; k < labels.size(); ++k) {
        const double scale = steps && labels[k].ends_with("cms") ? 1.0 / 24.0 : 1.0;
        sums[labels[k]] += v[k].value * scale;
        sums[labels[k] + " bound"] += v[k].half_unit * scale;
      }
      if (bed < v.size()) last_bed = v[bed].value;
      if (count == 0) first_bed = last_bed;
      ++count;
    }
    EXPECT_EQ(count, steps ? 1461 * 24 : 1461);
    sums["BED_PST change"] = last_bed - first_bed;
    return sums;
  }
  // Subbasin 1's water-use file: 3,000 m3 a day out of reach 1 in every month.
  void use_water_from_reach_one() const {
    const std::string zeros = "       0.0       0.0       0.0       0.0       0.0       0.0\n";
    const std::string use = "       0.3       0.3       0.3       0.3       0.3       0.3\n";
    write_file("sub1.wus", "Water use of subbasin 1\n\n\n" + zeros + zeros + use + use + zeros + zeros + zeros + zeros);
    replace_line("sub1.sub", 35, "sub1.wus");
  }
  // Reservoir 1 releases by outflow method `method`: method 4 at least 0.001 of its principal
  // volume a day and a tenth of the volume above it (10 target days); method 5 over a weir with
  // (V - Vp) / Vp = 0.5 d and C = 2000, `weir_substeps` sub-steps a day; `most` the largest
  // outflow of every month (m3/s, 0 for none).
  void reservoir_method(int method, int weir_substeps = 24, const std::string& most = "0") const {
    replace_line("res1.res", 14, std::to_string(method));
    std::string months;
    for (int m = 0; m < 6; ++m) months += most + " ";
    replace_line("res1.res", 16, months);
    replace_line("res1.res", 18, months);
    std::ofstream out(file("res1.res"), std::ios::binary | std::ios::app);
    out << "0.001\n1.0\n" << weir_substeps << "\n1.0\n1.0\n2000.0\n0\n0.5\n0.0\n";
  }
};

// The structure after reach 1 aerates reach 1's outflow (coefficient 5) on its way to the add
// command; reach 2 reads it. By day reach 2's oxygen out rises 4.4 %; on hourly steps, where
// reach 1 already hands on water near saturation, it must not rise more (it rose 16 % when the
// steps were aerated at 0 C), and the check build's step rule holds on every command.
TEST_F(HourlyRouting, StructureAfterReachOneKeepsStepsAndDayTogether) {
  std::map<bool, double> rise;
  for (bool hourly : {false, true}) {
    SCOPED_TRACE(hourly ? "hourly" : "daily");
    double oxygen[2] = {0.0, 0.0};
    for (bool structure : {false, true}) {
      example(hourly);
      if (structure) {
        replace_line("watershed.fig", 9, "               5     4     7     6");
        insert_commands(9, {"              12     7     3     0     0 5.000"});
      }
      ASSERT_NO_FATAL_FAILURE(run_ok());
      oxygen[structure ? 1 : 0] = reach_sums(2)["DISOX_OUTkg"];
    }
    ASSERT_GT(oxygen[0], 0.0);
    rise[hourly] = oxygen[1] / oxygen[0] - 1.0;
  }
  EXPECT_GT(rise[false], 0.02);
  EXPECT_GE(rise[true], -0.001);
  EXPECT_LE(rise[true], rise[false] + 0.01);
}

// Methods 4 and 5 on hourly steps release by their own rule: the hourly reservoir holds within a
// few percent of the daily one's mean volume and stands above its emergency spillway no more
// often (by steps method 4 stood there on 1,201 of 1,461 days with a mean of 1.29e6 m3).
TEST_F(HourlyRouting, ReservoirMethodsFourAndFiveFollowTheirDailyRuns) {
  for (int method : {4, 5}) {
    SCOPED_TRACE(method);
    double mean[2] = {0.0, 0.0};
    int above[2] = {0, 0};
    for (bool hourly : {false, true}) {
      example(hourly);
      reservoir_method(method);
      ASSERT_NO_FATAL_FAILURE(run_ok());
      const auto days = reservoir_lines(lines("output.rsv"));
      ASSERT_EQ(days.size(), 1461u);
      for (const ReservoirLine& d : days) {
        mean[hourly] += d.values[0].value / 1461.0;
        if (d.values[0].value > kEmergencyVolume) ++above[hourly];
      }
    }
    EXPECT_NEAR(mean[1], mean[0], 0.05 * mean[0]);
    EXPECT_LE(above[1], above[0]);
  }
}

// Method 5 with one weir sub-step a day lets the whole day's weir release go in one step: a month
// maximum of 0.3 m3/s bounds the day's release as by day, not that step's 1/24 of it. Below the
// emergency volume the weir never reaches it, so the largest day's outflow there follows the
// daily run's and the hourly run's without a maximum (it was held to 0.032 m3/s against 0.066 by
// day); no day lets go more than the maximum.
TEST_F(HourlyRouting, WeirWithOneSubStepADayKeepsTheMonthMaximumOfItsDay) {
  std::map<std::string, double> largest;
  for (const auto& [hourly, most] : {std::pair{false, "0.3"}, {true, "0.3"}, {true, "0"}}) {
    const std::string run = std::string(hourly ? "hourly" : "daily") + " max " + most;
    SCOPED_TRACE(run);
    example(hourly);
    reservoir_method(5, 1, most);
    ASSERT_NO_FATAL_FAILURE(run_ok());
    const auto days = reservoir_lines(lines("output.rsv"));
    ASSERT_EQ(days.size(), 1461u);
    const bool limited = std::string(most) != "0";
    double below = 0.0;
    int over = 0;
    for (const ReservoirLine& d : days) {
      if (limited && d.values[2].value > 0.3 + d.values[2].half_unit) ++over;
      if (d.values[0].value <= kEmergencyVolume) below = std::max(below, d.values[2].value);
    }
    EXPECT_EQ(over, 0);
    largest[run] = below;
  }
  ASSERT_GT(largest["daily max 0.3"], 0.05);
  EXPECT_NEAR(largest["hourly max 0.3"], largest["daily max 0.3"], 0.15 * largest["daily max 0.3"]);
  EXPECT_NEAR(largest["hourly max 0.3"], largest["hourly max 0"], 0.05 * largest["hourly max 0"]);
}

// The water of each step of a step save file ("9 o n 1"): its fourth number, after day, year and
// step.
std::vector<double> saved_step_water(const std::vector<std::string>& lines) {
  std::vector<double> water;
  for (const std::string& l : lines) {
    if (!printed(field(l, 6, 4)).ok) continue;  // a title or heading: no year
    const std::vector<Printed> v = values_at(l, 14, {11});
    if (v[0].ok) water.push_back(v[0].value);
  }
  return water;
}

// Method 5 with 24 weir sub-steps a day on hourly steps, one to a step: a month maximum of
// 0.3 m3/s bounds every step, not only the day (the first step let the whole day's maximum go,
// 25,920 m3, and the rest none: 2,791 steps above the rate). The days keep their release: the
// hourly run lets go 1.7 % less than without the maximum (by day 0.1 % more), and 9.4 % less than
// the daily run, as it does without the maximum (7.7 %: the steps' own rain and evaporation).
TEST_F(HourlyRouting, WeirWithASubStepAStepHoldsTheMonthMaximumInEveryStep) {
  std::map<std::string, double> out;
  for (const auto& [hourly, most] : {std::pair{false, "0.3"}, {true, "0.3"}, {true, "0"}}) {
    const std::string run = std::string(hourly ? "hourly" : "daily") + " max " + most;
    SCOPED_TRACE(run);
    example(hourly);
    reservoir_method(5, 24, most);
    insert_commands(7, {"               9     6     1     1", "          res.sav"});
    ASSERT_NO_FATAL_FAILURE(run_ok());
    const bool limited = std::string(most) != "0";
    for (const ReservoirLine& d : reservoir_lines(lines("output.rsv"))) {
      if (limited) {
        EXPECT_LE(d.values[2].value, 0.3 + d.values[2].half_unit);
      }
      out[run] += d.values[2].value * 86400.0;
    }
    if (!hourly || !limited) continue;
    const std::vector<double> steps = saved_step_water(lines("res.sav"));
    ASSERT_EQ(steps.size(), 1461u * 24u);
    int at_rate = 0;
    for (double w : steps) {
      EXPECT_LE(w, 1.00001 * 0.3 * 3600.0);
      if (w > 0.999 * 0.3 * 3600.0) ++at_rate;
    }
    EXPECT_GT(at_rate, 10000);  // the maximum holds the release on many steps
  }
  ASSERT_GT(out["hourly max 0"], 1.0e7);
  EXPECT_NEAR(out["hourly max 0.3"], out["hourly max 0"], 0.03 * out["hourly max 0"]);
  EXPECT_NEAR(out["hourly max 0.3"], out["daily max 0.3"], 0.12 * out["daily max 0.3"]);
}

// A pipe pond whose equilibrium concentration (200 mg/L) lies above what the outlet carries
// settles nothing from that water and creates none: the outlet hands on no more sediment than
// without the pond plus the 0.15 t the pond starts with (3000 m3 at 50 mg/L); it handed on
// 4,486 t against 1,079 t when the pond raised its water to the equilibrium.
TEST_F(HourlyRouting, PipePondFedCleanerWaterThanItsEquilibriumTrapsOrPasses) {
  std::map<std::string, double> sediment;
  for (const std::string& equilibrium : {std::string(), std::string("200"), std::string("0")}) {
    SCOPED_TRACE(equilibrium);
    example(true);
    if (!equilibrium.empty()) add_outlet_pipe_pond(equilibrium);
    ASSERT_NO_FATAL_FAILURE(run_ok());
    sediment[equilibrium] = reach_sums(2)["SED_OUTtons"];
  }
  ASSERT_GT(sediment[""], 100.0);
  EXPECT_LE(sediment["200"], sediment[""] + 0.15);
  EXPECT_LT(sediment["0"], sediment["200"]);  // settling to clear water traps more
}

// The outlet's pipe pond on hourly steps loses water by seepage and gains or loses it with rain
// and evaporation: reach 2's step lines (print code 3) hold the pond's losses of each step, so
// they add up to the day lines of the same run printed by day (print code 1). With the losses in
// the day lines only, the steps summed EVAP 0.215 and TLOSS 1.749 Mm3 against -0.210 and 1.815.
TEST_F(HourlyRouting, PipePondStepLinesAddUpToTheDayLines) {
  std::map<int, std::map<std::string, double>> sums;
  for (int print : {1, 3}) {
    SCOPED_TRACE(print);
    example(true);
    add_outlet_pipe_pond();
    replace_line("file.cio", cio::kPrintCode, std::to_string(print));
    replace_line("file.cio", cio::kReachColumns, "   1   2   3   4   5   6   0   0   0   0   0   0   0   0   0   0   0   0   0   0");
    ASSERT_NO_FATAL_FAILURE(run_ok());
    sums[print] = reach_sums(2, print == 3);
  }
  std::map<std::string, double>& day = sums[1];
  std::map<std::string, double>& steps = sums[3];
  ASSERT_LT(day["EVAPcms"], -0.5);  // the rain on the pond outweighs its evaporation (m3/s summed)
  ASSERT_GT(day["TLOSScms"] - steps["TLOSScms"], -1.0);
  for (const char* label : {"FLOW_INcms", "FLOW_OUTcms", "EVAPcms", "TLOSScms", "SED_INtons", "SED_OUTtons"}) {
    SCOPED_TRACE(label);
    const std::string bound = std::string(label) + " bound";
    EXPECT_NEAR(steps[label], day[label], steps[bound] + day[bound] + 1e-4 * std::fabs(day[label]));
  }
}

// Reach 2's self-sizing pipe pond is sized on the area that drains to reach 2, subbasins 1 and 2
// once each (56.4 km2), whether the reservoir on subbasin 2's water stands in the configuration
// (here not yet operating, so it passes its inflow) or not: the two runs print the same reach
// lines. Without the reservoir the add-then-route layout counted subbasin 2 twice (88.2 km2), and
// reach 2 handed on 1.7 % less water and 3.3 % less sediment.
TEST_F(HourlyRouting, PipePondIsSizedOnTheAreaDrainingToItOnce) {
  std::vector<std::string> reach_lines[2];
  for (bool reservoir : {true, false}) {
    SCOPED_TRACE(reservoir ? "reservoir not yet operating" : "no reservoir");
    example(true);
    add_outlet_pipe_pond();
    if (reservoir) {
      replace_line("res1.res", 4, "2100");
    } else {
      std::vector<std::string> fig = lines("watershed.fig");
      fig.erase(fig.begin() + 4, fig.begin() + 6);  // the reservoir's two lines
      fig.at(6) = "               5     4     3     2";
      write_file("watershed.fig", [&] {
        std::string t;
        for (const std::string& l : fig) t += l + "\n";
        return t;
      }());
    }
    ASSERT_NO_FATAL_FAILURE(run_ok());
    for (const std::string& l : lines("output.rch"))
      if (l.rfind("REACH ", 0) == 0) reach_lines[reservoir].push_back(l);
  }
  ASSERT_EQ(reach_lines[0].size(), 2u * 1461u);
  EXPECT_EQ(reach_lines[0], reach_lines[1]);
  EXPECT_EQ(field(reach_lines[0].at(1), 26, 12), "  0.5640E+02");  // reach 2's printed area
}

// Reach 1's water use, 3,000 m3 a day, takes water with its nitrogen, phosphorus and pesticide,
// which columns 49-52 print when chosen: what reach 1 hands on falls by just what they print (the
// use touches neither the reach's storage nor its concentrations), by day and on hourly steps.
// On steps each step gives up its share of the day's withdrawal in proportion to its outflow:
// the step lines (print code 3) of both reaches add up to their day lines. Taken as an equal share
// from every step, none below 0, the steps gave up less than the day (reach 1's steps carried
// 3.8 % more than its day at 10,000 m3 a day, and reach 2 took in what reach 1 never let go).
TEST_F(HourlyRouting, WithdrawalsArePrintedAndTheirStepsGiveUpWhatTheDayDoes) {
  const char* columns = "   1   2   5   6  43  44  27  29  49  50  51  52   0   0   0   0   0   0   0   0";
  const char* withdrawn[] = {"WTHDRcms", "WTHDR_Nkg", "WTHDR_Pkg", "WTHDR_PSTmg"};
  const char* handed_on[] = {"FLOW_OUTcms", "TOT Nkg", "TOT Pkg", "SOLPST_OUTmg"};
  for (bool hourly : {false, true}) {
    std::map<std::string, double> runs[3];  // reach 1 without and with the use; with, reach 2
    for (int use : {0, 1}) {
      SCOPED_TRACE(std::string(hourly ? "hourly" : "daily") + (use ? ", water use" : ", none"));
      example(hourly);
      replace_line("file.cio", cio::kReachColumns, columns);
      if (use) use_water_from_reach_one();
      ASSERT_NO_FATAL_FAILURE(run_ok());
      runs[use] = reach_sums(1);
      if (use) runs[2] = reach_sums(2);
    }
    std::map<std::string, double>&none = runs[0], &with = runs[1];
    for (const char* label : withdrawn) EXPECT_EQ(none[label], 0.0) << label;
    // at most 3,000 m3 on each of the 1,461 days; on most days reach 1 carries more than that
    EXPECT_LT(with["WTHDRcms"], 1461.0 * 3000.0 / 86400.0 + with["WTHDRcms bound"]);
    EXPECT_GT(with["WTHDRcms"], 0.5 * 1461.0 * 3000.0 / 86400.0);
    for (int q = 0; q < 4; ++q) {
      SCOPED_TRACE(withdrawn[q]);
      std::string out = handed_on[q];
      double gone = with[withdrawn[q]];
      double bound = with[std::string(withdrawn[q]) + " bound"];
      if (q == 3) {  // the pesticide leaves dissolved and sorbed
        gone -= none["SORPST_OUTmg"] - with["SORPST_OUTmg"];
        bound += none["SORPST_OUTmg bound"] + with["SORPST_OUTmg bound"];
      }
      ASSERT_GT(gone, 0.0);
      bound += none[out + " bound"] + with[out + " bound"];
      EXPECT_NEAR(none[out] - with[out], gone, bound + 1e-3 * gone);
    }
    if (!hourly) continue;
    // the same run printing its hourly steps
    example(true);
    replace_line("file.cio", cio::kPrintCode, "3");
    replace_line("file.cio", cio::kReachColumns, columns);
    use_water_from_reach_one();
    ASSERT_NO_FATAL_FAILURE(run_ok());
    for (int r : {1, 2}) {
      SCOPED_TRACE(r);
      std::map<std::string, double> steps = reach_sums(r, true);
      std::map<std::string, double>& day = runs[r];
      for (const char* label : {"FLOW_INcms", "FLOW_OUTcms", "WTHDRcms", "WTHDR_Nkg", "WTHDR_Pkg", "WTHDR_PSTmg"}) {
        const std::string b = std::string(label) + " bound";
        EXPECT_NEAR(steps[label], day[label], steps[b] + day[b] + 1e-4 * std::fabs(day[label])) << label;
      }
    }
  }
}

// At most 2000 m3 a day move out of the reservoir into reach 2 by a transfer placed after the
// reservoir's command: the days' outflow adds up to the year lines' and each year's volume
// change is what the day lines print flowing in and out, by day and on hourly steps.
TEST_F(HourlyRouting, ReservoirDaysAddUpToTheirYearsWithATransferOut) {
  for (bool hourly : {false, true}) {
    SCOPED_TRACE(hourly ? "hourly" : "daily");
    std::vector<ReservoirLine> runs[2];
    for (int print : {1, 0}) {
      example(hourly);
      replace_line("file.cio", cio::kPrintCode, std::to_string(print));
      insert_commands(7, {"               4     2     1     0     2 2000.        3  1",
                          "             1  12   6"});
      ASSERT_NO_FATAL_FAILURE(run_ok());
      runs[print] = reservoir_lines(lines("output.rsv"));
    }
    const std::vector<ReservoirLine>& days = runs[1];
    ASSERT_EQ(days.size(), 1461u);
    int year = integer(lines("file.cio").at(8));
    double volume = 10000.0 * std::stod(lines("res1.res").at(8));
    std::size_t d = 0;
    int years = 0;
    for (const ReservoirLine& y : runs[0]) {
      if (y.period <= 12) continue;
      ASSERT_EQ(y.period, year);
      const int n = leap(year) ? 366 : 365;
      double in = 0.0, out = 0.0, rain = 0.0, losses = 0.0, bound = 0.0;
      for (int k = 0; k < n; ++k, ++d) {
        const auto& v = days.at(d).values;
        in += v[1].value * 86400.0;
        out += v[2].value * 86400.0;
        rain += v[3].value;
        losses += v[4].value + v[5].value;
        bound += (v[1].half_unit + v[2].half_unit) * 86400.0 + v[3].half_unit + v[4].half_unit + v[5].half_unit;
      }
      const double end = days.at(d - 1).values[0].value;
      EXPECT_NEAR(out, y.values[2].value * 86400.0 * n, bound + y.values[2].half_unit * 86400.0 * n) << year;
      EXPECT_NEAR(end, y.values[0].value, days.at(d - 1).values[0].half_unit + y.values[0].half_unit) << year;
      EXPECT_NEAR(end - volume, in - out + rain - losses, bound + 2.0 * days.at(d - 1).values[0].half_unit) << year;
      EXPECT_GT(out, 365.0 * 2000.0);  // the transfer's water is in it
      volume = end;
      ++year;
      ++years;
    }
    EXPECT_EQ(years, 4);
  }
}

// At most 2000 m3 a day move out of the reservoir into reach 2, by a transfer after the
// reservoir's command or before it: what the reservoir's day lines print flowing out, water and
// every load, is what reach 2 takes in beyond reach 1's outflow (the add joins reach 1 and the
// reservoir), by day and on hourly steps. Without the transfer's loads in the day lines the
// reservoir fell 7 % (sediment) to 31 % (ammonium) short by day.
TEST_F(HourlyRouting, ReservoirOutColumnsWithATransferAddUpWithTheReachBelow) {
  struct Load {
    const char* in;   // reach 2's column
    const char* out;  // reach 1's column
    std::size_t column;  // the reservoir line's (from 0)
  };
  const Load loads[] = {{"FLOW_INcms", "FLOW_OUTcms", 2}, {"SED_INtons", "SED_OUTtons", 7},
                        {"ORGN_INkg", "ORGN_OUTkg", 10},  {"ORGP_INkg", "ORGP_OUTkg", 13},
                        {"NO3_INkg", "NO3_OUTkg", 16},    {"NO2_INkg", "NO2_OUTkg", 19},
                        {"NH4_INkg", "NH4_OUTkg", 22},    {"MINP_INkg", "MINP_OUTkg", 25},
                        {"CHLA_INkg", "CHLA_OUTkg", 28}};
  for (bool hourly : {false, true})
    for (int before : {7, 5}) {
      SCOPED_TRACE(std::string(hourly ? "hourly" : "daily") + (before == 7 ? ", after" : ", before"));
      example(hourly);
      insert_commands(before, {"               4     2     1     0     2 2000.        3  1",
                               "             1  12   6"});
      ASSERT_NO_FATAL_FAILURE(run_ok());
      std::vector<double> out(41, 0.0), bound(41, 0.0);
      for (const ReservoirLine& d : reservoir_lines(lines("output.rsv")))
        for (std::size_t c = 0; c < 41; ++c) {
          out[c] += d.values[c].value;
          bound[c] += d.values[c].half_unit;
        }
      auto reach1 = reach_sums(1), reach2 = reach_sums(2);
      for (const Load& l : loads) {
        const double below = reach2[l.in] - reach1[l.out];
        EXPECT_NEAR(out[l.column], below, bound[l.column] + reach2[std::string(l.in) + " bound"] +
                                              reach1[std::string(l.out) + " bound"])
            << l.in;
      }
      // The pesticide in both phases.
      const double pesticide = reach2["SOLPST_INmg"] + reach2["SORPST_INmg"] - reach1["SOLPST_OUTmg"] -
                               reach1["SORPST_OUTmg"];
      double pesticide_bound = bound[38];
      for (const char* c : {"SOLPST_INmg", "SORPST_INmg"}) pesticide_bound += reach2[std::string(c) + " bound"];
      for (const char* c : {"SOLPST_OUTmg", "SORPST_OUTmg"}) pesticide_bound += reach1[std::string(c) + " bound"];
      EXPECT_NEAR(out[38], pesticide, pesticide_bound);
      EXPECT_GT(out[2] * 86400.0, 1461.0 * 2000.0);  // the transfer's water is in it
    }
}

// Half of reach 1's outflow moved into reach 2 by a transfer after reach 1's route that cuts
// storage 6, the reservoir's outflow, before the add reads it: the water leaves storage 6, not
// reach 1, so reach 1 prints what it handed on ("hyd.out", and the run without the transfer),
// and reach 2 takes in what it took without it. Reach 1 printed 5.70e6 m3 against 1.837e7.
TEST_F(HourlyRouting, TransferCuttingAnotherStorageLeavesTheReachItsOutflow) {
  for (bool hourly : {false, true}) {
    SCOPED_TRACE(hourly ? "hourly" : "daily");
    std::map<std::string, double> reach1[2], reach2[2];
    for (bool transfer : {false, true}) {
      example(hourly);
      if (transfer)
        insert_commands(9, {"               4     0     1     0     2 0.500        1  1",
                            "             1  12   6"});
      ASSERT_NO_FATAL_FAILURE(run_ok());
      reach1[transfer] = reach_sums(1);
      reach2[transfer] = reach_sums(2);
      const StoreSums handed_on = hyd_sums(lines("hyd.out")).at(3);
      const double water = reach1[transfer]["FLOW_OUTcms"] * 86400.0;
      EXPECT_NEAR(water, handed_on.v[0], reach1[transfer]["FLOW_OUTcms bound"] * 86400.0 + 1e-5 * water);
      EXPECT_NEAR(reach1[transfer]["SED_OUTtons"], handed_on.v[1],
                  reach1[transfer]["SED_OUTtons bound"] + 1e-5 * handed_on.v[1]);
    }
    for (const char* column : {"FLOW_OUTcms", "SED_OUTtons", "NO3_OUTkg"})
      EXPECT_DOUBLE_EQ(reach1[1][column], reach1[0][column]) << column;
    ASSERT_GT(reach1[0]["FLOW_OUTcms"], 100.0);
    EXPECT_NEAR(reach2[1]["FLOW_INcms"], reach2[0]["FLOW_INcms"], 1e-4 * reach2[0]["FLOW_INcms"]);
  }
}

// With the example's transmission losses (about 3 % of the reaches' water), the pesticide each
// reach receives leaves, reacts, volatilises, decays in or is buried below the bed, or stays in
// the bed, by day and on hourly steps: the bank's return flow brings back what the losses took,
// as it does for nitrogen and phosphorus (the budgets missed 2.5 % when it brought none). What
// the deep share of the losses (half of them here) takes below the bed is booked with the burial,
// and its nitrogen and phosphorus in columns 47 and 48: with it unbooked the reaches accounted
// for 0.962-0.988 of their pesticide and 0.975-0.992 of their nitrogen and phosphorus.
TEST_F(HourlyRouting, ReachPesticideBudgetClosesWithTransmissionLoss) {
  for (const char* deep : {"0", "0.5"}) {
    for (bool hourly : {false, true}) {
      SCOPED_TRACE(std::string(hourly ? "hourly" : "daily") + ", deep share " + deep);
      example(hourly);
      replace_line("basin.bsn", 63, "0");  // in-stream mixing only
      replace_line("basin.bsn", 65, deep);
      // Transmission loss, the pesticide terms, and N and P in, out and gone with the deep share.
      replace_line("file.cio", cio::kReachColumns,
                   "   4  26  27  28  29  30  31  35  36  37   8  12  14  16  43  47  10  18  44  48");
      ASSERT_NO_FATAL_FAILURE(run_ok());
      for (int r = 1; r <= 2; ++r) {
        SCOPED_TRACE(r);
        std::map<std::string, double> s = reach_sums(r);
        EXPECT_GT(s["TLOSScms"], 5.0);  // day rates summed: 7 and 20 m3/s, about 3 % of the inflow
        const double in = s["SOLPST_INmg"] + s["SORPST_INmg"];
        const double gone = s["SOLPST_OUTmg"] + s["SORPST_OUTmg"] + s["REACTPSTmg"] + s["VOLPSTmg"] +
                            s["REACBEDPSTmg"] + s["BURYPSTmg"] + s["BED_PST change"];
        ASSERT_GT(in, 0.0);
        EXPECT_NEAR(gone, in, 0.006 * in);
        const double n_in = s["ORGN_INkg"] + s["NO3_INkg"] + s["NH4_INkg"] + s["NO2_INkg"];
        const double p_in = s["ORGP_INkg"] + s["MINP_INkg"];
        ASSERT_GT(n_in, 0.0);
        ASSERT_GT(p_in, 0.0);
        EXPECT_NEAR(s["TOT Nkg"] + s["TLOSS_Nkg"], n_in, 0.004 * n_in);
        EXPECT_NEAR(s["TOT Pkg"] + s["TLOSS_Pkg"], p_in, 0.004 * p_in);
        if (std::string(deep) == "0") {
          EXPECT_EQ(s["TLOSS_Nkg"] + s["TLOSS_Pkg"], 0.0);
        } else {
          EXPECT_GT(s["TLOSS_Nkg"], 0.005 * n_in);
          EXPECT_GT(s["TLOSS_Pkg"], 0.005 * p_in);
        }
      }
    }
  }
}

}  // namespace
}  // namespace velk_e2e
