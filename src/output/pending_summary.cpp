// Average-annual line writers that the end-of-pass step calls and whose work is open elsewhere:
// one-line empty bodies.
#include "output/output.hpp"

namespace velk {

void write_hru_average_annual(float) {}
void write_reach_average_annual(float) {}
void write_sediment_average_annual(float) {}
void write_subbasin_average_annual(float) {}

}  // namespace velk
