#pragma once
// The model state: every array and scalar of the catalogue, in namespace velk.
#include <cstdint>
#include <cstddef>
#include <span>
#include <string_view>

#include "model_state/arrays.hpp"
#include "model_state/state_macros.hpp"

namespace velk {

#define VELK_ARRAY(T, name, dims) extern ArrayN<T, VELK_RANK(dims)> name;
#define VELK_ARRAY0(T, name, dims) extern ArrayN<T, VELK_RANK(dims)> name;
#define VELK_SCALAR(T, name, init) extern T name;
#include "model_state/state_topics.hpp"
#undef VELK_ARRAY
#undef VELK_ARRAY0
#undef VELK_SCALAR

// Creates every array from the extents the pre-scan set, then sets the initial values.
void allocate_model_arrays();
// Every array with its name, for tests, snapshots and whole-state operations; filled by the
// allocation (the pointers stay valid to the end of the process).
enum class ElementType { Real, Integer, Text };
struct StateEntry {
  const char* name;
  ElementType type;
  int rank;
  int lower;                 // lower bound of every dimension (1, or 0)
  int32_t extent[3];         // extents, first index first; unused ranks are 1
  void* data;                // first element
  std::size_t element_size;  // bytes per element
  std::size_t count;         // elements
};
const StateEntry* find_state_array(std::string_view name);
std::span<const StateEntry> state_arrays();

}  // namespace velk
