#pragma once
// A small allocated watershed for the subbasin and HRU reader tests, and the texts of their
// input files in the layouts the readers expect.
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "input/input.hpp"
#include "input/reader_fixture.hpp"

namespace velk::testing {

class HruReaderTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    hru_dim = 6;
    subbasin_dim = 3;
    reach_dim = 3;
    reservoir_dim = 1;
    route_store_dim = 6;
    soil_layer_dim = 19;
    steps_per_day = 2;
    plant_db_dim = 60;
    tillage_db_dim = 2;
    pesticide_db_dim = 8;
    fertilizer_db_dim = 2;
    urban_db_dim = 2;
    septic_db_dim = 2;
    pesticide_used_dim = 3;
    mgt_op_dim = 6;
    rotation_dim = 3;
    climate_gage_dim = 2;
    fig_cmd17_dim = 2;
    allocate_model_arrays();
    current_year = 1990;
    first_day = 1;
    day_loop_index = 1;
    current_hru = 1;
    basin_drain_radius = 0.0f;
    // Every record the referring files may name is in its database.
    plant_db_code.fill(FixedText<4>("CORN"));
    fert_db_name.fill(FixedText<8>("ELEM-N"));
    till_db_name.fill(FixedText<8>("DISK"));
    pest_db_name.fill(FixedText<17>("ATRAZINE"));
    septic_db_code.fill(FixedText<4>("GCON"));
  }
  // Writes `text` as file `name` and opens it in slot {kind}, as the subbasin reader does.
  static InputFile& open_file(int kind, const std::string& name, const std::string& text) {
    write(name, text);
    return open_input(FileKey{kind}, name, false);
  }
};

// One line per entry.
inline std::string lines(std::initializer_list<std::string> l) {
  std::string s;
  for (const std::string& x : l) s += x + "\n";
  return s;
}

// `label` padded with blanks to `width` columns.
inline std::string pad(std::string label, std::size_t width) {
  label.resize(width, ' ');
  return label;
}

inline std::string format(const char* pattern, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, pattern, v);
  return buf;
}

// A layer row: a 27-column label, then one 12-column field per value.
inline std::string layer_row(const std::vector<double>& values, const char* label = "layer") {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%-27s", label);
  std::string s = buf;
  for (double v : values) s += format("%12.2f", v);
  return s;
}

// Soil file with one column per depth; every other row holds the given value in every layer.
struct Soil {
  std::vector<double> depth{300, 1000};
  char group = 'B';
  double max_root = 0.0, anion = 0.5, crack = 0.5;
  double bulk = 1.4, awc = 0.2, ksat = 12.0, carbon = 1.1, clay = 20.0, silt = 40.0, sand = 40.0,
         rock = 0.0, albedo = 0.15, usle_k = 0.3, p_rate = 3.0;
  int rows = 21;  // lines written
  std::string text() const {
    auto row = [&](double v) { return layer_row(std::vector<double>(depth.size(), v)); };
    std::vector<std::string> l = {
        "soil title",
        pad("Soil Name:", 12) + "LOAMY SAND",
        pad("Soil Hydrologic Group:", 24) + group,
        pad("Maximum rooting depth(m) :", 28) + format("%12.2f", max_root),
        pad("Porosity fraction from which anions are excluded:", 51) + format("%5.3f", anion),
        pad("Crack volume potential of soil:", 33) + format("%5.3f", crack),
        "Texture 1                :",
        layer_row(depth), row(bulk), row(awc), row(ksat), row(carbon), row(clay), row(silt),
        row(sand), row(rock), layer_row({albedo}), layer_row({usle_k}), row(0.0), row(p_rate),
        row(0.0)};
    std::string s;
    for (int k = 0; k < rows && k < static_cast<int>(l.size()); ++k) s += l[static_cast<std::size_t>(k)] + "\n";
    return s;
  }
};

// HRU general file: lines 1 to 8, then as many tail values as given (one per line, starting at
// line 9; text lines 18 and 25-27 are filled in).
inline std::string general_text(double fraction, double slope_length, double slope,
                                const std::vector<std::string>& tail = {}) {
  std::string s = lines({"hru title", format("%g", fraction), format("%g", slope_length),
                         format("%g", slope), "0.14", "0.0", "0.0", "0.0"});
  for (std::size_t k = 0; k < tail.size(); ++k) s += tail[k] + "\n";
  return s;
}
// The tail of lines 9 .. `last` with value "0", text lines as text, and the given overrides.
inline std::vector<std::string> general_tail(int last, std::initializer_list<std::pair<int, std::string>> set) {
  std::vector<std::string> t;
  for (int line = 9; line <= last; ++line) {
    std::string v = (line == 18 || (line >= 25 && line <= 27)) ? "text" : "0";
    for (const auto& [at, value] : set)
      if (at == line) v = value;
    t.push_back(v);
  }
  return t;
}

// Management file header of 30 lines with the values of the given lines replaced.
inline std::string management_header(std::initializer_list<std::pair<int, std::string>> set = {}) {
  std::vector<std::string> l(30, "0");
  for (int line : {1, 3, 9, 15, 18, 24, 28, 29, 30}) l[static_cast<std::size_t>(line - 1)] = "text";
  l[10] = "75";  // line 11: curve number
  for (const auto& [at, value] : set) l[static_cast<std::size_t>(at - 1)] = value;
  std::string s;
  for (const std::string& x : l) s += x + "\n";
  return s;
}

// An operation line in the management layout.
struct Operation {
  int month = 0, day = 0;
  double heat = 0.0;
  int code = 0, p1 = 0, p2 = 0, p3 = 0;
  double p4 = 0, p5 = 0, p6 = 0, p7 = 0, p8 = 0, p9 = 0;
  int p10 = 0;
  std::string text() const {
    char buf[128];
    std::snprintf(buf, sizeof buf, " %2d %2d %8.3f %2d %4d %3d %2d %12.5f %6.2f %11.5f %4.2f %6.2f %5.2f%12d",
                  month, day, heat, code, p1, p2, p3, p4, p5, p6, p7, p8, p9, p10);
    return buf;
  }
};

// Groundwater file of the given values, lines 2 onward.
inline std::string groundwater_text(std::initializer_list<double> values) {
  std::string s = "gw title\n";
  for (double v : values) s += format("%g", v) + "\n";
  return s;
}

// Weather-generator file with the same value in every month of a line, except where a line's
// twelve values are given.
struct Weather {
  double station = 0.0, elevation = 300.0, years = 10.0;
  std::vector<std::vector<double>> months = {
      {20}, {8}, {4}, {3}, {40}, {6}, {1.0}, {0.2}, {0.5}, {5}, {10}, {15}, {0.7}, {3}};
  int line_count = 18;
  std::string text() const {
    std::string s = "weather title\n";
    for (double v : {station, elevation, years}) s += "station     " + format("%7.2f", v) + "\n";
    for (std::size_t r = 0; r < months.size(); ++r) {
      const std::vector<double>& m = months[r];
      const char* pattern = r == 4 ? "%6.1f" : "%6.2f";
      for (int k = 0; k < 12; ++k) s += format(pattern, m.size() == 12 ? m[static_cast<std::size_t>(k)] : m[0]);
      s += "\n";
    }
    // Keep the first line_count lines.
    std::string out;
    int n = 0;
    for (char c : s) {
      if (n >= line_count) break;
      out += c;
      if (c == '\n') ++n;
    }
    return out;
  }
};

// An HRU line of the subbasin file.
struct HruLine {
  std::string general = "h.hru", management = "h.mgt", soil = "h.sol", chemistry = "h.chm",
              groundwater = "h.gw", operations, septic, drainage;
  int landscape_code = 0;
  std::string text() const {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%-13s%-13s%-13s%-13s%-13s%-13s%-13s%-13s%6d", general.c_str(),
                  management.c_str(), soil.c_str(), chemistry.c_str(), groundwater.c_str(),
                  operations.c_str(), septic.c_str(), drainage.c_str(), landscape_code);
    return buf;
  }
};

// A subbasin file: the 63 header lines with the given replacements, then the HRU lines.
struct Subbasin {
  std::vector<std::string> l;
  std::vector<HruLine> hrus;
  Subbasin() : l(63, "0") {
    for (int line : {1, 3, 4, 16, 17, 19, 21, 26, 32, 34, 38, 40, 42, 44, 46, 48, 50, 52, 54})
      set(line, "comment");
    for (int line = 56; line <= 63; ++line) set(line, "comment");
    set(2, "10.0");
    set(5, "45.0");
    set(6, "300");
    set(12, "w.wgn");
    set(18, "");
    set(20, "");
    set(22, "");
    set(33, "");
    set(35, "");
    set(36, "");
    for (int line : {39, 41, 43, 45, 47, 49, 51, 53}) set(line, "");
  }
  void set(int line, const std::string& v) { l[static_cast<std::size_t>(line - 1)] = v; }
  std::string text() const {
    std::vector<std::string> out = l;
    out[54] = std::to_string(hrus.size());  // line 55
    std::string s;
    for (const std::string& x : out) s += x + "\n";
    for (const HruLine& h : hrus) s += h.text() + "\n";
    return s;
  }
};

// Ten fields of 8 columns, 1 decimal.
inline std::string band_row(std::initializer_list<double> v, const char* pattern = "%8.1f") {
  std::string s;
  for (double x : v) s += format(pattern, x);
  return s;
}

}  // namespace velk::testing
