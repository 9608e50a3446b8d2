#pragma once
// The model state: every state array and scalar, in namespace velk, declared from the rows files
// listed in state_topics.hpp; the allocation; the registry of the arrays by name.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "model_state/arrays.hpp"
#include "model_state/initial_values.hpp"
#include "model_state/state_macros.hpp"

namespace velk {

// The HRU records: each HRU's values of every one-index VELK_HRU_ARRAY row lie in its value
// record, of a length fixed by the number of those rows (4 bytes each, whole cache lines); the
// rows of more indices lie in a second record per HRU, of a length the extents give.
#define VELK_HRU_ARRAY(T, name, dims) +(VELK_RANK(dims) == 1 ? 1 : 0)
#define VELK_ARRAY(T, name, dims)
#define VELK_ARRAY0(T, name, dims)
#define VELK_SCALAR(T, name, init)
inline constexpr std::ptrdiff_t hru_value_rows = 0
#include "model_state/state_topics.hpp"
    ;
#undef VELK_HRU_ARRAY
#undef VELK_ARRAY
#undef VELK_ARRAY0
#undef VELK_SCALAR
inline constexpr std::ptrdiff_t hru_value_record_bytes = (hru_value_rows * 4 + 63) / 64 * 64;

template <typename T>
using HruArray1 = RecordArray1<T, hru_value_record_bytes>;
// The type of a row kept in the HRU records.
template <typename T, int Rank>
using HruRecordArray = std::conditional_t<Rank == 1, HruArray1<T>, ArrayN<T, Rank>>;

#define VELK_HRU_ARRAY(T, name, dims) extern HruRecordArray<T, VELK_RANK(dims)> name;
#define VELK_ARRAY(T, name, dims) extern ArrayN<T, VELK_RANK(dims)> name;
#define VELK_ARRAY0(T, name, dims) extern ArrayN<T, VELK_RANK(dims)> name;
#define VELK_SCALAR(T, name, init) extern T name;
#include "model_state/state_topics.hpp"
#undef VELK_HRU_ARRAY
#undef VELK_ARRAY
#undef VELK_ARRAY0
#undef VELK_SCALAR

// Asks the processor to bring HRU h's two records into cache (a hint; nothing for an h out of
// range).
void prefetch_hru_records(int32_t h);
// Asks for the line that holds p (a hint that never faults). An instruction of its own, since the
// compiler drops a loop of __builtin_prefetch calls as a loop without effect.
inline void prefetch_line(const char* p) {
#if defined(__x86_64__) || defined(__i386__)
  asm volatile("prefetcht0 %0" : : "m"(*p));
#else
  __builtin_prefetch(p, 0);
  asm volatile("" : : "r"(p));  // an effect of its own, so that a loop of these is kept
#endif
}
// The same for the lines that hold `count` 4-byte values from `first` on.
inline void prefetch_lines(const void* first, std::ptrdiff_t count) {
  if (count < 1) return;
  const auto start = reinterpret_cast<std::uintptr_t>(first);
  const auto* p = reinterpret_cast<const char*>(start & ~std::uintptr_t{63});
  const auto* last = reinterpret_cast<const char*>((start + static_cast<std::uintptr_t>(count) * 4 - 1) & ~std::uintptr_t{63});
  for (; p <= last; p += 64) prefetch_line(p);
}

// Creates every state array from the extents that the pre-scan set (each clamped at 0), names it,
// fills the registry, then runs the five initial-value routines. Ends the run with a FatalError
// when memory cannot be obtained. May be called again (tests): every array is made anew.
void allocate_model_arrays();

// The allocation without the initial values: every array zero or blank.
void allocate_state_arrays();

// Notes that the extent scalar `extent` took its value from `what` on `line` of `file` (the
// pre-scan); an allocation that fails names the file and line of the largest of its extents
// that has a note. A new note of an extent replaces its earlier one; notes hold until
// clear_extent_origins.
void note_extent_origin(const int32_t& extent, std::string file, int line, std::string what);
void clear_extent_origins();


// Every state array with its name, for tests, snapshots and whole-state operations; filled by the
// allocation in allocation order (the pointers stay valid until the next allocation).
enum class ElementType { Real, Integer, Text };
struct StateEntry {
  const char* name;
  ElementType type;
  int rank;
  int32_t lower[3];          // lower bound of each dimension (1, or 0); unused ranks 1
  int32_t extent[3];         // extents, first index first; unused ranks 1
  void* data;                // first element (may be null when count is 0)
  std::size_t element_size;  // bytes per element
  std::size_t count;         // elements
  std::size_t run_length;    // consecutive elements of one run (count, unless kept in HRU records)
  std::ptrdiff_t run_stride; // elements from the start of one run to the next
  bool in_catalogue;         // one of the catalogue's arrays (the others belong to one subsystem)
};
const StateEntry* find_state_array(std::string_view name);
std::span<const StateEntry> state_arrays();
// The elements of an entry as runs of consecutive ones (one run unless kept in HRU records).
inline std::size_t state_run_count(const StateEntry& e) {
  return e.run_length == 0 ? 0 : e.count / e.run_length;
}
inline void* state_run(const StateEntry& e, std::size_t r) {
  return static_cast<std::byte*>(e.data) +
         static_cast<std::ptrdiff_t>(r) * e.run_stride * static_cast<std::ptrdiff_t>(e.element_size);
}
// Element i of an entry, counting run after run.
inline void* state_element(const StateEntry& e, std::size_t i) {
  return static_cast<std::byte*>(state_run(e, i / e.run_length)) + (i % e.run_length) * e.element_size;
}
// Sets every element of a registry entry to zero (numbers) or blanks (texts).
void clear_state_array(const StateEntry& entry);
// The same for every entry of the registry (the HRU records in one sweep).
void clear_every_state_array();
// Every byte of an entry's elements set to `byte`; the bytes of its elements, run after run.
void fill_state_bytes(const StateEntry& entry, unsigned char byte);
std::vector<unsigned char> state_bytes(const StateEntry& entry);

// Every state scalar with its name and its bytes, in row order.
struct StateScalar {
  const char* name;
  void* data;
  std::size_t size;
};
std::span<const StateScalar> state_scalars();

}  // namespace velk
