// Water-use file: the water taken each day of each month from the subbasin's reach and from the
// ponds, shallow and deep aquifers of its HRUs.
#include <span>
#include <string>

#include "input/input.hpp"
#include "input/read_helpers.hpp"
#include "model_state/model_state.hpp"
#include "platform/platform.hpp"

namespace velk {

namespace {

constexpr int water_use_kind = 105;

// Daily amounts (10^4 m3): taken from the ponds, the reach and the deep aquifer; the shallow
// aquifer's may be negative (water added to it).
constexpr AllowedRange withdrawal{0.0f, 1.0e8f};
constexpr AllowedRange shallow_exchange{-1.0e8f, 1.0e8f};

// Two lines of six monthly values (10 columns, 1 decimal) into out, each in `range`; false at the
// end of the file.
bool read_year_of_months(InputFile& f, std::span<float, 12> out, const AllowedRange& range) {
  for (int half = 0; half < 2; ++half) {
    const ReadStatus s = f.layer_row(0, 10, 1, out.subspan(static_cast<std::size_t>(half) * 6, 6),
                                     range, "a daily withdrawal (10^4 m3)");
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
  more = more && read_year_of_months(f, pond, withdrawal);
  more = more && read_year_of_months(
                     f, std::span<float, 12>(&rch_monthly_water_withdrawal(1, i), 12), withdrawal);
  more = more && read_year_of_months(f, shallow, shallow_exchange);
  more = more && read_year_of_months(f, deep, withdrawal);

  for (int j = hru_count + 1; j <= hru_count + sub_hru_count(i); ++j)
    for (int m = 1; m <= 12; ++m) {
      hru_pond_water_use(m, j) = pond[m - 1];
      hru_shallow_water_use(m, j) = shallow[m - 1];
      hru_deep_water_use(m, j) = deep[m - 1];
    }
  close_file(FileKey{water_use_kind});
}

}  // namespace velk
