// The example's town HRU drains its houses to septic systems: "septic.out" holds one line a day
// of the working system, whose ammonium, nitrate and soluble P add up from the effluent and the
// day's reactions, and the failure list at the end of the pass.
#include "e2e/e2e_support.hpp"

namespace velk_e2e {
namespace {

class SepticRun : public WatershedRun {};

TEST_F(SepticRun, TownSystemWritesADayLineWhoseNitrogenAddsUp) {
  copy_example();
  const RunResult r = run();
  ASSERT_EQ(r.status, 0) << r.error;
  const std::vector<std::string> all = lines("septic.out");
  ASSERT_GT(all.size(), 2u);
  EXPECT_NE(all[0].find("nh3init"), std::string::npos);

  // 0.227 m3 a person and day, one person over 750 m2: 0.30267 mm a day, 60 mg/L of ammonium
  const double effluent_nh4 = 60.0 * 0.227 / 750.0 * 1000.0 / 100.0;
  int days = 0;
  int previous_day = 0;
  double previous_nh3end = 0.0;  // the layer starts without ammonium
  int drained_below_capacity = 0;
  for (std::size_t k = 2; k < all.size(); ++k) {
    const std::string& l = all[k];
    if (l.size() != 5u * 3 + 15u * 17) break;  // the failure list follows the day lines
    ++days;
    SCOPED_TRACE(l);
    EXPECT_EQ(integer(field(l, 1, 5)), 6);
    const int day = integer(field(l, 11, 5));
    EXPECT_TRUE(day == previous_day + 1 || day == 1);
    previous_day = day;
    const std::vector<Printed> v = values_at(l, 16, std::vector<int>(17, 15));
    for (const Printed& p : v) ASSERT_TRUE(p.ok);
    const double nh3init = v[5].value, nh3bgn = v[6].value, nh3end = v[7].value;
    const double no3bgn = v[9].value, no3end = v[10].value, nitrified = v[11].value;
    const double denitrified = v[12].value;
    const double tolerance = 1e-3 * (nh3bgn + no3bgn) + 1e-6;
    EXPECT_NEAR(nh3bgn - nh3init, effluent_nh4, 2e-3 * nh3bgn + 1e-4);
    EXPECT_LE(nh3end, nh3bgn - nitrified + tolerance);
    EXPECT_NEAR(no3end, no3bgn + nitrified - denitrified, tolerance);
    EXPECT_LE(v[15].value, v[14].value * (1.0 + 1e-3));  // sorption and leaching only take P
    // the effluent's ammonium enters once, in the biozone: the soil day before it adds none
    EXPECT_LE(nh3init, previous_nh3end + 1e-4 * previous_nh3end + 1e-7);
    previous_nh3end = nh3end;
    // percolation is printed only on a day the biozone drained, when it stood above field
    // capacity (the day's ET may draw it below afterwards, as on 6 days of the example); on a
    // day without it no ammonium moves down
    const double perc = v[1].value, st = v[3].value, fc = v[4].value;
    if (perc > 0.0 && st <= fc) ++drained_below_capacity;
    if (perc == 0.0) {
      EXPECT_NEAR(nh3end, nh3bgn - nitrified, tolerance);
    }
  }
  EXPECT_EQ(days, 365 * 3 + 366);
  EXPECT_LE(drained_below_capacity, 10);
  // the end-of-pass failure list names the HRU
  bool listed = false;
  for (std::size_t k = static_cast<std::size_t>(days) + 2; k < all.size(); ++k)
    listed = listed || trimmed(field(all[k], 1, 5)) == "6";
  EXPECT_TRUE(listed);

  // The basin's septic sums hold the effluent of every day once: 0.30267 mm a day over HRU 6,
  // 0.24 of subbasin 2's 31.8 km2 in 56.4 km2: 14.959 mm a year; 60 mg/L is 0.6 kg/ha a mm.
  const double inflow = 0.227 / 750.0 * 1000.0 * 365.25 * 0.24 * 31.8 / 56.4;
  double printed_inflow = -1.0, printed_ammonia = -1.0;
  for (const std::string& l : lines("output.std")) {
    if (l.find("SEPTIC INFLOW =") != std::string::npos)
      printed_inflow = printed(trimmed(l.substr(l.find('=') + 1, 11))).value;
    if (l.find("AMMONIA SEPTIC =") != std::string::npos)
      printed_ammonia = printed(trimmed(l.substr(l.find('=') + 1, 13))).value;
  }
  EXPECT_NEAR(printed_inflow, inflow, 0.006);
  EXPECT_NEAR(printed_ammonia, 0.6 * inflow, 0.006);
}

}  // namespace
}  // namespace velk_e2e
