// Main channel file: geometry, hydraulic and channel-erosion parameters of one reach's main
// channel, their defaults, the size classes of bank and bed material, the critical shear
// stresses and erodibility coefficients derived where the file gives none, and the kept copy of
// the channel as read.
#include <algorithm>
#include <cmath>
#include <string>

#include "input/input.hpp"
#include "input/read_helpers.hpp"
#include "model_state/model_state.hpp"

namespace velk {

namespace {

struct SizeClasses {
  float clay, silt, sand, gravel;
};

// The class that holds the median diameter `d_mm` (mm) gets 0.65 of the material.
SizeClasses size_classes(float d_mm) {
  if (d_mm <= 0.005f) return {0.65f, 0.15f, 0.15f, 0.05f};
  if (d_mm <= 0.05f) return {0.15f, 0.65f, 0.15f, 0.05f};
  if (d_mm <= 2.0f) return {0.15f, 0.15f, 0.65f, 0.05f};
  return {0.05f, 0.15f, 0.15f, 0.65f};
}

// Median diameter (micrometres) with its default and upper limit, and the size classes from it.
void set_material(float& d50, float fallback, float& clay, float& silt, float& sand,
                  float& gravel) {
  if (d50 <= 1.0e-6f) d50 = fallback;
  d50 = std::min(d50, 10000.0f);
  const SizeClasses c = size_classes(d50 / 1000.0f);
  clay = c.clay;
  silt = c.silt;
  sand = c.sand;
  gravel = c.gravel;
}

// Critical shear stress (N/m2) as given, or derived from the silt and clay percentage.
float critical_shear(float given, float silt_clay_percent, float factor) {
  given = std::max(given, 0.0f);
  if (given > 1.0e-6f) return given;
  const float sc = silt_clay_percent;
  return (((0.0028f - 2.34e-5f * sc) * sc + 0.1779f) * sc + 0.1f) * factor;
}

// Erodibility coefficient (cm3/N-s) as given, or derived from the critical shear stress.
float erodibility(float given, float tau) {
  if (given > 1.0e-6f) return given;
  return tau <= 1.0e-6f ? 0.2f : 0.2f / std::sqrt(tau);
}

}  // namespace

void read_main_channel_file() {
  InputFile& f = opened_input(FileKey{103});
  const int32_t r = current_reach;
  check_object_number(f.name(), "reach number", r, ch_depth.extent(0));

  // Lines 1 to 8 are required. A channel without width or depth has no cross-section: its
  // rating would divide by zero.
  std::string title;
  f.require(f.text_line(title), "the title line");
  // Each value with its allowed range; values that a default replaces keep it.
  constexpr AllowedRange clamped = kBroughtIntoRange;  // n and the two factors are clamped below
  const CheckedValue head[] = {
      {&ch_width(2, r), "the main channel width (m)", {0.0f, 1.0e5f, true}},
      {&ch_depth(r), "the main channel depth (m)", {0.0f, 1.0e4f, true}},
      {&ch_slope(2, r), "the main channel slope (m/m)", up_to(10.0f)},
      {&ch_length(r), "the main channel length (km)", up_to(1.0e5f)},
      {&ch_manning_n(2, r), "Manning's n of the main channel", clamped},
      {&ch_conductivity(2, r), "the effective hydraulic conductivity (mm/h)", kNonNegative},
      {&rch_erodibility_factor(r), "the channel erodibility factor", clamped}};
  read_required_checked(f, head);

  TolerantReads t(f);
  const CheckedValue tail[] = {
      {&rch_cover_factor(r), "the channel cover factor", clamped},
      {&rch_width_depth_ratio(r), "the width to depth ratio", up_to(1.0e4f)},
      // 0 or below: the baseflow recession constant of the subbasin's first HRU.
      {&rch_bank_recession_constant(r), "the bank storage recession constant", up_to(1.0f)}};
  for (const CheckedValue& item : tail) t.value(*item.value, item.what, item.range);
  t.value(rch_retain_outflow_flag(r));
  const CheckedValue tail2[] = {
      {&rch_eroded_sediment_organic_n(r), "the organic nitrogen of eroded channel sediment", up_to(1.0e6f)},
      {&rch_eroded_sediment_organic_p(r), "the organic phosphorus of eroded channel sediment", up_to(1.0e6f)},
      {&ch_side_slope(r), "the side slope (run over rise)", up_to(1.0e3f)},
      {&rch_bank_bulk_density(r), "the bank bulk density (g/cm3)", up_to(10.0f)},
      {&rch_bed_bulk_density(r), "the bed bulk density (g/cm3)", up_to(10.0f)},
      {&rch_bank_erodibility(r), "the bank erodibility (cm3/N-s)", up_to(1.0e6f)},
      {&rch_bed_erodibility(r), "the bed erodibility (cm3/N-s)", up_to(1.0e6f)},
      {&rch_bank_d50(r), "the median diameter of the bank material", up_to(1.0e6f)},
      {&rch_bed_d50(r), "the median diameter of the bed material", up_to(1.0e6f)},
      {&rch_bank_critical_shear(r), "the critical shear stress of the bank (N/m2)", up_to(1.0e6f)},
      {&rch_bed_critical_shear(r), "the critical shear stress of the bed (N/m2)", up_to(1.0e6f)}};
  for (const CheckedValue& item : tail2) t.value(*item.value, item.what, item.range);
  float monthly[12];
  if (t.fields(6, 2, monthly, "a monthly erodibility factor", {0.0f, 100.0f}))
    for (int m = 1; m <= 12; ++m) rch_monthly_erodibility_factor(r, m) = monthly[m - 1];
  if (t.value(rch_sediment_method(r)))  // below 1 takes the simplified method
    check_range(f, "the channel sediment method", static_cast<float>(rch_sediment_method(r)),
                up_to(4.0f));
  t.value(rch_peak_rate_factor(r), "the peak rate adjustment factor", up_to(1.0e3f));

  if (ch_slope(2, r) <= 0.0f) ch_slope(2, r) = 0.0001f;
  ch_manning_n(2, r) = std::min(std::max(ch_manning_n(2, r), 0.01f), 0.7f);
  if (ch_length(r) <= 0.0f) ch_length(r) = 0.001f;
  if (rch_width_depth_ratio(r) <= 0.0f) rch_width_depth_ratio(r) = 3.5f;
  if (ch_side_slope(r) <= 1.0e-6f) ch_side_slope(r) = 2.0f;
  if (rch_peak_rate_factor(r) <= 0.0f)
    rch_peak_rate_factor(r) = static_cast<float>(basin_peak_rate_factor);

  // The simplified method takes both factors as shares; the other methods as multipliers.
  float& erodibility_factor = rch_erodibility_factor(r);
  float& cover_factor = rch_cover_factor(r);
  if (rch_sediment_method(r) < 1) {
    rch_sediment_method(r) = 0;
    erodibility_factor = std::min(std::max(erodibility_factor, 0.0f), 1.0f);
    cover_factor = std::min(std::max(cover_factor, 0.0f), 1.0f);
  } else {
    if (erodibility_factor <= 0.0f) erodibility_factor = 1.0f;
    if (cover_factor <= 0.0f) cover_factor = 1.0f;
    erodibility_factor = std::min(erodibility_factor, 25.0f);
    cover_factor = std::min(cover_factor, 25.0f);
  }

  set_material(rch_bank_d50(r), 50.0f, rch_bank_clay_fraction(r), rch_bank_silt_fraction(r),
               rch_bank_sand_fraction(r), rch_bank_gravel_fraction(r));
  set_material(rch_bed_d50(r), 500.0f, rch_bed_clay_fraction(r), rch_bed_silt_fraction(r),
               rch_bed_sand_fraction(r), rch_bed_gravel_fraction(r));
  if (rch_bank_bulk_density(r) <= 1.0e-6f) rch_bank_bulk_density(r) = 1.4f;
  if (rch_bed_bulk_density(r) <= 1.0e-6f) rch_bed_bulk_density(r) = 1.5f;

  rch_bank_critical_shear(r) =
      critical_shear(rch_bank_critical_shear(r),
                     (rch_bank_silt_fraction(r) + rch_bank_clay_fraction(r)) * 100.0f,
                     erodibility_factor);
  rch_bed_critical_shear(r) =
      critical_shear(rch_bed_critical_shear(r),
                     (rch_bed_silt_fraction(r) + rch_bed_clay_fraction(r)) * 100.0f, cover_factor);
  rch_bank_erodibility(r) = erodibility(rch_bank_erodibility(r), rch_bank_critical_shear(r));
  rch_bed_erodibility(r) = erodibility(rch_bed_erodibility(r), rch_bed_critical_shear(r));

  float month_sum = 0.0f;
  for (int m = 1; m <= 12; ++m) month_sum += rch_monthly_erodibility_factor(r, m);
  if (month_sum < 1.0e-6f)
    for (int m = 1; m <= 12; ++m) rch_monthly_erodibility_factor(r, m) = erodibility_factor;

  if (rch_eroded_sediment_organic_n(r) <= 0.0f)
    rch_eroded_sediment_organic_n(r) = basin_channel_organic_n;
  if (rch_eroded_sediment_organic_p(r) <= 0.0f)
    rch_eroded_sediment_organic_p(r) = basin_channel_organic_p;

  ch_initial_depth(r) = ch_depth(r);
  rch_initial_width(r) = ch_width(2, r);
  rch_initial_length(r) = ch_length(r);
  rch_initial_slope(r) = ch_slope(2, r);
  close_file(FileKey{103});
}

}  // namespace velk
