// Save commands: the dated daily line and its undated twin, the concentration line, the file
// numbers that write nothing, a save that leaves its storage as it is, and the temperature of
// steps that carry none of their own.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "routing/routing_fixture.hpp"

namespace velk {
namespace {

class SaveCommandsTest : public testing::RoutingTest {
 protected:
  void SetUp() override {
    RoutingTest::SetUp();
    path_ = (std::filesystem::temp_directory_path() /
             ("velk_save_test_" + std::to_string(getpid()) + ".txt")).string();
    for (int32_t k = 1; k <= 33; ++k) route_store(k, 2) = 0.0f;
    route_store(1, 2) = 12.25f;
    route_store(2, 2) = 86400.0f;
    route_store(3, 2) = 8.64f;   // 100 mg/L
    route_store(6, 2) = 172.8f;  // 2 mg/L
    route_store(18, 2) = 3.0f;
    command_out_store = 2;
    command_num2 = 0;
    command_num3 = 0;
    day_of_year = 60;
    current_year = 2004;
  }
  void TearDown() override {
    RoutingTest::TearDown();
    std::filesystem::remove(path_);
  }
  std::string written(int kind, int n, void (*command)()) {
    open_output(FileKey{kind, n}, path_);
    command_num1 = n;
    command();
    close_file(FileKey{kind, n});
    std::ifstream in(path_);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  std::string path_;
};

TEST_F(SaveCommandsTest, DatedAndUndatedSaveLines) {
  const std::string dated = written(40, 3, write_save_record);
  EXPECT_EQ(dated.substr(0, 24), "  60 2004    0.86400E+05");
  EXPECT_NE(dated.find(" 0.86400E+01 0.00000E+00 0.00000E+00 0.17280E+03 "), std::string::npos) << dated;
  EXPECT_EQ(dated.substr(dated.size() - 12), "       12.2\n");  // F11.1 of 12.25: tie to even
  command_num3 = 1;
  const std::string undated = written(40, 3, write_save_record);
  EXPECT_EQ(undated.substr(0, 36), "0.86400E+05,0.86400E+01,0.00000E+00,");
  EXPECT_EQ(written(40, 11, write_save_record), "");  // file numbers 1 to 10 only
}

TEST_F(SaveCommandsTest, ConcentrationLineLeavesTheStorageAsItIs) {
  rainfall_runoff_routing_option = 3;
  steps_per_day = 2;
  for (int32_t s = 1; s <= 2; ++s) {
    route_store_step(2, 2, s) = 43200.0f;
    route_store_step(1, 2, s) = 10.0f * s;
    route_store_step(3, 2, s) = 4.32f;
  }
  const std::string text = written(50, 7, write_saveconc_record);
  // Flow 1 m3/s, sediment 100 mg/L, the temperature weighted by the steps' water.
  EXPECT_EQ(text.substr(0, 40), " 2004   60      0  0.100E+01  0.100E+03 ");
  EXPECT_NE(text.find("  0.300E+01 "), std::string::npos) << text;  // bacteria as they stand
  EXPECT_EQ(text.substr(text.size() - 12), "  0.150E+02\n");
  EXPECT_FLOAT_EQ(route_store(1, 2), 12.25f);
  EXPECT_FLOAT_EQ(route_store(6, 2), 172.8f);
  route_store_step(2, 2, 1) = 0.02f;  // 0.1 m3 or less: zeros
  route_store_step(2, 2, 2) = 0.02f;
  EXPECT_NE(written(50, 7, write_saveconc_record).find("  0.000E+00  0.000E+00"), std::string::npos);
}

// A reach's steps carry no temperature of their own: the step lines and the day's concentration
// line print the storage's day temperature for them, beside a step that has its own.
TEST_F(SaveCommandsTest, StepsWithoutATemperatureOfTheirOwnAreAtTheDayTemperature) {
  rainfall_runoff_routing_option = 3;
  steps_per_day = 2;
  route_store(1, 2) = 14.0f;
  for (int32_t s = 1; s <= 2; ++s) {
    route_store_step(2, 2, s) = 43200.0f;
    route_store_step(3, 2, s) = 4.32f;
  }
  route_store_step(1, 2, 1) = 0.0f;
  route_store_step(1, 2, 2) = 20.0f;
  const std::string day = written(50, 7, write_saveconc_record);
  EXPECT_EQ(day.substr(day.size() - 12), "  0.170E+02\n") << day;  // (14 + 20) / 2
  command_num2 = 1;
  const std::string steps = written(40, 3, write_save_record);
  EXPECT_NE(steps.find("       14.0\n"), std::string::npos) << steps;
  EXPECT_EQ(steps.substr(steps.size() - 12), "       20.0\n") << steps;
  EXPECT_FLOAT_EQ(route_store_step(1, 2, 1), 0.0f);  // the storage is left as it is
}

}  // namespace
}  // namespace velk
