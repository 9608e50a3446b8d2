// The snapshot of the state at the end of start-up and its restore between passes.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <vector>

#include "model_state/model_state.hpp"
#include "platform/fatal_error.hpp"
#include "run_control/run_control.hpp"

namespace velk {

namespace {

// One array kept by the snapshot: all zero at the snapshot, or copied to `offset` of the bytes.
struct SavedArray {
  const StateEntry* entry;
  std::size_t offset;
  bool zero;
};
std::vector<SavedArray> saved_arrays;
std::vector<std::byte> saved_bytes;
std::vector<std::byte> saved_scalars;  // every scalar, in the order of state_scalars()

// The scalars that carry on from pass to pass: the pass being run and the number of passes.
bool carried_between_passes(const StateScalar& s) { return s.data == &pass_number || s.data == &pass_count; }

bool all_zero(const StateEntry& e) {
  const std::size_t run_bytes = e.run_length * e.element_size;
  const std::size_t runs = state_run_count(e);
  for (std::size_t r = 0; r < runs; ++r) {
    const auto* b = static_cast<const std::byte*>(state_run(e, r));
    if (std::any_of(b, b + run_bytes, [](std::byte x) { return x != std::byte{0}; })) return false;
  }
  return true;
}

// Copies the runs of an array into consecutive snapshot bytes (`save`) or back.
template <std::size_t Fixed>
void copy_runs_of(const StateEntry& e, std::byte* at, bool save, std::size_t run_bytes) {
  if constexpr (Fixed != 0) run_bytes = Fixed;  // a constant size: a move, not a call
  const std::size_t runs = state_run_count(e);
  for (std::size_t r = 0; r < runs; ++r, at += run_bytes) {
    if (save) {
      std::memcpy(at, state_run(e, r), run_bytes);
    } else {
      std::memcpy(state_run(e, r), at, run_bytes);
    }
  }
}
void copy_runs(const StateEntry& e, std::byte* at, bool save) {
  const std::size_t run_bytes = e.run_length * e.element_size;
  if (run_bytes == 4) {
    copy_runs_of<4>(e, at, save, run_bytes);
  } else {
    copy_runs_of<0>(e, at, save, run_bytes);
  }
}

}  // namespace

void save_cycle_snapshot() {
  // Every array and scalar: a pass starts from all that start-up left. Arrays of zeros (most of
  // the accumulators and the day's values) take no room: the restore clears them.
  saved_arrays.clear();
  std::size_t total = 0;
  for (const StateEntry& e : state_arrays()) {
    if (e.count == 0 || e.data == nullptr) continue;
    const bool zero = all_zero(e);
    saved_arrays.push_back({&e, total, zero});
    if (!zero) total += e.count * e.element_size;
  }
  std::size_t scalar_bytes = 0;
  for (const StateScalar& s : state_scalars()) scalar_bytes += s.size;
  try {
    saved_bytes.assign(total, std::byte{0});
    saved_scalars.assign(scalar_bytes, std::byte{0});
  } catch (const std::bad_alloc&) {
    fatal("", 0, "out of memory: the initial state of a run of several passes cannot be kept");
  }
  for (const SavedArray& s : saved_arrays) {
    if (!s.zero) copy_runs(*s.entry, saved_bytes.data() + s.offset, true);
  }
  std::byte* at = saved_scalars.data();
  for (const StateScalar& s : state_scalars()) {
    std::memcpy(at, s.data, s.size);
    at += s.size;
  }
}

void reset_for_next_pass() {
  // every array and scalar as at the end of start-up, the pass counters aside
  for (const SavedArray& s : saved_arrays) {
    if (s.zero) {
      // an array that the pass left at zero is only read, so that its untouched pages take no memory
      if (!all_zero(*s.entry)) fill_state_bytes(*s.entry, 0);
    } else {
      copy_runs(*s.entry, saved_bytes.data() + s.offset, false);
    }
  }
  const std::byte* at = saved_scalars.data();
  for (const StateScalar& s : state_scalars()) {
    if (!carried_between_passes(s)) std::memcpy(s.data, at, s.size);
    at += s.size;
  }
  rewind_pass_input_files();
}

}  // namespace velk
