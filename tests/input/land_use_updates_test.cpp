// Land-use updates: the dated schedule "lup.dat" and its update files, read and checked whole at
// start-up; on its date an update sets the HRU shares and rescales areas, water use, ponds and
// wetlands. Bad schedules and update files stop the run naming the file and the line.
#include <cstdio>
#include <string>

#include "input/input.hpp"
#include "reader_fixture.hpp"

namespace velk::testing {
namespace {

// A line of "lup.dat": number, month, day and year in 5 columns each, the file name from 22.
std::string lup(int number, int month, int day, int year, const char* file) {
  char line[64];
  std::snprintf(line, sizeof line, "%5d%5d%5d%5d %-13s\n", number, month, day, year, file);
  return line;
}

// An update file: a title and one line per HRU of the six, "HRU label share".
std::string update_file(const float (&shares)[6]) {
  std::string text = "land use of the next years\n";
  for (int j = 0; j < 6; ++j) text += std::to_string(j + 1) + "  " + std::to_string(shares[j]) + "\n";
  return text;
}

class LandUseUpdates : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    current_year = 1991;  // 1991 and 1992, a leap year
    year_count = 2;
    first_day = 1;
    last_day = 0;
    open_summary();
    // subbasin 1 of 10 km2 holds HRUs 1-3, subbasin 2 of 20 km2 HRUs 4-6
    hru_count = 6;
    watershed_km2 = 30.0f;
    const float shares[] = {0.5f, 0.3f, 0.2f, 0.25f, 0.5f, 0.25f};
    for (int32_t j = 1; j <= 6; ++j) {
      hru_subbasin(j) = j <= 3 ? 1 : 2;
      hru_subbasin_fraction(j) = shares[j - 1];
    }
    sub_area_km2(1) = 10.0f;
    sub_area_km2(2) = 20.0f;
    for (int32_t m = 1; m <= 12; ++m) {
      hru_pond_water_use(m, 5) = 2.0f;
      hru_shallow_water_use(m, 5) = 4.0f;
      hru_deep_water_use(m, 5) = -6.0f;
    }
    pnd_principal_area(5) = 1.0f;
    pnd_volume(5) = 800.0f;
    wet_max_area(5) = 3.0f;
    wet_volume(5) = 400.0f;
    pnd_orgn(5) = 12.0f;
    pnd_sed_conc(5) = 300.0f;
    wet_solp_surface(5) = 3.0f;
    pot_volume(5) = 40.0f;  // mm over the HRU: 40 mm x 1000 ha = 4e5 m3
    pot_sed(5) = 8.0f;
    pot_clay(5) = 2.0f;
    pot_no3(5) = 10.0f;
    pot_orgn(5) = 4.0f;
    pot_solp(5) = 1.0f;
    pot_active_p(5) = 0.6f;
    land_use_update_index = 1;
  }
  void read_schedule(const std::string& text) {
    write("lup.dat", text);
    open_input(FileKey{122}, "lup.dat", true);
    read_land_use_update_schedule();
  }
  // The file and line a start-up or an update stopped with, "" when it did not stop.
  template <typename F>
  static std::string stop_of(F&& step) {
    try {
      step();
    } catch (const FatalError& e) {
      return e.file() + ":" + std::to_string(e.line());
    }
    return "";
  }
};

const float kHalved[] = {0.5f, 0.3f, 0.2f, 0.25f, 0.25f, 0.0f};

TEST_F(LandUseUpdates, TheScheduleIsReadToItsUpdateNumberZeroWithTheYearsCalendar) {
  write("a.lu", update_file(kHalved));
  read_schedule(lup(2, 3, 1, 1992, "a.lu") + lup(1, 6, 1, 1991, "a.lu") + lup(0, 0, 0, 0, "") +
                "   xx this line is not read\n");
  EXPECT_EQ(land_use_update_day(1), 152);  // 1 June of a common year
  EXPECT_EQ(land_use_update_year(1), 1991);
  EXPECT_EQ(land_use_update_day(2), 61);   // 1 March of the leap year, not 29 February
  EXPECT_EQ(land_use_update_year(2), 1992);
  EXPECT_EQ(land_use_update_day(3), 0);
}

TEST_F(LandUseUpdates, ABadScheduleStopsNamingItsLine) {
  write("a.lu", update_file(kHalved));
  struct Case {
    const char* what;
    std::string text;
    const char* stop;
  };
  const Case cases[] = {
      {"number above the table", lup(51, 6, 1, 1991, "a.lu"), "lup.dat:1"},
      {"month 13", lup(1, 13, 1, 1991, "a.lu"), "lup.dat:1"},
      {"29 February of a common year", lup(1, 2, 29, 1991, "a.lu"), "lup.dat:1"},
      {"a word in the day field", "    1    6   1x 1991 a.lu\n", "lup.dat:1"},
      {"a number given twice", lup(1, 6, 1, 1991, "a.lu") + lup(1, 7, 1, 1991, "a.lu"), "lup.dat:2"},
      {"a missing number", lup(1, 6, 1, 1991, "a.lu") + lup(3, 7, 1, 1991, "a.lu"), "lup.dat:2"},
      {"update 2 dated before update 1", lup(2, 5, 1, 1991, "a.lu") + lup(1, 6, 1, 1991, "a.lu"),
       "lup.dat:1"},
      {"two updates on one day", lup(1, 6, 1, 1991, "a.lu") + lup(2, 6, 1, 1991, "a.lu"), "lup.dat:2"},
      {"a date before the run", lup(1, 12, 31, 1990, "a.lu"), "lup.dat:1"},
      {"no file name", lup(1, 6, 1, 1991, ""), "lup.dat:1"},
      {"a file outside the run directory", lup(1, 6, 1, 1991, "../a.lu"), "lup.dat:1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stop_of([&] { read_schedule(c.text); }), c.stop) << c.what;
  }
}

TEST_F(LandUseUpdates, ABadUpdateFileStopsNamingItsLine) {
  const std::string six = update_file(kHalved);
  struct Case {
    const char* what;
    std::string text;
    const char* stop;
  };
  const Case cases[] = {
      {"no title", "", "b.lu:1"},
      {"four of the six HRU lines", six.substr(0, six.find("5  ")), "b.lu:5"},
      {"a word for a share", "title\n1 0.5\n2 0.3\n3 much\n", "b.lu:4"},
      {"a share above 1", "title\n1 0.5\n2 1.5\n", "b.lu:3"},
      {"a negative share", "title\n1 0.5\n2 -0.2\n", "b.lu:3"},
      // The labels stand for the HRUs in order: a missing or shifted line shows.
      {"HRU 2 labelled 7", "title\n1 0.5\n7 0.3\n", "b.lu:3"},
      {"HRU 1 labelled 0", "title\n0 0.5\n", "b.lu:2"},
      {"HRU 1 labelled -1", "title\n-1 0.5\n", "b.lu:2"},
      {"the line of HRU 2 missing", "title\n1 0.5\n3 0.3\n", "b.lu:3"},
  };
  for (const Case& c : cases) {
    write("b.lu", c.text);
    EXPECT_EQ(stop_of([&] { read_schedule(lup(1, 6, 1, 1991, "b.lu")); }), c.stop) << c.what;
  }
  write("b.lu", "title\n1 0.5\n7 0.3\n");
  try {
    read_schedule(lup(1, 6, 1, 1991, "b.lu"));
    ADD_FAILURE() << "a label of 7 for HRU 2 was accepted";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.message(), "the line of HRU 2 is labelled 7: the lines give HRUs 1 to 6 in order");
  }
  std::remove("b.lu");
  // A missing update file is named on the schedule line that names it.
  EXPECT_EQ(stop_of([&] { read_schedule(lup(1, 6, 1, 1991, "b.lu")); }), "lup.dat:1");
}

TEST_F(LandUseUpdates, AnUpdateSetsTheSharesAndRescalesWithThem) {
  // two updates of one file, the second read from its start as well; one more after the run is
  // noted and its file never read
  write("a.lu", "title\n1 0.5\n2 0.3\n3 0.2\n4\n0.25\n5 0.25\n6 0.0\n7 an extra line\n");
  read_schedule(lup(1, 6, 1, 1991, "a.lu") + lup(2, 6, 1, 1992, "a.lu") + lup(3, 1, 1, 1993, "none.lu"));
  EXPECT_NE(summary().find("update 3 is dated after the last simulated day"), std::string::npos);
  apply_landuse_update();
  // HRU 5: share 0.5 to 0.25 of 20 km2
  EXPECT_FLOAT_EQ(hru_subbasin_fraction(5), 0.25f);
  EXPECT_FLOAT_EQ(hru_area_km2(5), 5.0f);
  EXPECT_FLOAT_EQ(hru_area_ha(5), 500.0f);
  EXPECT_FLOAT_EQ(hru_watershed_fraction(5), 5.0f / 30.0f);
  EXPECT_FLOAT_EQ(hru_pond_water_use(12, 5), 1.0f);
  EXPECT_FLOAT_EQ(hru_shallow_water_use(1, 5), 2.0f);
  EXPECT_FLOAT_EQ(hru_deep_water_use(6, 5), -3.0f);
  EXPECT_FLOAT_EQ(pnd_principal_area(5), 0.5f);
  EXPECT_FLOAT_EQ(pnd_volume(5), 400.0f);
  EXPECT_FLOAT_EQ(wet_max_area(5), 1.5f);
  EXPECT_FLOAT_EQ(wet_volume(5), 200.0f);
  // the masses go with the volumes: the concentrations stay
  EXPECT_FLOAT_EQ(pnd_orgn(5), 6.0f);
  EXPECT_FLOAT_EQ(wet_solp_surface(5), 1.5f);
  EXPECT_FLOAT_EQ(pnd_sed_conc(5), 300.0f);
  // the pothole's 40 mm stay a depth over the HRU, half the volume on half the area (2e5 m3): its
  // sediment, N and P halve with it and their concentrations stay (8 t in 4e5 m3, 4 t in 2e5)
  EXPECT_FLOAT_EQ(pot_volume(5), 40.0f);
  EXPECT_FLOAT_EQ(pot_sed(5), 4.0f);
  EXPECT_FLOAT_EQ(pot_clay(5), 1.0f);
  EXPECT_FLOAT_EQ(pot_no3(5), 5.0f);
  EXPECT_FLOAT_EQ(pot_orgn(5), 2.0f);
  EXPECT_FLOAT_EQ(pot_solp(5), 0.5f);
  EXPECT_FLOAT_EQ(pot_active_p(5), 0.3f);
  // HRU 6: a share of 0 becomes 0.0000001
  EXPECT_FLOAT_EQ(hru_subbasin_fraction(6), 0.0000001f);
  EXPECT_FLOAT_EQ(hru_area_km2(6), 20.0f * 0.0000001f);
  // HRU 1 keeps its share and gets its area from it
  EXPECT_FLOAT_EQ(hru_area_km2(1), 5.0f);
  // the same file again changes no share, so nothing is rescaled
  land_use_update_index = 2;
  apply_landuse_update();
  EXPECT_FLOAT_EQ(pnd_volume(5), 400.0f);
  EXPECT_FLOAT_EQ(hru_subbasin_fraction(6), 0.0000001f);
}

TEST_F(LandUseUpdates, AnHruWithoutAShareButWithNothingToRescaleTakesItsNewShare) {
  write("a.lu", update_file(kHalved));
  read_schedule(lup(1, 6, 1, 1991, "a.lu"));
  hru_subbasin_fraction(4) = 0.0f;
  EXPECT_EQ(stop_of([] { apply_landuse_update(); }), "");
  EXPECT_FLOAT_EQ(hru_area_km2(4), 5.0f);
}

TEST_F(LandUseUpdates, AnHruWithoutAShareToScaleFromStopsTheRunAtStartUp) {
  // HRU 4 has no share but a pond: start-up stops at HRU 4's line of the first update; without
  // a pond, or without an update in the run, it goes on
  write("a.lu", update_file(kHalved));
  read_schedule(lup(1, 6, 1, 1991, "a.lu"));
  hru_subbasin_fraction(4) = 0.0f;
  EXPECT_EQ(stop_of([] { check_land_use_update_shares(); }), "");
  pnd_volume(4) = 50.0f;
  EXPECT_EQ(stop_of([] { check_land_use_update_shares(); }), "a.lu:5");
  read_schedule(lup(1, 6, 1, 1993, "a.lu"));
  EXPECT_EQ(stop_of([] { check_land_use_update_shares(); }), "");
}

TEST_F(LandUseUpdates, DatesFollowTheRunsLeapYearRule) {
  // 2100 is a common year: 1 March is its day 60 and it has no 29 February
  current_year = 2099;
  write("a.lu", update_file(kHalved));
  read_schedule(lup(1, 3, 1, 2100, "a.lu"));
  EXPECT_EQ(land_use_update_day(1), 60);
  EXPECT_EQ(stop_of([this] { read_schedule(lup(1, 2, 29, 2100, "a.lu")); }), "lup.dat:1");
  // 2000 is a leap year
  current_year = 2000;
  read_schedule(lup(1, 2, 29, 2000, "a.lu") + lup(2, 3, 1, 2000, "a.lu"));
  EXPECT_EQ(land_use_update_day(2), 61);
}

}  // namespace
}  // namespace velk::testing
