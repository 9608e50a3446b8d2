// The HRUs that may take irrigation water from each reach: those whose scheduled or automatic
// irrigation source is that reach. The lists are rebuilt, in HRU order, only after a source
// changed, so a reach day visits its own HRUs and not the whole watershed.
#include <algorithm>

#include "model_state/model_state.hpp"
#include "routing/reach_internal.hpp"
#include "routing/routing.hpp"

namespace velk {

namespace {

// The reach a source code and number point to, 0 when they name no reach.
int32_t reach_of(int32_t code, int32_t number) {
  return code == 1 && number >= 1 && number < rch_irrigated_hru_start.extent(0) ? number : 0;
}

int32_t hrus_listed() { return std::min(hru_count, hru_irrigation_source_reach.extent(1)); }

// Counts the HRUs of each reach, then places them in HRU order (entries counted from 0).
void rebuild_lists() {
  const int32_t hrus = hrus_listed();
  const int32_t reaches = rch_irrigated_hru_start.extent(0);
  rch_irrigated_hru_start.clear();
  for (int32_t j = 1; j <= hrus; ++j) {
    const int32_t a = hru_irrigation_source_reach(1, j);
    const int32_t b = hru_irrigation_source_reach(2, j);
    if (a > 0 && a < reaches) ++rch_irrigated_hru_start(a + 1);
    if (b > 0 && b < reaches && b != a) ++rch_irrigated_hru_start(b + 1);
  }
  for (int32_t r = 2; r <= reaches; ++r) rch_irrigated_hru_start(r) += rch_irrigated_hru_start(r - 1);
  rch_irrigated_hru_fill.copy_from(rch_irrigated_hru_start);
  for (int32_t j = 1; j <= hrus; ++j) {
    const int32_t a = hru_irrigation_source_reach(1, j);
    const int32_t b = hru_irrigation_source_reach(2, j);
    if (a > 0 && a < reaches) rch_irrigated_hru_list(1 + rch_irrigated_hru_fill(a)++) = j;
    if (b > 0 && b < reaches && b != a) rch_irrigated_hru_list(1 + rch_irrigated_hru_fill(b)++) = j;
  }
  irrigation_lists_stale_flag = 0;
}

}  // namespace

void check_irrigation_sources(int32_t first, int32_t last) {
  first = std::max(first, 1);
  last = std::min(last, hrus_listed());
  for (int32_t j = first; j <= last; ++j) {
    const int32_t a = reach_of(hru_irrigation_source(j), hru_irrigation_source_number(j));
    const int32_t b = reach_of(hru_auto_irrigation_source(j), hru_auto_irrigation_source_number(j));
    if (hru_irrigation_source_reach(1, j) != a || hru_irrigation_source_reach(2, j) != b) {
      hru_irrigation_source_reach(1, j) = a;
      hru_irrigation_source_reach(2, j) = b;
      irrigation_lists_stale_flag = 1;
    }
  }
}

std::span<const int32_t> hrus_irrigated_from_reach(int32_t r) {
  if (irrigation_lists_stale_flag != 0) {
    check_irrigation_sources(1, hru_count);
    rebuild_lists();
  }
  if (r < 1 || r >= rch_irrigated_hru_start.extent(0)) return {};
  const int32_t from = rch_irrigated_hru_start(r);
  const int32_t to = rch_irrigated_hru_start(r + 1);
  if (to <= from) return {};
  return std::span<const int32_t>(&rch_irrigated_hru_list(1 + from), static_cast<std::size_t>(to - from));
}

}  // namespace velk
