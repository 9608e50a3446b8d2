// Tile-drain parameter file: the six drain-spacing parameters of one HRU, and the basin values
// for those that an HRU's file leaves at or below 0.
#include <string>

#include "input/input.hpp"
#include "input/read_helpers.hpp"
#include "model_state/model_state.hpp"
#include "platform/platform.hpp"

namespace velk {

namespace {

constexpr int drainage_kind = 112;

// The six values in the order of a group of the file, each with its basin value and the
// allowed range of a value read (at or below 0 it takes the basin value).
struct DrainValue {
  Array1<float>* value;
  const float* basin_value;
  const char* what;
  AllowedRange range;
};
const DrainValue drain_values[6] = {
    {&hru_drain_radius, &basin_drain_radius, "the drain radius (mm)", up_to(1.0e4f)},
    {&hru_drain_spacing, &basin_drain_spacing, "the drain spacing (mm)", up_to(1.0e6f)},
    {&hru_drain_max_rate, &tile_flow_max_day, "the largest drainage rate (mm/day)", up_to(1.0e4f)},
    {&hru_drain_pump_capacity, &basin_drain_pump_capacity, "the pump capacity (mm/h)",
     up_to(1.0e3f)},
    {&hru_lateral_ksat_factor, &basin_lateral_conductivity_factor,
     "the lateral conductivity factor", up_to(100.0f)},
    {&hru_max_surface_storage_input, &basin_drain_depression_storage,
     "the depression storage (mm)", up_to(1.0e4f)},
};

// One group: a title and the six values; false when the file ends in it.
bool read_group(InputFile& f, int j) {
  std::string title;
  if (f.text_line(title) == ReadStatus::End) return false;
  for (const DrainValue& d : drain_values) {
    const ReadStatus s = f.value((*d.value)(j), d.range, d.what);
    if (s == ReadStatus::End) return false;
    f.require(s, "a drain parameter");
  }
  return true;
}

}  // namespace

void read_drainage_file() {
  InputFile& f = reader_input(drainage_kind, "tile-drain file");
  // Every group reads at least one line, so the groups end with the file; the last one holds.
  while (read_group(f, current_hru)) {
  }
  close_file(FileKey{drainage_kind});
}

void apply_drainage_defaults(int32_t i) {
  for (int j = hru_count + 1; j <= hru_count + sub_hru_count(i); ++j)
    for (const DrainValue& d : drain_values) {
      float& v = (*d.value)(j);
      if (v <= 0.0f) v = *d.basin_value;
    }
}

}  // namespace velk
