// Which operations of a schedule run on a day: date operations, heat-unit operations, the
// end-of-year marker, the year-end pass, the wrap to the first slot and a rotation over years.
#include <vector>

#include "management_fixture.hpp"
#include "run_control/loop_steps.hpp"
#include "run_control/run_control.hpp"

namespace velk::test {
namespace {

// Drives run_scheduled_operations for HRU 1 one day at a time and checks the result in two ways:
// by the labels read back from the management output and by the state left behind, above all the
// slot pointer mgt_op_index and mgt_year_done_flag. A test writes a schedule, sets the heat units
// or flags it depends on, then runs one or more days. Labels add up over a test, so later
// expectations include the earlier operations. The Rotation tests also call finish_year_for_hrus
// after the days of a year, which readies the pointer for the next.
constexpr int32_t kPlant = 1, kKill = 8, kSweep = 12, kRelease = 13, kEnd = 17;

class Dispatch : public ManagementFixture {
 protected:
  void SetUp() override {
    ManagementFixture::SetUp();
    open_management_output();
  }
  // Runs the day's operations of HRU 1 on day d.
  static void run_day(int32_t d) {
    // The day and the HRU reach the operations through globals, so both are set before the call.
    // mgt_year_done_flag is not looked at here; loops over whole years test it themselves.
    day_of_year = d;
    current_hru = 1;
    run_scheduled_operations();
  }
};

using Labels = std::vector<std::string>;

TEST_F(Dispatch, DateOperationsOfTheDayRunInOrderAndTheMarkerEndsTheYear) {
  schedule(1, {{.code = kRelease, .day = 100, .p1 = 1}, {.code = kSweep, .day = 100},
               {.code = kEnd, .day = 100}, {.code = kRelease, .day = 200}});
  // Cleared first, so that the 1 expected after day 100 must come from the release.
  hru_pothole_release_flag(1) = 0;
  run_day(99);
  EXPECT_TRUE(labels().empty());
  run_day(100);
  EXPECT_EQ(labels(), (Labels{"RELEASE/IMPOUND", "STREET SWEEP"}));
  EXPECT_EQ(hru_pothole_release_flag(1), 1);
  EXPECT_EQ(mgt_year_done_flag(1), 1);
  EXPECT_EQ(mgt_op_index(1), 3);  // the marker holds the pointer
}

TEST_F(Dispatch, HeatUnitOperationRunsOnlyOnceTheHeatUnitsExceedItsFraction) {
  struct Case {
    float phubase;
    bool runs;
  };
  // The comparison is strict: at exactly 0.15 the sweep still waits, at 0.151 it runs and the
  // pointer moves on to slot 2.
  for (const Case c : {Case{0.1f, false}, Case{0.15f, false}, Case{0.151f, true}}) {
    schedule(1, {{.code = kSweep, .heat = 0.15f}, {.code = kEnd}});
    phubase(1) = c.phubase;
    run_day(150);
    EXPECT_EQ(mgt_op_index(1), c.runs ? 2 : 1) << c.phubase;
  }
}

TEST_F(Dispatch, PlantingSwitchesTheHeatUnitsFromTheYearsToThePlants) {
  schedule(1, {{.code = kPlant, .heat = 0.1f, .p1 = 1, .p4 = 1500.0f},
               {.code = kSweep, .heat = 0.3f}, {.code = kEnd}});
  // 0.5 passes both fractions, 0.1 and 0.3. The sweep would therefore run on the planting day too
  // if it were still measured against phubase instead of phuacc.
  phubase(1) = 0.5f;
  run_day(120);
  EXPECT_EQ(labels(), (Labels{"PLANT"}));  // the plant has no heat units yet
  phuacc(1) = 0.31f;
  run_day(121);
  EXPECT_EQ(labels(), (Labels{"PLANT", "STREET SWEEP"}));
}

TEST_F(Dispatch, DateOperationBehindALateHeatUnitOperationWaitsForItsDayNextYear) {
  schedule(1, {{.code = kSweep, .heat = 0.5f}, {.code = kRelease, .day = 120, .p1 = 1}, {.code = kEnd}});
  for (int32_t d = 100; d <= 365; ++d) {
    // The sweep holds the pointer until day 130, when 0.6 passes 0.5. By then day 120 has gone by,
    // so the release behind it stays pending at slot 2.
    phubase(1) = d >= 130 ? 0.6f : 0.2f;
    run_day(d);
  }
  EXPECT_EQ(labels(), (Labels{"STREET SWEEP"}));
  EXPECT_EQ(mgt_op_index(1), 2);
}

TEST_F(Dispatch, YearEndPassRunsTheHeatUnitOperationsLeftUpToADateOperationOrTheMarker) {
  struct Case {
    std::vector<Op> ops;
    Labels ran;
  };
  // With phubase at 0.3 none of these fractions is reached, so what runs is due to the year-end
  // pass alone. In the first case 998 still runs and 999 does not; in the second the date
  // operation in slot 2 keeps the pass from the sweep at 1.5.
  const Case cases[] = {
      {{{.code = kSweep, .heat = 1.2f}, {.code = kRelease, .heat = 998.0f}, {.code = kSweep, .heat = 999.0f}, {.code = kEnd}},
       {"STREET SWEEP", "RELEASE/IMPOUND"}},
      {{{.code = kSweep, .heat = 1.2f}, {.code = kRelease, .day = 50}, {.code = kSweep, .heat = 1.5f}, {.code = kEnd}},
       {"STREET SWEEP"}},
  };
  Labels expected;
  for (const Case& c : cases) {
    schedule(1, c.ops);
    phubase(1) = 0.3f;
    year_end_ops_flag = 1;
    run_day(366);
    year_end_ops_flag = 0;
    expected.insert(expected.end(), c.ran.begin(), c.ran.end());
    EXPECT_EQ(labels(), expected);
  }
}

TEST_F(Dispatch, UnknownCodeIsPassedOver) {
  // The unknown code is in the first slot, so the sweep and the marker are reached only if the
  // pointer steps over it.
  schedule(1, {{.code = 42, .day = 100}, {.code = kSweep, .day = 100}, {.code = kEnd, .day = 100}});
  run_day(100);
  EXPECT_EQ(labels(), (Labels{"STREET SWEEP"}));
  EXPECT_EQ(mgt_year_done_flag(1), 1);
}

TEST_F(Dispatch, PointerPastTheScheduleMeansNoOperation) {
  schedule(1, {{.code = kRelease, .day = 100, .p1 = 1}, {.code = kEnd, .day = 100}});
  // The schedule has two slots, so 3 is the first position past its end.
  mgt_op_index(1) = 3;
  hru_pothole_release_flag(1) = 0;
  run_day(100);
  // Called directly as well, so that the dispatcher is checked on its own and not just through the
  // day's loop.
  dispatch_management_operation();
  EXPECT_TRUE(labels().empty());
  EXPECT_EQ(mgt_op_index(1), 3);
  EXPECT_EQ(hru_pothole_release_flag(1), 0);
}

TEST_F(Dispatch, LastSlotWrapsToTheFirstAndEachSlotRunsOnceADay) {
  // a schedule without an end-of-year marker, every slot due today
  schedule(1, {{.code = kSweep, .day = 100}, {.code = kRelease, .day = 100, .p1 = 1}});
  // After slot 2 the pointer is back at slot 1, whose sweep is also due today; a second label for
  // it would show that the pass went round again.
  run_day(100);
  EXPECT_EQ(labels(), (Labels{"STREET SWEEP", "RELEASE/IMPOUND"}));
  EXPECT_EQ(mgt_op_index(1), 1);
}

TEST_F(Dispatch, OperationNamingARecordOutsideItsDatabaseIsPassedOver) {
  schedule(1, {{.code = kPlant, .day = 100, .p1 = 3, .p4 = 1500.0f}, {.code = kSweep, .day = 100}, {.code = kEnd, .day = 100}});
  run_day(100);
  EXPECT_EQ(labels(), (Labels{"STREET SWEEP"}));
  EXPECT_EQ(hru_plant_growing_flag(1), 0);
  EXPECT_EQ(hru_plant_id(1), 0);
}

TEST_F(Dispatch, PlantingSetsHeatUnitsAndTreeAge) {
  struct Case {
    float heat_units, used;
    int32_t tree_age, uncapped;
  };
  // 500 heat units are replaced by 1700, while 700 are kept. Tree age 0 sets the uncapped flag,
  // age 3 clears it.
  for (const Case c : {Case{500.0f, 1700.0f, 0, 1}, Case{700.0f, 700.0f, 3, 0}}) {
    schedule(1, {{.code = kPlant, .day = 100, .p1 = 2, .p3 = c.tree_age, .p4 = c.heat_units}, {.code = kEnd, .day = 100}});
    // Starts at the opposite of the expected value, so planting has to write the flag in both
    // cases.
    hru_tree_uncapped_flag(1) = 1 - c.uncapped;
    run_day(100);
    EXPECT_EQ(hru_heat_units_to_maturity(1), c.used);
    EXPECT_EQ(mgt_op_param4(1, 1), c.used);  // the default stands for the next rotations
    EXPECT_EQ(hru_plant_id(1), 2);
    EXPECT_EQ(hru_tree_age(1), c.tree_age);
    EXPECT_EQ(hru_tree_uncapped_flag(1), c.uncapped);
  }
}

TEST_F(Dispatch, WithoutManagementOutputTheOperationsRunTheSame) {
  mgt_output_flag = 0;
  schedule(1, {{.code = kRelease, .day = 100, .p1 = 1}, {.code = kEnd, .day = 100}});
  hru_pothole_release_flag(1) = 0;
  run_day(100);
  EXPECT_EQ(hru_pothole_release_flag(1), 1);
  EXPECT_EQ(mgt_year_done_flag(1), 1);
  EXPECT_TRUE(labels().empty());
}

// A two-year rotation run with run control's year-end advance comes round again every two years.
class Rotation : public Dispatch {
 protected:
  void SetUp() override {
    Dispatch::SetUp();
    run_steps = default_run_steps();
    first_day = 1;
  }
  void TearDown() override {
    // run_steps is global, so the defaults are put back for whatever test runs next in the
    // process.
    run_steps = default_run_steps();
    Dispatch::TearDown();
  }
};

TEST_F(Rotation, TwoYearRotationRepeats) {
  schedule(1, {{.code = kPlant, .day = 100, .p1 = 1, .p4 = 1500.0f}, {.code = kKill, .day = 250}, {.code = kEnd, .day = 250},
               {.code = kPlant, .day = 100, .p1 = 2, .p4 = 1500.0f}, {.code = kKill, .day = 250}, {.code = kEnd, .day = 250}});
  hru_count = 1;
  std::vector<int32_t> crops;
  // The loop variable is the model's own year_index, so the code under test sees the year change.
  for (year_index = 1; year_index <= 5; ++year_index) {
    for (int32_t d = 1; d <= 365; ++d) {
      if (mgt_year_done_flag(1) == 0) run_day(d);
      // Day 200 lies between planting on day 100 and the kill on day 250, so the plant record is
      // that of the year's crop.
      if (d == 200) crops.push_back(hru_plant_id(1));
    }
    // Moves the pointer off the marker, from slot 3 to 4 or from 6 to 1, and lets the next year's
    // days run; with the done flag still set, the loop would skip them.
    finish_year_for_hrus();
  }
  EXPECT_EQ(crops, (std::vector<int32_t>{1, 2, 1, 2, 1}));
  // The fifth year is a first-crop year, so the pointer ends at the second crop's planting.
  EXPECT_EQ(mgt_op_index(1), 4);
}

// Plant on day 120, kill when the plant's heat units pass 1.2 (day 310), sweep on day 300: the
// sweep's date has gone by when the kill runs, so the year-end advance lands on the end-of-year
// marker in the last slot and passes it, wrapping to the first slot. Every year is planted.
TEST_F(Rotation, MarkerInTheLastSlotWrapsSoNoYearIsLost) {
  schedule(1, {{.code = kPlant, .day = 120, .p1 = 1, .p4 = 1500.0f}, {.code = kKill, .heat = 1.2f},
               {.code = kSweep, .day = 300}, {.code = kEnd, .day = 300}});
  hru_count = 1;
  int32_t plantings = 0;
  for (year_index = 1; year_index <= 3; ++year_index) {
    for (int32_t d = 1; d <= 365; ++d) {
      // Heat units are set by hand: 0.5 keeps the kill waiting, and 1.25 passes its 1.2 from day
      // 310.
      if (hru_plant_growing_flag(1) == 1) phuacc(1) = d >= 310 ? 1.25f : 0.5f;
      if (mgt_year_done_flag(1) == 0) run_day(d);
      // Counted after the day's operations; a pointer left on the marker would leave day 120
      // without a growing plant.
      if (d == 120 && hru_plant_growing_flag(1) == 1) ++plantings;
    }
    finish_year_for_hrus();
    EXPECT_EQ(mgt_op_index(1), 1) << "year " << year_index;
  }
  EXPECT_EQ(plantings, 3);
}

}  // namespace
}  // namespace velk::test
