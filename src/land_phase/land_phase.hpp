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
// Air temperature (deg C) of HRU `hru` at `hour` (0 < hour <= 24) from its hourly curve; at 3:00
// and 15:00 the curve takes the day's minimum and maximum.
float interpolate_hourly_temperature(float hour, int32_t hru);

// Erosion and sediment yield of the current HRU -----------------------------------------------
void compute_erosion_index();
void erode_substeps();
void compute_cover_factor();
void compute_musle_sediment();
// Nutrient enrichment ratio of the day's sediment; `source` 0 is the current HRU.
void compute_enrichment_ratio(int32_t source);
void compute_subsurface_sediment();

// Lags of the surface constituents and of lateral and tile flow of the current HRU.
void lag_surface_constituents();
void lag_lateral_flow();

// Small pure helpers of the erosion.
// Detachability of a soil from its clay and silt contents (%), by texture class.
float texture_detachability(float clay, float silt);
// USLE topographic factor of a slope (m/m) of the given length (m).
float usle_ls_factor(float slope, float slope_length);
// Modified soil loss equation: sediment yield (t) of a day with `runoff` mm of surface runoff at a
// peak rate `peak_rate` (m3/s) over `area_km2`, with `usle_product` = 11.8 K C P LS CFRG.
float musle_sediment_yield(float runoff, float peak_rate, float area_km2, float usle_product);

// Water processes of the HRU day ----------------------------------------------------------------
void compute_albedo();
void compute_soil_temperature();
void compute_surface_runoff();
void percolate_soil_profile();
void compute_potential_et();
void compute_actual_et();
void update_moisture_index();
void compute_shallow_groundwater();
void compute_deep_aquifer_flow();
// Sets `hru_gw_solp` of the current HRU and returns it.
float compute_groundwater_soluble_p();
void compute_groundwater_nitrate();
void withdraw_aquifer_water_use();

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
