// Routines whose own work is still open: empty until their issue builds them.
#include "land_phase/land_phase.hpp"

namespace velk {

void run_subbasin_land_day() {}
void compute_erosion_index() {}
void erode_substeps() {}
void compute_cover_factor() {}
void compute_musle_sediment() {}

}  // namespace velk
