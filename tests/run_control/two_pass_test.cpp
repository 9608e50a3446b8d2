// Runs of several passes: the snapshot of the state at the end of start-up, its restore between
// passes, the rewinding of the day-by-day input files, and a whole two-pass run.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <type_traits>
#include <string>
#include <vector>

#include "model_state/model_state.hpp"
#include "numerics/numerics.hpp"
#include "platform/fatal_error.hpp"
#include "platform/file_registry.hpp"
#include "run_control/run_control.hpp"
#include "run_control/state_groups.hpp"
#include "run_fixture.hpp"

namespace velk::test {
namespace {

using Bytes = std::vector<unsigned char>;

Bytes bytes_of(const StateEntry& e) {
  return state_bytes(e);
}

template <typename T, int R>
void add_address(std::set<const void*>& out, ArrayN<T, R>& a) {
  out.insert(a.data());
}
template <typename T>
void add_address(std::set<const void*>& out, HruArray1<T>& a) {
  out.insert(a.data());
}
template <typename T>
  requires std::is_arithmetic_v<T>
void add_address(std::set<const void*>&, T&) {}

template <typename Group>
std::set<const void*> addresses(Group group) {
  std::set<const void*> out;
  group([&out](auto& x) { add_address(out, x); });
  return out;
}

std::vector<std::pair<float, int32_t>> curve_number_calls;
std::vector<int32_t> rating_calls;
int seeding_calls = 0;

class PassRestore : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    curve_number_calls.clear();
    rating_calls.clear();
    seeding_calls = 0;
    run_steps.set_curve_number = [](float cn, int32_t h) { curve_number_calls.push_back({cn, h}); };
    run_steps.init_channel_rating = [](int32_t r) { rating_calls.push_back(r); };
    run_steps.init_weather_random_seeds = [] {
      // the streams are seeded from the restored cycles, after the seeds were cleared
      EXPECT_EQ(random_generator_cycles, 7);
      EXPECT_EQ(hru_random_seeds(1, 1), 0);
      ++seeding_calls;
    };
  }

  // The state at the end of start-up: every array holds its own non-zero byte pattern, with the
  // channels and reservoirs as the readers leave them.
  void start_up_state() {
    int k = 0;
    for (const StateEntry& e : state_arrays()) {
      fill_state_bytes(e, static_cast<unsigned char>(1 + (k++ % 200)));
    }
    hru_count = 3;
    reach_count = 3;
    reservoir_count = 0;
    precip_file_count = 0;
    temp_file_count = 0;
    icode.clear();
    ch_depth.copy_from(ch_initial_depth);
    for (int32_t j = 1; j <= reach_count; ++j) {
      ch_width(2, j) = rch_initial_width(j);
      ch_slope(2, j) = rch_initial_slope(j);
    }
    res_sediment_concentration(1) = 200.0f;  // all of it silt at start-up
    res_silt_concentration(1) = 200.0f;
    res_sand_concentration(1) = 0.0f;
    res_clay_concentration(1) = 0.0f;
    pot_sed(1) = 5.0f;  // a pothole starts with its sediment as clay
    pot_clay(1) = 5.0f;
    pot_silt(1) = 0.0f;
    current_year = 1990;
    precip_input_option = 1;
    temp_input_option = 1;
    humidity_input_option = 2;
    solar_input_option = 1;
    wind_input_option = 2;
    random_generator_cycles = 7;
    deposition_month_index = 0;  // the dated deposition series not yet counted
    deposition_index_pending_flag = 1;
    for (const StateEntry& e : state_arrays()) start_[e.name] = bytes_of(e);
  }

  // What a pass leaves: every array and the pass's scalars changed.
  void run_a_pass() {
    for (const StateEntry& e : state_arrays()) fill_state_bytes(e, 0xEE);
    current_year = 2001;
    precip_input_option = 2;
    wind_input_option = 2;
    random_generator_cycles = 9;
    simulated_month_count = 40;
    accumulated_day_count = 100;
    forecast_active_flag = 1;
    run_sums_cleared_flag = 1;
    basin_yield_n = 5.0f;
    basin_septic_inflow = 15.0f;  // the averaged value of the pass
    pet_first_read_flag = 0;
    land_use_update_index = 3;
    deposition_month_index = 50;
    deposition_index_pending_flag = 0;
    icode.clear();  // no record files to rewind in this test
    res_outflow_method.clear();
  }

  std::map<std::string, Bytes> start_;
};

TEST_F(PassRestore, NextPassStartsFromTheSnapshotWithTheTransientStateCleared) {
  start_up_state();
  save_cycle_snapshot();
  run_a_pass();
  reset_for_next_pass();

  const auto cleared = addresses([](auto op) { for_each_pass_cleared(op); });
  const auto ones = addresses([](auto op) { for_each_pass_set_to_one(op); });
  const auto kept = addresses([](auto op) { for_each_pass_kept(op); });
  auto daily = addresses([](auto op) { for_each_day_array(op); });
  for (const void* p : addresses([](auto op) { for_each_stress_factor(op); })) daily.insert(p);
  const std::set<std::string> channels = {"ch_depth", "ch_width", "ch_slope"};

  int restored = 0;
  for (const StateEntry& e : state_arrays()) {
    const Bytes now = bytes_of(e);
    if (channels.count(e.name)) continue;  // below
    if (cleared.count(e.data)) {
      EXPECT_EQ(now, Bytes(now.size(), 0)) << e.name << " is not cleared";
    } else if (ones.count(e.data)) {
      for (std::size_t i = 0; i < e.count; ++i) {
        EXPECT_EQ(*static_cast<const int32_t*>(state_element(e, i)), 1) << e.name;
      }
    } else if (kept.count(e.data) || daily.count(e.data)) {
      EXPECT_EQ(now, Bytes(now.size(), 0xEE)) << e.name << " lost its end-of-pass value";
    } else {
      EXPECT_EQ(now, start_[e.name]) << e.name << " is not restored";
      ++restored;
    }
  }
  EXPECT_GT(restored, 1000);

  // Channels: the main channel as read from the reach files; the tributary row as at start-up.
  for (int32_t j = 1; j <= ch_depth.upper(); ++j) EXPECT_EQ(ch_depth(j), ch_initial_depth(j));
  for (int32_t j = 1; j <= reach_count; ++j) {
    EXPECT_EQ(ch_width(2, j), rch_initial_width(j));
    EXPECT_EQ(ch_slope(2, j), rch_initial_slope(j));
  }
  EXPECT_EQ(bytes_of(*find_state_array("ch_width")), start_["ch_width"]);

  // Named cases: carry-overs of the previous pass lost nothing; what was lost before is back.
  EXPECT_EQ(res_silt_concentration(1), 200.0f);
  EXPECT_EQ(res_sand_concentration(1), 0.0f);
  EXPECT_EQ(res_clay_concentration(1), 0.0f);
  EXPECT_EQ(pot_clay(1), 5.0f);  // the class split of start-up
  EXPECT_EQ(pot_silt(1), 0.0f);
  for (const char* n : {"sol_organic_nitrogen_percent", "sub_step_runoff_carryover", "sub_step_sediment_carryover",
                        "hru_step_lag_store", "rch_sand_storage", "rch_channel_deposit", "rch_floodplain_deposit",
                        "rch_persistent_bacteria_conc", "pot_solp", "pot_orgn", "pot_active_p",
                        "hru_shallow_aquifer_no3", "hru_tree_age", "hru_septic_biozone_layer", "sol_no3",
                        "sub_month_wet_day_probabilities"}) {
    EXPECT_EQ(bytes_of(*find_state_array(n)), start_[n]) << n;
  }
  for (int32_t j = 1; j <= hru_dim; ++j) EXPECT_EQ(hru_cn_retention(j), 0.0f);
  EXPECT_EQ(bytes_of(*find_state_array("CN2")), Bytes(start_["CN2"].size(), 0xEE));
  EXPECT_EQ(bytes_of(*find_state_array("mgt_op_index")), Bytes(start_["mgt_op_index"].size(), 0xEE));

  // Scalars.
  EXPECT_EQ(current_year, 1990);
  EXPECT_EQ(precip_input_option, 1);
  EXPECT_EQ(temp_input_option, 1);
  EXPECT_EQ(humidity_input_option, 2);
  EXPECT_EQ(solar_input_option, 1);
  EXPECT_EQ(wind_input_option, 2);
  EXPECT_EQ(random_generator_cycles, 7);
  EXPECT_EQ(simulated_month_count, 0);
  EXPECT_EQ(accumulated_day_count, 0);
  EXPECT_EQ(forecast_active_flag, 0);
  EXPECT_EQ(run_sums_cleared_flag, 0);
  EXPECT_EQ(basin_yield_n, 0.0f);
  EXPECT_EQ(basin_septic_inflow, 0.0f);
  EXPECT_EQ(pet_first_read_flag, 1);
  EXPECT_EQ(land_use_update_index, 1);  // every pass applies the land-use updates again
  EXPECT_EQ(deposition_month_index, 0);  // every pass counts the deposition months afresh
  EXPECT_EQ(deposition_index_pending_flag, 1);

  // Curve numbers from each HRU's end-of-pass CN2, rating tables and streams recomputed.
  ASSERT_EQ(curve_number_calls.size(), 3u);
  for (int32_t j = 1; j <= 3; ++j) {
    EXPECT_EQ(curve_number_calls[j - 1].second, j);
    EXPECT_EQ(curve_number_calls[j - 1].first, CN2(j));
  }
  EXPECT_EQ(rating_calls, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(seeding_calls, 1);
}

// Every restore of the run brings back the same state.
TEST_F(PassRestore, EveryRestoreBringsBackTheSameState) {
  start_up_state();
  save_cycle_snapshot();
  for (int pass = 1; pass <= 2; ++pass) {
    run_a_pass();
    reset_for_next_pass();
    EXPECT_EQ(bytes_of(*find_state_array("sol_no3")), start_["sol_no3"]) << pass;
    EXPECT_EQ(current_year, 1990) << pass;
  }
}

using Rewind = RunFixture;

// Files stand at their first data record again: the titles are read past once more.
TEST_F(Rewind, DayByDayFilesStandAtTheirFirstDataRecordAgain) {
  struct File {
    FileKey key;
    const char* name;
    int titles;
  };
  const File files[] = {{{100, 2}, "p2.pcp", 4}, {{118, 1}, "t1.tmp", 4}, {{137}, "s.slr", 1},
                        {{140}, "e.pet", 1},     {{200, 1}, "r6.txt", 6},  {{555, 2}, "r10.txt", 6},
                        {{112, 2}, "r13.txt", 9}, {{350, 2}, "res2.day", 1}};
  for (const File& f : files) {
    std::string text;
    for (int i = 1; i <= f.titles; ++i) text += "title " + std::to_string(i) + "\n";
    text += std::string("first data of ") + f.name + "\nsecond\nthird\n";
    write_file(f.name, text);
    InputFile& in = open_input(f.key, f.name, false);
    std::string_view line;
    while (in.raw_line(line) == ReadStatus::Ok) {
    }
  }
  precip_file_count = 2;  // entry 1 blank: entry 2 keeps its own slot
  precip_file_names(2) = "p2.pcp";
  temp_file_count = 1;
  temp_file_names(1) = "t1.tmp";
  solar_file_name = "s.slr";
  pet_file_name = "e.pet";
  icode(2) = 6;
  inum1(2) = 1;
  icode(3) = 10;
  inum1(3) = 2;
  icode(4) = 13;
  inum1(4) = 2;
  icode(5) = 7;  // other codes have no file to rewind
  inum1(5) = 9;
  reservoir_count = 2;
  res_outflow_method(1) = 1;
  res_outflow_method(2) = 3;

  rewind_pass_input_files();
  for (const File& f : files) {
    std::string_view line;
    ASSERT_EQ(find_input(f.key)->raw_line(line), ReadStatus::Ok) << f.name;
    EXPECT_EQ(line, std::string("first data of ") + f.name);
  }
}

TEST_F(Rewind, FileShorterThanItsTitlesStopsTheRunNamingIt) {
  write_file("short.pcp", "title 1\ntitle 2\n");
  open_input({100, 1}, "short.pcp", false);
  precip_file_count = 1;
  precip_file_names(1) = "short.pcp";
  try {
    rewind_pass_input_files();
    FAIL() << "no error";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.file(), "short.pcp");
  }
}

TEST_F(Rewind, NamedFileThatIsNotOpenStopsTheRunNamingIt) {
  humidity_file_name = "h.hmd";
  try {
    rewind_pass_input_files();
    FAIL() << "no error";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.file(), "h.hmd");
  }
}

// A whole run of two passes: the second starts from the state of the first's start, except the
// curve number, which carries over on purpose.
struct PassStart {
  int32_t year;
  float no3, pot_clay, cn2;
  int32_t tree_age;
};
std::vector<PassStart> pass_starts;

class TwoPassRun : public RunFixture {};

TEST_F(TwoPassRun, SecondPassStartsFromTheSnapshot) {
  pass_starts.clear();
  RunSteps s = isolated_steps();
  s.read_master_control_file = [] {
    run_mode = 1;
    year_count = 1;
    current_year = 2001;
    first_day = 1;
    last_day = 3;
    precip_input_option = 1;
  };
  s.initialize_derived_state = [] {
    hru_count = 3;
    sol_no3(1, 1) = 10.0f;
    pot_sed(1) = 5.0f;
    pot_clay(1) = 5.0f;
    CN2(1) = 70.0f;
    hru_tree_age(1) = 2;  // a young tree: one year older at the end of each pass
    hru_plant_id(1) = 1;
    plant_db_class(1) = 7;
    plant_db_years_to_maturity(1) = 30;
  };
  s.run_route_commands = [] {
    if (day_loop_index == 1) pass_starts.push_back({current_year, sol_no3(1, 1), pot_clay(1), CN2(1), hru_tree_age(1)});
    sol_no3(1, 1) += 1.0f;  // what a day does to the land
    pot_clay(1) = 0.0f;
    pot_silt(1) = 4.0f;
    CN2(1) += 1.0f;
  };
  run_steps = traced(s);
  ::testing::internal::CaptureStdout();
  const int status = main_program();
  const std::string console = ::testing::internal::GetCapturedStdout();
  ASSERT_EQ(status, 0);
  ASSERT_EQ(pass_starts.size(), 2u);
  EXPECT_EQ(pass_starts[1].year, 2001);
  EXPECT_EQ(pass_starts[1].no3, 10.0f);
  EXPECT_EQ(pass_starts[1].pot_clay, 5.0f);
  EXPECT_EQ(pass_starts[1].tree_age, 2);
  EXPECT_EQ(pass_starts[1].cn2, 73.0f);  // three days of the first pass
  std::vector<std::string> passes;
  for (const StepEvent& e : trace) {
    if (e.step == "save_cycle_snapshot" || e.step == "run_simulation_cycle" || e.step == "reset_for_next_pass" ||
        e.step == "write_average_annual_outputs" || e.step == "write_pesticide_summary") {
      passes.push_back(e.step);
    }
  }
  const std::vector<std::string> expected = {"save_cycle_snapshot",          "run_simulation_cycle",
                                             "write_average_annual_outputs", "write_pesticide_summary",
                                             "reset_for_next_pass",          "run_simulation_cycle",
                                             "write_average_annual_outputs", "write_pesticide_summary"};
  EXPECT_EQ(passes, expected);
  EXPECT_EQ(read_file(dir_ / "fin.fin"), " Execution successful\n");
  EXPECT_NE(console.find("\n\n Execution successfully completed \n"), std::string::npos);
}

}  // namespace
}  // namespace velk::test
