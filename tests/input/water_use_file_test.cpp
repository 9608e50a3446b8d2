// The water-use reader: monthly withdrawals of the reach and, copied to every HRU of the
// subbasin, of the ponds and aquifers; a short file leaves the rest at zero.
#include <gtest/gtest.h>

#include <string>

#include "input/hru_files.hpp"

namespace velk {
namespace {

using testing::expect_fatal;
using testing::format;
using testing::HruReaderTest;

// Six months of 10-column fields with 1 decimal, starting at `first`.
std::string months(double first) {
  std::string s;
  for (int m = 0; m < 6; ++m) s += format("%10.1f", first + m);
  return s + "\n";
}

class WaterUseFile : public HruReaderTest {
 protected:
  void SetUp() override {
    HruReaderTest::SetUp();
    day_loop_index = 2;
    hru_count = 1;
    sub_hru_count(2) = 3;
  }
  void read(const std::string& text) {
    open_file(105, "w.wus", text);
    read_water_use_file();
  }
};

TEST_F(WaterUseFile, EveryHruOfTheSubbasinGetsTheTables) {
  read("t1\nt2\nt3\n" + months(1) + months(7) + months(101) + months(107) + months(-1) +
       months(-7) + months(201) + months(207));
  EXPECT_FLOAT_EQ(rch_monthly_water_withdrawal(12, 2), 112.0f);
  for (int j = 2; j <= 4; ++j) {
    EXPECT_FLOAT_EQ(hru_pond_water_use(1, j), 1.0f);
    EXPECT_FLOAT_EQ(hru_pond_water_use(12, j), 12.0f);
    EXPECT_FLOAT_EQ(hru_shallow_water_use(1, j), -1.0f);
    EXPECT_FLOAT_EQ(hru_deep_water_use(7, j), 207.0f);
  }
  EXPECT_FLOAT_EQ(hru_pond_water_use(1, 1), 0.0f);  // an HRU of another subbasin
}

TEST_F(WaterUseFile, ShortFilesLeaveTheRestAtZero) {
  read("t1\nt2\nt3\n");
  EXPECT_FLOAT_EQ(hru_pond_water_use(1, 2), 0.0f);
  read("t1\nt2\nt3\n" + months(1) + months(7) + months(101) + months(107));
  EXPECT_FLOAT_EQ(hru_pond_water_use(7, 3), 7.0f);
  EXPECT_FLOAT_EQ(rch_monthly_water_withdrawal(1, 2), 101.0f);
  EXPECT_FLOAT_EQ(hru_shallow_water_use(1, 3), 0.0f);
  EXPECT_FLOAT_EQ(hru_deep_water_use(1, 3), 0.0f);
  read("");
  EXPECT_FLOAT_EQ(hru_pond_water_use(7, 3), 0.0f);
}

// Water is taken from the ponds, the reach and the deep aquifer; only the shallow aquifer's
// amount may be negative (water added to it, as the example of the first test reads).
TEST_F(WaterUseFile, WithdrawalsOutsideTheirRangesEndTheRun) {
  const std::string head = "t1\nt2\nt3\n";
  const std::string m =
      expect_fatal([&] { read(head + "      -1.0\n"); }, "w.wus", 4);
  EXPECT_EQ(m.rfind("a daily withdrawal (10^4 m3) of -1 is outside the allowed range (0..1e+08)", 0), 0u) << m;
  expect_fatal([&] { read(head + months(1) + months(7) + "    1.0e30\n"); }, "w.wus", 6);
  expect_fatal([&] { read(head + months(1) + months(7) + months(101) + months(107) + months(-1) +
                          months(-7) + "    1.0e30\n"); },
               "w.wus", 10);
}

TEST_F(WaterUseFile, UnreadableValueEndsTheRun) {
  expect_fatal([&] { read("t1\nt2\nt3\n       1.0      abcd\n"); }, "w.wus", 4);
}

}  // namespace
}  // namespace velk
