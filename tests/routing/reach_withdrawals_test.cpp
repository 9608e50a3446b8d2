// Irrigation from a reach and the reach's water use: what the HRUs get, what the reach gives,
// and the sediment that follows the outflow.
#include <filesystem>
#include <fstream>
#include <string>

#include "management/management.hpp"
#include "platform/file_registry.hpp"
#include "routing/routing_fixture.hpp"

namespace velk {
namespace {

class ReachWithdrawalsTest : public testing::RoutingTest {
 protected:
  void SetUp() override {
    RoutingTest::SetUp();
    // HRU 1 (100 ha) asks for 10 mm from reach 1 today, at an efficiency of 0.5.
    hru_area_ha(1) = 100.0f;
    hru_irr_request_flag(1) = 1;
    hru_irr_amount(1) = 10.0f;
    hru_irrigation_source(1) = 1;
    hru_irrigation_source_number(1) = reach;
    hru_auto_irrigation_efficiency(1) = 0.5f;
    hru_irr_max_reach_fraction(1) = 1.0f;
    hru_irrigation_max_diversion(1) = 1000.0f;
    hru_irr_source_default(1) = 3;  // the management file's own source (shallow aquifer)
    hru_irr_source_number_default(1) = 7;
    init_reach_day();
    channel_outflow_volume = 1.0e6f;
    rch_water_storage(reach) = 5.0e4f;
    channel_sediment_out = 100.0f;
    reach_silt_out_day = 100.0f;
  }
};

TEST_F(ReachWithdrawalsTest, ScheduledIrrigationTakesFromStorageFirst) {
  // 10 mm on 100 ha is 10000 m3, 20000 m3 diverted at an efficiency of 0.5.
  irrigate_from_reach();
  EXPECT_FLOAT_EQ(hru_irrigation_applied(1), 10.0f);
  EXPECT_FLOAT_EQ(rch_water_storage(reach), 3.0e4f);
  EXPECT_FLOAT_EQ(channel_outflow_volume, 1.0e6f);
  EXPECT_EQ(hru_irr_count(1), 1);
  EXPECT_FLOAT_EQ(hru_irrigation_total(1), 10.0f);
  // The HRU's own source stays as its management file set it.
  EXPECT_EQ(hru_irr_source_default(1), 3);
  EXPECT_EQ(hru_irr_source_number_default(1), 7);
  // Storage of 5000 m3: the other 15000 m3 come from the outflow, and the sediment with it.
  SetUp();
  rch_water_storage(reach) = 5000.0f;
  irrigate_from_reach();
  EXPECT_FLOAT_EQ(rch_water_storage(reach), 0.0f);
  EXPECT_FLOAT_EQ(channel_outflow_volume, 985000.0f);
  EXPECT_FLOAT_EQ(channel_sediment_out, 98.5f);
}

TEST_F(ReachWithdrawalsTest, ManagementLineNamesTheSourceUsed) {
  const std::string path = (std::filesystem::temp_directory_path() / "velk_mgt_test.out").string();
  open_output(FileKey{143}, path);
  mgt_output_flag = 1;
  hru_subbasin_text(1) = "00001";
  hru_sequence_text(1) = "0001";
  irrigate_from_reach();
  close_file(FileKey{143});
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  std::filesystem::remove(path);
  const std::string zero = "      0.00";
  std::string expected = "00001 0001  1991     6   160" + std::string(15, ' ') + "        AUTOIRR";
  for (int i = 0; i < 7; ++i) expected += zero;
  expected += std::string(10, ' ') + "     10.00" + std::string(70, ' ') + "         1" +
              std::string(10, ' ') + "         1";
  EXPECT_EQ(line, expected);
}

TEST_F(ReachWithdrawalsTest, LimitsOfTheReachAndTheHru) {
  struct Case {
    const char* what;
    float min_flow, max_fraction, max_diversion, efficiency, area, applied, taken;
  };
  const Case cases[] = {
      // 1 m3/s must stay: an outflow of 86400 m3 gives nothing.
      {"minimum flow", 1.0f, 1.0f, 1000.0f, 0.5f, 100.0f, 0.0f, 0.0f},
      // -2 (10^4 m3) on 50 ha: at most 2 x 10000 / 500 = 40 mm of the 100 asked.
      {"diversion in volume", 0.0f, 1.0f, -2.0f, 1.0f, 50.0f, 40.0f, 20000.0f},
      // At most 1 % of the reach's 86400 + 50000 m3 may go: 1364 m3 diverted, half applied.
      {"reach share", 0.0f, 0.01f, 1000.0f, 0.5f, 100.0f, 0.682f, 1364.0f},
      // An efficiency of 0 diverts what it applies.
      {"no efficiency", 0.0f, 1.0f, 1000.0f, 0.0f, 100.0f, 100.0f, 100000.0f},
      // An HRU without area takes nothing.
      {"no area", 0.0f, 1.0f, 1000.0f, 0.5f, 0.0f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SetUp();
    channel_outflow_volume = 86400.0f;
    hru_irr_amount(1) = 100.0f;
    hru_irr_min_reach_flow(1) = c.min_flow;
    hru_irr_max_reach_fraction(1) = c.max_fraction;
    hru_irrigation_max_diversion(1) = c.max_diversion;
    hru_auto_irrigation_efficiency(1) = c.efficiency;
    hru_area_ha(1) = c.area;
    irrigate_from_reach();
    EXPECT_NEAR(hru_irrigation_applied(1), c.applied, 1e-3f) << c.what;
    EXPECT_NEAR(86400.0f + 5.0e4f - channel_outflow_volume - rch_water_storage(reach), c.taken,
                0.01f)
        << c.what;
  }
}

TEST_F(ReachWithdrawalsTest, AutomaticTriggerAndPothole) {
  // A stressed HRU irrigates automatically, with the automatic amount and source, over its
  // scheduled request (whose source is reach 2).
  hru_irrigation_source_number(1) = 2;
  hru_auto_irrigation_threshold(1) = 0.9f;
  hru_auto_irrigation_trigger(1) = 1;
  hru_water_stress_factor(1) = 0.5f;
  hru_auto_irrigation_max_amount(1) = 25.0f;
  hru_auto_irrigation_source(1) = 1;
  hru_auto_irrigation_source_number(1) = reach;
  hru_auto_irrigation_runoff_ratio(1) = 0.2f;
  irrigate_from_reach();
  EXPECT_FLOAT_EQ(hru_irrigation_applied(1), 20.0f);
  EXPECT_FLOAT_EQ(hru_irrigation_runoff(1), 5.0f);
  EXPECT_EQ(hru_irr_count(1), 0);  // not a scheduled application
  EXPECT_FLOAT_EQ(rch_water_storage(reach), 0.0f);  // 50000 m3 diverted
  // An HRU with a pothole: the 10 mm go into the pothole, the reach gives 20000 m3; the
  // " AUTOIRR" line prints the 10 mm the pothole received.
  SetUp();
  pot_fraction(1) = 0.5f;
  const std::string path = (std::filesystem::temp_directory_path() / "velk_mgt_pothole.out").string();
  open_output(FileKey{143}, path);
  mgt_output_flag = 1;
  irrigate_from_reach();
  EXPECT_FLOAT_EQ(pot_volume(1), 10.0f);
  EXPECT_FLOAT_EQ(hru_irrigation_applied(1), 0.0f);
  EXPECT_FLOAT_EQ(rch_water_storage(reach), 3.0e4f);
  close_file(FileKey{143});
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  std::filesystem::remove(path);
  EXPECT_EQ(line.substr(58 + 70 + 10, 10), "     10.00") << line;
}

TEST_F(ReachWithdrawalsTest, OnlyTheReachesOwnHrusAreTouched) {
  hru_irrigation_source_number(1) = 2;
  hru_irrigation_applied(1) = 7.0f;
  irrigate_from_reach();
  EXPECT_FLOAT_EQ(hru_irrigation_applied(1), 7.0f);
  EXPECT_FLOAT_EQ(rch_water_storage(reach), 5.0e4f);
  // The lists follow a change of source.
  check_irrigation_sources(1, hru_count);
  hru_irrigation_source_number(1) = reach;
  check_irrigation_sources(1, 1);
  irrigate_from_reach();
  EXPECT_FLOAT_EQ(hru_irrigation_applied(1), 10.0f);
}

TEST_F(ReachWithdrawalsTest, WaterUseBeyondTheOutflowTakesItAndItsSediment) {
  rch_monthly_water_withdrawal(current_month, reach) = 200.0f;  // 2e6 m3 a day
  withdraw_reach_water_use();
  EXPECT_FLOAT_EQ(channel_outflow_volume, 0.0f);
  EXPECT_FLOAT_EQ(channel_sediment_out, 0.0f);
  EXPECT_FLOAT_EQ(reach_silt_out_day, 0.0f);
  EXPECT_FLOAT_EQ(rch_water_storage(reach), 5.0e4f);
}

// What the water use takes by day: 3000 m3 of the 1e6 the reach lets go, at its concentrations of
// N (1 + 0.5 + 0.1 + 2 mg/L), P (0.2 + 0.3 mg/L) and pesticide (4 + 1 mg/m3). Irrigation takes its
// 20000 m3 from the 50000 the reach holds, at the held concentrations (pesticide 6 mg/m3).
TEST_F(ReachWithdrawalsTest, WithdrawalsBookTheirWaterAndLoadsByDay) {
  rch_organic_n_conc(reach) = 1.0f;
  rch_ammonium_conc(reach) = 0.5f;
  rch_nitrite_conc(reach) = 0.1f;
  rch_nitrate_conc(reach) = 2.0f;
  rch_organic_p_conc(reach) = 0.2f;
  rch_soluble_p_conc(reach) = 0.3f;
  channel_soluble_pest_conc = 4.0f;
  channel_sorbed_pest_conc = 1.0f;
  rch_pest_conc(reach) = 6.0f;
  rch_monthly_water_withdrawal(current_month, reach) = 0.3f;
  withdraw_reach_water_use();
  EXPECT_FLOAT_EQ(channel_outflow_volume, 997000.0f);
  const float by_use[4] = {3000.0f, 10.8f, 1.5f, 15000.0f};
  for (int q = 1; q <= 4; ++q) EXPECT_FLOAT_EQ(channel_withdrawal(q), by_use[q - 1]) << q;
  channel_withdrawal.clear();
  irrigate_from_reach();
  EXPECT_FLOAT_EQ(rch_water_storage(reach), 3.0e4f);
  const float by_irrigation[4] = {20000.0f, 72.0f, 10.0f, 120000.0f};
  for (int q = 1; q <= 4; ++q) EXPECT_FLOAT_EQ(channel_withdrawal(q), by_irrigation[q - 1]) << q;
}

// On hourly steps the day's withdrawal comes out of the steps in proportion to their outflow, so
// the steps give up just what the day does, each at its own concentration: 500 m3 of steps of
// 100, 300, 0 and 600 m3 leave 50, 150, 0 and 300 (an equal 125 from each, none below 0, left 0,
// 175, 0 and 475: 650 m3 against the day's 500). Irrigation's water from the reach's storage leaves
// in the day's last step.
TEST_F(ReachWithdrawalsTest, StepsGiveUpTheDaysWithdrawalInProportionToTheirOutflow) {
  rainfall_runoff_routing_option = 3;
  steps_per_day = 4;
  init_reach_day();
  const float outflow[4] = {100.0f, 300.0f, 0.0f, 600.0f};
  for (int32_t k = 1; k <= 4; ++k) {
    rch_step_outflow(k) = outflow[k - 1];
    rch_step_nitrate_conc(k) = static_cast<float>(k);  // mg/L
    rch_step_soluble_pesticide_conc(k) = 10.0f;        // mg/m3
  }
  channel_outflow_volume = 1000.0f;
  rch_water_storage(reach) = 50.0f;
  rch_nitrate_conc(reach) = 8.0f;
  rch_monthly_water_withdrawal(current_month, reach) = 0.05f;  // 500 m3
  withdraw_reach_water_use();
  const float left[4] = {50.0f, 150.0f, 0.0f, 300.0f};
  float nitrogen = 0.0f;
  for (int32_t k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_FLOAT_EQ(rch_step_outflow(k), left[k - 1]);
    EXPECT_FLOAT_EQ(rch_step_withdrawal(1, k), outflow[k - 1] - left[k - 1]);
    EXPECT_FLOAT_EQ(rch_step_withdrawal(2, k), static_cast<float>(k) * rch_step_withdrawal(1, k) / 1000.0f);
    EXPECT_FLOAT_EQ(rch_step_withdrawal(4, k), 10.0f * rch_step_withdrawal(1, k));
    nitrogen += rch_step_withdrawal(2, k);
  }
  EXPECT_FLOAT_EQ(channel_outflow_volume, 500.0f);
  EXPECT_FLOAT_EQ(channel_withdrawal(1), 500.0f);
  EXPECT_FLOAT_EQ(channel_withdrawal(2), nitrogen);  // 0.05 + 0.3 + 1.2 kg
  EXPECT_FLOAT_EQ(nitrogen, 1.55f);
  // 10 mm on 100 ha at an efficiency of 0.5, 20000 m3, is more than all the reach has: its 50 m3
  // of storage go in the last step, and every step gives up the rest of its outflow.
  irrigate_from_reach();
  EXPECT_FLOAT_EQ(rch_water_storage(reach), 0.0f);
  for (int32_t k = 1; k <= 4; ++k) EXPECT_FLOAT_EQ(rch_step_outflow(k), 0.0f) << k;
  EXPECT_FLOAT_EQ(rch_step_withdrawal(1, 4), 600.0f + 50.0f);
  EXPECT_FLOAT_EQ(channel_withdrawal(1), 1050.0f);
  EXPECT_FLOAT_EQ(channel_withdrawal(2), 2.0f * nitrogen + 0.4f);  // the steps' rest and 50 m3 at 8 mg/L
}

TEST(ApplyIrrigation, CountsOnlyAfterTheSkipYears) {
  hru_dim = 2;
  subbasin_dim = reach_dim = reservoir_dim = route_store_dim = soil_layer_dim = 1;
  steps_per_day = year_dim = 1;
  allocate_model_arrays();
  irrigation_runoff_fraction = 0.25f;
  skip_years = 1;
  for (const int32_t year : {1, 2}) {
    year_index = year;
    hru_irrigation_applied(2) = hru_irrigation_runoff(2) = 0.0f;
    apply_irrigation_to_hru(2, 8.0f);
    EXPECT_FLOAT_EQ(hru_irrigation_applied(2), 6.0f);
    EXPECT_FLOAT_EQ(hru_irrigation_runoff(2), 2.0f);
  }
  EXPECT_FLOAT_EQ(hru_irrigation_total(2), 6.0f);
  EXPECT_EQ(hru_irrigation_application_count(2), 1);
  EXPECT_FLOAT_EQ(hru_month_sums(22, 2), 6.0f);
}

}  // namespace
}  // namespace velk
