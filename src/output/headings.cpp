// Column headings of the periodic result files: the five heading tables, the header block of
// each file (page banner, run title, column line) and the yearly page header of the run summary.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>

#include "model_state/model_state.hpp"
#include "output/line_helpers.hpp"
#include "output/output.hpp"
#include "output/report_layout.hpp"

namespace velk {

namespace {

using Labels = std::string_view;

// Position is meaning here: fill_table puts element 0 into heading entry 1, and the print codes
// select entries by that number. The order must therefore match day_value and kColumns in the HRU
// lines, where position 8 is the soil water under "SW_ENDmm". An insertion in the middle would
// shift the headings after it away from their values.
constexpr std::array<Labels, 78> kHruLabels = {
    "PRECIPmm",   "SNOFALLmm",  "SNOMELTmm",  "IRRmm",      "PETmm",      "ETmm",
    "SW_INITmm",  "SW_ENDmm",   "PERCmm",     "GW_RCHGmm",  "DA_RCHGmm",  "REVAPmm",
    "SA_IRRmm",   "DA_IRRmm",   "SA_STmm",    "DA_STmm",    "SURQ_GENmm", "SURQ_CNTmm",
    "TLOSSmm",    "LATQGENmm",  "GW_Qmm",     "WYLDmm",     "DAILYCN",    "TMP_AVdgC",
    "TMP_MXdgC",  "TMP_MNdgC",  "SOL_TMPdgC", "SOLARMJ/m2", "SYLDt/ha",   "USLEt/ha",
    "N_APPkg/ha", "P_APPkg/ha", "NAUTOkg/ha", "PAUTOkg/ha", "NGRZkg/ha",  "PGRZkg/ha",
    "NCFRTkg/ha", "PCFRTkg/ha", "NRAINkg/ha", "NFIXkg/ha",  "F-MNkg/ha",  "A-MNkg/ha",
    "A-SNkg/ha",  "F-MPkg/ha",  "AO-LPkg/ha", "L-APkg/ha",  "A-SPkg/ha",  "DNITkg/ha",
    "NUPkg/ha",   "PUPkg/ha",   "ORGNkg/ha",  "ORGPkg/ha",  "SEDPkg/ha",  "NSURQkg/ha",
    "NLATQkg/ha", "NO3Lkg/ha",  "NO3GWkg/ha", "SOLPkg/ha",  "P_GWkg/ha",  "W_STRS",
    "TMP_STRS",   "N_STRS",     "P_STRS",     "BIOMt/ha",   "LAI",        "YLDt/ha",
    "BACTPct",    "BACTLPct",   "WTAB CLIm",  "WTAB SOLm",  "SNOmm",      "CMUPkg/ha",
    "CMTOTkg/ha", "QTILEmm",    "TNO3kg/ha",  "LNO3kg/ha",  "GW_Q_Dmm",   "LATQCNTmm"};

// Entries 1 to 22, picked by number through sub_print_codes. The unit belongs to the label text,
// so a label with its unit has to fit into kSubWidth characters.
constexpr std::array<Labels, 22> kSubLabels = {
    "PRECIPmm",   "SNOMELTmm",  "PETmm",      "ETmm",       "SWmm",       "PERCmm",
    "SURQmm",     "GW_Qmm",     "WYLDmm",     "SYLDt/ha",   "ORGNkg/ha",  "ORGPkg/ha",
    "NSURQkg/ha", "SOLPkg/ha",  "SEDPkg/ha",  "LAT Q(mm)",  "LATNO3kg/h", "GWNO3kg/ha",
    "CHOLAmic/L", "CBODU mg/L", "DOXQ mg/L",  "TNO3kg/ha"};

// The size comes from kReachColumnCount. Too many labels would not compile, but too few would
// leave empty strings at the end and so blank headings.
constexpr std::array<Labels, kReachColumnCount> kRchLabels = {
    "FLOW_INcms",   "FLOW_OUTcms",  "EVAPcms",      "TLOSScms",     "SED_INtons",   "SED_OUTtons",
    "SEDCONCmg/kg", "ORGN_INkg",    "ORGN_OUTkg",   "ORGP_INkg",    "ORGP_OUTkg",   "NO3_INkg",
    "NO3_OUTkg",    "NH4_INkg",     "NH4_OUTkg",    "NO2_INkg",     "NO2_OUTkg",    "MINP_INkg",
    "MINP_OUTkg",   "CHLA_INkg",    "CHLA_OUTkg",   "CBOD_INkg",    "CBOD_OUTkg",   "DISOX_INkg",
    "DISOX_OUTkg",  "SOLPST_INmg",  "SOLPST_OUTmg", "SORPST_INmg",  "SORPST_OUTmg", "REACTPSTmg",
    "VOLPSTmg",     "SETTLPSTmg",   "RESUSP_PSTmg", "DIFFUSEPSTmg", "REACBEDPSTmg", "BURYPSTmg",
    "BED_PSTmg",    "BACTP_OUTct",  "BACTLP_OUTct", "CMETAL#1kg",   "CMETAL#2kg",   "CMETAL#3kg",
    "TOT Nkg",      "TOT Pkg",      "NO3ConcMg/l",  "WTMPdegc",     "TLOSS_Nkg",    "TLOSS_Pkg",
    "WTHDRcms",     "WTHDR_Nkg",    "WTHDR_Pkg",    "WTHDR_PSTmg"};

// The reservoir header prints a leading part of this list, as long as reservoir_column_count()
// says, so a label's place also decides whether it appears.
constexpr std::array<Labels, 43> kResLabels = {
    "VOLUMEm3",     "FLOW_INcms",   "FLOW_OUTcms",  "PRECIPm3",     "EVAPm3",       "SEEPAGEm3",
    "SED_INtons",   "SED_OUTtons",  "SED_CONCppm",  "ORGN_INkg",    "ORGN_OUTkg",   "RES_ORGNppm",
    "ORGP_INkg",    "ORGP_OUTkg",   "RES_ORGPppm",  "NO3_INkg",     "NO3_OUTkg",    "RES_NO3ppm",
    "NO2_INkg",     "NO2_OUTkg",    "RES_NO2ppm",   "NH3_INkg",     "NH3_OUTkg",    "RES_NH3ppm",
    "MINP_INkg",    "MINP_OUTkg",   "RES_MINPppm",  "CHLA_INkg",    "CHLA_OUTkg",   "SECCHIDEPTHm",
    "PEST_INmg",    "REACTPSTmg",   "VOLPSTmg",     "SETTLPSTmg",   "RESUSP_PSTmg", "DIFFUSEPSTmg",
    "REACBEDPSTmg", "BURYPSTmg",    "PEST_OUTmg",   "PSTCNCWmg/m3", "PSTCNCBmg/m3", "IRRIGm3",
    "WTHDRm3"};

// Entries 1-14 belong to the pond, 15-28 to the wetland, 29-37 to the pothole and 38-40 to the HRU
// itself. These are the value numbers of the impoundment lines, which print all 40 without a
// selection.
constexpr std::array<Labels, 40> kImpoundmentLabels = {
    "PNDPCPmm",   "PND_INmm",   "PSED_It/ha", "PNDEVPmm",   "PNDSEPmm",   "PND_OUTmm",
    "PSED_Ot/ha", "PNDVOLm^3",  "PNDORGNppm", "PNDNO3ppm",  "PNDORGPppm", "PNDMINPppm",
    "PNDCHLAppm", "PNDSECIm",   "WETPCPmm",   "WET_INmm",   "WSED_It/ha", "WETEVPmm",
    "WETSEPmm",   "WET_OUTmm",  "WSED_Ot/ha", "WETVOLm^3",  "WETORGNppm", "WETNO3ppm",
    "WETORGPppm", "WETMINPppm", "WETCHLAppm", "WETSECIm",   "POTPCPmm",   "POT_INmm",
    "OSED_It/ha", "POTEVPmm",   "POTSEPmm",   "POT_OUTmm",  "OSED_Ot/ha", "POTVOLm^3",
    "POT_SAha",   "HRU_SURQmm", "PLANT_ETmm", "SOIL_ETmm"};

// Label widths per file. They have to agree with the field widths of the value lines, for example
// 10 for the impoundment values, and may not exceed the 13 characters of a table entry.
constexpr int kHruWidth = 10, kSubWidth = 10, kRchWidth = 12, kResWidth = 12, kImpWidth = 10;

// Each label right-aligned in `width` characters at the start of its 13-character entry.
template <std::size_t N>
void fill_table(Array1<FixedText<13>>& table, const std::array<Labels, N>& labels, int width) {
  // The smaller of the two sizes limits the loop, so a short table is not overrun and entries
  // beyond the label list stay as they were.
  const int32_t n = std::min<int32_t>(table.extent(), static_cast<int32_t>(N));
  for (int32_t k = 1; k <= n; ++k) {
    // With width 10, "ETmm" becomes six blanks, the four letters and three more blanks. The blanks
    // are set first because the label takes up just the first `width` characters and the rest
    // would otherwise be uninitialised.
    char entry[13];
    std::fill(entry, entry + 13, ' ');
    format_A(entry, labels[static_cast<std::size_t>(k - 1)], width);
    // The buffer has no terminating zero, so its length is passed explicitly.
    table(k).assign(std::string_view(entry, 13));
  }
}

// The printed part of a heading entry: its first `width` characters.
std::string_view label(const Array1<FixedText<13>>& table, int32_t k, int width) {
  // Cuts off the padding behind the label, so that neighbouring headings follow each other at the
  // pitch of the value columns.
  return table(k).view().substr(0, static_cast<std::size_t>(width));
}

// The selected labels of `table`, each in `width` characters, after the prefix already written.
void selected_labels(OutputFile& out, const Array1<FixedText<13>>& table, int width,
                     const Array1<int32_t>& codes, int32_t count, int32_t every = -1) {
  // The HRU value lines choose their columns with the same helper, codes and count, which keeps
  // headings and values in the same order. The positions in s.column are 1-based table entries,
  // although the list itself is read from 0.
  const ColumnSelection s = select_columns(codes, count, table.extent(), every);
  for (int32_t k = 0; k < s.count; ++k) out.A(label(table, s.column[static_cast<std::size_t>(k)], width));
}

// The first `count` labels of `table` (all of them when `count` is below 0).
void all_labels(OutputFile& out, const Array1<FixedText<13>>& table, int width, int32_t count = -1) {
  // A count above the table size is cut to it, and a count of 0 prints no label.
  const int32_t n = count < 0 ? table.extent() : std::min(count, table.extent());
  for (int32_t k = 1; k <= n; ++k) out.A(label(table, k, width));
}

// Two empty lines before a column heading line.
OutputFile& start_heading(OutputFile& out) {
  // Both lines are empty only if the caller has ended its previous line; otherwise the first call
  // would merely close that one. The file is returned so that the heading can be chained on.
  out.end_line();
  out.end_line();
  return out;
}

// 34 characters, to which kAreaLabel adds 10. The non-calendar HRU lines and the impoundment lines
// also use 44 characters up to the end of the area, so the first value heading starts at column 45
// above its value.
constexpr std::string_view kHruPrefix = "LULC  HRU       GIS  SUB  MGT  MON";
constexpr std::string_view kAreaLabel = "   AREAkm2";

// The calendar form has month, day and year columns in place of the single time column. The labels
// after the area are the same in both forms.
void write_hru_header(OutputFile& out, bool calendar_form) {
  write_dated_banner(out);
  write_title_block(out);
  start_heading(out).A(calendar_form ? "LULC  HRU       GIS  SUB  MGT MO DA   YR" : kHruPrefix).A(kAreaLabel);
  selected_labels(out, hru_heading_labels, kHruWidth, hru_print_codes, hru_print_column_count);
  out.end_line();
}

void write_sub_header(OutputFile& out) {
  write_dated_banner(out);
  write_title_block(out);
  // Any other flag value leaves the file with its banner and title but without a column line.
  if (calendar_date_output_flag != 0 && calendar_date_output_flag != 1) return;
  start_heading(out).X(6).A(calendar_date_output_flag == 1 ? " SUB      GIS  MO DA  YR   AREAkm2"
                                                           : " SUB      GIS  MON   AREAkm2");
  selected_labels(out, sub_heading_labels, kSubWidth, sub_print_codes, sub_print_column_count);
  out.end_line();
}

// The caller chooses the prefix because the time columns depend on the print code and the calendar
// flag. An empty prefix means that no column line is written.
void write_rch_header(OutputFile& out, std::string_view prefix) {
  write_dated_banner(out);
  write_title_block(out);
  if (prefix.empty()) return;
  start_heading(out).X(7).A(prefix);
  // Unlike the HRU and subbasin headers, this one passes its own last argument to select_columns
  // instead of the default -1.
  selected_labels(out, rch_heading_labels, kRchWidth, rch_output_codes, reach_print_column_count,
                  kReachColumnsByDefault);
  out.end_line();
}

// No print codes apply here: the columns are the leading ones of the table, in table order.
void write_rsv_header(OutputFile& out) {
  write_dated_banner(out);
  write_title_block(out);
  start_heading(out).X(6).A("     RES  MON");
  all_labels(out, res_heading_labels, kResWidth, reservoir_column_count());
  out.end_line();
}

void write_wtr_header(OutputFile& out) {
  write_dated_banner(out);
  write_title_block(out);
  start_heading(out).A(kHruPrefix).A(kAreaLabel);
  all_labels(out, impoundment_heading_labels, kImpWidth);
  out.end_line();
}

// Database name of the watershed's pesticide i (blank when its number names no record).
std::string_view pesticide_name(int32_t i) {
  // The watershed's list holds database numbers, so a name takes two lookups. The number is
  // checked against the name table before it is used as an index.
  const int32_t id = pest_list_db_number(i);
  if (!pest_db_name.in_range(0, id)) return {};
  return pest_db_name(id).view();
}

void write_pst_header(OutputFile& out) {
  write_dated_banner(out);
  write_title_block(out);
  out.line("Pesticide loadings to main channel by HRU");
  out.end_line();
  // Guards the list against a pesticide_count larger than its extent. With no pesticides, the
  // fixed texts at the start of each line are still written.
  const int32_t n = std::min(pesticide_count, pest_list_db_number.extent());
  out.A("Pesticide #");
  for (int32_t i = 1; i <= n; ++i) {
    // Number and name are written twice per pesticide, once for the soluble and once for the
    // sorbed column.
    for (int twice = 0; twice < 2; ++twice) {
      // One blank separates the fields, so the very first field of the line gets none.
      if (i > 1 || twice > 0) out.X(1);
      out.X(18).I(pest_list_db_number(i), 3);
    }
  }
  out.end_line();
  out.A("Pesticide name:      ");
  for (int32_t i = 1; i <= n; ++i) {
    for (int twice = 0; twice < 2; ++twice) {
      if (i > 1 || twice > 0) out.X(1);
      out.A(pesticide_name(i), 16);
    }
  }
  out.end_line();
  // The lead is 4 + 15 + 7 = 26 characters, so "SOLUBLE mg" starts at column 27, below the first
  // name field in columns 22 to 37.
  out.X(4).A("GISnum YEAR MON").X(7);
  for (int32_t i = 1; i <= n; ++i) {
    // A pair of headings is 26 characters wide, and the 8 blanks make the step 34. That equals two
    // name fields of 16 with a blank each, so later pesticides stay below their names.
    if (i > 1) out.X(8);
    out.A("SOLUBLE mg       SORBED mg");
  }
  out.end_line();
}

// A run of n dashes (n <= 30).
void dashes(OutputFile& out, int n) {
  // A larger n still gives 30 dashes, since substr stops at the end of the text.
  constexpr std::string_view kDashes = "------------------------------";
  out.A(kDashes.substr(0, static_cast<std::size_t>(n)));
}

// The dashed line groups the columns below it: 30 dashes over the five leading columns of 6
// characters, then a titled stretch over each block of six columns of 12. Changing a column width
// means adjusting the dash counts too.
void write_sedfil_columns(OutputFile& out) {
  out.line("SED-FIL Basins output");
  dashes(out, 30);
  out.X(3);
  dashes(out, 22);
  out.A(" Sedimentation Pond ");
  dashes(out, 26);
  out.X(3);
  dashes(out, 28);
  out.A(" Sand Filter ");
  dashes(out, 25);
  out.end_line();
  right_aligned(out, {"year", "day", "time", "sub", "SFnum"}, 6);
  // The same six headings serve twice, first for the sedimentation pond and then for the sand
  // filter.
  for (int unit = 0; unit < 2; ++unit) {
    right_aligned(out, {"inflw(m3)", "outflw(m3)", "bypass(m3)", "sedin(kg)", "sedout(kg)", "sbypass(kg)"},
                  12);
  }
  out.end_line();
}

// Like the SED-FIL file, this one gets neither page banner nor title block.
void write_ri_columns(OutputFile& out) {
  out.line("Retention-Irrigation output");
  right_aligned(out, {"year", "day", "time", "sub", "RInum"}, 6);
  right_aligned(out, {"inflw(m3)", "qbypass(m3)", "pmpflw(m3)", "sedin(kg)", "sbypass(kg)", "pmpsed(kg)"}, 12);
  out.end_line();
}

}  // namespace

// The header writers read these tables, so they must be filled first. Entry 67 is replaced after
// the fill, which would otherwise overwrite it; its text is exactly kHruWidth characters long, so
// label() cuts nothing off. Calling this again gives the same tables.
void build_output_headings() {
  fill_table(hru_heading_labels, kHruLabels, kHruWidth);
  fill_table(sub_heading_labels, kSubLabels, kSubWidth);
  fill_table(rch_heading_labels, kRchLabels, kRchWidth);
  fill_table(res_heading_labels, kResLabels, kResWidth);
  fill_table(impoundment_heading_labels, kImpoundmentLabels, kImpWidth);
  // The one label that is not right-aligned: two blanks before it and one after.
  if (hru_heading_labels.extent() >= 67) hru_heading_labels(67).assign("  BACTPct ");
}

// Builds the heading tables before any header uses them, then goes through the files one by one. A
// null result from result_file skips that file without affecting the others.
void write_output_file_headers() {
  build_output_headings();
  mark_printed_hrus();
  if (OutputFile* f = result_file(channel::kHru)) {
    if (calendar_date_output_flag == 0 || calendar_date_output_flag == 1) {
      write_hru_header(*f, calendar_date_output_flag == 1);
    } else {
      write_dated_banner(*f);
      write_title_block(*f);
    }
  }
  // The second HRU file has no calendar form, in keeping with its value lines, which do not use
  // calendar dates in run mode 1.
  if (run_mode == 1) {
    if (OutputFile* f = result_file(channel::kHru2)) write_hru_header(*f, false);
  }
  if (OutputFile* f = result_file(channel::kSub)) write_sub_header(*f);
  if (OutputFile* f = result_file(channel::kRch)) {
    std::string_view prefix;
    // Print code 3 takes precedence over the calendar flag. If neither it nor flag values 0 and 1
    // apply, the prefix stays empty and the header ends after the title block.
    if (print_code == 3) {
      prefix = "RCH      GIS   DAY   DET     AREAkm2";
    } else if (calendar_date_output_flag == 0) {
      prefix = "RCH      GIS   MON     AREAkm2";
    } else if (calendar_date_output_flag == 1) {
      prefix = "RCH      GIS  MO DA   YR     AREAkm2";
    }
    write_rch_header(*f, prefix);
  }
  if (run_mode == 1) {
    if (OutputFile* f = result_file(channel::kRch2)) write_rch_header(*f, "RCH      GIS   MON     AREAkm2");
  }
  if (OutputFile* f = result_file(channel::kRsv)) write_rsv_header(*f);
  if (run_mode == 1) {
    if (OutputFile* f = result_file(channel::kRsv2)) write_rsv_header(*f);
  }
  // The impoundment line writers test for the same value 1, so header and lines appear together.
  if (impoundment_output_flag == 1) {
    if (OutputFile* f = result_file(channel::kWtr)) write_wtr_header(*f);
  }
  if (pesticide_output_flag != 0) {
    if (OutputFile* f = result_file(channel::kPst)) write_pst_header(*f);
  }
  if (OutputFile* f = result_file(channel::kSedFil)) write_sedfil_columns(*f);
  if (OutputFile* f = result_file(channel::kRetentionIrrigation)) write_ri_columns(*f);
}

void write_year_header() {
  // The first pass goes to kStd, and later passes go to kStd2 in run mode 1. In other run modes a
  // later pass gets 0, which stands for no channel, and nothing is written.
  const int ch = pass_number == 1 ? channel::kStd : run_mode == 1 ? channel::kStd2 : 0;
  OutputFile* out = ch != 0 ? result_file(ch) : nullptr;
  if (out == nullptr) return;
  write_page_start(*out);
  write_title_block(*out);
  out->A("Annual Summary for Watershed in year ").I(year_index, 4).A(" of simulation").end_line();
  out->end_line();
  // Each pair is a column and the text that starts there. The three lines are read downwards:
  // "WATER" at 81 stands over "YIELD" at 81 and "(mm)" at 82. Moving a column means changing its
  // number in all the lines that use it.
  line_of_texts(*out, {{1, "UNIT"}, {41, "PERCO"}, {50, "TILE"}, {81, "WATER"}, {91, "SED"},
                         {99, "NO3"}, {107, "NO3"}, {115, "NO3"}, {123, "NO3"}, {134, "N"},
                         {142, "P"}, {150, "P"}});
  line_of_texts(*out, {{1, "TIME"}, {10, "PREC"}, {18, "SURQ"}, {26, "LATQ"}, {35, "GWQ"},
                         {42, "LATE"}, {53, "Q"}, {59, "SW"}, {68, "ET"}, {75, "PET"},
                         {81, "YIELD"}, {89, "YIELD"}, {98, "SURQ"}, {106, "LATQ"}, {114, "PERC"},
                         {122, "CROP"}, {128, "ORGANIC"}, {136, "SOLUBLE"}, {144, "ORGANIC"},
                         {152, "TILENO3"}});
  // The long unit text from column 97 covers the nutrient columns from "SURQ" to the second
  // "ORGANIC"; "TILENO3" at 152 has a unit of its own.
  line_of_texts(*out, {{10, "(mm)"}, {18, "(mm)"}, {26, "(mm)"}, {34, "(mm)"}, {42, "(mm)"},
                         {50, "(mm)"}, {58, "(mm)"}, {66, "(mm)"}, {74, "(mm)"}, {82, "(mm)"},
                         {90, "(mm)"},
                         {97, "------------------(kg nutrient/ha)--------------------"},
                         {152, "(kg/ha)"}});
}

}  // namespace velk
