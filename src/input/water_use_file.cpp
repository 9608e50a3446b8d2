// Water-use file: the water taken each day of each month from the subbasin's reach and from the
// ponds, shallow and deep aquifers of its HRUs.
#include <span>
#include <string>

#include "input/input.hpp"
#include "model_state/model_state.hpp"
#include "platform/platform.hpp"

namespace velk {

namespace {

constexpr int water_use_kind = 105;

// Two lines of six monthly values (10 columns, 1 decimal) into out; false at the end of the file.
bool read_year_of_months(InputFile& f, std::span<float, 12> out) {
  for (int half = 0; half < 2; ++half) {
    const ReadStatus s = f.layer_row(0, 10, 1, out.subspan(static_cast<std::size_t>(half) * 6, 6));
    if (s == ReadStatus::End) return false;
    f.require(s, "six monthly withdrawals");
  }
  return true;
}

}  // namespace

void read_water_use_file() {
  InputFile& f = reader_input(water_use_kind, "water-use file");
  const int i = day_loop_index;
  float pond[12] = {};
  float shallow[12] = {};
  float deep[12] = {};
  bool more = true;
  std::string text;
  for (int line = 1; line <= 3 && more; ++line) more = f.text_line(text) != ReadStatus::End;
  more = more && read_year_of_months(f, pond);
  more = more && read_year_of_months(f, std::span<float, 12>(&rch_monthly_water_withdrawal(1, i), 12));
  more = more && read_year_of_months(f, shallow);
  more = more && read_year_of_months(f, deep);

  for (int j = hru_count + 1; j <= hru_count + sub_hru_count(i); ++j)
    for (int m = 1; m <= 12; ++m) {
      hru_pond_water_use(m, j) = pond[m - 1];
      hru_shallow_water_use(m, j) = shallow[m - 1];
      hru_deep_water_use(m, j) = deep[m - 1];
    }
  close_file(FileKey{water_use_kind});
}

}  // namespace velk
