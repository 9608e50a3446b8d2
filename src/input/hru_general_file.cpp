// HRU general file: the HRU's share of its subbasin, topography, canopy and evaporation factors,
// pothole, impervious layer, riparian buffer, carbon-model coefficients, concentration limits and
// lag coefficients; with the defaults, the USLE topographic factor, the areas and the pothole's
// initial sediment.
#include <algorithm>
#include <cmath>
#include <string>

#include "input/input.hpp"
#include "input/read_helpers.hpp"
#include "model_state/model_state.hpp"
#include "platform/platform.hpp"

namespace velk {

namespace {

constexpr int general_kind = 108;

// USLE topographic factor of a slope (m/m) and slope length (m).
float usle_topographic_factor(float slope, float length) {
  const float angle = std::atan(slope);
  const float m = 0.6f * (1.0f - std::exp(-35.835f * slope));
  const float s = std::sin(angle);
  return std::pow(length / 22.128f, m) * (65.41f * s * s + 4.56f * s + 0.065f);
}

}  // namespace

void read_hru_general_file() {
  InputFile& f = reader_input(general_kind, "HRU general file");
  const int j = current_hru;
  std::string text;
  f.require(f.text_line(text), "the title (line 1)");
  // Each value with its allowed range, checked as it is read; the ranges of values that a
  // default replaces when zero or below start below zero.
  constexpr AllowedRange any = kBroughtIntoRange;  // the slope and the EPCO are clamped below
  const CheckedValue head[7] = {
      {&hru_subbasin_fraction(j), "the HRU's share of the subbasin", up_to(1.0f)},
      {&SlpLgth(j), "the slope length (m)", up_to(1.0e5f)},
      {&hru_slope(j), "the slope (m/m)", any},
      {&hru_overland_n(j), "Manning's n of overland flow", {0.0f, 100.0f, true}},
      {&hru_lateral_lag(j), "the lateral flow travel time (days)", up_to(1.0e6f)},
      {&hru_subsurface_sed_conc(j), "the sediment concentration of lateral and groundwater flow",
       kNonNegative},
      {&hru_lateral_slope_length(j), "the lateral flow slope length (m)", up_to(1.0e5f)}};
  read_required_checked(f, head);

  // Lines 9 to 45: the end of the file ends reading; an unreadable value keeps its value. A null
  // entry is a text line; `unused` takes the numbers that are read and not used.
  float esco = 0.0f;
  float epco = 0.0f;
  float unused = 0.0f;
  float pothole_conc = 0.0f;
  const CheckedValue tail[37] = {
      {&hru_max_canopy_storage(j), "the maximum canopy storage (mm)", kNonNegative},
      {&esco, "the soil evaporation compensation factor", up_to(1.0f)},
      {&epco, "the plant uptake compensation factor", any},
      {&hru_initial_residue(j), "the initial residue (kg/ha)", kNonNegative},
      {&hru_nitrogen_enrichment_ratio(j), "the nitrogen enrichment ratio", kNonNegative},
      {&hru_phosphorus_enrichment_ratio(j), "the phosphorus enrichment ratio", kNonNegative},
      {&pot_fraction(j), "the share of the HRU draining to the pothole", kFraction},
      {&unused, "an unused value", kUnusedValue},
      {&unused, "an unused value", kUnusedValue},
      {nullptr, "a text line", kUnusedValue},
      {&pot_tile_outflow(j), "the pothole tile outflow (mm/day)", kNonNegative},
      {&pot_max_volume(j), "the pothole's largest volume (mm)", kNonNegative},
      {&pot_initial_volume(j), "the pothole's initial volume (mm)", kNonNegative},
      {&pothole_conc, "the pothole's initial sediment concentration (mg/L)", kNonNegative},
      {&pot_no3_loss_fraction(j), "the pothole nitrate loss", kNonNegative},
      {&hru_impervious_layer_depth(j), "the depth of the impervious layer (mm)", up_to(1.0e6f)},
      {nullptr, "a text line", kUnusedValue},
      {nullptr, "a text line", kUnusedValue},
      {nullptr, "a text line", kUnusedValue},
      {&unused, "an unused value", kUnusedValue},
      {&hru_riparian_width(j), "the riparian buffer width (m)", up_to(1.0e5f)},
      {&hru_decomposition_factor_exponent(j), "the decomposition factor exponent", up_to(100.0f)},
      {&hru_humification_multiplier(j), "the humification multiplier", up_to(1.0e6f)},
      {&hru_carbon_decay_rate(j), "the carbon decay rate", up_to(1.0f)},
      {&hru_max_sed_conc(j), "the largest sediment concentration", kNonNegative},
      {&hru_max_orgn_conc(j), "the largest organic nitrogen concentration", kNonNegative},
      {&hru_max_sed_p_conc(j), "the largest sediment phosphorus concentration", kNonNegative},
      {&hru_max_no3_conc(j), "the largest nitrate concentration", kNonNegative},
      {&hru_max_solp_conc(j), "the largest soluble phosphorus concentration", kNonNegative},
      {&pot_solp_loss_fraction(j), "the pothole soluble phosphorus loss", kNonNegative},
      // 0 or below: the top soil layer's conductivity.
      {&pot_bottom_conductivity(j), "the pothole bottom conductivity (mm/h)", up_to(1.0e12f)},
      {&unused, "an unused value", kUnusedValue},
      {&hru_no3_lag_time(j), "the nitrate lag time (days)", up_to(1.0e6f)},
      {&hru_no3_lag_exponent(j), "the nitrate lag exponent", up_to(100.0f)},
      {&hru_no3_lag_coef(j), "the nitrate lag coefficient", up_to(1.0e6f)},
      {&hru_surface_lag_coef(j), "the surface runoff lag coefficient", up_to(1.0e6f)},
      {&hru_cn_retention_factor(j), "the curve number retention factor", up_to(1.0e6f)}};
  read_tolerant_checked(f, tail);
  pot_initial_sed_conc(j) = pothole_conc;
  close_file(FileKey{general_kind});

  if (hru_no3_lag_time(j) <= 0.0f) hru_no3_lag_time(j) = 0.25f;
  if (hru_no3_lag_exponent(j) <= 0.0f) hru_no3_lag_exponent(j) = 2.0f;
  if (hru_no3_lag_coef(j) <= 0.0f) hru_no3_lag_coef(j) = 2.0f;

  if (esco > 0.0001f) ESCO(j) = esco;
  if (epco > 0.0001f) EPCO(j) = epco;
  if (ESCO(j) <= 0.0f) ESCO(j) = 0.95f;
  if (EPCO(j) <= 0.0f || EPCO(j) > 1.0f) EPCO(j) = 1.0f;

  if (hru_impervious_layer_depth(j) <= 0.0f) hru_impervious_layer_depth(j) = basin_impervious_layer_depth;
  if (hru_surface_lag_coef(j) <= 0.0f) hru_surface_lag_coef(j) = basin_surface_lag_coef;
  if (hru_cn_retention_factor(j) <= 0.0f) hru_cn_retention_factor(j) = 0.0f;

  if (hru_subbasin_fraction(j) <= 0.0f) hru_subbasin_fraction(j) = 0.0000001f;
  if (SlpLgth(j) <= 0.0f) SlpLgth(j) = 50.0f;
  hru_slope(j) = std::clamp(hru_slope(j), 0.0001f, 1.0f);
  if (hru_lateral_slope_length(j) <= 0.0f) hru_lateral_slope_length(j) = SlpLgth(j);

  if (hru_riparian_width(j) <= 0.0f) hru_riparian_width(j) = 35.0f;
  if (hru_decomposition_factor_exponent(j) <= 0.0f) hru_decomposition_factor_exponent(j) = 1.0f;
  if (hru_humification_multiplier(j) <= 0.0f) hru_humification_multiplier(j) = 1.0f;
  if (hru_carbon_decay_rate(j) <= 0.0f) hru_carbon_decay_rate(j) = 0.055f;

  USLE_LS(j) = usle_topographic_factor(hru_slope(j), SlpLgth(j));
  hru_area_km2(j) = hru_subbasin_fraction(j) * sub_area_km2(day_loop_index);
  hru_area_ha(j) = 100.0f * hru_area_km2(j);
  hru_subsurface_sed_conc(j) *= 0.001f;

  pot_volume(j) = pot_initial_volume(j);
  pot_sed(j) = 10.0f * pot_volume(j) * hru_area_ha(j) / 1000000.0f * pothole_conc;
  pot_clay(j) = pot_sed(j);
  pot_sand(j) = 0.0f;
  pot_silt(j) = 0.0f;
  pot_small_aggregates(j) = 0.0f;
  pot_large_aggregates(j) = 0.0f;
}

}  // namespace velk
