// Routines of this subsystem whose work is still open: one-line empty bodies.
#include "output/output.hpp"

namespace velk {

void write_reservoir_monthly_lines() {}
void write_reservoir_annual_lines() {}

}  // namespace velk
