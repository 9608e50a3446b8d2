// Commands and reach processes whose own work is still open: empty until their issue builds them.
#include "routing/routing.hpp"

namespace velk {

void route_reservoir() {}
void simulate_stream_quality_daily() {}
void simulate_stream_quality_daily_b() {}
void simulate_stream_quality_substeps() {}
void route_pesticide_daily() {}
void route_pesticide_substeps() {}

}  // namespace velk
