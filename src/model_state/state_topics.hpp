// The catalogue topic files in their allocation order (no include guard: see state_macros.hpp).
#include "model_state/rows_extents.hpp"
#include "model_state/rows_run_control.hpp"
