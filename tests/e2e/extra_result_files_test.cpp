// The example with every special result file on: soil nutrients, soil water, reach velocity and
// depth, channel dimensions and the multi-pool carbon model's files. Each line holds what the
// state held that day: the layers of a soil-water line add up to the HRU's soil water of the
// day in "output.hru", the curve number of a soil-nutrient line is the HRU's of the day, and the
// daily carbon totals are the sums of that day's layer lines.
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "e2e/e2e_support.hpp"

namespace velk_e2e {
namespace {

// The static local is built once and lives to the end of the program, so SetUp can loop over its
// edits through the returned reference.
const Variant& every_file() {
  static const Variant v{"EveryFile", "daily, every HRU and column, every special file, carbon model 2",
                         {{cio::kHruColumns, all_entries()},
                          {cio::kHruList, all_entries()},
                          {75, "1"},    // soil water
                          {76, "1"},    // soil nutrients
                          {81, "1"}},   // velocity and depth
                         1, false, false, kShippedReachColumns, 78};
  return v;
}

// SetUp runs before each test, so every test reads the files of its own fresh run.
class ExtraResultFiles : public WatershedRun {
 protected:
  void SetUp() override {
    WatershedRun::SetUp();
    // The copy must come before the edits, which change single lines of the copied files, and the
    // run after them all. A failed ASSERT here keeps the test body from running on missing
    // results.
    copy_example();
    replace_line("basin.bsn", 62, "1");   // channel degradation
    replace_line("basin.bsn", 103, "2");  // multi-pool carbon model
    for (const CioEdit& e : every_file().edits) replace_line("file.cio", e.line, e.text);
    const RunResult r = run();
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(r.error, "");
    EXPECT_NE(read_text(file("fin.fin")).find("Execution successful"), std::string::npos);
  }
  // The daily HRU lines: (year, day, HRU) to the line.
  std::map<std::tuple<int, int, int>, std::string> hru_days() const {
    std::map<std::tuple<int, int, int>, std::string> out;
    const std::vector<std::string> all = lines("output.hru");
    int year = 2001, previous = 0;
    for (std::size_t i = kHeaderLines; i < all.size(); ++i) {
      const int day = integer(field(all[i], 31, 4));
      // The year is not read from the line but counted: a fall in the day number, 365 to 1, starts
      // a new one. The six HRU lines of one day share its number and leave the year alone, so the
      // lines must stand in day order.
      if (day < previous) ++year;
      previous = day;
      // A repeated key would overwrite its line, so the callers' size check finds duplicates as
      // well as gaps.
      out[{year, day, integer(field(all[i], 5, 5))}] = all[i];
    }
    return out;
  }
  // Value k (from 1) of a daily HRU line.
  static Printed hru_value(const std::string& line, int k) { return printed(field(line, 45 + 10 * (k - 1), 10)); }
};

// The years 2001 to 2004, the last a leap year: 1,461 days, which with six HRUs make 8,766 lines.
constexpr int kDays = 365 + 365 + 365 + 366;
constexpr int kHrus = 6;

TEST_F(ExtraResultFiles, SoilWaterLinesAddUpToTheSoilWaterOfTheDay) {
  const auto hru = hru_days();
  ASSERT_EQ(hru.size(), static_cast<std::size_t>(kDays * kHrus));
  const std::vector<std::string> swr = lines("output.swr");
  ASSERT_EQ(swr.size(), 3u + kDays * kHrus);
  int year = 2001, previous = 0, checked = 0;
  for (std::size_t i = 3; i < swr.size(); ++i) {
    const std::string& l = swr[i];
    const int day = integer(field(l, 1, 5)), j = integer(field(l, 7, 5));
    if (day < previous) ++year;
    previous = day;
    ASSERT_EQ((l.size() - 12) % 12, 0u) << l;
    double sum = 0.0, bound = 0.0;
    // Columns count from 1 and the number of layers may differ between lines. A line of 36
    // characters has layers at 13 and 25; the next start, 37, would need 48 characters and ends
    // the loop.
    for (std::size_t c = 13; c + 12 <= l.size() + 1; c += 12) {
      const Printed p = printed(field(l, static_cast<int>(c), 12));
      ASSERT_TRUE(p.ok) << l;
      sum += p.value;
      // Each printed number may be off by half its last digit, and in the worst case these errors
      // all add up, so the tolerance grows with the number of layers.
      bound += p.half_unit;
    }
    const auto it = hru.find({year, day, j});
    ASSERT_NE(it, hru.end()) << l;
    const Printed sw = hru_value(it->second, 8);  // SW_ENDmm
    ASSERT_TRUE(sw.ok);
    EXPECT_NEAR(sum, sw.value, bound + sw.half_unit + 1e-4) << year << " day " << day << " HRU " << j;
    ++checked;
  }
  EXPECT_EQ(checked, kDays * kHrus);
}

TEST_F(ExtraResultFiles, SoilNutrientLinesCarryTheCurveNumberOfTheDay) {
  const auto hru = hru_days();
  const std::vector<std::string> snu = lines("output.snu");
  ASSERT_EQ(snu.size(), 3u + kDays * kHrus);
  int year = 2001, previous = 0;
  for (std::size_t i = 3; i < snu.size(); ++i) {
    const std::string& l = snu[i];
    ASSERT_EQ(l.size(), 81u) << l;
    ASSERT_EQ(l.substr(0, 6), "SNU   ");
    const int day = integer(field(l, 7, 4));
    if (day < previous) ++year;
    previous = day;
    // The HRU follows from the line's place within its day: i = 3 gives 1, i = 8 gives 6 and i = 9
    // gives 1 again.
    const int j = static_cast<int>((i - 3) % kHrus) + 1;
    const auto it = hru.find({year, day, j});
    ASSERT_NE(it, hru.end()) << l;
    // Equal labels confirm that the HRU taken from the line's place is the right one.
    EXPECT_EQ(field(l, 12, 9), field(it->second, 11, 9)) << "the HRU's labels";
    // Six values of ten places from column 22 fill the line to 81; the sixth, at column 72, is the
    // curve number compared below.
    for (int k = 0; k < 6; ++k) {
      const Printed p = printed(field(l, 22 + 10 * k, 10));
      ASSERT_TRUE(p.ok) << l;
      EXPECT_GE(p.value, 0.0) << l;
    }
    const Printed cn = printed(field(l, 72, 10)), day_cn = hru_value(it->second, 23);
    EXPECT_NEAR(cn.value, day_cn.value, cn.half_unit + day_cn.half_unit + 1e-6) << l;
  }
}

TEST_F(ExtraResultFiles, VelocityDepthAndChannelDimensionLines) {
  for (const char* name : {"output.vel", "output.dep"}) {
    const std::vector<std::string> all = lines(name);
    ASSERT_EQ(all.size(), 2u + kDays) << name;
    int year = 2001, expected_day = 1;
    for (std::size_t i = 2; i < all.size(); ++i) {
      const std::string& l = all[i];
      ASSERT_EQ(l.size(), 10u + 2 * 12) << name << ": " << l;
      // The expected date is counted on its own and must roll over before the comparison: day 366
      // becomes day 1 of 2002 after 2001, but stays in 2004.
      if (expected_day > (leap(year) ? 366 : 365)) {
        ++year;
        expected_day = 1;
      }
      EXPECT_EQ(integer(field(l, 1, 5)), expected_day) << name;
      EXPECT_EQ(integer(field(l, 6, 5)), year) << name;
      ++expected_day;
      for (int r = 0; r < 2; ++r) {
        const Printed p = printed(field(l, 11 + 12 * r, 12));
        ASSERT_TRUE(p.ok) << l;
        EXPECT_GE(p.value, 0.0) << name << ": " << l;
      }
    }
  }
  const std::vector<std::string> deg = lines("chan.deg");
  int blocks = 0;
  for (std::size_t i = 0; i < deg.size(); ++i) {
    if (deg[i].rfind(" Year End ", 0) != 0) continue;
    EXPECT_EQ(deg[i], " Year End " + std::to_string(2001 + blocks) + " Channel Dimensions ");
    ++blocks;
    // The two reach rows stand at i + 2 and i + 3, so this keeps both reads inside the file.
    ASSERT_LT(i + 3, deg.size());
    EXPECT_EQ(deg[i - 1], "");
    EXPECT_EQ(deg[i + 1], " Reach    Depth (m)  Width (m)  Slope (m/m)");
    for (int r = 1; r <= 2; ++r) {
      const std::string& l = deg[i + 1 + static_cast<std::size_t>(r)];
      ASSERT_EQ(l.size(), 40u) << l;
      EXPECT_EQ(integer(field(l, 1, 4)), r);
      for (int k = 0; k < 3; ++k) EXPECT_GT(printed(field(l, 5 + 12 * k, 12)).value, 0.0) << l;
    }
  }
  // Without this count a file with no year blocks would pass, since the loop would have checked
  // nothing.
  EXPECT_EQ(blocks, 4);
}

TEST_F(ExtraResultFiles, DailyCarbonTotalsAreTheSumsOfTheDaysLayerLines) {
  const std::vector<std::string> profile = lines("cvelk_profile.txt"), daily = lines("cvelk_daily.txt");
  ASSERT_EQ(daily.size(), 1u + kDays);
  // The pointers refer to lines held in `profile`, which must stay unchanged while the map is in
  // use.
  std::map<std::pair<int, int>, std::vector<const std::string*>> layers_of_day;
  for (std::size_t i = 1; i < profile.size(); ++i) {
    ASSERT_EQ(profile[i].size(), 354u) << profile[i];
    EXPECT_EQ(integer(field(profile[i], 11, 8)), 1) << "only HRU 1";
    layers_of_day[{integer(field(profile[i], 1, 4)), integer(field(profile[i], 5, 4))}].push_back(&profile[i]);
  }
  for (std::size_t i = 1; i < daily.size(); ++i) {
    const std::string& d = daily[i];
    ASSERT_EQ(d.size(), 768u) << d;
    // A day without layer lines gets an empty list from the map's [] here, which the next
    // assertion reports.
    const auto& ls = layers_of_day[{integer(field(d, 1, 4)), integer(field(d, 5, 4))}];
    ASSERT_FALSE(ls.empty()) << d.substr(0, 16);
    // soil mass, carbon mass, nitrogen mass, LSC, LMC, HSC, HPC, BMC: layer fields 1-3, 6-10
    const int layer_field[] = {1, 2, 3, 6, 7, 8, 9, 10};
    // Total k stands in field 12 + k of the daily line: k = 3 reads column 241 there and layer
    // field 6, column 99, in each layer line.
    for (int k = 0; k < 8; ++k) {
      double sum = 0.0, bound = 0.0;
      for (const std::string* l : ls) {
        const Printed p = printed(field(*l, 19 + 16 * (layer_field[k] - 1), 16));
        sum += p.value;
        bound += p.half_unit;
      }
      const Printed total = printed(field(d, 17 + 16 * (11 + k), 16));
      ASSERT_TRUE(total.ok);
      EXPECT_NEAR(total.value, sum, bound + total.half_unit + 1e-6 * std::fabs(sum)) << d.substr(0, 16) << " total " << k + 1;
    }
    // Compared as text, so the width and the three decimals are checked along with the zero.
    EXPECT_EQ(field(d, 17 + 16 * 9, 16), "           0.000") << "foc";
  }
}

}  // namespace
}  // namespace velk_e2e
