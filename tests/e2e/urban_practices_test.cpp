// The example run on sub-daily steps with a sedimentation-filtration unit below the town: the
// unit is sized and described in "bmp-sedfil.out", and its step lines account for the water and
// sediment it receives. A pipe pond that sizes itself at the outlet reach lets go what the
// reach's lines show, its loads by the water's share.
#include <map>

#include "e2e/e2e_support.hpp"

namespace velk_e2e {
namespace {

class UrbanPracticesRun : public WatershedRun {
 protected:
  // Run totals of the outlet (reach 2) from the daily lines of "output.rch" with every column:
  // outflow (m3), sediment (t), organic N, organic P, nitrate, soluble P (kg), pesticide (mg), and
  // the same of storage 5 (the outlet's column) from "hyd.out".
  std::pair<std::vector<double>, std::vector<double>> outlet_sums() const {
    std::vector<double> reach(8, 0.0), store(8, 0.0);
    for (const std::string& l : lines("output.rch")) {
      if (l.rfind("REACH", 0) != 0 || integer(field(l, 6, 5)) != 2) continue;
      const std::vector<Printed> v = values_at(l, 27, twelve_wide(30));
      const int columns[8] = {2, 6, 9, 11, 13, 19, 27, 29};
      for (int k = 0; k < 8; ++k) reach[k] += v[static_cast<std::size_t>(columns[k])].value;
    }
    reach[0] *= 86400.0;
    for (const std::string& l : lines("hyd.out"))
      if (l.size() >= 80 && integer(field(l, 9, 9)) == 5) {
        const std::vector<Printed> v = values_at(l, 78, twelve_wide(8));
        for (int k = 0; k < 8; ++k) store[k] = v[static_cast<std::size_t>(k)].value;
      }
    return {reach, store};
  }
  // The example on hourly steps with daily reach lines of every column, run without a pond.
  void run_hourly_with_reach_days() const {
    copy_example();
    switch_to_subdaily_steps();
    replace_line("file.cio", cio::kPrintCode, "1");
    replace_line("file.cio", cio::kReachColumns, all_entries());
    const RunResult r = run();
    ASSERT_EQ(r.status, 0) << r.error;
  }
};

TEST_F(UrbanPracticesRun, OutletPondLetsGoWhatTheReachLinesShowItsLoadsWithTheWater) {
  ASSERT_NO_FATAL_FAILURE(run_hourly_with_reach_days());
  const auto [free_reach, free_store] = outlet_sums();
  add_outlet_pipe_pond();
  const RunResult r = run();
  ASSERT_EQ(r.status, 0) << r.error;
  const auto [reach, store] = outlet_sums();
  // the reach's lines show the pond's release, the column the next command gets
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    EXPECT_GT(store[k], 0.0);
    EXPECT_LT(std::fabs(reach[k] - store[k]), 2e-3 * store[k]);
  }
  // the pond holds back water and sediment; what the water carries leaves at the concentration
  // it would have had without the pond (the pond holds what its water holds at the end)
  EXPECT_LT(store[0], 0.995 * free_store[0]);
  EXPECT_LT(store[1], 0.9 * free_store[1]);
  for (int k = 2; k <= 7; ++k) {
    SCOPED_TRACE(k);
    EXPECT_LE(store[k], 1.001 * free_store[k]);
    EXPECT_NEAR(store[k] / store[0], free_store[k] / free_store[0], 0.03 * free_store[k] / free_store[0]);
  }
}

// A pond that seeps 1 mm/h and evaporates 0.9 of the potential evapotranspiration: its losses are
// the reach's, printed with its evaporation and transmission losses, so that the reach's printed
// water balance moves only by what the pond holds at the end.
TEST_F(UrbanPracticesRun, OutletPondLossesArePrintedWithTheReachLosses) {
  // Run totals (m3) of reach 2's inflow, outflow, evaporation and transmission losses.
  auto reach_water = [this] {
    std::vector<double> sums(4, 0.0);
    for (const std::string& l : lines("output.rch")) {
      if (l.rfind("REACH", 0) != 0 || integer(field(l, 6, 5)) != 2) continue;
      const std::vector<Printed> v = values_at(l, 27, twelve_wide(5));
      for (std::size_t k = 0; k < 4; ++k) sums[k] += 86400.0 * v[k + 1].value;
    }
    return sums;
  };
  ASSERT_NO_FATAL_FAILURE(run_hourly_with_reach_days());
  const std::vector<double> free = reach_water();
  add_outlet_pipe_pond("20", "1.0", "0.9");
  const RunResult r = run();
  ASSERT_EQ(r.status, 0) << r.error;
  const std::vector<double> pond = reach_water();
  ASSERT_GT(free[0], 4e7);
  EXPECT_NEAR(pond[0], free[0], 1e-6 * free[0]);
  // the pond seeps 6.2e6 m3 over the four years, 15 % of the reach's inflow; rain on it and its
  // evaporation about cancel
  EXPECT_NEAR(pond[3] - free[3], 6.18e6, 0.05e6);
  EXPECT_NEAR(pond[2] - free[2], 0.0, 0.05e6);
  // what the pond holds at the end: 0.58e6 m3 from its start at 3000 m3, less than it holds full
  // (about 0.9e6 m3 for the outlet's 56 km2); before its losses were printed, 6.8e6 m3
  auto unprinted = [](const std::vector<double>& w) { return w[0] - w[1] - w[2] - w[3]; };
  const double held = unprinted(pond) - unprinted(free);
  EXPECT_GT(held, 0.0);
  EXPECT_LT(held, 1.0e6);
}

TEST_F(UrbanPracticesRun, TownUnitIsSizedAndAccountsForWhatItReceives) {
  copy_example();
  switch_to_subdaily_steps();
  add_town_unit();
  const RunResult r = run();
  ASSERT_EQ(r.status, 0) << r.error;
  const std::vector<std::string> all = lines("bmp-sedfil.out");
  double pond_volume = 0.0;
  bool full = false;
  std::size_t first_step = 0;
  for (std::size_t k = 0; k < all.size() && first_step == 0; ++k) {
    if (all[k].find("Full type sed-fil selected") != std::string::npos) full = true;
    if (pond_volume == 0.0 && all[k].find("Total volume =") != std::string::npos)
      pond_volume = printed(field(all[k], 18, 10)).value;
    if (all[k].find("SFnum") != std::string::npos) first_step = k + 1;
  }
  EXPECT_TRUE(full);
  ASSERT_GT(pond_volume, 0.0);
  ASSERT_GT(first_step, 0u);

  double sums[12] = {};
  std::size_t steps = 0;
  for (std::size_t k = first_step; k < all.size(); ++k) {
    const std::string& l = all[k];
    ASSERT_EQ(l.size(), 5u * 6 + 12u * 12) << l;
    EXPECT_EQ(integer(field(l, 19, 6)), 2);
    const std::vector<Printed> v = values_at(l, 31, std::vector<int>(12, 12));
    for (int c = 0; c < 12; ++c) {
      ASSERT_TRUE(v[static_cast<std::size_t>(c)].ok) << l;
      EXPECT_GE(v[static_cast<std::size_t>(c)].value, 0.0) << l;
      sums[c] += v[static_cast<std::size_t>(c)].value;
    }
    ++steps;
  }
  EXPECT_EQ(steps % 24, 0u);  // whole days of hourly steps
  EXPECT_GT(sums[0], 0.0);
  // the pond lets go at most what it received and could hold
  EXPECT_LE(sums[1] + sums[2], sums[0] + pond_volume);
  EXPECT_LE(sums[4] + sums[5], sums[3] * 1.001 + 1.0);
  // the filter receives what the pond drains, and lets go at most that
  EXPECT_NEAR(sums[6], sums[1], 1e-3 * static_cast<double>(steps));
  EXPECT_LE(sums[7] + sums[8], sums[6] * 1.001 + 1.0);
  EXPECT_LE(sums[10] + sums[11], sums[9] * 1.001 + 1.0);
}

// Half of the town's device-bound runoff to the unit, half to a default-sized
// retention-irrigation basin: each takes from the step series what its lines print, and none
// gives back, pumps or seeps more than it took in and held.
TEST_F(UrbanPracticesRun, TownDevicesLetGoAtMostWhatTheyTookIn) {
  copy_example();
  switch_to_subdaily_steps();
  add_town_unit("0.5", "0.5");
  const RunResult r = run();
  ASSERT_EQ(r.status, 0) << r.error;
  const std::vector<double> unit = device_column_sums(lines("bmp-sedfil.out"), 12);
  const std::vector<double> basin = device_column_sums(lines("bmp-ri.out"), 6);
  // equal shares of one series, without rain of their own: 3.269e6 m3 each over the four years
  EXPECT_NEAR(unit[0], 3.26871e6, 5e3);
  EXPECT_NEAR(basin[0], unit[0], 100.0);
  // the pond drains 3.167e6 m3 into the filter and spills 0.046e6; the filter drains 0.784e6
  // and spills 2.351e6: the unit keeps or evaporates 0.088e6 m3
  EXPECT_NEAR(unit[6], unit[1], 100.0);
  EXPECT_NEAR(unit[1], 3.16653e6, 5e3);
  const double unit_net = unit[0] - unit[2] - unit[7] - unit[8];
  EXPECT_NEAR(unit_net, 0.0884e6, 2e3);
  // the basin pumps 1.843e6 m3 onto the irrigated HRUs and spills nothing; 1.426e6 m3 seep,
  // evaporate or stay (its evaporation goes by the subbasin's potential evapotranspiration of
  // the day before, which the pumping plan knows)
  EXPECT_NEAR(basin[2], 1.84272e6, 5e3);
  const double basin_net = basin[0] - basin[1] - basin[2];
  EXPECT_GT(basin_net, 0.0);
  EXPECT_NEAR(basin_net, 1.42565e6, 5e3);
}

}  // namespace
}  // namespace velk_e2e
