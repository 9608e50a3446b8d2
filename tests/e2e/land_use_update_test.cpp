// The example run in two passes with a land-use update on 1 July 2002 that moves land of
// subbasin 1 from its crop HRU to its pasture: both passes start from the land use of the start
// and apply the update on its date, and subbasin 1 keeps its area.
#include <map>

#include "e2e/e2e_support.hpp"

namespace velk_e2e {
namespace {

class LandUseUpdateRun : public WatershedRun {
 protected:
  // The update of 1 July 2002 that moves land of subbasin 1 from its crop HRU to its pasture.
  void write_july_2002_update() {
    std::ofstream lup(file("lup.dat"), std::ios::binary);
    lup << "    1    7    1 2002 lu2002.dat\n    0    0    0    0\n";
    std::ofstream update(file("lu2002.dat"), std::ios::binary);
    update << "shares from July 2002\n1 0.30\n2 0.38\n3 0.32\n4 0.48\n5 0.28\n6 0.24\n";
  }
};

TEST_F(LandUseUpdateRun, EveryPassAppliesTheUpdateOnItsDate) {
  copy_example();
  replace_line("file.cio", 55, "1");  // two passes; the HRU lines of both go to "output2.hru"
  write_july_2002_update();
  const RunResult r = run();
  ASSERT_EQ(r.status, 0) << r.error;
  EXPECT_EQ(r.error, "");

  // the area (E10.5 at 35-44) of each printed HRU, line by line: 1461 days of each pass
  std::map<int, std::vector<double>> area;
  const std::vector<std::string> hru_lines = lines("output2.hru");
  for (std::size_t i = 9; i < hru_lines.size(); ++i) {
    const std::string& l = hru_lines[i];
    if (trimmed(l).empty()) continue;
    const Printed a = printed(field(l, 35, 10));
    ASSERT_TRUE(a.ok) << l;
    area[integer(field(l, 5, 5))].push_back(a.value);
  }
  constexpr std::size_t kDays = 1461;
  constexpr std::size_t kUpdate = 365 + 181;  // 1 July 2002
  ASSERT_EQ(area[1].size(), 2 * kDays);
  for (std::size_t pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass + 1);
    const std::size_t first = pass * kDays;
    const std::vector<double>& crop = area[1];
    const std::vector<double>& pasture = area[2];
    const std::vector<double>& woods = area[3];
    // before the update the shares of the HRU files, after it those of the update file
    EXPECT_NEAR(crop[first + kUpdate - 1] / crop[first], 1.0, 1e-6);
    EXPECT_NEAR(crop[first + kUpdate] / crop[first], 0.30 / 0.46, 1e-4);
    EXPECT_NEAR(pasture[first + kUpdate] / pasture[first], 0.38 / 0.22, 1e-4);
    EXPECT_NEAR(crop[first + kDays - 1], crop[first + kUpdate], 1e-9);
    EXPECT_NEAR(woods[first + kDays - 1], woods[first], 1e-9);
    // the subbasin keeps its area
    EXPECT_NEAR(crop[first] + pasture[first], crop[first + kUpdate] + pasture[first + kUpdate], 1e-3);
  }
}

// Daily lines: on the day the update cuts HRU 1's share from 0.46 to 0.30, its pond's volume
// shrinks with the share and the organic N, nitrate, organic P, mineral P and chlorophyll a it
// holds with it, so that their concentrations go on from the day before (a day's own change is
// a fraction of a per cent; mass kept whole would raise them by 0.46 / 0.30, 53 %).
TEST_F(LandUseUpdateRun, ThePondKeepsItsConcentrationsWhenItsShareIsCut) {
  copy_example();
  replace_line("file.cio", 59, "1");
  write_july_2002_update();
  const RunResult r = run();
  ASSERT_EQ(r.status, 0) << r.error;
  std::string before;
  bool seen = false;
  for (const std::string& l : lines("output.wtr")) {
    if (l.size() < 185 || integer(field(l, 5, 5)) != 1 || field(l, 1, 4) != "SOYB") continue;
    if (!before.empty() && printed(field(l, 35, 10)).value < printed(field(before, 35, 10)).value - 1.0) {
      seen = true;
      EXPECT_NEAR(printed(field(l, 35, 10)).value, 7.380, 0.001);  // 0.30 of 24.6 km2
      for (int k = 0; k < 5; ++k) {
        const double was = printed(field(before, 135 + 10 * k, 10)).value;
        const double is = printed(field(l, 135 + 10 * k, 10)).value;
        EXPECT_NEAR(is, was, 0.02 * was + 0.001) << k << "\n" << before << "\n" << l;
      }
    }
    before = l;
  }
  EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace velk_e2e
