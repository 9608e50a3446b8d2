// The dimension pre-scan: the extents it counts from small watersheds written into a temporary
// run directory, the rules it shares with the readers, and the input errors that name the file.
#include "model_state/prescan.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "model_state/model_state.hpp"
#include "platform/fatal_error.hpp"
#include "platform/input_file.hpp"

namespace velk {
namespace {

namespace fs = std::filesystem;

// A fresh temporary directory as the working directory, for the lifetime of the object.
class ScopedRunDirectory {
 public:
  // Must be built inside a running test, because current_test_info() is null elsewhere. The test
  // name and process id keep directories of parallel test processes apart, and the label separates
  // several directories used by one test.
  explicit ScopedRunDirectory(const std::string& label = "") : previous_(fs::current_path()) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = fs::temp_directory_path() /
            ("velk_prescan_" + std::string(test->name()) + label + "_" + std::to_string(getpid()));
    // Clears what an earlier run with the same name and process id may have left, so that files()
    // lists just what this test wrote.
    fs::remove_all(path_);
    fs::create_directories(path_);
    fs::current_path(path_);
  }
  // Returns to the previous directory before deleting this one, so the process is not left inside
  // a removed directory. The error_code overloads report failure without throwing, which matters
  // because the destructor may run while a failed scan unwinds.
  ~ScopedRunDirectory() {
    std::error_code ec;
    fs::current_path(previous_, ec);
    fs::remove_all(path_, ec);
  }
  // Lists one level only, by bare name, so the result compares directly with the keys of
  // Watershed::files plus "file.cio".
  std::set<std::string> files() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_)) names.insert(entry.path().filename());
    return names;
  }

 private:
  fs::path previous_;
  fs::path path_;
};

// Gives exactly `width` characters: short text is filled with blanks and long text is cut, so that
// the next field starts in its fixed column.
std::string pad(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// The width is a minimum. A value with more characters than `width` is not cut but pushes the
// following columns to the right; 999999 just fills a six-column field.
std::string right(long value, int width) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%*ld", width, value);
  return buffer;
}

// The last line gets its newline too, so joined texts can be concatenated, as the plant records
// are, and an empty list gives an empty text.
std::string join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Lines of a file, the value lines holding 0 and every other line a text.
std::vector<std::string> lines_with_values(int count, const std::set<int>& value_lines) {
  // Line numbers in `value_lines` count from 1 as in error messages, hence the n - 1. They must
  // lie in 1..count.
  std::vector<std::string> lines(static_cast<std::size_t>(count), "text of the file");
  for (int n : value_lines) lines[static_cast<std::size_t>(n - 1)] = "0";
  return lines;
}

// "file.cio": the value lines of its layout hold numbers, the list lines their lists.
std::vector<std::string> master_lines() {
  std::set<int> values = {8, 9, 10, 11, 55, 56, 59, 60, 61, 62, 74, 75, 76, 77, 79};
  for (int n = 13; n <= 33; ++n) values.insert(n);
  std::vector<std::string> l = lines_with_values(79, values);
  std::string zeros20, zeros15;
  for (int k = 0; k < 20; ++k) zeros20 += " 0";
  for (int k = 0; k < 15; ++k) zeros15 += " 0";
  l[64] = l[68] = l[70] = zeros20;
  l[66] = zeros15;
  for (int n : {35, 36, 37, 39, 40, 41, 42, 43, 44, 45, 57, 73, 78}) l[n - 1] = "";
  l[6] = "fig.fig";
  l[7] = "3";    // years
  l[14] = "60";  // step minutes
  l[17] = "1";   // precipitation files; gauges and gauges per file 0
  l[21] = "2";   // temperature files; gauges and gauges per file 0
  l[25] = "3";   // solar gauges
  l[27] = "4";   // humidity gauges
  l[29] = "5";   // wind gauges
  l[46] = "basins.bsn";
  l[48] = "plant.dat";
  l[49] = "till.dat";
  l[50] = "pest.dat";
  l[51] = "fert.dat";
  l[52] = "urban.dat";
  return l;
}

std::string basin_file(int option) {
  std::set<int> values = {13, 14, 15, 16, 18};
  for (int n = 4; n <= 11; ++n) values.insert(n);
  std::vector<std::string> l = lines_with_values(18, values);
  l[11] = "";
  l[17] = std::to_string(option) + "    | rainfall, runoff and routing option";
  return join(l);
}

// A whole record has five lines. A smaller `lines` cuts it from the end: 3 keeps the number line
// and two value lines, which makes an incomplete last record.
std::string plant_record(int number, int lines = 5) {
  std::vector<std::string> l = {right(number, 5) + "  AGRL    4"};
  for (int k = 2; k <= 4; ++k) l.push_back("0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0");
  l.push_back("    0.00    0    0.00    0.65    1.00    0.40    0.20");
  l.resize(static_cast<std::size_t>(lines));
  return join(l);
}

// Ten columns of free text, then three six-column fields: code in columns 11-16, storage number in
// 17-22 and record number in 23-28.
std::string command(int code, int store, int number) {
  return pad("command", 10) + right(code, 6) + right(store, 6) + right(number, 6);
}
// The name takes columns 11-23. Commands such as 1 and 2 are followed by one of these lines,
// whereas 5 and 0 stand alone.
std::string continuation(const std::string& name) { return std::string(10, ' ') + pad(name, 13); }

std::string subbasin_file(int declared, const std::vector<std::string>& hru_lines) {
  std::vector<std::string> l = lines_with_values(
      63, {2, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 23, 24, 25, 27, 28, 29, 30, 31, 37});
  for (int n : {12, 33, 35, 36}) l[static_cast<std::size_t>(n - 1)] = "";
  l[54] = right(declared, 16) + "    | HRU: number of HRUs";
  l.insert(l.end(), hru_lines.begin(), hru_lines.end());
  return join(l);
}

// Four names of 13 columns fill columns 1-52, 52 blanks follow, and the landscape-unit code lands
// in columns 105-110. The test of an unreadable code overwrites exactly those six characters, from
// offset 104.
std::string hru_line(const std::string& management, const std::string& soil,
                     const std::string& chemistry, int unit_code = 0) {
  return pad("000010001.hru", 13) + pad(management, 13) + pad(soil, 13) + pad(chemistry, 13) +
         std::string(52, ' ') + right(unit_code, 6);
}

std::string soil_file_with_depth_row(const std::string& row) {
  std::vector<std::string> l(7, "soil text");
  l.push_back(row);
  l.push_back(" Bulk Density Moist [g/cc]:");
  return join(l);
}

// A 27-column label followed by one 12-column field per layer. Depths are written with two
// decimals, so a value below 0.005 appears in the file as 0.00.
std::string depth_row(const std::vector<double>& depths) {
  std::string row = pad(" Depth                [mm]:", 27);
  for (double d : depths) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%12.2f", d);
    row += buffer;
  }
  return row;
}

std::string soil_file(const std::vector<double>& depths) {
  return soil_file_with_depth_row(depth_row(depths));
}

// An operation record: code in columns 17-18, first parameter in 20-23.
std::string operation(int code, int first_parameter) {
  // The widths hold for codes of at most two characters and parameters of at most four; anything
  // longer would shift the columns.
  return pad("  4 15", 16) + right(code, 2) + " " + right(first_parameter, 4);
}

std::string management_file(const std::vector<std::string>& records) {
  std::vector<std::string> l = lines_with_values(
      30, {2, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 16, 17, 19, 20, 21, 22, 23, 25, 26, 27});
  l.insert(l.end(), records.begin(), records.end());
  return join(l);
}

std::string chemistry_file(const std::vector<std::string>& pesticide_lines) {
  std::vector<std::string> l(11, "chemistry text");
  l.insert(l.end(), pesticide_lines.begin(), pesticide_lines.end());
  return join(l);
}

// A small watershed: two subbasins with three HRUs. Expected extents are worked out by hand in
// the test that scans it.
struct Watershed {
  // Kept as separate lines rather than one text so that a test can replace, insert or drop single
  // lines before write() joins them.
  std::vector<std::string> master = master_lines();
  // File name to whole text. The keys are lower case because the scan lower-cases the names it
  // reads: "SUB2.SUB" in the configuration opens "sub2.sub".
  std::map<std::string, std::string> files;

  Watershed() {
    files["basins.bsn"] = basin_file(0);
    files["plant.dat"] = plant_record(1) + plant_record(2) + plant_record(9, 3);
    files["till.dat"] = "   3 zerotill\n";
    // Record numbers have gaps on purpose: the extent follows the highest number, 10, and not the
    // five records present.
    files["pest.dat"] = "  1 atrazine\n  3 alachlor\n  5 x\n  7 y\n 10 z\n";
    files["fert.dat"] = "   1 elem-n\n   6 manure\n";
    files["urban.dat"] = join({"  1 URHD", "    0", "  4 UCOM", "    0"});
    // Storage numbers run up to 9. The record numbers of the three code 7 commands (5, 1, 2) are
    // neither ascending nor unique by design, to exercise the rule for later records that do not
    // exceed the running count.
    files["fig.fig"] = join({
        command(1, 1, 1),
        continuation("sub1.sub"),
        command(1, 2, 2),
        continuation("SUB2.SUB"),
        "* a comment between two commands changes nothing",
        command(2, 3, 1),
        continuation("1.rte"),
        command(2, 4, 2),
        continuation("2.rte"),
        command(5, 5, 3),
        command(3, 6, 1),
        continuation("1.res"),
        command(7, 7, 5),
        continuation("a.dat"),
        command(7, 8, 1),
        continuation("b.dat"),
        command(7, 9, 2),
        continuation("c.dat"),
        command(9, 9, 1),
        continuation("save1.out"),
        command(4, 2, 1),
        continuation("     1  12   3"),
        command(0, 0, 0),
        "* a comment after the finish line is never read",
        "this line is not a command and is never read",
    });
    // The second HRU has no chemistry file, which is allowed, and names its soil in upper case.
    files["sub1.sub"] =
        subbasin_file(2, {hru_line("a.mgt", "a.sol", "a.chm"), hru_line("b.mgt", "B.SOL", "")});
    // The leading blanks of "  c.chm" are part of the test: the name has to be left-adjusted
    // before the file can be found.
    files["sub2.sub"] = subbasin_file(1, {hru_line("a.mgt", "c.sol", "  c.chm")});
    // Profiles of 3, 5 and 1 layers; b.sol, with the most layers, decides the layer extent.
    files["a.sol"] = soil_file({150, 450, 900});
    files["b.sol"] = soil_file({100, 300, 600, 1000, 1500});
    files["c.sol"] = soil_file({300});
    // The single code 0 record after other operations does not end the list: the code 15 record
    // behind it still marks pesticide 3. The two code 1 records are the plantings.
    files["a.mgt"] =
        management_file({operation(1, 1), operation(4, 10), operation(5, 0), operation(0, 0),
                         operation(1, 2), operation(15, 3), operation(8, 0)});
    files["b.mgt"] = management_file({operation(1, 2), operation(6, 3), operation(5, 0)});
    // The blank line is passed over, and pesticide 10 appears twice here and once in a.mgt but is
    // counted once.
    files["a.chm"] = chemistry_file({"5 0.5 2.0 0.0", "", "10 0.0 0.0 0.0", "10 1.0 0.0 0.0"});
    // Written with commas between the values, so the identifier 7 has to be read up to a comma as
    // well as up to a blank.
    files["c.chm"] = chemistry_file({"  7, 0.1, 0.0"});
  }
  // `line` counts from 1 and must exist in `master`; nothing is added when the list has been
  // shortened.
  void set_master(int line, const std::string& text) {
    master[static_cast<std::size_t>(line - 1)] = text;
  }
  // Writes relative names into the current directory, so a ScopedRunDirectory must be alive first.
  // Binary mode keeps line ends as they are in the text on every platform.
  void write() const {
    std::ofstream("file.cio", std::ios::binary) << join(master);
    for (const auto& [name, text] : files) std::ofstream(name, std::ios::binary) << text;
  }
  // Results arrive in the global extents of the model state, so the tests read them right after
  // this call and before the next scan.
  void scan() const {
    write();
    scan_model_dimensions();
  }
};

// Runs the scan and expects it to end with an input error naming `file` (and `line` when not 0).
void expect_input_error(const Watershed& w, const std::string& file, const std::string& text,
                        int line = 0) {
  // The file must match exactly, while `text` need only occur somewhere in the message. Only
  // FatalError is caught; another exception leaves the function and fails the test by itself.
  try {
    w.scan();
    ADD_FAILURE() << "the scan ended normally; expected an error naming " << file;
  } catch (const FatalError& e) {
    EXPECT_EQ(e.file(), file) << e.what();
    EXPECT_NE(e.message().find(text), std::string::npos) << e.what();
    if (line != 0) {
      EXPECT_EQ(e.line(), line) << e.what();
    }
  }
}

TEST(DimensionPrescan, ExtentsOfASmallWatershed) {
  ScopedRunDirectory run;
  Watershed w;
  w.scan();
  EXPECT_EQ(hru_dim, 3);  // 2 + 1 declared and present
  EXPECT_EQ(subbasin_dim, 2);
  EXPECT_EQ(reach_dim, 3);  // 1 + two route lines
  EXPECT_EQ(reservoir_dim, 1);
  EXPECT_EQ(transfer_count, 1);
  EXPECT_EQ(save_command_count, 1);
  EXPECT_EQ(route_store_dim, 12);  // largest storage 9, + 1 save + 1 transfer + 1
  EXPECT_EQ(command_dim, 12);      // command lines, the finish line included, comments not
  EXPECT_EQ(fig_cmd7_dim, 7);      // record numbers 5, 1, 2: max(1, 5) = 5, then 6, then 7
  EXPECT_EQ(fig_cmd6_dim, 1);
  EXPECT_EQ(fig_cmd8_dim, 1);
  EXPECT_EQ(fig_cmd10_dim, 1);
  EXPECT_EQ(fig_cmd11_dim, 1);
  EXPECT_EQ(fig_cmd13_dim, 0);  // no dated loads: no minimum
  EXPECT_EQ(fig_cmd17_dim, 1);
  EXPECT_EQ(hru_extra_flag, 0);
  EXPECT_EQ(soil_layer_dim, 9);      // 5 layers of b.sol + 4
  EXPECT_EQ(mgt_op_dim, 8);          // 7 records of a.mgt + 1
  EXPECT_EQ(rotation_dim, 3);        // 2 plantings of a.mgt + 1
  EXPECT_EQ(pesticide_used_dim, 5);  // 10 and 3 (code 15) by a.mgt, 5 and 10 by a.chm, 7 by c.chm
  EXPECT_EQ(pesticide_used_flags.extent(), 10);
  // Identifiers count from 1. The conditional operator binds more loosely than ||, so the whole
  // chain of comparisons selects 1 or 0.
  for (int id = 1; id <= 10; ++id)
    EXPECT_EQ(pesticide_used_flags(id), id == 3 || id == 5 || id == 7 || id == 10 ? 1 : 0) << id;
  EXPECT_EQ(plant_db_dim, 2);  // record 9 has 3 of its 5 lines and does not count
  EXPECT_EQ(tillage_db_dim, 3);
  EXPECT_EQ(pesticide_db_dim, 10);
  EXPECT_EQ(fertilizer_db_dim, 6);
  EXPECT_EQ(urban_db_dim, 4);
  EXPECT_EQ(septic_db_dim, 0);        // no septic database named
  EXPECT_EQ(year_dim, 5);             // 3 years + 2
  EXPECT_EQ(steps_per_day, 25);       // 1440 / 60 + 1
  // The largest gauge count decides: one precipitation file gives 10 and two temperature files
  // give 20, against 3 solar, 4 humidity and 5 wind gauges.
  EXPECT_EQ(climate_gage_dim, 20);    // temperature: 2 files x 10 gauges by default
  EXPECT_EQ(forecast_region_dim, 1);  // no forecast file named
  EXPECT_EQ(window_size, 5);          // no "window size.txt"
  // Nothing was created in the run directory: every input is opened read-only.
  std::set<std::string> expected = {"file.cio"};
  for (const auto& [name, text] : w.files) expected.insert(name);
  // An exact comparison, so a leftover or newly created file fails it as surely as a missing one.
  EXPECT_EQ(run.files(), expected);
}

TEST(DimensionPrescan, StorageLocationsWithSavesTransfersAndLandscapeUnits) {
  // Ten subbasins, storage numbers up to 17, 2 saves, 1 save-concentration and 3 transfers:
  // 17 + 3 + 3 + 1 = 24; with a landscape-unit code on an HRU line 24 + 6 x 10 = 84.
  struct Case {
    // Put on the HRU line of the shared subbasin file: 0 means no landscape units and 2 turns on
    // the larger extents.
    int unit_code;
    int route_store, commands, units;
  };
  for (const Case& c : {Case{0, 24, 18, 1}, Case{2, 84, 58, 20}}) {
    SCOPED_TRACE(c.unit_code);
    ScopedRunDirectory run(std::to_string(c.unit_code));
    Watershed w;
    std::vector<std::string> config;
    // The ten commands name the same file, yet its one HRU counts once per command, which is how
    // the HRU extent reaches 10.
    for (int s = 1; s <= 10; ++s) {
      config.push_back(command(1, s, s));
      config.push_back(continuation("s.sub"));
    }
    config.push_back(command(5, 17, 1));
    // Codes 9 and 14 make the three saves and code 4 the three transfers. Each takes a
    // continuation line, which does not count as a command.
    for (int code : {9, 9, 14, 4, 4, 4}) {
      config.push_back(command(code, 1, 1));
      config.push_back(continuation("x"));
    }
    config.push_back(command(0, 0, 0));
    w.files["fig.fig"] = join(config);
    w.files["s.sub"] = subbasin_file(1, {hru_line("b.mgt", "c.sol", "", c.unit_code)});
    w.scan();
    EXPECT_EQ(route_store_dim, c.route_store);
    // 10 subbasin commands + 1 add + 6 saves and transfers + 1 finish = 18. With units, 4 x 10
    // more rows give 58.
    EXPECT_EQ(command_dim, c.commands);  // 18 command lines, + 4 rows per subbasin with units
    EXPECT_EQ(fig_cmd17_dim, c.units);   // at least 2 x 10 with units
    EXPECT_EQ(hru_dim, 10);
  }
}

TEST(DimensionPrescan, LandscapeStoragesAfterTheCommandLinesAlwaysFit) {
  // One subbasin with landscape units and 20 commands of code 15 writing storage 1: 22 command
  // lines, so the landscape routing uses storages 22 .. 25, beyond 1 + 0 + 0 + 1 + 6 = 8.
  ScopedRunDirectory run;
  Watershed w;
  std::vector<std::string> config = {command(1, 1, 1), continuation("s.sub")};
  // Code 15 has no continuation line, so each pass adds exactly one command line: 1 + 20 + 1 for
  // the finish = 22.
  for (int k = 0; k < 20; ++k) config.push_back(command(15, 1, 0));
  config.push_back(command(0, 0, 0));
  w.files["fig.fig"] = join(config);
  w.files["s.sub"] = subbasin_file(1, {hru_line("b.mgt", "c.sol", "", 1)});
  w.scan();
  // The highest landscape storage is 25, so 26 wins over the 8 that the sum of storages, transfers
  // and units gives.
  EXPECT_EQ(route_store_dim, 26);
  // 22 command lines plus 4 rows for the one subbasin with units.
  EXPECT_EQ(command_dim, 26);
}

TEST(DimensionPrescan, ConfigurationLinesThatCountOrNot) {
  struct Case {
    const char* label;
    std::vector<std::string> config;
    int subbasins, commands;
  };
  // The blank-line case puts a subbasin command without its continuation after the blank: reading
  // on would end in an input error. The last case has no subbasin command, and the extent of 1 is
  // the minimum.
  const std::vector<Case> cases = {
      {"a comment first does not end the scan",
       {"* title", command(1, 1, 1), continuation("sub2.sub"), command(0, 0, 0)},
       1, 2},
      {"a negative code is a command like any unknown one",
       {command(-1, 1, 1), command(1, 1, 1), continuation("sub2.sub"), command(0, 0, 0)},
       1, 3},
      {"a blank line is the finish command",
       {command(1, 1, 1), continuation("sub2.sub"), "", command(1, 2, 2)},
       1, 2},
      {"a comment between a command and its continuation is the continuation",
       {command(2, 1, 1), "* not a comment here", command(0, 0, 0)},
       1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The case's index in `cases` labels the directory. The pointer difference works only because
    // `c` is a reference into the vector; a copy would make it meaningless.
    ScopedRunDirectory run(std::to_string(&c - cases.data()));
    Watershed w;
    w.files["fig.fig"] = join(c.config);
    w.scan();
    EXPECT_EQ(subbasin_dim, c.subbasins);
    EXPECT_EQ(command_dim, c.commands);
  }
}

TEST(DimensionPrescan, ManagementRecordsPlantingsAndPesticides) {
  struct Case {
    const char* label;
    std::vector<std::string> records;
    int slots, plantings;
    std::vector<int> pesticides;
  };
  // 1000 + 1 + 1 + 198 = 1200 records. The only planting and the only pesticide come after record
  // 1000, so a scan that stopped there would miss both, not just the slots.
  std::vector<std::string> many;
  for (int k = 0; k < 1000; ++k) many.push_back(operation(6, 3));
  many.push_back(operation(1, 2));  // records beyond 1000 still count
  many.push_back(operation(4, 7));
  for (int k = 0; k < 198; ++k) many.push_back(operation(6, 3));
  // Two successive code 0 records end the list, and so does one at the very start. Pesticide 99
  // behind the end is not in the database, so looking at it would raise an error; the planting
  // there still counts.
  const std::vector<Case> cases = {
      {"header only", {}, 1, 0, {}},
      {"1200 records, no cap", many, 1201, 1, {7}},
      {"code 4 with a first parameter of 0, blank or negative marks nothing",
       {operation(4, 0), pad(" 4 15", 16) + " 4", operation(4, -3)},
       4, 0, {}},
      {"a planting counts whatever its parameters", {operation(1, 0)}, 2, 1, {}},
      {"records after the end of the list count as slots but name no pesticide",
       {operation(4, 3), operation(0, 0), operation(0, 0), operation(1, 1), operation(4, 99)},
       6, 1, {3}},
      {"a blank line first ends the list", {"", operation(15, 5)}, 3, 0, {}},
      {"an unreadable code counts as code 0",
       {operation(1, 1), pad("  4 15", 16) + "x4    7"},
       3, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScopedRunDirectory run(std::to_string(&c - cases.data()));
    Watershed w;
    // One subbasin with one HRU and no chemistry file, so the slots, plantings and marks can come
    // only from m.mgt.
    w.files["fig.fig"] = join({command(1, 1, 1), continuation("m.sub"), command(0, 0, 0)});
    w.files["m.sub"] = subbasin_file(1, {hru_line("m.mgt", "c.sol", "")});
    w.files["m.mgt"] = management_file(c.records);
    w.scan();
    EXPECT_EQ(mgt_op_dim, c.slots);
    // The extent is plantings + 1 but at least 2: no planting and one planting both give 2.
    EXPECT_EQ(rotation_dim, std::max(c.plantings + 1, 2));
    std::vector<int> marked;
    // Collects the marked identifiers in ascending order, which is why the expected lists are
    // sorted.
    for (int id = 1; id <= pesticide_used_flags.extent(); ++id)
      if (pesticide_used_flags(id) == 1) marked.push_back(id);
    EXPECT_EQ(marked, c.pesticides);
    EXPECT_EQ(pesticide_used_dim, static_cast<int>(c.pesticides.size()) + 1);
  }
}

TEST(DimensionPrescan, SoilChemistryPesticides) {
  struct Case {
    const char* label;
    std::string name;
    std::string text;  // not written when empty
    std::vector<int> pesticides;
  };
  // Identifiers of 0, below 0 or unreadable mark nothing and raise no error. A file that stops
  // after its 11 text lines is complete, with an empty list.
  const std::vector<Case> cases = {
      {"identifiers 5 and 12 and no other",
       "p.chm",
       chemistry_file({"5 0.5 2.0", "12 0 0", "0 1 1", "x 1 1", "-4"}),
       {5, 12}},
      {"a file of exactly 11 lines", "p.chm", chemistry_file({}), {}},
      {"a blank name", "", "", {}},
      {"an absent file", "absent.chm", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScopedRunDirectory run(std::to_string(&c - cases.data()));
    Watershed w;
    // The database must reach 12, or identifier 12 would be refused as not in the database.
    w.files["pest.dat"] = "  5 x\n 12 y\n";
    w.files["fig.fig"] = join({command(1, 1, 1), continuation("m.sub"), command(0, 0, 0)});
    // b.mgt holds no pesticide operation, so whatever is marked comes from the chemistry file.
    w.files["m.sub"] = subbasin_file(1, {hru_line("b.mgt", "c.sol", c.name)});
    // An empty text leaves the file out. An absent chemistry file is accepted, unlike an absent
    // soil or management file, which ends the scan.
    if (!c.text.empty()) w.files[c.name] = c.text;
    w.scan();
    std::vector<int> marked;
    for (int id = 1; id <= pesticide_used_flags.extent(); ++id)
      if (pesticide_used_flags(id) == 1) marked.push_back(id);
    EXPECT_EQ(marked, c.pesticides);
    EXPECT_FALSE(fs::exists("absent.chm"));
  }
}

TEST(DimensionPrescan, SubbasinWithoutHrus) {
  // A count of 0 reads no HRU line and opens no file; no HRU file scanned gives no slots.
  ScopedRunDirectory run;
  Watershed w;
  w.files["fig.fig"] = join({command(1, 1, 1), continuation("z.sub"), command(0, 0, 0)});
  w.files["z.sub"] = subbasin_file(0, {});
  w.scan();
  EXPECT_EQ(hru_dim, 1);  // at least 1
  // With no management file scanned the extent is 0, not the 1 that a file holding only its header
  // gives.
  EXPECT_EQ(mgt_op_dim, 0);
  // No profile was scanned, so only the fixed addition of 4 remains.
  EXPECT_EQ(soil_layer_dim, 4);
  EXPECT_EQ(rotation_dim, 2);
  EXPECT_EQ(pesticide_used_dim, 1);
}

TEST(DimensionPrescan, StepsPerDayThroughTheScan) {
  struct Case {
    int option, step;
    bool step_records;
    int steps;  // 0: an input error naming "file.cio" and the step's line
  };
  // Options 2 and 3 need a step that divides the day: 7 minutes leaves 5 of 1440 and is refused.
  // Options 0 and 1 accept other steps, unless the configuration has sub-daily step records; then
  // 0 is refused and 15 gives 1440 / 15 + 1 = 97.
  const std::vector<Case> cases = {
      {0, 60, false, 25}, {2, 60, false, 25},  {1, 120, false, 24}, {1, 60, false, 25},
      {1, 30, false, 49}, {0, 0, false, 2},    {0, -5, false, 2},   {0, 2000, false, 1},
      {2, 0, false, 0},   {3, 2000, false, 0}, {2, 7, false, 0},    {0, 0, true, 0},
      {0, 15, true, 97},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "option " << c.option << ", step " << c.step);
    ScopedRunDirectory run(std::to_string(&c - cases.data()));
    Watershed w;
    w.files["basins.bsn"] = basin_file(c.option);
    w.set_master(15, std::to_string(c.step));
    // The code 6 command stands in for step records. It replaces the whole configuration, so no
    // subbasin file is scanned in these cases.
    if (c.step_records)
      w.files["fig.fig"] = join({command(6, 1, 1), continuation("hourly.dat"), command(0, 0, 0)});
    if (c.steps == 0) {
      expect_input_error(w, "file.cio", "time step", 15);
    } else {
      w.scan();
      EXPECT_EQ(steps_per_day, c.steps);
    }
  }
}

TEST(DimensionPrescan, MasterFileVariants) {
  {
    // 53 lines: no septic line and no binary output line.
    ScopedRunDirectory run("53");
    Watershed w;
    w.master.resize(53);
    w.scan();
    EXPECT_EQ(septic_db_dim, 0);
  }
  {
    // A septic database named on line 78: 4 title lines, then records of 3 lines.
    ScopedRunDirectory run("septic");
    Watershed w;
    w.set_master(78, "SEPTIC.DAT");
    w.files["septic.dat"] =
        join({"t", "t", "t", "t", "  1 GCON", "", "", " 12 SFIL", "", "", " 30 X"});
    w.scan();
    EXPECT_EQ(septic_db_dim, 12);  // record 30 is cut short
  }
  {
    // A blank line before a value shifts the later lines as the "file.cio" reader reads them.
    ScopedRunDirectory run("blank");
    Watershed w;
    w.master.insert(w.master.begin() + 9, "");
    w.scan();
    EXPECT_EQ(steps_per_day, 25);
    EXPECT_EQ(climate_gage_dim, 20);
    EXPECT_EQ(plant_db_dim, 2);
  }
  {
    // Gauge counts with their defaults: 3 precipitation files of 0 gauges give 30.
    ScopedRunDirectory run("gauges");
    Watershed w;
    // 3 files x 10 gauges = 30, which exceeds the 20 temperature gauges that decide in the other
    // tests.
    w.set_master(18, "3");
    w.scan();
    EXPECT_EQ(climate_gage_dim, 30);
  }
}

TEST(DimensionPrescan, ForecastRegions) {
  // Two header lines, then 12 lines per region: a name, a number and ten rows of values. The count
  // is taken from the list, so it agrees with the regions written.
  auto forecast_file = [](std::vector<int> regions) {
    std::vector<std::string> l = {"forecast regions", right(static_cast<long>(regions.size()), 6)};
    for (int r : regions) {
      l.push_back("region name");
      l.push_back(right(r, 6));
      for (int k = 0; k < 10; ++k) l.push_back("  10.0  10.0  10.0  10.0  10.0  10.0");
    }
    return join(l);
  };
  struct Case {
    const char* label;
    std::string name;
    std::string text;  // not written when empty
    int extent;
  };
  std::string short_file = forecast_file({3, 1});
  // Searching from size() - 2 skips the newline that ends the text and finds the one before it;
  // keeping everything up to that one removes exactly the last row.
  short_file.resize(short_file.rfind('\n', short_file.size() - 2) + 1);  // drop the last line
  // The extent is the highest region number + 1, so regions 3 and 1 give 4, and numbers of 0 or
  // less leave 1. An empty or absent file gives 0, and -1 marks a case that must fail.
  const std::vector<Case> cases = {
      {"regions 3 and 1", "fcst.dat", forecast_file({3, 1}), 4},
      {"every region number 0 or less", "fcst.dat", forecast_file({0, -2}), 1},
      {"no region", "fcst.dat", join({"title", "     0"}), 1},
      {"no forecast file named", "", "", 1},
      {"an empty file", "fcst.dat", "\n", 0},
      {"an absent file reads as empty", "absent.dat", "", 0},
      {"a file cut short", "fcst.dat", short_file, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScopedRunDirectory run(std::to_string(&c - cases.data()));
    Watershed w;
    w.set_master(45, c.name);
    // A lone "\n" marks a file to be written with no content, because an empty string already
    // means that no file is written.
    if (!c.text.empty()) w.files[c.name] = c.text == "\n" ? "" : c.text;
    if (c.extent < 0) {
      expect_input_error(w, "fcst.dat", "the file ends before");
      continue;
    }
    w.scan();
    EXPECT_EQ(forecast_region_dim, c.extent);
    EXPECT_FALSE(fs::exists("absent.dat"));
  }
}

TEST(DimensionPrescan, WindowSizeFile) {
  struct Case {
    const char* label;
    const char* text;  // nullptr: no file
    int size;
    float threshold;
  };
  // Groups of three lines: a title, the size, the threshold. In the fourth case the second group
  // sets 9 and stops, so 0.6 stays from the first.
  const std::vector<Case> cases = {
      {"a title, 7 and 0.6", "window\n7\n0.6\n", 7, 0.6f},
      {"only a title", "window\n", 5, 0.0f},
      {"no file", nullptr, 5, 0.0f},
      {"the last group wins, a group cut short keeps what it read", "w\n7\n0.6\nw\n9\n", 9, 0.6f},
      {"an unreadable value keeps the last one", "w\n7\n0.6\nw\nseven\nhalf\n", 7, 0.6f},
      {"0 or less becomes 5", "w\n-3\n0.2\n", 5, 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScopedRunDirectory run(std::to_string(&c - cases.data()));
    Watershed w;
    if (c.text != nullptr) w.files["window size.txt"] = c.text;
    // The results are globals shared by the cases, so the scan has to reset them: the second case
    // expects 5 and 0 right after a case that left 7 and 0.6.
    w.scan();
    EXPECT_EQ(window_size, c.size);
    EXPECT_EQ(window_ratio_threshold, c.threshold);
    EXPECT_EQ(fs::exists("window size.txt"), c.text != nullptr);  // never created
  }
}

TEST(DimensionPrescan, InputErrorsNameTheFile) {
  struct Case {
    const char* label;
    // Damages one thing in a fresh, valid watershed, so the error that follows can be put down to
    // that change. A `line` of 0 leaves the line number unchecked.
    std::function<void(Watershed&)> change;
    std::string file;
    std::string text;
    int line;
  };
  auto one_hru = [](Watershed& w, const std::string& line) {
    w.files["fig.fig"] = join({command(1, 1, 1), continuation("e.sub"), command(0, 0, 0)});
    w.files["e.sub"] = subbasin_file(1, {line});
  };
  const std::vector<Case> cases = {
      {"no file.cio", [](Watershed& w) { w.master.clear(); }, "file.cio", "ends before", 0},
      {"a negative number of years", [](Watershed& w) { w.set_master(8, "-1"); }, "file.cio",
       "outside 1..10000", 8},
      {"no years", [](Watershed& w) { w.set_master(8, "0"); }, "file.cio", "outside 1..10000", 8},
      {"a million gauges", [](Watershed& w) { w.set_master(19, "999999"); }, "file.cio",
       "gauge count 999999", 19},
      {"a storage number beyond the command count",
       [](Watershed& w) {
         w.files["fig.fig"] = join({command(1, 1, 1), continuation("sub1.sub"),
                                    command(5, 999999, 1), command(0, 0, 0)});
       },
       "fig.fig", "storage number 999999 exceeds the number of command lines", 3},
      {"a record number beyond the command count",
       [](Watershed& w) {
         // The record number has the same kind of limit as the storage number: 5000 against three
         // command lines.
         w.files["fig.fig"] = join({command(1, 1, 1), continuation("sub1.sub"),
                                    command(7, 2, 5000), continuation("r.dat"), command(0, 0, 0)});
       },
       "fig.fig", "record number 5000", 3},
      {"a database record number beyond the file",
       [](Watershed& w) { w.files["plant.dat"] = "99999 corn\n1\n2\n3\n4\n"; }, "plant.dat",
       "record number 99999 exceeds", 1},
      {"an unsafe configuration name", [](Watershed& w) { w.set_master(7, "/tmp/fig.fig"); },
       "file.cio", "run directory", 7},
      {"no configuration named", [](Watershed& w) { w.set_master(7, ""); }, "file.cio",
       "no routing configuration", 7},
      {"a configuration without its finish command",
       [](Watershed& w) { w.files["fig.fig"] = join({command(5, 1, 1)}); }, "fig.fig",
       "finish command", 1},
      {"an unreadable command code",
       [](Watershed& w) { w.files["fig.fig"] = join({pad("", 10) + "   1.5"}); }, "fig.fig",
       "command code", 1},
      {"a missing continuation line",
       [](Watershed& w) { w.files["fig.fig"] = join({command(2, 1, 1)}); }, "fig.fig",
       "continuation line", 1},
      {"a subbasin command naming no file",
       [](Watershed& w) {
         w.files["fig.fig"] = join({command(1, 1, 1), "", command(0, 0, 0)});
       },
       "fig.fig", "names no subbasin file", 2},
      {"a negative HRU count", [](Watershed& w) { w.files["sub2.sub"] = subbasin_file(-2, {}); },
       "sub2.sub", "negative", 55},
      {"fewer HRU lines than declared",
       [](Watershed& w) {
         w.files["sub1.sub"] =
             subbasin_file(3, {hru_line("a.mgt", "a.sol", ""), hru_line("b.mgt", "b.sol", "")});
       },
       "sub1.sub", "declares 3 HRUs but holds 2 HRU lines", 55},
      {"a blank soil name", [=](Watershed& w) { one_hru(w, hru_line("a.mgt", "", "")); }, "e.sub",
       "HRU 1 names no soil file", 64},
      {"a blank management name", [=](Watershed& w) { one_hru(w, hru_line("  ", "a.sol", "")); },
       "e.sub", "HRU 1 names no management file", 64},
      {"an unsafe soil name", [=](Watershed& w) { one_hru(w, hru_line("a.mgt", "../a.sol", "")); },
       "e.sub", "run directory", 64},
      {"an unsafe chemistry name",
       [=](Watershed& w) { one_hru(w, hru_line("a.mgt", "a.sol", "sub\\x.chm")); }, "e.sub",
       "run directory", 64},
      {"an unreadable landscape-unit code",
       [=](Watershed& w) { one_hru(w, hru_line("a.mgt", "a.sol", "").replace(104, 6, "  1x  ")); },
       "e.sub", "landscape-unit code", 64},
      {"a missing soil file", [=](Watershed& w) { one_hru(w, hru_line("a.mgt", "none.sol", "")); },
       "e.sub", "the soil file \"none.sol\" does not exist", 64},
      {"a missing management file",
       [=](Watershed& w) { one_hru(w, hru_line("none.mgt", "a.sol", "")); }, "e.sub",
       "the management file \"none.mgt\" does not exist", 64},
      {"a management file shorter than its header",
       [](Watershed& w) { w.files["b.mgt"] = "title\n1\n"; }, "b.mgt", "30 header lines", 0},
      {"a soil file without its depth line",
       [](Watershed& w) {
         // The file ends where the depth row should follow, so the last line read, 7, is reported.
         w.files["c.sol"] = join({"t", "t", "t", "t", "t", "t", "t"});
       },
       "c.sol", "layer depths", 7},
      {"a soil profile of 16 layers",
       [](Watershed& w) {
         std::vector<double> d;
         for (int k = 1; k <= 16; ++k) d.push_back(100.0 * k);
         w.files["c.sol"] = soil_file(d);
       },
       "c.sol", "more than 15 layers", 8},
      {"a soil profile without a layer", [](Watershed& w) { w.files["c.sol"] = soil_file({0.0}); },
       "c.sol", "no layer", 8},
      {"an unreadable depth",
       [](Watershed& w) {
         // The first field is a valid depth; the unreadable text after it therefore belongs to
         // layer 2.
         w.files["c.sol"] = soil_file_with_depth_row(depth_row({100}) + "  two");
       },
       "c.sol", "depth of layer 2", 8},
      {"a code-4 pesticide beyond the database",
       [](Watershed& w) { w.files["b.mgt"] = management_file({operation(4, 11)}); }, "b.mgt",
       "pesticide 11 is not in the pesticide database", 31},
      {"a code-15 pesticide beyond the database",
       [](Watershed& w) {
         w.files["b.mgt"] = management_file({operation(1, 1), operation(15, 12)});
       },
       "b.mgt", "pesticide 12", 32},
      {"a soil-chemistry pesticide beyond the database",
       [](Watershed& w) {
         w.files["c.chm"] = chemistry_file({"", "10 1 1", "40 1 1"});
       },
       "c.chm", "pesticide 40", 14},
      {"any pesticide when the database is empty", [](Watershed& w) { w.files["pest.dat"] = ""; },
       "a.mgt", "holds no pesticide", 32},
      {"a named septic database that is absent", [](Watershed& w) { w.set_master(78, "sep.dat"); },
       "file.cio", "\"sep.dat\" does not exist", 78},
      {"a septic database without its 4 title lines",
       [](Watershed& w) {
         w.set_master(78, "sep.dat");
         w.files["sep.dat"] = "t\nt\nt\n";
       },
       "sep.dat", "title lines", 3},
      {"a forecast file without its region count",
       [](Watershed& w) {
         w.set_master(45, "fcst.dat");
         w.files["fcst.dat"] = "title\nmany\n";
       },
       "fcst.dat", "number of regions", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScopedRunDirectory run(std::to_string(&c - cases.data()));
    Watershed w;
    c.change(w);
    // An empty list marks the case without a master file. It cannot go through w.scan(), because
    // write() would create an empty "file.cio".
    if (w.master.empty()) {
      try {
        scan_model_dimensions();  // no "file.cio" written
        ADD_FAILURE() << "the scan ended normally";
      } catch (const FatalError& e) {
        EXPECT_EQ(e.file(), "file.cio");
        EXPECT_FALSE(fs::exists("file.cio"));
      }
      continue;
    }
    std::set<std::string> written;
    expect_input_error(w, c.file, c.text, c.line);
    written.insert("file.cio");
    for (const auto& [name, text] : w.files) written.insert(name);
    // The expected set is built after the change was applied, so it includes files a case added; a
    // missing soil or management file must not appear just because the scan looked for it.
    EXPECT_EQ(run.files(), written);  // nothing created, also on the failing path
  }
}

TEST(SubDailySteps, StepsOfADayAndTheExtent) {
  struct Case {
    int step, option, per_day, extent;
  };
  // Hand values: 1440 / step in integer division; the extent one more, 2 for no step.
  for (const Case& c :
       {Case{60, 2, 24, 25}, Case{60, 0, 24, 25}, Case{0, 0, 0, 2}, Case{-5, 3, 0, 2},
        Case{2000, 0, 0, 1}, Case{1440, 3, 1, 2}, Case{7, 0, 205, 206}, Case{1, 3, 1440, 1441},
        Case{120, 1, 12, 24}, Case{60, 1, 24, 25}, Case{30, 1, 48, 49}}) {
    SCOPED_TRACE(::testing::Message() << "step " << c.step << ", option " << c.option);
    const SubDailySteps s = sub_daily_steps(c.step, c.option);
    EXPECT_EQ(s.per_day, c.per_day);
    EXPECT_EQ(s.extent, c.extent);
    // Holds for the cases without a step too, so an index equal to the step count stays inside an
    // array of this extent counted from 0.
    EXPECT_GT(s.extent, s.per_day);
  }
}

TEST(SubDailySteps, StepLengthsThatTileTheDay) {
  // Each divides 1440 without remainder; 90, for instance, gives 16 steps, and 1440 is a single
  // step for the day.
  for (int step : {1, 5, 15, 30, 60, 90, 720, 1440})
    EXPECT_NO_THROW(check_step_minutes(step, "f", 3));
  // 0 and -1 are no step at all and 1441 exceeds the day. The others leave a remainder: 7 leaves
  // 5, 50 leaves 40 and 1000 leaves 440.
  for (int step : {0, -1, 1441, 7, 50, 1000}) {
    try {
      check_step_minutes(step, "file.cio", 15);
      ADD_FAILURE() << step << " was accepted";
    } catch (const FatalError& e) {
      // The file and line handed in must come back unchanged in the error, since the check itself
      // reads no file.
      EXPECT_EQ(e.file(), "file.cio");
      EXPECT_EQ(e.line(), 15);
    }
  }
}

TEST(GaugeCounts, Defaults) {
  struct Case {
    int files, gauges, per_file, expect_gauges, expect_per_file;
  };
  // A per-file count of 0 becomes 10, and a gauge count of 0 or less becomes files x per-file: 4 x
  // 3 = 12. A given count of 5 is kept. 100000 x 100000 does not fit in 32 bits and is held at
  // INT32_MAX instead of wrapping.
  for (const Case& c :
       {Case{3, 0, 0, 30, 10}, Case{2, 0, 0, 20, 10}, Case{1, 5, 0, 5, 10}, Case{4, -1, 3, 12, 3},
        Case{0, 0, 0, 0, 10}, Case{100000, 0, 100000, INT32_MAX, 100000}}) {
    const GaugeCounts g = gauge_counts_with_defaults(c.files, c.gauges, c.per_file);
    EXPECT_EQ(g.gauges, c.expect_gauges);
    EXPECT_EQ(g.gauges_per_file, c.expect_per_file);
  }
}

TEST(SoilLayerCount, DepthRows) {
  struct Case {
    const char* label;
    std::string row;
    int layers;  // 0: an input error
    float first_depth;
  };
  std::vector<double> fifteen;
  for (int k = 1; k <= 15; ++k) fifteen.push_back(100.0 * k);
  // A depth of 0 after the first layer ends the profile, as does a blank field, but a first depth
  // of 0 is an error. The field 15000 has no decimal point, so its last two digits are decimals:
  // 150.00.
  const std::vector<Case> cases = {
      {"150, 450, 0.001, 900", depth_row({150, 450, 0.001, 900}), 2, 150.0f},
      {"three depths and the rest blank", depth_row({150, 450, 900}), 3, 150.0f},
      {"two implied decimals", pad("", 27) + "       15000", 1, 150.0f},
      {"fifteen layers", depth_row(fifteen), 15, 100.0f},
      {"a zero ends the layers, what follows is not read", depth_row({200, 0}) + "  junk", 1,
       200.0f},
      {"sixteen layers", depth_row(fifteen) + "     1600.00", 0, 0.0f},
      {"a first depth of 0", depth_row({0, 300}), 0, 0.0f},
      {"a blank depth row", "", 0, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    InputFile soil;
    soil.open_text("x.sol", c.row + "\n");
    // Zero-filled for each case, so a depth left by an earlier case cannot satisfy the check of
    // depth[0].
    std::array<float, soil_file_max_layers> depth{};
    if (c.layers == 0) {
      EXPECT_THROW(read_soil_layer_depths(soil, depth), FatalError);
      continue;
    }
    EXPECT_EQ(read_soil_layer_depths(soil, depth), c.layers);
    EXPECT_EQ(depth[0], c.first_depth);
  }
}

TEST(InputFileName, LowerCasedLeftAdjustedAndSafe) {
  // Blanks at both ends go, but a blank inside a name stays. An all-blank name returns an empty
  // string without an error, and the caller decides: the scan accepts that for chemistry and
  // refuses it for soil.
  EXPECT_EQ(input_file_name("  SOIL.Sol   ", "a.sub", 64, input_kind::soil), "soil.sol");
  EXPECT_EQ(input_file_name("             ", "a.sub", 64, input_kind::soil), "");
  EXPECT_EQ(input_file_name("A B.txt", "a.sub", 64, input_kind::soil), "a b.txt");
  // Both kinds of slash and the parent directory are refused, so an accepted name can refer only
  // to an entry of the run directory itself.
  for (const char* unsafe : {"/etc/x", "..", "a/b", "c\\d", "../up"})
    EXPECT_THROW(input_file_name(unsafe, "a.sub", 64, input_kind::soil), FatalError) << unsafe;
}

}  // namespace
}  // namespace velk
