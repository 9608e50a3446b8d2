#pragma once
// Groups of state that run control resets as a whole (run control's internal header). Each group
// is written once, as a function that hands every member to an operation, so that the resets
// and the snapshot read the same list.
#include <type_traits>

#include "land_phase/hru_day_arrays.hpp"
#include "model_state/model_state.hpp"

namespace velk {

// Every element of an array, or a scalar, to zero.
template <typename T, int R>
void clear_value(ArrayN<T, R>& a) {
  a.clear();
}
template <typename T>
void clear_value(HruArray1<T>& a) {
  a.clear();
}
template <typename T>
  requires std::is_arithmetic_v<T>
void clear_value(T& x) {
  x = T{};
}
// Every element of an integer array, or an integer scalar, to one.
template <int R>
void set_to_one(ArrayN<int32_t, R>& a) {
  a.fill(1);
}
inline void set_to_one(HruArray1<int32_t>& a) { a.fill(1); }
inline void set_to_one(int32_t& x) { x = 1; }

// The arrays of one day that every day starts from zero.
template <typename Op>
void for_each_plain_day_array(Op&& op) {
  // HRU: weather of the day
  op(hru_precipitation), op(TMP_MX), op(TMP_MN), op(TMP_AV), op(hru_solar_radiation);
  op(hru_max_radiation), op(hru_relative_humidity), op(hru_wind_speed), op(hru_day_length);
  op(hru_day_pet);
  // HRU: runoff, flows and surface nutrients that the soil routine of a landscape command, which
  // may run before the HRU's own day, also writes
  op(SURQ_GEN), op(hru_lateral_flow), op(hru_percolation), op(hru_surface_no3), op(hru_surface_solp);
  // HRU: carbon of the day
  op(sedc), op(surfq_c), op(latc), op(percc), op(foc), op(NPPC), op(rsdc), op(grainc);
  op(stoverc), op(emitc), op(rspc);
  // HRU: other
  op(pot_surface_area), op(hru_irr_request_flag);
  // soil layer and HRU: water leaving each layer
  op(sol_lateral_flow), op(sol_percolation);
  // sub-daily step of the HRU being simulated: urban runoff
  op(hru_step_impervious_runoff), op(hru_step_urban_sediment);
  // pesticides
  op(pest_hru_runoff_yield), op(pest_hru_sediment_yield), op(pest_hru_day_values);
  op(sub_topsoil_pesticide), op(pest_basin_day_values);
  // subbasin: water
  op(sub_day_precipitation), op(sub_day_gauge_precipitation), op(sub_day_rain_and_snowmelt);
  op(sub_day_snowmelt), op(sub_day_surface_runoff_generated), op(sub_day_surface_runoff);
  op(sub_lateral_flow_day), op(sub_tile_flow_day), op(sub_groundwater_flow_day);
  op(sub_deep_return_flow_day), op(sub_day_percolation), op(sub_et_day), op(sub_day_pet);
  op(sub_day_transmission_loss), op(sub_day_water_yield), op(sub_day_soil_water);
  op(sub_day_field_capacity);
  // subbasin: sediment
  op(sub_day_sediment_yield), op(sub_sand_yield_day), op(sub_silt_yield_day), op(sub_clay_yield_day);
  op(sub_small_aggregate_yield_day), op(sub_large_aggregate_yield_day), op(sub_day_usle_product);
  // subbasin: nutrients
  op(sub_day_surface_no3), op(sub_lateral_nitrate_day), op(sub_groundwater_nitrate_day);
  op(sub_day_tile_no3), op(sub_day_soluble_p), op(sub_groundwater_soluble_p_day);
  op(sub_day_organic_n), op(sub_day_organic_p), op(sub_day_sediment_active_p);
  op(sub_day_sediment_stable_p);
  // subbasin: top soil layer
  op(sub_top_layer_bulk_density), op(sub_top_layer_active_p), op(sub_topsoil_stable_p);
  op(sub_topsoil_organic_n), op(sub_topsoil_organic_p);
  // subbasin: water quality and temperature
  op(sub_cbod_day), op(sub_chlorophyll_a_day), op(sub_dissolved_oxygen_day);
  op(sub_day_yield_temperature);
  // subbasin: bacteria and pesticide
  op(sub_persistent_bacteria_day), op(sub_less_persistent_bacteria_day);
  op(sub_day_soluble_pesticide), op(sub_day_sorbed_pesticide);
  // reach record of the day, basin values of the day
  op(rch_day_values), op(basin_day_values);
}

// Band weather of the day: written only for HRUs of subbasins with elevation bands.
template <typename Op>
void for_each_band_day_array(Op&& op) {
  op(hru_band_precipitation), op(hru_band_mean_temperature), op(hru_band_min_temperature);
  op(hru_band_max_temperature);
}

// Sub-daily rain and the subbasins' step sums: written only when the land phase has sub-daily
// rain (routing option 1 and above).
template <typename Op>
void for_each_step_rain_day_array(Op&& op) {
  op(hru_step_precipitation);
  op(sub_step_precip), op(sub_step_air_temperature), op(sub_step_surface_runoff);
  op(sub_step_sediment), op(sub_step_bmp_runoff), op(sub_step_bmp_sediment);
  op(sub_step_water_temperature);
}

// The arrays that hold values of one day: zero at the start of every day, or kept at zero by
// the daily reset when nothing of the run writes or reads them.
template <typename Op>
void for_each_day_array(Op&& op) {
  for_each_plain_day_array(op);
  for_each_hru_start_array(op);
  for_each_band_day_array(op);
  for_each_step_rain_day_array(op);
  // read only by the sub-daily stream quality
  op(hru_step_radiation_fraction);
  // written only with sub-daily reach output
  op(rch_step_values);
}

// The four plant stress factors: 1 (no stress) at the start of every day.
template <typename Op>
void for_each_stress_factor(Op&& op) {
  op(hru_aeration_stress_factor), op(hru_nitrogen_stress_factor);
  op(hru_phosphorus_stress_factor), op(hru_temperature_stress_factor);
}

// Arrays and scalars that the between-pass restore sets to zero: the accumulators of the pass
// and the transient state of HRUs, impoundments, reaches and reservoirs. The restore runs this
// after recomputing the curve numbers, so that the cleared retention parameter wins.
template <typename Op>
void for_each_pass_cleared(Op&& op) {
  // accumulators of the pass
  op(hru_irrigation_total), op(hru_run_sums), op(basin_final_soil_min_p), op(basin_final_soil_no3);
  op(basin_final_soil_org_n), op(basin_final_soil_org_p), op(pest_hru_run_sums);
  op(pest_hru_month_sums), op(pest_hru_year_sums), op(hru_year_sums), op(pest_basin_decayed);
  op(run_sums_cleared_flag), op(rch_run_sums), op(rch_year_sums), op(res_run_sums);
  op(res_year_sums), op(sub_run_sums);
  op(basin_bactlp_incorporated), op(basin_bactp_incorporated), op(basin_bactlp_runoff);
  op(basin_bactp_runoff), op(basin_bactlp_sediment), op(basin_bactp_sediment);
  op(basin_bactlp_die_grow_runoff), op(basin_bactlp_die_grow_sediment);
  op(basin_bactp_die_grow_runoff), op(basin_bactp_die_grow_sediment);
  op(basin_no3_evap_layer2_to_1), op(basin_impound_evaporation), op(basin_impound_tile);
  op(basin_impound_overflow), op(basin_impound_seepage);
  op(sub_year_sums), op(pest_basin_run_sums), op(pest_basin_month_sums), op(pest_basin_year_sums);
  op(basin_month_table), op(basin_run_sums);
  op(basin_denitrification), op(basin_n_fixation), op(basin_fert_mineral_p), op(basin_fert_ammonia);
  op(basin_fert_no3), op(basin_fert_org_n), op(basin_fert_org_p), op(basin_fert_n_applied);
  op(basin_fert_p_applied), op(basin_active_org_n_mineralized), op(basin_active_org_p_mineralized);
  op(basin_ammonia_nitrification), op(basin_nitrogen_stress_days), op(basin_labile_active_p_flow);
  op(basin_active_to_stable_p), op(basin_p_leached), op(basin_solp_surface_inlet);
  op(basin_solp_tile), op(basin_phosphorus_stress_days), op(basin_aeration_stress_days);
  op(basin_p_uptake), op(basin_rain_no3), op(basin_fresh_org_n_mineralized);
  op(basin_fresh_org_p_mineralized), op(basin_active_to_stable_org_n);
  op(basin_temperature_stress_days), op(basin_ammonia_volatilization), op(basin_water_stress_days);
  op(basin_yield_n), op(basin_yield_p);
  op(basin_month_sums), op(basin_year_sums), op(impound_run_sums), op(impound_year_sums);
  op(basin_qst_sums), op(accumulated_day_count);
  op(basin_septic_no3), op(basin_septic_ammonia), op(basin_septic_org_n), op(basin_septic_fresh_org_n);
  op(basin_septic_org_p), op(basin_septic_fresh_org_p), op(basin_septic_sol_p), op(basin_septic_bod);
  op(basin_septic_inflow), op(basin_septic_restore_n), op(basin_septic_restore_p), op(basin_riparian_no3_removed);
  // calendar
  op(simulated_month_count), op(month_output_day_count), op(month_output_year_share);
  // climate inputs
  op(forecast_active_flag), op(hru_previous_weather_residuals);
  // snow and air-temperature memory
  op(hru_snow_temperature), op(hru_band_snow_temperature), op(hru_hourly_curve_max_temperature);
  op(hru_hourly_curve_min_temperature);
  // plants and management
  op(hru_canopy_height), op(hru_canopy_storage), op(hru_plant_n_optimal_fraction);
  op(hru_plant_p_optimal_fraction), op(hru_plant_n), op(hru_plant_p), op(rotation_biomass_sum);
  op(rotation_mean_biomass), op(hru_auto_fert_nitrogen_target), op(hru_season_nitrogen_demand);
  op(rotation_yield_sum), op(rotation_mean_yield), op(hru_harvest_index), op(hru_lai_fraction);
  op(hru_lai_decline_start), op(hru_root_fraction), op(hru_late_season_et_sum);
  op(hru_late_season_pet_sum), op(hru_cont_fert_flag), op(hru_cont_fert_interval_counter);
  op(hru_dormant_flag), op(hru_grazing_flag), op(hru_irrigation_application_count);
  op(rotation_harvest_count), op(hru_cont_fert_day_counter), op(hru_grazing_day_counter);
  // soil layers (the organic nitrogen percentage is restored instead: carbon model 1 needs it)
  op(sol_ammonium), op(sol_manure_nitrogen), op(sol_manure_phosphorus), op(sol_manure_carbon);
  // lag stores
  op(hru_subsurface_lag_store), op(hru_carried_infiltration), op(pest_hru_lag_store);
  op(hru_surface_lag_store);
  // HRU bacteria and day-to-day carry-overs
  op(hru_less_persistent_bacteria_foliage), op(hru_persistent_bacteria_foliage);
  op(hru_less_persistent_bacteria_solution), op(hru_less_persistent_bacteria_sorbed);
  op(hru_persistent_bacteria_solution), op(hru_persistent_bacteria_sorbed), op(pest_basin_applied);
  op(hru_recharge), op(hru_storm_carryover_flag), op(hru_day_usle_product), op(hru_cn_retention);
  op(hru_urban_buildup_days), op(pest_hru_surface_partition_storage), op(hru_irrigation_applied);
  op(hru_gw_flow);
  // aquifer withdrawals
  op(SA_IRR), op(hru_deep_irrigation_withdrawal);
  // inflows of the potholes (their sediment classes come back as at start-up)
  op(pot_inflow), op(pot_sed_in), op(pot_sand_in), op(pot_silt_in), op(pot_clay_in);
  op(pot_small_aggregates_in), op(pot_large_aggregates_in);
  // ponds and wetlands
  op(pnd_chla), op(pnd_no3_groundwater), op(pnd_no3_lateral), op(pnd_secchi_depth);
  op(pnd_sed_minp), op(pnd_solp_groundwater);
  op(wet_chla), op(wet_no3_groundwater), op(wet_no3_lateral), op(wet_secchi_depth);
  op(wet_sed_minp), op(wet_solp_groundwater);
  // reach state and hydrograph storage
  op(rch_water_storage), op(rch_bank_storage), op(route_store_sum), op(rch_previous_inflow);
  op(rch_previous_outflow), op(rch_pest_conc), op(rch_ammonium_conc), op(rch_chlorophyll_a_conc);
  op(rch_soluble_p_conc), op(rch_nitrate_conc), op(rch_nitrite_conc), op(rch_organic_n_conc);
  op(rch_organic_p_conc), op(rch_sediment_storage), op(rch_algae_conc), op(rch_cbod_conc);
  op(rch_dissolved_oxygen_conc), op(route_store), op(route_store_step);
  // reservoirs
  op(res_chlorophyll_a), op(res_secchi_depth);
  // random streams, seeded again afterwards
  op(hru_random_seeds), op(hru_last_uniform_radiation), op(hru_last_uniform_precipitation);
  op(hru_last_uniform_max_temperature), op(hru_last_uniform_min_temperature);
}

// Flags and arrays that the between-pass restore sets to one: every measured-input reader
// searches its file for the first day again, every HRU's previous day counts as dry and every
// rotation starts at its first crop.
template <typename Op>
void for_each_pass_set_to_one(Op&& op) {
  op(precip_file_first_read_flag), op(temp_file_first_read_flag), op(hru_wet_day_state);
  op(humidity_first_read_flag), op(pet_first_read_flag), op(solar_first_read_flag);
  op(wind_first_read_flag), op(mgt_crop_index);
  op(step_record_first_read_flag), op(dated_load_first_read_flag), op(day_record_first_read_flag);
}

// Arrays that keep their end-of-pass values into the next pass: the curve number and each HRU's place
// in its management schedule. What land-use updates and scheduled conservation operations change
// is restored instead: every pass starts from the start-up state and applies them again on their
// dates.
template <typename Op>
void for_each_pass_kept(Op&& op) {
  op(CN2), op(mgt_op_index);
}

}  // namespace velk
