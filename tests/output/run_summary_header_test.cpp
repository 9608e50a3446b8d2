// The general section of "input.std", the opening block of the run summaries and the headings of
// "hyd.out" and "chan.deg".
#include <cstdio>
#include <string>
#include <vector>

#include "output/output.hpp"
#include "summary_fixture.hpp"

namespace velk::test {
namespace {

// Checks the text that write_run_summary_header puts at the top of the summary files by comparing
// lines read back from disk with literal expectations. SetUp starts from the small watershed of
// SummaryTest, fills in the title, years, area and seeds, and opens five files on their channels.
// A test sets the option scalars it needs, calls the writer, then reads a file through lines(),
// which flushes the open files first. opening_block() has to be called after the writer, because
// it takes its date and time from run_clock_values.
class RunSummaryHeader : public SummaryTest {
 protected:
  void SetUp() override {
    // The base runs first: it resets every scalar and allocates the arrays, so values set before
    // it would be lost or have no array to go to.
    SummaryTest::SetUp();
    version_text = "VELK test build";
    // 240 characters that split into three title lines of 80; the closing "d" shows that the last
    // character of the third line is kept.
    run_title = std::string(80, 'a') + std::string(80, 'b') + std::string(79, 'c') + "d";
    year_count = 4;
    watershed_km2 = 56.4f;
    // Reverses the roles, so a writer that used the role number itself as the stream would print a
    // wrong seed for every role but 5, where 10 - 5 is 5 again.
    for (int k = 1; k <= 9; ++k) random_stream_of_role(k) = 10 - k;
    for (int s = 1; s <= 10; ++s) {
      hru_random_seeds(s, 1) = 100000 + s;
      // HRU 2 gets the seed 7, which would stand out if the writer took its seeds from an HRU
      // other than 1.
      hru_random_seeds(s, 2) = 7;
    }
    open(24, "input.std");
    open(26, "output.std");
    open(19, "output2.std");
    open(11123, "hyd.out");
    open(16, "chan.deg");
  }
  // The banner, title block and the two run lines that open every summary file.
  static std::vector<std::string> opening_block() {
    char stamp[40];
    // The stamp is 23 wide: 10 for month/day/year, 5 blanks and 8 for the time. Numbers are padded
    // with blanks, not zeros, and element 4 of the clock values is left out.
    std::snprintf(stamp, sizeof stamp, "%2d/%2d/%4d     %2d:%2d:%2d", run_clock_values(2), run_clock_values(3),
                  run_clock_values(1), run_clock_values(5), run_clock_values(6), run_clock_values(7));
    return {"1",
            blanks(4) + "VELK test build" + blanks(65) + blanks(20) + stamp,
            "",
            blanks(4) + std::string(80, 'a'),
            blanks(4) + std::string(80, 'b'),
            blanks(4) + std::string(79, 'c') + "d",
            "         Number of years in run:    4",
            "         Area of watershed:       56.400 km2"};
  }
};

TEST_F(RunSummaryHeader, SummariesOpenWithTheDatedBannerTitleAndRunLines) {
  run_mode = 1;
  write_run_summary_header();
  EXPECT_GE(run_clock_values(1), 2000);  // the clock was read
  EXPECT_GE(run_clock_values(2), 1);
  EXPECT_LE(run_clock_values(2), 12);
  const std::vector<std::string> block = opening_block();
  // 4 blanks, the 15 characters of the version filled up to 80 by 65 blanks, and 20 more blanks
  // make 104 before the stamp.
  EXPECT_EQ(block[1].size(), 104u + 23u);  // date from column 105, time after five blanks
  EXPECT_EQ(lines("output.std"), block);
  EXPECT_EQ(lines("output2.std"), block);
  const std::vector<std::string> input = lines("input.std");
  ASSERT_GE(input.size(), block.size());
  // "input.std" goes on after the block, so only its first 8 lines are compared, while the two
  // summaries must match in full. The size check above keeps begin() + 8 inside the vector.
  EXPECT_EQ(std::vector<std::string>(input.begin(), input.begin() + 8), block);
}

TEST_F(RunSummaryHeader, SecondSummaryOnlyInRunModeOne) {
  run_mode = 0;
  write_run_summary_header();
  // The file is open and still stays empty, so it is the run mode, not a missing channel, that
  // holds the second summary back.
  EXPECT_TRUE(lines("output2.std").empty());
  EXPECT_EQ(lines("output.std").size(), 8u);
}

TEST_F(RunSummaryHeader, SeedLinesShowHruOneInTheStreamOfEachRole) {
  write_run_summary_header();
  const std::vector<std::string> input = lines("input.std");
  // 8 opening lines, the cycles line, an empty line and 9 seed lines make 19, at indices 0 to 18.
  ASSERT_GE(input.size(), 19u);
  EXPECT_EQ(input[8], "         Random number generator cycles: 0, use default numbers");
  EXPECT_EQ(input[9], "");
  const char* labels[9] = {"wet/dry day prob  ", "radiation         ", "precipitation     ",
                           "0.5 hr rainfall   ", "wind speed        ", "irrigation        ",
                           "relative humidity ", "max temperature   ", "min temperature   "};
  // Role 1 is at index 10 and shows the seed of stream 9, 100009; role 9 is at index 18 and shows
  // 100001. The seeds all have six digits, so the eight blanks before them stay constant.
  for (int k = 1; k <= 9; ++k) {
    // role k is served by stream 10 - k, whose seed for HRU 1 is 100000 + 10 - k
    EXPECT_EQ(input[static_cast<std::size_t>(9 + k)], std::string("         Initial random number seed: ") +
                                                          labels[k - 1] + " " + blanks(8) +
                                                          std::to_string(100000 + 10 - k));
  }
}

struct OptionCase {
  const char* name;
  // The cases fill these by position, so a field added or moved here needs the same change in each
  // case. The first case reads: cycles 0, precip 1, routing 0, minutes 60, temp 2, pet 3, channel
  // 1, degradation 0, loading 1, instream 2, crack 1.
  int32_t cycles, precip, routing, minutes, temp, pet, channel, degradation, loading, instream, crack;
  std::vector<std::string> expected;  // the lines after the cycles line and the seeds
};

TEST_F(RunSummaryHeader, OptionsInWordsOnlyForTheirListedValues) {
  const std::vector<OptionCase> cases = {
      {"daily gauges, read-in PET, Muskingum, no in-stream line for option 2, cracks",
       0, 1, 0, 60, 2, 3, 1, 0, 1, 2, 1,
       {"",
        "         Precipitation data used in run:",
        "          Multiple gages read for watershed",
        "             Daily rainfall data used",
        "",
        "         Temperature data used in run:",
        "          Multiple gages simulated for watershed",
        "",
        "         PET method used: read in values",
        "",
        "         Rainfall/Runoff/Routing Option:",
        "          Daily rainfall data",
        "          Runoff estimated with curve number method",
        "          Daily stream routing",
        "           Muskingum routing method",
        "           Channel dimensions remain constant",
        "           Subbasin algae/CBOD loadings modeled",
        "",
        "         Crack flow modeled"}},
      {"sub-daily rain, no temperature gauge line, PET 4 leaves out its line and empty line",
       7, 1, 2, 15, 0, 4, 0, 1, 0, 0, 0,
       {"",
        "         Precipitation data used in run:",
        "          Multiple gages read for watershed",
        "             Subdaily rainfall data used, summarized every 15min",
        "",
        "         Temperature data used in run:",
        "",
        "         Rainfall/Runoff/Routing Option:",
        "          Subdaily rainfall data",
        "          Runoff estimated with Green & Ampt method",
        "          Daily stream routing",
        "           Variable Storage routing method",
        "           Channel dimensions change due to deposition/degradation",
        "           Subbasin algae/CBOD loadings not modeled",
        "           In-stream nutrient transformations not modeled"}},
      {"simulated gauges, hourly routing, switches outside 0 and 1 add nothing",
       0, 2, 3, 60, 1, 0, 2, 5, -1, 1, 0,
       {"",
        "         Precipitation data used in run:",
        "          Multiple gages simulated for watershed",
        "",
        "         Temperature data used in run:",
        "          Multiple gages read for watershed",
        "",
        "         PET method used: Priestley-Taylor",
        "",
        "         Rainfall/Runoff/Routing Option:",
        "          Subdaily rainfall data",
        "          Runoff estimated with Green & Ampt method",
        "          Hourly stream routing",
        "           In-stream nutrient transformations modeled using stream kinetics equations"}},
  };
  for (const OptionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Closing and reopening gives each case an "input.std" with its own text only; otherwise the
    // fixed indices below would find the lines of the first case again. The other files from SetUp
    // stay closed, so here the writer runs with channel 24 alone.
    close_all_files();
    open(24, "input.std");
    random_generator_cycles = c.cycles;
    precip_input_option = c.precip;
    rainfall_runoff_routing_option = c.routing;
    step_minutes = c.minutes;
    temp_input_option = c.temp;
    pet_method = c.pet;
    channel_routing_method = c.channel;
    channel_degradation_flag = c.degradation;
    subbasin_wq_loading_flag = c.loading;
    instream_wq_option = c.instream;
    crack_flow_flag = c.crack;
    write_run_summary_header();
    const std::vector<std::string> input = lines("input.std");
    ASSERT_GE(input.size(), 19u);
    if (c.cycles != 0) {
      // The 7 is written out, so another case with nonzero cycles would need its own text here.
      // The wording for zero cycles is checked in the seed test.
      EXPECT_EQ(input[8], "         Random number generator cycles:    7");
    }
    // Comparing up to the end of the file also proves the omissions: a line printed for an
    // unlisted value, such as degradation 5 or loading -1, would make the vectors differ.
    EXPECT_EQ(std::vector<std::string>(input.begin() + 19, input.end()), c.expected);
  }
}

TEST_F(RunSummaryHeader, HydrographAndChannelFilesGetTheirHeadings) {
  write_run_summary_header();
  // The heading is a single line, joined from labels and gaps so that each column's spacing can be
  // seen. The vector holds one element, so a second line in the file would fail too.
  EXPECT_EQ(lines("hyd.out"),
            std::vector<std::string>{std::string("  icode") + "   " + "ic" + " " + "inum1" + " " + "inum2" + " " +
                                     "inum3" + "   " + "subed" + "  " + "recmonps" + " " + "reccnstps" + "  " +
                                     "flow(m^3)" + "   " + "sed(t)" + "      " + "orgn(kg)" + "    " + "orgp(kg)" +
                                     "    " + "nitrate(kg)" + " " + "sol.p(kg)" + "   " + "sol.pst(mg)" + " " +
                                     "sor.pst(mg)"});
  // Only the headings are expected: no reach rows follow, although the fixture has two reaches.
  EXPECT_EQ(lines("chan.deg"), (std::vector<std::string>{"", " Initial Dimen Channel Dimensions ",
                                                          " Reach    Depth (m)  Width (m)  Slope (m/m)"}));
}

}  // namespace
}  // namespace velk::test
