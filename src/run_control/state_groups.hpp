#pragma once
// Groups of day state that the daily reset handles as a whole (run control's internal header).
// Each group is written once, as a function that hands every member to an operation.
#include "model_state/model_state.hpp"

namespace velk {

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

// The four plant stress factors: 1 (no stress) at the start of every day.
template <typename Op>
void for_each_stress_factor(Op&& op) {
  op(hru_aeration_stress_factor), op(hru_nitrogen_stress_factor);
  op(hru_phosphorus_stress_factor), op(hru_temperature_stress_factor);
}

}  // namespace velk
