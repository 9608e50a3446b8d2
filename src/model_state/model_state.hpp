#pragma once
// The model state: every state array and scalar, in namespace velk, declared from the rows files
// listed in state_topics.hpp; the allocation; the registry of the arrays by name.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "model_state/arrays.hpp"
#include "model_state/initial_values.hpp"
#include "model_state/state_macros.hpp"

namespace velk {

#define VELK_ARRAY(T, name, dims) extern ArrayN<T, VELK_RANK(dims)> name;
#define VELK_ARRAY0(T, name, dims) extern ArrayN<T, VELK_RANK(dims)> name;
#define VELK_SCALAR(T, name, init) extern T name;
#include "model_state/state_topics.hpp"
#undef VELK_ARRAY
#undef VELK_ARRAY0
#undef VELK_SCALAR

// Start-up values that the restore between passes puts back besides the registry snapshot.
extern Array1<int32_t> run_start_codes_saved;  // first year and the five climate-source codes (10)
extern int32_t random_generator_cycles_saved;  // copy of random_generator_cycles

// Creates every state array from the extents that the pre-scan set (each clamped at 0), names it,
// fills the registry, then runs the five initial-value routines. Ends the run with a FatalError
// when memory cannot be obtained. May be called again (tests): every array is made anew.
void allocate_model_arrays();

// The allocation without the initial values: every array zero or blank.
void allocate_state_arrays();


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
  bool in_catalogue;         // one of the catalogue's arrays (the others belong to one subsystem)
};
const StateEntry* find_state_array(std::string_view name);
std::span<const StateEntry> state_arrays();
// Sets every element of a registry entry to zero (numbers) or blanks (texts).
void clear_state_array(const StateEntry& entry);

}  // namespace velk
