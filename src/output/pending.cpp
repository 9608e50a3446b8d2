// Routines of this subsystem whose work is still open: one-line empty bodies.
#include "output/output.hpp"

namespace velk {

void write_output_file_headers() {}
void write_year_header() {}
void write_daily_outputs() {}
void write_daily_snu() {}
void write_monthly_outputs() {}
void write_pesticide_summary() {}
void write_impoundment_average_annual(float) {}

}  // namespace velk
