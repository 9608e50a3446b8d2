#pragma once
// Output: headers, accumulators, periodic lines, summaries.
// What the other subsystems may call.
#include <cstdint>

namespace velk {

// Called by run control at start-up: the input summary, the run header and the column headers.
void write_run_summary_header();
void write_input_summary_tables();
void write_output_file_headers();

// Called by run control in the year and day loop and at the end of each pass.
void write_year_header();
void write_daily_outputs();
void write_daily_snu();
void write_monthly_outputs();
void write_average_annual_outputs();
void write_pesticide_summary();

// Steps of the average-annual outputs at the end of a pass ------------------------------------

// The average-annual lines, called by write_average_annual_outputs with the years of output
// (printed in the period field); the run sums are already divided by it.
void write_hru_average_annual(float years_of_output);
void write_impoundment_average_annual(float years_of_output);
void write_reach_average_annual(float years_of_output);
void write_sediment_average_annual(float years_of_output);
void write_subbasin_average_annual(float years_of_output);
// The end-of-pass report of the run summary ("output.std", "output2.std" in the later passes of
// run mode 1) and the septic balance (always "output.std"); every value already averaged.
void write_run_summary_report();

// Small pure helpers.

// The simulated years after the skip years as a real number: a partial first or last year counts
// as its share of its own calendar year. The forecast days are added to a partial first year and
// taken from a partial last year (in a one-year run with both they cancel).
struct OutputPeriod {
  int32_t year_count;
  int32_t skip_years;
  int32_t first_day;            // day of year on which the first year starts (0: day 1)
  int32_t last_day;             // day of year on which the last year ends (0: the year's end)
  int32_t first_calendar_year;  // calendar year of the first simulated year
  int32_t forecast_days;        // days of the pass counted in the forecast period
};
float output_years(const OutputPeriod& period);

}  // namespace velk
