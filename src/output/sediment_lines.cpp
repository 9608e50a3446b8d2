// Sediment lines of "output.sed": the sediment budget of every reach, in and out by particle
// class, bank and bed erosion, deposition, and the suspended-sediment concentration.
#include <cstdint>

#include "model_state/model_state.hpp"
#include "output/line_helpers.hpp"
#include "output/output.hpp"

namespace velk {

namespace {

enum class Period { Day, Month, Year, AverageAnnual };

// The 19 values in line order: elements of the day record and of the period sums. The last is
// the concentration, printed in the period lines as the mean over the period's days.
constexpr int kDayElement[19] = {5, 6, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59};
constexpr int kSumElement[19] = {3, 4, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58};

// `days` divides the concentration (1: the sums hold it as a mean already, or a day line).
void write_lines(Period period, const Array2<float>& values, const int (&element)[19], float days, float years) {
  OutputFile* out = result_file(channel::kSed);
  if (out == nullptr) return;
  for (int32_t r = 1; r <= subbasin_count; ++r) {
    LineWriter line(*out, 265);  // 25 characters up to the area, 20 values of 12
    line.A("REACH ", 6).I(r, 4).X(1).I(sub_gis_id(r), 8).X(1);
    if (period == Period::AverageAnnual) {
      line.F(years, 5, 1);
    } else {
      line.I(period == Period::Day ? day_of_year : period == Period::Month ? simulated_month : current_year, 5);
    }
    line.E(rch_drainage_area(r), 12, 4);
    for (int k = 0; k < 18; ++k) line.E(values(element[k], r), 12, 4);
    line.E(values(element[18], r) / days, 12, 4);
    line.end_line();
  }
}

}  // namespace

void write_sediment_daily() { write_lines(Period::Day, rch_day_values, kDayElement, 1.0f, 0.0f); }

// The month and year sums stay sums: the concentration is divided when printed, so that the
// year and run levels receive the sums of the days.
void write_sediment_monthly(int32_t days) {
  write_lines(Period::Month, rch_month_sums, kSumElement, static_cast<float>(days > 0 ? days : 1), 0.0f);
}

void write_sediment_annual() {
  write_lines(Period::Year, rch_year_sums, kSumElement, static_cast<float>(period_days > 0 ? period_days : 1), 0.0f);
}

void write_sediment_average_annual(float years_of_output) {
  write_lines(Period::AverageAnnual, rch_run_sums, kSumElement, 1.0f, years_of_output);
}

}  // namespace velk
