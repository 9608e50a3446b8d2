// The pesticide loads of every HRU that holds pesticides in "output.pst" (day, month and year
// lines), and the average-annual pesticide balance of the watershed in the run summary.
#include <algorithm>
#include <cstdint>

#include "model_state/model_state.hpp"
#include "output/output.hpp"
#include "output/report_layout.hpp"

namespace velk {

namespace {

// Pesticides whose loads the arrays hold.
int32_t pesticides_held() {
  // The smaller of the two bounds wins and a negative one becomes 0: a count of 5 with room for 3
  // gives 3, and every loop from 1 to the result stays inside the day array.
  return std::max(0, std::min(pesticide_count, pest_hru_day_values.extent(0)));
}

// One line per HRU holding pesticides whose dissolved and sorbed loads of the period are not all
// zero; `period` is printed in 3 characters, or 3 blanks when it is negative.
void write_pesticide_lines(const Array3<float>& loads, int32_t period) {
  if (pesticide_output_flag != 1) return;
  OutputFile* out = summary_file(summary_channel::kPesticide);
  if (out == nullptr) return;
  const int32_t pesticides = pesticides_held();
  for (int32_t j = 1; j <= hru_count; ++j) {
    // HRUs without the flag are skipped before their loads are read, so they get no line.
    if (hru_pesticide_flag(j) != 1) continue;
    float total = 0.0f;
    for (int32_t k = 1; k <= pesticides; ++k) total += loads(k, 1, j) + loads(k, 2, j);
    // The test covers the sum over all pesticides, so one nonzero load prints the whole line.
    // Written as a negation, it also drops a NaN total, for which every comparison is false.
    if (!(total > 0.0f)) continue;
    out->X(1).A(hru_subbasin_text(j).view()).A(hru_sequence_text(j).view()).X(1).I(current_year, 4).X(1);
    // The blanks take the same 3 characters as the number, which keeps the load columns aligned
    // between the year lines and the day or month lines.
    if (period >= 0)
      out->I(period, 3);
    else
      out->X(3);
    out->X(1);
    // Each pesticide takes 34 characters (16 + 1 + 16 + 1), dissolved before sorbed. Zero loads
    // are printed too, so a pesticide keeps its position on every line.
    for (int32_t k = 1; k <= pesticides; ++k)
      out->E(loads(k, 1, j), 16, 4).X(1).E(loads(k, 2, j), 16, 4).X(1);
    out->end_line();
  }
}

}  // namespace

void write_pesticide_daily_lines() { write_pesticide_lines(pest_hru_day_values, day_of_year); }
void write_pesticide_monthly_lines() { write_pesticide_lines(pest_hru_month_sums, simulated_month); }
// The -1 selects the blank period field; the year itself already stands in front of it.
void write_pesticide_annual_lines() { write_pesticide_lines(pest_hru_year_sums, -1); }

void write_pesticide_summary() {
  if (pesticide_count < 1) return;
  OutputFile* out = pass_summary_file();
  const int32_t pesticides = std::min(pesticide_count, pest_basin_applied.extent(0));
  for (int32_t k = 1; k <= pesticides; ++k) {
    // The scaling changes the shared arrays in place and comes before the test for an open report,
    // so it happens even when nothing is printed. A second call would scale the values again.
    pest_basin_applied(k) *= 1.0e6f;
    pest_basin_decayed(k) *= 1.0e6f;
    pest_basin_run_sums(k, 3) *= 1.0e6f;
    pest_basin_run_sums(k, 4) *= 1.0e6f;
    if (out == nullptr) continue;

    const int32_t id = pest_list_db_number(k);
    // An id outside the name table gives an empty name, and the heading is still printed with its
    // number.
    const std::string_view name = pest_db_name.in_range(0, id) ? pest_db_name(id).view() : std::string_view{};
    out->end_line();
    out->A("AVERAGE ANNUAL PESTICIDE SUMMARY DATA, PESTICIDE #").I(id, 3).A(": ").A(name.substr(0, 16));
    out->end_line();
    write_label_rows(*out, {{20, "APPLIED = ", pest_basin_applied(k), 15, 4, " mg/ha"},
                            {20, "DECAYED = ", pest_basin_decayed(k), 15, 4, " mg/ha"},
                            {20, "IN SURFACE RUNOFF ENTERING STREAM (DISSOLVED) = ",
                             pest_basin_run_sums(k, 1), 15, 4, " mg/ha"},
                            {20, "IN SURFACE RUNOFF ENTERING STREAM (SORBED) = ",
                             pest_basin_run_sums(k, 2), 15, 4, " mg/ha"},
                            {20, "LEACHED OUT OF SOIL PROFILE = ", pest_basin_run_sums(k, 3), 15, 4,
                             " mg/ha"},
                            {20, "IN LATERAL FLOW ENTERING STREAM = ", pest_basin_run_sums(k, 4), 15,
                             4, " mg/ha"}});

    // Both amounts are means weighted by area fraction: 0.004 on a quarter of the watershed and
    // 0.008 on the rest give 0.001 + 0.006 = 0.007, printed as 7000 mg/ha.
    float plant = 0.0f;
    float ground = 0.0f;
    for (int32_t j = 1; j <= hru_count; ++j) {
      if (hru_pesticide_flag(j) != 1) continue;
      const float w = hru_watershed_fraction(j);
      plant += pest_hru_foliage(k, j) * w;
      // The third dimension of sol_pesticide limits the layers, so an HRU with more layers than
      // the array holds is summed only as far as it goes.
      const int32_t layers = std::min(hru_soil_layer_count(j), sol_pesticide.extent(2));
      float soil = 0.0f;
      for (int32_t l = 1; l <= layers; ++l) soil += sol_pesticide(k, j, l);
      ground += soil * w;
    }
    out->end_line();
    write_label_rows(*out, {{20, "FINAL AMOUNT OF PESTICIDE ON PLANT = ", plant * 1.0e6f, 15, 4, " mg/ha"},
                            {20, "FINAL AMOUNT OF PESTICIDE IN GROUND = ", ground * 1.0e6f, 15, 4,
                             " mg/ha"}});
  }
}

}  // namespace velk
