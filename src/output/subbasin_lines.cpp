// Subbasin lines of "output.sub" and the records of "outputb.sub": one 22-value row per subbasin
// and period, of which the columns chosen in "file.cio" are printed.
#include <array>
#include <cstdint>

#include "model_state/model_state.hpp"
#include "output/line_helpers.hpp"
#include "output/output.hpp"

namespace velk {

namespace {

using Row = std::array<float, 23>;  // columns 1..22

// Chooses the date field in write_line and, for the first 18 printed values, the number format: E
// for Day, F for the other three.
enum class Period { Day, Month, Year, AverageAnnual };

// Period sum element of each row column (0: none): column 5, the soil water, is the state of the
// last simulated day, and the three water-quality columns 19 to 21 are not summed.
constexpr std::array<int, 23> kSumElement = {0, 1, 2,  5,  6,  0,  13, 3, 12, 4, 7, 8,
                                             9, 10, 11, 14, 15, 16, 17, 0, 0,  0, 18};

// Area of subbasin s (ha).
float subbasin_ha(int32_t s) { return watershed_ha * sub_watershed_fraction(s); }

// An area of 0 or less gives 0 instead of a division by zero, so such a subbasin still gets a
// printable row.
float per_ha(float amount, float ha) { return ha > 0.0f ? amount / ha : 0.0f; }

// Element 0 is only a filler that keeps r[c] equal to column c. The order of the list must agree
// with kSumElement, since both kinds of row go through the same column selection. Sediment and
// columns 19 to 21 are divided by the area here; the other values are taken as they stand.
void day_row(int32_t s, Row& r) {
  const float ha = subbasin_ha(s);
  r = {0.0f,
       sub_day_precipitation(s), sub_day_snowmelt(s), sub_day_pet(s), sub_et_day(s), sub_day_soil_water(s),
       sub_day_percolation(s), sub_day_surface_runoff(s), sub_groundwater_flow_day(s), sub_day_water_yield(s),
       per_ha(sub_day_sediment_yield(s), ha), sub_day_organic_n(s), sub_day_organic_p(s),
       sub_day_surface_no3(s), sub_day_soluble_p(s), sub_day_sediment_active_p(s) + sub_day_sediment_stable_p(s),
       sub_lateral_flow_day(s), sub_lateral_nitrate_day(s), sub_groundwater_nitrate_day(s),
       per_ha(sub_chlorophyll_a_day(s), ha), per_ha(sub_cbod_day(s), ha), per_ha(sub_dissolved_oxygen_day(s), ha),
       sub_day_tile_no3(s)};
}

// Column c takes element kSumElement[c] of the sums: column 6 reads sums(13, s) and column 22
// reads sums(18, s). Columns whose element is 0 keep the 0 from the fill.
void period_row(const Array2<float>& sums, int32_t s, Row& r) {
  r.fill(0.0f);
  for (int c = 1; c <= 22; ++c) {
    const int e = kSumElement[static_cast<std::size_t>(c)];
    if (e > 0) r[static_cast<std::size_t>(c)] = sums(e, s);
  }
  // Has to follow the fill, which would otherwise wipe it out.
  r[5] = sub_day_soil_water(s);
}

void write_line(OutputFile& file, int32_t s, Period period, const Row& r, const ColumnSelection& sel, float years) {
  // 41 characters up to the area, at most 11 a value, 6 for the number
  LineWriter out(file, 47 + 11 * static_cast<std::size_t>(sel.count));
  out.A("BIGSUB", 6).I(s, 4).X(1).I(sub_gis_id(s), 8).X(1);
  // The calendar date takes 11 characters where the other date fields take 4, so everything after
  // it moves 7 places right. With it the 41 characters are 20 + 11 + 10.
  if (period == Period::Day && calendar_date_output_flag == 1) {
    out.I(current_month, 2).X(1).I(day_of_month(day_of_year), 2).X(1).I(current_year, 4).X(1);
  } else if (period == Period::AverageAnnual) {
    out.F(years, 4, 1);
  } else {
    out.I(period == Period::Day ? day_of_year : period == Period::Month ? simulated_month : current_year, 4);
  }
  out.E(sub_area_km2(s), 10, 5);
  for (int32_t k = 1; k <= sel.count; ++k) {
    const float v = selected_value(r, sel, k - 1);
    // The format follows the position k in the selection, not the column number: column 19 chosen
    // as the fifth value prints like any early value.
    if (k <= 18) {
      if (period == Period::Day) {
        out.E(v, 10, 3);
      } else {
        out.F(v, 10, 3);
      }
    } else if (k == 19) {
      out.X(1).E(v, 10, 5);
    } else {
      out.E(v, 10, 3);
    }
  }
  out.I(s, 6).end_line();
}

void write_period_lines(Period period, const Array2<float>& sums, float years) {
  OutputFile* out = result_file(channel::kSub);
  if (out == nullptr) return;
  const ColumnSelection sel = select_columns(sub_print_codes, sub_print_column_count, 22);
  Row r{};
  for (int32_t s = 1; s <= subbasin_count; ++s) {
    period_row(sums, s, r);
    write_line(*out, s, period, r, sel, years);
  }
}

// Kept between calls because the daily writer handles one subbasin per call, while
// write_period_lines selects once for its whole loop.
SelectionCache day_columns;

}  // namespace

// Writes the subbasin of current_hru, so that must be set first. An HRU out of range falls back to
// subbasin 0, which must itself pass the index check.
void write_subbasin_day() {
  const int32_t s = hru_subbasin.in_range(0, current_hru) ? hru_subbasin(current_hru) : 0;
  if (!sub_gis_id.in_range(0, s)) return;
  OutputFile* out = result_file(channel::kSub);
  OutputFile* binary = binary_output_flag == 1 ? result_file(channel::kSubBinary) : nullptr;
  if (out == nullptr && binary == nullptr) return;
  const ColumnSelection& sel = day_columns.get(sub_print_codes, sub_print_column_count, 22);
  Row r;
  day_row(s, r);
  if (out != nullptr) write_line(*out, s, Period::Day, r, sel, 0.0f);
  if (binary != nullptr) {
    binary->begin_record();
    // The record carries the day of year even when the text line shows a calendar date.
    binary->put_int(s).put_int(sub_gis_id(s)).put_int(day_of_year).put_real(sub_area_km2(s));
    put_selected_values(*binary, r, sel);
    binary->end_record();
  }
}

// The 0 for years is never printed: only AverageAnnual lines show it.
void write_subbasin_monthly() { write_period_lines(Period::Month, sub_month_sums, 0.0f); }

void write_subbasin_annual() { write_period_lines(Period::Year, sub_year_sums, 0.0f); }

void write_subbasin_average_annual(float years_of_output) {
  write_period_lines(Period::AverageAnnual, sub_run_sums, years_of_output);
}

}  // namespace velk
