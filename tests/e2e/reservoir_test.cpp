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
  std::vector<Printed> values;  // the 41 values (43 with the withdrawal columns)
};

std::vector<ReservoirLine> reservoir_lines(const std::vector<std::string>& lines, int values = 41) {
  std::vector<ReservoirLine> out;
  for (const std::string& l : lines) {
    if (l.rfind("RES   ", 0) != 0) continue;
    out.push_back({integer(field(l, 16, 4)), values_at(l, 20, twelve_wide(values))});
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

void expect_years_balance(const std::vector<std::string>& cio, const std::vector<std::string>& res,
                          const std::vector<std::string>& rsv);

// With and without a transfer of at most 2000 m3 a day out of the reservoir into reach 2: the
// moved water counts as outflow.
TEST_F(WatershedRun, ReservoirYearsCloseTheirWaterBalance) {
  for (bool transfer : {false, true}) {
    SCOPED_TRACE(transfer ? "with a transfer out of the reservoir" : "alone");
    copy_example();
    for (const CioEdit& e : monthly_all().edits) replace_line("file.cio", e.line, e.text);
    if (transfer) {
      std::vector<std::string> fig = lines("watershed.fig");
      fig.insert(fig.begin() + 6, {"               4     2     1     0     2 2000.        3  1",
                                   "             1  12   6"});
      std::ofstream out(file("watershed.fig"), std::ios::binary | std::ios::trunc);
      for (const std::string& l : fig) out << l << '\n';
    }
    ASSERT_EQ(run().status, 0);
    expect_years_balance(lines("file.cio"), lines("res1.res"), lines("output.rsv"));
  }
}

void expect_years_balance(const std::vector<std::string>& cio, const std::vector<std::string>& res,
                          const std::vector<std::string>& rsv) {
  const int first_year = integer(cio.at(8));
  // The initial volume: line 9 of the reservoir file, in 10^4 m3.
  double volume = 10000.0 * std::stod(res.at(8));
  const auto all = reservoir_lines(rsv);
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

// 100 mm from reservoir 1 on the soybean and corn field of subbasin 2 each 15 June, and from July
// to December a water use of 1,000 m3 a day of which a quarter returns to the outflow: with the
// reach column of the withdrawals' water chosen (49), each "RES" line ends with the water the
// reservoir gave for irrigation and the water its use kept (columns 42 and 43), and each year's
// volume change is what the day lines print flowing in and out, rain, evaporation, seepage and
// these two (without them the reservoir lost 4.4 % of its inflow to no column). Not chosen, the
// lines keep the stored 41 values, the same values. The year lines of a monthly run hold the
// sums of their days.
TEST_F(WatershedRun, ReservoirIrrigationAndWaterUseArePrintedWhenChosen) {
  std::vector<std::string> prefixes[2];
  std::vector<ReservoirLine> days;
  for (bool chosen : {false, true}) {
    SCOPED_TRACE(chosen ? "chosen" : "not chosen");
    copy_example();
    const std::string line34 = lines("soycorn.mgt").at(33);
    replace_line("soycorn.mgt", 34, line34 + "\n" +
                 "  6 15    0.000  2    0   2  0    100.00000   0.00     0.00000 0.00   0.00  0.00           1");
    replace_line("res1.res", 36, "0.1 0.1 0.1 0.1 0.1 0.1");
    replace_line("res1.res", 37, "0.25");
    if (chosen)
      replace_line("file.cio", cio::kReachColumns,
                   "   1   2  49   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0");
    ASSERT_EQ(run().status, 0);
    const std::vector<std::string> rsv = lines("output.rsv");
    const std::size_t values = chosen ? 43 : 41;
    EXPECT_EQ(rsv.at(8).size(), 19u + 12u * values) << rsv.at(8);  // the heading
    for (const std::string& l : rsv) {
      if (l.rfind("RES   ", 0) != 0) continue;
      EXPECT_EQ(l.size(), 19u + 12u * values + 5u);
      prefixes[chosen].push_back(l.substr(0, 19 + 12 * 41));
    }
    if (chosen) days = reservoir_lines(rsv, 43);
  }
  EXPECT_EQ(prefixes[0], prefixes[1]);
  ASSERT_EQ(days.size(), 1461u);
  double volume = 10000.0 * std::stod(lines("res1.res").at(8));
  double irrigation = 0.0, kept = 0.0;
  std::size_t d = 0;
  for (int year = 2001; year <= 2004; ++year) {
    double balance = 0.0, bound = 0.0;
    for (int k = 0; k < (leap(year) ? 366 : 365); ++k, ++d) {
      const auto& v = days.at(d).values;
      balance += (v[1].value - v[2].value) * 86400.0 + v[3].value - v[4].value - v[5].value - v[41].value - v[42].value;
      bound += (v[1].half_unit + v[2].half_unit) * 86400.0 + v[3].half_unit + v[4].half_unit + v[5].half_unit +
               v[41].half_unit + v[42].half_unit;
      irrigation += v[41].value;
      kept += v[42].value;
    }
    const double end = days.at(d - 1).values[0].value;
    EXPECT_NEAR(end - volume, balance, bound + 2.0 * days.at(d - 1).values[0].half_unit + 5.0) << year;
    volume = end;
  }
  EXPECT_GT(irrigation, 1.0e6);
  // The same run printing months and years: each year line holds its days' sums.
  replace_line("file.cio", cio::kPrintCode, "0");
  ASSERT_EQ(run().status, 0);
  std::size_t day = 0;
  int years = 0;
  for (const ReservoirLine& y : reservoir_lines(lines("output.rsv"), 43)) {
    if (y.period <= 12) continue;
    double sum[2] = {0.0, 0.0}, bound[2] = {y.values[41].half_unit, y.values[42].half_unit};
    for (int k = 0; k < (leap(y.period) ? 366 : 365); ++k, ++day)
      for (int c = 0; c < 2; ++c) {
        sum[c] += days.at(day).values[41 + c].value;
        bound[c] += days.at(day).values[41 + c].half_unit;
      }
    for (int c = 0; c < 2; ++c) EXPECT_NEAR(y.values[41 + c].value, sum[c], bound[c]) << y.period << " " << 42 + c;
    ++years;
  }
  EXPECT_EQ(years, 4);
  // July to December 750 m3 a day kept, less on the days the reservoir runs short
  EXPECT_LE(kept, 4.0 * 184.0 * 750.0 + 1.0);
  EXPECT_GT(kept, 0.95 * 4.0 * 184.0 * 750.0);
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
