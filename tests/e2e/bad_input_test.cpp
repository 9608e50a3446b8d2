// Bad input on a copy of the example watershed, as a user meets it: every case stops with
// status 1 and a message that begins with the name of the file at fault (and its line where one
// is known), leaves no "fin.fin" and changes no input file. Extreme but valid settings end
// normally.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

#include "e2e/e2e_support.hpp"

namespace velk_e2e {
namespace {

// Fixture for runs on damaged or unusual copies of the example. The tests edit files in the run
// directory through the inherited helpers, start the program and then look at its status, its
// error text and the files left behind. This class adds a way to record the whole directory for a
// later comparison and a generator for a measured evapotranspiration file.
class BadInput : public WatershedRun {
 protected:
  // Every file of the run directory with its contents.
  std::map<std::string, std::string> snapshot() const {
    // Keyed by bare file name, so a caller can reopen an entry with file(name) after a run and
    // compare the contents. The map holds copies of the texts, which is what lets it serve as the
    // state before the run.
    std::map<std::string, std::string> files;
    // The iterator does not descend into subdirectories; what is recorded is the top level of the
    // run directory at the moment of the call, so the moment of the call decides what counts as an
    // input.
    for (const auto& entry : fs::directory_iterator(run_dir()))
      files[entry.path().filename().string()] = read_text(entry.path());
    return files;
  }
  // Potential evapotranspiration read from "pet.pet": 2 mm every day of the run, but `text`
  // on record `record` (from 0).
  void use_pet_file(int record, const std::string& text) const {
    replace_line("basin.bsn", 11, "3");
    replace_line("basin.bsn", 12, "pet.pet");
    std::string pet = "Potential evapotranspiration (mm)\n";
    int k = 0;
    for (int year = 2001; year <= 2004; ++year) {
      // The plain division by 4 is enough for 2001 to 2004, where 2004 is the one leap year. The
      // file gets 3 x 365 + 366 = 1461 records, so k runs from 0 to 1460.
      const int days = year % 4 == 0 ? 366 : 365;
      for (int day = 1; day <= days; ++day, ++k) {
        char line[32];
        // Fixed columns: four for the year, three for the day of the year and five for the value,
        // as in "2001001  2.0". The width of 5 pads a shorter text but does not cut a longer one,
        // so a replacement text should have at most five characters to keep the columns.
        std::snprintf(line, sizeof line, "%04d%03d%5s\n", year, day, k == record ? text.c_str() : "  2.0");
        pet += line;
      }
    }
    write_file("pet.pet", pet);
  }
};

TEST_F(BadInput, StopsWithStatusOneNamingTheFileAndChangesNoInput) {
  // One way to break the example. The edit is a function so that it can be run later, on a fresh
  // copy, and the lambdas capture the helpers below by reference; that holds because the cases are
  // used inside this same test body.
  struct Case {
    const char* what;
    std::function<void()> break_input;
    const char* begins;  // the start of the message
  };
  // Three whole lines: the save command, the file it writes and a new finish line. Text put before
  // it must therefore have lost its own finish line.
  const std::string save_file_cio =
      "               9     5     1\n          file.cio\n               0\n";
  // A command and its file line put before the finish line, and the six title lines of a
  // point-load file.
  auto add_command = [&](const std::string& command, const std::string& name) {
    std::vector<std::string> fig = lines("watershed.fig");
    fig.pop_back();
    std::string text;
    for (const std::string& l : fig) text += l + "\n";
    write_file("watershed.fig", text + command + "\n          " + name + "\n               0\n");
  };
  const std::string titles = "point loads\n\n\n\n\n\n";
  // A land-use update schedule of one update of the six HRUs' shares in file `name`, dated `year`.
  const auto add_update = [&](const std::string& name, int year, bool write_update) {
    // The schedule line is four fields of five columns, a blank and the file name. The buffer has
    // room for 21 characters, the name and the line end, so a name of more than 41 characters
    // would be cut short by snprintf.
    char line[64];
    std::snprintf(line, sizeof line, "%5d%5d%5d%5d %s\n", 1, 6, 1, year, name.c_str());
    write_file("lup.dat", line);
    // Without write_update the schedule names a file that is not created here. That serves the
    // case of a missing update file and the one dated 2099, where the name alone must make the
    // file count as an input. The shares add up to 1 over HRUs 1 to 3 (0.2 + 0.2 + 0.6) and over
    // HRUs 4 to 6 (0.5 + 0.3 + 0.2).
    if (write_update) write_file(name, "new shares\n1 0.2\n2 0.2\n3 0.6\n4 0.5\n5 0.3\n6 0.2\n");
  };
  // Command 9 writes its result to the file named on its second line, so giving it the name of an
  // input is the clash under test. The configuration is edited after the schedule in the cases
  // that use both, but they are separate files and the order does not matter.
  const auto save_over = [&](const std::string& name) { add_command("               9     5     1", name); };
  // Point loads of record 1 into storage 7, one row of 18 loads per period from 2001.
  const auto add_point_loads = [&](int code, int periods) {
    std::string text = titles;
    for (int k = 0; k < periods; ++k) {
      // Code 8 rows begin with the year and the others with month and year. For k = 46 the month
      // is 46 % 12 + 1 = 11 and the year 2001 + 46 / 12 = 2004, so 47 periods stop at November
      // 2004 and leave out the last month of the run.
      const std::string date = code == 8 ? std::to_string(2001 + k)
                                         : std::to_string(k % 12 + 1) + " " + std::to_string(2001 + k / 12);
      text += date + " 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
    }
    write_file("loads.dat", text);
    add_command("               " + std::to_string(code) + "     7     1", "loads.dat");
  };
  // The message is compared as a prefix, so an entry may stop before the allowed range or other
  // closing words. It must still hold the file name and the line, which depend on the layout of
  // the example: a line added to or taken from an example file shifts the numbers here. Numbers
  // appear as the program prints them, for instance 99999999 as 1e+08.
  const Case cases[] = {
      // Outputs that would destroy inputs.
      {"a save command over file.cio",
       [&] {
         std::vector<std::string> fig = lines("watershed.fig");
         fig.pop_back();  // the finish line
         std::string text;
         for (const std::string& l : fig) text += l + "\n";
         write_file("watershed.fig", text + save_file_cio);
       },
       "watershed.fig, line 13: the output file \"file.cio\" is an input"},
      // Inputs read on their own, missing files named where they are named, unread periods.
      {"a save command over a land-use update file",
       [&] { add_update("lu2002.dat", 2002, true); save_over("lu2002.dat"); },
       "watershed.fig, line 13: the output file \"lu2002.dat\" is an input"},
      {"a save command over an update dated after the run",
       [&] { add_update("lu2099.dat", 2099, false); save_over("lu2099.dat"); },
       "watershed.fig, line 13: the output file \"lu2099.dat\" is an input"},
      {"a save command over an update named in other case",
       [&] { add_update("LU2002.DAT", 2002, true); save_over("lu2002.dat"); },
       "watershed.fig, line 13: the output file \"lu2002.dat\" is an input"},
      {"99999999 weir sub-steps a day",
       [&] { write_file("res1.res", read_text(file("res1.res")) + "0\n0\n99999999\n"); },
       "res1.res, line 41: the weir sub-steps per day of 1e+08 is outside the allowed range"},
      // A million hectares over 10^4 m3: the rain on the surface law's area took the water
      // beyond float on hourly steps, stopping at a pesticide slot of the water-quality file.
      {"a principal spillway a micrometre deep",
       [&] {
         // The two values are plausible one by one and wrong only together: 1 x 10^4 m3 spread
         // over 10^6 ha, which is 10^10 m2, is 10^-6 m deep. The message therefore names both
         // lines, starting with the one of the area.
         replace_line("res1.res", 7, "1000000.0");
         replace_line("res1.res", 8, "1.0");
       },
       "res1.res, line 7: the principal spillway's volume of 1 x 10^4 m3 (line 8) over its area of 1e+06 ha (line 7)"},
      {"annual point loads that end before the last year", [&] { add_point_loads(8, 3); },
       "loads.dat, line 9: the file ends before the row of year 2004"},
      {"monthly point loads that end before the last month", [&] { add_point_loads(7, 47); },
       "loads.dat, line 53: the file ends before the row of month 12 of year 2004"},
      {"a missing weather-generator file", [&] { replace_line("sub1.sub", 12, "nowhere.wgn"); },
       "sub1.sub, line 12: the file \"nowhere.wgn\" does not exist"},
      {"a missing HRU file", [&] { replace_columns("sub1.sub", 64, 1, "nowhere.hru  "); },
       "sub1.sub, line 64: the file \"nowhere.hru\" does not exist"},
      {"a missing groundwater file", [&] { replace_columns("sub1.sub", 64, 53, "nowhere.gw   "); },
       "sub1.sub, line 64: the file \"nowhere.gw\" does not exist"},
      {"a missing precipitation file", [&] { replace_line("file.cio", 35, "nowhere.pcp"); },
       "file.cio, line 35: the file \"nowhere.pcp\" does not exist"},
      {"a missing land-use update file", [&] { add_update("nowhere.lu", 2002, false); },
       "lup.dat, line 1: the file \"nowhere.lu\" does not exist"},
      {"a temperature gauge beyond the temperature file's", [&] { replace_line("sub1.sub", 8, "2"); },
       "sub1.sub, line 8: the temperature record number 2 is out of range"},
      {"a missing reservoir file", [&] { replace_line("watershed.fig", 6, "          nores.res    res1.lwq"); },
       "watershed.fig, line 6: the reservoir file \"nores.res\" does not exist"},
      {"a reservoir command naming no reservoir file",
       [&] { replace_line("watershed.fig", 6, "                       res1.lwq"); },
       "watershed.fig, line 6: the command on line 5 names no file"},
      {"a save command over the precipitation records",
       [&] {
         // The same clash through command 14 instead of 9, so the check on output names has to
         // cover more than one kind of writing command. The input here is named in "file.cio" and
         // not in the configuration itself.
         std::vector<std::string> fig = lines("watershed.fig");
         fig.pop_back();
         std::string text;
         for (const std::string& l : fig) text += l + "\n";
         write_file("watershed.fig", text + "              14     5     2\n          precip.pcp\n               0\n");
       },
       "watershed.fig, line 13: the output file \"precip.pcp\" is an input"},
      // An urban type that the (empty) urban database does not hold.
      {"an empty urban database", [&] { write_file("urban.dat", ""); },
       "town.mgt, line 17: urban land type 1 is not in the urban database"},
      // Physically impossible parameters.
      {"a negative overland Manning's n", [&] { replace_line("crop1.hru", 5, "-0.1"); },
       "crop1.hru, line 5: Manning's n"},
      {"a fertilizer fraction of 1e38", [&] { replace_columns("fert.dat", 1, 14, "  1.0e38"); },
       "fert.dat, line 1: the mineral nitrogen fraction"},
      {"a biological mixing efficiency of 1e30", [&] { replace_line("cornsoy.mgt", 10, "1e30"); },
       "cornsoy.mgt, line 10: the biological mixing efficiency"},
      {"a deep share of transmission losses of 1e38", [&] { replace_line("basin.bsn", 65, "1e38"); },
       "basin.bsn, line 65: the share of transmission losses"},
      {"a negative subbasin area", [&] { replace_line("sub2.sub", 2, "-20.0"); },
       "sub2.sub, line 2: the subbasin area"},
      {"a huge monthly rainfall statistic", [&] { replace_columns("station.wgn", 9, 1, "  1e30"); },
       "station.wgn, line 9: the monthly precipitation"},
      {"a radiation use efficiency of 1e30",
       [&] { replace_line("plant.dat", 2, "1e30 0.5 5.2 0.16 0.06 0.52 0.93 0.72 2.4 1.8"); },
       "plant.dat, line 2: plant 1: the radiation use efficiency"},
      // Extents that would allocate without bound.
      {"a storage number of 999999", [&] { replace_line("watershed.fig", 9, "               5999999     3     6"); },
       "watershed.fig, line 9: the storage number 999999"},
      {"a million precipitation gauges", [&] { replace_line("file.cio", 19, "999999"); },
       "file.cio, line 19: the gauge count 999999"},
      // Messages that named no file or line.
      {"soil layers that do not deepen",
       [&] { replace_columns("siltloam.sol", 8, 34, "250.00      600.00      500.00     1600.00"); },
       "siltloam.sol, line 8: layer 3 ends at 500"},
      {"a blank reach file name", [&] { replace_line("watershed.fig", 8, "                       reach1.swq"); },
       "watershed.fig, line 8: the command on line 7 names no file"},
      {"a channel routing method of 2", [&] { replace_line("basin.bsn", 58, "2"); },
       "basin.bsn, line 58: the channel routing method"},
      {"a blank precipitation file name with measured rain", [&] { replace_line("file.cio", 35, ""); },
       "file.cio, line 35: precipitation file 1 has no name"},
      {"a NUL in the routing configuration name",
       [&] { replace_line("file.cio", 7, std::string("water\0shed.fig", 14)); },
       "file.cio, line 7: a file name holds the control character 0"},
      // Run settings accepted without a message before.
      {"a first day beyond the year", [&] { replace_line("file.cio", 10, "366"); },
       "file.cio, line 10: the first day of 366"},
      {"a last day of 367", [&] { replace_line("file.cio", 11, "367"); }, "file.cio, line 11: the last day"},
      {"a time step of 0 on sub-daily steps",
       [&] {
         replace_line("file.cio", 15, "0");
         replace_line("basin.bsn", 18, "3");
       },
       "file.cio, line 15"},
      {"a time step of 1441 minutes", [&] { replace_line("file.cio", 15, "1441"); }, "file.cio, line 15"},
      {"no years", [&] { replace_line("file.cio", 8, "0"); }, "file.cio, line 8"},
      {"a negative HRU count", [&] { replace_line("sub1.sub", 55, "-1"); }, "sub1.sub, line 55"},
      // Wrongly accepted inputs.
      {"reach 3 routed in a watershed of two subbasins",
       [&] { replace_line("watershed.fig", 10, "               2     5     3     4     2"); },
       "watershed.fig, line 10"},
      // Values outside their physical range, records missing from their database and update
      // lines that stand for another HRU.
      // A measured potential evapotranspiration of 1e30, or of -99 (the file has no missing mark).
      {"a measured evapotranspiration of 1e30", [&] { use_pet_file(40, "1.e30"); },
       "pet.pet, line 42: the potential evapotranspiration (mm) of 1e+30"},
      {"a measured evapotranspiration of -99", [&] { use_pet_file(3, "-99.0"); },
       "pet.pet, line 5: the potential evapotranspiration (mm) of -99"},
      // The fields of the issue that ran to NaN or to negative stores.
      {"a septic ammonium of 1e38", [&] { replace_columns("septic.dat", 6, 37, "   1.e38"); },
       "septic.dat, line 6: the ammonium (mg/L) of 1e+38"},
      {"a septic effluent flow of -1e30", [&] { replace_columns("septic.dat", 6, 5, "  -1.e30"); },
       "septic.dat, line 6: the effluent flow (m3/person/day) of -1e+30"},
      {"a rainfall nitrate of 1e38", [&] { replace_line("basin.bsn", 26, "1e38"); },
       "basin.bsn, line 26: the nitrate concentration of rainfall (mg/L) of 1e+38"},
      {"a phosphorus availability index of 1", [&] { replace_line("basin.bsn", 33, "1.0"); },
       "basin.bsn, line 33: the phosphorus availability index of 1"},
      {"a nitrogen fixation weight of 1e38", [&] { replace_line("basin.bsn", 88, "1e38"); },
       "basin.bsn, line 88: the weight of limited nitrogen fixation of 1e+38"},
      {"a baseflow distribution factor of 2 on hourly steps",
       [&] {
         // The factor is set after the switch so that nothing the switch writes can replace it.
         // The value 2 lies just outside the range of 0 to 1 that the message quotes.
         switch_to_subdaily_steps();
         replace_line("basin.bsn", 105, "2.0");
       },
       "basin.bsn, line 105: the baseflow distribution factor of 2 is outside the allowed range (0..1)"},
      {"a pond volume of 1e38", [&] { replace_line("sub1.pnd", 5, "1e38"); },
       "sub1.pnd, line 5: the volume at the lower level (10^4 m3) of 1e+38"},
      {"a pond settling rate of -1e30", [&] { replace_line("sub1.pnd", 15, "-1e30"); },
       "sub1.pnd, line 15: a settling rate (m/year) of -1e+30"},
      {"a pond chlorophyll-a coefficient of 1e38", [&] { replace_line("sub1.pnd", 19, "1e38"); },
       "sub1.pnd, line 19: the chlorophyll-a coefficient of 1e+38"},
      {"a measured maximum temperature of 1e5", [&] { replace_columns("temp.tmp", 5, 8, "1.0e5"); },
       "temp.tmp, line 5: the temperature (deg C) of 100000"},
      {"a measured precipitation of 1e30", [&] { replace_columns("precip.pcp", 6, 8, "1.e30"); },
       "precip.pcp, line 6: the precipitation (mm) of 1e+30"},
      {"a channel sediment exponent of 1e30", [&] { replace_line("basin.bsn", 24, "1e30"); },
       "basin.bsn, line 24: the channel sediment exponent of 1e+30"},
      {"a lake nitrogen settling rate of 1e30", [&] { replace_line("res1.lwq", 8, "1e30"); },
       "res1.lwq, line 8: the nitrogen settling rate (m/year) of 1e+30"},
      {"a lake Secchi coefficient of 1e38", [&] { replace_line("res1.lwq", 10, "1e38"); },
       "res1.lwq, line 10: the Secchi depth coefficient of 1e+38"},
      {"a negative initial mineral phosphorus", [&] { replace_line("res1.lwq", 12, "-1e30"); },
       "res1.lwq, line 12: the initial nutrient concentration (mg/L) of -1e+30"},
      {"an initial organic nitrogen of 1e38", [&] { replace_line("res1.lwq", 13, "1e38"); },
       "res1.lwq, line 13: the initial nutrient concentration (mg/L) of 1e+38"},
      {"a negative equilibrium sediment concentration", [&] { replace_line("res1.res", 11, "-0.5"); },
       "res1.res, line 11: the equilibrium sediment concentration (mg/L) of -0.5"},
      {"a reservoir bottom conductivity of 1e30", [&] { replace_line("res1.res", 13, "1e30"); },
       "res1.res, line 13: the bottom hydraulic conductivity (mm/hr) of 1e+30"},
      {"a reservoir withdrawal of 1e30", [&] { replace_line("res1.res", 34, "1e30 0 0 0 0 0"); },
       "res1.res, line 34: the daily withdrawal (10^4 m3) of 1e+30"},
      {"a weir factor of 1e30",
       [&] {
         replace_line("res1.res", 14, "5");
         std::string res = read_text(file("res1.res"));
         write_file("res1.res", res + "0.0\n1.0\n4\n1e30\n1.0\n1.0\n0\n0.5\n0.1\n");
       },
       "res1.res, line 42: weir factor 1 of 1e+30"},
      {"a route bypassing 1.5 of its inflow", [&] { replace_columns("watershed.fig", 7, 41, "  1.50"); },
       "watershed.fig, line 7: the share of the inflow that bypasses the reach of 1.5"},
      {"a constant point load of 1e20",
       [&] {
         add_command("              11     7     1", "const.dat");
         write_file("const.dat", titles + "1e20 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n");
       },
       "const.dat, line 7: a load (a day's amount) of 1e+20"},
      {"an annual point load of -1e20",
       [&] {
         // The file holds the row of 2001 alone although the run goes on to 2004. The expected
         // message is about the load, so a bad value has to be reported ahead of the missing
         // years.
         add_command("               8     7     1", "annual.dat");
         write_file("annual.dat", titles + "2001 0 -1e20 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n");
       },
       "annual.dat, line 7: a load (a day's amount) of -1e+20"},
      {"a monthly point load of 1e30",
       [&] {
         // A monthly row starts with month and year. As in the annual case, the value must be
         // reported before the end of the file is, since just January 2001 is present.
         add_command("               7     7     1", "monthly.dat");
         write_file("monthly.dat", titles + "1 2001 0 0 0 0 1e30 0 0 0 0 0 0 0 0 0 0 0 0 0\n");
       },
       "monthly.dat, line 7: a load (a day's amount) of 1e+30"},
      {"a daily point load of 1e20 bacteria and more",
       [&] {
         // Code 10 rows start with the day and the year. The large value is the 14th of the 18
         // loads, so the limit must also hold for fields far along the row, here a bacteria count.
         add_command("              10     7     1", "daily.dat");
         write_file("daily.dat", titles + "1 2001 0 0 0 0 0 0 0 0 0 0 0 0 0 1e20 0 0 0 0\n");
       },
       "daily.dat, line 7: a load (a day's amount) of 1e+20"},
      {"a precipitation change of 1e10 %", [&] { replace_line("sub1.sub", 39, "  1.0e10"); },
       "sub1.sub, line 39: a precipitation change (%) of 1e+10"},
      {"a soil layer ending at 1e38 mm", [&] { replace_columns("siltloam.sol", 8, 64, "      1.0e38"); },
       "siltloam.sol, line 8: a layer depth (mm) of 1e+38"},
      {"a chlorophyll-a factor of the runoff of 1e38", [&] { replace_line("basin.wwq", 21, "1e38"); },
       "basin.wwq, line 21: the chlorophyll-a factor of the runoff of 1e+38"},
      {"1e30 persons served by a septic system", [&] { replace_line("town.sep", 5, "1e30"); },
       "town.sep, line 5: the persons served of 1e+30"},
      {"a fertilizer missing from its database",
       [&] {
         // The database stays readable but lacks record 2. The fault shows up where the record is
         // used, so the message names the management file and the line of the fertilizer
         // operation, not "fert.dat".
         std::vector<std::string> fert = lines("fert.dat");
         fert.erase(fert.begin() + 1);  // record 2
         std::string text;
         for (const std::string& l : fert) text += l + "\n";
         write_file("fert.dat", text);
       },
       "cornsoy.mgt, line 39: fertilizer 2 is not in the fertilizer database"},
      {"a septic type missing from its database",
       [&] {
         std::string text = read_text(file("septic.dat"));
         // The old and new texts are both 8 characters long, so the fixed columns that follow stay
         // in place. If the example no longer held this text, find would return npos and replace
         // would throw, which fails the test instead of leaving the case without effect.
         text.replace(text.find("  1 CONV"), 8, "  3 CONV");  // the database holds type 3 alone
         write_file("septic.dat", text);
         // Type 2 is within reach of a normal code but absent from the database, which now holds
         // 3. The message belongs to the file that asks for the type.
         replace_line("town.sep", 2, "2");
       },
       "town.sep, line 2: septic system type 2 is not in the septic database"},
      {"a land-use update line labelled for another HRU",
       [&] {
         // The schedule has one update, dated July 2002, followed by a line of zeros. It is
         // written out here instead of through add_update because the contents of the share file
         // are what is being broken.
         write_file("lup.dat", "    1    7    1 2002 lu2002.dat\n    0    0    0    0\n");
         write_file("lu2002.dat", "shares from July 2002\n1 0.30\n2 0.38\n4 0.32\n4 0.48\n5 0.28\n6 0.24\n");
       },
       "lu2002.dat, line 4: the line of HRU 3 is labelled 4"},
      {"a negative land-use share",
       [&] {
         write_file("lup.dat", "    1    7    1 2002 lu2002.dat\n    0    0    0    0\n");
         write_file("lu2002.dat", "shares from July 2002\n1 0.30\n2 -0.38\n3 0.32\n4 0.48\n5 0.28\n6 0.24\n");
       },
       "lu2002.dat, line 3: HRU 2: the share -0.38 of its subbasin is outside 0..1"},
      {"a basin file that ends after line 107",
       [&] {
         std::vector<std::string> bsn = lines("basin.bsn");
         bsn.resize(107);
         std::string text;
         for (const std::string& l : bsn) text += l + "\n";
         write_file("basin.bsn", text);
       },
       "basin.bsn, line 107: the file ends before the line of excluded urban codes"},
      // Transfers whose water would go nowhere: no reach 7; the reservoir's storage 6 written
      // without the reservoir kind names a reach 6 that does not exist.
      {"half of reach 1 sent to reach 7",
       [&] {
         replace_line("watershed.fig", 12,
                      "               4     0     1     0     7 0.500        1  1\n"
                      "             1  12   3\n               0");
       },
       "watershed.fig, line 12: the transfer sends water to reach 7, but no route command"},
      {"half of reach 1 sent to storage 6 without the reservoir kind",
       [&] {
         // This differs from the case above in the destination number alone. Storage 6 does exist,
         // so the case shows that the number is looked up among the reaches unless the transfer
         // says otherwise.
         replace_line("watershed.fig", 12,
                      "               4     0     1     0     6 0.500        1  1\n"
                      "             1  12   3\n               0");
       },
       "watershed.fig, line 12: the transfer sends water to reach 6, but no route command"},
      // Integer codes and counts outside the values their file allows.
      {"a print code of 99", [&] { replace_line("file.cio", 59, "99"); },
       "file.cio, line 59: the print code 99 is not one of the allowed values (0, 1, 2 or 3)"},
      {"a print code of -1", [&] { replace_line("file.cio", 59, "-1"); },
       "file.cio, line 59: the print code -1 is not one of the allowed values"},
      {"a precipitation source of 3", [&] { replace_line("file.cio", 14, "3"); },
       "file.cio, line 14: the precipitation source 3 is not one of the allowed values (1 or 2)"},
      {"no precipitation file with measured rain", [&] { replace_line("file.cio", 18, "0"); },
       "file.cio, line 18: the number of precipitation files 0 is not one of the allowed values (1..18)"},
      {"measured radiation from -1 gauges",
       [&] { replace_line("file.cio", 25, "1"); replace_line("file.cio", 26, "-1"); },
       "file.cio, line 26: the number of solar radiation gauges -1 is not one of the allowed values (at least 1)"},
      {"a run mode of 7", [&] { replace_line("file.cio", 55, "7"); },
       "file.cio, line 55: the run mode 7 is not one of the allowed values (0, 1 or 2)"},
      {"a management operation code of 99", [&] { replace_columns("cornsoy.mgt", 34, 17, "99"); },
       "cornsoy.mgt, line 34: the operation code 99 is not one of the allowed values (0..17)"},
      {"a management operation on 31 April", [&] { replace_columns("cornsoy.mgt", 31, 5, "31"); },
       "cornsoy.mgt, line 31: the day of the month 31 is not one of the allowed values (1..30)"},
      {"a septic status of 9", [&] { replace_line("town.sep", 4, "9"); },
       "town.sep, line 4: the septic system status 9 is not one of the allowed values (0, 1 or 2)"},
      {"a reservoir starting in month 99999999", [&] { replace_line("res1.res", 3, "99999999"); },
       "res1.res, line 3: the month operation starts 99999999 is not one of the allowed values (0..12)"},
      {"a flood season ending in month 99999999", [&] { replace_line("res1.res", 26, "99999999"); },
       "res1.res, line 26: the last month of the flood season 99999999 is not one of the allowed values"},
      {"99999999 days to reach the target storage", [&] { replace_line("res1.res", 27, "99999999"); },
       "res1.res, line 27: the days to reach the target storage 99999999 is not one of the allowed values (at most 366)"},
      {"a lake settling season from month 13", [&] { replace_line("res1.lwq", 3, "13"); },
       "res1.lwq, line 3: the first month of the settling season 13 is not one of the allowed values (0..12)"},
      {"a pond flood season ending in month 13", [&] { replace_line("sub1.pnd", 12, "13"); },
       "sub1.pnd, line 12: the last month of the flood season 13 is not one of the allowed values (0..12)"},
      {"a plant class of 9", [&] { replace_line("plant.dat", 1, "1 CORN 9"); },
       "plant.dat, line 1: plant 1: the plant class 9 is not one of the allowed values (1..7)"},
      {"a curve number method of 3", [&] { replace_line("basin.bsn", 68, "3"); },
       "basin.bsn, line 68: the daily curve number method 3 is not one of the allowed values (0, 1 or 2)"},
      // Required files that do not exist, named where they are named.
      {"a missing basin file", [&] { replace_line("file.cio", 47, "nosuch.bsn"); },
       "file.cio, line 47: the file \"nosuch.bsn\" does not exist"},
      {"a missing deposition file", [&] { replace_line("file.cio", 73, "nosuch.dep"); },
       "file.cio, line 73: the file \"nosuch.dep\" does not exist"},
      {"a missing septic database", [&] { replace_line("file.cio", 78, "nosuch.dat"); },
       "file.cio, line 78: the file \"nosuch.dat\" does not exist"},
      {"a missing forecast file", [&] { replace_line("file.cio", 45, "nosuch.fcs"); },
       "file.cio, line 45: the file \"nosuch.fcs\" does not exist"},
      {"a missing daily record file (code 6)", [&] { add_command("               6     7     1", "nosuch.rec"); },
       "watershed.fig, line 13: the file \"nosuch.rec\" does not exist"},
      {"a missing monthly record file (code 7)", [&] { add_command("               7     7     1", "nosuch.rec"); },
       "watershed.fig, line 13: the file \"nosuch.rec\" does not exist"},
      {"a missing annual record file (code 8)", [&] { add_command("               8     7     1", "nosuch.rec"); },
       "watershed.fig, line 13: the file \"nosuch.rec\" does not exist"},
      {"a missing daily record file (code 10)", [&] { add_command("              10     7     1", "nosuch.rec"); },
       "watershed.fig, line 13: the file \"nosuch.rec\" does not exist"},
      {"a missing constant record file (code 11)", [&] { add_command("              11     7     1", "nosuch.rec"); },
       "watershed.fig, line 13: the file \"nosuch.rec\" does not exist"},
      {"a missing sub-daily record file (code 13)", [&] { add_command("              13     7     1", "nosuch.rec"); },
       "watershed.fig, line 13: the file \"nosuch.rec\" does not exist"},
      // A pesticide applied that its database does not hold.
      {"pesticide record 1 renumbered", [&] { replace_columns("pest.dat", 1, 1, "  3"); },
       "cornsoy.mgt, line 34: pesticide 1 is not in the pesticide database"},
      {"pesticide record 1 without its name", [&] { replace_columns("pest.dat", 1, 4, "                 "); },
       "cornsoy.mgt, line 34: pesticide 1 is not in the pesticide database"},
      // A subbasin read twice would run its second HRUs twice a day and its first never.
      {"subbasin 1 read twice",
       [&] { replace_line("watershed.fig", 3, "               1     2     1     0     0              2"); },
       "watershed.fig, line 3: subbasin 1 is read a second time; line 1 reads it already"},
      // Transfers that would count water twice or replace each other's rule.
      {"a transfer after the add that reads its source",
       [&] {
         replace_line("watershed.fig", 12,
                      "               4     0     1     0     2 0.500        1  1\n"
                      "             1  12   3\n               0");
       },
       "watershed.fig, line 12: the transfer cuts storage 3, which the command on line 9 has already read"},
      {"a transfer after reach 1's route that read its inflow",
       [&] {
         replace_line("watershed.fig", 8,
                      lines("watershed.fig")[7] +
                          "\n               4     0     1     0     2 0.500        1  1\n             1  12   1");
       },
       "watershed.fig, line 9: the transfer cuts storage 1, which the command on line 7 has already read"},
      {"two transfers on one rule row",
       [&] {
         // A transfer takes two lines. Both copies cut storage 3 before the add reads it, so the
         // order is valid and the repeated rule row is what remains to be refused.
         const std::string transfer = "               4     0     1     0     2 0.100        1  1\n"
                                      "             1  12   3";
         replace_line("watershed.fig", 8, lines("watershed.fig")[7] + "\n" + transfer + "\n" + transfer);
       },
       "watershed.fig, line 11: the transfer uses rule row 1, which the transfer on line 9 uses already"},
  };
  for (const Case& c : cases) {
    // Names the case in any failure reported below, since all cases share the same checks.
    SCOPED_TRACE(c.what);
    // A fresh copy for each case keeps the edits from adding up; the line numbers in the expected
    // messages count from the unedited example.
    copy_example();
    c.break_input();
    // Taken after the edit and before "fin.fin" is written. The broken inputs are therefore the
    // state to be preserved, and "fin.fin", which the run has to remove, is not among the files
    // that must stay the same.
    const std::map<std::string, std::string> before = snapshot();
    // Without this stale marker the later check could pass merely because the run wrote none. With
    // it, the failing run has to delete the old one, or a user would take the earlier success for
    // this run's.
    write_file("fin.fin", " Execution successful\n");  // left by an earlier run
    const RunResult r = run();
    EXPECT_EQ(r.status, 1);
    // The last line of the error output is taken, so other output may come before the message, but
    // nothing may follow it.
    const std::string message = last_line(r.error);
    // A search with rfind from position 0 can match at index 0 and nowhere else, so this tests for
    // a prefix. The whole message is printed on failure.
    EXPECT_EQ(message.rfind(c.begins, 0), 0u) << message;
    EXPECT_FALSE(fs::exists(file("fin.fin")));
    // Goes through the files present before the run, so a file the run created is not a fault,
    // while an input that was emptied, rewritten or deleted is. This is what catches a save
    // command that opened its output before the check.
    for (const auto& [name, text] : before)
      EXPECT_EQ(read_text(file(name)), text) << name << " changed";
  }
}

// The counterpart of the test above: it guards the range checks against becoming too strict. A
// limit tightened past one of these values makes the run stop and the case fail.
TEST_F(BadInput, ExtremeButValidSettingsEndNormally) {
  struct Case {
    // There is no expected message here, since each change must be accepted; the label serves the
    // failure trace.
    const char* what;
    std::function<void()> change;
  };
  // The cases with several edits combine a setting with the option that makes it matter, or that
  // makes it not matter. The cycle count in the first one is 2^31 - 1, the largest value of a
  // signed 32-bit integer.
  const Case cases[] = {
      {"the largest random-generator cycle count", [&] { replace_line("file.cio", 13, "2147483647"); }},
      // Bounds widened in the range review: a clogging coefficient of 3000 clogs the town's
      // biozone sooner and the run goes on; a Muskingum X of 0.8 routes poorly but finitely.
      {"a septic clogging coefficient of 3000", [&] { replace_line("town.sep", 15, "3000.0"); }},
      {"a Muskingum X of 0.8",
       [&] {
         replace_line("basin.bsn", 58, "1");
         replace_line("basin.bsn", 61, "0.8");
       }},
      {"a measured evapotranspiration of 0 and of 99.9 mm", [&] {
         use_pet_file(0, "  0.0");
         replace_line("pet.pet", 3, "2001002 99.9");
       }},
      {"a measured wind gauge without its file under an evapotranspiration method without wind",
       [&] {
         // Method 0 needs no wind. The following lines still declare measured wind and name
         // "wind.wnd", which this case does not create, so the run must not demand a file that it
         // has no use for.
         replace_line("basin.bsn", 11, "0");
         replace_line("file.cio", 29, "1");
         replace_line("file.cio", 30, "1");
         replace_line("file.cio", 44, "wind.wnd");
       }},
      {"a wind gauge of 0 where no wind is read",
       [&] {
         // The same setting as the case before, repeated because each case starts from a new copy
         // of the example.
         replace_line("basin.bsn", 11, "0");
         replace_line("file.cio", 29, "1");
         replace_line("file.cio", 30, "1");
         replace_line("file.cio", 44, "wind.wnd");
         // A gauge number of 0 points to no record. It has to pass here because the number is not
         // used when no wind is read, so a range check on it must depend on the method.
         replace_line("sub1.sub", 11, "0");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    copy_example();
    c.change();
    const RunResult r = run();
    // The error text is attached so that a refusal shows which limit was hit.
    EXPECT_EQ(r.status, 0) << r.error;
    EXPECT_TRUE(fs::exists(file("fin.fin")));
  }
}

// Sums of reach r's day lines in "output.rch" of the columns `labels`, with their rounding bound.
std::vector<Printed> reach_column_sums(const std::vector<std::string>& rch, int r,
                                       const std::vector<std::string>& labels) {
  // The column names are on the last of the header lines, which is index kHeaderLines - 1. Looking
  // columns up by name keeps the sums right if columns are reordered, as long as they start at 38
  // and are 12 wide.
  const std::vector<std::string> heading = labels_at(rch.at(kHeaderLines - 1), 38, 12, 40);
  std::vector<Printed> sums(labels.size());
  for (std::size_t i = kHeaderLines; i < rch.size(); ++i) {
    // The file mixes the lines of several reaches; the number in the four columns from 7 tells
    // them apart.
    if (integer(field(rch[i], 7, 4)) != r) continue;
    for (std::size_t k = 0; k < labels.size(); ++k) {
      const auto c = static_cast<std::size_t>(std::find(heading.begin(), heading.end(), labels[k]) - heading.begin());
      // An unknown label makes find return the end, so c equals the number of headings and the
      // check fails with the label's name. It does not leave the function, because the fatal
      // assertions of GoogleTest need a function that returns void.
      EXPECT_LT(c, heading.size()) << labels[k];
      // Column c starts at 38 + 12 x c, so the third one, c = 2, starts at 62.
      const Printed v = printed(field(rch[i], 38 + 12 * static_cast<int>(c), 12));
      sums[k].value += v.value;
      // Each printed value may be off by half a unit of its last digit, and in the worst case
      // these errors all point the same way. The bound of a sum is thus the sum of the bounds:
      // three values good to 0.005 give 0.015.
      sums[k].half_unit += v.half_unit;
    }
  }
  return sums;
}

// Files that the run may do without run to the end with a note in "input.std" naming the file.
// Half of subbasin 1's water, cut from its storage 1 before reach 1 routes it, goes to reach 2:
// reach 1 takes in half of what it takes in the plain run, and the outlet carries the plain run's
// water give or take what reach 1 loses on the way (by day and on hourly steps); no transfer note.
TEST_F(BadInput, OptionalFilesAreNotedAndAnInflowCutBeforeItsRouteReachesTheOutlet) {
  for (bool hourly : {false, true}) {
    SCOPED_TRACE(hourly ? "hourly" : "daily");
    // Indexed by cut: element 0 belongs to the plain run and element 1 to the run with the
    // transfer. They are declared inside the outer loop so that daily and hourly results are not
    // compared with each other.
    std::vector<Printed> reach1[2], outlet[2];
    for (int cut : {0, 1}) {
      copy_example();
      if (hourly) switch_to_subdaily_steps();
      if (cut == 1) {
        replace_line("watershed.fig", 8, "          reach1.rte   nosuch.swq");
        replace_line("basin.bsn", 64, "nosuch.wwq");
        replace_line("watershed.fig", 6,
                     lines("watershed.fig")[5] +
                         "\n               4     0     1     0     2 0.500        1  1\n             1  12   1");
      }
      const RunResult r = run();
      // Fatal, unlike most checks here, because the lines below read "output.rch" and would report
      // misleading differences after a failed run.
      ASSERT_EQ(r.status, 0) << r.error;
      const std::vector<std::string> rch = lines("output.rch");
      reach1[cut] = reach_column_sums(rch, 1, {"FLOW_INcms", "FLOW_OUTcms"});
      outlet[cut] = reach_column_sums(rch, 2, {"FLOW_OUTcms"});
      // The notes concern names that are put in for the cut run, so the plain run has nothing more
      // to check.
      if (cut == 0) continue;
      const std::string summary = read_text(file("input.std"));
      for (const char* note : {"nosuch.swq: the file does not exist and is read as an empty file",
                               "nosuch.wwq: the file does not exist and is read as an empty file"})
        EXPECT_NE(summary.find(note), std::string::npos) << note;
      // Any remark on the transfer would contain these words, as the messages of the first test
      // do. Their absence shows that the transfer was taken as it stands.
      EXPECT_EQ(summary.find("the transfer"), std::string::npos) << summary;
    }
    // The tolerance joins the rounding bounds of both sums with a ten-thousandth of the plain
    // inflow. The plain bound is used whole, although halving the value would halve it as well,
    // which errs on the wide side.
    EXPECT_NEAR(reach1[1][0].value, 0.5 * reach1[0][0].value,
                reach1[1][0].half_unit + reach1[0][0].half_unit + 1e-4 * reach1[0][0].value);
    // Inflow minus outflow of reach 1 in the plain run, summed over the days. Water sent past the
    // reach escapes some of this loss, so the outlet may differ by up to that amount: with 100 in
    // and 90 out, by 10.
    const double plain_loss = reach1[0][0].value - reach1[0][1].value;
    // The loss serves as a tolerance below. If it were zero or negative, the comparison would be
    // too tight or could not be met, so that is reported here on its own.
    EXPECT_GT(plain_loss, 0.0);
    // If the moved half were lost or counted twice, the outlet would be off by about half of reach
    // 1's inflow, which exceeds this tolerance as long as the loss is a small part of that inflow.
    EXPECT_NEAR(outlet[1][0].value, outlet[0][0].value,
                plain_loss + outlet[0][0].half_unit + outlet[1][0].half_unit);
  }
}

}  // namespace
}  // namespace velk_e2e
