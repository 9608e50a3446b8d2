// The example's farm pond (subbasin 1) seen through its daily "output.wtr" lines: each year its
// volume changes by what came in (runoff, lateral flow, rain) less what left (evaporation,
// seepage, release), and it releases no more sediment than it received; a scheduled operation
// that could never apply stops the run naming its line.
#include <map>

#include "e2e/e2e_support.hpp"

namespace velk_e2e {
namespace {

class Impoundments : public WatershedRun {};

constexpr int kLead = 44;  // code, HRU, labels, subbasin, management, day and area

struct PondDay {
  int day = 0;
  double area_ha = 0.0;
  Printed v[41];  // values 1..40
};

TEST_F(Impoundments, PondYearBalanceFromTheDailyLines) {
  ASSERT_NO_FATAL_FAILURE(run_variant(shipped()));
  // Daily lines per HRU in file order; a new year starts where the day of year falls back.
  std::map<int, std::vector<std::vector<PondDay>>> years_of;  // HRU -> years -> days
  for (const std::string& l : lines("output.wtr")) {
    if (l.size() != static_cast<std::size_t>(kLead + 400) || l.rfind("LULC", 0) == 0) continue;
    PondDay d;
    d.day = integer(field(l, 31, 4));
    d.area_ha = 100.0 * printed(field(l, 35, 10)).value;
    for (int k = 1; k <= 40; ++k) d.v[k] = printed(field(l, kLead + 1 + 10 * (k - 1), 10));
    EXPECT_EQ(integer(field(l, 21, 4)), 1) << l.substr(0, kLead);  // only subbasin 1 has a pond
    auto& years = years_of[integer(field(l, 5, 5))];
    if (years.empty() || d.day < years.back().back().day) years.emplace_back();
    years.back().push_back(d);
  }
  ASSERT_EQ(years_of.size(), 3u);  // HRUs 1, 2 and 3
  for (const auto& [hru, years] : years_of) {
    ASSERT_EQ(years.size(), 4u) << "HRU " << hru;
    for (std::size_t y = 1; y < years.size(); ++y) {
      SCOPED_TRACE("HRU " + std::to_string(hru) + ", year " + std::to_string(2001 + y));
      double in = 0.0, out = 0.0, rounding = 0.0, sed_in = 0.0, sed_out = 0.0;
      for (const PondDay& d : years[y]) {
        for (int k : {1, 2}) in += d.v[k].value;
        for (int k : {4, 5, 6}) out += d.v[k].value;
        for (int k : {1, 2, 4, 5, 6}) rounding += d.v[k].half_unit;
        sed_in += d.v[3].value;
        sed_out += d.v[7].value;
        for (int k = 1; k <= 14; ++k) {
          ASSERT_TRUE(d.v[k].ok) << "value " << k << " of day " << d.day;
          EXPECT_GE(d.v[k].value, 0.0) << "value " << k << " of day " << d.day;
        }
      }
      const PondDay& first = years[y - 1].back();  // the volume the year starts with
      const PondDay& last = years[y].back();
      const double a = last.area_ha;
      const double change = (last.v[8].value - first.v[8].value) / (10.0 * a);
      const double volume_rounding = (last.v[8].half_unit + first.v[8].half_unit) / (10.0 * a);
      EXPECT_GT(in, 1.0);  // runoff reached the pond
      EXPECT_GT(out, 0.1);
      EXPECT_NEAR(change, in - out, rounding + volume_rounding)
          << "in " << in << " mm, out " << out << " mm, change " << change << " mm";
      // What the pond held at the start of the year (at most 50 mg/L in its volume) and took in
      // bounds what it released: settling never gives sediment back.
      EXPECT_LE(sed_out, sed_in + 1.0e-3 + 0.0005 * static_cast<double>(years[y].size()));
    }
  }
}

TEST_F(Impoundments, ScheduledOperationThatCouldNeverApplyStopsTheRun) {
  const char* lines_[] = {
      "  4  1     2003  x    1   0  40.00      0.25000   0.00",  // a code that is no number
      "  4  1     1999  4    1   0  40.00      0.25000   0.00",  // before the run
  };
  for (const char* text : lines_) {
    SCOPED_TRACE(text);
    copy_example();
    replace_line("crop2.ops", 2, text);
    const RunResult r = run();
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.error.find("crop2.ops, line 2"), std::string::npos) << r.error;
    EXPECT_FALSE(fs::exists(file("fin.fin")));
  }
}

}  // namespace
}  // namespace velk_e2e
