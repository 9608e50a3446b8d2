// Routines of this subsystem whose work is still open: one-line empty bodies.
#include "model_state/model_state.hpp"

namespace velk {

void reset_state_a() {}
void reset_state_b() {}
void reset_state_c() {}
void init_calendar_and_names() {}
void reset_state_d() {}

}  // namespace velk
