// Water quality on hourly steps as a modeller reads it from the printed files: a structure below
// an add of a subbasin and a reach aerates each step at the temperature of its water and never
// lifts it above saturation, and the subbasins' CBOD comes from the sediment their organic N
// comes from, the sediment the steps hand on.
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "e2e/e2e_support.hpp"

namespace velk_e2e {
namespace {

// Oxygen saturation of fresh water (mg/L) at t deg C, the standard solubility equation.
double oxygen_saturation(double t) {
  const double k = t + 273.15;
  return std::exp(-139.3441 + 157570.1 / k - 66423080.0 / (k * k) + 1.2438e10 / (k * k * k) -
                  8.621949e11 / (k * k * k * k));
}

using StepKey = std::tuple<int, int, int>;  // year, day, step

// The step lines of a concentration file: its 19 values by year, day and step.
std::map<StepKey, std::vector<Printed>> step_concentrations(const std::vector<std::string>& lines) {
  std::map<StepKey, std::vector<Printed>> out;
  for (const std::string& l : lines) {
    const int year = integer(field(l, 2, 4));
    if (year < 1900) continue;
    out[{year, integer(field(l, 7, 4)), integer(field(l, 12, 4))}] =
        values_at(l, 16, std::vector<int>(19, 11));
  }
  return out;
}

class StepWaterQuality : public WatershedRun {};

// The example on hourly steps with subbasin 2 joined to reach 1 by an add, a structure of
// coefficient 5 on the joined water and reach 2 below it; the add's and the structure's steps
// are printed as concentrations and the add's day as loads with its temperature. Each step is
// aerated at the temperature of its water: over the days the steps' temperatures follow the
// add's day temperature (when a reach's steps counted as 0 C they ran 5.1 C below it), and no
// step leaves the structure above saturation unless it arrived above it, and then no higher.
TEST_F(StepWaterQuality, StructureBelowAnAddOfASubbasinAndAReachNeverAeratesAboveSaturation) {
  copy_example();
  switch_to_subdaily_steps();
  {
    std::ofstream fig(file("watershed.fig"), std::ios::binary | std::ios::trunc);
    fig << "               1     1     1     0     0              1\n          sub1.sub\n"
           "               1     2     2     0     0              2\n          sub2.sub\n"
           "               2     3     1     1     1\n          reach1.rte   reach1.swq\n"
           "               5     4     3     2\n"
           "              12     7     4     0     0 5.000\n"
           "               2     5     2     7     2\n          reach2.rte   reach2.swq\n"
           "              14     4     1     1\n          add.con\n"
           "              14     7     2     1\n          struct.con\n"
           "               9     4     1     0\n          add.sav\n"
           "               0\n";
  }
  const RunResult r = run();
  ASSERT_EQ(r.status, 0) << r.error << r.console;
  const auto joined = step_concentrations(lines("add.con"));
  const auto released = step_concentrations(lines("struct.con"));
  ASSERT_EQ(joined.size(), 1461u * 24u);
  ASSERT_EQ(released.size(), joined.size());
  // The add's day: water (m3) and temperature, by year and day.
  std::map<std::pair<int, int>, std::pair<double, double>> day;
  for (const std::string& l : lines("add.sav")) {
    const int year = integer(field(l, 6, 4));
    if (year < 1900) continue;
    day[{year, integer(field(l, 1, 4))}] = {printed(field(l, 14, 12)).value,
                                            printed(field(l, static_cast<int>(l.size()) - 10, 11)).value};
  }
  ASSERT_EQ(day.size(), 1461u);

  std::vector<double> departures;  // flow-weighted step temperature less the day's, by day
  int aerated = 0;
  for (const auto& [date, water_and_temperature] : day) {
    const auto [water, day_temperature] = water_and_temperature;
    double flow = 0.0, heat = 0.0;
    for (int s = 0; s < 24; ++s) {
      const std::vector<Printed>& in = joined.at({date.first, date.second, s});
      const std::vector<Printed>& out = released.at({date.first, date.second, s});
      if (!(in[0].value > 0.0)) continue;
      // A step without a temperature of its own is aerated at the day's.
      const double t = in[18].value != 0.0 ? in[18].value : day_temperature;
      if (in[18].value != 0.0) flow += in[0].value, heat += in[0].value * in[18].value;
      const double bound = std::max(oxygen_saturation(t), in[9].value);
      EXPECT_LE(out[9].value, bound * 1.005 + out[9].half_unit)
          << date.first << " day " << date.second << " step " << s << " at " << t << " C";
      ++aerated;
    }
    if (water > 1000.0 && flow > 0.0 && std::abs(day_temperature) > 1.0)
      departures.push_back(heat / flow - day_temperature);
  }
  EXPECT_GT(aerated, 20000);
  ASSERT_GT(departures.size(), 1000u);
  std::nth_element(departures.begin(), departures.begin() + departures.size() / 2, departures.end());
  EXPECT_NEAR(departures[departures.size() / 2], 0.0, 1.0);
}

// Sums over the days of "output.sub" by subbasin: the CBOD load (mg/L x mm), organic N and
// sediment.
struct SubbasinSums {
  double cbod_load = 0.0, organic_n = 0.0, sediment = 0.0;
};
std::map<int, SubbasinSums> subbasin_sums(const std::vector<std::string>& lines) {
  const DayLayout layout = sub_day_layout(22, false);
  std::vector<int> widths = sub_value_widths(22);
  widths.insert(widths.begin(), layout.first_value_column - layout.area_column);
  std::map<int, SubbasinSums> sums;
  for (std::size_t i = kHeaderLines; i < lines.size(); ++i) {
    const std::vector<Printed> v = values_at(lines[i], layout.area_column, widths);
    SubbasinSums& s = sums[integer(field(lines[i], 7, 4))];
    s.cbod_load += v[20].value * v[9].value;  // "CBODU mg/L" x "WYLDmm"
    s.organic_n += v[11].value;               // "ORGNkg/ha"
    s.sediment += v[10].value;                // "SYLDt/ha"
  }
  return sums;
}

// The example on hourly steps with and without the basin's flow-detachment coefficients: with
// them the steps' own erosion is what the subbasins hand on, about four times the soil-loss
// equation's yield. The CBOD and the organic N follow that one sediment together, so their ratio
// stays near the one without the coefficients; when the CBOD took the steps' sediment and the
// organic N the day's estimate, the ratio rose 3.3 to 3.9 times.
TEST_F(StepWaterQuality, SubbasinCbodFollowsTheSedimentItsOrganicNitrogenFollows) {
  std::map<int, SubbasinSums> runs[2];
  for (int detachment : {0, 1}) {
    copy_example();
    switch_to_subdaily_steps();
    if (detachment == 1) {
      replace_line("basin.bsn", 112, "0.7");   // flow detachment coefficient
      replace_line("basin.bsn", 115, "0.03");  // its second coefficient
    }
    const RunResult r = run();
    ASSERT_EQ(r.status, 0) << r.error << r.console;
    runs[detachment] = subbasin_sums(lines("output.sub"));
  }
  ASSERT_EQ(runs[0].size(), 2u);
  for (const auto& [s, plain] : runs[0]) {
    SCOPED_TRACE(testing::Message() << "subbasin " << s);
    const SubbasinSums& detached = runs[1].at(s);
    ASSERT_GT(plain.organic_n, 0.0);
    ASSERT_GT(detached.organic_n, 0.0);
    EXPECT_GT(detached.sediment, 2.0 * plain.sediment);
    EXPECT_GT(detached.organic_n, 2.0 * plain.organic_n);
    const double change = (detached.cbod_load / detached.organic_n) / (plain.cbod_load / plain.organic_n);
    EXPECT_GT(change, 0.65);
    EXPECT_LT(change, 1.5);
  }
}

}  // namespace
}  // namespace velk_e2e
