// State of the land day beyond the catalogue: the position of the current HRU, the HRU day
// scalars zeroed at the start of every HRU's day, and the few rows it keeps for itself (no
// include guard: see state_macros.hpp).

VELK_SCALAR(int32_t, hru_in_subbasin, 0)  // position 1 .. sub_hru_count of the current HRU in its subbasin
VELK_SCALAR(int32_t, subbasin_day_sum_owner, 0)  // subbasin whose day sums subbasin_day_sum_work holds while its HRUs run (0: none)

// HRU day scalars: the current HRU's values of the day, zeroed by reset_hru_day (with those of
// rows_land_water.hpp, rows_climate.hpp, rows_mgt_ops.hpp, rows_plant_soil.hpp and
// rows_output_lines.hpp).
VELK_SCALAR(float, surface_share_of_yield, 0.0f)      // surface runoff over water yield
VELK_SCALAR(float, bactp_incorporated_day, 0.0f)      // persistent bacteria percolating into the soil
VELK_SCALAR(float, bactlp_incorporated_day, 0.0f)     // less persistent bacteria percolating into the soil
VELK_SCALAR(float, pond_precip_day, 0.0f)             // precipitation on the HRU pond (m3)
VELK_SCALAR(float, pond_inflow_day, 0.0f)             // inflow to the HRU pond (m3)
VELK_SCALAR(float, pond_evap_day, 0.0f)               // evaporation from the HRU pond (m3)
VELK_SCALAR(float, pond_seepage_day, 0.0f)            // seepage from the HRU pond (m3)
VELK_SCALAR(float, pond_outflow_day, 0.0f)            // outflow of the HRU pond (m3)
VELK_SCALAR(float, pond_sed_in_day, 0.0f)             // sediment into the HRU pond (t)
VELK_SCALAR(float, pond_sed_out_day, 0.0f)            // sediment out of the HRU pond (t)
VELK_SCALAR(float, pond_sed_settled_day, 0.0f)        // sediment settled in the HRU pond (t)
VELK_SCALAR(float, pond_sand_in_day, 0.0f)            // sand into the HRU pond (t)
VELK_SCALAR(float, pond_silt_in_day, 0.0f)            // silt into the HRU pond (t)
VELK_SCALAR(float, pond_clay_in_day, 0.0f)            // clay into the HRU pond (t)
VELK_SCALAR(float, pond_small_aggregate_in_day, 0.0f)  // small aggregates into the HRU pond (t)
VELK_SCALAR(float, pond_large_aggregate_in_day, 0.0f)  // large aggregates into the HRU pond (t)
VELK_SCALAR(float, pond_sand_out_day, 0.0f)           // sand out of the HRU pond (t)
VELK_SCALAR(float, pond_silt_out_day, 0.0f)           // silt out of the HRU pond (t)
VELK_SCALAR(float, pond_clay_out_day, 0.0f)           // clay out of the HRU pond (t)
VELK_SCALAR(float, pond_small_aggregate_out_day, 0.0f)  // small aggregates out of the HRU pond (t)
VELK_SCALAR(float, pond_large_aggregate_out_day, 0.0f)  // large aggregates out of the HRU pond (t)
VELK_SCALAR(float, wetland_precip_day, 0.0f)          // precipitation on the HRU wetland (m3)
VELK_SCALAR(float, wetland_inflow_day, 0.0f)          // inflow to the HRU wetland (m3)
VELK_SCALAR(float, wetland_evap_day, 0.0f)            // evaporation from the HRU wetland (m3)
VELK_SCALAR(float, wetland_seepage_day, 0.0f)         // seepage from the HRU wetland (m3)
VELK_SCALAR(float, wetland_outflow_day, 0.0f)         // outflow of the HRU wetland (m3)
VELK_SCALAR(float, wetland_sed_in_day, 0.0f)          // sediment into the HRU wetland (t)
VELK_SCALAR(float, wetland_sed_out_day, 0.0f)         // sediment out of the HRU wetland (t)
VELK_SCALAR(float, wetland_sed_settled_day, 0.0f)     // sediment settled in the HRU wetland (t)
VELK_SCALAR(float, pothole_precip_day, 0.0f)          // precipitation on the pothole (mm over the HRU)
VELK_SCALAR(float, pothole_evap_day, 0.0f)            // evaporation from the pothole (mm over the HRU)
VELK_SCALAR(float, pothole_seepage_day, 0.0f)         // seepage from the pothole (mm over the HRU)
VELK_SCALAR(float, pothole_outflow_day, 0.0f)         // outflow of the pothole (mm over the HRU)
VELK_SCALAR(float, pothole_sed_out_day, 0.0f)         // sediment leaving the pothole (t)


// Per HRU.
VELK_HRU_ARRAY(float, hru_previous_mean_temperature, (hru_dim))  // mean air temperature of the HRU's previous day (deg C)

// Per subbasin: the surface storage of its sub-daily runoff and the PET that refills it.
VELK_ARRAY(float, sub_surface_storage_deficit, (subbasin_dim))  // room of the surface storage in use below surface_storage_max (mm; 0 = full)
VELK_ARRAY(float, sub_previous_day_pet, (subbasin_dim))         // potential evapotranspiration of the subbasin on its last simulated day (mm)
VELK_ARRAY(float, subbasin_day_sum_work, (42))                   // the day sums of the subbasin whose HRUs are running (sub_day_precipitation and the 41 others its HRUs add to, their units)
VELK_ARRAY(float, sub_runon_surface_unbooked, (subbasin_dim))  // surface run-on kept by the subbasin's lowland, not yet taken off its HRUs' generated runoff (mm over the watershed)
VELK_ARRAY(float, sub_runon_lateral_unbooked, (subbasin_dim))  // lateral run-on kept by the subbasin's lowland, not yet taken off its HRUs' lateral flow (mm over the watershed)

// Work rows of the unit-hydrograph convolution: the day's steps and the ordinates beyond them.
VELK_ARRAY(float, uh_runoff_work, (4 * step_dim + 1))    // runoff of the subbasin convolved with its unit hydrograph, by step (mm)
VELK_ARRAY(float, uh_sediment_work, (4 * step_dim + 1))  // sediment convolved the same way, by step (t)
