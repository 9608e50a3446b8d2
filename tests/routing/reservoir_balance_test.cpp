// The reservoir's water and sediment of the day, by outflow method: the release worked by hand,
// the balance that closes, the emergency spillway, the month's limits, a reservoir that runs dry,
// the weir, the sub-daily steps, and the sediment that passes, settles and leaves.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/fatal_error.hpp"
#include "routing/reservoir_fixture.hpp"

namespace velk {
namespace {

class ReservoirBalance : public testing::ReservoirTest {
 protected:
  // Start volume + inflow + rain - evaporation - seepage - withdrawal - release, against the end.
  static void expect_water_closes(float start) {
    const float released =
        reservoir_outflow - reservoir_withdrawal * res_withdrawal_return_fraction(res);
    double residual = static_cast<double>(start) - static_cast<double>(res_volume(res));
    for (float gain : {reservoir_inflow, reservoir_precipitation}) residual += static_cast<double>(gain);
    for (float loss : {reservoir_evaporation, reservoir_seepage, reservoir_withdrawal, released})
      residual -= static_cast<double>(loss);
    EXPECT_NEAR(residual, 0.0, 0.25) << "water balance";
  }
  // Sediment held at the start + inflow = held at the end + outflow + deposited, none negative.
  static void expect_sediment_closes(float start_mass) {
    const float held = res_sediment_concentration(res) * res_volume(res);
    double residual = static_cast<double>(start_mass) + static_cast<double>(reservoir_sediment_in);
    for (float away : {held, reservoir_sediment_out, reservoir_sediment_deposited})
      residual -= static_cast<double>(away);
    EXPECT_NEAR(residual, 0.0, 1e-4 * static_cast<double>(start_mass + reservoir_sediment_in))
        << "sediment balance";
    EXPECT_GE(reservoir_sediment_deposited, 0.0f);
    EXPECT_GE(reservoir_sediment_out, 0.0f);
  }
  // A weir over the principal volume of 0.8e6 m3: (V - 0.8e6) / 0.8e6 = d, C = 10 x 10 x 10,
  // `substeps` weir sub-steps a day.
  static void small_weir(int32_t substeps) {
    res_principal_volume(res) = 0.8e6f;
    res_weir_depth_linear_coefficient(res) = 1.0f;
    res_weir_factor_1(res) = res_weir_factor_2(res) = res_weir_factor_3(res) = 10.0f;
    reservoir_weir_substeps = substeps;
  }
  static void balance_steps() {
    init_reservoir_day();
    route_reservoir_substeps();
  }
  // A daily outflow file in slot {350, res} positioned after its title, holding `lines`.
  void give_daily_file(const std::string& lines) {
    path_ = (std::filesystem::temp_directory_path() / "velk_res_day.txt").string();
    std::ofstream(path_) << "Daily outflow\n" << lines;
    InputFile& f = open_input(FileKey{350, res}, path_, false);
    std::string title;
    f.text_line(title);
  }
  void TearDown() override {
    ReservoirTest::TearDown();
    if (!path_.empty()) std::filesystem::remove(path_);
  }
  std::string path_;
};

// V0 = 1e6 m3 on 10 ha: rain 10 x 10 x 10 = 1000 m3, evaporation 10 x 0.6 x 5 x 10 = 300 m3,
// seepage 240 x 0.1 x 10 = 240 m3; with 50000 m3 of inflow 1050460 m3 before the release.
TEST_F(ReservoirBalance, EachOutflowMethodReleasesItsRuleAndTheWaterBalanceCloses) {
  struct Case {
    const char* what;
    int method;
    float start, release;
  };
  const Case cases[] = {
      {"0 below the principal volume", 0, 1.0e6f, 0.0f},
      {"0 above it: at most the release rate", 0, 1.4e6f, 20000.0f},
      {"0 above the emergency volume: plus a tenth of the excess", 0, 1.6e6f, 20000.0f + 15046.0f},
      {"1 measured month", 1, 1.0e6f, 30000.0f},
      {"2 a tenth of the volume above the target", 2, 1.0e6f, 5046.0f},
      {"2 above the emergency volume", 2, 1.6e6f, 65046.0f + 15046.0f},
      {"3 the day's measured 0.50 m3/s", 3, 1.0e6f, 43200.0f},
      {"4 the minimum release above the threshold's tenth", 4, 1.0e6f, 10000.0f},
      {"4 a tenth of the volume above 0.8 x 1.2e6 m3", 4, 1.4e6f, 49046.0f},
      {"5 the weir over two sub-steps", 5, 1.0e6f, 274.2598f},
      {"9 an unknown method releases nothing", 9, 1.0e6f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    res_outflow_method(res) = c.method;
    res_volume(res) = c.start;
    res_month_outflow(res, 6, 2) = 30000.0f;
    res_month_target_volume(6, res) = 1.0e6f;
    res_minimum_release(res) = 10000.0f;
    res_release_volume_fraction(res) = 0.8f;  // of the principal volume
    // The weir: d 0.25 then 0.28138 m.
    if (c.method == 5) small_weir(2);
    if (c.method == 3) give_daily_file("    0.50\n");
    balance_day();
    EXPECT_FLOAT_EQ(reservoir_precipitation, 1000.0f);
    EXPECT_FLOAT_EQ(reservoir_evaporation, 300.0f);
    EXPECT_FLOAT_EQ(reservoir_seepage, 240.0f);
    EXPECT_NEAR(reservoir_outflow, c.release, 0.01f);
    EXPECT_NEAR(res_volume(res), c.start + 50460.0f - c.release, 0.2f);
    expect_water_closes(c.start);
    close_all_files();
  }
}

TEST_F(ReservoirBalance, MonthlyLimitsAndTheWithdrawal) {
  res_outflow_method(res) = 0;
  res_month_min_outflow(6, res) = 8000.0f;  // raises a release below the principal volume
  balance_day();
  EXPECT_FLOAT_EQ(reservoir_outflow, 8000.0f);
  EXPECT_FLOAT_EQ(res_volume(res), 1042460.0f);

  SetUp();
  res_outflow_method(res) = 1;
  res_month_outflow(res, 6, 2) = 30000.0f;
  res_month_max_outflow(6, res) = 25000.0f;
  balance_day();
  EXPECT_FLOAT_EQ(reservoir_outflow, 25000.0f);
  res_month_max_outflow(6, res) = 0.0f;  // no maximum
  SetUp();
  res_outflow_method(res) = 1;
  res_month_outflow(res, 6, 2) = 30000.0f;
  balance_day();
  EXPECT_FLOAT_EQ(reservoir_outflow, 30000.0f);

  // 10000 m3 withdrawn, half of it back into the outflow.
  SetUp();
  res_outflow_method(res) = 0;
  res_month_withdrawal(6, res) = 10000.0f;
  res_withdrawal_return_fraction(res) = 0.5f;
  balance_day();
  EXPECT_FLOAT_EQ(reservoir_withdrawal, 10000.0f);
  EXPECT_FLOAT_EQ(reservoir_outflow, 5000.0f);
  EXPECT_FLOAT_EQ(res_volume(res), 1040460.0f);
  expect_water_closes(1.0e6f);
}

TEST_F(ReservoirBalance, NoMethodReleasesWaterAnEmptyReservoirDoesNotHold) {
  // A measured release of 2e6 m3 takes only the 1050460 m3 present.
  res_outflow_method(res) = 1;
  res_month_outflow(res, 6, 2) = 2.0e6f;
  balance_day();
  EXPECT_FLOAT_EQ(reservoir_outflow, 1050460.0f);
  EXPECT_EQ(res_volume(res), 0.0f);
  expect_water_closes(1.0e6f);

  // Dry and nothing flowing in: neither the measured, the minimum nor the daily-file release.
  for (int method : {1, 3, 4}) {
    SCOPED_TRACE(method);
    SetUp();
    res_outflow_method(res) = method;
    res_volume(res) = 0.0f;
    route_store(2, inflow) = 0.0f;
    res_month_outflow(res, 6, 2) = 30000.0f;
    res_month_min_outflow(6, res) = 5000.0f;
    res_minimum_release(res) = 10000.0f;
    if (method == 3) give_daily_file("    0.50\n    0.70\n");
    balance_day();
    EXPECT_EQ(reservoir_outflow, 0.0f);
    EXPECT_EQ(res_volume(res), 0.0f);
    EXPECT_EQ(res_sediment_concentration(res), 0.0f);
    if (method == 3) {
      EXPECT_NEAR(read_daily_outflow(res), 0.70f, 1e-6f);  // the dry day read its line
    }
    close_all_files();
  }

  // Losses beyond the water: 100 m3 on 10 ha with a withdrawal of 1000 m3. The withdrawal gives
  // way first (to 100 + 1000 - 300 - 240 = 560 m3), and the reservoir is exactly empty.
  SetUp();
  res_outflow_method(res) = 0;
  res_volume(res) = 100.0f;
  route_store(2, inflow) = 0.0f;
  res_month_withdrawal(6, res) = 1000.0f;
  balance_day();
  EXPECT_FLOAT_EQ(reservoir_withdrawal, 560.0f);
  EXPECT_FLOAT_EQ(reservoir_seepage, 240.0f);
  EXPECT_EQ(res_volume(res), 0.0f);
  EXPECT_EQ(reservoir_outflow, 0.0f);
  expect_water_closes(100.0f);
  // With neither withdrawal nor rain the seepage and then the evaporation give way.
  SetUp();
  res_volume(res) = 100.0f;
  route_store(2, inflow) = 0.0f;
  sub_day_precipitation(2) = 0.0f;
  balance_day();
  EXPECT_FLOAT_EQ(reservoir_seepage, 0.0f);
  EXPECT_FLOAT_EQ(reservoir_evaporation, 100.0f);
  EXPECT_EQ(reservoir_withdrawal, 0.0f);
  expect_water_closes(100.0f);
}

TEST_F(ReservoirBalance, WeirDepthOfTheStageRelation) {
  struct Case {
    float volume, vp, a, b, depth;
  };
  const Case cases[] = {
      {1.0e6f, 0.8e6f, 1.0f, 0.0f, 0.25f},  // linear: 0.25 = d
      {1.6e6f, 0.8e6f, 1.0f, 2.0f, 0.5f},   // 1 = d + 2 d^2
      {0.6e6f, 0.8e6f, 1.0f, 2.0f, 0.0f},   // below the principal volume
      {1.0e6f, 0.8e6f, 0.0f, 0.0f, 0.0f},   // no relation: no depth
  };
  for (const Case& c : cases) EXPECT_NEAR(weir_depth(c.volume, c.vp, c.a, c.b), c.depth, 1e-6f) << c.volume;
}

TEST_F(ReservoirBalance, TargetVolumeOfMethodTwo) {
  res_principal_volume(res) = 1.0e6f;
  res_emergency_volume(res) = 2.0e6f;
  sub_day_soil_water(2) = 50.0f;
  sub_day_field_capacity(2) = 200.0f;  // a quarter wet: 1e6 + 0.75 x 0.5 x 1e6
  struct Case {
    int first, last, month;
    float capacity, target;
  };
  const Case cases[] = {
      {9, 5, 6, 200.0f, 1.375e6f},  // months 5 to 9
      {9, 5, 4, 200.0f, 2.0e6f},    // outside: the emergency volume
      {2, 11, 1, 200.0f, 1.375e6f},  // months 11 to 2 over the year end
      {2, 11, 6, 200.0f, 2.0e6f},
      {0, 0, 6, 200.0f, 2.0e6f},    // no season
      {9, 5, 6, 0.0f, 1.0e6f},      // no field capacity: taken as wet
  };
  for (const Case& c : cases) {
    res_flood_season_first_month(res) = c.first;
    res_flood_season_last_month(res) = c.last;
    sub_day_field_capacity(2) = c.capacity;
    EXPECT_FLOAT_EQ(target_volume(res, c.month), c.target) << c.first << " " << c.last << " " << c.month;
  }
  res_month_target_volume(6, res) = 1.1e6f;  // the month's own target wins
  EXPECT_FLOAT_EQ(target_volume(res, 6), 1.1e6f);
}

TEST_F(ReservoirBalance, DailyOutflowFileThatEndsOrHoldsNoNumberStopsTheRun) {
  res_outflow_method(res) = 3;
  give_daily_file("    0.50\n  abc\n");
  balance_day();
  EXPECT_FLOAT_EQ(reservoir_outflow, 43200.0f);
  try {
    balance_day();
    ADD_FAILURE() << "no stop";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.file(), path_);
    EXPECT_EQ(e.line(), 3);
  }
  try {
    balance_day();
    ADD_FAILURE() << "no stop";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.line(), 4);
  }
}

// 100 t held in 1e6 m3 (100 mg/L), 20 t flowing in, 30000 m3 released. The overflow rate is
// 30000 / 100000 = 0.3 m/day; a settling velocity of 0.15 m/day passes half of the inflow.
TEST_F(ReservoirBalance, SedimentPassesSettlesAndLeavesWithTheOutflow) {
  auto set_day = [] {
    res_outflow_method(res) = 1;
    res_month_outflow(res, 6, 2) = 30000.0f;
    res_sediment_concentration(res) = 1.0e-4f;
    res_silt_concentration(res) = 1.0e-4f;
    route_store(3, inflow) = 20.0f;
    route_store(24, inflow) = 20.0f;
    res_settling_velocity(res) = 0.15f;
  };
  set_day();
  res_equilibrium_sediment_concentration(res) = 5.0e-5f;
  res_settling_factor(res) = 0.5f;
  balance_day();
  // Mixed in the 1050460 m3 of the day: (0.5 x 20 + 100) / 1050460; halfway to 5e-5 t/m3.
  EXPECT_NEAR(res_sediment_concentration(res), 7.7358e-5f, 1e-9f);
  EXPECT_NEAR(reservoir_sediment_out, 2.32074f, 1e-4f);
  EXPECT_NEAR(reservoir_sediment_deposited, 38.7385f, 2e-3f);
  EXPECT_NEAR(reservoir_silt_out, reservoir_sediment_out, 1e-4f);  // silt is the only class
  expect_sediment_closes(100.0f);

  // Nothing settles and all the inflow passes: what is held and what leaves is all there was.
  SetUp();
  set_day();
  res_settling_velocity(res) = 0.0f;
  balance_day();
  EXPECT_NEAR(reservoir_sediment_deposited, 0.0f, 1e-4f);
  EXPECT_NEAR(reservoir_sediment_out, 120.0f * 30000.0f / 1050460.0f, 1e-4f);
  expect_sediment_closes(100.0f);

  // Emptied by its release: the sediment of the day leaves with the water.
  SetUp();
  set_day();
  res_month_outflow(res, 6, 2) = 2.0e6f;
  res_settling_velocity(res) = 0.0f;
  balance_day();
  EXPECT_NEAR(reservoir_sediment_out, 120.0f, 1e-3f);
  expect_sediment_closes(100.0f);

  // Dry: everything stays on the bed.
  SetUp();
  set_day();
  res_volume(res) = 0.0f;
  route_store(2, inflow) = 0.0f;
  balance_day();
  EXPECT_FLOAT_EQ(reservoir_sediment_deposited, 20.0f);
  EXPECT_EQ(reservoir_sediment_out, 0.0f);
}

// Two steps of 25000 m3 and 10 t, 1 mm of rain each; evaporation 6 x 5 x 10 / 2 = 150 m3 and
// seepage 240 x 0.1 x 10 / 2 = 120 m3 a step; the measured 30000 m3 a day leave 15000 m3 a step.
TEST_F(ReservoirBalance, SubDailyStepsCloseTheDay) {
  use_steps(2, 25000.0f, 10.0f, 1.0f);
  res_outflow_method(res) = 1;
  res_month_outflow(res, 6, 2) = 30000.0f;
  res_sediment_concentration(res) = 1.0e-4f;
  res_settling_factor(res) = 0.5f;
  balance_steps();
  EXPECT_FLOAT_EQ(reservoir_inflow, 50000.0f);
  EXPECT_FLOAT_EQ(reservoir_precipitation, 200.0f);
  EXPECT_FLOAT_EQ(reservoir_evaporation, 300.0f);
  EXPECT_FLOAT_EQ(reservoir_seepage, 240.0f);
  EXPECT_FLOAT_EQ(res_step_outflow(1), 15000.0f);
  EXPECT_FLOAT_EQ(reservoir_outflow, 30000.0f);
  EXPECT_FLOAT_EQ(res_volume(res), 1019660.0f);
  expect_water_closes(1.0e6f);
  // Step 1: 110 t in 1024830 m3, halved by settling, 15000 m3 of it leaving.
  EXPECT_NEAR(res_step_sediment_out(1), 0.805012f, 1e-5f);
  EXPECT_FLOAT_EQ(reservoir_sediment_in, 20.0f);
  expect_sediment_closes(100.0f);
}

TEST_F(ReservoirBalance, SubDailyEmergencySpillwayServesEveryMethod) {
  // Method 1 with a measured 0 releases nothing by its rule; above 1.5e6 m3 the spillway takes a
  // tenth of the excess a day: 124830 / 20 in step 1, then (1618588.5 + 24830 - 1.5e6) / 20 in
  // step 2.
  use_steps(2, 25000.0f, 0.0f, 1.0f);
  res_outflow_method(res) = 1;
  res_month_outflow(res, 6, 2) = 0.0f;
  res_volume(res) = 1.6e6f;
  balance_steps();
  EXPECT_NEAR(res_step_outflow(1), 6241.5f, 0.01f);
  EXPECT_NEAR(res_step_outflow(2), 7170.925f, 0.01f);
  EXPECT_NEAR(res_volume(res), 1636247.6f, 0.2f);
  expect_water_closes(1.6e6f);
}

// Methods 4 and 5 release by their own rule on steps as by day. Two steps of 25000 m3 and 1 mm
// of rain: each step gains 25000 + 100 - 150 - 120 = 24830 m3 before its release. The weir's
// release of the day comes in the steps that carry its sub-steps; the month's limits are rates,
// so they bound the day's release so far by the share of the weir's sub-steps carried so far, and
// the steps let go what the day lets go by day (one sub-step a day was held to half the maximum
// in the last step; one a step let the whole day's maximum go in the first).
TEST_F(ReservoirBalance, SubDailyStepsReleaseByTheThresholdAndByTheWeir) {
  struct Case {
    const char* what;
    int method;
    float start;
    int32_t weir_substeps;
    float step1, step2;
    float least = 0.0f, most = 0.0f;  // the month's limits, m3 a day
  };
  const Case cases[] = {
      // Threshold 0.8 x 1.2e6 = 960000 m3, 10 target days, at least 10000 m3 a day.
      // 1024830 - 960000 = 64830 gives 6483 a day: the minimum, 5000 a step; so again in step 2.
      {"4 below the threshold's tenth: the minimum's share", 4, 1.0e6f, 0, 5000.0f, 5000.0f},
      // (1424830 - 960000) / 10 / 2 = 23241.5; then (1401588.5 + 24830 - 960000) / 20 = 23320.925.
      {"4 above it: half a tenth of the excess a step", 4, 1.4e6f, 0, 23241.5f, 23320.925f},
      // Weir (V - 0.8e6) / 0.8e6 = d, C = 1000: step 1 from 1024830 m3, d = 0.2810375,
      // 1000 d^1.5 = 148.9863; step 2 from 1024830 - 148.9863 + 24830, d = 0.3118014: 174.1805.
      {"5 one weir sub-step a step", 5, 1.0e6f, 2, 148.9863f, 174.1805f},
      // Two sub-steps a step, the second from what the first left: 148.9863 + 148.8382.
      {"5 two weir sub-steps a step", 5, 1.0e6f, 4, 297.8246f, 347.8673f},
      // One sub-step a day falls in the last step: from 1049660 m3, d = 0.312075.
      {"5 one weir sub-step a day", 5, 1.0e6f, 1, 0.0f, 174.3366f},
      // Its 174.3366 m3 in step 2 held to the day's maximum of 100.
      {"5 one sub-step a day, a maximum", 5, 1.0e6f, 1, 0.0f, 100.0f, 0.0f, 100.0f},
      // Step 1 carries no sub-step, so none of the minimum; the weir's 174.3366 raised to 300.
      {"5 one sub-step a day, a minimum", 5, 1.0e6f, 1, 0.0f, 300.0f, 300.0f, 0.0f},
      // Half the day's maximum of 200 by the end of step 1, of the 148.9863 asked; step 2 asks
      // 1000 ((1049560 - 0.8e6) / 0.8e6)^1.5 = 174.232 more, and the day's 200 leaves 100.
      {"5 one sub-step a step, a maximum", 5, 1.0e6f, 2, 100.0f, 100.0f, 0.0f, 200.0f},
      // Two sub-steps a step: 297.8246 asked in step 1 against half of 400, the rest in step 2.
      {"5 two sub-steps a step, a maximum", 5, 1.0e6f, 4, 200.0f, 200.0f, 0.0f, 400.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    use_steps(2, 25000.0f, 0.0f, 1.0f);
    res_outflow_method(res) = c.method;
    res_volume(res) = c.start;
    res_minimum_release(res) = 10000.0f;
    res_release_volume_fraction(res) = 0.8f;  // of the principal volume
    if (c.method == 5) small_weir(c.weir_substeps);
    res_month_min_outflow(6, res) = c.least;
    res_month_max_outflow(6, res) = c.most;
    balance_steps();
    EXPECT_NEAR(res_step_outflow(1), c.step1, 0.02f);
    EXPECT_NEAR(res_step_outflow(2), c.step2, 0.02f);
    EXPECT_NEAR(reservoir_outflow, c.step1 + c.step2, 0.03f);
    expect_water_closes(c.start);
    if (c.least > 0.0f || c.most > 0.0f) {
      // By day the limit holds the day's release to the same.
      rainfall_runoff_routing_option = 0;
      res_volume(res) = c.start;
      balance_day();
      EXPECT_NEAR(reservoir_outflow, c.step1 + c.step2, 0.03f);
    }
  }
}

}  // namespace
}  // namespace velk
