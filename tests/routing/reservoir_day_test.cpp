// The reservoir command's day: the pass-through before its start (with the step columns and the
// transfers), the out column, the sums and the basin values, seepage into the aquifers of its
// subbasin's HRUs, the daily "RES" line and its destination, and irrigation from its storage.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "routing/reach_internal.hpp"
#include "routing/reservoir_fixture.hpp"

namespace velk {
namespace {

std::vector<std::string> read_lines(const std::string& path) {
  std::vector<std::string> out;
  std::ifstream in(path);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

class ReservoirDay : public testing::ReservoirTest {
 protected:
  void SetUp() override {
    ReservoirTest::SetUp();
    res_outflow_method(res) = 1;
    res_month_outflow(res, 6, 2) = 30000.0f;
    for (int k = 4; k <= 33; ++k) route_store(k, inflow) = static_cast<float>(k);
    route_store(1, inflow) = 18.0f;  // water temperature
  }
  void TearDown() override {
    ReservoirTest::TearDown();
    for (const std::string& p : paths_) std::filesystem::remove(p);
  }
  std::string temp(const char* name) {
    paths_.push_back((std::filesystem::temp_directory_path() / name).string());
    return paths_.back();
  }
  std::vector<std::string> paths_;
  // transferred bacteria at 69 per m3
  static void res_store_bacteria_case() { res_transfer_store(18, res) = 69.0f; }
};

TEST_F(ReservoirDay, BeforeItsStartTheInflowPassesWithItsTransfersAndSteps) {
  use_steps(2, 25000.0f, 1.0f, 0.0f);
  res_transfer_store(2, res) = 1000.0f;
  route_transfer_store(2, res) = 7000.0f;  // the reach of the same number's: not this reservoir's
  res_store_bacteria_case();
  res_start_year(res) = 1991;
  res_start_month(res) = 7;  // June of the start year: not yet
  route_reservoir();
  for (int k = 1; k <= 33; ++k) EXPECT_EQ(route_store(k, outflow), route_store(k, inflow)) << k;
  EXPECT_EQ(route_store(2, outflow), 51000.0f);
  EXPECT_EQ(res_transfer_store(2, res), 0.0f);
  EXPECT_EQ(route_transfer_store(2, res), 7000.0f);
  // bacteria mix by volume: 50,000 m3 at 18 per m3 and 1,000 m3 at 69 per m3
  EXPECT_FLOAT_EQ(route_store(18, outflow), (18.0f * 50000.0f + 69.0f * 1000.0f) / 51000.0f);
  // The steps carry the transferred water too.
  EXPECT_EQ(route_store_step(2, outflow, 1), 25500.0f);
  EXPECT_EQ(route_store_step(3, outflow, 2), 1.0f);
  EXPECT_EQ(res_volume(res), 1.0e6f);
  EXPECT_EQ(res_month_sums(20, res), 0.0f);

  res_start_month(res) = 6;  // the first day of the start month runs the day
  use_steps(2, 25000.0f, 1.0f, 0.0f);
  route_reservoir();
  EXPECT_EQ(reservoir_inflow, 50000.0f);
  EXPECT_EQ(route_store(2, outflow), 30000.0f);
}

TEST_F(ReservoirDay, OutColumnSumsBasinValuesAndSeepage) {
  res_organic_n(res) = 100.0f;
  basin_day_values.clear();
  route_reservoir();
  // 1e6 + 50000 + 1000 - 300 - 240 - 30000 m3 stay.
  EXPECT_FLOAT_EQ(res_volume(res), 1020460.0f);
  EXPECT_EQ(route_store(2, outflow), 30000.0f);
  EXPECT_EQ(route_store(4, outflow), reservoir_organic_n_out);
  EXPECT_GT(reservoir_organic_n_out, 0.0f);
  for (int k : {1, 8, 9, 10, 16, 17, 29, 30, 31, 32, 33}) EXPECT_EQ(route_store(k, outflow), 0.0f) << k;
  for (int k = 18; k <= 22; ++k) EXPECT_EQ(route_store(k, outflow), static_cast<float>(k)) << k;
  // Sums: rates per second, volumes, and the stored organic N as mg/L.
  EXPECT_FLOAT_EQ(res_month_sums(1, res), 50000.0f / 86400.0f);
  EXPECT_FLOAT_EQ(res_month_sums(2, res), 30000.0f / 86400.0f);
  EXPECT_EQ(res_month_sums(17, res), 300.0f);
  EXPECT_EQ(res_month_sums(18, res), 240.0f);
  EXPECT_EQ(res_month_sums(19, res), 1000.0f);
  EXPECT_EQ(res_month_sums(20, res), 50000.0f);
  EXPECT_EQ(res_month_sums(21, res), 30000.0f);
  EXPECT_EQ(res_month_sums(22, res), 4.0f);  // organic N in, slot 4
  EXPECT_FLOAT_EQ(res_month_sums(38, res), 1000.0f * res_organic_n(res) / (1020460.0f + 0.1f));
  EXPECT_FLOAT_EQ(basin_day_values(34), 20000.0f);
  // 240 m3 over subbasin 2 (100 ha): 0.24 mm into the aquifers of HRUs 3 and 4 only.
  EXPECT_FLOAT_EQ(SA_ST(3), 0.24f);
  EXPECT_FLOAT_EQ(SA_ST(4), 0.24f);
  EXPECT_EQ(SA_ST(1), 0.0f);
  EXPECT_EQ(SA_ST(2), 0.0f);

  // In a skip year the out column is filled but nothing is summed.
  SetUp();
  skip_years = 2;
  route_reservoir();
  EXPECT_EQ(route_store(2, outflow), 30000.0f);
  EXPECT_EQ(res_month_sums(20, res), 0.0f);
}

TEST_F(ReservoirDay, HourlyRoutingFillsTheStepColumns) {
  use_steps(2, 25000.0f, 0.0f, 0.0f);
  route_reservoir();
  EXPECT_FLOAT_EQ(route_store_step(2, outflow, 1), 15000.0f);
  EXPECT_FLOAT_EQ(route_store_step(2, outflow, 2), 15000.0f);
  // The inflow's 18 bacteria per m3 in the step's 15,000 m3; the day keeps the concentration.
  EXPECT_FLOAT_EQ(route_store(18, outflow), 18.0f);
  EXPECT_FLOAT_EQ(route_store_step(18, outflow, 2), 270000.0f);
  EXPECT_EQ(route_store_step(16, outflow, 1), 0.0f);
  // The inflow's sediment classes (23 to 28 t) do not pass untrapped: the steps carry what the
  // day's column carries, none here.
  for (int k = 23; k <= 28; ++k) {
    EXPECT_EQ(route_store(k, outflow), 0.0f) << k;
    EXPECT_EQ(route_store_step(k, outflow, 1) + route_store_step(k, outflow, 2), 0.0f) << k;
  }
  EXPECT_EQ(step_column_mismatch(outflow, 2).slot, 0);
  // Routing option 2 routes by the day: the daily inflow counts, not the step columns.
  SetUp();
  rainfall_runoff_routing_option = 2;
  route_reservoir();
  EXPECT_EQ(reservoir_inflow, 50000.0f);
  EXPECT_FLOAT_EQ(res_volume(res), 1020460.0f);
}

TEST_F(ReservoirDay, DailyLineGoesToTheFileOfThePass) {
  const std::string first = temp("velk_res_output.rsv"), second = temp("velk_res_output2.rsv");
  open_output(FileKey{8}, first);
  open_output(FileKey{22}, second);
  print_code = 1;
  // The line waits for the end of the day's commands: here the reservoir's command alone.
  command_count = 1;
  icode(1) = 3;
  inum1(1) = res;
  auto day = [] {
    route_reservoir();
    write_held_reservoir_day_lines();
  };
  day();
  run_mode = 1;  // every pass to the second file
  pass_number = 2;
  day();
  run_mode = 0;  // a later pass of run mode 0 writes nothing
  day();
  close_all_files();
  const auto a = read_lines(first), b = read_lines(second);
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(a[0].size(), 6u + 8u + 1u + 4u + 41u * 12u + 5u);
  EXPECT_EQ(a[0].substr(0, 43), "RES          2  160  0.1020E+07  0.5787E+00");
  EXPECT_EQ(a[0].substr(a[0].size() - 5), " 1991");
}

// A transfer of 2000 m3 out of the reservoir, after its command or before it, is in its day
// line: 1e6 + 50000 + 1000 - 300 - 240 - 30000 = 1020460 m3 less the 2000 moved, and
// (30000 + 2000) / 86400 = 0.3704 m3/s out. Its loads leave with it: in the line's and the month
// sums' out columns the reservoir's own release plus what the transfer column received. Before
// the command the store is the day's start: 2000 m3 of 1e6 take 1 t of sediment at 0.5 kg/m3,
// 2 kg of the 1000 kg nitrate and 8000 mg of the 4e6 mg pesticide.
TEST_F(ReservoirDay, DailyLineHoldsTheTransfersOutOfTheDay) {
  const std::string path = temp("velk_res_transfer.rsv");
  open_output(FileKey{8}, path);
  print_code = 1;
  command_count = 2;
  transfer_first_month(1) = 1;
  transfer_last_month(1) = 12;
  auto transfer = [] {
    command_out_store = 2;  // from a reservoir
    command_num1 = res;
    command_num2 = 0;
    command_num3 = 1;  // to reach 1
    command_num4 = 3;  // at most the amount
    command_num5 = 1;
    command_real = 2000.0f;
    transfer_water();
  };
  auto reservoir = [] {
    command_num1 = res;
    command_num2 = inflow;
    command_out_store = outflow;
    route_reservoir();
  };
  // Line column (from 1), month sum element, transfer slot and the reservoir's own release.
  struct Load {
    int column, element, slot;
    const float* own;
  };
  const Load loads[] = {{8, 4, 3, &reservoir_sediment_out}, {17, 27, 6, &reservoir_nitrate_out},
                        {39, 14, 11, &reservoir_soluble_pest_out}};
  std::vector<std::vector<float>> expected;
  for (bool after : {true, false}) {
    SCOPED_TRACE(after ? "transfer after the command" : "transfer before it");
    res_volume(res) = 1.0e6f;
    res_sediment_concentration(res) = 0.0005f;
    res_nitrate(res) = 1000.0f;
    res_pesticide_water(res) = 4.0e6f;
    res_month_sums.clear();
    route_transfer_store.clear();
    icode(after ? 1 : 2) = 3;
    inum1(after ? 1 : 2) = res;
    icode(after ? 2 : 1) = 4;
    if (!after) {
      transfer();
      EXPECT_FLOAT_EQ(route_transfer_store(3, 1), 1.0f);
      EXPECT_FLOAT_EQ(route_transfer_store(6, 1), 2.0f);
      EXPECT_FLOAT_EQ(route_transfer_store(11, 1) + route_transfer_store(12, 1), 8000.0f);
    }
    reservoir();
    if (after) transfer();
    write_held_reservoir_day_lines();
    EXPECT_FLOAT_EQ(res_volume(res), 1018460.0f);
    for (int c = 1; c <= 41; ++c) EXPECT_EQ(res_day_transfer_out(c, res), 0.0f) << c;  // today's only
    EXPECT_FLOAT_EQ(res_month_sums(21, res), 32000.0f);
    std::vector<float>& line = expected.emplace_back();
    for (const Load& l : loads) {
      float moved = route_transfer_store(l.slot, 1);
      float own = *l.own;
      if (l.slot == 11) {  // the pesticide column holds both phases
        moved += route_transfer_store(12, 1);
        own += reservoir_sorbed_pest_out;
      }
      EXPECT_GT(moved, 0.0f) << l.column;
      EXPECT_FLOAT_EQ(res_month_sums(l.element, res), own + moved) << l.column;
      line.push_back(own + moved);
    }
  }
  close_all_files();
  const auto lines = read_lines(path);
  ASSERT_EQ(lines.size(), 2u);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string& l = lines[n];
    EXPECT_EQ(l.substr(0, 55), "RES          2  160  0.1018E+07  0.5787E+00  0.3704E+00") << l;
    for (std::size_t k = 0; k < std::size(loads); ++k) {
      const float printed = std::stof(l.substr(19 + 12 * static_cast<std::size_t>(loads[k].column - 1), 12));
      // four digits printed
      EXPECT_NEAR(printed, expected[n][k], 5e-4f * expected[n][k]) << "column " << loads[k].column;
    }
  }
}

TEST_F(ReservoirDay, IrrigationTakesTheDiversionFromStorage) {
  // HRU 3 (50 ha) asks for 10 mm from reservoir 2 at an efficiency of 0.5: 5000 m3 applied,
  // 10000 m3 taken. HRU 1 irrigates from a reach.
  hru_irr_request_flag(3) = 1;
  hru_irr_amount(3) = 10.0f;
  hru_irrigation_source(3) = 2;
  hru_irrigation_source_number(3) = res;
  hru_auto_irrigation_efficiency(3) = 0.5f;
  hru_irr_request_flag(1) = 1;
  hru_irr_amount(1) = 10.0f;
  hru_irrigation_source(1) = 1;
  hru_irrigation_source_number(1) = res;
  hru_auto_irrigation_efficiency(1) = 1.0f;
  init_reservoir_day();
  irrigate_from_reservoir();
  EXPECT_FLOAT_EQ(hru_irrigation_applied(3), 10.0f);
  EXPECT_FLOAT_EQ(res_volume(res), 990000.0f);
  EXPECT_FLOAT_EQ(reservoir_irrigation, 10000.0f);
  EXPECT_EQ(hru_irr_count(3), 1);
  EXPECT_EQ(hru_irrigation_applied(1), 0.0f);
  // 4000 m3 held: the diversion takes them all and delivers 4 mm.
  res_volume(res) = 4000.0f;
  irrigate_from_reservoir();
  EXPECT_FLOAT_EQ(hru_irrigation_applied(3), 4.0f);
  EXPECT_EQ(res_volume(res), 0.0f);
  // Empty: nothing applied, no line.
  hru_irrigation_applied(3) = 0.0f;
  mgt_output_flag = 1;
  const std::string mgt = temp("velk_res_output.mgt");
  open_output(FileKey{143}, mgt);
  irrigate_from_reservoir();
  EXPECT_EQ(hru_irrigation_applied(3), 0.0f);
  EXPECT_EQ(hru_irr_count(3), 2);
  // Automatic irrigation of a stressed HRU 4 up to its 25 mm, whatever its scheduled source;
  // HRU 3 asks for nothing today.
  res_volume(res) = 1.0e6f;
  hru_irr_request_flag(3) = 0;
  hru_auto_irrigation_threshold(4) = 0.9f;
  hru_auto_irrigation_trigger(4) = 1;
  hru_water_stress_factor(4) = 0.5f;
  hru_auto_irrigation_source(4) = 2;
  hru_auto_irrigation_source_number(4) = res;
  hru_auto_irrigation_max_amount(4) = 25.0f;
  hru_auto_irrigation_efficiency(4) = 1.0f;
  check_irrigation_sources(1, 4);
  irrigate_from_reservoir();
  EXPECT_FLOAT_EQ(hru_irrigation_applied(4), 25.0f);
  EXPECT_FLOAT_EQ(res_volume(res), 1.0e6f - 12500.0f);
  close_all_files();
  EXPECT_EQ(read_lines(mgt).size(), 1u);  // HRU 4 only
}

TEST_F(ReservoirDay, ZeroAmountAsksForTheProfilesWaterCapacityAndPotholesHoldIt) {
  // HRU 3 asks for its 30 mm of capacity; the 4000 m3 held give it 8 mm over its 50 ha.
  hru_irr_request_flag(3) = 1;
  hru_irr_amount(3) = 0.0f;
  ProfileAWC(3) = 30.0f;
  hru_irrigation_source(3) = 2;
  hru_irrigation_source_number(3) = res;
  hru_auto_irrigation_efficiency(3) = 1.0f;
  pot_fraction(3) = 0.2f;  // into its pothole, in mm over the HRU
  res_volume(res) = 4000.0f;
  mgt_output_flag = 1;
  const std::string mgt = temp("velk_res_pothole.mgt");
  open_output(FileKey{143}, mgt);
  init_reservoir_day();
  irrigate_from_reservoir();
  EXPECT_FLOAT_EQ(pot_volume(3), 8.0f);
  EXPECT_EQ(hru_irrigation_applied(3), 0.0f);
  EXPECT_EQ(res_volume(res), 0.0f);
  EXPECT_FLOAT_EQ(reservoir_irrigation, 4000.0f);
  // The " AUTOIRR" line prints the 8 mm the pothole received (after 7 values of 10 and 10 blanks).
  close_all_files();
  const std::vector<std::string> lines = read_lines(mgt);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].substr(58 + 70 + 10, 10), "      8.00") << lines[0];
}

}  // namespace
}  // namespace velk
