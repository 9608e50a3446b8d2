#pragma once
// Output: headers, accumulators, periodic lines, summaries.
// What the other subsystems may call.
#include <cstdint>
#include <span>

#include "land_phase/day_lines.hpp"
#include "routing/result_lines.hpp"

namespace velk {

class OutputFile;

// Called by run control at start-up: the input summary, the run header and the column headers.
void write_run_summary_header();
void write_input_summary_tables();
// Fills the heading tables, marks the HRUs chosen for output, then writes the header block of
// every periodic result file and the column lines of the two urban-practice reports.
void write_output_file_headers();

// Called by run control in the year and day loop and at the end of each pass.
// The yearly page header of "output.std" (first pass) or "output2.std" (later passes, run mode 1).
void write_year_header();
// Each day after the skip years: the daily lines, then the day added into the month level.
void write_daily_outputs();
void write_daily_snu();
// Each day after the skip years, after the calendar advance: at a month end (or the last day of
// the run) the monthly lines, the month rolled into the year and cleared; then the annual step.
void write_monthly_outputs();
void write_average_annual_outputs();
void write_pesticide_summary();

// The average-annual lines, called by the average-annual step once per pass with the number of
// years of output (printed in the period field); the run sums are already divided by it.
void write_hru_average_annual(float years_of_output);
void write_reach_average_annual(float years_of_output);
void write_subbasin_average_annual(float years_of_output);
void write_sediment_average_annual(float years_of_output);
void write_impoundment_average_annual(float years_of_output);

// The day within the month of a day of year: the day minus month_start_days(current_month),
// which must be the month of that day.
int32_t day_of_month(int32_t day);

// Lines written by the output schedule (write_daily_outputs, write_monthly_outputs and the
// annual step) -----------------------------------------------------------------------------

// Annual step: at the end of each year (or the last day of the run), the annual lines, the year
// rolled into the run and cleared. The year sums stay sums while the lines are written: the
// per-day quantities of the reservoir family are divided by the days of the year when they enter
// the run sums, whatever the print code; those of the reach family enter as sums, and the
// average-annual step divides them by the simulated days of the pass.
void write_annual_outputs();
// HRU lines ("output.hru", "output2.hru") of every HRU chosen for output.
void write_hru_monthly();
void write_hru_annual();
// Reach lines ("output.rch", "output2.rch"; the daily lines also "outputb.rch").
void write_reach_daily();
void write_reach_monthly(int32_t days);
// Sets period_days to the days simulated in the year.
void write_reach_annual();
// Subbasin lines ("output.sub").
void write_subbasin_monthly();
void write_subbasin_annual();
// Sediment lines ("output.sed"); the concentration is printed as the mean over the period's days.
void write_sediment_daily();
void write_sediment_monthly(int32_t days);
void write_sediment_annual();
// Impoundment lines ("output.wtr").
void write_impoundment_monthly();
void write_impoundment_annual();
// Soil water of every HRU's layers ("output.swr"), each day when its switch is on.
void write_soil_water_lines();
// Velocity and depth of every reach ("output.vel", "output.dep"), each day when their switch is on.
void write_velocity_depth_lines();
// Pesticide loads of every HRU holding pesticides ("output.pst").
void write_pesticide_daily_lines();
void write_pesticide_monthly_lines();
void write_pesticide_annual_lines();
// Reservoir lines ("output.rsv", "output2.rsv"). The per-day quantities are printed divided by
// period_days; res_month_sums and res_year_sums are left as sums (the roll-up averages them).
void write_reservoir_monthly_lines();
// Sets period_days to the days simulated in the year.
void write_reservoir_annual_lines();
// Channel dimensions of every reach ("chan.deg"), each year end when the degradation switch is on.
void write_channel_dimension_lines();
// The carbon-model lines of HRU 1 (carbon model 2), the last step of write_hru_day.
void write_carbon_profile_lines();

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
