// A fatal input error during start-up: status 1, the message naming the file on the console and
// on standard error, what was written stays readable, and no completion marker.
#include <gtest/gtest.h>

#include <string>

#include "platform/fatal_error.hpp"
#include "platform/file_registry.hpp"
#include "run_control/run_control.hpp"
#include "run_fixture.hpp"

namespace velk::test {
namespace {

using FatalStart = RunFixture;

// Each test swaps one step of the isolated table for a lambda that calls fatal, then runs
// main_program with both console streams captured. The first fails while input is being read, the
// second inside a simulation pass.
TEST_F(FatalStart, InputErrorEndsWithStatusOneNamingTheFileAndNoMarker) {
  // With a marker already present, the check for its absence shows that the run removes it, not
  // merely that it writes none.
  write_file("fin.fin", " Execution successful\n");  // left by an earlier run
  RunSteps s = isolated_steps();
  // This step runs before the failing one, so input.std already holds a line when the error comes;
  // reading it back shows that the line reached the disk.
  s.read_master_control_file = [] { open_output(FileKey{24}, "input.std").line(" input summary so far"); };
  s.read_basin_parameters = [] { fatal("basins.bsn", 7, "the curve-number coefficient is not a number"); };
  run_steps = s;
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  const int status = main_program();
  const std::string out = ::testing::internal::GetCapturedStdout();
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 1);
  EXPECT_NE(err.find("basins.bsn"), std::string::npos) << err;
  EXPECT_NE(err.find("line 7"), std::string::npos) << err;
  EXPECT_NE(out.find("basins.bsn"), std::string::npos);
  EXPECT_EQ(out.find("Execution successfully completed"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("fin.fin"));
  EXPECT_EQ(read_file("input.std"), " input summary so far\n");
}

TEST_F(FatalStart, ErrorInAPassAlsoEndsWithoutMarker) {
  RunSteps s = isolated_steps();
  // Start-up completes here, so the error has to travel out through the pass loop.
  s.run_simulation_cycle = [] { fatal("pcp1.pcp", 12, "the precipitation record is not a number"); };
  run_steps = s;
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(main_program(), 1);
  ::testing::internal::GetCapturedStdout();
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("pcp1.pcp"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("fin.fin"));
}

}  // namespace
}  // namespace velk::test
