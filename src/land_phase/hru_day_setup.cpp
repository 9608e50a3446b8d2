// The set-up of the subbasin day and of each HRU's day, and the day of a water-body HRU.
#include <algorithm>
#include <cmath>

#include "land_phase/land_day_helpers.hpp"
#include "land_phase/land_phase.hpp"
#include "land_phase/practices/urban_bmp_records.hpp"
#include "model_state/model_state.hpp"

namespace velk {

namespace {

// Rain above this intensity makes a step wet (mm/min).
constexpr float wet_step_intensity = 0.017f;
// Basins pump only after this many hours without rain.
constexpr float pumping_dry_hours = 12.0f;
constexpr int32_t max_ri_basins = 10;

// The retention-irrigation basins of subbasin s plan what they pump in each step: from a working
// copy of their water, step by step, once the subbasin has been dry for more than 12 hours. A
// basin that is not routed today (not yet operating, without runoff share, or on an idle day)
// pumps nothing.
void plan_ri_pumping(int32_t s, int32_t n) {
  float fraction_sum = 0.0f;
  for (int32_t i = 1; i <= sub_ri_runoff_fraction.extent(1); ++i)
    fraction_sum += sub_ri_runoff_fraction(s, i);
  if (fraction_sum <= 0.0f) return;
  const int32_t basins =
      std::min({sub_ri_count(s), max_ri_basins, sub_ri_water_volume.extent(1),
                sub_ri_step_pumped_volume.extent(0), sub_ri_step_losses.extent(0)});
  if (n < 1 || urban_devices_idle(s, std::min(n, kMaxDeviceSteps))) return;
  float water[max_ri_basins];
  for (int32_t i = 1; i <= basins; ++i) {
    const bool routed = sub_ri_runoff_fraction(s, i) != 0.0f &&
                        urban_device_operating(sub_ri_start_year(s, i), sub_ri_start_month(s, i));
    water[i - 1] = routed ? sub_ri_water_volume(s, i) : 0.0f;
  }
  for (int32_t k = 1; k <= n; ++k) {
    const bool pumping = sub_step_hours_since_rain(s, k) > pumping_dry_hours;
    for (int32_t i = 1; i <= basins; ++i) {
      float& w = water[i - 1];
      float pumped = 0.0f;
      if (pumping) {
        pumped = std::min(w, sub_ri_pump_volume(s, i));
        sub_ri_step_pumped_volume(i, k) = pumped;
        sub_ri_step_pumped_total(k) += pumped;
      }
      w = std::max(0.0f, w - pumped - sub_ri_step_losses(i, 1) - sub_ri_step_losses(i, 2));
    }
  }
}

// The HRU day scalars and the working values of the soil water routing, the ponds, the wetlands
// and the potholes: the current HRU's values of one day.
// clang-format off
float* const hru_day_scalars[] = {
    &precip_day, &snowfall_day, &snowmelt_day, &snow_sublimation_day, &canopy_interception_day,
    &surq_day, &infiltration_day, &half_hour_rain_fraction_day, &peak_flow_rate,
    &transmission_loss_day, &crack_flow_day, &bypass_flow_day, &tile_flow_day,
    &layer_percolation_day, &layer_lateral_flow_day, &layer_excess_water,
    &tile_water_table_height, &pet_day, &max_transpiration, &transpiration_day, &soil_evap_day,
    &canopy_evap_day, &et_day, &vapor_pressure_deficit, &albedo_day, &revap_day,
    &deep_recharge_day, &pond_seepage_depth_day, &wetland_seepage_depth_day,
    &surface_share_of_yield, &erosion_index_day, &usle_soil_loss_day, &enrichment_ratio,
    &current_root_depth, &biomass_increase_day, &n_demand_day, &n_applied_day, &p_applied_day,
    &n_auto_fert_day, &p_auto_fert_day, &n_cont_fert_day, &p_cont_fert_day, &n_grazing_day,
    &p_grazing_day, &n_fixation_day, &n_rain_day, &denitrification_day,
    &active_org_n_mineralized_day, &fresh_org_n_mineralized_day, &active_to_stable_n_day,
    &active_org_p_mineralized_day, &fresh_org_p_mineralized_day, &labile_to_active_p_day,
    &active_to_stable_p_day, &bactp_runoff_day, &bactp_sediment_day, &bactp_incorporated_day,
    &bactlp_runoff_day, &bactlp_sediment_day, &bactlp_incorporated_day, &oxygen_saturation,
    &pond_precip_day, &pond_inflow_day, &pond_evap_day, &pond_seepage_day, &pond_outflow_day,
    &pond_sed_in_day, &pond_sed_out_day, &pond_sed_settled_day, &pond_lateral_in_day,
    &pond_sand_in_day, &pond_silt_in_day, &pond_clay_in_day, &pond_small_aggregate_in_day,
    &pond_large_aggregate_in_day, &pond_sand_out_day, &pond_silt_out_day, &pond_clay_out_day,
    &pond_small_aggregate_out_day, &pond_large_aggregate_out_day, &wetland_precip_day,
    &wetland_inflow_day, &wetland_evap_day, &wetland_seepage_day, &wetland_outflow_day,
    &wetland_sed_in_day, &wetland_sed_out_day, &wetland_sed_settled_day,
    &wetland_lateral_in_day, &pothole_precip_day, &pothole_evap_day, &pothole_seepage_day,
    &pothole_outflow_day, &pothole_sed_out_day};
// clang-format on

}  // namespace

void prepare_subbasin_substeps() {
  sub_ri_step_pumped_volume.clear();
  sub_ri_step_pumped_total.clear();
  const int32_t h = current_hru;
  if (!hru_subbasin.in_range(0, h)) return;  // a subbasin without HRUs has no rain to track
  const int32_t s = hru_subbasin(h);
  const int32_t n = step_minutes > 0 ? day_step_count() : 0;
  const float step_hours = static_cast<float>(step_minutes) / 60.0f;
  const float refill = n > 0 ? sub_previous_day_pet(s) / static_cast<float>(n) : 0.0f;
  float storage = surface_storage_max - sub_surface_storage_deficit(s);
  sub_step_hours_since_rain(s, 0) = sub_step_hours_since_rain(s, n);
  // The subbasin's first HRU stands for the whole subbasin.
  for (int32_t k = 1; k <= n; ++k) {
    const float rain = hru_step_precipitation(h, k);
    if (rain / static_cast<float>(step_minutes) > wet_step_intensity) {
      sub_step_hours_since_rain(s, k) = 0.0f;
      storage = std::max(0.0f, storage - rain);
    } else {
      sub_step_hours_since_rain(s, k) = sub_step_hours_since_rain(s, k - 1) + step_hours;
      storage = std::min(storage + refill, surface_storage_max);
    }
  }
  sub_surface_storage_deficit(s) = surface_storage_max - storage;
  surface_storage = storage;  // what the sub-daily runoff of this subbasin's HRUs may fill
  plan_ri_pumping(s, n);
}

void reset_hru_day() {
  const int32_t h = current_hru;
  for (float* v : hru_day_scalars) *v = 0.0f;
  precip_day = hru_precipitation(h);
  hru_septic_biozone_percolation(h) = 0.0f;  // written only on a day the biozone drains

  // The current HRU's step rows; its own row of the step sediment only.
  precip_step_day.clear();
  runoff_step_day.clear();
  hru_step_impervious_runoff.clear();
  hru_step_urban_sediment.clear();
  hru_ri_step_irrigation.clear();
  pest_lateral_yield.clear();
  pest_leached_yield.clear();
  const int32_t n = day_step_count();
  for (int32_t k = 1; k <= n; ++k) precip_step_day(k + 1) = hru_step_precipitation(h, k);
  for (int32_t k = 1; k <= hru_step_sediment_yield.extent(1); ++k)
    hru_step_sediment_yield(h, k) = 0.0f;
}

void evaporate_water_hru() {
  const int32_t h = current_hru;
  albedo_day = 0.08f;
  const float t = TMP_AV(h) + 273.15f;
  const float slope = std::exp(21.255f - 5304.0f / t) * 5304.0f / (t * t);
  pet_day = hru_solar_radiation(h) * 0.92f / 2.44f * 1.28f * slope / (slope + 0.68f);
  et_day = 0.7f * pet_day;
  // The rain that the open water does not give back to the air leaves it as surface water.
  hru_water_yield(h) = std::max(0.0f, precip_day - et_day);
  surq_day = hru_water_yield(h);
  surface_share_of_yield = hru_water_yield(h) > 0.0f ? 1.0f : 0.0f;
}

void empty_hook() {}

}  // namespace velk
