// Header blocks of the periodic result files and the yearly page header of the run summary:
// banner, title, the column heading lines with their selections, the pesticide and urban-practice
// headings.
#include <string>
#include <vector>

#include "output_fixture.hpp"

namespace velk::test {
namespace {

// Checks the header blocks that write_output_file_headers puts into the result files and the page
// header that write_year_header puts into the run summary. The fixture supplies the version text,
// the title and the clock values that make up the banner. Each test opens the channels it needs,
// sets the selections or switches, calls a writer and reads the files back. A result file with
// column headings opens with eight lines of banner, title and empty lines, so its heading is at
// index 8.
class Headings : public OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    version_text.assign("VELK 1.0 test");
    // Three pieces of exactly 80 characters, one for each title line: the middle text has 17
    // characters and is filled up with 63 blanks.
    run_title.assign(std::string(80, 'a') + std::string("second title line") + std::string(63, ' ') +
                     std::string(80, 'c'));
    // The banner uses elements 1 to 3 for the date and 5 to 7 for the time; 60 and 500 must not
    // show up in it.
    const int32_t clock[8] = {2024, 7, 5, 60, 9, 3, 41, 500};
    for (int k = 1; k <= 8; ++k) run_clock_values(k) = clock[k - 1];
  }
  // The version text is filled up to 80 characters, then come 20 blanks and the date and time.
  // Numbers below 10 keep a leading blank, as in " 7/ 5/2024".
  static std::string banner_line() {
    return "    " + (std::string("VELK 1.0 test") + std::string(67, ' ')) + std::string(20, ' ') +
           " 7/ 5/2024      9: 3:41";
  }
  // Banner, title and the two empty lines before the heading line.
  void expect_header_start(const std::vector<std::string>& l) {
    // A failed assertion leaves this helper but not the calling test, so callers check the line
    // count themselves before they index the heading.
    ASSERT_GE(l.size(), 8u);
    EXPECT_EQ(l[0], "1");
    EXPECT_EQ(l[1], banner_line());
    EXPECT_EQ(l[2], "");
    EXPECT_EQ(l[3], "    " + std::string(80, 'a'));
    EXPECT_EQ(l[4], "    second title line" + std::string(63, ' '));
    EXPECT_EQ(l[5], "    " + std::string(80, 'c'));
    EXPECT_EQ(l[6], "");
    EXPECT_EQ(l[7], "");
  }
};

TEST_F(Headings, WithoutAColumnSelectionEveryLabelStandsInTableOrder) {
  open(channel::kHru, "output.hru", 1500);
  open(channel::kSub, "output.sub", 600);
  open(channel::kRch, "output.rch", 800);
  // A first code of 0 means that nothing is selected and the whole table prints. That differs from
  // a column count of 0 with a first code other than 0, which leaves the prefix alone.
  hru_print_codes(1) = 0;  // no selection in "file.cio"
  sub_print_codes(1) = 0;
  rch_output_codes(1) = 0;
  write_output_file_headers();

  const auto hru = lines("output.hru");
  expect_header_start(hru);
  ASSERT_EQ(hru.size(), 9u);
  const std::string& h = hru[8];
  EXPECT_EQ(h.size(), 824u);  // 44 characters of prefix and area, 78 labels of 10
  EXPECT_EQ(h.substr(0, 44), "LULC  HRU       GIS  SUB  MGT  MON   AREAkm2");
  // field() takes the width of the prefix, the width of a label and the label's number counted
  // from 1; number 1 is thus the 10 characters right after the 44 of the prefix.
  EXPECT_EQ(field(h, 44, 10, 1), "  PRECIPmm");
  EXPECT_EQ(field(h, 44, 10, 29), "  SYLDt/ha");
  EXPECT_EQ(field(h, 44, 10, 67), "  BACTPct ");  // the one label not right-aligned
  EXPECT_EQ(field(h, 44, 10, 69), " WTAB CLIm");
  EXPECT_EQ(field(h, 44, 10, 78), " LATQCNTmm");

  const auto sub = lines("output.sub");
  expect_header_start(sub);
  ASSERT_EQ(sub.size(), 9u);
  EXPECT_EQ(sub[8].substr(0, 34), "       SUB      GIS  MON   AREAkm2");
  // The subbasin table has 22 labels of 10 characters.
  EXPECT_EQ(sub[8].size(), 34u + 220u);
  EXPECT_EQ(field(sub[8], 34, 10, 16), " LAT Q(mm)");
  EXPECT_EQ(field(sub[8], 34, 10, 22), " TNO3kg/ha");

  const auto rch = lines("output.rch");
  expect_header_start(rch);
  ASSERT_EQ(rch.size(), 9u);
  EXPECT_EQ(rch[8].substr(0, 37), "       RCH      GIS   MON     AREAkm2");
  EXPECT_EQ(rch[8].size(), 37u + 46u * 12u);
  EXPECT_EQ(field(rch[8], 37, 12, 1), "  FLOW_INcms");
  // This label fills its 12 characters, so no blank separates it from the label before it.
  EXPECT_EQ(field(rch[8], 37, 12, 7), "SEDCONCmg/kg");
  EXPECT_EQ(field(rch[8], 37, 12, 46), "    WTMPdegc");
}

// The labels follow the order of the codes, and a code given twice prints twice. Codes count
// within each file's own table: SYLDt/ha is 29 for the HRU file and 10 for the subbasin file.
TEST_F(Headings, SelectedColumnsInSelectionOrder) {
  open(channel::kHru, "output.hru", 1500);
  open(channel::kRch, "output.rch", 800);
  open(channel::kSub, "output.sub", 600);
  const int32_t hru_codes[] = {29, 1, 29};
  for (int k = 0; k < 3; ++k) hru_print_codes(k + 1) = hru_codes[k];
  hru_print_column_count = 3;
  rch_output_codes(1) = 2;
  rch_output_codes(2) = 2;
  rch_output_codes(3) = 43;
  reach_print_column_count = 3;
  sub_print_codes(1) = 10;
  sub_print_codes(2) = 1;
  sub_print_column_count = 2;
  write_output_file_headers();
  EXPECT_EQ(lines("output.hru").back(),
            "LULC  HRU       GIS  SUB  MGT  MON   AREAkm2  SYLDt/ha  PRECIPmm  SYLDt/ha");
  EXPECT_EQ(lines("output.rch").back(),
            "       RCH      GIS   MON     AREAkm2 FLOW_OUTcms FLOW_OUTcms     TOT Nkg");
  EXPECT_EQ(lines("output.sub").back(), "       SUB      GIS  MON   AREAkm2  SYLDt/ha  PRECIPmm");
}

TEST_F(Headings, AColumnCodeOutsideTheRowHasNoLabel) {
  open(channel::kHru, "output.hru", 1500);
  // 0 and 79 lie just outside the 78 labels of the HRU table. They are skipped without leaving a
  // blank column, so PETmm and PRECIPmm stand side by side although the count is 4.
  const int32_t codes[] = {5, 0, 79, 1};
  for (int k = 0; k < 4; ++k) hru_print_codes(k + 1) = codes[k];
  hru_print_column_count = 4;
  write_output_file_headers();
  EXPECT_EQ(lines("output.hru").back(), "LULC  HRU       GIS  SUB  MGT  MON   AREAkm2     PETmm  PRECIPmm");
}

// The calendar flag shapes the HRU and subbasin headings, while print code 3 gives the reach file
// its DAY and DET columns whatever the flag is. With flag 2 the HRU and subbasin files get no
// heading line, and the reach file gets one only in the case with print code 3.
TEST_F(Headings, CalendarAndPrintCodeVariants) {
  struct Case {
    int calendar, print;
    const char *hru, *sub, *rch;  // nullptr: no heading line
  };
  const Case cases[] = {
      {1, 1, "LULC  HRU       GIS  SUB  MGT MO DA   YR   AREAkm2", "       SUB      GIS  MO DA  YR   AREAkm2",
       "       RCH      GIS  MO DA   YR     AREAkm2"},
      {1, 3, "LULC  HRU       GIS  SUB  MGT MO DA   YR   AREAkm2", "       SUB      GIS  MO DA  YR   AREAkm2",
       "       RCH      GIS   DAY   DET     AREAkm2"},
      {0, 3, "LULC  HRU       GIS  SUB  MGT  MON   AREAkm2", "       SUB      GIS  MON   AREAkm2",
       "       RCH      GIS   DAY   DET     AREAkm2"},
      {2, 0, nullptr, nullptr, nullptr},
      {2, 3, nullptr, nullptr, "       RCH      GIS   DAY   DET     AREAkm2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("calendar " + std::to_string(c.calendar) + ", print code " + std::to_string(c.print));
    // The line counts below hold only if each case starts with files that carry nothing from the
    // case before.
    close_all_files();
    open(channel::kHru, "output.hru", 1500);
    open(channel::kSub, "output.sub", 600);
    open(channel::kRch, "output.rch", 800);
    open(channel::kHru2, "output2.hru", 1500);
    open(channel::kRch2, "output2.rch", 600);
    calendar_date_output_flag = c.calendar;
    print_code = c.print;
    run_mode = 1;
    hru_print_column_count = 0;  // a selection of no columns: the prefix alone
    // The first code has to differ from 0 here and for the other two files, or the whole label
    // table would follow the prefix.
    hru_print_codes(1) = 3;
    sub_print_column_count = 0;
    sub_print_codes(1) = 3;
    reach_print_column_count = 0;
    rch_output_codes(1) = 3;
    write_output_file_headers();
    // Without a heading the two empty lines are missing too, which leaves 6 lines instead of 9.
    auto check = [this](const char* file, const char* heading) {
      const auto l = lines(file);
      if (heading == nullptr) {
        EXPECT_EQ(l.size(), 6u) << file;  // banner and title only
      } else {
        ASSERT_EQ(l.size(), 9u) << file;
        EXPECT_EQ(l[8], heading) << file;
      }
    };
    check("output.hru", c.hru);
    check("output.sub", c.sub);
    check("output.rch", c.rch);
    // the second-pass files keep the month prefix
    check("output2.hru", "LULC  HRU       GIS  SUB  MGT  MON   AREAkm2");
    check("output2.rch", "       RCH      GIS   MON     AREAkm2");
  }
}

// No column codes are set for these two files: the reservoir file prints all 41 labels of 12
// characters behind 19 of prefix, the impoundment file all 40 labels of 10 behind 44.
TEST_F(Headings, ReservoirAndImpoundmentFilesPrintTheirWholeTables) {
  open(channel::kRsv, "output.rsv", 800);
  open(channel::kWtr, "output.wtr", 800);
  // Set for the impoundment file, whose full heading is expected below.
  impoundment_output_flag = 1;
  write_output_file_headers();
  const auto rsv = lines("output.rsv");
  ASSERT_EQ(rsv.size(), 9u);
  EXPECT_EQ(rsv[8].substr(0, 19), "           RES  MON");
  EXPECT_EQ(rsv[8].size(), 19u + 41u * 12u);
  EXPECT_EQ(field(rsv[8], 19, 12, 1), "    VOLUMEm3");
  EXPECT_EQ(field(rsv[8], 19, 12, 41), "PSTCNCBmg/m3");
  const auto wtr = lines("output.wtr");
  ASSERT_EQ(wtr.size(), 9u);
  EXPECT_EQ(wtr[8].size(), 44u + 40u * 10u);
  EXPECT_EQ(field(wtr[8], 44, 10, 8), " PNDVOLm^3");
  EXPECT_EQ(field(wtr[8], 44, 10, 40), " SOIL_ETmm");
}

TEST_F(Headings, PesticideHeader) {
  pest_db_name(1).assign("a long pesticide name");
  pest_db_name(2).assign("atrazine");
  // The run's list is in another order than the database: entry 1 points to atrazine, number 2.
  // The heading must follow the list and print the database numbers, so 2 comes before 1.
  pest_list_db_number(1) = 2;
  pest_list_db_number(2) = 1;
  struct Case {
    int flag, count;
  };
  // Switched off with pesticides present, switched on with none, and switched on with two. The
  // first leaves the file empty; the second still writes all 11 lines, but without any pesticide
  // columns.
  for (const Case c : {Case{0, 2}, Case{1, 0}, Case{1, 2}}) {
    SCOPED_TRACE("switch " + std::to_string(c.flag) + ", pesticides " + std::to_string(c.count));
    close_all_files();
    open(channel::kPst, "output.pst", 600);
    pesticide_output_flag = c.flag;
    pesticide_count = c.count;
    write_output_file_headers();
    const auto l = lines("output.pst");
    if (c.flag == 0) {
      EXPECT_TRUE(l.empty());
      continue;
    }
    ASSERT_EQ(l.size(), 11u);
    EXPECT_EQ(l[1], banner_line());
    EXPECT_EQ(l[6], "Pesticide loadings to main channel by HRU");
    EXPECT_EQ(l[7], "");
    const std::string b18(18, ' ');
    if (c.count == 0) {
      EXPECT_EQ(l[8], "Pesticide #");
      EXPECT_EQ(l[9], "Pesticide name:      ");
      EXPECT_EQ(l[10], "    GISnum YEAR MON");
      continue;
    }
    // each number twice as 18 blanks and 3 digits, one blank between entries: 10 + 44 a pesticide
    EXPECT_EQ(l[8], "Pesticide #" + b18 + "  2 " + b18 + "  2 " + b18 + "  1 " + b18 + "  1");
    // The caption has 11 characters and each pesticide takes 2 x 22; the last entry has no blank
    // after it, hence 10 + 88 = 98.
    EXPECT_EQ(l[8].size(), 10u + 44u * 2u);
    // Names take 16 characters and one separating blank: the longer name is cut to "a long
    // pesticide" and atrazine is filled up. Each name stands twice, over the soluble and the
    // sorbed column.
    EXPECT_EQ(l[9], "Pesticide name:      atrazine         atrazine         a long pesticide a long pesticide");
    EXPECT_EQ(l[10], "    GISnum YEAR MON       SOLUBLE mg       SORBED mg        SOLUBLE mg       SORBED mg");
  }
}

TEST_F(Headings, UrbanPracticeReportsGetTheirColumnLinesAfterTheConfiguration) {
  OutputFile& sf = open(channel::kSedFil, "bmp-sedfil.out");
  OutputFile& ri = open(channel::kRetentionIrrigation, "bmp-ri.out");
  // Stands for text already in the report when the headers are written; it must stay first, which
  // is why the headings are expected from index 1.
  sf.line("configuration");
  ri.line("configuration");
  write_output_file_headers();
  const auto s = lines("bmp-sedfil.out");
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[1], "SED-FIL Basins output");
  // The rule line divides the columns below it into a pond half and a filter half, each with the
  // same six labels. The retention-irrigation report has no such line and so is one line shorter.
  EXPECT_EQ(s[2], std::string(30, '-') + "   " + std::string(22, '-') + " Sedimentation Pond " +
                      std::string(26, '-') + "   " + std::string(28, '-') + " Sand Filter " + std::string(25, '-'));
  EXPECT_EQ(s[2].size(), 170u);
  EXPECT_EQ(s[3], "  year   day  time   sub SFnum   inflw(m3)  outflw(m3)  bypass(m3)   sedin(kg)  sedout(kg)"
                  " sbypass(kg)   inflw(m3)  outflw(m3)  bypass(m3)   sedin(kg)  sedout(kg) sbypass(kg)");
  const auto r = lines("bmp-ri.out");
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[1], "Retention-Irrigation output");
  EXPECT_EQ(r[2], "  year   day  time   sub RInum   inflw(m3) qbypass(m3)  pmpflw(m3)   sedin(kg) sbypass(kg)  pmpsed(kg)");
}

TEST_F(Headings, YearHeaderOfTheRunSummary) {
  open(channel::kStd, "output.std");
  open(channel::kStd2, "output2.std");
  // The page heading counts the simulation year, 3, and does not use the calendar year 1999.
  year_index = 3;
  current_year = 1999;
  write_year_header();
  const auto l = lines("output.std");
  ASSERT_EQ(l.size(), 11u);
  EXPECT_EQ(l[0], "1");
  EXPECT_EQ(l[1], "    VELK 1.0 test" + std::string(67, ' '));  // no date or time
  EXPECT_EQ(l[2], "");
  EXPECT_EQ(l[3], "    " + std::string(80, 'a'));
  EXPECT_EQ(l[6], "Annual Summary for Watershed in year    3 of simulation");
  EXPECT_EQ(l[7], "");
  // Each pair gives a column and the text expected there. The three lines are read downwards:
  // WATER at 81 stands over YIELD at 81, and TILE at 50 over Q at 53, so a label that shifts in
  // one line loses its partner.
  expect_texts_at(l[8], {{1, "UNIT"}, {41, "PERCO"}, {50, "TILE"}, {81, "WATER"}, {91, "SED"}, {99, "NO3"},
                         {107, "NO3"}, {115, "NO3"}, {123, "NO3"}, {134, "N"}, {142, "P"}, {150, "P"}});
  expect_texts_at(l[9], {{1, "TIME"}, {10, "PREC"}, {18, "SURQ"}, {26, "LATQ"}, {35, "GWQ"}, {42, "LATE"},
                         {53, "Q"}, {59, "SW"}, {68, "ET"}, {75, "PET"}, {81, "YIELD"}, {89, "YIELD"},
                         {98, "SURQ"}, {106, "LATQ"}, {114, "PERC"}, {122, "CROP"}, {128, "ORGANIC"},
                         {136, "SOLUBLE"}, {144, "ORGANIC"}, {152, "TILENO3"}});
  // One bracket from column 97 covers the nutrient columns in place of separate units; TILENO3 at
  // 152 has its own.
  expect_texts_at(l[10], {{10, "(mm)"}, {18, "(mm)"}, {26, "(mm)"}, {34, "(mm)"}, {42, "(mm)"}, {50, "(mm)"},
                          {58, "(mm)"}, {66, "(mm)"}, {74, "(mm)"}, {82, "(mm)"}, {90, "(mm)"},
                          {97, "------------------(kg nutrient/ha)--------------------"}, {152, "(kg/ha)"}});
  EXPECT_TRUE(lines("output2.std").empty());
}

TEST_F(Headings, YearHeaderDestinationByPassAndRunMode) {
  struct Case {
    int pass, mode;
    bool first, second;
  };
  // Pass 1 writes to the first summary, pass 2 of run mode 1 to the second, and pass 2 of run mode
  // 0 to neither. Both files are open in each case, so an empty one means that the writer passed
  // it over.
  for (const Case c : {Case{1, 1, true, false}, Case{2, 1, false, true}, Case{2, 0, false, false}}) {
    close_all_files();
    open(channel::kStd, "output.std");
    open(channel::kStd2, "output2.std");
    pass_number = c.pass;
    run_mode = c.mode;
    write_year_header();
    EXPECT_EQ(lines("output.std").size(), c.first ? 11u : 0u) << c.pass << " " << c.mode;
    EXPECT_EQ(lines("output2.std").size(), c.second ? 11u : 0u) << c.pass << " " << c.mode;
  }
}

}  // namespace
}  // namespace velk::test
