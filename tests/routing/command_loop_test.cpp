// The day's command loop: file order, the end row, the pass totals and the sub-daily flow lines.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "platform/fatal_error.hpp"
#include "platform/file_registry.hpp"
#include "routing/reach_internal.hpp"
#include "routing/routing_fixture.hpp"

namespace velk {
namespace {

class CommandLoopTest : public testing::RoutingTest {
 protected:
  // Command row j: `code` writing storage `out`.
  static void row(int32_t j, int32_t code, int32_t out) {
    icode(j) = code;
    ic(j) = out;
    command_count = std::max(command_count, j);
  }
};

TEST_F(CommandLoopTest, RowsRunInOrderUntilTheEndRow) {
  for (int32_t o = 1; o <= 5; ++o) route_store(2, o) = 10.0f * static_cast<float>(o);
  command_count = 0;
  row(1, 5, 1);    // add of storage 1 and the empty storage 6: summed
  inum1(1) = 1;
  inum2(1) = 6;
  row(2, 15, 2);   // codes without a command: nothing
  row(3, -1, 3);
  row(4, 19, 3);
  row(5, 4, 4);    // transfer (of reach 1, which carries nothing): not summed
  inum1(5) = 1;
  inum3(5) = 2;
  inum5(5) = 1;
  row(6, 0, 0);    // end of the day's loop
  row(7, 5, 6);    // never runs
  run_route_commands();
  EXPECT_EQ(command_index, 6);
  EXPECT_FLOAT_EQ(route_store_sum(1, 1), 10.0f);
  for (int32_t o = 2; o <= 6; ++o) EXPECT_FLOAT_EQ(route_store_sum(1, o), 0.0f) << o;
  // The summary adds the eight summed slots into the pass totals.
  const int slots[8] = {2, 3, 4, 5, 6, 7, 11, 12};
  for (int e = 0; e < 8; ++e) route_store(slots[e], 1) = static_cast<float>(e + 1);
  run_route_commands();
  for (int e = 0; e < 8; ++e)
    EXPECT_FLOAT_EQ(route_store_sum(e + 1, 1), (e == 0 ? 10.0f : 0.0f) + static_cast<float>(e + 1));
}

TEST_F(CommandLoopTest, RouteRowRoutesItsReach) {
  command_count = 0;
  icode(1) = 2;
  ic(1) = outflow;
  inum1(1) = reach;
  inum2(1) = inflow;
  rnum1(1) = 0.0f;
  row(2, 0, 0);
  route_store(2, inflow) = 5.0e5f;
  run_route_commands();
  EXPECT_GT(route_store(2, outflow), 0.0f);
  EXPECT_FLOAT_EQ(route_store_sum(1, outflow), route_store(2, outflow));
}

TEST_F(CommandLoopTest, StepFlowLinesAfterTheSkipYears) {
  const std::string path = (std::filesystem::temp_directory_path() / "velk_hourq_test.out").string();
  open_output(FileKey{83}, path);
  hourly_output_flag = 1;
  steps_per_day = 2;
  route_store_step(2, 2, 1) = 1234.5f;
  route_store_step(2, 2, 2) = 0.0f;
  command_count = 0;
  row(1, 5, 2);
  inum1(1) = 2;
  inum2(1) = 6;
  row(2, 0, 0);
  skip_years = 2;  // year 2 is still skipped
  run_route_commands();
  skip_years = 0;
  run_route_commands();
  close_file(FileKey{83});
  std::ifstream in(path);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  EXPECT_EQ(text,
            "  1991   160     1     2 .12345E+04\n"
            "  1991   160     2     2 .00000E+00\n");
}

// A column's steps against its day: water and loads summed, bacteria as the day's concentration
// times its water, within 1e-4 of the larger value plus 1e-4.
TEST_F(CommandLoopTest, StepColumnsAgainstTheirDay) {
  use_steps(2);
  struct Case {
    const char* what;
    int slot;
    float day, step1, step2;
    int fires;  // the slot reported, 0 for none
  };
  const Case cases[] = {
      {"water that adds up", 2, 100.0f, 60.0f, 40.0f, 0},
      {"water a step short", 2, 100.0f, 60.0f, 39.9f, 2},
      {"bacteria: 3 per m3 in 100 m3 are 300", 18, 3.0f, 200.0f, 100.0f, 0},
      {"bacteria split as the concentration", 18, 3.0f, 1.5f, 1.5f, 18},
      {"sediment within the small floor", 3, 0.0f, 0.00005f, 0.0f, 0},
      {"silt class missing from the steps", 24, 2.0f, 0.0f, 0.0f, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int k = 1; k <= 33; ++k) {
      route_store(k, 4) = 0.0f;
      route_store_step(k, 4, 1) = route_store_step(k, 4, 2) = 0.0f;
    }
    route_store(2, 4) = 100.0f;
    route_store_step(2, 4, 1) = 60.0f;
    route_store_step(2, 4, 2) = 40.0f;
    route_store(c.slot, 4) = c.day;
    route_store_step(c.slot, 4, 1) = c.step1;
    route_store_step(c.slot, 4, 2) = c.step2;
    route_store(1, 4) = 15.0f;  // the steps carry no temperature
    EXPECT_EQ(step_column_mismatch(4, 2).slot, c.fires);
  }
#if defined(VELK_BOUNDS_CHECK)
  // In the check build a command that hands on such a column stops the run naming it.
  command_count = 0;
  routing_config_file_name = "fig.fig";
  row(1, 5, 5);  // add of storages 4 and 6
  inum1(1) = 4;
  inum2(1) = 6;
  row(2, 0, 0);
  try {
    run_route_commands();
    ADD_FAILURE() << "no stop";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.file(), "fig.fig");
    EXPECT_NE(e.message().find("command 1 (code 5, storage 5): the steps of slot 24"), std::string::npos)
        << e.message();
  }
#endif
}

// A reach or reservoir command whose stores hold a value that is NaN or infinite after its day
// stops the run naming its file (the water-quality file for a quality value, when named), the
// day and the value.
TEST_F(CommandLoopTest, ReachAndReservoirDaysThatAreNotFiniteStopNamingTheirFiles) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  rch_channel_file_name(reach).assign("reach1.rte");
  res_file_name(2).assign("res2.res");
  struct Case {
    const char* what;
    bool reservoir;
    const char* quality;  // the water-quality file named (blank: none)
    float* value;
    float set;
    const char* file;
    const char* message;
  };
  const Case cases[] = {
      {"water of the outflow", false, "reach1.swq", &route_store(2, outflow), inf, "reach1.rte",
       "reach 1, day 160 of 1991: slot 2 of its outflow storage 4 is infinite"},
      {"CBOD of the outflow", false, "reach1.swq", &route_store(16, outflow), nan, "reach1.swq",
       "reach 1, day 160 of 1991: slot 16 of its outflow storage 4 is not a number"},
      {"CBOD without a quality file", false, "", &route_store(16, outflow), nan, "reach1.rte",
       "slot 16 of its outflow storage 4 is not a number"},
      {"evaporation of the day record", false, "reach1.swq", &rch_day_values(3, reach), -inf,
       "reach1.rte", "reach 1, day 160 of 1991: element 3 of its day values is infinite"},
      {"nitrate of the day record", false, "reach1.swq", &rch_day_values(13, reach), nan,
       "reach1.swq", "element 13 of its day values is not a number"},
      {"the water held", false, "reach1.swq", &rch_water_storage(reach), inf, "reach1.rte",
       "the water it holds is infinite"},
      {"reservoir volume", true, "res2.lwq", &res_volume(2), inf, "res2.res",
       "reservoir 2, day 160 of 1991: the water it holds (m3) is infinite"},
      {"reservoir nitrate", true, "res2.lwq", &res_nitrate(2), nan, "res2.lwq",
       "its nitrate (kg) is not a number"},
      {"reservoir nitrate without a quality file", true, "", &res_nitrate(2), nan, "res2.res",
       "its nitrate (kg) is not a number"},
      {"reservoir outflow storage", true, "res2.lwq", &route_store(3, outflow), inf, "res2.res",
       "slot 3 of its outflow storage 4 is infinite"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    command_num1 = c.reservoir ? 2 : reach;
    command_out_store = outflow;
    rch_quality_file_name(reach).assign(c.quality);
    res_quality_file_name(2).assign(c.quality);
    auto check = [&c] {
      if (c.reservoir)
        stop_on_non_finite_reservoir_day();
      else
        stop_on_non_finite_reach_day();
    };
    EXPECT_NO_THROW(check());  // all finite
    const float kept = *c.value;
    *c.value = c.set;
    try {
      check();
      ADD_FAILURE() << "no stop";
    } catch (const FatalError& e) {
      EXPECT_EQ(e.file(), c.file);
      EXPECT_NE(e.message().find(c.message), std::string::npos) << e.message();
    }
    *c.value = kept;
  }
  // Water that is not finite spoils the quality slots it carries: the stop names the water, at
  // the reservoir's file, rather than the first quality slot at the water-quality file.
  res_quality_file_name(2).assign("res2.lwq");
  command_num1 = 2;
  res_volume(2) = inf;
  route_store(11, outflow) = nan;
  try {
    stop_on_non_finite_reservoir_day();
    ADD_FAILURE() << "no stop";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.file(), "res2.res");
    EXPECT_NE(e.message().find("the water it holds (m3) is infinite"), std::string::npos) << e.message();
  }
}

// Inside the command loop: an inflow that is not finite stops the reach that routes it.
TEST_F(CommandLoopTest, RouteRowStopsOnAnInflowThatIsNotFinite) {
  rch_channel_file_name(reach).assign("reach1.rte");
  command_count = 0;
  row(1, 2, outflow);
  inum1(1) = reach;
  inum2(1) = inflow;
  row(2, 0, 0);
  route_store(2, inflow) = 5.0e5f;
  route_store(6, inflow) = std::numeric_limits<float>::infinity();  // nitrate (kg)
  try {
    run_route_commands();
    ADD_FAILURE() << "no stop";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.file(), "reach1.rte");  // no quality file named
    EXPECT_NE(e.message().find("reach 1, day 160 of 1991: "), std::string::npos) << e.message();
  }
}

}  // namespace
}  // namespace velk
