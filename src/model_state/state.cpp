// Definitions of every state array and scalar, the allocation, the registry and the snapshot
// backups, all driven by the rows files.
#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "model_state/model_state.hpp"
#include "platform/fatal_error.hpp"

namespace velk {

#define VELK_ARRAY(T, name, dims) ArrayN<T, VELK_RANK(dims)> name;
#define VELK_ARRAY0(T, name, dims) ArrayN<T, VELK_RANK(dims)> name;
#define VELK_SCALAR(T, name, init) T name = init;
#include "model_state/state_topics.hpp"
#undef VELK_ARRAY
#undef VELK_ARRAY0
#undef VELK_SCALAR

Array1<int32_t> run_start_codes_saved;
int32_t random_generator_cycles_saved = 0;

namespace {

#define VELK_ARRAY(T, name, dims) +1
#define VELK_ARRAY0(T, name, dims) +1
#define VELK_SCALAR(T, name, init)
constexpr int kArrayRows = 0
#include "model_state/state_topics.hpp"
    ;
#undef VELK_ARRAY
#undef VELK_ARRAY0
#undef VELK_SCALAR

std::vector<StateEntry> registry;
std::unordered_map<std::string_view, std::size_t> registry_index;

template <typename T>
struct Element;
template <>
struct Element<float> {
  static constexpr ElementType type = ElementType::Real;
};
template <>
struct Element<int32_t> {
  static constexpr ElementType type = ElementType::Integer;
};
template <int N>
struct Element<FixedText<N>> {
  static constexpr ElementType type = ElementType::Text;
};

[[noreturn]] void out_of_memory(const char* name) {
  fatal("", 0, std::string("out of memory allocating ") + name);
}

// Allocates one array, or ends the run when its byte size overflows or memory runs out.
template <typename T, int R>
void allocate_array(ArrayN<T, R>& a, const char* name, const int32_t (&extent)[R],
                    bool last_from_zero) {
  std::size_t count = 1;
  for (int k = 0; k < R; ++k) {
    std::size_t e = static_cast<std::size_t>(std::max<int32_t>(extent[k], 0));
    if (__builtin_mul_overflow(count, e, &count)) out_of_memory(name);
  }
  std::size_t bytes = 0;
  if (__builtin_mul_overflow(count, sizeof(T), &bytes) ||
      bytes > static_cast<std::size_t>(std::numeric_limits<std::ptrdiff_t>::max())) {
    out_of_memory(name);
  }
  try {
    a.allocate(extent, last_from_zero);
  } catch (const std::bad_alloc&) {
    out_of_memory(name);
  } catch (const std::length_error&) {
    out_of_memory(name);
  }
  a.set_name(name);
}

template <typename T, int R>
void allocate_state(ArrayN<T, R>& a, const char* name, const int32_t (&extent)[R],
                    bool last_from_zero, bool in_catalogue) {
  allocate_array(a, name, extent, last_from_zero);
  StateEntry e{};
  e.name = name;
  e.in_catalogue = in_catalogue;
  e.type = Element<T>::type;
  e.rank = R;
  for (int k = 0; k < 3; ++k) {
    e.lower[k] = k < R ? a.lower(k) : 1;
    e.extent[k] = k < R ? a.extent(k) : 1;
  }
  e.data = a.data();
  e.element_size = sizeof(T);
  e.count = a.size();
  registry_index[name] = registry.size();
  registry.push_back(e);
}

// An extent derived from others; one too large for the extent type cannot be allocated anyway.
int32_t derived(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) {
    fatal("", 0, "out of memory allocating the state arrays: an extent exceeds 2147483647");
  }
  return static_cast<int32_t>(std::max<int64_t>(v, 0));
}

// Stores the fixed lengths, clamps the extents the pre-scan set at 0 and derives the extents that
// combine them.
void set_extents() {
  route_slot_count = 33;
  hru_row_length = 78;
  reach_row_length = 62;
  sub_row_length = 22;
  basin_row_length = 113;
  deposition_month_dim = 600;
  for (int32_t* e :
       {&hru_dim, &subbasin_dim, &reach_dim, &reservoir_dim, &route_store_dim, &soil_layer_dim,
        &steps_per_day, &year_dim, &plant_db_dim, &tillage_db_dim, &pesticide_db_dim,
        &fertilizer_db_dim, &urban_db_dim, &septic_db_dim, &pesticide_used_dim, &mgt_op_dim,
        &rotation_dim, &climate_gage_dim, &fig_cmd6_dim, &fig_cmd7_dim, &fig_cmd8_dim,
        &fig_cmd10_dim, &fig_cmd11_dim, &fig_cmd13_dim, &fig_cmd17_dim, &forecast_region_dim,
        &window_size, &command_dim}) {
    *e = std::max(*e, 0);
  }
  channel_dim = derived(int64_t{std::max(subbasin_dim, reach_dim)} + 1);
  hru_reach_dim = std::max(hru_dim, channel_dim);
  hru_print_dim = std::max(hru_dim, 20);
  septic_row_dim = derived(int64_t{septic_db_dim} + 2);
  forecast_dim = std::max(subbasin_dim, forecast_region_dim);
  command_row_dim = std::max(command_dim, route_store_dim);
  step_dim = steps_per_day;
  derived(int64_t{step_dim} * 4 + 1);  // the step rows take up to 4 x step_dim + 1: it must fit too
  mgt_slot_dim = mgt_op_dim;
  rotation_slot_dim = rotation_dim;
  sched_slot_dim = std::max(mgt_op_dim, 20);
}

}  // namespace

[[noreturn]] void array_shape_mismatch(const char* to, const char* from) {
  fatal("", 0, std::string("internal error: copy of ") + (from ? from : "an array") + " into " +
                   (to ? to : "an array") + " of another shape");
}

void allocate_state_arrays() {
  set_extents();
  registry.clear();
  registry_index.clear();
  registry.reserve(kArrayRows);
  registry_index.reserve(kArrayRows);

#define VELK_ARRAY(T, name, dims) \
  allocate_state(name, #name, {VELK_UNPAREN dims}, false, VELK_IN_CATALOGUE);
#define VELK_ARRAY0(T, name, dims) \
  allocate_state(name, #name, {VELK_UNPAREN dims}, true, VELK_IN_CATALOGUE);
#define VELK_SCALAR(T, name, init)
#include "model_state/state_topics.hpp"
#undef VELK_ARRAY
#undef VELK_ARRAY0
#undef VELK_SCALAR

  hru_tillage_active_flag.clear();
  hru_tillage_depth.clear();
  hru_days_since_tillage.clear();
  Tillfactor.clear();
}

void allocate_model_arrays() {
  allocate_state_arrays();
  reset_state_a();
  reset_state_b();
  reset_state_c();
  init_calendar_and_names();
  reset_state_d();
}

const StateEntry* find_state_array(std::string_view name) {
  auto it = registry_index.find(name);
  return it == registry_index.end() ? nullptr : &registry[it->second];
}

std::span<const StateEntry> state_arrays() { return registry; }

void clear_state_array(const StateEntry& entry) {
  if (entry.count == 0) return;
  int fill = entry.type == ElementType::Text ? ' ' : 0;
  std::memset(entry.data, fill, entry.count * entry.element_size);
}

}  // namespace velk
