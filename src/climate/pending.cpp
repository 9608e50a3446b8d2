// Routines of this subsystem whose work is still open: one-line empty bodies.
#include "climate/climate.hpp"

namespace velk {

void open_climate_files() {}
void update_daily_climate() {}

}  // namespace velk
