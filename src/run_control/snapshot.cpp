// The snapshot of the state at the end of start-up and its restore between passes.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <vector>

#include "model_state/model_state.hpp"
#include "numerics/numerics.hpp"
#include "platform/fatal_error.hpp"
#include "run_control/run_control.hpp"
#include "run_control/state_groups.hpp"

namespace velk {

namespace {

// One array kept by the snapshot: where it lives and where its copy sits in the snapshot bytes.
struct SavedArray {
  const StateEntry* entry;
  std::size_t offset;
  std::size_t bytes;
};
std::vector<SavedArray> saved_arrays;
std::vector<std::byte> saved_bytes;

template <typename T, int R>
void add_address(std::vector<const void*>& out, ArrayN<T, R>& a) {
  out.push_back(a.data());
}
template <typename T>
void add_address(std::vector<const void*>& out, HruArray1<T>& a) {
  out.push_back(a.data());
}
template <typename T>
  requires std::is_arithmetic_v<T>
void add_address(std::vector<const void*>&, T&) {}

// Arrays whose values the snapshot need not keep: those the restore resets itself, those that
// keep their end-of-pass values, and the day's arrays, which every day starts from zero.
std::vector<const void*> arrays_not_saved() {
  std::vector<const void*> out;
  auto add = [&out](auto& x) { add_address(out, x); };
  for_each_pass_cleared(add);
  for_each_pass_set_to_one(add);
  for_each_pass_kept(add);
  for_each_day_array(add);
  for_each_stress_factor(add);
  std::sort(out.begin(), out.end());
  return out;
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
  run_start_codes_saved.allocate({10});
  run_start_codes_saved(1) = current_year;
  run_start_codes_saved(2) = precip_input_option;
  run_start_codes_saved(3) = temp_input_option;
  run_start_codes_saved(4) = humidity_input_option;
  run_start_codes_saved(5) = solar_input_option;
  run_start_codes_saved(6) = wind_input_option;
  // where the dated deposition series stands, so that every pass counts its months afresh
  run_start_codes_saved(7) = deposition_month_index;
  run_start_codes_saved(8) = deposition_index_pending_flag;
  random_generator_cycles_saved = random_generator_cycles;

  const std::vector<const void*> skip = arrays_not_saved();
  saved_arrays.clear();
  std::size_t total = 0;
  for (const StateEntry& e : state_arrays()) {
    if (e.count == 0 || e.data == nullptr) continue;
    if (std::binary_search(skip.begin(), skip.end(), static_cast<const void*>(e.data))) continue;
    const std::size_t bytes = e.count * e.element_size;
    saved_arrays.push_back({&e, total, bytes});
    total += bytes;
  }
  try {
    saved_bytes.assign(total, std::byte{0});
  } catch (const std::bad_alloc&) {
    fatal("", 0, "out of memory: the initial state of a run of several passes cannot be kept");
  }
  for (const SavedArray& s : saved_arrays) copy_runs(*s.entry, saved_bytes.data() + s.offset, true);
}

void reset_for_next_pass() {
  // every array the snapshot holds, as at the end of start-up
  for (const SavedArray& s : saved_arrays) copy_runs(*s.entry, saved_bytes.data() + s.offset, false);

  current_year = run_start_codes_saved(1);
  precip_input_option = run_start_codes_saved(2);
  temp_input_option = run_start_codes_saved(3);
  humidity_input_option = run_start_codes_saved(4);
  solar_input_option = run_start_codes_saved(5);
  wind_input_option = run_start_codes_saved(6);
  deposition_month_index = run_start_codes_saved(7);
  deposition_index_pending_flag = run_start_codes_saved(8);
  random_generator_cycles = random_generator_cycles_saved;
  // every pass applies the land-use updates from the first, on the state from before them
  land_use_update_index = 1;

  // curve-number parameters from the curve number each HRU ended the pass with
  for (int32_t j = 1; j <= hru_count; ++j) run_steps.set_curve_number(CN2(j), j);
  // main channels back to the geometry read from the reach files; tributary rows stay
  ch_depth.copy_from(ch_initial_depth);
  for (int32_t j = 1; j <= reach_count; ++j) {
    ch_width(2, j) = rch_initial_width(j);
    ch_slope(2, j) = rch_initial_slope(j);
    run_steps.init_channel_rating(j);
  }

  for_each_pass_cleared([](auto& x) { clear_value(x); });
  for_each_pass_set_to_one([](auto& x) { set_to_one(x); });
  run_steps.init_weather_random_seeds();  // from the restored generator cycles
  rewind_pass_input_files();
}

}  // namespace velk
