#pragma once
// Land phase: the HRU day of water and sediment and the subbasin totals.
// What the other subsystems may call.

namespace velk {

// Subbasin command: the day of every HRU of subbasin `command_num1`, summed into storage
// `command_out_store`.
void run_subbasin_land_day();

// Water processes of the HRU day ------------------------------------------------------------
// Each works on `current_hru` and the day values of the HRU; the subbasin land day calls them
// in its fixed order.

// Surface: the day's albedo and soil temperatures, then the surface-hydrology sequence (canopy,
// snow, cracks, pending and retention irrigation, curve number, runoff, lag, peak rate,
// transmission losses, erosion and sediment yield).
void compute_albedo();
void compute_soil_temperature();
void compute_surface_runoff();
void intercept_canopy();
void melt_snow_by_band();
void compute_daily_curve_number();
void generate_surface_runoff();
void infiltrate_green_ampt();
void estimate_depression_storage();
void lag_surface_runoff();
void compute_half_hour_rain_fraction();
void compute_peak_runoff_rate();
void compute_transmission_losses();
void compute_crack_volume();
void reduce_runoff_by_cracks();

// Soil water: infiltration through the layers with percolation, lateral, crack and tile flow.
void percolate_soil_profile();
void route_layer_water(int layer);
void move_saturation_excess(int layer);
void compute_crack_flow();
// `drain_height` is the distance from the impervious layer up to the drains (mm).
void compute_tile_drainage(float drain_height);
void compute_tile_drainage_spacing();

// Evapotranspiration and the 30-day moisture index.
void compute_potential_et();
void compute_actual_et();
void update_moisture_index();

// Groundwater: the shallow and deep aquifers, their nutrients and the water use.
void compute_shallow_groundwater();
void compute_deep_aquifer_flow();
float compute_groundwater_soluble_p();  // sets hru_gw_solp of the HRU and returns it (kg/ha)
void compute_groundwater_nitrate();
void withdraw_aquifer_water_use();

// Pure helpers of these processes.
// Runoff (mm) of the curve-number equation for `precip` mm and retention `retention` mm.
float curve_number_runoff(float precip, float retention);
// Cumulative infiltration (mm) at the end of a ponded step of the Green & Ampt equation,
// from the value `f_start` at its start, the step's conductivity depth `k_dt` (mm) and the
// suction term `suction` (mm); a bounded fixed-point iteration.
float green_ampt_ponded_infiltration(float f_start, float k_dt, float suction);
// Share of the area covered by a snow pack of `snow` mm (areal depletion curve).
float snow_cover_fraction(float snow);
// Psychrometric constant (kPa/deg C) at `elevation` m and air temperature `t` deg C.
float psychrometric_constant(float elevation, float t);

// Sediment routines that the surface-hydrology sequence calls.
void compute_erosion_index();
void erode_substeps();
void compute_cover_factor();
void compute_musle_sediment();

}  // namespace velk
