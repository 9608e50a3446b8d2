// Land-phase routines whose own work is still open: empty until their issue builds them.
#include "land_phase/land_phase.hpp"

namespace velk {

void run_subbasin_land_day() {}

}  // namespace velk
