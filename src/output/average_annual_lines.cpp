// The end-of-pass lines of "output.pst", "hyd.out", "velk.qst" and "septic.out".
#include "output/pass_end.hpp"

#include <algorithm>
#include <cstdint>

#include "model_state/model_state.hpp"
#include "output/report_layout.hpp"

namespace velk {

// Writes four separate closing records, each to its own summary channel, from values the model
// arrays already hold; no total is computed here. Each function looks up its file first and leaves
// without output when the lookup gives null. The pesticide, hydrograph and septic loops skip
// entries that do not qualify, so a line's place in the file does not tell its index.
void write_pesticide_average_annual(float years_of_output) {
  OutputFile* out = summary_file(summary_channel::kPesticide);
  if (out == nullptr) return;
  out->line("Average Annual Loadings");
  const int32_t pesticides = std::min(pesticide_count, pest_hru_run_sums.extent(0));
  for (int32_t j = 1; j <= hru_count; ++j) {
    if (hru_pesticide_flag(j) != 1) continue;
    // the annual line's layout, the 3-character period field left blank
    out->X(1).A(hru_subbasin_text(j).view()).A(hru_sequence_text(j).view()).X(1);
    fixed(*out, years_of_output, 4, 0).X(5);
    for (int32_t k = 1; k <= pesticides; ++k) {
      out->E(pest_hru_run_sums(k, 1, j), 16, 4).X(1).E(pest_hru_run_sums(k, 2, j), 16, 4).X(1);
    }
    out->end_line();
  }
}

void write_hydrograph_totals() {
  OutputFile* out = summary_file(summary_channel::kHydOut);
  if (out == nullptr) return;
  for (int32_t j = 1; j <= ic.extent(); ++j) {
    const int32_t s = ic(j);
    // s serves as a subscript into the routing storage below, so an entry of 0 or less, or one
    // beyond subed, is dropped before the first read.
    if (s <= 0 || !subed.in_range(0, s)) continue;
    for (int32_t v : {icode(j), ic(j), inum1(j), inum2(j), inum3(j), subed(s)}) out->I(v, 8).X(1);
    out->A(recmonps(s).view(), 10).X(1).A(reccnstps(s).view(), 10).X(1);
    for (int32_t q = 1; q <= 8; ++q) out->E(route_store_sum(q, s), 12, 4);
    out->end_line();
  }
}

void write_forecast_record() {
  OutputFile* out = summary_file(summary_channel::kForecast);
  if (out == nullptr) return;
  out->I(pass_number, 6);
  for (int32_t k = 1; k <= 16; ++k) out->X(1).E(basin_qst_sums(k), 15, 7);
  out->end_line();
}

void write_septic_failure_list() {
  OutputFile* out = summary_file(summary_channel::kSeptic);
  if (out == nullptr) return;
  out->X(20).A("Year the first failure occured").end_line();
  out->end_line();
  out->A("  HRU").A(" Failyr").end_line();
  for (int32_t j = 1; j <= hru_count; ++j) {
    if (hru_septic_status(j) == 0) continue;
    out->I(j, 5);
    // A year of 0 stands for no failure. The text is 7 characters long, the width of the numeric
    // field in the other branch, so both kinds of line end in the same column.
    if (hru_septic_failure_year(j) == 0.0f) {
      out->A("No Fail");
    } else {
      fixed(*out, hru_septic_failure_year(j), 7, 3);
    }
    out->end_line();
  }
}

}  // namespace velk
