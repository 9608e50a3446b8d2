// Land-day columns of the example as a modeller reads them: the daily harvest yield belongs to
// the HRU and day of the harvest, the subbasins' water carries chlorophyll-a, CBOD and oxygen,
// and no water-stress sum prints below zero.
#include <map>
#include <set>

#include "e2e/e2e_support.hpp"

namespace velk_e2e {
namespace {

class LandColumns : public WatershedRun {};

TEST_F(LandColumns, HarvestYieldWaterQualityAndStressOfTheExample) {
  run_variant(daily_all());
  // Subbasin, HRU of the subbasin and day of every harvest in "output.mgt" (columns 1-5, 7-10
  // and 23-28); "output.hru" shows the two numbers as its GIS code, subbasin x 10000 + HRU.
  std::set<std::pair<int, int>> harvests;
  for (const std::string& l : lines("output.mgt")) {
    if (l.find("HARV") == std::string::npos) continue;
    harvests.insert({10000 * integer(field(l, 1, 5)) + integer(field(l, 7, 4)), integer(field(l, 23, 6))});
    for (std::size_t at = l.find("-0.00"); at != std::string::npos; at = l.find("-0.00", at + 1))
      ADD_FAILURE() << "a negative zero in \"" << l << "\"";
  }
  ASSERT_FALSE(harvests.empty());

  const int n = daily_all().hru_columns;
  const DayLayout layout = hru_day_layout(n, false);
  std::vector<int> widths = hru_value_widths(n);
  widths.insert(widths.begin(), layout.first_value_column - layout.area_column);
  const std::vector<std::string> hru = lines("output.hru");
  int harvest_lines = 0;
  for (std::size_t i = kHeaderLines; i < hru.size(); ++i) {
    const std::string& l = hru[i];
    const int number = integer(field(l, 11, 9));
    const int day = integer(field(l, 30, 5));
    const std::vector<Printed> v = values_at(l, layout.area_column, widths);
    ASSERT_EQ(v.size(), 79u);
    const double yield = v[66].value;  // "YLDt/ha"
    if (harvests.count({number, day}) != 0) {
      ++harvest_lines;
    } else {
      EXPECT_EQ(yield, 0.0) << "HRU " << number << " day " << day << " without a harvest";
    }
  }
  EXPECT_GT(harvest_lines, 0);

  // Subbasin days with water: oxygen in it, and CBOD and chlorophyll-a on some days.
  const DayLayout sub = sub_day_layout(22, false);
  std::vector<int> sub_widths = sub_value_widths(22);
  sub_widths.insert(sub_widths.begin(), sub.first_value_column - sub.area_column);
  int wet_days = 0, with_oxygen = 0, with_cbod = 0, with_chla = 0;
  const std::vector<std::string> subs = lines("output.sub");
  for (std::size_t i = kHeaderLines; i < subs.size(); ++i) {
    const std::vector<Printed> v = values_at(subs[i], sub.area_column, sub_widths);
    if (v[9].value <= 0.1) continue;  // "WYLDmm"
    ++wet_days;
    if (v[21].value > 0.0) ++with_oxygen;
    if (v[20].value > 0.0) ++with_cbod;
    if (v[19].value > 0.0) ++with_chla;
  }
  ASSERT_GT(wet_days, 0);
  EXPECT_EQ(with_oxygen, wet_days);
  EXPECT_GT(with_cbod, 0);
  EXPECT_GT(with_chla, 0);
}

}  // namespace
}  // namespace velk_e2e
