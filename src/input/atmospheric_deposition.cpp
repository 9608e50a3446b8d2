// Atmospheric deposition: rainfall ammonium and nitrate concentrations and dry deposition per
// subbasin, as one constant set or as dated monthly series.
#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include "input/code_checks.hpp"
#include "input/input.hpp"
#include "input/read_helpers.hpp"
#include "model_state/model_state.hpp"
#include "platform/fatal_error.hpp"
#include "platform/file_registry.hpp"

namespace velk {

namespace {

constexpr int kFieldWidth = 10;
constexpr int kDecimals = 3;    // digits without a point are thousandths
constexpr int kPerLine = 600;   // fields of one series line

// The four quantities in the order of the file, with their allowed ranges.
struct Quantity {
  const char* what;
  AllowedRange range;
};
constexpr Quantity quantities[4] = {
    {"the ammonium concentration of rain (mg/L)", {0.0f, 1.0e3f}},
    {"the nitrate concentration of rain (mg/L)", {0.0f, 1.0e3f}},
    {"the dry ammonium deposition", {0.0f, 1.0e4f}},
    {"the dry nitrate deposition", {0.0f, 1.0e4f}},
};

// Option 0: one line per subbasin; a field that is not a number ends the run.
void read_constant_deposition(InputFile& f) {
  const int32_t last = std::min(subbasin_count, sub_rain_ammonium_conc.upper());
  for (int32_t s = 1; s <= last; ++s) {
    std::string_view line;
    if (f.raw_line(line) != ReadStatus::Ok) return;
    int column = 9;
    const Quantity* quantity = quantities;
    for (Array1<float>* values : {&sub_rain_ammonium_conc, &sub_rain_nitrate_conc,
                                  &sub_dry_ammonium_deposition, &sub_dry_nitrate_deposition}) {
      float v = 0.0f;
      if (f.real_field(line, column, kFieldWidth, kDecimals, v, quantity->range, quantity->what) !=
          ReadStatus::Ok)
        f.refuse_field(line, column, kFieldWidth, quantity->what);
      ++quantity;
      (*values)(s) = v;
      column += kFieldWidth;
    }
  }
}

// Other options: the series start, then four series of 12 x year_count months per subbasin.
void read_dated_deposition(InputFile& f) {
  std::string_view line;
  if (f.raw_line(line) == ReadStatus::Ok) {
    int32_t v = 0;
    if (fixed_int(line, 1, 6, v) != ReadStatus::Ok)
      f.refuse_field(line, 1, 6, "the first month of the series");
    check_code(f, "the first month of the series", v, 1, 12);
    deposition_start_month = v;
    if (fixed_int(line, 7, 6, v) != ReadStatus::Ok)
      f.refuse_field(line, 7, 6, "the first year of the series");
    deposition_start_year = v;
  }
  const int32_t months = std::max(0, 12 * year_count);
  if (months > sub_rain_ammonium_conc_month_series.extent(0)) {
    fatal(f.name(), 0,
          "the dated series hold " + std::to_string(sub_rain_ammonium_conc_month_series.extent(0)) +
              " months; the run needs " + std::to_string(months));
  }
  const int32_t subbasins = sub_rain_ammonium_conc_month_series.extent(1);
  for (int32_t s = 1; s <= subbasins; ++s) {
    const Quantity* quantity = quantities;
    for (Array2<float>* series :
         {&sub_rain_ammonium_conc_month_series, &sub_rain_nitrate_conc_month_series,
          &sub_dry_ammonium_deposition_month_series, &sub_dry_nitrate_deposition_month_series}) {
      // Months of one subbasin sit together (first index fastest), each line up to 600 of them.
      float* first = &(*series)(1, s);
      for (int32_t m = 0; m < months; m += kPerLine) {
        const int32_t n = std::min(kPerLine, months - m);
        const std::span<float> values(first + m, static_cast<std::size_t>(n));
        f.require(f.layer_row(0, kFieldWidth, kDecimals, values, quantity->range, quantity->what),
                  "a line of the monthly deposition series");
      }
      ++quantity;
    }
  }
}

}  // namespace

void read_atmospheric_deposition() {
  sub_rain_nitrate_conc.fill(basin_rain_nitrate_conc);
  if (atmo_file_name.blank() && deposition_input_option != 0) {
    // The dated series have no other source: the day loop would find no month to start from.
    fatal("file.cio", 73,
          "no atmospheric deposition file is named, and the deposition form " +
              std::to_string(deposition_input_option) + " of " +
              std::string(basin_file_name.trimmed()) +
              " (line 127) reads dated monthly series from it");
  }
  if (atmo_file_name.blank()) {
    sub_rain_ammonium_conc.fill(0.0f);
    return;
  }
  // The name is used as "file.cio" gives it (not lower-cased); that reader checked it and
  // noted its line, where a missing file is reported.
  InputFile& f = open_input(FileKey{127}, std::string(atmo_file_name.trimmed()), false);
  read_required_items(f, {{LineForm::Text}, {LineForm::Text}, {LineForm::Text}, {LineForm::Text},
                          {LineForm::Text}});
  if (deposition_input_option == 0) {
    read_constant_deposition(f);
  } else {
    read_dated_deposition(f);
  }
  close_file(FileKey{127});
}

}  // namespace velk
