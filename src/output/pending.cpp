// Routines of this subsystem whose work is still open: one-line empty bodies.
#include "output/output.hpp"

namespace velk {

void write_run_summary_header() {}
void write_input_summary_tables() {}
void write_output_file_headers() {}
void write_year_header() {}
void write_daily_outputs() {}
void write_daily_snu() {}
void write_monthly_outputs() {}
void write_average_annual_outputs() {}
void write_pesticide_summary() {}

}  // namespace velk
