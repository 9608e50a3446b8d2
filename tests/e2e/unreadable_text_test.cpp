// Text that is not a value, on a copy of the example watershed: a letter, a sign alone or a
// decimal comma where a number belongs, a tab in a fixed-column line, a code outside its values, a
// file that holds nothing, is no input or is named for two kinds of input. Each stops with status 1
// and a message naming the file and line at fault (for a file that cannot serve, the line that
// named it); text the layout leaves alone, and a byte-order mark, change nothing; an optional file
// that is missing or empty is told on the console.
#include <sys/stat.h>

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
      {"a tab in an HRU line's general file name", [&] { replace_columns("sub1.sub", 64, 10, "\t"); },
       "sub1.sub, line 64: cannot read the HRU general file name on the line of HRU 1 (columns 1-13): "
       "column 10 holds a tab"},
      {"a tab in an HRU line's management file name", [&] { replace_columns("sub1.sub", 64, 14, "\t"); },
       "sub1.sub, line 64: cannot read the management file name on the line of HRU 1 (columns 14-26): "
       "column 14 holds a tab"},
      // A sign or a point alone where fixed columns hold a number, a decimal comma where a line
      // holds one value, a letter in the pond file.
      {"a sign alone for a nitrate concentration", [&] { replace_columns("forest.chm", 7, 34, "     +"); },
       "forest.chm, line 7: cannot read"},
      {"a minus alone for a sorption coefficient", [&] { replace_columns("pest.dat", 1, 21, "         -"); },
       "pest.dat, line 1: cannot read the soil adsorption coefficient"},
      {"a plus alone for a maximum temperature", [&] { replace_columns("temp.tmp", 5, 8, "    +"); },
       "temp.tmp, line 5: cannot read"},
      {"a decimal comma in the water-quality file", [&] { replace_line("basin.wwq", 5, "1,5"); },
       "basin.wwq, line 5: cannot read"},
      {"a letter in the pond file", [&] { replace_line("sub1.pnd", 5, "x"); },
       "sub1.pnd, line 5: cannot read"},
      {"a dated deposition form without a deposition file", [&] { replace_line("basin.bsn", 127, "2"); },
       "file.cio, line 73: no atmospheric deposition file is named, and the deposition form 2 of "
       "basin.bsn (line 127) reads dated monthly series from it"},
      {"a label alone in the required head", [&] { replace_line("basin.bsn", 4, "     | snowfall temperature"); },
       "basin.bsn, line 4: cannot read the snowfall temperature (deg C): the line holds no value before its label"},
      // Codes outside the values the model has a meaning for.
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
      {"a FIFO named as the temperature file",
       [&] {
         ASSERT_EQ(mkfifo(file("fifo.tmp").c_str(), 0600), 0);
         replace_line("file.cio", 39, "fifo.tmp");
       },
       "file.cio, line 39: the file \"fifo.tmp\" is a FIFO, not a regular file"},
      {"a device named as the temperature file",
       [&] {
         fs::create_symlink("/dev/zero", file("zero.tmp"));
         replace_line("file.cio", 39, "zero.tmp");
       },
       "file.cio, line 39: the file \"zero.tmp\" is a device, not a regular file"},
      {"an empty management file", [&] { write_file("cornsoy.mgt", ""); },
       "sub1.sub, line 64: the file \"cornsoy.mgt\" holds nothing: the management file ends within "
       "its 30 header lines"},
      {"a management file cut in its header", [&] { write_file("cornsoy.mgt", "title\n1\n\n0\n0\n"); },
       "cornsoy.mgt, line 5: the management file ends within its 30 header lines (named on sub1.sub, "
       "line 64)"},
      {"an empty soil file", [&] { write_file("sandyloam.sol", ""); },
       "sub1.sub, line 66: the file \"sandyloam.sol\" holds nothing: the soil file ends before its "
       "layer depths"},
      {"an empty routing configuration", [&] { write_file("watershed.fig", ""); },
       "file.cio, line 7: the file \"watershed.fig\" holds nothing: the file ends without its finish "
       "command"},
      {"read evapotranspiration without its file", [&] { replace_line("basin.bsn", 11, "3"); },
       "basin.bsn, line 12: no potential evapotranspiration file is named, but the evapotranspiration "
       "method 3 on line 11 reads it from one"},
      {"an empty tillage database", [&] { write_file("till.dat", ""); },
       "cornsoy.mgt, line 31: tillage 2 is not in the tillage database \"till.dat\" (named on file.cio, "
       "line 50), which holds no record"},
      {"a tillage database of one record", [&] { write_file("till.dat", lines("till.dat")[0] + "\n"); },
       "cornsoy.mgt, line 31: tillage 2 is not in the tillage database \"till.dat\" (named on file.cio, "
       "line 50), whose largest record number is 1"},
      {"a letter for a pesticide number", [&] { replace_columns("pest.dat", 2, 1, "  x"); },
       "pest.dat, line 2: cannot read the record number (columns 1-3, \"  x\") (named on file.cio, "
       "line 51)"},
      {"a pesticide number below 1", [&] { replace_columns("pest.dat", 2, 1, " -2"); },
       "pest.dat, line 2: the record number -2 (columns 1-3, \" -2\") is below 1 (named on file.cio, "
       "line 51)"},
      {"a letter for a plant number", [&] { replace_line("plant.dat", 6, "x CORN 4"); },
       "plant.dat, line 6: cannot read the record number (named on file.cio, line 49)"},
      // One file named for two kinds of input fits at most one of their layouts.
      {"the precipitation file as the temperature file", [&] { replace_line("file.cio", 39, "precip.pcp"); },
       "file.cio, line 39: the file \"precip.pcp\" is named here as a temperature file and on file.cio, "
       "line 35 as a precipitation file"},
      {"the plant database as the tillage database", [&] { replace_line("file.cio", 50, "plant.dat"); },
       "file.cio, line 50: the file \"plant.dat\" is named here as the tillage database and on file.cio, "
       "line 49 as the plant database"},
      {"a soil file as a management file", [&] { replace_columns("sub1.sub", 64, 14, "siltloam.sol "); },
       "sub1.sub, line 64: the file \"siltloam.sol\" is named here as the soil file and on this line as "
       "the management file"},
      {"the temperature file as a weather-generator file", [&] { replace_line("sub2.sub", 12, "temp.tmp"); },
       "sub2.sub, line 12: the file \"temp.tmp\" is named here as the weather-generator file and on "
       "file.cio, line 39 as a temperature file"},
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
    const RunResult r = run(60);  // a file that is no regular file must not hold the run
    EXPECT_EQ(r.status, 1);
    const std::string message = last_line(r.error);
    EXPECT_EQ(message.rfind(c.begins, 0), 0u) << message;
    EXPECT_FALSE(fs::exists(file("fin.fin")));
  }
}

// Text the layout does not read as a value changes no result: a tab after the last field of a
// fixed-column line, a record line that ends early where its last fields are 0, a description
// with a tab before a field nothing reads, a blank field in place of a 0, records after the one
// that ends a database.
TEST_F(UnreadableText, TextOutsideTheFieldsChangesNothing) {
  copy_example();
  ASSERT_EQ(run().status, 0);
  const std::map<std::string, std::string> clean = results();
  const std::function<void()> changes[] = {
      [&] { replace_columns("cornsoy.mgt", 31, 93, "\tafter the last field, column 92"); },
      [&] { replace_line("fert.dat", 1, lines("fert.dat")[0].substr(0, 61)); },
      [&] { replace_columns("septic.dat", 5, 20, "\t"); },
      [&] { replace_columns("cornsoy.mgt", 31, 28, "  "); },  // the third parameter, 0, left blank
      // Records after the one that ends a database are not read, whatever they hold.
      [&] { write_file("pest.dat", read_text(file("pest.dat")) + "  0\n  x\n"); },
      [&] { write_file("plant.dat", read_text(file("plant.dat")) + "-1 END 0\n\n\n\n\nx\n"); },
  };
  for (const auto& change : changes) {
    copy_example();
    change();
    const RunResult r = run();
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_TRUE(results() == clean);
  }
}

// A line that holds only its label in a tolerant tail leaves its value out: the value keeps its
// default, and the run gives the results of the plain example, whose lines hold those defaults.
// An end-of-year line with a label reads as the end of the year it is.
TEST_F(UnreadableText, ValuesLeftOutKeepTheirDefaults) {
  copy_example();
  ASSERT_EQ(run().status, 0);
  const std::map<std::string, std::string> clean = results();
  const struct {
    const char* file;
    int line;
    const char* text;
  } left_out[] = {
      {"file.cio", 74, "               | hourly output"},
      {"basin.bsn", 90, "          | anion exclusion fraction"},
      {"basin.bsn", 124, "          | water table depth method"},
      {"reach1.rte", 12, "          | decomposition factor exponent"},
      {"crop1.hru", 30, "          | decomposition factor exponent"},
      {"sub1.gw", 14, "          | groundwater value"},
      {"res1.res", 23, "          | reservoir value"},
      {"res1.res", 25, "          | reservoir value"},
      {"res1.res", 16, "          | largest daily outflows, January to June"},
      {"res1.lwq", 18, "          | pesticide in the lake"},
      {"sub1.pnd", 29, "          | wetland fraction"},
      {"cornsoy.mgt", 37, "                 0    | end of year 1"},
  };
  for (const auto& c : left_out) {
    SCOPED_TRACE(std::string(c.file) + " line " + std::to_string(c.line));
    copy_example();
    replace_line(c.file, c.line, c.text);
    const RunResult r = run();
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_TRUE(results() == clean);
  }
}

// A deposition form other than 0 and 1 reads and uses the dated monthly series, as 1 does.
TEST_F(UnreadableText, DepositionFormOtherThanOneUsesTheDatedSeries) {
  // A dated series of 48 months for both subbasins, named on file.cio line 73.
  const auto run_with_form = [&](const char* form) {
    copy_example();
    replace_line("file.cio", 73, "deposit.dat");
    std::string text = "t1\nt2\nt3\nt4\nt5\n     1  2001\n";
    for (int series = 0; series < 8; ++series) {
      for (int m = 0; m < 48; ++m) text += series % 2 == 0 ? "     0.500" : "     0.020";
      text += "\n";
    }
    write_file("deposit.dat", text);
    replace_line("basin.bsn", 127, form);
    const RunResult r = run();
    EXPECT_EQ(r.status, 0) << r.error;
    return results();
  };
  const std::map<std::string, std::string> dated = run_with_form("1");
  EXPECT_TRUE(run_with_form("2") == dated);
  EXPECT_TRUE(run_with_form("-3") == dated);
  copy_example();
  ASSERT_EQ(run().status, 0);
  EXPECT_NE(results().at("output.hru"), dated.at("output.hru"));  // the series matter
}

// A UTF-8 byte-order mark that an editor writes before the first line of every input file
// changes no result.
TEST_F(UnreadableText, AByteOrderMarkChangesNothing) {
  copy_example();
  ASSERT_EQ(run().status, 0);
  const std::map<std::string, std::string> clean = results();
  copy_example();
  for (const auto& entry : fs::directory_iterator(run_dir()))
    write_file(entry.path().filename().string(), "\xEF\xBB\xBF" + read_text(entry.path()));
  const RunResult r = run();
  ASSERT_EQ(r.status, 0) << r.error;
  EXPECT_TRUE(results() == clean);
}

// An optional file named but missing, or holding nothing, reads as empty and the run goes on,
// told once on the console with the line that named it, however many HRUs name the file.
TEST_F(UnreadableText, AMissingOrEmptyOptionalFileIsToldOnTheConsole) {
  struct Case {
    std::function<void()> change;
    const char* warning;
  };
  const Case cases[] = {
      {[&] { replace_line("sub1.sub", 33, "town.pdn"); },
       "Warning: sub1.sub, line 33: the pond and wetland file \"town.pdn\" does not exist; it is read "
       "as an empty file"},
      {[&] { write_file("res1.lwq", ""); },
       "Warning: watershed.fig, line 6: the reservoir water-quality file \"res1.lwq\" holds nothing; "
       "it is read as an empty file"},
      {[&] { write_file("sub1.pnd", "\n  \n"); },
       "Warning: sub1.sub, line 33: the pond and wetland file \"sub1.pnd\" holds nothing; it is read "
       "as an empty file"},
      {[&] { write_file("crop2.ops", ""); },
       "Warning: sub2.sub, line 64: the scheduled operations file \"crop2.ops\" holds nothing; it is "
       "read as an empty file"},
      {[&] { write_file("grass.chm", ""); },  // named by HRUs 2, 5 and 6
       "Warning: sub1.sub, line 65: the soil chemistry file \"grass.chm\" holds nothing; it is read as "
       "an empty file"},
  };
  copy_example();
  const RunResult plain = run();
  ASSERT_EQ(plain.status, 0);
  EXPECT_EQ(plain.console.find("Warning"), std::string::npos) << plain.console;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.warning);
    copy_example();
    c.change();
    const RunResult r = run();
    EXPECT_EQ(r.status, 0) << r.error;
    const std::size_t at = r.console.find(std::string(c.warning) + "\n");
    ASSERT_NE(at, std::string::npos) << r.console;
    EXPECT_EQ(r.console.find("Warning", at + 1), std::string::npos) << "one line only";
  }
}

}  // namespace
}  // namespace velk_e2e
