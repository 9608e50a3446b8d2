#pragma once
// Output: headers, accumulators, periodic lines, summaries.
// What the other subsystems may call.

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

}  // namespace velk
