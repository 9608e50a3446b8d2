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
  }
  EXPECT_EQ(days, 365 * 3 + 366);
  // the end-of-pass failure list names the HRU
  bool listed = false;
  for (std::size_t k = static_cast<std::size_t>(days) + 2; k < all.size(); ++k)
    listed = listed || trimmed(field(all[k], 1, 5)) == "6";
  EXPECT_TRUE(listed);
}

}  // namespace
}  // namespace velk_e2e
