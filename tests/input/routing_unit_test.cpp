// The routing-unit file: unit slope length and slope, HRU shares and the unit's erodibility.
#include <gtest/gtest.h>

#include <string>

#include "input/input.hpp"
#include "input/reader_fixture.hpp"

namespace velk {
namespace {

using testing::expect_fatal;

class RoutingUnit : public testing::ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    // Subbasin 2 holds HRUs 4, 5 and 6 of the watershed.
    sub_first_hru(2) = 4;
    sub_hru_count(2) = 3;
    USLE_K(4) = 0.1f;
    USLE_K(5) = 0.2f;
    USLE_K(6) = 0.4f;
    current_subbasin = 2;
    current_routing_unit = 1;
  }
  void read_unit(const std::string& text) {
    write("unit.fig", text);
    open_input(FileKey{113}, "unit.fig", false);
    read_routing_unit_file();
  }
};

TEST_F(RoutingUnit, SharesPairWithTheSubbasinsHrusInOrder) {
  // Slope length 0 becomes 50; the second HRU line spreads its values over two lines; the
  // integer at the start of each HRU line is not used.
  read_unit("unit title\n1\n0\n\n0.03\n0\n0\n0\n0\n0\n0\n9 0.5\n9\n0.25\n9 1.0 ignored\n");
  EXPECT_FLOAT_EQ(unit_slope_length(2, 1), 50.0f);
  EXPECT_FLOAT_EQ(unit_slope(2, 1), 0.03f);
  EXPECT_FLOAT_EQ(unit_hru_fraction(1, 4), 0.5f);
  EXPECT_FLOAT_EQ(unit_hru_fraction(1, 5), 0.25f);
  EXPECT_FLOAT_EQ(unit_hru_fraction(1, 6), 1.0f);
  EXPECT_FLOAT_EQ(unit_hru_fraction(1, 1), 0.0f);  // subbasin 1's HRUs keep their own shares
  EXPECT_FLOAT_EQ(unit_usle_k(2, 1), 0.1f * 0.5f + 0.2f * 0.25f + 0.4f * 1.0f);
  EXPECT_EQ(unit_transport_coef(2, 1), 0.0f);
}

TEST_F(RoutingUnit, BadValuesInTheHeadCountAsZero) {
  // Line 2 and the slope length are not numbers: they count as 0, and the slope length then
  // becomes 50; the reading goes on with the next line.
  read_unit("unit title\nx\nbad\n0.04\n0\n0\n0\n0\n0\nnone\n1 0.5\n2 0.5\n3 0.5\n");
  EXPECT_FLOAT_EQ(unit_slope_length(2, 1), 50.0f);
  EXPECT_FLOAT_EQ(unit_slope(2, 1), 0.04f);
  EXPECT_FLOAT_EQ(unit_hru_fraction(1, 4), 0.5f);
  EXPECT_FLOAT_EQ(unit_hru_fraction(1, 6), 0.5f);
}

TEST_F(RoutingUnit, EndOfFileInTheHeadAndInTheHruLines) {
  // A subbasin without HRUs reads no HRU line: a file that ends in its head is complete.
  sub_hru_count(2) = 0;
  read_unit("unit title\n1\n-5\n");
  EXPECT_FLOAT_EQ(unit_slope_length(2, 1), 50.0f);
  EXPECT_FLOAT_EQ(unit_slope(2, 1), 0.0f);
  EXPECT_FLOAT_EQ(unit_usle_k(2, 1), 0.0f);

  // With HRUs to read, the end of the file ends the run; so does a share that is not a number.
  sub_hru_count(2) = 3;
  expect_fatal([&] { read_unit("unit title\n1\n200\n"); }, "unit.fig", 3);
  expect_fatal([&] { read_unit("t\n1\n2\n3\n4\n5\n6\n7\n8\n9\n1 0.5\n2 half\n"); }, "unit.fig", 12);
}

}  // namespace
}  // namespace velk
