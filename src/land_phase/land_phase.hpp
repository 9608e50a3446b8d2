#pragma once
// Land phase: the HRU day of water and sediment and the subbasin totals.
// What the other subsystems may call.
#include <cstdint>

namespace velk {

// The subbasin day ------------------------------------------------------------------------------
// Handler of the subbasin command: the day of every HRU of subbasin `command_num1`, the subbasin's
// column `command_out_store` of the hydrograph storage, and its landscape routing.
void run_subbasin_land_day();
// Once per subbasin day before its first HRU: hours since rain, the surface storage of the
// sub-daily runoff and the pumping plan of the retention-irrigation basins.
void prepare_subbasin_substeps();
// Start of an HRU's day: the day scalars and the HRU's step rows to 0, its precipitation loaded.
void reset_hru_day();
// The whole day of a water-body HRU: open-water evaporation.
void evaporate_water_hru();
// Called once per land HRU day; does nothing.
void empty_hook();
// End of an HRU's day: the HRU's values into the month sums and the watershed day record.
void accumulate_hru_outputs();
// End of an HRU's day: the HRU into the subbasin totals; after the subbasin's last HRU its column
// of the hydrograph storage, the step columns and the subbasin's month sums.
void close_hru_day();
// Limits the sediment and nutrient concentrations of the current HRU's water yield.
void cap_yield_concentrations();
// Share to which the parts of a group in the water yield are scaled so that its concentration
// (mg/L) stays within `limit`: 1 when it is within, or when the limit is 0 (no limit).
float concentration_cap_ratio(float concentration, float limit);
// A water yield of at most this depth (mm over the area that yields it) carries no temperature:
// the subbasin's column and its landscape units' columns print 0 C below it.
constexpr float no_temperature_yield_depth = 0.1f;
// Air temperature (deg C) of HRU `hru` at `hour` (0 < hour <= 24) from its hourly curve; at 3:00
// and 15:00 the curve takes the day's minimum and maximum.
float interpolate_hourly_temperature(float hour, int32_t hru);

// Erosion and sediment yield of the current HRU -----------------------------------------------
void compute_erosion_index();
void erode_substeps();
void compute_cover_factor();
void compute_musle_sediment();
// flow_detachment_given (erosion.cpp): management/management.hpp.
// The day's soil-loss-equation yield of the current HRU shared over its sub-daily steps by their
// runoff (evenly on a day without step runoff); stands in for the step erosion without them.
void spread_musle_sediment_over_steps();
// Nutrient enrichment ratio of the day's sediment; `source` 0 is the current HRU.
void compute_enrichment_ratio(int32_t source);
void compute_subsurface_sediment();

// Lags of the surface constituents and of lateral and tile flow of the current HRU.
void lag_surface_constituents();
void lag_lateral_flow();

// Small pure helpers of the erosion.
// Detachability of a soil from its clay and silt contents (%), by texture class.
float texture_detachability(float clay, float silt);
// Modified soil loss equation: sediment yield (t) of a day with `runoff` mm of surface runoff at a
// peak rate `peak_rate` (m3/s) over `area_km2`, with `usle_product` = 11.8 K C P LS CFRG.
float musle_sediment_yield(float runoff, float peak_rate, float area_km2, float usle_product);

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

// Impoundments and practices of the HRU day -----------------------------------------------------
void apply_scheduled_conservation_ops();
void apply_filter_strip();
void reduce_buffer_nitrate();
void apply_riparian_buffer();
void route_grassed_waterway();
void apply_bmp_removal_efficiencies();
void simulate_hru_wetland();
void route_hru_to_pond_daily();
void route_hru_to_pond_substep();
void simulate_pothole();
// The subbasin's urban stormwater practices over the day's steps (sub-daily options).
void simulate_urban_bmps();

}  // namespace velk
