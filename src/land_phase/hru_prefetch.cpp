// Prefetching of the HRU state ahead of the HRU loop. Each state variable is its own array
// indexed by HRU, so one HRU's day touches a line in each of some hundreds of arrays; the
// hardware sees no stream in that pattern, so the land day asks for the lines of the HRUs a
// block ahead while it works on the current ones.
#include <array>
#include <cstddef>
#include <cstdint>

#include "land_phase/land_phase.hpp"
#include "model_state/model_state.hpp"

namespace velk {

namespace {

// HRUs per block: a block of 4-byte values fills one cache line.
constexpr int32_t block_hrus = 16;
// Rows of more bytes per HRU (management schedules, long tables) are left to demand loads.
constexpr std::size_t max_row_bytes = 64;
constexpr std::uintptr_t line_bytes = 64;

struct PrefetchRow {
  std::uintptr_t origin;  // address of HRU 0's row
  std::uintptr_t row_bytes;
  int32_t lines;  // lines that a block of rows can reach into
};

// Room for every state array, so that the list is built without allocating.
#define VELK_ARRAY(T, name, dims) +1
#define VELK_ARRAY0(T, name, dims) +1
#define VELK_SCALAR(T, name, init)
constexpr std::size_t max_rows = 0
#include "model_state/state_topics.hpp"
    ;
#undef VELK_ARRAY
#undef VELK_ARRAY0
#undef VELK_SCALAR

std::array<PrefetchRow, max_rows> rows;
std::size_t row_count = 0;
int32_t rows_hru_dim = 0;

}  // namespace

void build_hru_prefetch_list() {
  row_count = 0;
  rows_hru_dim = hru_dim;
  for (const StateEntry& e : state_arrays()) {
    if (e.count == 0 || e.data == nullptr || e.rank < 1) continue;
    const int last = e.rank - 1;
    if (e.extent[last] != hru_dim || hru_dim < 1) continue;
    const std::size_t row = e.count / static_cast<std::size_t>(e.extent[last]) * e.element_size;
    if (row > max_row_bytes || row_count == max_rows) continue;
    const std::uintptr_t data = reinterpret_cast<std::uintptr_t>(e.data);
    const std::uintptr_t origin = data - static_cast<std::uintptr_t>(e.lower[last]) * row;
    const auto lines = static_cast<int32_t>((block_hrus * row + line_bytes - 1) / line_bytes + 1);
    rows[row_count++] = {origin, row, lines};
  }
}

void prefetch_hru_block(int32_t h) {
  if (h % block_hrus != 0 || rows_hru_dim != hru_dim) return;
  const auto first = static_cast<std::uintptr_t>(h + block_hrus);
  if (first > static_cast<std::uintptr_t>(hru_dim)) return;
  // A prefetch is a hint that never faults: the block's last line may lie past the row's end.
  for (std::size_t i = 0; i < row_count; ++i) {
    const PrefetchRow& r = rows[i];
    const std::uintptr_t start = (r.origin + first * r.row_bytes) & ~(line_bytes - 1);
    for (int32_t l = 0; l < r.lines; ++l) {
      const std::uintptr_t line = start + static_cast<std::uintptr_t>(l) * line_bytes;
      __builtin_prefetch(reinterpret_cast<const void*>(line), 1, 3);
    }
  }
}

}  // namespace velk
