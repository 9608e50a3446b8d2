// Routines of this subsystem whose work is still open: one-line empty bodies.
#include "output/output.hpp"

namespace velk {

void write_pesticide_summary() {}
void write_pesticide_daily_lines() {}
void write_pesticide_monthly_lines() {}
void write_pesticide_annual_lines() {}

}  // namespace velk
