// Pond and wetland file: the values every HRU of the subbasin receives with their replacement and
// unit rules, the optional particle-size line, the end of the file, text where a value belongs,
// and the urban practice files it names.
#include <string>
#include <vector>

#include "input/input.hpp"
#include "input/reader_fixture.hpp"

namespace velk {
namespace {

class PondWetlandFileTest : public testing::ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    day_loop_index = 1;
    hru_count = 0;
    sub_hru_count(1) = 3;
  }
  // The 57 lines of a whole file; `particle` is line 25.
  static std::vector<std::string> whole_file(const std::string& particle = "20 | median diameter") {
    return {"Pond inputs of subbasin 1", "Pond",
            "0.5", "2.0", "3.0", "4.0", "6.0", "5.0", "500", "100", "0.5",   // lines 3-11
            "10", "4", "0",                                                   // 12-14
            "36.5", "73", "365", "730", "0", "0.8", "2.0", "0.5", "1.0", "0.1",  // 15-24
            particle, "5", "9", "Wetland",                                    // 25-28
            "0.25", "1.0", "2.0", "3.0", "4.0", "2.5", "200", "50", "0.1",    // 29-37
            "36.5", "36.5", "36.5", "36.5", "0.9", "-1", "1", "1", "1", "1",  // 38-47
            "0", "0.7",                                                       // 48-49
            "Reach weir pond file:", "weir1.wpd", "Reach pipe pond file:", "",
            "Retention-irrigation file:", "ri1.ri", "Sedimentation-filtration file:",
            "sedfil1.sf"};
  }
  // Reads `lines` as "pond1.pnd", open in slot {104} as the subbasin reader leaves it.
  static void read(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    open_input(FileKey{104}, "pond1.pnd", true).open_text("pond1.pnd", text);
    read_pond_and_bmp_files();
  }
};

TEST_F(PondWetlandFileTest, EveryHruOfTheSubbasinGetsThePond) {
  read(whole_file());
  for (int j = 1; j <= 3; ++j) {
    EXPECT_FLOAT_EQ(pnd_fraction(j), 0.5f);
    EXPECT_FLOAT_EQ(pnd_principal_area(j), 2.0f);
    EXPECT_FLOAT_EQ(pnd_principal_volume(j), 3.0f);
    EXPECT_FLOAT_EQ(pnd_emergency_area(j), 4.0f);
    EXPECT_FLOAT_EQ(pnd_emergency_volume(j), 6.0f);
    EXPECT_FLOAT_EQ(pnd_volume(j), 3.0f);  // 5 is held at the principal volume
    EXPECT_FLOAT_EQ(pnd_sed_conc(j), 500.0f);
    EXPECT_FLOAT_EQ(pnd_bottom_conductivity(j), 0.5f);
    EXPECT_EQ(pnd_flood_season_end_month(j), 10);
    EXPECT_EQ(pnd_flood_season_start_month(j), 4);
    EXPECT_EQ(pnd_target_days(j), 15);  // 0 days
    // Settling rates per year become per day.
    EXPECT_FLOAT_EQ(pnd_phosphorus_settling_rate(1, j), 0.1f);
    EXPECT_FLOAT_EQ(pnd_phosphorus_settling_rate(2, j), 0.2f);
    EXPECT_FLOAT_EQ(pnd_nitrogen_settling_rate(1, j), 1.0f);
    EXPECT_FLOAT_EQ(pnd_nitrogen_settling_rate(2, j), 2.0f);
    EXPECT_FLOAT_EQ(pnd_chlorophyll_coef(j), 1.0f);
    EXPECT_FLOAT_EQ(pnd_secchi_coef(j), 0.8f);
    // mg/L x 10^4 m3 x 10 = kg, with the held volume 3.
    EXPECT_FLOAT_EQ(pnd_no3_surface(j), 60.0f);
    EXPECT_FLOAT_EQ(pnd_solp_surface(j), 15.0f);
    EXPECT_FLOAT_EQ(pnd_orgn(j), 30.0f);
    EXPECT_FLOAT_EQ(pnd_orgp(j), 3.0f);
    // 20 micrometres: 9864 x 0.02^2 m/day.
    EXPECT_FLOAT_EQ(pnd_settling_velocity(j), 3.9456f);
    EXPECT_EQ(hru_impound_season_start_month(j), 5);
    EXPECT_EQ(hru_impound_season_end_month(j), 9);
    EXPECT_FLOAT_EQ(pnd_evaporation_coef(j), 0.6f);

    EXPECT_FLOAT_EQ(wet_fraction(j), 0.25f);
    EXPECT_FLOAT_EQ(wet_normal_volume(j), 2.0f);
    EXPECT_FLOAT_EQ(wet_max_volume(j), 4.0f);
    EXPECT_FLOAT_EQ(wet_volume(j), 1.9f);  // above the normal volume: 0.95 x 2
    EXPECT_FLOAT_EQ(wet_sed_equilibrium_conc(j), 50.0f);
    EXPECT_FLOAT_EQ(wet_phosphorus_settling_rate(2, j), 0.1f);
    EXPECT_FLOAT_EQ(wet_chlorophyll_coef(j), 0.9f);
    EXPECT_FLOAT_EQ(wet_secchi_coef(j), 1.0f);
    EXPECT_FLOAT_EQ(wet_orgp(j), 19.0f);
    EXPECT_FLOAT_EQ(wet_evaporation_coef(j), 0.7f);
  }
  EXPECT_EQ(current_hru, 3);
  // The names are kept as written; without the sub-daily option no practice file is opened.
  EXPECT_EQ(weir_pond_file_name.trimmed(), "weir1.wpd");
  EXPECT_TRUE(pipe_pond_file_name.blank());
  EXPECT_EQ(ri_file_name.trimmed(), "ri1.ri");
  EXPECT_EQ(sedfil_file_name.trimmed(), "sedfil1.sf");
  EXPECT_EQ(find_input(FileKey{104}), nullptr);
}

TEST_F(PondWetlandFileTest, ParticleSizeLineIsOptional) {
  struct Case {
    const char* line;
    float velocity;
  };
  // A blank line, the label and a line of its label alone pass; line 26 is the first season
  // month in each case.
  const Case cases[] = {{"", 0.0f}, {"Inputs used in      ", 0.0f}, {"  50", 24.66f},
                        {"     | median diameter", 0.0f}};
  for (const Case& c : cases) {
    read(whole_file(c.line));
    EXPECT_FLOAT_EQ(pnd_settling_velocity(1), c.velocity) << '"' << c.line << '"';
    EXPECT_EQ(hru_impound_season_start_month(1), 5) << '"' << c.line << '"';
  }
}

TEST_F(PondWetlandFileTest, FileEndingAfterThePondLeavesNoWetland) {
  std::vector<std::string> lines = whole_file();
  lines.resize(24);
  weir_pond_file_name = "old.wpd";  // named by the subbasin read before
  rainfall_runoff_routing_option = 3;
  run_mode = 0;
  read(lines);
  EXPECT_FLOAT_EQ(pnd_fraction(2), 0.5f);
  EXPECT_FLOAT_EQ(pnd_orgp(2), 3.0f);
  EXPECT_FLOAT_EQ(wet_fraction(2), 0.0f);
  EXPECT_FLOAT_EQ(wet_chlorophyll_coef(2), 1.0f);
  EXPECT_FLOAT_EQ(wet_evaporation_coef(2), 0.6f);
  EXPECT_EQ(hru_impound_season_start_month(2), 0);
  EXPECT_TRUE(weir_pond_file_name.blank());
}

// Text where a number belongs stops the run at its line; a line that holds only its label keeps
// the value's 0 and reading goes on.
TEST_F(PondWetlandFileTest, TextWhereANumberBelongsStopsTheRun) {
  const struct {
    std::size_t index;
    const char* text;
  } cases[] = {{4, "3.0.0"}, {4, "x"}, {12, "may"}, {24, "Inputs used in this file"},
               {47, "1,5"}, {2, "+"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> lines = whole_file();
    lines[c.index] = c.text;
    testing::expect_fatal([&] { read(lines); }, "pond1.pnd", static_cast<int>(c.index) + 1);
  }
  std::vector<std::string> lines = whole_file();
  lines[4] = "          | principal volume";  // line 5
  read(lines);
  EXPECT_FLOAT_EQ(pnd_principal_volume(1), 0.0f);
  EXPECT_FLOAT_EQ(pnd_emergency_area(1), 4.0f);
  EXPECT_FLOAT_EQ(wet_evaporation_coef(1), 0.7f);
}

// A draining share outside 0..1 would turn the HRUs' yields negative: the run stops at its line.
TEST_F(PondWetlandFileTest, ShareOutsideTheHruStopsTheRun) {
  struct Case {
    std::size_t index;
    const char* value;
    int line;
  } cases[] = {{2, "1.5", 3}, {2, "-0.1", 3}, {28, "2", 29}};
  for (const Case& c : cases) {
    std::vector<std::string> lines = whole_file();
    lines[c.index] = c.value;
    testing::expect_fatal([&] { read(lines); }, "pond1.pnd", c.line);
  }
  std::vector<std::string> whole = whole_file();
  whole[2] = "1";
  read(whole);
  EXPECT_FLOAT_EQ(pnd_fraction(3), 1.0f);
}

TEST_F(PondWetlandFileTest, RunModeTwoHasNoWetlands) {
  run_mode = 2;
  read(whole_file());
  EXPECT_FLOAT_EQ(wet_fraction(1), 0.0f);
}

TEST_F(PondWetlandFileTest, NamedPracticeFileMustExist) {
  rainfall_runoff_routing_option = 3;
  const std::string message = testing::expect_fatal([] { read(whole_file()); }, "pond1.pnd", 51);
  EXPECT_NE(message.find("\"weir1.wpd\" does not exist"), std::string::npos) << message;
}

}  // namespace
}  // namespace velk
