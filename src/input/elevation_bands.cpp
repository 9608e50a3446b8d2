// Elevation-band snow parameter file: five snow parameters for each of the subbasin's ten
// elevation bands, and the basin values for every band value still missing.
#include <span>

#include "input/input.hpp"
#include "input/read_helpers.hpp"
#include "model_state/model_state.hpp"
#include "platform/platform.hpp"

namespace velk {

namespace {

constexpr int band_kind = 113;

// The five band tables in the order of the file's lines, each with its basin value and the
// allowed range of a value read (values at or below 0 take the basin value).
struct BandRow {
  Array2<float>* table;
  const float* basin_value;
  const char* what;
  AllowedRange range;
};
const BandRow band_rows[5] = {
    {&sub_band_snowfall_temperature, &basin_snowfall_temperature,
     "a band's snowfall temperature (deg C)", up_to(50.0f)},
    {&sub_band_melt_temperature, &basin_melt_temperature, "a band's melt temperature (deg C)",
     up_to(50.0f)},
    {&sub_band_melt_factor_max, &basin_melt_factor_max, "a band's largest melt factor (mm/deg C)",
     up_to(100.0f)},
    {&sub_band_melt_factor_min, &basin_melt_factor_min, "a band's smallest melt factor (mm/deg C)",
     up_to(100.0f)},
    {&sub_band_snow_temperature_lag, &basin_snow_temperature_lag,
     "a band's snow temperature lag factor", up_to(1.0f)},
};

// Values of subbasin i at or below `limit` (or below it, when `inclusive` is false) take the
// basin value of their row.
void fill_band_defaults(int i, float limit, bool inclusive) {
  for (const BandRow& row : band_rows)
    for (int b = 1; b <= 10; ++b) {
      float& v = (*row.table)(b, i);
      if (inclusive ? v <= limit : v < limit) v = *row.basin_value;
    }
}

}  // namespace

void read_band_climate_file() {
  InputFile& f = reader_input(band_kind, "elevation-band file");
  const int i = day_loop_index;
  std::string title;
  f.require(f.text_line(title), "the title (line 1)");
  for (const BandRow& row : band_rows) {
    const std::span<float> values(&(*row.table)(1, i), 10);
    const ReadStatus s = f.layer_row(0, 8, 3, values, row.range, row.what);
    if (s == ReadStatus::End) break;
    f.require(s, "the ten band values of line " + std::to_string(f.line_number()));
  }
  fill_band_defaults(i, 0.0f, true);
  close_file(FileKey{band_kind});
}

void apply_band_snow_defaults(int32_t i) { fill_band_defaults(i, 1e-6f, false); }

}  // namespace velk
