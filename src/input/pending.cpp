// Routines of this subsystem whose work is still open: one-line empty bodies.
#include "input/input.hpp"

namespace velk {

void read_land_use_update_schedule() {}
void initialize_derived_state() {}
void apply_landuse_update() {}
void set_curve_number(float, int32_t) {}
void read_pond_and_bmp_files() {}

}  // namespace velk
