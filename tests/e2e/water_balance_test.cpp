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
  check_balances();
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
  const DeviceExchange devices = device_exchange();
  ASSERT_GT(devices.taken, 0.0);
  ASSERT_GT(devices.pumped, 0.0);
  // the devices' seepage and evaporation are in the report's impounded-water terms; up to 1 mm
  // of runoff is still in the subbasins' unit hydrographs at the end
  check_balances(1.0);
}

}  // namespace
}  // namespace velk_e2e
