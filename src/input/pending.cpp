// Readers whose own work is still open: empty until their issue builds them.
#include "input/input.hpp"

namespace velk {

void read_subbasin_file() {}

}  // namespace velk
