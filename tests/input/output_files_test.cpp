// The result files opened at start-up and the heading lines written when they open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/input.hpp"
#include "input/startup_fixture.hpp"

namespace velk {
namespace {

// Runs the start-up functions that open the output files and compares what reaches the disk with
// the expected text. Four of the tests go through open_all, which also closes the files, and then
// read them back by name. The last two call a single opener, look up the still open file by its
// key, write one long line to it and close it themselves. The flags, the run mode and the
// pesticide dimension are shared state, so a test sets them before it calls an opener.
class OutputFiles : public test::ReaderTest {
 protected:
  void open_all() {
    // The openers take no arguments, so these values have to be in place before the first of them
    // runs.
    binary_output_flag = 1;
    water_quality_output_flag = 1;
    hourly_output_flag = 1;
    soil_water_output_flag = 1;
    velocity_depth_output_flag = 1;
    run_mode = 1;
    open_soil_nutrient_output();
    open_snow_band_output();
    open_main_output_files();
    open_management_output();
    open_impoundment_outputs();
    open_closing_output_files();
    // Closing comes last so that the tests read finished files back from disk.
    close_all_files();
  }
};

// `text` stands at 1-based `column` of `line`.
::testing::AssertionResult text_at(const std::string& line, int column, const std::string& text) {
  // Column 8 becomes offset 7; `column` must be at least 1, because 0 would wrap round in the
  // unsigned type.
  const auto at = static_cast<std::size_t>(column - 1);
  // The length test has to come first: compare() throws when the offset lies beyond the end of the
  // string. "RCH" at column 8 needs a line of at least 10 characters.
  if (line.size() < at + text.size() || line.compare(at, text.size(), text) != 0) {
    return ::testing::AssertionFailure() << "\"" << text << "\" not at column " << column << " of \""
                                         << line << "\"";
  }
  return ::testing::AssertionSuccess();
}

TEST_F(OutputFiles, PracticeReportsStartWithTheirConfigurationTitle) {
  open_all();
  const auto sedfil = file_lines("bmp-sedfil.out");
  ASSERT_EQ(sedfil.size(), 2u);
  EXPECT_EQ(sedfil[0], std::string(18, ' ') + "Sed-Fil Basins Configuration");
  // The blank row is as wide as the title row, 18 + 28 = 46, so its trailing blanks are part of
  // the expected text.
  EXPECT_EQ(sedfil[1], std::string(46, ' '));
  const auto ri = file_lines("bmp-ri.out");
  ASSERT_EQ(ri.size(), 2u);
  EXPECT_EQ(ri[0], std::string(5, ' ') + "Retention-Irrigation Basins Configuration");
}

TEST_F(OutputFiles, HeadingTextsStandInTheirColumns) {
  open_all();
  struct Case {
    const char* file;
    int line, column;
    const char* text;
  } cases[] = {
      {"output.sed", 1, 8, "RCH"},           {"output.sed", 1, 122, "CLAY_OUTtons"},
      {"output.sed", 1, 259, "TSSmg/L"},     {"hourq.out", 1, 29, "TOTAL"},
      {"hourq.out", 2, 27, "WATER YLD"},     {"hourq.out", 3, 29, "(m**3)"},
      {"output.swr", 1, 20, "Soil Storage (mm)"}, {"output.swr", 3, 135, "10"},
      {"output.vel", 2, 18, "(m/s)"},        {"output.dep", 1, 17, "AVE WATER"},
      {"output.dep", 2, 18, "DEPTH(m)"},     {"output.snw", 1, 33, "SNOW(mm) at ELEVATION BAND (1-10)"},
      {"output.snw", 2, 99, "10"},           {"output.snu", 1, 39, "-------  SOIL PROFILE  -------"},
      {"output.snu", 2, 80, "CN"},           {"output.snu", 3, 66, "(kg/ha)"},
      {"output.pot", 1, 106, "SA-F"},        {"output.pot", 2, 107, "(ha)"},
      {"output.mgt", 1, 32, "crop/fert/pest"}, {"output.mgt", 1, 289, "phos"},
      {"output.mgt", 2, 122, "sumsolp"},     {"output.mgt", 3, 150, "or dwfert"},
  };
  for (const Case& c : cases) {
    const auto lines = file_lines(c.file);
    // Leaves the test before a missing line would be indexed.
    ASSERT_GE(lines.size(), static_cast<std::size_t>(c.line)) << c.file;
    const std::string& line = lines[static_cast<std::size_t>(c.line - 1)];
    EXPECT_TRUE(text_at(line, c.column, c.text)) << c.file;
    EXPECT_NE(line.back(), ' ') << c.file << " line " << c.line << " ends in blanks";
  }
  const auto mgt = file_lines("output.mgt");
  // Three heading lines, the rule of underscores and an empty last line.
  ASSERT_EQ(mgt.size(), 5u);
  EXPECT_EQ(mgt[3], std::string(293, '_'));
  EXPECT_EQ(mgt[4], "");
}

TEST_F(OutputFiles, LabelRowsAreRightAlignedInFixedFields) {
  open_all();
  const auto wql = file_lines("output.wql");
  ASSERT_EQ(wql.size(), 1u);
  // 18 blanks and an 8-character label take 26 columns; the other 252 are 21 fields of 12.
  EXPECT_EQ(wql[0].size(), 278u);
  EXPECT_EQ(wql[0].substr(0, 38), std::string(18, ' ') + "WTEMP(C)" + " ALGAE_INppm");
  EXPECT_EQ(wql[0].substr(266), " TRVL_TIMEhr");
  const auto septic = file_lines("septic.out");
  ASSERT_EQ(septic.size(), 2u);
  EXPECT_EQ(septic[0].size(), 3u * 5 + 17u * 15);
  EXPECT_EQ(septic[0].substr(0, 30), "  HRU YEAR  DAY         Precip");
  EXPECT_EQ(septic[0].substr(septic[0].size() - 15), "       solpconc");
  // Both rows are 270 wide: here the 10 blanks stand under the YEAR and DAY fields of 5 each.
  EXPECT_EQ(septic[1].size(), 5u + 10 + 17u * 15);
  EXPECT_EQ(septic[1].substr(0, 30), "    #" + std::string(10, ' ') + "           (mm)");
  EXPECT_EQ(septic[1].substr(septic[1].size() - 30), "        (kg/ha)         (mg/l)");
}

TEST_F(OutputFiles, FilesWithoutHeadingsStartEmpty) {
  open_all();
  for (const char* name : {"input.std", "output.std", "output.hru", "outputb.hru", "output.pst",
                           "output.sub", "outputb.sub", "output.rch", "output.rsv", "outputb.rch",
                           "hyd.out", "chan.deg", "velk.qst", "output.wtr", "output2.std",
                           "output2.rch", "output2.hru", "output2.rsv"}) {
    // Existence is checked apart from the content, so a missing file is reported as missing.
    EXPECT_TRUE(exists(name)) << name;
    EXPECT_EQ(read_file(name), "") << name;
  }
}

TEST_F(OutputFiles, SecondPassHruFileTakesItsFullHeading) {
  run_mode = 1;
  open_closing_output_files();
  // The heading that the output writers put on it with all 78 columns is 824 characters.
  OutputFile* hru2 = find_output(FileKey{21});
  ASSERT_NE(hru2, nullptr);
  hru2->line(std::string(824, 'x'));
  // An exception from line() above would fail the test too, since gtest reports uncaught
  // exceptions as failures.
  EXPECT_NO_THROW(close_all_files());
}

TEST_F(OutputFiles, PesticideFileHoldsTheHeadingOfEveryPesticideUsed) {
  // 20 pesticides: the first heading line holds 11 + 44 x 20 characters
  pesticide_used_dim = 21;
  open_main_output_files();
  OutputFile* pst = find_output(FileKey{30});
  ASSERT_NE(pst, nullptr);
  // 11 + 880 = 891 characters.
  pst->line(std::string(11 + 44 * 20, 'x'));
  EXPECT_NO_THROW(close_all_files());
}

}  // namespace
}  // namespace velk
