#pragma once
// What the writers of the periodic result files share (the output folder's internal header):
// the channels of the result files, the column selections and the calendar of a closed period.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "model_state/model_state.hpp"
#include "platform/file_registry.hpp"
#include "platform/output_file.hpp"

namespace velk {

// Channels of the result files, as "file.cio" opens them.
namespace channel {
constexpr int kRch = 7, kRsv = 8, kStd2 = 19, kRch2 = 20, kHru2 = 21, kRsv2 = 22, kStd = 26;
constexpr int kHru = 28, kWtr = 29, kPst = 30, kSub = 31, kSed = 84;
constexpr int kHruBinary = 33333, kSubBinary = 66666, kRchBinary = 77777;
constexpr int kSedFil = 77778, kRetentionIrrigation = 77779;
}  // namespace channel

// The open result file on `ch`, or nullptr when it is not open (the writers then write nothing).
inline OutputFile* result_file(int ch) {
  OutputFile* f = find_output(FileKey{ch});
  return f != nullptr && f->is_open() ? f : nullptr;
}

// Columns of a result row chosen for printing, in print order.
struct ColumnSelection {
  int32_t count = 0;
  std::array<int32_t, 78> column;  // only the first `count` are set
};

// The first `count` codes of `codes` (every column 1..`every` in order when the first code is
// below 1; `every` < 0 means n). A code outside 1..n names no column and is left out, in the
// heading as in the lines, so that no value outside the row is read and every printed value stays
// under its label.
ColumnSelection select_columns(const Array1<int32_t>& codes, int32_t count, int32_t n, int32_t every = -1);

// The reach row's columns, and those printed when none are chosen: the last six (47-48 the
// nitrogen and phosphorus gone with the deep share of the transmission loss, 49-52 the water,
// nitrogen, phosphorus and pesticide the withdrawals take) are printed only when chosen.
inline constexpr int32_t kReachColumnCount = 52;
inline constexpr int32_t kReachColumnsByDefault = 46;
inline constexpr int32_t kReachWithdrawalColumn = 49;

// The reservoir columns printed: the 41 of the stored layout, and 42 and 43 (the water a
// reservoir gives for irrigation and keeps from its water use) when the reach column of the water
// the withdrawals take is chosen.
int32_t reservoir_column_count();

// The selection of a day writer, made again only when what it is made from changes (the codes,
// their count, n): the day lines ask for it once per HRU or subbasin and day.
class SelectionCache {
 public:
  const ColumnSelection& get(const Array1<int32_t>& codes, int32_t count, int32_t n) {
    const auto room = static_cast<int32_t>(selection_.column.size());
    const int32_t kept = std::clamp(codes.extent(), 0, room);
    const std::size_t bytes = static_cast<std::size_t>(kept) * sizeof(int32_t);
    if (codes.lower() != 1) return selection_ = select_columns(codes, count, n);
    if (!valid_ || count != count_ || n != n_ || codes.extent() != extent_ ||
        (bytes > 0 && std::memcmp(codes.data(), codes_.data(), bytes) != 0)) {
      selection_ = select_columns(codes, count, n);
      if (bytes > 0) std::memcpy(codes_.data(), codes.data(), bytes);
      count_ = count;
      n_ = n;
      extent_ = codes.extent();
      valid_ = true;
    }
    return selection_;
  }

 private:
  ColumnSelection selection_;
  std::array<int32_t, std::tuple_size_v<decltype(ColumnSelection::column)>> codes_{};
  int32_t count_ = 0, n_ = 0, extent_ = 0;
  bool valid_ = false;
};

// Fills the five heading tables (the first step of write_output_file_headers).
void build_output_headings();

// The k-th printed value (k from 0) of a row indexed by column number.
template <std::size_t N>
float selected_value(const std::array<float, N>& row, const ColumnSelection& s, int32_t k) {
  return row[static_cast<std::size_t>(s.column[static_cast<std::size_t>(k)])];
}
// The printed values of a row as the 4-byte reals of an unformatted record.
template <std::size_t N>
void put_selected_values(OutputFile& out, const std::array<float, N>& row, const ColumnSelection& s) {
  for (int32_t k = 0; k < s.count; ++k) out.put_real(selected_value(row, s, k));
}

// Sets hru_print_flag from the first hru_print_list_count entries of hru_print_list.
void mark_printed_hrus();
// True when HRU j gets lines in the HRU file.
inline bool hru_is_printed(int32_t j) { return hru_print_flag.in_range(0, j) && hru_print_flag(j) == 1; }

// The 4-letter code of the HRU's current plant, or `none` when it has no plant.
std::string_view crop_label(int32_t hru, std::string_view none);

// The watershed line of the run summary for the day, the month or the year just closed, on
// "output.std" in the first pass and "output2.std" in the later passes of run mode 1.
enum class BasinPeriod { Day, Month, Year };
void write_basin_line(BasinPeriod period);

// Days simulated in the current year up to the day just simulated (at least 1).
inline int32_t days_simulated_in_year() {
  const int32_t d = day_loop_index - year_first_day + 1;
  return d > 0 ? d : 1;
}

}  // namespace velk
