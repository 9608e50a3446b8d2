// Erosion of the HRU day: the rainfall erosion index, sub-daily detachment, the cover factor, the
// sediment yield by the modified soil loss equation, the enrichment ratio and the sediment and
// organic nutrients carried by lateral and groundwater flow.
#include <algorithm>
#include <cmath>

#include "land_phase/land_day_helpers.hpp"
#include "land_phase/land_phase.hpp"
#include "management/management.hpp"
#include "model_state/model_state.hpp"
#include "numerics/numerics.hpp"

namespace velk {

namespace {

// Cover factor of the plant-based method for a cover of `cover` kg/ha, with `log_min_c` the
// natural logarithm of the plant's minimum cover factor (0 for bare soil gives 0.8 at no cover).
float plant_cover_factor(float log_min_c, float cover) {
  return std::exp((-0.2231f - log_min_c) * std::exp(-0.00115f * cover) + log_min_c);
}

// Natural logarithm of the minimum cover factor of the HRU's plant; 0 without a plant.
float log_min_cover_factor(int32_t j) {
  const int32_t plant = hru_plant_id(j);
  return plant_db_log_min_usle_c.in_range(0, plant) ? plant_db_log_min_usle_c(plant) : 0.0f;
}

// The five particle classes of the HRU's sediment yield, and their shares of detached sediment.
struct SedimentClass {
  HruArray1<float>& yield;
  HruArray1<float>& fraction;
};
const SedimentClass sediment_classes[] = {
    {hru_sand_yield, hru_detached_sand_fraction},
    {hru_silt_yield, hru_detached_silt_fraction},
    {hru_clay_yield, hru_clay_class_fraction},
    {hru_small_aggregate_yield, hru_small_aggregate_fraction},
    {hru_large_aggregate_yield, hru_large_aggregate_fraction},
};

}  // namespace

float texture_detachability(float clay, float silt) {
  const float sand = 100.0f - clay - silt;
  if (clay >= 40.0f && sand >= 20.0f && sand <= 45.0f) return 2.0f;
  if (clay >= 27.0f && sand >= 20.0f && sand <= 45.0f) return 1.7f;
  if (silt <= 40.0f && sand <= 20.0f) return 2.0f;
  if (silt > 40.0f && clay >= 40.0f) return 1.6f;
  if (clay >= 35.0f && sand >= 45.0f) return 1.9f;
  if (clay >= 27.0f && sand < 20.0f) return 1.6f;
  if (clay <= 10.0f && silt >= 80.0f) return 1.2f;
  if (silt >= 50.0f) return 1.5f;
  if (clay >= 7.0f && sand <= 52.0f && silt >= 28.0f) return 2.0f;
  if (clay >= 20.0f) return 2.1f;
  if (clay >= sand - 70.0f) return 2.6f;
  if (clay >= 2.0f * sand - 170.0f) return 3.0f;
  return 1.9f;
}

float musle_sediment_yield(float runoff, float peak_rate, float area_km2, float usle_product) {
  // runoff (mm) x 1000 x area (km2) is the runoff volume in m3
  const float volume_rate = std::max(0.0f, runoff * peak_rate * 1000.0f * area_km2);
  return std::max(0.0f, std::pow(volume_rate, 0.56f) * usle_product);
}

void compute_erosion_index() {
  const int32_t j = current_hru;
  const float rain = precip_day - snowmelt_day - hru_pending_irrigation(j);
  if (rain <= 1.0e-4f) return;
  const float c = exp_clamped(-125.0f / rain);
  const int32_t s = hru_subbasin(j);
  int32_t& seed = hru_random_seeds(random_stream_of_role(4), j);
  const float a = triangular_random_fraction(
      0.02083f, sub_month_half_hour_rain_fraction(current_month, s), 1.0f - c, seed);
  const float intensity = -2.0f * rain * std::log(1.0f - a);  // largest half-hour intensity (mm/h)
  float index =
      (12.1f + 8.9f * (std::log10(intensity) - 0.4343f)) * rain * (2.0f * rain * a) / 1000.0f;
  if (index < 1.0e-4f) index = 0.0f;
  erosion_index_day = index;
  hru_rainfall_erosivity(j) = index;
}

void compute_cover_factor() {
  const int32_t j = current_hru;
  const float cover = hru_soil_cover(j);
  float c = 0.0f;
  if (usle_c_method == 0) {
    if (hru_plant_id(j) > 0)
      c = plant_cover_factor(log_min_cover_factor(j), cover);
    else
      c = cover > 1.0e-4f ? std::exp(-0.2231f * std::exp(-0.00115f * cover)) : 0.8f;
  } else {
    const float lai = hru_lai(j);
    const float canopy = lai / (lai + std::exp(1.748f - 1.748f * lai));
    // the residue coefficient is per t/ha of cover, which is held in kg/ha
    c = std::max(1.0e-10f, std::exp(-usle_c_residue_coef * 0.001f * cover) *
                               (1.0f - canopy * std::exp(-0.01f * hru_canopy_height(j))));
  }
  hru_usle_c_factor(j) = c;
}

void compute_musle_sediment() {
  const int32_t j = current_hru;
  const float usle = hru_usle_c_factor(j) * hru_usle_fixed_product(j);
  hru_day_usle_product(j) = usle;
  float sediment = musle_sediment_yield(SURQ_GEN(j), peak_flow_rate, hru_area_km2(j), usle);
  if (run_mode == 2) sediment = std::max(0.0f, sediment * hru_sediment_tc_factor(j));
  if (SNO(j) > 100.0f)
    sediment = 0.0f;
  else if (SNO(j) > 0.0f)
    sediment /= std::exp(3.0f * SNO(j) / 25.4f);
  else if (sediment < 1.0e-6f)
    sediment = 0.0f;
  hru_sediment_yield(j) = sediment;
  for (const SedimentClass& k : sediment_classes) k.yield(j) = sediment * k.fraction(j);
  usle_soil_loss_day = 1.292f * erosion_index_day * usle / 11.8f;
}

void erode_substeps() {
  const int32_t j = current_hru;
  const int32_t n = day_step_count();
  const float detachability = texture_detachability(sol_clay(1, j), sol_silt(1, j));
  const float canopy = std::min(1.0f, hru_lai(j));
  const float cover = plant_cover_factor(log_min_cover_factor(j), hru_soil_cover(j));
  const float flow_coef = 11.02f * flow_detach_coef * USLE_K(j) * flow_detach_adjust * cover;
  const float dt = static_cast<float>(step_minutes);
  const float area = rainfall_runoff_routing_option <= 1 ? 24000.0f * hru_area_km2(j)
                                                         : 16.667f * dt * hru_area_km2(j);
  const int32_t urban = hru_urban_type(j);
  const float pervious = urban > 0 && urban_db_impervious_fraction.in_range(0, urban)
                             ? 1.0f - urban_db_impervious_fraction(urban)
                             : 1.0f;
  const float delivery = sub_sediment_delivery_ratio(hru_subbasin(j));
  const float leaf_energy = std::max(0.0f, 15.8f * std::sqrt(0.5f * hru_canopy_height(j)) - 5.87f);
  for (int32_t k = 1; k <= n; ++k) {
    const float rain = hru_step_precipitation(j, k);
    const float runoff = rainfall_runoff_routing_option == 0 ? 0.0f : runoff_step_day(k);
    const float intensity = dt > 0.0f ? 60.0f * rain / dt : 0.0f;  // mm/h
    float splash = 0.0f;
    if (intensity > 0.0f && runoff > 0.001f && runoff < 0.564f * std::pow(intensity, 0.182f)) {
      const float rate = rain / (60.0f * dt);  // mm/s
      const float leaf_drip = canopy * rate;
      const float direct = rate - leaf_drip;
      const float direct_energy = std::max(0.0f, 8.95f + 8.44f * std::log10(intensity));
      splash = std::exp(-splash_depth_decay_coef * runoff / 1000.0f) * detachability * 0.001f *
               hru_area_km2(j) * (leaf_energy * leaf_drip + direct_energy * direct) * pervious;
    }
    // No flow, no shear: flow detachment needs runoff in the step.
    const float shear = runoff / 1000.0f * 9807.0f * hru_slope(j);
    const float flow =
        shear > 0.0f ? std::pow(shear, flow_detach_exponent) * flow_coef * area * pervious : 0.0f;
    float sediment = (splash + flow) * delivery;
    if (sediment < 1.0e-10f) sediment = 0.0f;
    hru_step_sediment_yield(j, k) = sediment;
  }
}

bool flow_detachment_given() { return flow_detach_coef > 0.0f && flow_detach_adjust > 0.0f; }

void spread_musle_sediment_over_steps() {
  const int32_t j = current_hru;
  const int32_t n = day_step_count();
  if (n == 0) return;
  float runoff = 0.0f;
  for (int32_t k = 1; k <= n; ++k) runoff += std::max(0.0f, runoff_step_day(k));
  const float sediment = hru_sediment_yield(j);
  for (int32_t k = 1; k <= n; ++k) {
    const float share = runoff > 0.0f ? std::max(0.0f, runoff_step_day(k)) / runoff
                                      : 1.0f / static_cast<float>(n);
    hru_step_sediment_yield(j, k) = sediment * share;
  }
}

void compute_enrichment_ratio(int32_t source) {
  if (source != 0) return;
  const int32_t j = current_hru;
  if (hru_sediment_yield(j) < 1.0e-4f) {
    hru_sediment_yield(j) = 0.0f;
    for (const SedimentClass& k : sediment_classes) k.yield(j) = 0.0f;
  }
  const float concentration =
      0.1f * hru_sediment_yield(j) / (hru_area_ha(j) * SURQ_GEN(j) + 0.000001f);
  enrichment_ratio =
      concentration > 1.0e-6f ? std::min(3.5f, 0.78f * std::pow(concentration, -0.2468f)) : 0.0f;
}

void compute_subsurface_sediment() {
  const int32_t j = current_hru;
  const float flow = hru_lateral_flow(j) + hru_gw_flow(j);  // mm
  const float sediment = hru_area_km2(j) * flow * hru_subsurface_sed_conc(j);
  hru_sediment_yield(j) = std::max(0.0f, hru_sediment_yield(j) + sediment);
  // Under sub-daily routing the day's yield is what the lagged steps release: the sediment joins
  // the steps as the base flow that carries it is spread over them.
  const int32_t n = day_step_count();
  if (rainfall_runoff_routing_option == 3 && n > 0 && sediment > 0.0f) {
    const float rain = day_step_rain();
    const float steps = static_cast<float>(n);
    for (int32_t k = 1; k <= n; ++k)
      hru_step_sediment_yield(j, k) += base_flow_step_part(sediment, k, steps, flow, rain);
  }
  for (const SedimentClass& k : sediment_classes)
    k.yield(j) = std::max(0.0f, k.yield(j) + k.fraction(j) * sediment);
  // A concentration in mg/L carried by `flow` mm of water is a load of c x flow / 100 kg/ha.
  hru_organic_n_yield(j) = std::max(
      0.0f, hru_organic_n_yield(j) + hru_groundwater_organic_n_concentration(j) * flow / 100.0f);
  hru_organic_p_yield(j) = std::max(
      0.0f, hru_organic_p_yield(j) + hru_groundwater_organic_p_concentration(j) * flow / 100.0f);
}

}  // namespace velk
