// The scheduled operations reader: one slot per line with its date, year, code and the values of
// its code, the defaults of the waterway and tile-drain operations, and the slot limit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "input/hru_files.hpp"

namespace velk {
namespace {

using testing::expect_fatal;
using testing::HruReaderTest;

// An operation line: month, day, year, code, i1, then r1 .. r7 in their columns.
std::string scheduled(int month, int day, int year, int code, int i1 = 0, double r1 = 0, double r2 = 0,
                      double r3 = 0, double r4 = 0, double r5 = 0, double r6 = 0, double r7 = 0) {
  char buf[128];
  std::snprintf(buf, sizeof buf, " %2d %2d     %4d %2d %4d %3d %6.2f %12.5f %6.2f %11.5f %8.2f %6.2f %5.2f",
                month, day, year, code, i1, 0, r1, r2, r3, r4, r5, r6, r7);
  return std::string(buf) + "\n";
}

class ScheduledOperations : public HruReaderTest {
 protected:
  void SetUp() override {
    HruReaderTest::SetUp();
    current_year = 2005;  // the run: 1 January 2005 to 31 December 2008
    year_count = 4;
    first_day = 1;
    last_day = 0;
  }
  void read(const std::string& text) {
    open_file(111, "h.ops", text);
    read_scheduled_operations();
  }
};

TEST_F(ScheduledOperations, SlotsWithTheirValues) {
  hru_area_km2(1) = 0.25f;
  hru_slope(1) = 0.04f;
  read("title\n" + scheduled(5, 1, 2005, 1, 0, 0, 0.5, 70, 30) + scheduled(6, 1, 2006, 7, 1, 0, 0, 0, 2) +
       scheduled(3, 1, 2007, 2, 0, 0, 900, 24, 48) + scheduled(7, 4, 2008, 10, 1, 20, 30, 40, 0, 50, 60, 70));
  EXPECT_EQ(sched_op_day(1, 1), 121);  // 1 May in a 365-day year
  EXPECT_EQ(sched_op_year(1, 1), 2005);
  EXPECT_EQ(sched_op_code(1, 1), 1);
  EXPECT_FLOAT_EQ(sched_terrace_usle_p(1, 1), 0.5f);
  EXPECT_FLOAT_EQ(sched_terrace_cn(1, 1), 70.0f);
  EXPECT_FLOAT_EQ(sched_terrace_slope_length(1, 1), 30.0f);
  // A 2 m waterway with blank depth, length and slope in an HRU of 0.25 km2 and slope 0.04.
  EXPECT_FLOAT_EQ(sched_waterway_flag(2, 1), 1.0f);
  EXPECT_FLOAT_EQ(sched_waterway_width(2, 1), 2.0f);
  EXPECT_FLOAT_EQ(sched_waterway_depth(2, 1), 0.09375f);
  EXPECT_FLOAT_EQ(sched_waterway_length(2, 1), 0.5f);
  EXPECT_FLOAT_EQ(sched_waterway_slope(2, 1), 0.03f);
  EXPECT_FLOAT_EQ(sched_waterway_manning_n(2, 1), 0.35f);
  EXPECT_FLOAT_EQ(sched_waterway_sed_coef(2, 1), 0.005f);
  // A tile drain without an impervious depth.
  EXPECT_EQ(sched_op_day(3, 1), 59 + 1);
  EXPECT_FLOAT_EQ(sched_op_tile_depth(3, 1), 900.0f);
  EXPECT_FLOAT_EQ(sched_op_impervious_layer_depth(3, 1), 6000.0f);
  EXPECT_EQ(sched_bmp_flag(4, 1), 1);
  EXPECT_FLOAT_EQ(sched_bmp_sediment_removal(4, 1), 20.0f);
  EXPECT_FLOAT_EQ(sched_bmp_particulate_n_removal(4, 1), 50.0f);
  EXPECT_FLOAT_EQ(sched_bmp_bacteria_removal(4, 1), 70.0f);
  EXPECT_EQ(sched_op_year(5, 1), 0);  // no more slots
}

TEST_F(ScheduledOperations, EmptyFilesAndTitleOnly) {
  read("");
  read("title\n");
  EXPECT_EQ(sched_op_code(1, 1), 0);
  EXPECT_EQ(sched_op_year(1, 1), 0);
}

TEST_F(ScheduledOperations, BadFieldLeavesTheRestAtZero) {
  std::string line = scheduled(5, 1, 2005, 6, 0, 0, 80);
  line.replace(50, 4, " x  ");  // r3, after the fire's curve number
  read("title\n" + line);
  EXPECT_EQ(sched_op_year(1, 1), 2005);
  EXPECT_EQ(sched_op_code(1, 1), 6);
  EXPECT_FLOAT_EQ(sched_fire_cn(1, 1), 80.0f);
}

// A code that is not a number and dates the run never reaches before its end stop the run naming
// the line; a date after the run is left out with a note; blank lines are no operations.
TEST_F(ScheduledOperations, CodesAndDatesOutsideTheRun) {
  std::string unreadable = scheduled(5, 1, 2005, 6, 0, 0, 80);
  unreadable.replace(16, 2, " x");
  struct Case {
    std::string line;
    int fatal_line;  // 0: read
  } cases[] = {
      {unreadable, 3}, {scheduled(0, 0, 2006, 2), 3}, {scheduled(12, 31, 2004, 1), 3},
      {scheduled(5, 1, 2009, 1), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string text = "title\n" + scheduled(4, 1, 2005, 6, 0, 0, 70) + c.line;
    if (c.fatal_line > 0) {
      expect_fatal([&] { read(text); }, "h.ops", c.fatal_line);
    } else {
      sched_op_year.clear();
      read(text);
      EXPECT_EQ(sched_op_year(2, 1), 0);  // not stored
    }
  }
  // A run that starts on day 100 refuses day 99 of its first year and takes day 100.
  first_day = 100;
  expect_fatal([&] { read("title\n" + scheduled(4, 9, 2005, 6)); }, "h.ops", 2);
  sched_op_year.clear();
  read("title\n\n" + scheduled(4, 10, 2005, 6, 0, 0, 75) + "   \n");
  EXPECT_EQ(sched_op_day(1, 1), 100);
  EXPECT_EQ(sched_op_year(2, 1), 0);
}

// A code outside 1..10 keeps its slot with its date, year and code and nothing beyond them, and
// the slots after it keep theirs.
TEST_F(ScheduledOperations, CodesOutsideTheListKeepOnlyTheirDate) {
  for (const int code : {11, 0, -3, 99}) {
    SCOPED_TRACE(code);
    SetUp();
    read("title\n" + scheduled(5, 1, 2005, code, 1, 40, 0.5, 70, 30, 6000, 0.2, 50) +
         scheduled(6, 1, 2005, 6, 0, 0, 80));
    EXPECT_EQ(sched_op_day(1, 1), 121);
    EXPECT_EQ(sched_op_year(1, 1), 2005);
    EXPECT_EQ(sched_op_code(1, 1), code);
    // None of the values that some code would take from the line.
    for (const float v : {sched_terrace_usle_p(1, 1), sched_terrace_cn(1, 1), sched_strip_cn(1, 1),
                          sched_fire_cn(1, 1), sched_filter_strip_flag(1, 1), sched_waterway_width(1, 1),
                          sched_op_impervious_layer_depth(1, 1), sched_bmp_sediment_removal(1, 1),
                          sched_min_residue(1, 1)})
      EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(sched_bmp_flag(1, 1), 0);
    EXPECT_EQ(sched_residue_flag(1, 1), 0);
    EXPECT_EQ(sched_op_code(2, 1), 6);
    EXPECT_FLOAT_EQ(sched_fire_cn(2, 1), 80.0f);
  }
}

// Removal percentages are held to 0..100; the residue operation keeps its switch and amount.
TEST_F(ScheduledOperations, PercentagesClippedAndResidueValues) {
  read("title\n" + scheduled(7, 4, 2008, 10, 1, 150, -20, 40, 0, 100.5, 99, 0) +
       scheduled(8, 1, 2008, 9, 1, 1200));
  EXPECT_FLOAT_EQ(sched_bmp_sediment_removal(1, 1), 100.0f);
  EXPECT_FLOAT_EQ(sched_bmp_particulate_p_removal(1, 1), 0.0f);
  EXPECT_FLOAT_EQ(sched_bmp_soluble_p_removal(1, 1), 40.0f);
  EXPECT_FLOAT_EQ(sched_bmp_particulate_n_removal(1, 1), 100.0f);
  EXPECT_FLOAT_EQ(sched_bmp_nitrate_removal(1, 1), 99.0f);
  EXPECT_EQ(sched_residue_flag(2, 1), 1);
  EXPECT_FLOAT_EQ(sched_min_residue(2, 1), 1200.0f);
}

TEST_F(ScheduledOperations, MoreLinesThanSlotsOrUnknownPlantsEndTheRun) {
  std::string text = "title\n";
  for (int k = 1; k <= 21; ++k) text += scheduled(1, k, 2005, 9);
  expect_fatal([&] { read(text); }, "h.ops", 22);
  expect_fatal([&] { read("title\n" + scheduled(1, 1, 2005, 8, 61, 0, 0.5, 4)); }, "h.ops", 2);
  // A plant number within the database that the database file never gave.
  plant_db_code(7) = FixedText<4>("");
  const std::string m = expect_fatal([&] { read("title\n" + scheduled(1, 1, 2005, 8, 7, 0, 0.5, 4)); },
                                     "h.ops", 2);
  EXPECT_EQ(m, "plant 7 is not in the plant database");
}

// The values of an operation lie in the ranges of what they stand for; a value with a default
// may be 0 or below.
TEST_F(ScheduledOperations, ValuesOutsideTheirRangesEndTheRun) {
  struct Case {
    const char* name;
    std::string line;
    const char* says;
  };
  const Case cases[] = {
      {"a terrace USLE P factor of 2", scheduled(1, 1, 2005, 1, 0, 0, 2.0), "the terrace USLE P factor of 2"},
      {"a contour curve number of 150", scheduled(1, 1, 2005, 3, 0, 0, 150.0), "the contouring curve number of 150"},
      {"a negative waterway width", scheduled(1, 1, 2005, 7, 1, 0, 0, 0, -3.0), "the waterway width (m) of -3"},
      {"a leaf area index of 1000", scheduled(1, 1, 2005, 8, 1, 0, 0.5, 999.0), "the largest leaf area index of 999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string m = expect_fatal([&] { read("title\n" + c.line); }, "h.ops", 2);
    EXPECT_EQ(m.rfind(c.says, 0), 0u) << m;
  }
  read("title\n" + scheduled(1, 1, 2005, 7, 1, -1, 0, 0, 2.0));  // a roughness of -1 takes 0.35
  EXPECT_FLOAT_EQ(sched_waterway_manning_n(1, 1), 0.35f);
}

}  // namespace
}  // namespace velk
