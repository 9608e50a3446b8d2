// The end-of-pass report of the run summary: final values with the irrigation table, the average
// plant values and statistics of every HRU, the average monthly basin values and the stress
// days; then the basin balances (end_of_run_balance.cpp).
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "model_state/model_state.hpp"
#include "output/output.hpp"
#include "output/pass_end.hpp"
#include "output/report_layout.hpp"

namespace velk {

namespace {

// Prints the closing report as a fixed run of sections on one file: write_run_summary_report looks
// the file up once and hands it by reference to each section, so the order of its calls is the
// order on paper. The sections only read model state, and they expect the run's sums and averages
// to be final. Sections that need a fresh page get it from the entry function, except the basin
// balance, which starts its own pages.
void write_irrigation_table(OutputFile& out) {
  float total = 0.0f;
  for (int32_t j = 1; j <= hru_count; ++j) total += hru_irrigation_total(j);
  // The total is formed before anything is printed, so a basin without irrigation gets no empty
  // table. Written as a negation, the test also returns when the total is NaN.
  if (!(total > 0.0f)) return;
  empty_lines(out, 2);
  line_at(out, 21, "IRRIGATION - AVE. ANNUAL");
  line_of_texts(out, {{14, "HRU"}, {27, "NO.OF "}, {44, "VOLUME"}});
  line_of_texts(out, {{14, "NO."}, {24, "APPLICATIONS"}, {42, "APPLIED(MM)"}});
  out.end_line();
  for (int32_t j = 1; j <= hru_count; ++j) {
    if (!(hru_irrigation_total(j) > 0.0001f)) continue;
    out.X(11).I(j, 6).X(9).I(hru_irrigation_application_count(j), 4).X(13);
    fixed(out, hru_irrigation_total(j), 8, 3).end_line();
  }
}

// An id outside the plant table yields four blanks, the width of the code field, so the yield and
// biomass after it keep their columns.
std::string_view plant_code(int32_t id) {
  return plant_db_code.in_range(0, id) ? plant_db_code(id).view() : std::string_view("    ");
}

// One HRU's crops, six to a line; a continuation line starts with the plant code. The first
// form ("output.std") names the subbasin and labels yield and biomass.
void write_plant_values(OutputFile& out, int32_t j, bool labelled) {
  // The count is capped at the crops the rotation arrays can hold. With none, the HRU is reported
  // as BARE, without its subbasin, and the function returns before the crop loop.
  const int32_t crops = std::min(hru_crop_output_count(j), rotation_plant_id.extent(0));
  if (labelled) {
    out.X(1).A(" HRU ").I(j, 7);
  } else {
    out.X(1).A("HRU ").I(j, 6).X(1);
  }
  if (crops < 1) {
    out.A(" BARE").end_line();
    out.end_line();
    return;
  }
  if (labelled) out.A(" SUB").I(hru_subbasin(j), 4).X(1);
  for (int32_t k = 1; k <= crops; ++k) {
    out.group_item(6).A(plant_code(rotation_plant_id(k, j)), 4);
    if (labelled) out.A("  Yld =");
    fixed(out, rotation_mean_yield(k, j), 8, 1);
    if (labelled) out.X(1).A("BIOM = ");
    fixed(out, rotation_mean_biomass(k, j), 8, 1).X(2);
  }
  out.end_line();
}

void write_hru_statistics(OutputFile& out) {
  out.end_line();
  line_at(out, 5, "HRU STATISTICS");
  out.end_line();
  line_at(out, 17, "AVE ANNUAL VALUES");
  out.end_line();
  line_of_texts(out, {{4, "HRU"}, {8, " SUB"}, {14, "SOIL"}, {25, "AREAkm2"}, {36, "CN"}, {43, "AWCmm"},
                      {51, "USLE_LS"}, {60, "IRRmm"}, {67, "AUTONkh "}, {75, "AUTOPkh "}, {84, "MIXEF"},
                      {90, "PRECmm"}, {97, "SURQGENmm"}, {109, "GWQmm"}, {118, "ETmm"}, {125, "SEDth "},
                      {132, "NO3kgh "}, {140, "ORGNkgh "}, {148, "BIOMth"}, {157, "YLDth"}, {164, "SURQmm"}});
  for (int32_t j = 1; j <= hru_count; ++j) {
    const auto c = [j](int32_t column) { return hru_run_sums(column, j); };
    // The name is cut to its first 8 characters so that a long one cannot shift the numbers to its
    // right.
    out.I(j, 7).I(hru_subbasin(j), 4).X(3).A(SoilName(j).view().substr(0, 8), 8).X(3);
    out.E(hru_area_km2(j), 8, 3);
    // The values must stay in the order of the headings from CN to SURQmm. Two of them join a pair
    // of columns: GWQmm is 5 plus 6 and NO3kgh is 37 plus 38. Surface runoff appears twice, as
    // column 19 under SURQGENmm and as column 4 at the end.
    for (float v : {CN2(j), ProfileAWC(j), USLE_LS(j), c(22), c(28), c(29), MIXEF(j), c(1), c(19),
                    c(5) + c(6), c(12), c(14), c(37) + c(38), c(35), hru_run_biomass(j),
                    hru_run_yield_sum(j), c(4)}) {
      fixed(out, v, 8, 2);
    }
    out.end_line();
  }
}

void write_monthly_basin_values(OutputFile& out) {
  empty_lines(out, 3);
  line_at(out, 17, "AVE MONTHLY BASIN VALUES");
  line_of_texts(out, {{20, "SNOW"}, {46, "WATER"}, {66, "SED"}});
  line_of_texts(out, {{3, "MON"}, {11, "RAIN"}, {20, "FALL"}, {27, "SURF Q"}, {37, "LAT Q"},
                      {46, "YIELD"}, {58, "ET"}, {64, "YIELD"}, {75, "PET"}});
  line_of_texts(out, {{11, "(MM)"}, {20, "(MM)"}, {29, "(MM)"}, {38, "(MM)"}, {47, "(MM)"},
                      {56, "(MM)"}, {63, "(T/HA)"}, {74, "(MM)"}});
  for (int32_t m = 1; m <= 12; ++m) {
    out.I(m, 5);
    // q runs in heading order, so q = 1 is rain, q = 5 water yield and q = 8 PET. Only q = 7,
    // sediment yield, is in T/HA; the others are in MM.
    for (int32_t q = 1; q <= 8; ++q) fixed(out, basin_month_table(m, q), 9, 2);
    out.end_line();
  }
}

void write_stress_days(OutputFile& out) {
  out.end_line();
  write_label_rows(out, {{5, " AVE ANNUAL BASIN STRESS DAYS", 0.0f, 0, 0, ""},
                         {15, " WATER STRESS DAYS = ", basin_water_stress_days, 8, 2, ""},
                         {15, " TEMPERATURE STRESS DAYS = ", basin_temperature_stress_days, 8, 2, ""},
                         {15, " NITROGEN STRESS DAYS = ", basin_nitrogen_stress_days, 8, 2, ""},
                         {15, " PHOSPHORUS STRESS DAYS = ", basin_phosphorus_stress_days, 8, 2, ""},
                         {15, " AERATION STRESS DAYS = ", basin_aeration_stress_days, 8, 2, ""}});
}

}  // namespace

void write_run_summary_report() {
  if (OutputFile* out = pass_summary_file()) {
    write_page_start(*out);
    write_title_block(*out);
    line_at(*out, 5, "FINAL VALUES");
    out->end_line();
    write_irrigation_table(*out);
    // The page start stands outside the irrigation table, so the plant values open a new page even
    // when that table printed nothing.
    write_page_start(*out);
    write_title_block(*out);
    out->X(44).A("Average Plant Values (kg/ha)").end_line();
    out->end_line();
    const bool labelled = pass_number == 1;  // "output.std"; "output2.std" has the short form
    for (int32_t j = 1; j <= hru_count; ++j) write_plant_values(*out, j, labelled);
    write_hru_statistics(*out);
    write_monthly_basin_values(*out);
    write_stress_days(*out);
    write_basin_balance(*out);
  }
  // This lookup is independent of the one above: the septic rows go to the kOutputStd channel
  // whenever it is available, even if the pass summary file was null.
  if (OutputFile* out = summary_file(summary_channel::kOutputStd)) write_septic_balance(*out);
}

}  // namespace velk
