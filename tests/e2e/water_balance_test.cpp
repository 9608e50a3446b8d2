// The basin water balance of a whole run of the example, as a modeller checks it from the
// end-of-run report in "output.std", the initial soil water in "input.std", the aquifer stores
// the groundwater files start from, the stores left in the last annual HRU lines and the
// reservoir seepage of the annual lines of "output.rsv".
#include "e2e/basin_balance.hpp"

namespace velk_e2e {
namespace {

// Print code 2 with every HRU and every column: the annual HRU lines show the stores at the end
// of each year.
TEST_F(BasinBalance, TheBasinWaterBalanceCloses) {
  ASSERT_NO_FATAL_FAILURE(run_variant(annual_all()));
  check_balances(0.0, true);
}

// Hourly steps with the town's septic systems, half of its device-bound runoff through a
// sedimentation-filtration unit and half through a retention-irrigation basin.
TEST_F(BasinBalance, ClosesOnHourlyStepsWithSepticSystemsAndUrbanDevices) {
  copy_example();
  for (const CioEdit& e : annual_all().edits) replace_line("file.cio", e.line, e.text);
  switch_to_subdaily_steps();
  add_town_unit("0.5", "0.5");
  const RunResult r = run();
  ASSERT_EQ(r.status, 0) << r.error;
  const std::vector<double> unit = device_column_sums(lines("bmp-sedfil.out"), 12);
  const std::vector<double> basin = device_column_sums(lines("bmp-ri.out"), 6);
  ASSERT_GT(unit[0], 0.0);
  ASSERT_GT(basin[2], 0.0);
  // the unit keeps its inflow less its spill and its filter's outflows; the basin its inflow less
  // its spill and what it pumps onto the HRUs, which their soil takes in
  check_balances(unit[0] - unit[2] - unit[7] - unit[8] + basin[0] - basin[1] - basin[2], false);
}

}  // namespace
}  // namespace velk_e2e
