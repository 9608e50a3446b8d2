// The river network end to end: the outlet carries the water of every subbasin less what the
// reaches lose, on the example and on a generated tree of many subbasins; add commands hand on
// exactly what they join; a saved outlet hydrograph read back as a daily record in a second run
// reproduces the outlet at the save file's precision.
#include <cstdio>
#include <functional>
#include <map>

#include "e2e/e2e_support.hpp"

namespace velk_e2e {
namespace {

// Run totals per reach from the daily lines of "output.rch" with every column: inflow, outflow,
// evaporation, transmission loss (m3), sediment in and out (t), nitrate in and out (kg).
struct ReachSums {
  double flow_in = 0, flow_out = 0, evaporation = 0, loss = 0, sed_in = 0, sed_out = 0,
         no3_in = 0, no3_out = 0;
};

std::map<int, ReachSums> reach_sums(const std::vector<std::string>& lines) {
  std::map<int, ReachSums> sums;
  for (const std::string& l : lines) {
    if (l.rfind("REACH", 0) != 0) continue;
    const int r = integer(field(l, 6, 5));
    const std::vector<Printed> v = values_at(l, 27, twelve_wide(16));
    ReachSums& s = sums[r];
    s.flow_in += v[1].value * 86400.0;
    s.flow_out += v[2].value * 86400.0;
    s.evaporation += v[3].value * 86400.0;
    s.loss += v[4].value * 86400.0;
    s.sed_in += v[5].value;
    s.sed_out += v[6].value;
    s.no3_in += v[12].value;
    s.no3_out += v[13].value;
  }
  return sums;
}

// Run sums of the 18 values of a save file ("d<n>.sav" or "s<n>.sav"); bacteria, which a day
// line gives per m3 and a step line as counts, are summed as counts.
std::vector<double> saved_sums(const std::vector<std::string>& lines, bool steps) {
  std::vector<double> sums(18, 0.0);
  for (std::size_t i = 6; i < lines.size(); ++i) {
    const std::vector<Printed> v = values_at(lines[i], 14, twelve_wide(18));
    for (std::size_t k = 0; k < 18; ++k)
      sums[k] += (!steps && (k == 13 || k == 14)) ? v[k].value * v[0].value : v[k].value;
  }
  return sums;
}

double relative(double a, double b) { return std::fabs(a - b) / std::max(std::fabs(b), 1e-30); }

class RiverNetworkRun : public WatershedRun {
 protected:
  // Every reach column on daily lines, and mixing of nutrients (no in-stream kinetics).
  void daily_every_reach_column() const {
    replace_line("file.cio", cio::kPrintCode, "1");
    replace_line("file.cio", cio::kReachColumns, all_entries());
    replace_line("basin.bsn", 63, "0");
  }
  void run_to_end() const {
    const RunResult r = run();
    ASSERT_EQ(r.status, 0) << r.console << r.error;
    EXPECT_NE(read_text(file("fin.fin")).find("Execution successful"), std::string::npos);
  }
  // Line `before` of "watershed.fig" (the finish line) gets `extra` lines put in front of it.
  void insert_commands(const std::vector<std::string>& extra) const {
    std::vector<std::string> fig = lines("watershed.fig");
    std::size_t end = 0;
    while (end < fig.size() && trimmed(fig[end]) != "0") ++end;
    fig.insert(fig.begin() + static_cast<std::ptrdiff_t>(end), extra.begin(), extra.end());
    std::ofstream out(file("watershed.fig"), std::ios::binary | std::ios::trunc);
    for (const std::string& l : fig) out << l << '\n';
  }
  // Line `after` (from 1) of "watershed.fig" gets `extra` lines after it.
  void insert_commands_after(int after, const std::vector<std::string>& extra) const {
    std::vector<std::string> fig = lines("watershed.fig");
    fig.insert(fig.begin() + after, extra.begin(), extra.end());
    std::ofstream out(file("watershed.fig"), std::ios::binary | std::ios::trunc);
    for (const std::string& l : fig) out << l << '\n';
  }
  // A transfer out of reach 1 (storage 3) after its route command: rule 1 a fraction, rule 3 at
  // most `amount` m3 a day; `to_reservoir` sends it to reservoir `destination`.
  void transfer_from_reach_1(bool to_reservoir, int destination, int rule, const std::string& amount) const {
    char line[80];
    std::snprintf(line, sizeof line, "%16d%6d%6d%6d%6d%6s%9d%3d", 4, 0, 1, to_reservoir ? 2 : 0,
                  destination, amount.c_str(), rule, 1);
    insert_commands_after(8, {line, "             1  12   3"});
  }
  // Save commands at the end of the day for each storage: file "d<n>.sav" one line a day,
  // "s<n>.sav" one line a step.
  void save_days_and_steps(const std::vector<int>& stores) const {
    std::vector<std::string> extra;
    int n = 0;
    for (int store : stores)
      for (int steps = 0; steps <= 1; ++steps) {
        char line[80];
        std::snprintf(line, sizeof line, "%16d%6d%6d%6d%6d", 9, store, ++n, steps, 0);
        extra.push_back(line);
        extra.push_back("          " + std::string(steps ? "s" : "d") + std::to_string(store) + ".sav");
      }
    insert_commands(extra);
  }
  // What reservoir 1 keeps of what it takes in: its inflow less its outflow on the daily lines.
  double reservoir_kept() const {
    double kept = 0.0;
    for (const std::string& l : lines("output.rsv"))
      if (l.rfind("RES   ", 0) == 0) {
        const std::vector<Printed> v = values_at(l, 20, twelve_wide(3));
        kept += (v[1].value - v[2].value) * 86400.0;
      }
    return kept;
  }
  // The outlet's outflow against what the subbasins hand over less the reaches' evaporation and
  // deep transmission losses (a deep share of `deep`), relative to the latter; the rest is the
  // change of reach and bank storage.
  // `retained` is what reservoirs on the way keep or lose of the water they take in.
  static double outlet_gap(const std::map<int, StoreSums>& stores,
                           const std::map<int, ReachSums>& reaches, int outlet, double deep,
                           double retained = 0.0) {
    double handed = -retained;
    for (const auto& [n, s] : stores)
      if (s.code == 1) handed += s.v[0];
    double lost = 0.0;
    for (const auto& [r, s] : reaches) lost += s.evaporation + deep * s.loss;
    EXPECT_GT(handed, 0.0);
    return (reaches.at(outlet).flow_out - (handed - lost)) / (handed - lost);
  }
  // The gap under 0.5 % of the water.
  static void expect_outlet_balance(const std::map<int, StoreSums>& stores,
                                    const std::map<int, ReachSums>& reaches, int outlet, double deep,
                                    double retained = 0.0) {
    EXPECT_LT(std::fabs(outlet_gap(stores, reaches, outlet, deep, retained)), 0.005);
    // Every reach but the outlet hands its water on: the outlet carries more than any other.
    const double out = reaches.at(outlet).flow_out;
    for (const auto& [r, s] : reaches)
      if (r != outlet) {
        EXPECT_LT(s.flow_out, out) << r;
      }
  }
};

TEST_F(RiverNetworkRun, ExampleOutletCarriesBothSubbasins) {
  copy_example();
  daily_every_reach_column();
  run_to_end();
  const std::map<int, StoreSums> stores = hyd_sums(lines("hyd.out"));
  const std::map<int, ReachSums> reaches = reach_sums(lines("output.rch"));
  // Storages: 1, 2 subbasins; 6 the reservoir below subbasin 2; 3 reach 1; 4 = 3 + 6 (add); 5
  // reach 2, the outlet.
  ASSERT_EQ(stores.size(), 6u);
  for (int k = 0; k < 5; ++k)
    EXPECT_LT(relative(stores.at(4).v[k], stores.at(3).v[k] + stores.at(6).v[k]), 1e-3) << k;
  // Reach 2 takes in what reach 1 and the reservoir hand over, water, sediment and nitrate.
  const ReachSums& r1 = reaches.at(1);
  const ReachSums& r2 = reaches.at(2);
  EXPECT_LT(relative(r2.flow_in, r1.flow_out + stores.at(6).v[0]), 2e-3);
  EXPECT_LT(relative(r2.sed_in, r1.sed_out + stores.at(6).v[1]), 2e-3);
  EXPECT_LT(relative(r2.no3_in, r1.no3_out + stores.at(6).v[4]), 2e-3);
  EXPECT_GT(r2.flow_out, r1.flow_out);
  // The reservoir keeps the change of its storage and loses its evaporation and seepage.
  expect_outlet_balance(stores, reaches, 2, 0.0, stores.at(2).v[0] - stores.at(6).v[0]);
  // Nitrate is only mixed in the reaches: the outlet's loss of it is that of its water, less the
  // water that evaporates, which leaves its nitrate behind.
  const double water_kept =
      (r2.flow_out + r1.evaporation + r2.evaporation) / (stores.at(1).v[0] + stores.at(6).v[0]);
  const double nitrate_kept = r2.no3_out / (stores.at(1).v[4] + stores.at(6).v[4]);
  EXPECT_NEAR(nitrate_kept, water_kept, 0.005);
  // Sediment leaves the outlet no faster than reach 1 and the reservoir bring it.
  EXPECT_LT(r2.sed_out, stores.at(1).v[1] + stores.at(6).v[1]);
  EXPECT_GT(r2.sed_out, 0.0);
}

// Four years, so that the water the twenty empty reaches and their banks take up at the start
// is a small part of what passes.
TEST_F(RiverNetworkRun, TreeOfTwentySubbasinsDeliversToItsOutlet) {
  const std::string command = "python3 '" VELK_SOURCE_DIR "/bench/make_watershed.py' '" +
                              run_dir().string() + "' --hrus 100 --years 4 >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  daily_every_reach_column();
  run_to_end();
  const std::map<int, StoreSums> stores = hyd_sums(lines("hyd.out"));
  const std::map<int, ReachSums> reaches = reach_sums(lines("output.rch"));
  ASSERT_EQ(reaches.size(), 20u);
  expect_outlet_balance(stores, reaches, 1, 0.0);
}

// The tree with half of reach 20 sent to reach 19 and the third HRU of subbasin 2 as a lowland
// unit, by day and on hourly steps: its outlet carries what the subbasins hand over within
// 0.5 %, as closely as the tree without them does.
TEST_F(RiverNetworkRun, TreeWithATransferAndLandscapeUnitsDeliversToItsOutlet) {
  for (bool hourly : {false, true}) {
    double gaps[2] = {};
    for (int features = 0; features <= 1; ++features) {
      SCOPED_TRACE(std::string(hourly ? "hourly" : "daily") + (features ? ", with both" : ", plain"));
      fs::remove_all(run_dir());
      const std::string command = "python3 '" VELK_SOURCE_DIR "/bench/make_watershed.py' '" +
                                  run_dir().string() + "' --hrus 100 --years 4 >/dev/null";
      ASSERT_EQ(std::system(command.c_str()), 0);
      daily_every_reach_column();
      if (hourly) switch_to_subdaily_steps();
      if (features) {
        ASSERT_EQ(trimmed(lines("watershed.fig").at(40)), "2    21    20    20    20");
        insert_commands_after(42, {"               4     0    20     0    19 0.500        1  1",
                                   "             1  12  21"});
        std::vector<std::string> sub = lines("000020000.sub");
        ASSERT_EQ(sub.at(65).rfind("000020003.hru", 0), 0u);
        sub[65] = sub[65].substr(0, 104) + "     1";
        std::ofstream out(file("000020000.sub"), std::ios::binary | std::ios::trunc);
        for (const std::string& l : sub) out << l << '\n';
      }
      run_to_end();
      const std::map<int, ReachSums> reaches = reach_sums(lines("output.rch"));
      ASSERT_EQ(reaches.size(), 20u);
      gaps[features] = outlet_gap(hyd_sums(lines("hyd.out")), reaches, 1, 0.0);
    }
    EXPECT_LT(std::fabs(gaps[1]), 0.005) << (hourly ? "hourly" : "daily");
    EXPECT_NEAR(gaps[1], gaps[0], 5e-4) << (hourly ? "hourly" : "daily");
  }
}

// Landscape units in the second subbasin: its pasture HRU is the lowland that the other two
// HRUs' water crosses. The subbasin hands on the sum of its routed units, which carries water,
// sediment and nutrients of the same order as the subbasin without units.
TEST_F(RiverNetworkRun, SecondSubbasinWithLandscapeUnitsHandsItsWaterOn) {
  copy_example();
  run_to_end();
  const std::map<int, StoreSums> plain = hyd_sums(lines("hyd.out"));
  copy_example();
  code_pasture2_lowland();
  run_to_end();
  const std::map<int, StoreSums> units = hyd_sums(lines("hyd.out"));
  // The four storages of subbasin 2's units, after the configuration's own (code 0 in
  // "hyd.out"), in order: upland, lowland, upland across the lowland, their sum.
  std::vector<int> unit;
  for (const auto& [n, s] : units)
    if (s.code == 0) unit.push_back(n);
  ASSERT_EQ(unit.size(), 4u);
  for (int k = 0; k < 5; ++k) {
    EXPECT_DOUBLE_EQ(units.at(2).v[k], units.at(unit[3]).v[k]) << k;
    EXPECT_GT(units.at(2).v[k], 0.5 * plain.at(2).v[k]) << k;
    EXPECT_LT(units.at(2).v[k], 1.5 * plain.at(2).v[k]) << k;
  }
  // What crosses the lowland comes out of it or stays with its HRU.
  EXPECT_LE(units.at(unit[2]).v[0], units.at(unit[0]).v[0]);
  EXPECT_GT(units.at(unit[2]).v[0], 0.0);
  // Subbasin 1 is untouched.
  EXPECT_DOUBLE_EQ(units.at(1).v[0], plain.at(1).v[0]);
}

// A transfer to reach 2, a transfer to the reservoir and landscape units in subbasin 2, each by
// day and on hourly steps: the outlet carries what the subbasins hand over less what the
// reservoir keeps and the reaches lose, and on hourly steps the steps of every storage they
// touch add up to its day, water and each load.
TEST_F(RiverNetworkRun, TransfersAndLandscapeUnitsCloseTheOutletByDayAndOnHourlySteps) {
  // The storages each feature writes: 2 subbasin 2, 3 reach 1, 5 the outlet, 6 the reservoir.
  const struct {
    const char* name;
    std::function<void()> apply;
    std::vector<int> stores;
  } features[] = {
      {"half of reach 1 to reach 2", [&] { transfer_from_reach_1(false, 2, 1, "0.500"); }, {3, 5}},
      {"reach 1 to the reservoir, at most 5000 m3 a day",
       [&] { transfer_from_reach_1(true, 1, 3, "5000."); }, {3, 5, 6}},
      {"landscape units in subbasin 2", [&] { code_pasture2_lowland(); }, {2, 5, 6}},
  };
  for (bool hourly : {false, true}) {
    copy_example();
    daily_every_reach_column();
    if (hourly) switch_to_subdaily_steps();
    run_to_end();
    const std::map<int, ReachSums> plain = reach_sums(lines("output.rch"));
    for (const auto& f : features) {
      SCOPED_TRACE(std::string(f.name) + (hourly ? ", hourly" : ", daily"));
      copy_example();
      daily_every_reach_column();
      if (hourly) switch_to_subdaily_steps();
      f.apply();
      if (hourly) save_days_and_steps(f.stores);
      run_to_end();
      const std::map<int, StoreSums> hyd = hyd_sums(lines("hyd.out"));
      const std::map<int, ReachSums> reaches = reach_sums(lines("output.rch"));
      expect_outlet_balance(hyd, reaches, 2, 0.0, reservoir_kept());
      if (f.name[0] == 'h') {  // half of reach 1's outflow leaves it
        EXPECT_LT(relative(reaches.at(1).flow_out, 0.5 * plain.at(1).flow_out), 1e-3);
        EXPECT_LT(relative(reaches.at(2).flow_in, plain.at(2).flow_in), 1e-3);
      }
      if (!hourly) continue;
      for (int store : f.stores) {
        const std::vector<double> day = saved_sums(lines("d" + std::to_string(store) + ".sav"), false);
        const std::vector<double> step = saved_sums(lines("s" + std::to_string(store) + ".sav"), true);
        ASSERT_GT(day[0], 1e6) << store;
        for (std::size_t k = 0; k < 18; ++k)
          EXPECT_NEAR(step[k], day[k], 1e-3 * std::fabs(day[k]) + 1e-3) << "storage " << store << " value " << k;
      }
    }
  }
}

// Landscape units that route nothing across the lowland (the subbasin command's switches off)
// hand on what the subbasin hands on without units, every value of the storage: water exactly,
// the loads (pesticide dissolved and sorbed, organic P, CBOD and oxygen included) within 1 %; on
// hourly steps too, by day and step by step (the pond's trapping and the town's wash-off on the
// steps included).
TEST_F(RiverNetworkRun, LandscapeUnitsThatRouteNothingHandOnTheSubbasinsColumn) {
  for (bool hourly : {false, true}) {
  SCOPED_TRACE(hourly ? "hourly" : "by day");
  std::vector<double> sums[2], steps[2];
  for (int units = 0; units <= 1; ++units) {
    copy_example();
    if (hourly) switch_to_subdaily_steps();
    if (units == 1) {
      code_pasture2_lowland();
      std::vector<std::string> fig = lines("watershed.fig");
      fig[2].resize(55, ' ');
      fig[2] += "  1  1  1";  // surface, lateral and groundwater parts not routed
      std::ofstream out(file("watershed.fig"), std::ios::binary | std::ios::trunc);
      for (const std::string& l : fig) out << l << '\n';
    }
    save_days_and_steps({2});
    run_to_end();
    sums[units] = saved_sums(lines("d2.sav"), false);
    if (hourly) steps[units] = saved_sums(lines("s2.sav"), true);
  }
  // 1.22e8 mg of dissolved pesticide, 3.3e6 mg sorbed; 9.7e6 and 3.0e5 on hourly steps
  EXPECT_GT(sums[0][11], hourly ? 5.0e6 : 1.0e8);
  EXPECT_GT(sums[0][12], hourly ? 1.5e5 : 3.0e6);
  EXPECT_NEAR(sums[1][0], sums[0][0], 1e-6 * sums[0][0]);
  for (std::size_t k = 1; k < 18; ++k) EXPECT_NEAR(sums[1][k], sums[0][k], 0.01 * sums[0][k]) << k;
  if (!hourly) continue;
  for (std::size_t k = 0; k < 18; ++k) EXPECT_NEAR(steps[1][k], steps[0][k], 0.01 * steps[0][k] + 1e-3) << "step " << k;
  }
}

TEST_F(RiverNetworkRun, SavedOutletReadBackAsDailyRecords) {
  copy_example();
  insert_commands({"               9     5     1     0     0", "          outlet.sav"});
  run_to_end();
  const std::vector<std::string> saved = lines("outlet.sav");
  ASSERT_GT(saved.size(), 700u);  // six header lines, then one line a day for two years
  EXPECT_EQ(saved[5].substr(0, 13), " DAY YEAR HR ");
  const fs::path first = fs::temp_directory_path() / ("velk_outlet_" + std::to_string(getpid()));
  fs::copy_file(file("outlet.sav"), first, fs::copy_options::overwrite_existing);

  // Second run: the saved file feeds storage 6, which is saved again.
  copy_example();
  fs::copy_file(first, file("outlet.sav"));
  fs::remove(first);
  insert_commands({"              10     6     1", "          outlet.sav",
                   "               9     6     2     0     0", "          again.sav"});
  run_to_end();
  const std::vector<std::string> again = lines("again.sav");
  ASSERT_EQ(again.size(), saved.size());
  const std::size_t values = 13 + 18 * 12;  // date and the 18 loads; records carry no temperature
  for (std::size_t i = 6; i < saved.size(); ++i)
    ASSERT_EQ(again[i].substr(0, values), saved[i].substr(0, values)) << "line " << i + 1;
}

// The example on hourly steps with one land device or point load at a time. The check build
// stops a run whose commands hand on step columns that do not add up to their day; the outlet
// carries what the subbasins and the record hand over less the reach losses.
class HourlyRoutingRun : public RiverNetworkRun {
 protected:
  enum class Feed { FarmPond, Wetland, Pothole, DailyRecord, StepRecord, Nothing };

  // Subbasin 1's pond file without its pond; with a wetland on 20 % of each HRU when asked.
  void pond_file_without_pond(bool wetland) const {
    replace_line("sub1.pnd", 3, "0.0");
    if (!wetland) return;
    const std::pair<int, const char*> rows[] = {{29, "0.2"}, {30, "5"},   {31, "5"},  {32, "10"},
                                                {33, "15"},  {34, "5"},   {35, "50"}, {36, "10"},
                                                {37, "0.5"}, {38, "10"},  {39, "10"}, {40, "5.5"},
                                                {41, "5.5"}};
    for (const auto& [line, text] : rows) replace_line("sub1.pnd", line, text);
  }
  // A record of 1 m3/s with 100 and 10 bacteria per m3 joins subbasin 1 above reach 1 (or
  // subbasin 2 above the reservoir): daily lines, or hourly lines each carrying the bacteria of
  // its 3600 m3.
  void record_above(bool hourly_lines, bool reservoir = false) const {
    std::vector<std::string> fig = lines("watershed.fig");
    const std::string from =
        reservoir ? "               3     6     1     2" : "               2     3     1     1     1";
    const std::string to =
        reservoir ? "               3     6     1     8" : "               2     3     1     8     1";
    bool fed = false;
    for (std::string& l : fig)
      if (l == from) {
        l = to;
        fed = true;
      }
    ASSERT_TRUE(fed);
    const std::vector<std::string> extra = {
        hourly_lines ? "               6     7     1" : "              10     7     1",
        "          point.rec", "               5     8     1     7",
        "               9     7     1     1     0", "          point.sav",
        "              14     7     1     1", "          point.con"};
    fig.insert(fig.begin() + (reservoir ? 4 : 6), extra.begin(), extra.end());
    std::ofstream out(file("watershed.fig"), std::ios::binary | std::ios::trunc);
    for (const std::string& l : fig) out << l << '\n';
    std::ofstream rec(file("point.rec"), std::ios::binary | std::ios::trunc);
    for (int k = 0; k < 6; ++k) rec << "point load\n";
    const int lines_per_day = hourly_lines ? 24 : 1;
    const std::string loads =
        hourly_lines ? "0 0 0 3600 0.05 0.1 0.02 0.2 0 0 0.01 0 0 0 0 0 360000 36000 0 0 0\n"
                     : "0 0 86400 1.2 2.4 0.48 4.8 0 0 0.24 0 0 0 0 0 100 10 0 0 0\n";
    for (int d = 0; d < 1462 * lines_per_day; ++d) rec << loads;
  }
  void set_up(Feed feed) const {
    copy_example();
    switch_to_subdaily_steps();
    daily_every_reach_column();
    switch (feed) {
      case Feed::FarmPond: break;
      case Feed::Wetland: pond_file_without_pond(true); break;
      case Feed::Pothole:
        pond_file_without_pond(false);
        replace_line("crop2.hru", 15, "0.3");   // a pothole drains 30 % of the HRU
        replace_line("crop2.hru", 19, "5.0");   // at most 5 mm a day to the tiles
        replace_line("crop2.hru", 20, "50.0");  // holding at most 50 mm
        break;
      case Feed::DailyRecord: record_above(false); break;
      case Feed::StepRecord: record_above(true); break;
      case Feed::Nothing: pond_file_without_pond(false); break;
    }
  }
};

TEST_F(HourlyRoutingRun, EveryDeviceAndRecordHandsOnWhatItsStepsCarry) {
  const std::pair<Feed, const char*> cases[] = {{Feed::FarmPond, "farm pond"},
                                                {Feed::Wetland, "wetland"},
                                                {Feed::Pothole, "pothole"},
                                                {Feed::DailyRecord, "daily record"},
                                                {Feed::StepRecord, "step record"}};
  for (const auto& [feed, name] : cases) {
    SCOPED_TRACE(name);
    set_up(feed);
    ASSERT_NO_FATAL_FAILURE(run_to_end());
    const std::map<int, StoreSums> stores = hyd_sums(lines("hyd.out"));
    const std::map<int, ReachSums> reaches = reach_sums(lines("output.rch"));
    const bool record = feed == Feed::DailyRecord || feed == Feed::StepRecord;
    // 1461 days of 86,400 m3 from the record, as "hyd.out" prints it.
    const double recorded = record ? stores.at(7).v[0] : 0.0;
    if (record) {
      EXPECT_NEAR(recorded, 1461.0 * 86400.0, 1461.0 * 86400.0 * 1e-3);
    }
    // Reach 1 takes in exactly what its inflow storage carries.
    const int inflow = record ? 8 : 1;
    EXPECT_LT(relative(reaches.at(1).flow_in, stores.at(inflow).v[0]), 1e-3);
    EXPECT_LT(relative(reaches.at(1).sed_in, stores.at(inflow).v[1]), 2e-3);
    expect_outlet_balance(stores, reaches, 2, 0.0, stores.at(2).v[0] - stores.at(6).v[0] - recorded);
  }
}

// A wetland or pothole keeps the sediment it traps out of the reach below it: the storage its
// subbasin hands over carries less than the same run without the device.
TEST_F(HourlyRoutingRun, WetlandAndPotholeKeepWhatTheyTrapOutOfTheReaches) {
  set_up(Feed::Nothing);
  run_to_end();
  const std::map<int, StoreSums> plain = hyd_sums(lines("hyd.out"));
  const std::map<int, ReachSums> plain_reaches = reach_sums(lines("output.rch"));
  for (const auto& [feed, subbasin] : {std::pair{Feed::Wetland, 1}, std::pair{Feed::Pothole, 2}}) {
    SCOPED_TRACE(subbasin);
    set_up(feed);
    run_to_end();
    const std::map<int, StoreSums> with = hyd_sums(lines("hyd.out"));
    EXPECT_LT(with.at(subbasin).v[1], 0.9 * plain.at(subbasin).v[1]);
    // The other subbasin is untouched.
    EXPECT_DOUBLE_EQ(with.at(3 - subbasin).v[1], plain.at(3 - subbasin).v[1]);
    if (subbasin == 1) {
      EXPECT_LT(reach_sums(lines("output.rch")).at(1).sed_out, 0.9 * plain_reaches.at(1).sed_out);
    }
  }
}

// The numbers of a save or concentration line: day or year, year or day, step, then the values;
// empty for a heading.
std::vector<double> line_numbers(const std::string& l) {
  std::vector<double> v;
  std::size_t i = 0;
  while (i < l.size()) {
    const std::size_t b = l.find_first_not_of(' ', i);
    if (b == std::string::npos) break;
    const std::size_t e = std::min(l.find(' ', b), l.size());
    const Printed p = printed(std::string_view(l).substr(b, e - b));
    if (!p.ok) return {};
    v.push_back(p.value);
    i = e;
  }
  return v.size() >= 21 ? v : std::vector<double>{};
}

// Bacteria in a step column are the amount in the step's water, in a daily column a
// concentration: a record of 100 per m3 puts 100 x 3600 in each hourly step of 3600 m3, and a
// step's concentration line shows 100 / 1000 = 0.1 per litre; below the reservoir every step
// shows the day's concentration of its inflow, per litre.
TEST_F(HourlyRoutingRun, StepBacteriaAreTheAmountInTheStepsWater) {
  for (const Feed feed : {Feed::DailyRecord, Feed::StepRecord}) {
    set_up(feed);
    insert_commands({"              14     6     2     1", "          below.con",
                     "              14     6     3     0", "          belowday.con"});
    run_to_end();
    std::size_t steps_saved = 0;
    for (const std::string& l : lines("point.sav")) {
      const std::vector<double> v = line_numbers(l);  // day, year, step, the 18 loads
      if (v.empty()) continue;
      EXPECT_NEAR(v[3], 3600.0, 1e-2) << l;
      EXPECT_NEAR(v[3 + 13], 360000.0, 1.0) << l;
      EXPECT_NEAR(v[3 + 14], 36000.0, 0.1) << l;
      ++steps_saved;
    }
    EXPECT_EQ(steps_saved, 1461u * 24u);
    std::size_t checked = 0;
    for (const std::string& l : lines("point.con")) {
      const std::vector<double> v = line_numbers(l);  // year, day, step, flow, ...
      if (v.empty() || !(v[3] > 0.0)) continue;
      EXPECT_NEAR(v[3 + 13], 0.1, 1e-4) << l;
      EXPECT_NEAR(v[3 + 14], 0.01, 1e-5) << l;
      ++checked;
    }
    EXPECT_GT(checked, 24u * 300u);
  }
  // Below the reservoir fed by the daily record: the step lines per litre are the daily line's
  // concentration / 1000, and the day's concentration is that of the record diluted by subbasin 2.
  set_up(Feed::Nothing);
  record_above(false, true);
  insert_commands({"              14     6     2     1", "          below.con",
                   "              14     6     3     0", "          belowday.con"});
  run_to_end();
  std::map<std::pair<int, int>, double> day_value;
  for (const std::string& l : lines("belowday.con")) {
    const std::vector<double> v = line_numbers(l);
    if (!v.empty()) day_value[{static_cast<int>(v[0]), static_cast<int>(v[1])}] = v[3 + 13];
  }
  // 1 January is dry in subbasin 2: the record's 100 per m3 pass the reservoir undiluted.
  EXPECT_NEAR(day_value.at({2001, 1}), 100.0, 0.5);
  std::size_t wet = 0;
  for (const std::string& l : lines("below.con")) {
    const std::vector<double> v = line_numbers(l);
    if (v.empty() || !(v[3] > 0.0)) continue;
    const auto it = day_value.find({static_cast<int>(v[0]), static_cast<int>(v[1])});
    ASSERT_NE(it, day_value.end()) << l;
    EXPECT_NEAR(v[3 + 13] * 1000.0, it->second, 2e-3 * it->second + 1e-6) << l;
    if (it->second > 1.0) ++wet;
  }
  EXPECT_GT(wet, 10u);
}

}  // namespace
}  // namespace velk_e2e
