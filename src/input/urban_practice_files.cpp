// The urban stormwater practice files of a subbasin: the stage-outlet and pipe-outlet ponds on
// its reach, its retention-irrigation basins and its sedimentation-filtration units. Every line
// after the title is a free-format value or a list of one value per stage or unit; the end of a
// file ends the reading of the subbasin's practice files, and a value that is not a number keeps
// its target and reading goes on with the next line.
#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "input/code_checks.hpp"
#include "input/input.hpp"
#include "input/read_helpers.hpp"
#include "model_state/model_state.hpp"

namespace velk {

namespace {

constexpr int kPracticeKind = 104;
constexpr int kUnits = 10;       // stages of a pond, basins or units of a subbasin
constexpr int kExcludedCodes = 30;

// A practice file in slot 104 and the subbasin it is read for.
class PracticeReads {
 public:
  PracticeReads() : file_(opened_input(FileKey{kPracticeKind})), reads_(file_), i_(day_loop_index) {
    check_object_number(file_.name(), "subbasin number", i_, sub_ri_count.extent());
  }
  InputFile& file() { return file_; }
  int32_t subbasin() const { return i_; }
  void text() { reads_.text(); }
  template <class T>
  void value(T& out) {
    reads_.value(out);
  }
  template <class T>
  void scalar(Array1<T>& a) {
    reads_.value(a(i_));
  }
  // A list of `count` values into a(i, 1..count); a line is consumed also when count is 0.
  template <class T>
  void list(Array2<T>& a, int32_t count) {
    T v[kUnits] = {};
    const int32_t n = std::clamp(count, 0, kUnits);
    if constexpr (std::is_same_v<T, float>) {
      if (reads_.list(std::span<float>(v, static_cast<std::size_t>(n))))
        for (int32_t k = 1; k <= n; ++k) a(i_, k) = v[k - 1];
    } else {
      if (reads_.int_list(std::span<int32_t>(v, static_cast<std::size_t>(n))))
        for (int32_t k = 1; k <= n; ++k) a(i_, k) = v[k - 1];
    }
  }
  // An integer code of the subbasin that must lie in low..high once read.
  void code(Array1<int32_t>& a, const char* what, int32_t low, int32_t high) {
    if (reads_.value(a(i_))) check_code(file_, what, a(i_), low, high);
  }
  // A list of `count` codes, each of which must lie in low..high.
  void codes(Array2<int32_t>& a, int32_t count, const char* what, int32_t low, int32_t high) {
    list(a, count);
    if (ended()) return;
    for (int32_t k = 1; k <= std::clamp(count, 0, kUnits); ++k)
      check_code(file_, what, a(i_, k), low, high);
  }
  void unused_list(int32_t count) {
    float v[kUnits];
    reads_.list(std::span<float>(v, static_cast<std::size_t>(std::clamp(count, 0, kUnits))));
  }
  // A count of stages or units, refused above the tables' room.
  void count(Array1<int32_t>& a, std::string_view what) {
    const int line = file_.line_number() + 1;
    reads_.value(a(i_));
    if (a(i_) > kUnits)
      fatal(file_.name(), line,
            std::string(what) + " " + std::to_string(a(i_)) + " is above " + std::to_string(kUnits));
    check_code(file_.name(), line, what, a(i_), 0, kUnits);
  }
  bool ended() const { return reads_.ended(); }

 private:
  InputFile& file_;
  TolerantReads reads_;
  int32_t i_;
};

// Line 3 of the retention-irrigation file: the urban land types whose HRUs get no pumped water,
// counted as the runs of characters other than blanks and commas in its first 200 columns.
void read_excluded_codes(PracticeReads& r) {
  InputFile& f = r.file();
  const int32_t i = r.subbasin();
  std::string line;
  f.require(f.text_line(line, 200), "the urban land-use codes (line 3)");
  int32_t n = 0;
  std::string codes[kExcludedCodes + 1];
  for (std::size_t p = 0; p < line.size();) {
    while (p < line.size() && (line[p] == ' ' || line[p] == ',' || line[p] == '\t')) ++p;
    if (p >= line.size()) break;
    std::size_t e = p;
    while (e < line.size() && line[e] != ' ' && line[e] != ',' && line[e] != '\t') ++e;
    if (n == kExcludedCodes)
      fatal(f.name(), f.line_number(),
            "more than " + std::to_string(kExcludedCodes) + " urban land-use codes");
    codes[n++] = line.substr(p, e - p);
    p = e;
  }
  sub_ri_excluded_type_count(i) = n;
  for (int32_t k = 1; k <= n; ++k) sub_ri_excluded_urban_types(i, k) = codes[k - 1].substr(0, 4);
}

}  // namespace

bool read_reach_weir_pond_file() {
  PracticeReads r;
  r.text();
  r.scalar(rch_weir_pond_flag);
  r.code(rch_weir_pond_start_month, "the start month", kLowestCode, 12);  // below 1: January
  r.scalar(rch_weir_pond_start_year);
  r.scalar(rch_weir_pond_evaporation_factor);
  r.scalar(rch_weir_pond_count);
  r.count(rch_weir_pond_stage_count, "stage count");
  r.scalar(rch_weir_pond_shape_factor);
  r.scalar(rch_weir_pond_overflow_weir_width);
  r.code(rch_weir_pond_outflow_method, "the outflow method", 0, 1);
  r.code(rch_weir_pond_equation_type, "the stage-discharge equation type", 0, 5);
  r.scalar(rch_weir_pond_equation_constant);
  r.scalar(rch_weir_pond_equation_exponent);
  r.scalar(rch_weir_pond_equation_coefficient_1);
  r.scalar(rch_weir_pond_equation_coefficient_2);
  r.scalar(rch_weir_pond_equation_coefficient_3);
  float unused = 0.0f;
  for (int k = 0; k < 3; ++k) r.value(unused);
  const int32_t n = rch_weir_pond_stage_count(r.subbasin());
  r.list(rch_weir_pond_stage_type, n);
  r.list(rch_weir_pond_stage_size_given_flag, n);
  r.list(rch_weir_pond_stage_width_ratio, n);
  r.list(rch_weir_pond_stage_top_height, n);
  r.list(rch_weir_pond_stage_diameter, n);
  r.list(rch_weir_pond_stage_height, n);
  r.list(rch_weir_pond_stage_design_flow, n);
  r.list(rch_weir_pond_stage_coefficient, n);
  r.unused_list(n);
  r.list(rch_weir_pond_stage_design_rain, n);
  return r.ended();
}

bool read_reach_pipe_pond_file() {
  PracticeReads r;
  r.text();
  r.scalar(rch_pipe_pond_flag);
  r.code(rch_pipe_pond_start_month, "the start month", kLowestCode, 12);  // below 1: January
  r.scalar(rch_pipe_pond_start_year);
  r.scalar(rch_pipe_pond_seepage_rate);
  r.scalar(rch_pipe_pond_evaporation_factor);
  r.scalar(rch_pipe_pond_settling_factor);
  r.scalar(rch_pipe_pond_particle_diameter);
  r.scalar(rch_pipe_pond_water_volume);
  r.scalar(rch_pipe_pond_sediment_concentration);
  r.scalar(rch_pipe_pond_equilibrium_sediment_concentration);
  r.scalar(rch_pipe_pond_dimensions_given_flag);
  r.scalar(rch_pipe_pond_permanent_volume);
  r.scalar(rch_pipe_pond_permanent_depth);
  r.scalar(rch_pipe_pond_side_slope);
  r.scalar(rch_pipe_pond_length_width_ratio);
  r.scalar(rch_pipe_pond_outflow_method);
  r.code(rch_pipe_pond_equation_type, "the stage-discharge equation type", 0, 5);
  r.scalar(rch_pipe_pond_equation_constant);
  r.scalar(rch_pipe_pond_equation_exponent);
  r.scalar(rch_pipe_pond_equation_coefficient_1);
  r.scalar(rch_pipe_pond_equation_coefficient_2);
  r.scalar(rch_pipe_pond_equation_coefficient_3);
  r.scalar(rch_pipe_pond_detention_depth);
  r.scalar(rch_pipe_pond_pipe_diameter);
  r.scalar(rch_pipe_pond_pipe_length);
  r.scalar(rch_pipe_pond_pipe_manning_n);
  r.scalar(rch_pipe_pond_entrance_loss);
  return r.ended();
}

bool read_retention_irrigation_file() {
  PracticeReads r;
  r.text();
  r.count(sub_ri_count, "retention-irrigation basin count");
  if (r.ended()) return true;
  read_excluded_codes(r);
  r.text();
  const int32_t m = sub_ri_count(r.subbasin());
  r.list(sub_ri_runoff_fraction, m);
  r.list(sub_ri_dimensions_given_flag, m);
  r.list(sub_ri_start_month, m);
  r.list(sub_ri_start_year, m);
  r.list(sub_ri_surface_area, m);
  r.list(sub_ri_volume, m);
  r.list(sub_ri_water_volume, m);
  r.list(sub_ri_seepage_rate, m);
  r.list(sub_ri_drawdown_hours, m);
  r.list(sub_ri_evaporation_factor, m);
  return r.ended();
}

bool read_sedimentation_filtration_file() {
  PracticeReads r;
  r.text();
  r.count(sub_sedfil_count, "sedimentation-filtration unit count");
  r.text();
  const int32_t m = sub_sedfil_count(r.subbasin());
  r.list(sub_sedfil_runoff_fraction, m);
  r.codes(sub_sedfil_type, m, "a unit type", 1, 3);
  r.list(sub_sedfil_dimensions_given_flag, m);
  r.list(sub_sedfil_filter_drain_flag, m);
  r.list(sub_sedfil_start_month, m);
  r.list(sub_sedfil_start_year, m);
  r.list(sub_sedfil_pond_area, m);
  r.list(sub_sedfil_pond_volume, m);
  r.list(sub_sedfil_pond_pipe_given_flag, m);
  r.list(sub_sedfil_pond_pipe_diameter, m);
  r.list(sub_sedfil_pond_water_volume, m);
  r.list(sub_sedfil_pond_weir_length, m);
  r.list(sub_sedfil_pond_seepage_rate, m);
  r.unused_list(m);
  r.list(sub_sedfil_pond_sediment_concentration, m);
  r.list(sub_sedfil_pond_equilibrium_sediment_concentration, m);
  r.list(sub_sedfil_filter_area, m);
  r.list(sub_sedfil_filter_effective_fraction, m);
  r.list(sub_sedfil_filter_pipe_given_flag, m);
  r.list(sub_sedfil_filter_pipe_diameter, m);
  r.list(sub_sedfil_filter_depth, m);
  r.unused_list(m);
  r.list(sub_sedfil_filter_conductivity, m);
  r.list(sub_sedfil_particle_diameter, m);
  r.list(sub_sedfil_grain_diameter, m);
  r.list(sub_sedfil_filter_max_ponding, m);
  r.list(sub_sedfil_filter_porosity, m);
  r.list(sub_sedfil_particle_density, m);
  r.list(sub_sedfil_attachment_efficiency, m);
  return r.ended();
}

}  // namespace velk
