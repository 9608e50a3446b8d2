// Runs of several passes: the snapshot of the state at the end of start-up, its restore between
// passes, the rewinding of the day-by-day input files, and a whole two-pass run.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "model_state/model_state.hpp"
#include "platform/fatal_error.hpp"
#include "platform/file_registry.hpp"
#include "run_control/run_control.hpp"
#include "run_fixture.hpp"

namespace velk::test {
namespace {

using Bytes = std::vector<unsigned char>;

Bytes bytes_of(const StateEntry& e) {
  return state_bytes(e);
}
Bytes bytes_of(const StateScalar& s) {
  const auto* b = static_cast<const unsigned char*>(s.data);
  return Bytes(b, b + s.size);
}

class PassRestore : public RunFixture {
 protected:
  void TearDown() override {
    pass_number = 1;
    pass_count = 1;
    RunFixture::TearDown();
  }

  // The state at the end of start-up: every array holds its own byte pattern, every third one
  // zeros (kept by the snapshot as such), the scalars as start-up leaves them, with no
  // day-by-day input file to rewind.
  void start_up_state() {
    int k = 0;
    for (const StateEntry& e : state_arrays()) {
      fill_state_bytes(e, static_cast<unsigned char>(k % 3 == 0 ? 0 : 1 + (k % 200)));
      ++k;
    }
    hru_count = 3;
    reach_count = 3;
    reservoir_count = 0;
    precip_file_count = 0;
    temp_file_count = 0;
    icode.clear();
    res_outflow_method.clear();
    solar_file_name = "";
    humidity_file_name = "";
    wind_file_name = "";
    pet_file_name = "";
    // values that a pass changes and that earlier restores lost or cleared
    hru_auto_fert_nitrogen_target(1) = 42.0f;  // the plant's nitrogen target from start-up
    hru_cn_retention(1) = 90.0f;
    CN2(1) = 70.0f;
    mgt_op_index(1) = 1;
    current_year = 1990;
    precip_input_option = 1;
    random_generator_cycles = 7;
    land_use_update_index = 1;
    thirty_day_slot = 1;
    pass_number = 1;
    pass_count = 2;
    for (const StateEntry& e : state_arrays()) start_arrays_[e.name] = bytes_of(e);
    for (const StateScalar& sc : state_scalars()) start_scalars_[sc.name] = bytes_of(sc);
  }

  // What a pass leaves: every array and scalar changed, in the pass counters too.
  void run_a_pass(int32_t pass) {
    for (const StateEntry& e : state_arrays()) fill_state_bytes(e, 0xEE);
    for (const StateScalar& sc : state_scalars()) std::memset(sc.data, 0xEE, sc.size);
    pass_number = pass;
    pass_count = 3;
  }

  void expect_start_up_state(int32_t pass) {
    for (const StateEntry& e : state_arrays()) {
      EXPECT_EQ(bytes_of(e), start_arrays_[e.name]) << e.name << " after pass " << pass;
    }
    for (const StateScalar& sc : state_scalars()) {
      if (sc.data == &pass_number || sc.data == &pass_count) continue;
      EXPECT_EQ(bytes_of(sc), start_scalars_[sc.name]) << sc.name << " after pass " << pass;
    }
    EXPECT_EQ(pass_number, pass) << "the pass counters carry on";
    EXPECT_EQ(pass_count, 3);
  }

  std::map<std::string, Bytes> start_arrays_, start_scalars_;
};

// The next pass starts from every array and scalar of the snapshot, those of zeros included,
// and every restore of the run brings back the same state.
TEST_F(PassRestore, EveryPassStartsFromTheWholeStartUpState) {
  start_up_state();
  save_cycle_snapshot();
  for (int32_t pass = 1; pass <= 2; ++pass) {
    run_a_pass(pass);
    reset_for_next_pass();
    expect_start_up_state(pass);
  }
  // named cases of the values that a second pass used to start from wrongly
  EXPECT_EQ(hru_auto_fert_nitrogen_target(1), 42.0f);
  EXPECT_EQ(hru_cn_retention(1), 90.0f);
  EXPECT_EQ(CN2(1), 70.0f);
  EXPECT_EQ(mgt_op_index(1), 1);
  EXPECT_EQ(thirty_day_slot, 1);
  EXPECT_EQ(current_year, 1990);
  EXPECT_EQ(random_generator_cycles, 7);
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

// A whole run of two passes: the second starts from the state of the first's start.
struct PassStart {
  int32_t year;
  float no3, pot_clay, cn2;
  int32_t tree_age, op_index;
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
    if (day_loop_index == 1) {
      pass_starts.push_back({current_year, sol_no3(1, 1), pot_clay(1), CN2(1), hru_tree_age(1), mgt_op_index(1)});
    }
    sol_no3(1, 1) += 1.0f;  // what a day does to the land
    pot_clay(1) = 0.0f;
    pot_silt(1) = 4.0f;
    CN2(1) += 1.0f;  // an operation's curve number
    mgt_op_index(1) += 1;  // and the next operation of the schedule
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
  EXPECT_EQ(pass_starts[1].cn2, 70.0f);
  EXPECT_EQ(pass_starts[1].op_index, 1);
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
