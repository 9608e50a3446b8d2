// Daily lines of the soil nutrients ("output.snu") and the soil water ("output.swr") of every
// HRU, of the velocity and depth of every reach ("output.vel", "output.dep"), and the year-end
// channel dimensions ("chan.deg"). Each file is found open or the writer does nothing.
#include <algorithm>
#include <cstdint>
#include <span>

#include "model_state/model_state.hpp"
#include "output/line_helpers.hpp"
#include "output/output.hpp"

namespace velk {

namespace {

namespace ch {
constexpr int kChannelDimensions = 16, kSoilNutrients = 121, kSoilWater = 129, kVelocity = 141, kDepth = 142;
}

// Values a line holds at most before its group starts again on a new line.
constexpr int kValuesPerLine = 500;

// The layers of HRU j that hold values (none when its count is 0 or negative).
int32_t layers_of(int32_t j) { return std::clamp(hru_soil_layer_count(j), 0, sol_st.extent(0)); }

// Sum over the layers of HRU j of a per-layer pool.
float profile_sum(const Array2<float>& pool, int32_t j, int32_t layers) {
  float s = 0.0f;
  for (int32_t l = 1; l <= layers; ++l) s += pool(l, j);
  return s;
}

// The organic N column: by carbon model the stable humus N, the organic N percentages, or the
// slow and passive humus N of the multi-pool model; 0 for any other model.
float organic_n_column(int32_t j, int32_t layers) {
  switch (carbon_model) {
    case 0: return profile_sum(sol_stable_organic_n, j, layers);
    case 1: return profile_sum(sol_organic_nitrogen_percent, j, layers);
    case 2: {
      float s = 0.0f;
      for (int32_t l = 1; l <= layers; ++l) s += sol_HSN(l, j) + sol_HPN(l, j);
      return s;
    }
    default: return 0.0f;
  }
}

// One line of reach values: day of year and year in 5 characters each, then the values.
void write_reach_values(OutputFile& out, const Array1<float>& values) {
  const int32_t n = std::min(reach_count, values.extent());
  out.I(day_of_year, 5).I(current_year, 5);
  if (n > 0) out.F_repeat(std::span<const float>(&values(1), static_cast<std::size_t>(n)), 12, 4, kValuesPerLine);
  out.end_line();
}

}  // namespace

void write_daily_snu() {
  OutputFile* out = result_file(ch::kSoilNutrients);
  if (out == nullptr) return;
  for (int32_t j = 1; j <= hru_count; ++j) {
    const int32_t layers = layers_of(j);
    const float residue = sol_rsd.extent(0) >= 1 ? sol_rsd(1, j) / 1000.0f : 0.0f;  // kg/ha to t/ha
    out->A("SNU   ", 6).I(day_loop_index, 4).X(1);
    out->A(hru_subbasin_text(j).view(), 5).A(hru_sequence_text(j).view(), 4).X(1);
    out->F(residue, 10, 2);
    out->F(profile_sum(sol_solp, j, layers), 10, 2);
    out->F(profile_sum(sol_no3, j, layers), 10, 2);
    out->F(organic_n_column(j, layers), 10, 2);
    out->F(profile_sum(sol_orgp, j, layers), 10, 2);
    out->F(hru_daily_curve_number(j), 10, 2);
    out->end_line();
  }
}

void write_soil_water_lines() {
  OutputFile* out = result_file(ch::kSoilWater);
  if (out == nullptr) return;
  for (int32_t j = 1; j <= hru_count; ++j) {
    const int32_t layers = layers_of(j);
    out->I(day_of_year, 5).X(1).I(j, 5).X(1);
    if (layers > 0) {
      out->E_repeat(std::span<const float>(&sol_st(1, j), static_cast<std::size_t>(layers)), 12, 4, kValuesPerLine);
    }
    out->end_line();
  }
}

void write_velocity_depth_lines() {
  if (reach_count <= 0) return;
  if (OutputFile* vel = result_file(ch::kVelocity)) write_reach_values(*vel, rch_velocity_day);
  if (OutputFile* dep = result_file(ch::kDepth)) write_reach_values(*dep, rch_depth_day);
}

void write_channel_dimension_lines() {
  OutputFile* out = result_file(ch::kChannelDimensions);
  if (out == nullptr) return;
  out->end_line();
  out->A(" Year End").I(current_year, 5).A(" Channel Dimensions ").end_line();
  out->A(" Reach").A("    Depth (m)").A("  Width (m)").A("  Slope (m/m)").end_line();
  const int32_t reaches = std::min({reach_count, ch_depth.extent(), ch_width.extent(1), ch_slope.extent(1)});
  for (int32_t r = 1; r <= reaches; ++r) {
    out->I(r, 4).F(ch_depth(r), 12, 4).F(ch_width(2, r), 12, 4).F(ch_slope(2, r), 12, 4).end_line();
  }
}

}  // namespace velk
