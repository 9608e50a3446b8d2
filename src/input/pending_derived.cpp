// Routines that the derivation and the pond file reader call and whose own work is still open.
#include "input/input.hpp"

namespace velk {

bool read_reach_weir_pond_file() { return false; }
bool read_reach_pipe_pond_file() { return false; }
bool read_retention_irrigation_file() { return false; }
bool read_sedimentation_filtration_file() { return false; }
void setup_urban_bmps() {}

}  // namespace velk
