// Routines of this subsystem whose work is still open: one-line empty bodies.
#include "climate/climate.hpp"

namespace velk {


}  // namespace velk
