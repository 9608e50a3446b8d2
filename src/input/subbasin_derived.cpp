// Subbasin values derived while the subbasin file is read: landscape-unit areas, the urban areas
// that drain to the urban practices, the area-weighted curve number, the subbasin defaults, the
// per-HRU copies of the subbasin's values, retention-irrigation HRUs and the sediment delivery
// ratio.
#include <algorithm>
#include <cmath>
#include <string>

#include "input/input.hpp"
#include "model_state/model_state.hpp"
#include "platform/platform.hpp"

namespace velk {

namespace {

constexpr int input_summary_kind = 24;

// First and last HRU of subbasin i while it is read.
int first_hru() { return hru_count + 1; }
int last_hru(int i) { return hru_count + sub_hru_count(i); }

// True when urban type u drains to the subbasin's urban practices: the excluded list is empty,
// or no entry before its first blank one names u's code.
bool drains_to_urban_practices(int u) {
  if (basin_bmp_excluded_urban_types(1).blank()) return true;
  for (int k = 1; k <= basin_bmp_excluded_urban_types.extent(); ++k) {
    const FixedText<4>& code = basin_bmp_excluded_urban_types(k);
    if (code.blank()) break;
    if (code == urban_db_code(u)) return false;
  }
  return true;
}

void write_band_fraction_error(int i) {
  char number[4];
  format_I(number, i, 4);
  const std::string line = "ERROR: Elevation Band Fractions in Subbasin " + std::string(number, 4) +
                           " do not add up to 100% of subbasin area!";
  if (OutputFile* summary = find_output(FileKey{input_summary_kind})) summary->line(line);
  else console_line(line);
}

}  // namespace

void add_hru_to_subbasin_sums(int32_t i, int32_t j) {
  const int unit = hru_landscape_unit_code(j) != 0 ? 2 : 1;
  if (unit == 2) sub_landscape_routing_flag(i) = 1;
  unit_area_km2(i, unit) += sub_area_km2(i) * hru_subbasin_fraction(j);

  const int u = hru_urban_type(j);
  if (u > 0) {
    if (drains_to_urban_practices(u)) {
      hru_urban_bmp_drain_flag(j) = 1;
      sub_bmp_impervious_area(i) += urban_db_impervious_fraction(u) * hru_area_ha(j);
      sub_bmp_urban_area(i) += hru_area_ha(j);
    } else {
      hru_urban_bmp_drain_flag(j) = 0;
    }
  }
  if (hru_urban_option(j) > 0) {
    // Kept at the storage of the subbasin's own number.
    if (!route_impervious_area.in_range(0, i))
      fatal(reader_input(101, "subbasin file").name(), 0,
            "subbasin " + std::to_string(i) + " has no hydrograph storage of its own number");
    route_impervious_area(i) += hru_area_km2(j) * urban_db_impervious_fraction(u);
  }
  sub_average_cn2(i) += CN2(j) * hru_subbasin_fraction(j);
}

void apply_subbasin_defaults(int32_t i, const SubbasinReadValues& read) {
  // Unit 2 exists whenever an HRU line carries a code (checked where the line is read). The
  // fractions are kept under the HRU's watershed number.
  // The HRUs without a code make up the upland unit 1, whose water crosses unit 2.
  for (int j = first_hru(); j <= last_hru(i); ++j) {
    if (sub_landscape_routing_flag(i) == 0) break;
    const int unit = hru_landscape_unit_code(j) != 0 ? 2 : 1;
    if (unit_area_km2(i, unit) <= 0.0f)
      fatal(reader_input(101, "subbasin file").name(), 2,
            "the subbasin area must be above 0 when its HRUs carry landscape-unit codes");
    unit_hru_fraction(unit, j) =
        hru_subbasin_fraction(j) * sub_area_km2(i) / unit_area_km2(i, unit);
  }
  apply_drainage_defaults(i);
  if (sub_area_km2(i) <= 0.0f) sub_area_km2(i) = 1.0f;
  if (sub_hargreaves_coefficient(i) < 1e-6f) sub_hargreaves_coefficient(i) = 0.0023f;
  if (sub_cn_coefficient(i) <= 1e-6f)
    sub_cn_coefficient(i) = basin_cn_coefficient > 1e-6f ? basin_cn_coefficient : 1.0f;
  if (sub_forecast_region(i) < 1) sub_forecast_region(i) = 1;
  const bool south = sub_latitude(i) <= 0.0f;
  if (sub_tropic_window_start_month(i) < 1) sub_tropic_window_start_month(i) = south ? 8 : 3;
  if (sub_tropic_window_end_month(i) < 1) sub_tropic_window_end_month(i) = south ? 9 : 4;
  sub_tropic_window_start_month(i) = std::min(sub_tropic_window_start_month(i), 12);
  sub_tropic_window_end_month(i) = std::min(sub_tropic_window_end_month(i), 12);
  if (sub_co2_concentration(i) <= 0.0f) sub_co2_concentration(i) = 330.0f;
  if (ch_slope(1, i) <= 0.0f) ch_slope(1, i) = 0.0001f;
  ch_manning_n(1, i) = std::clamp(ch_manning_n(1, i), 0.005f, 0.7f);
  apply_band_snow_defaults(i);

  float fractions = 0.0f;
  for (int b = 1; b <= 10 && sub_band_fraction(b, i) >= 0.0f; ++b) fractions += sub_band_fraction(b, i);
  if (fractions > 1e-5f && fractions < 0.99f) write_band_fraction_error(i);

  for (int k = 1; k <= sub_hru_count(i); ++k) {
    const int j = hru_count + k;
    hru_subbasin_gis_number(j) = sub_gis_id(i);
    hru_subbasin(j) = i;
    hru_number_in_subbasin(j) = k;
    for (int b = 1; b <= 10; ++b) hru_band_snow(b, j) = read.band_snow[b - 1];
    SNO(j) = read.snow;
    hru_tributary_length(j) = read.tributary_length;
  }
}

void scale_precip_lapse_rate(int32_t i) {
  // The weather-generator reader leaves at least 0.012 wet days a year.
  sub_precip_lapse_rate(i) /= sub_annual_wet_days(i);
}

void classify_retention_irrigation(int32_t i) {
  if (sub_ri_count(i) <= 0) return;
  const int excluded = std::min(sub_ri_excluded_type_count(i), sub_ri_excluded_urban_types.extent(1));
  for (int j = first_hru(); j <= last_hru(i); ++j) {
    const int u = hru_urban_type(j);
    if (u <= 0) continue;
    const int bottom = hru_soil_layer_count(j);
    if (sol_depth(bottom, j) > 300.0f && sol_saturated_conductivity(1, j) > 0.76f &&
        hru_slope(j) < 0.1f)
      hru_ri_irrigated_flag(j) = 1;
    for (int k = 1; k <= excluded; ++k)
      if (sub_ri_excluded_urban_types(i, k) == urban_db_code(u)) hru_ri_irrigated_flag(j) = 0;
    if (hru_ri_irrigated_flag(j) == 1)
      sub_ri_irrigated_area(i) += (1.0f - urban_db_impervious_fraction(u)) * hru_area_km2(j);
  }
}

void set_sediment_delivery_ratio(int32_t i) {
  sub_sediment_delivery_ratio(i) = std::min(0.9f, 0.42f * std::pow(sub_area_km2(i), -0.125f));
}

}  // namespace velk
