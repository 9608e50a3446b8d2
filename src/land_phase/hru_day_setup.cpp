// The set-up of the subbasin day and of each HRU's day, and the day of a water-body HRU.
#include <algorithm>
#include <cmath>

#include "land_phase/hru_day_arrays.hpp"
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
// copy of their water without the day's inflow, step by step with the losses the routing takes,
// once the subbasin has been dry for more than 12 hours; the basin's routing then holds at least
// that water in every step and pumps the plan whole. A basin that is not routed today (not yet
// operating, without runoff share, or on an idle day) pumps nothing.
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
  RiStepLosses losses[max_ri_basins];
  for (int32_t i = 1; i <= basins; ++i) {
    const bool routed = sub_ri_runoff_fraction(s, i) != 0.0f &&
                        urban_device_operating(sub_ri_start_year(s, i), sub_ri_start_month(s, i));
    // the basin's routing caps its water at the basin's volume before it pumps
    water[i - 1] = routed ? std::min(sub_ri_water_volume(s, i), sub_ri_volume(s, i)) : 0.0f;
    losses[i - 1] = ri_step_losses(s, i);
  }
  for (int32_t k = 1; k <= n; ++k) {
    const bool pumping = sub_step_hours_since_rain(s, k) > pumping_dry_hours;
    for (int32_t i = 1; i <= basins; ++i) {
      float& w = water[i - 1];
      const float planned = pumping ? std::min(w, sub_ri_pump_volume(s, i)) : 0.0f;
      const RiStep step = ri_drawdown(w, planned, losses[i - 1]);
      if (pumping) {
        sub_ri_step_pumped_volume(i, k) = step.pumped;
        sub_ri_step_pumped_total(k) += step.pumped;
      }
      w = step.left;
    }
  }
}

// The HRU day scalars and the working values of the soil water routing, the ponds, the wetlands
// and the potholes: the current HRU's values of one day, each handed to `op` by name so that
// clearing them is one store each.
// clang-format off
template <typename Op>
void for_each_hru_day_scalar(Op&& op) {
  op(precip_day), op(snowfall_day), op(snowmelt_day), op(snow_sublimation_day),
  op(canopy_interception_day), op(surq_day), op(infiltration_day),
  op(half_hour_rain_fraction_day), op(peak_flow_rate), op(transmission_loss_day),
  op(crack_flow_day), op(bypass_flow_day), op(tile_flow_day), op(layer_percolation_day),
  op(layer_lateral_flow_day), op(layer_excess_water), op(tile_water_table_height), op(pet_day),
  op(max_transpiration), op(transpiration_day), op(soil_evap_day), op(canopy_evap_day),
  op(et_day), op(vapor_pressure_deficit), op(albedo_day), op(revap_day), op(deep_recharge_day),
  op(pond_seepage_depth_day), op(wetland_seepage_depth_day), op(surface_share_of_yield),
  op(erosion_index_day), op(usle_soil_loss_day), op(enrichment_ratio), op(current_root_depth),
  op(biomass_increase_day), op(n_demand_day), op(n_applied_day), op(p_applied_day),
  op(n_auto_fert_day), op(p_auto_fert_day), op(n_cont_fert_day), op(p_cont_fert_day),
  op(n_grazing_day), op(p_grazing_day), op(n_fixation_day), op(n_rain_day),
  op(denitrification_day), op(active_org_n_mineralized_day), op(fresh_org_n_mineralized_day),
  op(active_to_stable_n_day), op(active_org_p_mineralized_day), op(fresh_org_p_mineralized_day),
  op(labile_to_active_p_day), op(active_to_stable_p_day), op(bactp_runoff_day),
  op(bactp_sediment_day), op(bactp_incorporated_day), op(bactlp_runoff_day),
  op(bactlp_sediment_day), op(bactlp_incorporated_day), op(oxygen_saturation),
  op(pond_precip_day), op(pond_inflow_day), op(pond_evap_day), op(pond_seepage_day),
  op(pond_outflow_day), op(pond_sed_in_day), op(pond_sed_out_day), op(pond_sed_settled_day),
  op(pond_lateral_in_day), op(pond_sand_in_day), op(pond_silt_in_day), op(pond_clay_in_day),
  op(pond_small_aggregate_in_day), op(pond_large_aggregate_in_day), op(pond_sand_out_day),
  op(pond_silt_out_day), op(pond_clay_out_day), op(pond_small_aggregate_out_day),
  op(pond_large_aggregate_out_day), op(wetland_precip_day), op(wetland_inflow_day),
  op(wetland_evap_day), op(wetland_seepage_day), op(wetland_outflow_day), op(wetland_sed_in_day),
  op(wetland_sed_out_day), op(wetland_sed_settled_day), op(wetland_lateral_in_day),
  op(pothole_precip_day), op(pothole_evap_day), op(pothole_seepage_day), op(pothole_outflow_day),
  op(pothole_sed_out_day);
}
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
  // without sub-daily rain in the land phase the steps stay +0 and need not be read
  const bool step_rain = rainfall_runoff_routing_option >= 1;
  for (int32_t k = 1; k <= n; ++k) {
    const float rain = step_rain ? hru_step_precipitation(h, k) : 0.0f;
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
  for_each_hru_day_scalar([](float& v) { v = 0.0f; });
  precip_day = hru_precipitation(h);
  hru_septic_biozone_percolation(h) = 0.0f;  // written only on a day the biozone drains
  for_each_hru_start_array([h](auto& a) { a(h) = 0.0f; });

  // The current HRU's step rows; its own row of the step sediment only.
  precip_step_day.clear();
  runoff_step_day.clear();
  hru_step_impervious_runoff.clear();
  hru_step_urban_sediment.clear();
  hru_ri_step_irrigation.clear();
  pest_lateral_yield.clear();
  pest_leached_yield.clear();
  // Steps of the HRU's rows sit an HRU extent apart, each on its own cache line: they are
  // touched only where they can hold anything. Daily rain leaves the step rain at zero, and
  // only the sub-daily land phase (option 2 and above) reads the step sediment.
  if (rainfall_runoff_routing_option >= 1) {
    const int32_t n = day_step_count();
    for (int32_t k = 1; k <= n; ++k) precip_step_day(k + 1) = hru_step_precipitation(h, k);
  }
  if (rainfall_runoff_routing_option >= 2) {
    for (int32_t k = 1; k <= hru_step_sediment_yield.extent(1); ++k)
      hru_step_sediment_yield(h, k) = 0.0f;
  }
}

void evaporate_water_hru() {
  const int32_t h = current_hru;
  albedo_day = 0.08f;
  const float t = TMP_AV(h) + 273.15f;
  const float slope = std::exp(21.255f - 5304.0f / t) * 5304.0f / (t * t);
  pet_day = hru_solar_radiation(h) * 0.92f / 2.44f * 1.28f * slope / (slope + 0.68f);
  // The open water holds no store of its own: it evaporates at most the water it receives, and
  // what it does not give back to the air leaves it as surface water.
  et_day = std::min(0.7f * pet_day, std::max(0.0f, precip_day));
  hru_water_yield(h) = std::max(0.0f, precip_day - et_day);
  surq_day = hru_water_yield(h);
  SURQ_GEN(h) = surq_day;  // the basin's surface runoff counts it, as its yield does
  surface_share_of_yield = hru_water_yield(h) > 0.0f ? 1.0f : 0.0f;
  // On sub-daily steps the subbasin routes its surface water by step: the yield falls with the
  // steps' rain (evenly on a day whose steps hold none).
  if (rainfall_runoff_routing_option <= 1 || !(surq_day > 0.0f)) return;
  const int32_t n = day_step_count();
  float rain = 0.0f;
  for (int32_t k = 1; k <= n; ++k) rain += precip_step_day(k + 1);
  for (int32_t k = 1; k <= n; ++k)
    runoff_step_day(k) = rain > 0.0f ? surq_day * (precip_step_day(k + 1) / rain)
                                     : surq_day / static_cast<float>(n);
}

void empty_hook() {}

}  // namespace velk
