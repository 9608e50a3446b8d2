// Routines of this subsystem whose work is still open: one-line empty bodies.
#include "input/input.hpp"

namespace velk {

void read_land_use_update_schedule() {}
void apply_landuse_update() {}

}  // namespace velk
