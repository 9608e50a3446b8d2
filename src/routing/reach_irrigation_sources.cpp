// The HRUs that may take irrigation water from each reach: those whose scheduled or automatic
// irrigation source is that reach. The lists are rebuilt, in HRU order, only after a source
// changed, so a reach day visits its own HRUs and not the whole watershed.
#include <algorithm>
#include <vector>

#include "model_state/model_state.hpp"
#include "routing/reach_internal.hpp"
#include "routing/routing.hpp"

namespace velk {

Array1<int32_t> hru_irr_count;

namespace {

struct SourceIndex {
  std::vector<int32_t> scheduled;  // per HRU (from 1): reach of the scheduled source, 0 none
  std::vector<int32_t> automatic;  // per HRU: reach of the automatic source, 0 none
  std::vector<int32_t> start;      // per reach: first entry of its HRUs in `hrus`, + 1 sentinel
  std::vector<int32_t> hrus;       // the HRUs of reach 1, then of reach 2, ...
  std::vector<int32_t> fill;       // per reach: next free entry while the lists are filled
  bool stale = true;
};

SourceIndex& index() {
  static SourceIndex i;
  return i;
}

// The reach a source code and number point to, 0 when they name no reach.
int32_t reach_of(int32_t code, int32_t number) {
  return code == 1 && number >= 1 && number <= channel_dim ? number : 0;
}

// Sizes the lists for the model's extents (the first reach irrigation of the run).
void size_index(SourceIndex& x) {
  const auto hrus = static_cast<std::size_t>(std::max(hru_count, 0)) + 1;
  const auto reaches = static_cast<std::size_t>(std::max(channel_dim, 0)) + 2;
  if (x.scheduled.size() != hrus || x.start.size() != reaches) {
    x.scheduled.assign(hrus, -1);
    x.automatic.assign(hrus, -1);
    x.start.assign(reaches, 0);
    x.hrus.assign(2 * hrus, 0);
    x.fill.assign(reaches, 0);
    x.stale = true;
  }
  if (hru_irr_count.extent(0) != hru_dim) hru_irr_count.allocate({hru_dim});
}

void rebuild(SourceIndex& x) {
  const int32_t hrus = hru_count;
  std::fill(x.start.begin(), x.start.end(), 0);
  for (int32_t j = 1; j <= hrus; ++j) {
    const int32_t a = x.scheduled[static_cast<std::size_t>(j)];
    const int32_t b = x.automatic[static_cast<std::size_t>(j)];
    if (a > 0) ++x.start[static_cast<std::size_t>(a) + 1];
    if (b > 0 && b != a) ++x.start[static_cast<std::size_t>(b) + 1];
  }
  for (std::size_t r = 1; r < x.start.size(); ++r) x.start[r] += x.start[r - 1];
  // Filled in HRU order: each reach's HRUs run from start[r] upwards.
  std::copy(x.start.begin(), x.start.end(), x.fill.begin());
  for (int32_t j = 1; j <= hrus; ++j) {
    const int32_t a = x.scheduled[static_cast<std::size_t>(j)];
    const int32_t b = x.automatic[static_cast<std::size_t>(j)];
    if (a > 0) x.hrus[static_cast<std::size_t>(x.fill[static_cast<std::size_t>(a)]++)] = j;
    if (b > 0 && b != a) x.hrus[static_cast<std::size_t>(x.fill[static_cast<std::size_t>(b)]++)] = j;
  }
  x.stale = false;
}

}  // namespace

void check_irrigation_sources(int32_t first, int32_t last) {
  SourceIndex& x = index();
  size_index(x);
  first = std::max(first, 1);
  last = std::min(last, hru_count);
  for (int32_t j = first; j <= last; ++j) {
    const int32_t a = reach_of(hru_irrigation_source(j), hru_irrigation_source_number(j));
    const int32_t b = reach_of(hru_auto_irrigation_source(j), hru_auto_irrigation_source_number(j));
    auto& sa = x.scheduled[static_cast<std::size_t>(j)];
    auto& sb = x.automatic[static_cast<std::size_t>(j)];
    if (sa != a || sb != b) {
      sa = a;
      sb = b;
      x.stale = true;
    }
  }
}

std::span<const int32_t> hrus_irrigated_from_reach(int32_t r) {
  SourceIndex& x = index();
  size_index(x);
  if (x.stale) {
    check_irrigation_sources(1, hru_count);
    rebuild(x);
  }
  if (r < 1 || static_cast<std::size_t>(r) + 1 >= x.start.size()) return {};
  const auto from = static_cast<std::size_t>(x.start[static_cast<std::size_t>(r)]);
  const auto to = static_cast<std::size_t>(x.start[static_cast<std::size_t>(r) + 1]);
  return std::span<const int32_t>(x.hrus.data() + from, to - from);
}

}  // namespace velk
