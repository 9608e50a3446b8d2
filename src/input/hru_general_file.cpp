// HRU general file: the HRU's share of its subbasin, topography, canopy and evaporation factors,
// pothole, impervious layer, riparian buffer, carbon-model coefficients, concentration limits and
// lag coefficients; with the defaults, the USLE topographic factor, the areas and the pothole's
// initial sediment.
#include <algorithm>
#include <cmath>
#include <string>

#include "input/input.hpp"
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
  float* head[7] = {&hru_subbasin_fraction(j), &SlpLgth(j), &hru_slope(j), &hru_overland_n(j),
                    &hru_lateral_lag(j), &hru_subsurface_sed_conc(j), &hru_lateral_slope_length(j)};
  for (float* v : head) f.require(f.value(*v), "a value of lines 2 to 8");

  // Lines 9 to 45: the end of the file ends reading; an unreadable value keeps its value. A null
  // entry is a text line; `unused` takes the numbers that are read and not used.
  float esco = 0.0f;
  float epco = 0.0f;
  float unused = 0.0f;
  float pothole_conc = 0.0f;
  float* tail[37] = {&hru_max_canopy_storage(j), &esco, &epco, &hru_initial_residue(j),
                     &hru_nitrogen_enrichment_ratio(j), &hru_phosphorus_enrichment_ratio(j),
                     &pot_fraction(j), &unused, &unused, nullptr, &pot_tile_outflow(j),
                     &pot_max_volume(j), &pot_initial_volume(j), &pothole_conc,
                     &pot_no3_loss_fraction(j), &hru_impervious_layer_depth(j), nullptr, nullptr,
                     nullptr, &unused, &hru_riparian_width(j),
                     &hru_decomposition_factor_exponent(j), &hru_humification_multiplier(j),
                     &hru_carbon_decay_rate(j), &hru_max_sed_conc(j), &hru_max_orgn_conc(j),
                     &hru_max_sed_p_conc(j), &hru_max_no3_conc(j), &hru_max_solp_conc(j),
                     &pot_solp_loss_fraction(j), &pot_bottom_conductivity(j), &unused,
                     &hru_no3_lag_time(j), &hru_no3_lag_exponent(j), &hru_no3_lag_coef(j),
                     &hru_surface_lag_coef(j), &hru_cn_retention_factor(j)};
  for (float* v : tail) {
    const ReadStatus s = v ? f.value(*v) : f.text_line(text);
    if (s == ReadStatus::End) break;
  }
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
