// Result files opened while "file.cio" is read, with the heading lines written at opening.
// Every file stays open in its slot to the end of the run; the writers find it by its key.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "input/input.hpp"
#include "input/read_helpers.hpp"
#include "model_state/model_state.hpp"
#include "output/report_layout.hpp"
#include "platform/file_registry.hpp"

namespace velk {

namespace {

// Opens result files under fixed numeric keys and writes the headings that need no run data. The
// helpers open one file or one pair and complete the opening lines; the public functions group
// these steps for the code that reads the settings. Switches decide which optional files exist, so
// the flags, the run mode and the pesticide count must be set before the function that tests them.
// Writers find a file by the same number, so a key changed here must also change where it is
// looked up, as in the channel constants of line_helpers.hpp.
OutputFile& open_text_file(int kind, const char* name, int record_limit = 0) {
  return open_output(FileKey{kind}, name, record_limit);
}

void open_sediment_file() {
  OutputFile& out = open_text_file(84, "output.sed", 800);
  // Each pair is a start column and its label. SAND_INtons has 11 characters from column 63 and
  // ends at 73, directly before SAND_OUTtons at 74, so a longer label there means moving the
  // columns after it, and the data rows with them.
  line_of_texts(out, {{8, "RCH"}, {17, "GIS"}, {23, "MON"}, {31, "AREAkm2"}, {40, "SED_INtons"},
                        {51, "SED_OUTtons"}, {63, "SAND_INtons"}, {74, "SAND_OUTtons"},
                        {87, "SILT_INtons"}, {98, "SILT_OUTtons"}, {111, "CLAY_INtons"},
                        {122, "CLAY_OUTtons"}, {135, "SMAG_INtons"}, {146, "SMAG_OUTtons"},
                        {160, "LAG_INtons"}, {171, "LAG_OUTtons"}, {184, "GRA_INtons"},
                        {195, "GRA_OUTtons"}, {208, "CH_BNKtons"}, {220, "CH_BEDtons"},
                        {232, "CH_DEPtons"}, {244, "FP_DEPtons"}, {259, "TSSmg/L"}});
}

// The urban-practice report files start with a configuration title and a 46-blank line.
void open_practice_report(int kind, const char* name, std::string_view title) {
  OutputFile& out = open_text_file(kind, name);
  // The two titles have 28 and 41 characters, so both fit the 46-character field. The column lines
  // come later, from write_output_file_headers, and therefore land below these two lines.
  out.A(title, 46).end_line();
  out.A(std::string(46, ' ')).end_line();
}

void open_water_quality_file() {
  OutputFile& out = open_text_file(82, "output.wql");
  // The first label ends at 18 + 8 = 26, and 21 labels of width 12 bring the line to 26 + 252 =
  // 278 characters. The longest labels have 11 characters, so at least one blank separates
  // neighbours.
  out.A(std::string(18, ' ')).A("WTEMP(C)");
  right_aligned(out, {"ALGAE_INppm", "ALGAE_Oppm", "ORGN_INppm", "ORGN_OUTppm", "NH4_INppm",
                      "NH4_OUTppm", "NO2_INppm", "NO2_OUTppm", "NO3_INppm", "NO3_OUTppm",
                      "ORGP_INppm", "ORGP_OUTppm", "SOLP_INppm", "SOLP_OUTppm", "CBOD_INppm",
                      "CBOD_OUTppm", "SAT_OXppm", "DISOX_INppm", "DISOX_Oppm", "H20VOLUMEm3",
                      "TRVL_TIMEhr"},
                12);
  out.end_line();
}

void open_hourly_file() {
  OutputFile& out = open_text_file(83, "hourq.out");
  // The three lines stack TOTAL, WATER YLD and (m**3) over the same column, so their start columns
  // belong together.
  line_of_texts(out, {{29, "TOTAL"}});
  line_of_texts(out, {{27, "WATER YLD"}});
  line_of_texts(out, {{3, "YEAR"}, {10, "DAY"}, {15, "HOUR"}, {22, "HYD"}, {29, "(m**3)"}});
}

void open_soil_water_file() {
  OutputFile& out = open_text_file(129, "output.swr");
  // The layer labels run from 1 to 10 whatever number of layers the HRUs hold.
  line_of_texts(out, {{20, "Soil Storage (mm)"}});
  line_of_texts(out, {{15, "Layer #"}});
  line_of_texts(out, {{3, "Day"}, {13, "HRU"}, {28, "1"}, {40, "2"}, {52, "3"}, {64, "4"},
                        {76, "5"}, {87, "6"}, {100, "7"}, {112, "8"}, {124, "9"}, {135, "10"}});
}

void open_velocity_depth_files() {
  // One switch opens both files, because the daily velocity and depth writer serves the two
  // together.
  OutputFile& vel = open_text_file(141, "output.vel");
  line_of_texts(vel, {{17, "CH_VEL"}});
  line_of_texts(vel, {{3, "Day"}, {7, "Year"}, {18, "(m/s)"}});
  OutputFile& dep = open_text_file(142, "output.dep");
  line_of_texts(dep, {{17, "AVE WATER"}});
  line_of_texts(dep, {{3, "Day"}, {7, "Year"}, {18, "DEPTH(m)"}});
}

}  // namespace

void open_soil_nutrient_output() {
  OutputFile& out = open_text_file(121, "output.snu");
  line_of_texts(out, {{25, "SURFACE"}, {39, "-------  SOIL PROFILE  -------"}});
  line_of_texts(out, {{8, "DAY"}, {15, "GISnum"}, {25, "SOL_RSD"}, {37, "SOL_P"}, {48, "NO3"},
                        {57, "ORG_N"}, {67, "ORG_P"}, {80, "CN"}});
  // DAY, GISnum and CN have no entry in this unit line.
  line_of_texts(out, {{26, "(t/ha)"}, {35, "(kg/ha)"}, {45, "(kg/ha)"}, {55, "(kg/ha)"},
                        {66, "(kg/ha)"}});
}

void open_snow_band_output() {
  OutputFile& out = open_text_file(115, "output.snw");
  line_of_texts(out, {{33, "SNOW(mm) at ELEVATION BAND (1-10)"}});
  // Bands 1 to 9 stand 8 columns apart, from 28 to 92. Label 10 starts at 99 so that its last
  // digit falls on 92 + 8 = 100.
  line_of_texts(out, {{2, "DAY"}, {8, "YR"}, {14, "GISnum"}, {28, "1"}, {36, "2"}, {44, "3"},
                        {52, "4"}, {60, "5"}, {68, "6"}, {76, "7"}, {84, "8"}, {92, "9"},
                        {99, "10"}});
}

// This must run before the input summary and the run headers, which write to files opened here.
// The limit of "output.pst" grows with the pesticide count: 12 pesticides need 40 + 44 * 12 = 568
// and stay at 600, while 13 need 612.
void open_main_output_files() {
  open_text_file(24, "input.std");
  // Kinds 102 to 109 are both-ends inclusive, and a kind without a registered input file is passed
  // over.
  for (int kind = 102; kind <= 109; ++kind) {  // the files named in "file.cio" and opened already
    if (const InputFile* in = find_input(FileKey{kind})) note_missing_input(*in);
  }
  open_text_file(26, "output.std");
  open_text_file(28, "output.hru", 1500);
  if (binary_output_flag == 1) open_output(FileKey{33333}, "outputb.hru", 0, true);
  // two columns of 22 characters per pesticide in the heading: room for every pesticide used
  open_text_file(30, "output.pst", std::max(600, 40 + 44 * pesticide_used_dim));
  open_text_file(31, "output.sub", 600);
  if (binary_output_flag == 1) open_output(FileKey{66666}, "outputb.sub", 0, true);
  open_text_file(7, "output.rch", 800);
  open_text_file(8, "output.rsv", 800);
  if (binary_output_flag == 1) open_output(FileKey{77777}, "outputb.rch", 0, true);
  open_sediment_file();
  open_practice_report(77778, "bmp-sedfil.out", "Sed-Fil Basins Configuration");
  open_practice_report(77779, "bmp-ri.out", "Retention-Irrigation Basins Configuration");
  // The tests differ: a flag of 2 opens the hourly and soil water files but not the water quality
  // or velocity files. The daily schedule tests the soil water and velocity flags in the same way,
  // so keep both places alike.
  if (water_quality_output_flag == 1) open_water_quality_file();
  if (hourly_output_flag > 0) open_hourly_file();
  open_text_file(11123, "hyd.out");
  open_text_file(16, "chan.deg");
  open_text_file(18, "velk.qst");
  if (soil_water_output_flag > 0) open_soil_water_file();
  if (velocity_depth_output_flag == 1) open_velocity_depth_files();
}

void open_management_output() {
  OutputFile& out = open_text_file(143, "output.mgt", 600);
  // Names, second names and units are stacked in three lines. Some columns carry two meanings,
  // such as strsn with fertno3 below it.
  line_of_texts(out, {{3, "Sub"}, {8, "Hru"}, {13, "Year"}, {20, "Mon"}, {26, "Day"},
                        {32, "crop/fert/pest"}, {50, "Operation"}, {63, "phubase"}, {73, "phuacc"},
                        {83, "sol_sw"}, {93, "bio_ms"}, {102, "sol_rsd"}, {116, "sol"}, {126, "sol"},
                        {134, "yield"}, {142, "irr amt"}, {154, "amt"}, {162, "mix eff"},
                        {174, "strsn"}, {184, "strsp"}, {192, "strstmp"}, {204, "strsw"},
                        {214, "strsa"}, {221, "irrsc"}, {228, "irrno"}, {238, "grain"},
                        {246, "biomass"}, {258, "tuber"}, {266, "residue"}, {280, "nit"},
                        {289, "phos"}});
  line_of_texts(out, {{113, "sumno3"}, {122, "sumsolp"}, {152, "frt-kg"}, {176, "sum"}, {186, "sum"},
                        {196, "sum"}, {206, "sum"}, {216, "sum"}, {239, "yld"}, {248, "yld"},
                        {259, "yld"}, {268, "yld"}, {280, "yld"}, {289, "yld"}});
  line_of_texts(out, {{86, "mm"}, {94, "kg/ha"}, {104, "kg/ha"}, {114, "kg/ha"}, {124, "kg/ha"},
                        {134, "kg/ha"}, {144, "mm"}, {150, "or dwfert"}, {162, "frac"},
                        {172, "fertno3"}, {186, "nh3"}, {195, "orgn"}, {205, "solp"}, {215, "orgp"},
                        {238, "kg/ha"}, {247, "kg/ha"}, {258, "kg/ha"}, {267, "kg/ha"},
                        {279, "kg/ha"}, {289, "kg/ha"}});
  // The last label, phos at 289, ends at column 292, so a rule of 293 characters spans the whole
  // heading.
  out.line(std::string(293, '_'));
  out.end_line();
}

void open_impoundment_outputs() {
  // No heading is written for "output.wtr" here, while "output.pot" gets its complete heading at
  // once.
  open_text_file(29, "output.wtr", 800);
  OutputFile& out = open_text_file(125, "output.pot");
  line_of_texts(out, {{2, "SUB"}, {6, "HRU"}, {12, "DAY"}, {17, "YEAR"}, {26, "VOL-I"},
                        {37, "SA-I"}, {46, "SPILLO"}, {56, "POTSEP"}, {66, "POTEV"}, {75, "SOL_SW"},
                        {85, "TILE-O"}, {96, "VOL-F"}, {106, "SA-F"}});
  line_of_texts(out, {{27, "(mm)"}, {37, "(ha)"}, {47, "(mm)"}, {57, "(mm)"}, {67, "(mm)"},
                        {77, "(mm)"}, {87, "(mm)"}, {97, "(mm)"}, {107, "(ha)"}});
}

void open_closing_output_files() {
  // Only run mode 1 has later passes with files of their own; "septic.out" below is opened in
  // every mode.
  if (run_mode == 1) {
    open_text_file(19, "output2.std");
    open_text_file(20, "output2.rch", 600);
    // The same limit as "output.hru": its heading line with every column is 824 characters.
    open_text_file(21, "output2.hru", 1500);
    open_text_file(22, "output2.rsv", 800);
  }
  OutputFile& out = open_text_file(173, "septic.out");
  right_aligned(out, {"HRU", "YEAR", "DAY"}, 5);
  right_aligned(out, {"Precip", "PERC", "sol_ul", "sol_st", "sol_fc", "nh3init", "nh3bgn", "nh3end",
                      "no3init", "no3bgn", "no3end", "nitrN", "denitrN", "solpinit", "solpbgn",
                      "solpend", "solpconc"},
                15);
  out.end_line();
  // The marker and blanks fill 5 + 10 = 15 characters, the width of HRU, YEAR and DAY above. The
  // units then number 5 + 11 + 1 = 17, one for each 15-wide label; a new column needs an entry in
  // both lines.
  out.A("#", 5).A(std::string(10, ' '));
  right_aligned(out, {"(mm)", "(m3)", "(mm)", "(mm)", "(mm)"}, 15);
  for (int i = 0; i < 11; ++i) out.A("(kg/ha)", 15);
  out.A("(mg/l)", 15).end_line();
}

}  // namespace velk
