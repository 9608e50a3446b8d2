// Routines of this subsystem whose work is still open: one-line empty bodies.
#include "model_state/prescan.hpp"

namespace velk {

void scan_model_dimensions() {}

}  // namespace velk
