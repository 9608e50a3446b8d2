// The routing configuration reader: the command table, the files its commands open, the storage
// areas, and the stop on object numbers outside their tables.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "input/input.hpp"
#include "input/hru_files.hpp"

namespace velk {
namespace {

using testing::expect_fatal;

// A command line of the normal layout: free text in columns 1-10, then the fixed fields.
std::string command(int code, int out, int n1 = 0, int n2 = 0, int n3 = 0, const char* real = "",
                    int n4 = 0, int n5 = 0, const char* flags = "") {
  char buf[160];
  std::snprintf(buf, sizeof buf, "%-10s%6d%6d%6d%6d%6d%6s%9d%3d%s\n", "cmd", code, out, n1, n2, n3,
                real, n4, n5, flags);
  return buf;
}
// A continuation line naming one or two files.
std::string names(const char* first, const char* second = "") {
  char buf[80];
  std::snprintf(buf, sizeof buf, "          %-13s%-13s\n", first, second);
  return buf;
}

class RoutingConfiguration : public testing::ReaderTest {
 protected:
  // Room for the HRUs, soils and schedules of the subbasin files that the commands name.
  void SetUp() override {
    ReaderTest::SetUp();
    soil_layer_dim = 19;
    plant_db_dim = 60;
    pesticide_db_dim = 8;
    pesticide_used_dim = 3;
    mgt_op_dim = 6;
    rotation_dim = 3;
    climate_gage_dim = 2;
    allocate_model_arrays();
    for (int r = 1; r <= 9; ++r) random_stream_of_role(r) = r;  // as the seeding leaves them
    current_year = 1990;
    year_count = 2;
    first_day = 1;
  }
  // Subbasin file `name` of `area` km2 with `hrus` HRUs, and the HRU files they name.
  static void write_subbasin(const std::string& name, const char* area, int hrus) {
    write("w.wgn", testing::Weather().text());
    write("h.hru", testing::general_text(1.0 / hrus, 50, 0.05));
    write("h.mgt", testing::management_header());
    write("h.sol", testing::Soil().text());
    write("h.chm", "");
    write("h.gw", testing::groundwater_text({10, 1000, 31, 0.048, 0, 0.02, 0, 0}));
    testing::Subbasin sub;
    sub.set(2, area);
    sub.hrus.assign(static_cast<std::size_t>(hrus), testing::HruLine());
    write(name, sub.text());
  }
  void read_config(const std::string& text) {
    write("fig.fig", text);
    open_input(FileKey{102}, "fig.fig", false);
    read_watershed_routing_config();
  }
};

TEST_F(RoutingConfiguration, StoresCommandsOpensFilesAndSumsAreas) {
  open_summary();
  run_title = "Ttl1Ttl2Ttl3Ttl4";
  first_day = 60;  // 1990 is a common year: March 1
  write_subbasin("sub1.sub", "10.0", 2);
  write_subbasin("sub2.sub", "20.0", 3);
  route_impervious_area(1) = 1.0f;
  route_impervious_area(2) = 2.0f;
  const std::string titles = "t1\nt2\nt3\nt4\nt5\nt6\nfirst record\n";
  const std::string channel = "reach\n12.5\n1.2\n0.004\n5.5\n0.045\n2.0\n0.5\n";
  write("r1.rte", channel);
  write("r2.rte", channel);
  write("rec6.dat", titles);
  // The 18 monthly loads of the two simulated years, 0 each.
  std::string monthly_loads = "1\n2\n3\n4\n5\n6\n";
  for (int y = 1990; y <= 1991; ++y)
    for (int m = 1; m <= 12; ++m)
      monthly_loads += std::to_string(m) + " " + std::to_string(y) + " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
  write("pt1.dat", monthly_loads);
  write("PT1.dat", "1\n2\n3\n4\n5\n6\n");
  write("abcdefghijk.x", "1\n2\n3\n4\n5\n6\n1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18\n");
  std::string cfg = "* watershed of two subbasins\n";
  cfg += command(1, 1, 1, 0, 0, "", 101) + names("sub1.sub");                           // line 2
  cfg += command(1, 2, 2, 0, 0, "", 202) + names("sub2.sub");                           // line 4
  cfg += command(2, 3, 1, 1, 0, "500", 0, 0, "  1  1  0") + names("r1.rte", "r1.swq");  // line 6
  cfg += command(5, 4, 3, 2);                                                           // line 8
  cfg += command(2, 5, 2, 4, 0, "0.25") + names("r2.rte", "r2.swq");                    // line 9
  cfg += command(7, 6, 1) + names("PT1.dat");                                           // line 11
  cfg += command(11, 7, 1) + names("abcdefghijk.x");                                    // line 13
  cfg += command(6, 8, 1) + names("rec6.dat");                                          // line 15
  cfg += command(9, 5, 1) + names("save1.out");                                         // line 17
  cfg += command(9, 5, 2, 0, 1) + names("save2.out");                                   // line 19
  cfg += command(9, 5, 11) + names("save11.out");                           // line 21: out of 1..10
  cfg += command(14, 5, 1) + names("conc1.out");                            // line 23
  cfg += command(4, 1, 2, 0, 1, "300", 1, 3) + "             4   9   5\n";  // line 25
  cfg += command(16, 0, 99);                                                // line 27
  cfg += command(0, 0);                                                     // line 28
  cfg += command(5, 9, 1, 2);  // line 29: after the end
  read_config(cfg);

  EXPECT_EQ(command_count, 15);
  EXPECT_EQ(command_index, 15);
  EXPECT_EQ(subbasin_count, 2);
  EXPECT_EQ(reach_count, 2);
  EXPECT_EQ(hru_count, 5);
  const int codes[15] = {1, 1, 2, 5, 2, 7, 11, 6, 9, 9, 9, 14, 4, 16, 0};
  for (int j = 1; j <= 15; ++j) EXPECT_EQ(icode(j), codes[j - 1]) << j;
  EXPECT_EQ(icode(16), 0);  // the line after the end is not stored
  EXPECT_EQ(inum3(3), 1);   // a route's subbasin 0 becomes its reach number
  EXPECT_EQ(rnum1(3), 0.5f);
  EXPECT_EQ(rnum1(5), 0.25f);
  EXPECT_EQ(cmd_flag1(3), 1);
  EXPECT_EQ(cmd_flag2(3), 1);
  EXPECT_EQ(cmd_flag3(3), 0);
  EXPECT_EQ(cmd_flag1(4), 0);
  EXPECT_EQ(cmd_flag2(4), 0);
  EXPECT_EQ(cmd_flag3(4), 1);
  EXPECT_EQ(inum1(14), 99);
  EXPECT_EQ(sub_gis_id(1), 101);
  EXPECT_EQ(sub_gis_id(2), 202);
  EXPECT_EQ(subed(1), 101);
  EXPECT_EQ(subed(2), 202);

  // Areas: reach 1 routes its own storage; the add joins reach 1's outflow and subbasin 2; reach 2
  // carries what drains to its inflow, each subbasin once (it counted subbasin 2 twice: 50).
  EXPECT_FLOAT_EQ(route_drainage_area(3), 10.0f);
  EXPECT_FLOAT_EQ(route_drainage_area(4), 30.0f);
  EXPECT_FLOAT_EQ(route_drainage_area(5), 30.0f);
  EXPECT_FLOAT_EQ(route_impervious_area(3), 1.0f);
  EXPECT_FLOAT_EQ(route_impervious_area(5), 3.0f);

  EXPECT_EQ(recmonps(6), FixedText<10>("PT1"));  // as written, up to the point
  EXPECT_EQ(reccnstps(7), FixedText<10>("abcdefghij"));
  EXPECT_EQ(transfer_first_month(3), 4);
  EXPECT_EQ(transfer_last_month(3), 9);
  EXPECT_EQ(transfer_source_storage(3), 5);

  EXPECT_EQ(find_input(FileKey{102}), nullptr);  // the configuration is closed
  InputFile* rec = find_input(FileKey{200, 1});
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->line_number(), 6);  // positioned after its title lines
  EXPECT_NE(find_output(FileKey{40, 1}), nullptr);
  EXPECT_NE(find_output(FileKey{50, 1}), nullptr);
  EXPECT_EQ(find_output(FileKey{40, 11}), nullptr);
  EXPECT_NE(summary().find("fig.fig line 29: command lines after the end"), std::string::npos);

  close_all_files();
  const std::string title_line = "Ttl1Ttl2Ttl3Ttl4" + std::string(64, ' ') + "\n";
  const std::string blank_title = std::string(80, ' ') + "\n";
  EXPECT_EQ(read("save1.out"),
            title_line + blank_title + blank_title + "\n\n" +
                " DAY YEAR HR   WATER m^3    SED tons     ORGN kg     ORGP kg    NO3-N kg "
                "   NH3-N kg    NO2-N kg     MINP kg     CBOD kg    DISOX kg     CHLA kg "
                "  SOLPST mg   SORPST mg     BACTP #    BACTLP # CMETAL#1 kg CMETAL#2 kg "
                "CMETAL#3 kg   TEMP degC \n");
  EXPECT_EQ(read("save2.out"), "1990 3 1, Point Discharge File created with Save Comand\n");
  EXPECT_EQ(read("conc1.out"),
            title_line + blank_title + blank_title + "\n\n" +
                " Year  Day Step  FLOWm^3/s    SEDmg/L   ORGNmg/L   ORGPmg/L    NO3mg/L    "
                "NH3mg/L    NO2mg/L   MINPmg/L   CBODmg/L  DISOXmg/L   CHLAug/L SOLPSTmg/L "
                "SORPSTmg/L  BACTPct/L BACTLPct/LCMETAL1mg/LCMETAL2mg/LCMETAL3mg/L   TEMPdegC\n");
}

TEST_F(RoutingConfiguration, ObjectNumbersOutsideTheirTablesStopNamingFileAndLine) {
  // Extents: 2 subbasins, reach numbers 1..4, 1 reservoir, 12 storages, 2 monthly records,
  // 2 landscape units, 100 transfer rules.
  struct Case {
    std::string text;
    int line;
    const char* message;
  };
  const Case cases[] = {
      {command(1, 1, 3) + names("s.sub"), 1, "subbasin number 3 is outside 1..2"},
      {"* comment\n" + command(1, 13, 1) + names("s.sub"), 2, "storage number 13 is outside 1..12"},
      {command(2, 3, 5, 1) + names("r.rte", "r.swq"), 1, "reach number 5 is outside 1..4"},
      {command(2, 3, 1, 0) + names("r.rte", "r.swq"), 1,
       "inflow storage number 0 is outside 1..12"},
      {command(3, 3, 2, 1) + names("r.res"), 1, "reservoir number 2 is outside 1..1"},
      {command(4, 1, 1, 0, 2, "", 1, 101) + "\n", 1, "transfer rule number 101 is outside 1..100"},
      {command(4, 1, 1, 0, 2, "", 1, 1) + "             1  12  13\n", 2,
       "source storage number 13 is outside 1..12"},
      {command(4, 1, 1, 2, 2, "", 1, 1) + "             1  12   1\n", 1,
       "destination reservoir number 2 is outside 1..1"},
      {command(7, 6, 3) + names("p.dat"), 1, "record number 3 is outside 1..2"},
      {command(17, 6, 1, 1, 0, "0") + names("u.fig"), 1, "must be above 0 km2"},
      {command(17, 6, 3, 1) + names("u.fig"), 1, "routing unit number 3 is outside 1..2"},
      {command(18, 6, 1, 1, 1), 1, "comes before any routing-unit file"},
      {command(5, 4, 3, 2) + "cmd            5     x     1\n", 2, "cannot read the storage number"},
      {command(1, 1, 1), 1, "the file ends before the continuation line"},
      {command(9, 5, 1) + names(""), 2, "the command on line 1 names no file"},
      {command(15, 0) + "cmd           x5\n", 2, "cannot read the command code"},
  };
  for (const Case& c : cases) {
    allocate_model_arrays();
    const std::string message = expect_fatal([&] { read_config(c.text); }, "fig.fig", c.line);
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    close_all_files();
  }
}

// Names and numbers that would lose data or results: a save over an input or another output, a
// route without its file names, a reach whose subbasin the watershed does not have.
TEST_F(RoutingConfiguration, SavesOverInputsAndReachesWithoutSubbasinsStopNamingFileAndLine) {
  write_subbasin("sub2.sub", "20.0", 1);
  write_subbasin("sub1.sub", "10.0", 1);
  const std::string sub2 = read("sub2.sub");
  write("r1.rte", "reach\n12.5\n1.2\n0.004\n5.5\n0.045\n2.0\n0.5\n");
  // A fresh state for each case, with the role table the seeding leaves.
  auto fresh = [] {
    allocate_model_arrays();
    for (int r = 1; r <= 9; ++r) random_stream_of_role(r) = r;
    precip_file_names(1) = "pcp1.pcp";
  };
  const std::string head = command(1, 1, 1) + names("sub1.sub") +         // lines 1-2
                           command(2, 2, 1, 1) + names("r1.rte", "r1.swq");  // lines 3-4
  struct Case {
    const char* what;
    std::string tail;  // from line 5
    int line;
    const char* message;
  };
  const Case cases[] = {
      {"the master file", command(9, 2, 1) + names("FILE.CIO"), 6, "\"file.cio\" is an input"},
      {"a subbasin file read before", command(14, 2, 1) + names("sub1.sub"), 6, "is an input"},
      {"a gauge file named in file.cio", command(9, 2, 3) + names("pcp1.pcp"), 6, "is an input"},
      {"the run summary", command(9, 2, 1) + names("output.std"), 6, "the program writes itself"},
      {"the completion marker", command(14, 2, 4) + names("fin.fin"), 6, "writes itself"},
      {"the same name twice",
       command(9, 2, 1) + names("a.out") + command(14, 2, 2) + names("a.out"), 8,
       "also named on line 6"},
      {"a blank reach file name", command(2, 3, 1, 1) + names("", "r1.swq"), 6, "names no file"},
      {"a blank water-quality file name", command(2, 3, 1, 1) + names("r1.rte", ""), 6,
       "names no file"},
      {"reach 2 of a watershed of one subbasin", command(2, 3, 2, 1) + names("r1.rte", "r1.swq"),
       5, "no subbasin command reads subbasin 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    const std::string message =
        expect_fatal([&] { read_config(head + c.tail + command(0, 0)); }, "fig.fig", c.line);
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    close_all_files();
  }
  // A subbasin file named after the save that would overwrite it: refused, and left as it was.
  fresh();
  expect_fatal([&] {
    read_config(head + command(9, 2, 1) + names("sub2.sub") + command(1, 5, 2) + names("sub2.sub") +
                command(0, 0));
  }, "fig.fig", 6);
  close_all_files();
  EXPECT_EQ(read("sub2.sub"), sub2);
  // The same configuration with a free name opens the save file.
  fresh();
  read_config(head + command(9, 2, 1) + names("flow.out") + command(0, 0));
  EXPECT_NE(find_output(FileKey{40, 1}), nullptr);
  close_all_files();
}

// A transfer cuts its source storage where it stands in the day: a command before it that read
// the storage, the reach's own route included, has handed that water on already, so the water
// would be counted twice; a storage that no command has written yet today holds what yesterday's
// readers handed on. Refused naming both lines, as are two transfers on one rule row and a
// subbasin read twice. A storage written again after its reader, a save's print and a transfer
// before the route that cuts the route's inflow are no such copy; a transfer that cuts another
// storage than its reach's inflow or outflow, and a command code outside 0..18 (kept, unrun), are
// noted.
TEST_F(RoutingConfiguration, TransfersSubbasinsAndCodesThatWouldCountWaterTwiceStop) {
  write_subbasin("sub1.sub", "10.0", 1);
  write("r1.rte", "reach\n12.5\n1.2\n0.004\n5.5\n0.045\n2.0\n0.5\n");
  auto fresh = [] {
    allocate_model_arrays();
    for (int r = 1; r <= 9; ++r) random_stream_of_role(r) = r;
  };
  // Subbasin 1 into storage 1, reach 1 from storage 1 into storage 2.
  const std::string subbasin = command(1, 1, 1) + names("sub1.sub");
  const std::string route = command(2, 2, 1, 1) + names("r1.rte", "r1.swq");
  const std::string head = subbasin + route;  // lines 1-4
  // Half of reach 1's water, cut from `storage`, back into reach 1 by rule row `row`.
  auto transfer = [](int storage, int row = 1) {
    char months[40];  // columns 11-14 first month, 15-18 last month, 19-22 source storage
    std::snprintf(months, sizeof months, "%10s%4d%4d%4d\n", "", 1, 12, storage);
    return command(4, 0, 1, 0, 1, "0.500", 1, row) + months;
  };
  struct Case {
    const char* what;
    std::string text;
    int line;
    const char* message;
  };
  const Case cases[] = {
      {"after an add that read the storage", head + command(5, 3, 2, 1) + transfer(2), 6,
       "the transfer cuts storage 2, which the command on line 5 has already read and handed on; put "
       "the transfer before that command"},
      {"after a structure that read the storage", head + command(12, 3, 2) + transfer(2), 6,
       "the command on line 5 has already read"},
      {"after the reach's route, which read its inflow", head + transfer(1), 5,
       "the transfer cuts storage 1, which the command on line 3 has already read and handed on"},
      {"before the subbasin writes the inflow", transfer(1) + head, 1,
       "the transfer cuts storage 1 before any command writes it today: it holds what the command on "
       "line 5 read and handed on the day before"},
      {"two transfers on one rule row", head + transfer(2) + transfer(1), 7,
       "the transfer uses rule row 1, which the transfer on line 5 uses already"},
      {"subbasin 1 read twice", head + command(1, 3, 1) + names("sub1.sub"), 5,
       "subbasin 1 is read a second time; line 1 reads it already"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    const std::string message =
        expect_fatal([&] { read_config(c.text + command(0, 0)); }, "fig.fig", c.line);
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    close_all_files();
  }
  struct Accepted {
    std::string text;
    int32_t before_route;  // what the reader marks on rule row 1: before the route,
    int32_t cuts_outflow;  // and cutting what the route wrote
    const char* note;      // the transfer's note in "input.std" (none: no transfer note)
  };
  const Accepted accepted[] = {
      {head + transfer(2) + command(5, 3, 2, 1), 0, 1, nullptr},  // the transfer before the add
      {head + command(5, 3, 2, 1) + command(5, 2, 1, 1) + transfer(2), 0, 1, nullptr},  // 2 written again
      {head + command(9, 2, 1) + names("flow.out") + transfer(2), 0, 1, nullptr},       // a save only prints
      {subbasin + transfer(1) + route, 1, 0, nullptr},  // the inflow cut before the route
      {subbasin + command(5, 3, 1, 1) + transfer(3) + route, 1, 0,
       "fig.fig line 4: the transfer from reach 1 cuts storage 3, not the storage 1 that the reach's "
       "route reads after it"},
      {head + command(19, 3, 1) + command(15, 3, 1) + command(16, 3, 1) + command(5, 3, 2, 2) +
           transfer(3),
       0, 0,
       "fig.fig line 9: the transfer from reach 1 cuts storage 3, not the storage 2 that the reach's "
       "route writes"},
  };
  for (const Accepted& a : accepted) {
    SCOPED_TRACE(a.text);
    fresh();
    open_summary();
    read_config(a.text + command(0, 0));
    EXPECT_EQ(transfer_before_route(1), a.before_route);
    EXPECT_EQ(transfer_cuts_reach_outflow(1), a.cuts_outflow);
    const std::string notes = summary();
    if (a.note == nullptr)
      EXPECT_EQ(notes.find("the transfer from reach"), std::string::npos) << notes;
    else
      EXPECT_NE(notes.find(a.note), std::string::npos) << notes;
    close_all_files();
  }
  // The last configuration's code 19 is kept, unrun.
  EXPECT_NE(read("input.std").find("fig.fig line 5: the command code 19 is not one of 0..18: the command "
                                   "is stored and not run"),
            std::string::npos);
}

// A transfer from a reservoir numbered above every reach number is read as a reservoir's: no
// reach of that number is looked up (the check build stops on a read past the reach table).
TEST_F(RoutingConfiguration, TransferFromAReservoirNumberedAboveTheReaches) {
  reservoir_dim = channel_dim + 5;
  allocate_model_arrays();
  for (int r = 1; r <= 9; ++r) random_stream_of_role(r) = r;
  write_subbasin("sub1.sub", "10.0", 1);
  write("r1.rte", "reach\n12.5\n1.2\n0.004\n5.5\n0.045\n2.0\n0.5\n");
  const int32_t reservoir = reservoir_dim;
  // At most 100 m3 a day of reservoir `reservoir` into reach 1, before reach 1's route.
  read_config(command(1, 1, 1) + names("sub1.sub") + command(4, 2, reservoir, 0, 1, "100.", 3, 1) +
              "             1  12   0\n" + command(2, 2, 1, 1) + names("r1.rte", "r1.swq") + command(0, 0));
  EXPECT_EQ(inum1(2), reservoir);
  EXPECT_EQ(transfer_before_route(1), 0);
  EXPECT_EQ(transfer_cuts_reach_outflow(1), 0);
}

TEST_F(RoutingConfiguration, RecordFileWithoutItsTitleLinesStops) {
  write("rec10.dat", "t1\nt2\n");
  expect_fatal([&] { read_config(command(10, 8, 1) + names("rec10.dat")); }, "rec10.dat", 2);
}

TEST_F(RoutingConfiguration, SecondLayoutKeepsFifthNumberAndSetsSwitches) {
  run_mode = 2;
  inum5(1) = 9;
  // Columns 35-39 inum3, 40-47 rnum1 without implied decimals, 48-55 inum4; the switch
  // columns are not read in this layout.
  read_config("cmd            5     4     3     2    0     500       7    3  1  1  0\n");
  EXPECT_EQ(inum3(1), 0);
  EXPECT_EQ(rnum1(1), 500.0f);
  EXPECT_EQ(inum4(1), 7);
  EXPECT_EQ(inum5(1), 9);
  EXPECT_EQ(cmd_flag1(1), 0);
  EXPECT_EQ(cmd_flag2(1), 0);
  EXPECT_EQ(cmd_flag3(1), 1);
}

TEST_F(RoutingConfiguration, EndOfFileBlankLineAndFullTable) {
  // Without a code-0 line every line read counts.
  read_config(command(15, 0) + command(16, 0));
  EXPECT_EQ(command_count, 2);

  // A blank line is a code-0 command: it ends the configuration, with a note.
  allocate_model_arrays();
  open_summary();
  read_config(command(15, 0) + "\n" + command(16, 0));
  EXPECT_EQ(command_count, 2);
  EXPECT_EQ(icode(2), 0);
  EXPECT_EQ(icode(3), 0);
  EXPECT_NE(summary().find("fig.fig line 3: command lines after the end"), std::string::npos);

  // A "*" line after a command is its continuation line, with a note.
  write("rec6.dat", "1\n2\n3\n4\n5\n6\n");
  read_config(command(6, 8, 1) + "*         rec6.dat\n" + command(0, 0));
  EXPECT_NE(summary().find("fig.fig line 2: the line after the command on line 1 starts with"),
            std::string::npos);

  // More command lines than the table holds (20 rows here).
  allocate_model_arrays();
  std::string text;
  for (int i = 0; i < 21; ++i) text += command(15, 0);
  const std::string message = expect_fatal([&] { read_config(text); }, "fig.fig", 21);
  EXPECT_NE(message.find("more command lines than the command table holds (20)"),
            std::string::npos);
}

TEST_F(RoutingConfiguration, DatedSaveHeaderFollowsTheGregorianLeapRule) {
  // Day 60 is 1 March in a common year and 29 February in a leap year.
  const struct {
    int year;
    const char* head;
  } cases[] = {{1900, "1900 3 1"}, {2000, "2000 229"}, {2004, "2004 229"}, {2003, "2003 3 1"}};
  for (const auto& c : cases) {
    allocate_model_arrays();
    current_year = c.year;
    first_day = 60;
    read_config(command(9, 5, 2, 0, 1) + names("save2.out"));
    close_all_files();
    EXPECT_EQ(read("save2.out").substr(0, 8), c.head) << c.year;
  }
}

TEST_F(RoutingConfiguration, RoutingUnitThenLandscapeRouting) {
  sub_first_hru(2) = 3;
  sub_hru_count(2) = 2;
  USLE_K(3) = 0.2f;
  USLE_K(4) = 0.4f;
  write("u1.fig", "unit 1\n0\n200\n0.05\n0\n0\n0\n0\n0\n0\n3 0.5\n4 0.25\n");
  route_drainage_area(9) = 4.0f;
  read_config(command(17, 10, 1, 2, 0, "1.5") + names("u1.fig") + command(18, 11, 1, 9, 2));
  EXPECT_FLOAT_EQ(unit_area_km2(2, 1), 1.5f);
  EXPECT_FLOAT_EQ(route_drainage_area(10), 1.5f);
  EXPECT_FLOAT_EQ(unit_slope_length(2, 1), 200.0f);
  EXPECT_FLOAT_EQ(unit_usle_k(2, 1), 0.2f * 0.5f + 0.4f * 0.25f);
  EXPECT_FLOAT_EQ(route_drainage_area(11), 4.0f);
  EXPECT_FLOAT_EQ(unit_width(2, 1), 4.0f * 100.0f / 200.0f);
  EXPECT_EQ(find_input(FileKey{113}), nullptr);
}

}  // namespace
}  // namespace velk
