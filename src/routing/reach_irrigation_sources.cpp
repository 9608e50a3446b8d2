// The HRUs that may take irrigation water from each reach and from each reservoir: those whose
// scheduled or automatic irrigation source is that reach (code 1) or reservoir (code 2). The
// lists are rebuilt, in HRU order, only after a source changed, so a reach or reservoir day
// visits its own HRUs and not the whole watershed.
#include <algorithm>

#include "management/irrigation_sources.hpp"
#include "model_state/model_state.hpp"
#include "routing/reach_internal.hpp"
#include "routing/routing.hpp"

namespace velk {

namespace {

// The lists of one source kind: per HRU the object of its scheduled and automatic source, per
// object its first entry (entry n + 1 ends them), and the HRU numbers.
struct SourceLists {
  int32_t code;
  Array2<int32_t>& of_hru;
  Array1<int32_t>& start;
  Array1<int32_t>& fill;
  Array1<int32_t>& list;
};

SourceLists reach_lists() {
  return {1, hru_irrigation_source_reach, rch_irrigated_hru_start, rch_irrigated_hru_fill,
          rch_irrigated_hru_list};
}
SourceLists reservoir_lists() {
  return {2, hru_irrigation_source_reservoir, res_irrigated_hru_start, res_irrigated_hru_fill,
          res_irrigated_hru_list};
}

// The object a source code and number point to, 0 when they name no object of the lists' kind.
int32_t object_of(const SourceLists& l, int32_t code, int32_t number) {
  return code == l.code && number >= 1 && number < l.start.extent(0) ? number : 0;
}

int32_t hrus_listed(const SourceLists& l) { return std::min(hru_count, l.of_hru.extent(1)); }

// Counts the HRUs of each object, then places them in HRU order (entries counted from 0).
void rebuild(const SourceLists& l) {
  const int32_t hrus = hrus_listed(l);
  const int32_t objects = l.start.extent(0);
  l.start.clear();
  for (int32_t j = 1; j <= hrus; ++j) {
    const int32_t a = l.of_hru(1, j);
    const int32_t b = l.of_hru(2, j);
    if (a > 0 && a < objects) ++l.start(a + 1);
    if (b > 0 && b < objects && b != a) ++l.start(b + 1);
  }
  for (int32_t r = 2; r <= objects; ++r) l.start(r) += l.start(r - 1);
  l.fill.copy_from(l.start);
  for (int32_t j = 1; j <= hrus; ++j) {
    const int32_t a = l.of_hru(1, j);
    const int32_t b = l.of_hru(2, j);
    if (a > 0 && a < objects) l.list(1 + l.fill(a)++) = j;
    if (b > 0 && b < objects && b != a) l.list(1 + l.fill(b)++) = j;
  }
}

void check_sources(const SourceLists& l, int32_t first, int32_t last) {
  first = std::max(first, 1);
  last = std::min(last, hrus_listed(l));
  for (int32_t j = first; j <= last; ++j) {
    const int32_t a = object_of(l, hru_irrigation_source(j), hru_irrigation_source_number(j));
    const int32_t b =
        object_of(l, hru_auto_irrigation_source(j), hru_auto_irrigation_source_number(j));
    if (l.of_hru(1, j) != a || l.of_hru(2, j) != b) {
      l.of_hru(1, j) = a;
      l.of_hru(2, j) = b;
      irrigation_lists_stale_flag = 1;
    }
  }
}

std::span<const int32_t> hrus_irrigated_from(const SourceLists& l, int32_t r) {
  if (irrigation_lists_stale_flag != 0) {
    check_irrigation_sources(1, hru_count);
    rebuild(reach_lists());
    rebuild(reservoir_lists());
    irrigation_lists_stale_flag = 0;
  }
  if (r < 1 || r >= l.start.extent(0)) return {};
  const int32_t from = l.start(r);
  const int32_t to = l.start(r + 1);
  if (to <= from) return {};
  return std::span<const int32_t>(&l.list(1 + from), static_cast<std::size_t>(to - from));
}

}  // namespace

void check_irrigation_sources(int32_t first, int32_t last) {
  check_sources(reach_lists(), first, last);
  check_sources(reservoir_lists(), first, last);
}

std::span<const int32_t> hrus_irrigated_from_reach(int32_t r) {
  return hrus_irrigated_from(reach_lists(), r);
}

std::span<const int32_t> hrus_irrigated_from_reservoir(int32_t j) {
  return hrus_irrigated_from(reservoir_lists(), j);
}

}  // namespace velk
