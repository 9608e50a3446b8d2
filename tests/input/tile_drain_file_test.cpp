// The tile-drain reader: groups of six values, the last group holding, and the basin values for
// what is left at or below 0.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "input/hru_files.hpp"

namespace velk {
namespace {

using testing::expect_fatal;
using testing::HruReaderTest;

// Runs the drainage reader and then the step that fills gaps from the basin values. The reader
// stores into current_hru, while apply_drainage_defaults takes a subbasin and covers its HRUs, so
// it must come second. The six basin values are 10 to 60, apart from the file's values, so a
// result shows where it came from.
class TileDrainFile : public HruReaderTest {
 protected:
  void SetUp() override {
    HruReaderTest::SetUp();
    basin_drain_radius = 10.0f;
    basin_drain_spacing = 20.0f;
    tile_flow_max_day = 30.0f;
    basin_drain_pump_capacity = 40.0f;
    basin_lateral_conductivity_factor = 50.0f;
    basin_drain_depression_storage = 60.0f;
    // Two HRUs, of which just the first gets a file, so the second shows the defaults alone.
    sub_hru_count(1) = 2;
  }
  static std::array<float, 6> values(int j) {
    return {hru_drain_radius(j), hru_drain_spacing(j), hru_drain_max_rate(j),
            hru_drain_pump_capacity(j), hru_lateral_ksat_factor(j), hru_max_surface_storage_input(j)};
  }
};

TEST_F(TileDrainFile, GroupsAndBasinDefaults) {
  struct Case {
    const char* name;
    std::string text;
    std::array<float, 6> expected;
  };
  const Case cases[] = {
      {"one group, zeros from the basin", "g\n1\n0\n3\n4\n0\n6\n", {1, 20, 3, 4, 50, 6}},
      {"two groups", "g\n1\n2\n3\n4\n5\n6\ng\n7\n8\n9\n10\n11\n12\n", {7, 8, 9, 10, 11, 12}},
      {"second group stops early", "g\n1\n2\n3\n4\n5\n6\ng\n7\n8\n", {7, 8, 3, 4, 5, 6}},
      {"empty file", "", {10, 20, 30, 40, 50, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Defaults go only to values at or below 0, so one left from the previous case would block
    // them.
    for (int j = 1; j <= 2; ++j)
      for (Array1<float>* a : {&hru_drain_radius, &hru_drain_spacing, &hru_drain_max_rate,
                               &hru_drain_pump_capacity, &hru_lateral_ksat_factor,
                               &hru_max_surface_storage_input})
        (*a)(j) = 0.0f;
    current_hru = 1;
    open_file(112, "h.tdr", c.text);
    read_drainage_file();
    apply_drainage_defaults(1);
    EXPECT_EQ(values(1), c.expected);
    EXPECT_EQ(values(2), (std::array<float, 6>{10, 20, 30, 40, 50, 60}));  // no file
  }
}

TEST_F(TileDrainFile, UnreadableValueEndsTheRun) {
  open_file(112, "h.tdr", "g\n1\n2\nthree\n");
  expect_fatal([] { read_drainage_file(); }, "h.tdr", 4);
  // A value read lies in its range; one at or below 0 takes the basin value.
  open_file(112, "h.tdr", "g\n-1\n1e30\n");
  const std::string m = expect_fatal([] { read_drainage_file(); }, "h.tdr", 3);
  // A match required at position 0 makes this a test of how the message begins.
  EXPECT_EQ(m.rfind("the drain spacing (mm) of 1e+30", 0), 0u) << m;
}

}  // namespace
}  // namespace velk
