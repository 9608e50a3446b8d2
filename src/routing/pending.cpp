// Commands and reach processes whose own work is still open: empty until their issue builds them.
#include "routing/routing.hpp"

namespace velk {

void route_reservoir() {}
void transfer_water() {}
void add_hydrographs() {}
void aerate_at_structure() {}
void read_step_record_inputs() {}
void load_monthly_record_inputs() {}
void load_annual_record_inputs() {}
void read_daily_record_inputs() {}
void load_constant_inputs() {}
void read_dated_daily_loads() {}
void write_save_record() {}
void write_saveconc_record() {}
void build_routing_unit_hydrograph() {}
void route_landscape_flow(int32_t) {}
void simulate_stream_quality_daily() {}
void simulate_stream_quality_daily_b() {}
void simulate_stream_quality_substeps() {}
void route_pesticide_daily() {}
void route_pesticide_substeps() {}

}  // namespace velk
