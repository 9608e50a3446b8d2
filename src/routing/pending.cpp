// Commands and reach processes whose own work is still open: empty until their issue builds them.
#include "routing/routing.hpp"

namespace velk {

void route_reservoir() {}

}  // namespace velk
