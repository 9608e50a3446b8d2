#pragma once
// Input and initialisation: the readers, the derived initial state, land-use updates, numeric helpers.
// What the other subsystems may call.
#include <cstdint>

namespace velk {

// Called by run control: the start-up readers, in the order in which start-up runs them, and the
// derivation of the initial state that ends them.
void read_master_control_file();
void read_basin_parameters();
void read_stream_water_quality_parameters();
void read_forecast_weather_statistics();
void read_plant_database();
void read_tillage_database();
void read_pesticide_database();
void read_fertilizer_database();
void read_urban_database();
void read_septic_database();
void read_land_use_update_schedule();
void read_watershed_routing_config();
void read_atmospheric_deposition();
void initialize_derived_state();

// Called by run control: the calendar lookup of the day loop, the land-use update due today, and
// the curve-number and channel-rating recomputation between passes.
void find_month_of_day();
void apply_landuse_update();
void set_curve_number(float curve_number, int32_t hru);
void init_channel_rating(int32_t reach);

}  // namespace velk
