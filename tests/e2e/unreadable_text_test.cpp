// Text that is not a value, on a copy of the example watershed: a letter where a number belongs,
// a tab in a fixed-column line, a code outside its values, a file that holds nothing or is no
// input. Each stops with status 1 and a message naming the file and line at fault (for a file
// that cannot serve, the line that named it); text the layout leaves alone changes nothing.
#include <filesystem>
#include <functional>
#include <regex>

#include "e2e/e2e_support.hpp"

namespace velk_e2e {
namespace {

class UnreadableText : public WatershedRun {
 protected:
  // Line `number` of `name` with each run of blanks written as one tab.
  void tabs_for_blanks(const std::string& name, int number) const {
    const std::string line = lines(name).at(static_cast<std::size_t>(number - 1));
    replace_line(name, number, std::regex_replace(line, std::regex(" +"), "\t"));
  }
  // The result files of the run directory that are not inputs, with their contents.
  std::map<std::string, std::string> results() const {
    std::map<std::string, std::string> out;
    const fs::path examples = fs::path(VELK_SOURCE_DIR) / "examples";
    for (const auto& entry : fs::directory_iterator(run_dir())) {
      const std::string name = entry.path().filename().string();
      if (fs::exists(examples / name)) continue;
      // The run date and time stand in the first lines of a header.
      static const std::regex stamp("[0-9]{1,2}/[0-9]{1,2}/[0-9]{4}|[ 0-9]{1,2}:[ 0-9]{1,2}:[ 0-9]{1,2}");
      std::vector<std::string> text = read_lines(entry.path());
      std::string joined;
      for (std::size_t k = 0; k < text.size(); ++k)
        joined += (k < 3 ? std::regex_replace(text[k], stamp, "") : text[k]) + "\n";
      out[name] = joined;
    }
    return out;
  }
};

TEST_F(UnreadableText, StopsNamingTheFileAndLine) {
  struct Case {
    const char* what;
    std::function<void()> damage;
    const char* begins;  // the start of the message
  };
  const Case cases[] = {
      // A letter in a numeric field of a database record or an operation line.
      {"a letter for Urea's nitrogen share", [&] { replace_columns("fert.dat", 1, 14, "       x"); },
       "fert.dat, line 1: cannot read the mineral nitrogen fraction (columns 14-21): \"x\" is not a number"},
      {"a letter for a mixing efficiency", [&] { replace_columns("till.dat", 1, 24, "       x"); },
       "till.dat, line 1: cannot read the mixing efficiency"},
      {"a letter for a sorption coefficient", [&] { replace_columns("pest.dat", 1, 21, "         x"); },
       "pest.dat, line 1: cannot read the soil adsorption coefficient"},
      {"a letter for a radiation use efficiency",
       [&] { replace_line("plant.dat", 2, "x 0.5 5.2 0.16 0.06 0.52 0.93 0.72 2.4 1.8"); },
       "plant.dat, line 2: cannot read the radiation use efficiency of plant 1"},
      {"a letter for a curb length", [&] { replace_columns("urban.dat", 2, 5, "       x"); },
       "urban.dat, line 2: cannot read the curb length density"},
      {"a letter for an effluent flow", [&] { replace_columns("septic.dat", 6, 5, "       x"); },
       "septic.dat, line 6: cannot read the effluent flow"},
      {"a letter for a fertiliser amount", [&] { replace_columns("cornsoy.mgt", 32, 32, "           x"); },
       "cornsoy.mgt, line 32: cannot read the fertilizer amount (kg/ha) (columns 32-43)"},
      {"a letter in a scheduled operation", [&] { replace_columns("crop2.ops", 2, 36, "           x"); },
       "crop2.ops, line 2: cannot read"},
      {"a word in the basin file's tail", [&] { replace_line("basin.bsn", 90, "wide"); },
       "basin.bsn, line 90: cannot read the anion exclusion fraction"},
      {"a month name in the reservoir file", [&] { replace_line("res1.res", 3, "April"); },
       "res1.res, line 3: cannot read"},
      // Tabs for the blanks of a fixed-column line.
      {"tabs in an operation line", [&] { tabs_for_blanks("cornsoy.mgt", 31); },
       "cornsoy.mgt, line 31: cannot read the month (columns 2-3): column 1 holds a tab"},
      {"tabs in a soil chemistry row", [&] { tabs_for_blanks("crop.chm", 4); },
       "crop.chm, line 4: cannot read an initial nitrate concentration"},
      {"tabs in a plant record's fixed line", [&] { tabs_for_blanks("plant.dat", 5); },
       "plant.dat, line 5: cannot read"},
      {"tabs in a fertilizer record", [&] { tabs_for_blanks("fert.dat", 2); }, "fert.dat, line 2: cannot read"},
      {"tabs before the hydrologic group", [&] { tabs_for_blanks("siltloam.sol", 3); },
       "siltloam.sol, line 3: cannot read the hydrologic group"},
      {"tabs in a routing continuation line", [&] { tabs_for_blanks("watershed.fig", 6); },
       "watershed.fig, line 6: cannot read a file name (columns 11-23): column 1 holds a tab"},
      {"a tab in a subbasin's HRU line", [&] { replace_columns("sub1.sub", 64, 10, "\t"); },
       "sub1.sub, line 64: cannot read"},
      // Codes outside the values the model has a meaning for.
      {"a C factor method of 9", [&] { replace_line("basin.bsn", 100, "9"); },
       "basin.bsn, line 100: the C factor method 9 is not one of the allowed values"},
      {"a unit hydrograph shape of 9", [&] { replace_line("basin.bsn", 106, "9"); }, "basin.bsn, line 106"},
      {"a channel erosion model of 3", [&] { replace_line("basin.bsn", 114, "3"); }, "basin.bsn, line 114"},
      {"a water table method of 9", [&] { replace_line("basin.bsn", 124, "9"); }, "basin.bsn, line 124"},
      {"a phosphorus sorption model of 9", [&] { replace_line("basin.bsn", 125, "9"); },
       "basin.bsn, line 125: the phosphorus sorption model 9 is not one of the allowed values (0 or 1)"},
      {"a deposition form of 9", [&] { replace_line("basin.bsn", 127, "9"); }, "basin.bsn, line 127"},
      {"a tropical window from month 13", [&] { replace_line("sub1.sub", 14, "13"); },
       "sub1.sub, line 14: the first month of the tropical window 13"},
      {"a tropical window to month -1", [&] { replace_line("sub1.sub", 15, "-1"); },
       "sub1.sub, line 15: the last month of the tropical window -1"},
      // Files that cannot serve as the input they are named for, reported where they are named.
      {"an empty reservoir file", [&] { write_file("res1.res", ""); },
       "watershed.fig, line 6: the file \"res1.res\" ends before its first value"},
      {"a reservoir file of its title alone", [&] { write_file("res1.res", "title\n"); },
       "watershed.fig, line 6: the file \"res1.res\" ends before its first value"},
      {"an empty weather-generator file", [&] { write_file("station.wgn", ""); },
       "sub1.sub, line 12: the file \"station.wgn\" ends before the title (line 1)"},
      {"a folder named as the reservoir file",
       [&] {
         fs::remove(file("res1.res"));
         fs::create_directory(file("res1.res"));
       },
       "watershed.fig, line 6: the file \"res1.res\" is a folder, not a regular file"},
      {"a result file named as the reservoir file",
       [&] { replace_line("watershed.fig", 6, "          output.std   res1.lwq"); },
       "watershed.fig, line 6: the file \"output.std\" is a result file of this run"},
      {"a removed plant database", [&] { fs::remove(file("plant.dat")); },
       "file.cio, line 49: the file \"plant.dat\" does not exist (cornsoy.mgt, line 33 uses plant 1 of it)"},
      {"a removed pesticide database", [&] { fs::remove(file("pest.dat")); },
       "file.cio, line 51: the file \"pest.dat\" does not exist (cornsoy.mgt, line "},
      {"a removed urban database", [&] { fs::remove(file("urban.dat")); },
       "file.cio, line 53: the file \"urban.dat\" does not exist (town.mgt, line 17 uses urban land type 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    copy_example();
    c.damage();
    const RunResult r = run();
    EXPECT_EQ(r.status, 1);
    const std::string message = last_line(r.error);
    EXPECT_EQ(message.rfind(c.begins, 0), 0u) << message;
    EXPECT_FALSE(fs::exists(file("fin.fin")));
  }
}

// Text the layout does not read as a value changes no result: a tab after the last field of a
// fixed-column line, a record line that ends early where its last fields are 0, a description
// with a tab before a field nothing reads, a blank field in place of a 0.
TEST_F(UnreadableText, TextOutsideTheFieldsChangesNothing) {
  copy_example();
  ASSERT_EQ(run().status, 0);
  const std::map<std::string, std::string> clean = results();
  const std::function<void()> changes[] = {
      [&] { replace_columns("cornsoy.mgt", 31, 93, "\tafter the last field, column 92"); },
      [&] { replace_line("fert.dat", 1, lines("fert.dat")[0].substr(0, 61)); },
      [&] { replace_columns("septic.dat", 5, 20, "\t"); },
      [&] { replace_columns("cornsoy.mgt", 31, 28, "  "); },  // the third parameter, 0, left blank
  };
  for (const auto& change : changes) {
    copy_example();
    change();
    const RunResult r = run();
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_TRUE(results() == clean);
  }
}

}  // namespace
}  // namespace velk_e2e
