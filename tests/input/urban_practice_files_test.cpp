// The urban stormwater practice files of subbasin 2 and their set-up: lists split over lines,
// the urban land-use code line, a file that ends early, counts above the tables, the stage-outlet
// pond's stacked stages, the runoff-share check and the sizes and reports of the basins and units.
#include <string>
#include <vector>

#include "input/input.hpp"
#include "input/reader_fixture.hpp"

namespace velk {
namespace {

// Feeds practice files given as lists of lines to their readers, then checks the arrays of
// subbasin 2; other tests fill those arrays by hand and go straight to setup_urban_bmps. A reader
// returns true when the file ended early and false when it was read to its end. The set-up works
// on what the readers left: it replaces unusable values, rescales runoff shares, sizes basins and
// writes the reports. Step length and current year must be set before it, since pumping steps and
// default start years come from them.
class UrbanPracticeFiles : public testing::ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    day_loop_index = 2;
    rainfall_runoff_routing_option = 3;
    step_minutes = 15;
    current_year = 2001;
  }
  // Opens `lines` as a practice file in slot {104}, as the pond file reader leaves it.
  static void open(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    open_input(FileKey{104}, "practice.txt", true).open_text("practice.txt", text);
  }
  // After the count, the code line and a heading, each line holds one property with a value for
  // each of the two basins.
  static std::vector<std::string> ri_file(const std::string& codes) {
    return {"RI basins of subbasin 2", "2", codes, "basin 1   basin 2",
            "0.5 0.7", "0 1", "3 5", "2001 500", "0 400", "0 900", "10 20", "0 3", "0 48", "0 0.2"};
  }
};

TEST_F(UrbanPracticeFiles, CodeLineGivesItsCodesWhateverTheSeparators) {
  // A code is cut to four characters, so UCOMX is stored as UCOM, and a comma with or without
  // blanks separates codes as a blank does.
  struct Case {
    const char* line;
    std::vector<std::string> codes;
  } cases[] = {{"", {}},
               {"URHD, URMD", {"URHD", "URMD"}},
               {"URHD URMD", {"URHD", "URMD"}},
               {"URHD ,URMD", {"URHD", "URMD"}},
               {"  UCOMX  ", {"UCOM"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    open(ri_file(c.line));
    EXPECT_FALSE(read_retention_irrigation_file());
    // A wrong count ends the test here, before the loop reads codes that were never stored.
    ASSERT_EQ(sub_ri_excluded_type_count(2), static_cast<int32_t>(c.codes.size()));
    for (std::size_t k = 0; k < c.codes.size(); ++k)
      EXPECT_EQ(sub_ri_excluded_urban_types(2, static_cast<int32_t>(k + 1)).view(), c.codes[k]);
    EXPECT_FLOAT_EQ(sub_ri_runoff_fraction(2, 2), 0.7f);  // the heading line 4 was passed over
    // The last value of the last line, so the whole file was read in step whatever the code line
    // held.
    EXPECT_FLOAT_EQ(sub_ri_evaporation_factor(2, 2), 0.2f);
  }
}

TEST_F(UrbanPracticeFiles, ListsContinueOnTheNextLineAndCountsAboveTheTablesStop) {
  // The count is 3, so the shares run on from 0.2 0.3 to the next line for 0.1, and the types then
  // start on a line of their own.
  std::vector<std::string> lines = {"Sed-fil units", "3", "units", "0.2 0.3", "0.1", "1 2 3"};
  open(lines);
  EXPECT_TRUE(read_sedimentation_filtration_file());  // ends after the types
  EXPECT_FLOAT_EQ(sub_sedfil_runoff_fraction(2, 3), 0.1f);
  EXPECT_EQ(sub_sedfil_type(2, 3), 3);
  EXPECT_EQ(sub_sedfil_count(1), 0);  // subbasin 1 is not touched

  // Eleven units stop the run on the line of the count, before a value is stored beyond the table.
  open({"Sed-fil units", "11", "units"});
  testing::expect_fatal([] { read_sedimentation_filtration_file(); }, "practice.txt", 2);
  std::string codes;
  // 31 codes, UR0 to UR30, none longer than four characters, so their number and not their length
  // causes the stop.
  for (int k = 0; k < 31; ++k) codes += "UR" + std::to_string(k) + " ";
  open(ri_file(codes));
  testing::expect_fatal([] { read_retention_irrigation_file(); }, "practice.txt", 3);
}

TEST_F(UrbanPracticeFiles, WeirPondFileEndingAfterItsEquationLeavesTheStagesAtZero) {
  std::vector<std::string> lines = {"Weir pond", "1", "4", "2001", "0.5", "2", "3",
                                    "0.8", "4.0", "0", "1", "2.0", "1.5", "0.1", "0.2", "0.3"};
  // The file announces three stages but ends with the third equation coefficient. What was read is
  // kept, and the stage arrays hold 0.
  open(lines);
  EXPECT_TRUE(read_reach_weir_pond_file());
  EXPECT_EQ(rch_weir_pond_stage_count(2), 3);
  EXPECT_FLOAT_EQ(rch_weir_pond_equation_coefficient_3(2), 0.3f);
  EXPECT_FLOAT_EQ(rch_weir_pond_stage_top_height(2, 1), 0.0f);
}

TEST_F(UrbanPracticeFiles, WeirPondStagesAreStackedAndSized) {
  open({"Weir pond", "1", "0", "-1", "0", "0", "3", "2.0", "4.0", "0", "1", "2.0", "1.5",
        "0.1", "0.2", "0.3", "0", "0", "0",
        "1 1 2",            // stage types
        "0 1 0",            // sized by the set-up, given, sized
        "0 2.0 0",          // width ratios
        "0.5 0.3 0.2",      // stage depths
        "0 0 0",            // orifice diameters
        "0.1 0 0",          // bottom of the first stage
        "0.2 0.4 0.3",      // design discharges
        "0.6 0.6 0.6", "0 0 0", "0 0 0"});
  EXPECT_FALSE(read_reach_weir_pond_file());
  setup_urban_bmps();
  // The file gives month 0 and year -1, which become January and the current year, 2001.
  EXPECT_EQ(rch_weir_pond_start_month(2), 1);
  EXPECT_EQ(rch_weir_pond_start_year(2), 2001);
  EXPECT_FLOAT_EQ(rch_weir_pond_evaporation_factor(2), 0.1f);
  EXPECT_FLOAT_EQ(rch_weir_pond_shape_factor(2), 1.0f);
  EXPECT_EQ(rch_weir_pond_count(2), 1);
  // Stages stack upwards from 0.1: 0.1 + 0.5 = 0.6, then 0.6 + 0.3 = 0.9. The top height runs from
  // a stage's bottom to the top of the stack: 0.5 + 0.3 + 0.2 = 1.0, then 0.5, then 0.2.
  const float bottom[] = {0.1f, 0.6f, 0.9f}, top[] = {1.0f, 0.5f, 0.2f};
  for (int32_t k = 1; k <= 3; ++k) {
    EXPECT_FLOAT_EQ(rch_weir_pond_stage_height(2, k), bottom[k - 1]) << k;
    EXPECT_FLOAT_EQ(rch_weir_pond_stage_top_height(2, k), top[k - 1]) << k;
  }
  // stage 1: 0.2 m3/s over a 0.5 m weir of coefficient 0.6; stage 2: 2.0 x 0.3 m;
  // stage 3, an orifice: (0.3 x 0.479081 / 0.6)^0.4
  EXPECT_NEAR(rch_weir_pond_stage_weir_width(2, 1), 0.512396f, 1e-5f);
  EXPECT_NEAR(rch_weir_pond_stage_weir_width(2, 2), 0.6f, 1e-6f);
  EXPECT_NEAR(rch_weir_pond_stage_diameter(2, 3), 0.564614f, 1e-5f);
}

TEST_F(UrbanPracticeFiles, SharesAboveOneAreRescaledInTheirOwnSetOnly) {
  sub_ri_count(2) = 2;
  sub_ri_runoff_fraction(2, 1) = 0.5f;
  sub_ri_runoff_fraction(2, 2) = 0.7f;
  sub_sedfil_count(2) = 1;
  sub_sedfil_runoff_fraction(2, 1) = 0.3f;
  setup_urban_bmps();
  EXPECT_FLOAT_EQ(sub_ri_runoff_fraction(2, 1), 0.5f / 1.2f);
  EXPECT_FLOAT_EQ(sub_ri_runoff_fraction(2, 2), 0.7f / 1.2f);
  EXPECT_FLOAT_EQ(sub_sedfil_runoff_fraction(2, 1), 0.3f);
}

TEST_F(UrbanPracticeFiles, BasinsAndUnitsAreSizedFromTheWaterQualityVolumeAndReported) {
  open_output(FileKey{77779}, "bmp-ri.out");
  open_output(FileKey{77778}, "bmp-sedfil.out");
  // The impervious share in the volume formula is 2 / 5 = 0.4, and a basin taking half the runoff
  // serves 5 x 0.5 = 2.5 ha.
  sub_bmp_impervious_area(2) = 2.0f;
  sub_bmp_urban_area(2) = 5.0f;
  sub_ri_count(2) = 2;
  sub_ri_runoff_fraction(2, 1) = 0.5f;  // sized: WQV = (1.8 x 0.4 + 0.6) / 12 x 107639.1 x 2.5 ft3
  sub_ri_runoff_fraction(2, 2) = 0.0f;  // left as read and not reported
  sub_ri_start_year(2, 1) = 500.0f;
  sub_sedfil_count(2) = 3;
  sub_sedfil_runoff_fraction(2, 1) = 0.2f;
  sub_sedfil_type(2, 1) = 5;  // estimated: keeps its type, the filter area is the volume
  for (int32_t k = 2; k <= 3; ++k) {
    sub_sedfil_type(2, k) = 1;
    sub_sedfil_dimensions_given_flag(2, k) = 1;
    sub_sedfil_pond_area(2, k) = 100.0f;
    sub_sedfil_filter_area(2, k) = 50.0f;
    // The pipe is marked as given, but its diameter is still held between 10 and 254 mm: 300
    // becomes 254 and 5 becomes 10.
    sub_sedfil_pond_pipe_given_flag(2, k) = 1;
  }
  sub_sedfil_pond_pipe_diameter(2, 2) = 300.0f;
  sub_sedfil_pond_pipe_diameter(2, 3) = 5.0f;
  sub_sedfil_start_year(2, 2) = -1.0f;
  setup_urban_bmps();

  // 1.32 / 12 x 107639.1 x 2.5 is about 29601 ft3, or 838.2 m3. The surface is that volume over a
  // depth of 1.5 m, and the pump volume is 838.2 / 192 for each step.
  EXPECT_NEAR(sub_ri_volume(2, 1), 838.2045f, 0.01f);
  EXPECT_NEAR(sub_ri_surface_area(2, 1), 558.803f, 0.01f);
  EXPECT_FLOAT_EQ(sub_ri_pump_steps(2, 1), 192.0f);  // (60 - 12) h of 15-minute steps
  EXPECT_NEAR(sub_ri_pump_volume(2, 1), 4.36565f, 1e-4f);
  // The year 500 is replaced by the current year, while the -1 of the second filtration unit below
  // is kept.
  EXPECT_FLOAT_EQ(sub_ri_start_year(2, 1), 2001.0f);
  EXPECT_FLOAT_EQ(sub_ri_drawdown_hours(2, 2), 0.0f);

  EXPECT_EQ(sub_sedfil_type(2, 1), 5);
  EXPECT_NEAR(sub_sedfil_filter_area(2, 1), 177.801f, 0.01f);
  EXPECT_FLOAT_EQ(sub_sedfil_pond_pipe_diameter(2, 2), 254.0f);
  EXPECT_FLOAT_EQ(sub_sedfil_filter_pipe_diameter(2, 2), 254.0f);
  EXPECT_FLOAT_EQ(sub_sedfil_pond_pipe_diameter(2, 3), 10.0f);
  EXPECT_FLOAT_EQ(sub_sedfil_start_year(2, 2), -1.0f);
  EXPECT_FLOAT_EQ(sub_sedfil_filter_effective_fraction(2, 2), 1.0f);

  // The reports have to be closed before they are read back, or text still buffered could be
  // missing.
  close_all_files();
  const std::string ri = read("bmp-ri.out");
  // Comparing the whole text also shows that the second basin, with a share of 0, has no block.
  EXPECT_EQ(ri,
            "Subbasin #:    2\n" + std::string(46, ' ') +
                "\n     RI #:    1\n"
                "   Total volume =     838.2 m^3\n"
                "   Surface area =     558.8 m^2\n"
                "  Drawdown time =      60.0 hr\n" +
                std::string(17, ' ') + "\n");
  const std::string sedfil = read("bmp-sedfil.out");
  const std::string first_block = "Subbasin #:    2\n" + std::string(46, ' ') +
                                  "\nSED-FIL #:    1\n"
                                  "This SED-FIL size is automatically estimated based on WQV.\n"
                                  "           Sedimentation pond only selected\n"
                                  "Subbasin #:    2\n";
  // Only the opening is compared in full; the blocks of the other units are checked by the
  // searches that follow.
  EXPECT_EQ(sedfil.substr(0, first_block.size()), first_block);
  EXPECT_NE(sedfil.find("           Full type sed-fil selected\nSedimentation pond\n"),
            std::string::npos);
  EXPECT_NE(sedfil.find("Drain Pipe Dia =     254.0 mm\n"), std::string::npos);
}

}  // namespace
}  // namespace velk
