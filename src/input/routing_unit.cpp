// Routing-unit file: slope length and slope of a landscape unit of one subbasin, the share of
// each of the subbasin's HRUs in the unit, and the unit's share-weighted soil erodibility.
#include <string>

#include "input/input.hpp"
#include "input/read_helpers.hpp"
#include "model_state/model_state.hpp"
#include "platform/platform.hpp"

namespace velk {

void read_routing_unit_file() {
  InputFile* file = find_input(FileKey{113});
  if (file == nullptr) fatal("routing-unit file", 0, "no routing-unit file is open");
  InputFile& f = *file;
  const int u = current_routing_unit;
  const int s = current_subbasin;

  // Lines 1 to 10, each its own read: the end of the file skips the rest of them, and a value
  // that is not a number counts as 0 and reading goes on with the next line.
  float head[10] = {};
  std::string title;
  if (f.text_line(title) == ReadStatus::Ok) {
    for (int line = 2; line <= 10; ++line) {
      // Lines 3 and 4 are the slope length (m; below 1e-6 it is 50) and the slope (m/m); the
      // others are not used.
      const ReadStatus s = line == 3   ? f.value(head[2], up_to(1.0e5f), "the slope length (m)")
                           : line == 4 ? f.value(head[3], {0.0f, 10.0f}, "the slope (m/m)")
                                       : f.value(head[line - 1], kUnusedValue, "the value");
      if (s == ReadStatus::End) break;
    }
  }
  float slope_length = head[2];
  const float slope = head[3];
  if (slope_length < 0.000001f) slope_length = 50.0f;

  // One line per HRU of the subbasin, in its HRU order. Shares are kept under the watershed
  // number of the HRU (as everywhere), so that units of one number in two subbasins never
  // share a row.
  const int n = sub_hru_count(s);
  const int first = sub_first_hru(s);
  if (n > 0 && (first < 1 || first + n - 1 > unit_hru_fraction.extent(1)))
    fatal(f.name(), f.line_number(),
          "the HRUs of subbasin " + std::to_string(s) + " are outside the HRU table");
  float usle_k = 0.0f;
  for (int k = 1; k <= n; ++k) {
    const int h = first + k - 1;
    int32_t unused = 0;
    float share = 0.0f;
    f.require(f.item(unused), "the HRU number of an HRU line");
    f.require(f.item(share, kFraction, "the HRU's share of the unit"), "the HRU's share of the unit");
    f.end_record();
    unit_hru_fraction(u, h) = share;
    usle_k += USLE_K(h) * share;
  }

  unit_usle_k(s, u) = usle_k;
  unit_slope_length(s, u) = slope_length;
  unit_slope(s, u) = slope;
  unit_transport_coef(s, u) = 0.0f;
}

}  // namespace velk
