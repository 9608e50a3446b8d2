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

// The arrays of the HRU records are defined first, so that the headers that their accesses
// read lie together too.
#define VELK_HRU_ARRAY(T, name, dims) HruRecordArray<T, VELK_RANK(dims)> name;
#define VELK_ARRAY(T, name, dims)
#define VELK_ARRAY0(T, name, dims)
#define VELK_SCALAR(T, name, init)
#include "model_state/state_topics.hpp"
#undef VELK_HRU_ARRAY
#undef VELK_ARRAY
#undef VELK_ARRAY0
#undef VELK_SCALAR

#define VELK_HRU_ARRAY(T, name, dims)
#define VELK_ARRAY(T, name, dims) ArrayN<T, VELK_RANK(dims)> name;
#define VELK_ARRAY0(T, name, dims) ArrayN<T, VELK_RANK(dims)> name;
#define VELK_SCALAR(T, name, init) T name = init;
#include "model_state/state_topics.hpp"
#undef VELK_HRU_ARRAY
#undef VELK_ARRAY
#undef VELK_ARRAY0
#undef VELK_SCALAR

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

struct ExtentOrigin {
  const int32_t* extent;
  std::string file;
  int line;
  std::string what;
};
std::vector<ExtentOrigin> extent_origins;

// Names the array and, where the pre-scan noted one, the file and line whose number set the
// largest of its extents.
template <int R>
[[noreturn]] void out_of_memory(const char* name, const int32_t (&extent)[R]) {
  const ExtentOrigin* cause = nullptr;
  for (const ExtentOrigin& o : extent_origins)
    for (int k = 0; k < R; ++k)
      if (*o.extent == extent[k] && (cause == nullptr || *o.extent > *cause->extent)) cause = &o;
  std::string shape;
  for (int k = 0; k < R; ++k) shape += (k > 0 ? " x " : "") + std::to_string(extent[k]);
  const std::string message = std::string("out of memory allocating ") + name + " (" + shape + ")";
  if (cause == nullptr) fatal("", 0, message);
  fatal(cause->file, cause->line,
        message + ": its extent " + std::to_string(*cause->extent) + " comes from " + cause->what);
}

// Allocates one array, or ends the run when its byte size overflows or memory runs out.
template <typename T, int R>
void allocate_array(ArrayN<T, R>& a, const char* name, const int32_t (&extent)[R],
                    bool last_from_zero) {
  std::size_t count = 1;
  for (int k = 0; k < R; ++k) {
    std::size_t e = static_cast<std::size_t>(std::max<int32_t>(extent[k], 0));
    if (__builtin_mul_overflow(count, e, &count)) out_of_memory(name, extent);
  }
  std::size_t bytes = 0;
  if (__builtin_mul_overflow(count, sizeof(T), &bytes) ||
      bytes > static_cast<std::size_t>(std::numeric_limits<std::ptrdiff_t>::max())) {
    out_of_memory(name, extent);
  }
  try {
    a.allocate(extent, last_from_zero);
  } catch (const std::bad_alloc&) {
    out_of_memory(name, extent);
  } catch (const std::length_error&) {
    out_of_memory(name, extent);
  }
  a.set_name(name);
}

// One block of HRU records: `elements` 4-byte elements per HRU, 64-byte aligned.
struct RecordBlock {
  StateStorage<uint32_t> storage;
  uint32_t* base = nullptr;
  std::ptrdiff_t elements = 0;
  std::ptrdiff_t filled = 0;  // elements of a record given out so far
};
// The value records (one-index rows, a length fixed at compile time) and the row records.
RecordBlock value_records;
RecordBlock row_records;

template <typename T, int R>
void check_record_row(const char* name, const int32_t (&extent)[R]) {
  // The records start cleared to zero, so they hold numbers only.
  static_assert(sizeof(T) == sizeof(uint32_t) && std::is_arithmetic_v<T>,
                "an HRU record row has 4-byte numbers");
  // The row files name hru_dim last; the extent pointer cannot be checked here, its value can.
  if (extent[R - 1] != std::max(hru_dim, 0)) {
    fatal("", 0, std::string("internal error: ") + name + " is kept in the HRU records but its last extent is not the HRU count");
  }
}

// First pass: the share of one row record of an array of more indices.
template <typename T, int R>
void plan_record(const char* name, const int32_t (&extent)[R]) {
  check_record_row<T>(name, extent);
  if constexpr (R > 1) {
    const std::size_t n = ArrayN<T, R>::record_share(extent);
    if (n > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()) ||
        __builtin_add_overflow(row_records.elements, static_cast<std::ptrdiff_t>(n), &row_records.elements)) {
      out_of_memory(name, extent);
    }
  }
}

// Sizes a block's records (a multiple of 64 bytes) and obtains them, cleared.
void allocate_records(RecordBlock& b) {
  constexpr std::ptrdiff_t line = 64 / sizeof(uint32_t);
  b.elements = (b.elements + line - 1) / line * line;
  b.filled = 0;
  StateStorage<uint32_t>().swap(b.storage);
  std::size_t n = 0;
  const int32_t extent[1] = {hru_dim};
  if (__builtin_mul_overflow(static_cast<std::size_t>(b.elements),
                             static_cast<std::size_t>(std::max<int32_t>(hru_dim, 0)), &n) ||
      __builtin_add_overflow(n, static_cast<std::size_t>(line), &n) ||
      n > std::numeric_limits<std::size_t>::max() / 8) {
    out_of_memory("the HRU records", extent);
  }
  try {
    StateStorage<uint32_t>(n).swap(b.storage);
  } catch (const std::bad_alloc&) {
    out_of_memory("the HRU records", extent);
  } catch (const std::length_error&) {
    out_of_memory("the HRU records", extent);
  }
  const auto at = reinterpret_cast<std::uintptr_t>(b.storage.data());
  b.base = b.storage.data() + ((64 - at % 64) % 64) / sizeof(uint32_t);
}

template <typename T>
void place_in_records(HruArray1<T>& a, const char* name, const int32_t (&extent)[1]) {
  a.place_in_records(extent, reinterpret_cast<T*>(value_records.base + value_records.filled));
  ++value_records.filled;
  a.set_name(name);
}
template <typename T, int R>
void place_in_records(ArrayN<T, R>& a, const char* name, const int32_t (&extent)[R]) {
  a.place_in_records(extent, reinterpret_cast<T*>(row_records.base + row_records.filled), row_records.elements);
  row_records.filled += static_cast<std::ptrdiff_t>(ArrayN<T, R>::record_share(extent));
  a.set_name(name);
}

// Registers an array (owning its block, or placed in the records just before).
template <typename A, int R>
void register_state(A& a, const char* name, bool in_catalogue) {
  using T = typename A::value_type;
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
  e.run_length = a.run_length();
  e.run_stride = a.run_stride();
  registry_index[name] = registry.size();
  registry.push_back(e);
}

template <typename T, int R>
void allocate_state(ArrayN<T, R>& a, const char* name, const int32_t (&extent)[R],
                    bool last_from_zero, bool in_catalogue) {
  allocate_array(a, name, extent, last_from_zero);
  register_state<ArrayN<T, R>, R>(a, name, in_catalogue);
}

template <typename T, int R>
void allocate_in_records(HruRecordArray<T, R>& a, const char* name, const int32_t (&extent)[R],
                         bool in_catalogue) {
  place_in_records(a, name, extent);
  register_state<HruRecordArray<T, R>, R>(a, name, in_catalogue);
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
  reach_row_length = 66;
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

void prefetch_hru_records(int32_t h) {
  if (h < 1 || h > hru_dim) return;
  prefetch_lines(value_records.base + (h - 1) * value_records.elements, value_records.elements);
  prefetch_lines(row_records.base + (h - 1) * row_records.elements, row_records.elements);
}

[[noreturn]] void array_shape_mismatch(const char* to, const char* from) {
  fatal("", 0, std::string("internal error: copy of ") + (from ? from : "an array") + " into " +
                   (to ? to : "an array") + " of another shape");
}

void note_extent_origin(const int32_t& extent, std::string file, int line, std::string what) {
  std::erase_if(extent_origins, [&](const ExtentOrigin& o) { return o.extent == &extent; });
  extent_origins.push_back({&extent, std::move(file), line, std::move(what)});
}

void clear_extent_origins() { extent_origins.clear(); }

void allocate_state_arrays() {
  set_extents();
  registry.clear();
  registry_index.clear();
  registry.reserve(kArrayRows);
  registry_index.reserve(kArrayRows);

  value_records.elements = hru_value_record_bytes / static_cast<std::ptrdiff_t>(sizeof(uint32_t));
  row_records.elements = 0;
#define VELK_HRU_ARRAY(T, name, dims) plan_record<T>(#name, {VELK_UNPAREN dims});
#define VELK_ARRAY(T, name, dims)
#define VELK_ARRAY0(T, name, dims)
#define VELK_SCALAR(T, name, init)
#include "model_state/state_topics.hpp"
#undef VELK_HRU_ARRAY
#undef VELK_ARRAY
#undef VELK_ARRAY0
#undef VELK_SCALAR
  allocate_records(value_records);
  allocate_records(row_records);

#define VELK_HRU_ARRAY(T, name, dims) \
  allocate_in_records<T, VELK_RANK(dims)>(name, #name, {VELK_UNPAREN dims}, VELK_IN_CATALOGUE);
#define VELK_ARRAY(T, name, dims) \
  allocate_state(name, #name, {VELK_UNPAREN dims}, false, VELK_IN_CATALOGUE);
#define VELK_ARRAY0(T, name, dims) \
  allocate_state(name, #name, {VELK_UNPAREN dims}, true, VELK_IN_CATALOGUE);
#define VELK_SCALAR(T, name, init)
#include "model_state/state_topics.hpp"
#undef VELK_HRU_ARRAY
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
  reset_state_a(true);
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

namespace {
#define VELK_HRU_ARRAY(T, name, dims)
#define VELK_ARRAY(T, name, dims)
#define VELK_ARRAY0(T, name, dims)
#define VELK_SCALAR(T, name, init) static_assert(std::is_trivially_copyable_v<T>);
#include "model_state/state_topics.hpp"
#undef VELK_SCALAR
#define VELK_SCALAR(T, name, init) {#name, &name, sizeof(T)},
const StateScalar scalar_table[] = {
#include "model_state/state_topics.hpp"
};
#undef VELK_HRU_ARRAY
#undef VELK_ARRAY
#undef VELK_ARRAY0
#undef VELK_SCALAR
}  // namespace

std::span<const StateScalar> state_scalars() { return scalar_table; }

void clear_state_array(const StateEntry& entry) {
  fill_state_bytes(entry, entry.type == ElementType::Text ? ' ' : 0);
}

void clear_every_state_array() {
  // The records hold numbers only, and zero is their blank.
  for (RecordBlock* b : {&value_records, &row_records}) std::fill(b->storage.begin(), b->storage.end(), 0u);
  // An entry of one run (every plain array, and a record row of at most one HRU) is cleared on
  // its own; one of several runs lies in the records just swept.
  for (const StateEntry& e : registry) {
    if (e.run_length == e.count) clear_state_array(e);
  }
}

void fill_state_bytes(const StateEntry& entry, unsigned char byte) {
  const std::size_t runs = state_run_count(entry);
  const std::size_t bytes = entry.run_length * entry.element_size;
  if (bytes == sizeof(uint32_t)) {
    // one 4-byte value per HRU record: a store each, not a call each
    uint32_t v;
    std::memset(&v, byte, sizeof v);
    auto* at = static_cast<std::byte*>(entry.data);
    const std::ptrdiff_t step = entry.run_stride * static_cast<std::ptrdiff_t>(entry.element_size);
    for (std::size_t r = 0; r < runs; ++r, at += step) std::memcpy(at, &v, sizeof v);
    return;
  }
  for (std::size_t r = 0; r < runs; ++r) std::memset(state_run(entry, r), byte, bytes);
}

std::vector<unsigned char> state_bytes(const StateEntry& entry) {
  std::vector<unsigned char> out;
  out.reserve(entry.count * entry.element_size);
  const std::size_t runs = state_run_count(entry);
  for (std::size_t r = 0; r < runs; ++r) {
    const auto* b = static_cast<const unsigned char*>(state_run(entry, r));
    out.insert(out.end(), b, b + entry.run_length * entry.element_size);
  }
  return out;
}

}  // namespace velk
