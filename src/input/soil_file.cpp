// Soil file: the soil of one HRU and its layer table, completed with defaults, a 10 mm top layer
// and, for a septic system, the two layer boundaries that enclose its biozone.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "input/input.hpp"
#include "input/read_helpers.hpp"
#include "model_state/model_state.hpp"
#include "model_state/prescan.hpp"
#include "platform/platform.hpp"

namespace velk {

namespace {

constexpr int soil_kind = 107;
constexpr int layer_label_columns = 27;
constexpr int layer_field_width = 12;

// The per-layer values that move down with their layer when a layer is inserted above them.
Array2<float>* const moving_layer_values[] = {
    &sol_depth, &sol_bulk_density, &sol_available_water_capacity, &sol_saturated_conductivity,
    &sol_organic_carbon, &sol_organic_nitrogen_percent, &sol_rock_fragments, &sol_clay, &sol_sand,
    &sol_silt, &sol_spare_value, &sol_stable_p_rate_input, &sol_no3, &sol_stable_organic_n,
    &sol_orgp, &sol_solp, &sol_manure_carbon, &sol_manure_nitrogen, &sol_manure_phosphorus};

// Splits layer `at` of HRU j into two with the same values: layers at .. n move one down. The
// caller sets the new bottom of layer `at`.
void split_layer(int j, int at) {
  const int n = hru_soil_layer_count(j);
  if (n >= sol_depth.extent(0))
    fatal("soil profile of HRU " + std::to_string(j), 0, "the profile has no room for another layer");
  for (Array2<float>* values : moving_layer_values)
    for (int k = n + 1; k > at; --k) (*values)(k, j) = (*values)(k - 1, j);
  hru_soil_layer_count(j) = n + 1;
}

// A one-character text field (column `column`), blank on a short line.
char text_at(std::string_view line, int column) {
  const std::size_t at = static_cast<std::size_t>(column - 1);
  return at < line.size() ? line[at] : ' ';
}

float required_field(InputFile& f, int column, int width, int decimals, std::string_view what,
                     const AllowedRange& range) {
  std::string_view line;
  f.require(f.raw_line(line), what);
  float v = 0.0f;
  f.require(f.real_field(line, column, width, decimals, v, range, what), what);
  return v;
}

// Default saturated conductivity (mm/h) of a hydrologic soil group.
float group_conductivity(char group) {
  switch (group) {
    case 'A': return 50.0f;
    case 'B': return 20.0f;
    case 'C': return 5.0f;
    case 'D': return 2.0f;
    default: return 10.0f;
  }
}

}  // namespace

float percent_shape_factor(float percentage) {
  const float x = 100.0f - percentage;
  return 1.0f + 12.7f * x / (x + std::exp(11.45f - 0.097f * x));
}

ReadStatus read_layer_row_prefix(InputFile& file, std::span<float> out, const AllowedRange& range,
                                 const char* what) {
  std::string_view line;
  const ReadStatus s = file.raw_line(line);
  if (s != ReadStatus::Ok) return s;
  for (std::size_t k = 0; k < out.size(); ++k) {
    const int column = layer_label_columns + 1 + static_cast<int>(k) * layer_field_width;
    if (file.real_field(line, column, layer_field_width, 2, out[k], range, what) != ReadStatus::Ok)
      file.refuse_field(line, column, layer_field_width, what);
  }
  return ReadStatus::Ok;
}

int32_t insert_soil_layer_boundary(float depth) {
  const int j = current_hru;
  const int n = hru_soil_layer_count(j);
  // The top layer is left alone, except in a one-layer profile, which is split like any other.
  for (int k = n < 2 ? 1 : 2; k <= n; ++k) {
    if (std::fabs(depth - sol_depth(k, j)) < 10.0f) {
      sol_depth(k, j) = depth;
      return k;
    }
    if (depth < sol_depth(k, j)) {
      split_layer(j, k);
      sol_depth(k, j) = depth;
      return k;
    }
  }
  return n + 1;
}

void read_soil_file() {
  InputFile& f = reader_input(soil_kind, "soil file");
  const int j = current_hru;
  std::string text;
  std::string_view line;
  f.require(f.text_line(text), "the title (line 1)");
  f.require(f.raw_line(line), "the soil name (line 2)");
  f.check_no_tab(line, 13, 16, "the soil name");
  SoilName(j) = fixed_text(line, 13, 16);
  f.require(f.raw_line(line), "the hydrologic group (line 3)");
  f.check_no_tab(line, 25, 1, "the hydrologic group");
  Hydgrp(j).c[0] = text_at(line, 25);
  MaxRtDpth(j) = required_field(f, 29, 12, 2, "the maximum rooting depth (line 4)", up_to(1.0e5f));
  // At or below 1e-6 the basin's fraction, at 1 or above 0.99.
  hru_anion_exclusion_fraction(j) =
      required_field(f, 52, 5, 3, "the anion exclusion fraction (line 5)", kBroughtIntoRange);
  hru_crack_volume_potential(j) =
      required_field(f, 34, 5, 3, "the crack volume potential (line 6)", kFraction);
  f.require(f.text_line(text), "line 7");

  std::array<float, soil_file_max_layers> depth{};
  int n = read_soil_layer_depths(f, depth);
  const std::string soil_file = f.name();
  const int depth_line = f.line_number();
  // The top layer and the two biozone boundaries may add three layers.
  if (n + 3 > sol_depth.extent(0))
    fatal(f.name(), f.line_number(),
          "the soil profile has " + std::to_string(n) + " layers; the model holds " +
              std::to_string(sol_depth.extent(0) - 3) + " in a soil file");
  for (int k = 1; k <= n; ++k) {
    sol_depth(k, j) = depth[static_cast<std::size_t>(k - 1)];
    check_range(soil_file, depth_line, "a layer depth (mm)", sol_depth(k, j), {0.0f, 1.0e5f});
  }
  hru_soil_layer_count(j) = n;

  auto layers = [&](Array2<float>& table) { return std::span<float>(&table(1, j), static_cast<std::size_t>(n)); };
  // Each layer row with the allowed range of its values; rows that a default or a limit
  // repairs accept any value.
  struct Row {
    Array2<float>* values;
    const char* what;
    AllowedRange range;
  };
  constexpr AllowedRange any = kBroughtIntoRange;
  constexpr AllowedRange percent{0.0f, 100.0f};
  const Row rows[] = {{&sol_bulk_density, "a bulk density", any},
                      {&sol_available_water_capacity, "an available water capacity", any},
                      {&sol_saturated_conductivity, "a saturated conductivity (mm/h)", up_to(1.0e6f)},
                      {&sol_organic_carbon, "an organic carbon content (%)", percent},
                      {&sol_clay, "a clay content (%)", percent},
                      {&sol_silt, "a silt content (%)", percent},
                      {&sol_sand, "a sand content (%)", percent},
                      {&sol_rock_fragments, "a rock fragment content (%)", percent}};
  for (const Row& row : rows) {
    f.require(f.layer_row(layer_label_columns, layer_field_width, 2, layers(*row.values), row.range,
                          row.what),
              "a layer row (lines 9 to 16)");
  }
  Albedo(j) = required_field(f, 28, 12, 2, "the albedo (line 17)", up_to(1.0f));
  USLE_K(j) = required_field(f, 28, 12, 2, "the USLE K factor (line 18)", kFraction);

  // Lines 19 to 21 may be missing; line 21 is read and not kept.
  std::array<float, soil_file_max_layers> unused{};
  const std::pair<std::span<float>, AllowedRange> tail[] = {
      {layers(sol_spare_value), kUnusedValue},
      {layers(sol_stable_p_rate_input), kBroughtIntoRange},  // its rate is clamped
      {std::span<float>(unused.data(), static_cast<std::size_t>(n)), kUnusedValue}};
  for (const auto& [row, range] : tail)
    if (read_layer_row_prefix(f, row, range, "a value of lines 19 to 21") == ReadStatus::End) break;
  close_file(FileKey{soil_kind});

  for (int k = 1; k <= n; ++k) {
    sol_organic_nitrogen_percent(k, j) = sol_organic_carbon(k, j) / 11.0f;
    sol_rock_fragments(k, j) = std::min(sol_rock_fragments(k, j), 98.0f);
    sol_available_water_capacity(k, j) = std::clamp(sol_available_water_capacity(k, j), 0.01f, 0.80f);
  }

  const bool top_layer = sol_depth(1, j) > 10.1f;
  if (top_layer) {
    split_layer(j, 1);
    sol_depth(1, j) = 10.0f;
  }
  // Run mode 2 estimates the top layer's conductivity from its clay; only an inserted top layer
  // takes it, so that no layer of the file changes.
  if (run_mode == 2 && top_layer) sol_saturated_conductivity(1, j) = percent_shape_factor(sol_clay(1, j));
  n = hru_soil_layer_count(j);

  float root = MaxRtDpth(j);
  if (root <= 0.001f) root = sol_depth(n, j);
  const int plant = hru_plant_id(j);
  const float plant_root =
      plant >= 1 && plant_db_class(plant) >= 1 ? 1000.0f * plant_db_max_root_depth(plant) : 0.0f;
  MaxRtDpth(j) = root > 1.0f && plant_root > 1.0f ? std::min(root, plant_root) : std::max(root, plant_root);

  if (hru_septic_status(j) != 0) {
    const float thickness = hru_septic_biozone_thickness(j);
    const float bottom = sol_depth(n, j);
    if (hru_septic_biozone_depth(j) + thickness > bottom) {
      if (bottom > thickness + 10.0f) {
        hru_septic_biozone_depth(j) = bottom - thickness;
      } else {
        hru_septic_biozone_depth(j) = bottom;
        sol_depth(n, j) = bottom + thickness;
      }
    }
    if (hru_septic_biozone_depth(j) > 0.0f) {
      insert_soil_layer_boundary(hru_septic_biozone_depth(j));
      hru_septic_biozone_layer(j) =
          insert_soil_layer_boundary(hru_septic_biozone_depth(j) + hru_septic_biozone_thickness(j));
    }
  }

  // The biozone boundaries snap to layer bottoms within 10 mm: in a profile of layers thinner
  // than that a layer can end up without thickness, which the soil's derived values divide by.
  for (int k = 2; k <= hru_soil_layer_count(j); ++k)
    if (!(sol_depth(k, j) > sol_depth(k - 1, j)))
      fatal(soil_file, depth_line,
            "with the septic biozone of HRU " + std::to_string(j) + " layer " + std::to_string(k) +
                " reaches no deeper than the layer above it (" + std::to_string(sol_depth(k, j)) +
                " mm): the layers are too thin for the biozone");

  if (Albedo(j) < 0.1f) Albedo(j) = 0.1f;
  if (hru_anion_exclusion_fraction(j) <= 1e-6f) hru_anion_exclusion_fraction(j) = basin_anion_exclusion_fraction;
  if (hru_anion_exclusion_fraction(j) >= 1.0f) hru_anion_exclusion_fraction(j) = 0.99f;
  if (hru_initial_residue(j) > 0.0f) sol_rsd(1, j) = hru_initial_residue(j);

  const float default_conductivity = group_conductivity(Hydgrp(j).c[0]);
  for (int k = 1; k <= hru_soil_layer_count(j); ++k) {
    if (sol_stable_p_rate_input(k, j) <= 1e-6f) sol_stable_p_rate_input(k, j) = 2.8f;
    if (sol_saturated_conductivity(k, j) <= 0.0f) sol_saturated_conductivity(k, j) = default_conductivity;
    if (sol_bulk_density(k, j) <= 1e-6f) sol_bulk_density(k, j) = 1.3f;
    if (sol_bulk_density(k, j) > 2.0f) sol_bulk_density(k, j) = 2.0f;
  }
}

}  // namespace velk
