// Measured precipitation: daily and sub-daily gauge files read day by day, a missing value
// generated once per subbasin, and the files that end, skip, repeat or garble a day.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "climate/climate_fixture.hpp"
#include "climate/climate_records.hpp"
#include "platform/fatal_error.hpp"

namespace velk::test {
namespace {

// One daily record: year, day, then one 5-column value with 1 decimal per gauge.
std::string day_record(int year, int day, std::vector<float> values) {
  return dated_record(year, day, std::move(values), 5, 1);
}

// One step record of a sub-daily file: date, hour, a mark, minute, 6-column values, 2 decimals.
std::string step_record(int year, int day, int hour, std::vector<float> values) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%4d%3d%2d:00", year, day, hour);
  std::string line = buf;
  for (float v : values) {
    std::snprintf(buf, sizeof buf, "%6.2f", static_cast<double>(v));
    line += buf;
  }
  return line + "\n";
}

const char kHeadings[] = "Station pcp1\nLati   40.0  41.0\nLong  -90.0 -91.0\n";

class MeasuredPrecipitation : public ClimateWatershed {
 protected:
  void SetUp() override {
    ClimateWatershed::SetUp();
    use_scratch_directory();
    precip_input_option = 1;
    precip_file_count = 1;
    precip_gage_count = 2;
    precip_gages_per_file = 10;
    precip_file_names(1) = "pcp1.pcp";
    sub_precip_gage(1) = 1;
    sub_precip_gage(2) = 2;
    // Subbasin 2's generator always makes a wet day.
    Month wet;
    wet.wet_after_dry = wet.wet_after_wet = 1.0f;
    set_month(2, 1, wet);
  }
  // Reads day `day` of 2001 for every HRU.
  static void read_day(int day) {
    reset_day();
    day_of_year = day_loop_index = day;
    read_precipitation_records();
  }
};

TEST_F(MeasuredPrecipitation, DailyFileWithAMissingDay) {
  write_file("pcp1.pcp", std::string(kHeadings) + "Elev    500 1200\n" +
                             day_record(2000, 365, {1, 2}) + day_record(2001, 1, {12.5f, 0}) +
                             day_record(2001, 2, {3, -99}) + day_record(2001, 3, {0, 0.4f}));
  open_climate_files();
  EXPECT_EQ(precip_gage_elevation(1), 500);
  EXPECT_EQ(precip_gage_elevation(2), 1200);

  read_day(1);  // the record of the first day is found past the older one
  EXPECT_FLOAT_EQ(hru_precipitation(1), 12.5f);
  EXPECT_FLOAT_EQ(hru_precipitation(2), 12.5f);
  EXPECT_FLOAT_EQ(hru_precipitation(3), 0.0f);
  EXPECT_FLOAT_EQ(sub_day_gauge_precipitation(1), 12.5f);

  // Gauge 2 misses day 2: the generator runs once, for HRU 3, and HRU 4 takes its amount.
  const int32_t untouched = hru_random_seeds(random_stream_of_role(1), 4);
  const int32_t before = hru_random_seeds(random_stream_of_role(1), 3);
  read_day(2);
  EXPECT_FLOAT_EQ(hru_precipitation(1), 3.0f);
  EXPECT_GE(hru_precipitation(3), 0.1f);
  EXPECT_EQ(hru_precipitation(4), hru_precipitation(3));
  EXPECT_EQ(sub_day_gauge_precipitation(2), hru_precipitation(3));
  EXPECT_NE(hru_random_seeds(random_stream_of_role(1), 3), before);
  EXPECT_EQ(hru_random_seeds(random_stream_of_role(1), 4), untouched);

  read_day(3);
  EXPECT_FLOAT_EQ(hru_precipitation(4), 0.4f);

  // The file ends before the run does.
  try {
    read_day(4);
    FAIL() << "no error at the end of the file";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.file(), "pcp1.pcp");
    EXPECT_NE(e.message().find("ends before the record of year 2001 day 4"), std::string::npos)
        << e.what();
  }
}

TEST_F(MeasuredPrecipitation, RecordsThatDoNotFitTheirDayEndTheRun) {
  const std::string elevation = "Elev    500 1200\n";
  const struct {
    const char* what;
    std::string records;
    int failing_day;
    int line;
    const char* message;
  } cases[] = {
      {"a missing day", day_record(2001, 1, {1, 1}) + day_record(2001, 3, {1, 1}), 2, 6,
       "record of year 2001 day 2 is missing or out of place: this line is dated year 2001 day 3"},
      {"a repeated day", day_record(2001, 1, {1, 1}) + day_record(2001, 1, {1, 1}), 2, 6,
       "dated year 2001 day 1"},
      {"a bad value", day_record(2001, 1, {1, 1}) + "2001  2  x.0  1.0\n", 2, 6, "cannot read"},
      {"a bad date", day_record(2001, 1, {1, 1}) + "2oo1  2  1.0  1.0\n", 2, 6,
       "cannot read the date"},
      {"a blank line first", "\n" + day_record(2001, 1, {1, 1}), 1, 5, "without a date"},
      {"no record of the first day", day_record(2001, 5, {1, 1}), 1, 5,
       "no record of year 2001 day 1"},
      {"no records", "", 1, 4, "ends before the record of year 2001 day 1"},
      // Only the missing mark (below -97) may lie outside 0..10000 mm.
      {"a rain of 1e30", "2001  11.e30  1.0\n", 1, 5,
       "the precipitation (mm) of 1e+30 is outside the allowed range (0..10000)"},
      {"a negative rain", day_record(2001, 1, {1, 1}) + day_record(2001, 2, {1, -5}), 2, 6,
       "the precipitation (mm) of -5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write_file("pcp1.pcp", kHeadings + elevation + c.records);
    precip_file_first_read_flag(1) = 1;
    open_climate_files();
    try {
      for (int day = 1; day <= c.failing_day; ++day) read_day(day);
      ADD_FAILURE() << "no error";
    } catch (const FatalError& e) {
      EXPECT_EQ(e.file(), "pcp1.pcp");
      EXPECT_EQ(e.line(), c.line);
      EXPECT_NE(e.message().find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(GaugeRanges, FilesHoldConsecutiveGaugesTheLastEndingAtTheTotal) {
  const struct {
    int32_t file, files, per_file, total, first, last;
  } cases[] = {{1, 3, 10, 25, 1, 10}, {2, 3, 10, 25, 11, 20}, {3, 3, 10, 25, 21, 25},
               {2, 2, 10, 12, 11, 12}, {1, 1, 10, 0, 1, 0}};
  for (const auto& c : cases) {
    const GaugeRange g = gauge_range(c.file, c.files, c.per_file, c.total);
    EXPECT_EQ(g.first, c.first) << "file " << c.file << " of " << c.files;
    EXPECT_EQ(g.last, c.last) << "file " << c.file << " of " << c.files;
  }
}

TEST_F(MeasuredPrecipitation, GaugeCountsMustFitTheGaugeRecords) {
  // Four gauge records were sized; a second file of 10 gauges, or gauges counted from a
  // negative per-file count, do not fit.
  write_file("pcp1.pcp", std::string(kHeadings) + "Elev    500 1200\n");
  write_file("pcp2.pcp", std::string(kHeadings) + "Elev    500 1200\n");
  precip_file_count = 2;
  precip_file_names(2) = "pcp2.pcp";
  precip_gage_count = 20;
  EXPECT_THROW(open_climate_files(), FatalError);
  precip_gage_count = 4;
  precip_gages_per_file = -5;
  EXPECT_THROW(open_climate_files(), FatalError);
  precip_gages_per_file = 2;
  open_climate_files();
  EXPECT_EQ(precip_gage_elevation(3), 500);
  EXPECT_EQ(precip_gage_elevation(4), 1200);
}

TEST_F(MeasuredPrecipitation, HeadingsAndGaugesAreCheckedAtOpening) {
  write_file("short.pcp", "Station\nLati\n");
  precip_file_names(1) = "short.pcp";
  EXPECT_THROW(open_climate_files(), FatalError);

  // A subbasin's gauge must be one the files hold.
  write_file("pcp1.pcp", std::string(kHeadings) + "Elev    500 1200\n");
  precip_file_names(1) = "pcp1.pcp";
  sub_precip_gage(2) = 3;
  try {
    open_climate_files();
    FAIL() << "gauge 3 accepted";
  } catch (const FatalError& e) {
    EXPECT_NE(e.message().find("subbasin 2 uses precipitation gauge 3"), std::string::npos)
        << e.what();
  }

  // A named file that does not exist.
  sub_precip_gage(2) = 2;
  precip_file_names(1) = "absent.pcp";
  EXPECT_THROW(open_climate_files(), FatalError);
}

TEST_F(MeasuredPrecipitation, DailyRainIsSpreadOverTheStepsUnderGreenAmpt) {
  rainfall_runoff_routing_option = 1;
  write_file("pcp1.pcp", std::string(kHeadings) + "Elev    500 1200\n" +
                             day_record(2001, 1, {5, 0}) + "2001  2 .005-99.0\n");
  open_climate_files();
  read_day(1);
  EXPECT_NEAR(step_sum(1), 5.0f, 1e-5f);
  EXPECT_EQ(step_sum(3), 0.0f);
  // A measured day below 0.01 mm is not spread; a generated replacement is spread and shared
  // in its subbasin.
  read_day(2);
  EXPECT_FLOAT_EQ(hru_precipitation(1), 0.005f);
  EXPECT_EQ(step_sum(1), 0.0f);
  EXPECT_NEAR(step_sum(3), hru_precipitation(3), 1e-4f);
  for (int k = 1; k <= 24; ++k)
    EXPECT_EQ(hru_step_precipitation(4, k), hru_step_precipitation(3, k));
}

TEST_F(MeasuredPrecipitation, SubdailyFileOfStepsAndDayLines) {
  rainfall_runoff_routing_option = 2;
  step_minutes = 360;
  steps_per_day = 4;
  // Elevations after 12 leading columns; four 6-hour steps a day or a day line.
  write_file("pcp1.pcp", std::string(kHeadings) + "Elevation    500 1200\n" +
                             step_record(2000, 366, 18, {9, 9}) +  // before the first day
                             step_record(2001, 1, 0, {1, 0.5f}) + step_record(2001, 1, 6, {2, 0}) +
                             step_record(2001, 1, 12, {0.5f, -99}) +
                             step_record(2001, 1, 18, {0, 0}) + "2001  2      12.0  0.0\n" +
                             step_record(2001, 4, 0, {0, 0}));
  open_climate_files();
  EXPECT_EQ(precip_gage_elevation(2), 1200);

  read_day(1);
  EXPECT_FLOAT_EQ(hru_precipitation(1), 3.5f);
  EXPECT_FLOAT_EQ(hru_step_precipitation(2, 2), 2.0f);
  EXPECT_FLOAT_EQ(hru_step_precipitation(2, 3), 0.5f);
  // A missing step makes gauge 2's day missing: generated, spread, shared.
  EXPECT_GE(hru_precipitation(3), 0.1f);
  EXPECT_NEAR(step_sum(3), hru_precipitation(3), 1e-4f);
  EXPECT_EQ(hru_precipitation(4), hru_precipitation(3));

  // A day line gives the day's totals, spread over the steps.
  read_day(2);
  EXPECT_FLOAT_EQ(hru_precipitation(1), 12.0f);
  EXPECT_NEAR(step_sum(1), 12.0f, 1e-4f);
  EXPECT_FLOAT_EQ(hru_precipitation(3), 0.0f);
  EXPECT_EQ(step_sum(3), 0.0f);

  // Day 3 is missing from the file.
  try {
    read_day(3);
    FAIL() << "day 3 accepted";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.line(), 11);
    EXPECT_NE(e.message().find("dated year 2001 day 4"), std::string::npos) << e.what();
  }
}

TEST_F(MeasuredPrecipitation, SubdailyDayCutShortEndsTheRun) {
  rainfall_runoff_routing_option = 3;
  step_minutes = 360;
  steps_per_day = 4;
  write_file("pcp1.pcp", std::string(kHeadings) + "Elevation    500 1200\n" +
                             step_record(2001, 1, 0, {1, 1}) + step_record(2001, 1, 6, {1, 1}) +
                             "2001  1      12.0  0.0\n");
  open_climate_files();
  try {
    read_day(1);
    FAIL() << "a day line among the steps accepted";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.line(), 7);
    EXPECT_NE(e.message().find("step 3"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace velk::test
