// The example run on sub-daily steps with a sedimentation-filtration unit below the town: the
// unit is sized and described in "bmp-sedfil.out", and its step lines account for the water and
// sediment it receives.
#include "e2e/e2e_support.hpp"

namespace velk_e2e {
namespace {

class UrbanPracticesRun : public WatershedRun {
 protected:
  // The town's subbasin names a pond file without pond or wetland that names the unit's file.
  void add_town_unit() const {
    std::vector<std::string> pond = {"Town practices of subbasin 2", "Pond"};
    pond.resize(25, "0");
    pond.insert(pond.end(), {"0", "0", "Wetland"});
    pond.resize(49, "0");
    pond.insert(pond.end(), {"Reach weir pond file:", "", "Reach pipe pond file:", "",
                             "Retention-irrigation file:", "", "Sedimentation-filtration file:",
                             "town.sf"});
    std::vector<std::string> unit = {"Sedimentation-filtration unit of the town", "1", "unit 1",
                                     "1.0", "1", "0", "1", "1", "2001"};
    unit.resize(32, "0");
    for (const auto& [name, text] : {std::pair{"town.pnd", &pond}, std::pair{"town.sf", &unit}}) {
      std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
      for (const std::string& l : *text) out << l << '\n';
    }
    replace_line("sub2.sub", 33, "town.pnd");
  }
};

TEST_F(UrbanPracticesRun, TownUnitIsSizedAndAccountsForWhatItReceives) {
  copy_example();
  switch_to_hourly_steps();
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
  // the filter lets go at most what reached it (its inflow includes the rain on it)
  EXPECT_LE(sums[7] + sums[8], sums[6] * 1.001 + 1.0);
  EXPECT_LE(sums[10] + sums[11], sums[9] * 1.001 + 1.0);
}

}  // namespace
}  // namespace velk_e2e
