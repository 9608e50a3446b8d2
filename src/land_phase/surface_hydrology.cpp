// The surface half of a land HRU's day: the water that reaches the ground and the soil surface,
// the runoff it generates, and the runoff's peak, losses and sediment, in their fixed order.
#include "land_phase/land_day_helpers.hpp"
#include "land_phase/land_phase.hpp"
#include "land_phase/water_helpers.hpp"
#include "management/management.hpp"
#include "model_state/model_state.hpp"
#include "platform/file_registry.hpp"

namespace velk {
namespace {

constexpr int kSnowBandFile = 115;  // "output.snw"

// One line of "output.snw": day, year, the HRU's labels and the snow of its ten bands (mm).
void write_snow_band_line(int j) {
  OutputFile* out = find_output(FileKey{kSnowBandFile});
  if (out == nullptr) return;
  out->I(day_loop_index, 4).X(1).I(current_year, 4).X(1);
  out->A(hru_subbasin_text(j).view(), 5).A(hru_sequence_text(j).view(), 4).X(1);
  for (int b = 1; b <= 10; ++b) out->F(hru_band_snow(b, j), 8, 3);
  out->end_line();
}

// Water pumped from the subbasin's retention-irrigation basins, given to the soil of an
// irrigated HRU step by step from the top layer down. What finds every layer saturated runs off
// with the day's irrigation runoff instead of vanishing.
void apply_retention_irrigation(int j) {
  const int s = hru_subbasin(j);
  const float pervious = 1.0f - impervious_fraction(j);
  const float area = hru_area_km2(j);
  const float irrigated_area = sub_ri_irrigated_area(s);
  // the HRU's share goes by its pervious area, as a depth over the whole HRU like its soil water
  const float depth_divisor = area * 1000.0f;
  if (irrigated_area <= 0.0f || !(pervious * depth_divisor > 0.0f)) return;
  const float share = area * pervious / irrigated_area;
  const int n = hru_soil_layer_count(j);
  for (int k = 1; k <= steps_per_day; ++k) {
    float v = sub_ri_step_pumped_total(k) * share / depth_divisor;
    hru_ri_step_irrigation(k) = v;
    for (int ly = 1; ly <= n && v > 0.0f; ++ly) {
      const float room = sol_ul(ly, j) - sol_st(ly, j);
      if (v < room) {
        sol_st(ly, j) += v;
        v = 0.0f;
      } else {
        sol_st(ly, j) = sol_ul(ly, j);
        v -= room;
      }
    }
    if (v > 0.0f) hru_irrigation_runoff(j) += v;
  }
}

// Irrigation runoff joins the generated runoff; in the sub-daily options it is spread evenly
// over the steps as well, so that the step lag carries it to the channel.
void add_irrigation_runoff(int j) {
  const float q = hru_irrigation_runoff(j);
  SURQ_GEN(j) += q;
  if (q != 0.0f && subdaily_runoff_option() && steps_per_day >= 1) {
    const float per_step = q / static_cast<float>(steps_per_day);
    for (int k = 1; k <= steps_per_day; ++k) runoff_step_day(k) += per_step;
  }
  hru_irrigation_runoff(j) = 0.0f;
}

}  // namespace

void compute_surface_runoff() {
  const int j = current_hru;
  hru_ri_step_irrigation.clear();
  canopy_interception_day = 0.0f;
  if (hru_plant_id(j) > 0) intercept_canopy();
  melt_snow_by_band();
  if (snow_band_output_flag == 1) write_snow_band_line(j);
  if (crack_flow_flag == 1) compute_crack_volume();
  precip_day += hru_pending_irrigation(j);
  if (hru_ri_irrigated_flag(j) == 1) apply_retention_irrigation(j);
  compute_daily_curve_number();
  if (precip_day > 0.1f) {
    generate_surface_runoff();
    if (SURQ_GEN(j) > 0.0f && crack_flow_flag == 1) reduce_runoff_by_cracks();
  }
  add_irrigation_runoff(j);
  lag_surface_runoff();
  if (precip_day > 0.01f) compute_half_hour_rain_fraction();
  if (surq_day > 1e-4f) {
    compute_peak_runoff_rate();
    if (surq_day > 1e-4f && peak_flow_rate > 0.0f) {
      compute_transmission_losses();
      compute_erosion_index();
      erode_substeps();
    }
  }
  compute_cover_factor();
  if (SURQ_GEN(j) > 1e-6f && peak_flow_rate > 1e-6f) compute_musle_sediment();
  // Without its flow-detachment coefficients the step erosion is splash alone, a ten-thousandth
  // of the day's loss: the steps then carry the soil-loss-equation yield by their runoff.
  if (rainfall_runoff_routing_option > 1 && !flow_detachment_given()) spread_musle_sediment_over_steps();
  // With them the steps' erosion is what the steps hand on under sub-daily routing: the day's
  // yield, and every load worked out from it, is their sum.
  else if (rainfall_runoff_routing_option >= 3) take_hru_day_sediment_from_steps(j);
  if (surq_day < 0.0f) surq_day = 0.0f;
}

}  // namespace velk
