// Routines of this subsystem whose work is still open: one-line empty bodies.
#include "input/input.hpp"

namespace velk {

void read_subbasin_file() {}
void lowercase_and_left_adjust(char*, int32_t) {}
void read_master_control_file() {}
void read_basin_parameters() {}
void read_stream_water_quality_parameters() {}
void read_forecast_weather_statistics() {}
void read_plant_database() {}
void read_tillage_database() {}
void read_pesticide_database() {}
void read_fertilizer_database() {}
void read_urban_database() {}
void read_septic_database() {}
void read_land_use_update_schedule() {}
void read_atmospheric_deposition() {}
void initialize_derived_state() {}
void find_month_of_day() {}
void apply_landuse_update() {}
void set_curve_number(float, int32_t) {}

}  // namespace velk
