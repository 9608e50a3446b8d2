// Routines of this subsystem whose work is still open: one-line empty bodies.
#include "output/output.hpp"

namespace velk {

void write_daily_snu() {}
void write_pesticide_summary() {}
void write_soil_water_lines() {}
void write_velocity_depth_lines() {}
void write_pesticide_daily_lines() {}
void write_pesticide_monthly_lines() {}
void write_pesticide_annual_lines() {}
void write_reservoir_monthly_lines() {}
void write_reservoir_annual_lines() {}
void write_channel_dimension_lines() {}
void write_carbon_profile_lines() {}

}  // namespace velk
