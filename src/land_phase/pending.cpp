// Routines of this subsystem whose work is still open: one-line empty bodies.
#include "land_phase/land_phase.hpp"

namespace velk {

void simulate_urban_bmps() {}

}  // namespace velk
