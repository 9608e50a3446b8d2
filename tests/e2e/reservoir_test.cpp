// The example's reservoir as a modeller checks it from "output.rsv": daily lines with real values,
// and for every year of a monthly run the change of the stored volume equal to inflow + rain -
// evaporation - seepage - outflow (the example takes no withdrawal and irrigates nothing from it),
// the months adding up to their year, and the days' pesticide amounts adding up to the years.
#include <cmath>
#include <map>
#include <vector>

#include "e2e/e2e_support.hpp"

namespace velk_e2e {
namespace {

// The values of the "RES" lines of a reservoir file, by period (month or year) in file order.
struct ReservoirLine {
  int period;
  std::vector<Printed> values;  // the 41 values
};

std::vector<ReservoirLine> reservoir_lines(const std::vector<std::string>& lines) {
  std::vector<ReservoirLine> out;
  for (const std::string& l : lines) {
    if (l.rfind("RES   ", 0) != 0) continue;
    out.push_back({integer(field(l, 16, 4)), values_at(l, 20, twelve_wide(41))});
  }
  return out;
}

TEST_F(WatershedRun, ReservoirDaysHoldRealValues) {
  ASSERT_NO_FATAL_FAILURE(run_variant(shipped()));
  const auto days = reservoir_lines(lines("output.rsv"));
  ASSERT_GE(days.size(), 365u * 4u);
  double inflow = 0.0, outflow = 0.0, evaporation = 0.0;
  for (const ReservoirLine& d : days) {
    for (const Printed& v : d.values) ASSERT_TRUE(v.ok);
    EXPECT_GT(d.values[0].value, 0.0);  // never dry
    inflow += d.values[1].value;
    outflow += d.values[2].value;
    evaporation += d.values[4].value;
  }
  EXPECT_GT(inflow, 0.0);
  EXPECT_GT(outflow, 0.0);
  EXPECT_GT(evaporation, 0.0);
}

TEST_F(WatershedRun, ReservoirYearsCloseTheirWaterBalance) {
  ASSERT_NO_FATAL_FAILURE(run_variant(monthly_all()));
  const int first_year = integer(lines("file.cio").at(8));
  // The initial volume: line 9 of the reservoir file, in 10^4 m3.
  double volume = 10000.0 * std::stod(lines("res1.res").at(8));
  const auto all = reservoir_lines(lines("output.rsv"));
  int years = 0;
  std::map<int, double> precipitation_of_months;  // year -> sum of the monthly PRECIPm3
  int year = first_year;
  for (const ReservoirLine& r : all) {
    if (r.period <= 12) {
      precipitation_of_months[year] += r.values[3].value;
      continue;
    }
    ASSERT_EQ(r.period, year);
    const double days = leap(year) ? 366.0 : 365.0;
    const auto& v = r.values;
    // Rates are means over the days of the year (m3/s); the other columns are sums (m3).
    const double change = v[0].value - volume;
    const double balance = (v[1].value - v[2].value) * 86400.0 * days + v[3].value - v[4].value - v[5].value;
    const double bound = (v[1].half_unit + v[2].half_unit) * 86400.0 * days + v[0].half_unit + v[3].half_unit +
                         v[4].half_unit + v[5].half_unit + 5.0;
    EXPECT_NEAR(change, balance, bound) << year << ": volume " << v[0].value << " after " << volume;
    EXPECT_NEAR(precipitation_of_months[year], v[3].value, v[3].half_unit + 12 * 0.0005 * v[3].value) << year;
    EXPECT_GT(v[1].value, 0.0);
    volume = v[0].value;
    ++years;
    ++year;
  }
  EXPECT_EQ(years, 4);
}

TEST_F(WatershedRun, ReservoirPesticideColumnsAddUpFromDaysToYears) {
  // The pesticide amounts of the reservoir's days add up to its year lines, the diffusion
  // between bed and water (+ from the bed into the water) included.
  ASSERT_NO_FATAL_FAILURE(run_variant(shipped()));
  const auto days = reservoir_lines(lines("output.rsv"));
  ASSERT_NO_FATAL_FAILURE(run_variant(monthly_all()));
  const auto periods = reservoir_lines(lines("output.rsv"));
  ASSERT_EQ(days.size(), 365u * 3 + 366);
  constexpr std::size_t kFirst = 30, kLast = 38;  // "PEST_INmg" to "PEST_OUTmg"
  std::map<int, std::vector<double>> sums, bounds;
  int year = integer(lines("file.cio").at(8));
  for (std::size_t i = 0; i < days.size(); ++i) {
    if (i > 0 && days[i].period < days[i - 1].period) ++year;
    sums[year].resize(kLast + 1);
    bounds[year].resize(kLast + 1);
    for (std::size_t c = kFirst; c <= kLast; ++c) {
      sums[year][c] += days[i].values[c].value;
      bounds[year][c] += days[i].values[c].half_unit;
    }
  }
  constexpr std::size_t kDiffusion = 35;  // "DIFFUSEPSTmg"
  double moved = 0.0;
  int years = 0;
  for (const ReservoirLine& r : periods) {
    if (r.period <= 12) continue;
    ++years;
    for (std::size_t c = kFirst; c <= kLast; ++c) {
      const double bound = bounds[r.period][c] + r.values[c].half_unit + 1e-5 * std::fabs(sums[r.period][c]);
      EXPECT_NEAR(r.values[c].value, sums[r.period][c], bound) << r.period << " column " << c + 1;
    }
    moved += std::fabs(r.values[kDiffusion].value);
  }
  EXPECT_EQ(years, 4);
  EXPECT_GT(moved, 1000.0);  // the column carries amounts in the example
}

}  // namespace
}  // namespace velk_e2e
