// The columns and HRUs chosen for output in "file.cio", and the crop label of the HRU lines.
#include <algorithm>

#include "model_state/model_state.hpp"
#include "output/line_helpers.hpp"

namespace velk {

namespace {
// Every column in order, the selection when no codes are given.
constexpr auto kEveryColumn = [] {
  std::array<int32_t, std::tuple_size_v<decltype(ColumnSelection::column)>> c{};
  for (std::size_t k = 0; k < c.size(); ++k) c[k] = static_cast<int32_t>(k + 1);
  return c;
}();
}  // namespace

ColumnSelection select_columns(const Array1<int32_t>& codes, int32_t count, int32_t n, int32_t every) {
  ColumnSelection s;
  const auto room = static_cast<int32_t>(s.column.size());
  n = std::clamp(n, 0, room);
  if (codes.extent() < 1 || codes(1) < 1) {
    s.column = kEveryColumn;  // a fixed-size copy; only the first count
    s.count = every < 0 ? n : std::min(every, n);
    return s;
  }
  const int32_t last = std::min({count, codes.extent(), room});
  for (int32_t k = 1; k <= last; ++k) {
    const int32_t c = codes(k);
    if (c >= 1 && c <= n) s.column[static_cast<std::size_t>(s.count++)] = c;
  }
  return s;
}

int32_t reservoir_column_count() {
  if (rch_output_codes.extent() < 1 || rch_output_codes(1) < 1) return 41;
  const int32_t last = std::min(reach_print_column_count, rch_output_codes.extent());
  for (int32_t k = 1; k <= last; ++k)
    if (rch_output_codes(k) == kReachWithdrawalColumn) return 43;
  return 41;
}

void mark_printed_hrus() {
  hru_print_flag.clear();
  const int32_t last = std::min(hru_print_list_count, hru_print_list.extent());
  for (int32_t k = 1; k <= last; ++k) {
    const int32_t j = hru_print_list(k);
    if (hru_print_flag.in_range(0, j)) hru_print_flag(j) = 1;
  }
}

std::string_view crop_label(int32_t hru, std::string_view none) {
  const int32_t id = hru_plant_id.in_range(0, hru) ? hru_plant_id(hru) : 0;
  if (!plant_db_code.in_range(0, id)) return none;
  return plant_db_code(id).view();
}

}  // namespace velk
