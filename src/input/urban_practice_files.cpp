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

// Reads one subbasin's stormwater practice data from input slot 104 into the shared model tables,
// line by line in a fixed order. Each read function builds a PracticeReads, which ties the opened
// file to the subbasin in day_loop_index, and calls its helpers in the order of the file's lines,
// so the order of calls is the file format. A count read early sets the length of the lists that
// follow it. The functions return whether the end of the file was met. Many values may be left at
// zero, because the setup code completes them before the run.
constexpr int kPracticeKind = 104;
constexpr int kUnits = 10;       // stages of a pond, basins or units of a subbasin
// A 31st code on the line stops the reading before it is stored.
constexpr int kExcludedCodes = 30;

// The ranges of the practices' reals: lengths and depths (m or mm), areas, volumes, rates; a
// stage-discharge equation's constants may be negative.
constexpr AllowedRange kLength{0.0f, 1.0e5f};
constexpr AllowedRange kAreaOrVolume{0.0f, 1.0e8f};
constexpr AllowedRange kRate{0.0f, 1.0e4f};
constexpr AllowedRange kFactor = up_to(1.0e3f);
constexpr AllowedRange kEquationConstant{-1.0e6f, 1.0e6f};
constexpr AllowedRange kEquationExponent{-10.0f, 10.0f};
constexpr AllowedRange kConcentration{0.0f, 1.0e6f};  // mg/L
constexpr AllowedRange kDiameter{0.0f, 1.0e5f};
// Zero passes this range and the year range below; complete_start in the setup turns month 0 into
// 1 and year 0 into the first year.
constexpr AllowedRange kMonth{0.0f, 12.0f};
constexpr AllowedRange kYear{0.0f, 1.0e4f};

// A practice file in slot 104 and the subbasin it is read for.
class PracticeReads {
 public:
  // Members are initialised in their declared order and reads_ is built from file_, so file_ must
  // stay declared before it. The subbasin number is checked here because the helpers below index
  // the tables with i_ without a check of their own.
  PracticeReads() : file_(opened_input(FileKey{kPracticeKind})), reads_(file_), i_(day_loop_index) {
    check_object_number(file_.name(), "subbasin number", i_, sub_ri_count.extent());
  }
  InputFile& file() { return file_; }
  int32_t subbasin() const { return i_; }
  void text() { reads_.text(); }
  void value(float& out, const char* what, const AllowedRange& range) {
    reads_.value(out, what, range);
  }
  void scalar(Array1<int32_t>& a) { reads_.value(a(i_)); }
  // A real, which must lie in `range`.
  void scalar(Array1<float>& a, const char* what, const AllowedRange& range) {
    reads_.value(a(i_), what, range);
  }
  // A list of `count` values into a(i, 1..count); a line is consumed also when count is 0.
  void list(Array2<int32_t>& a, int32_t count) {
    // The line goes into a local buffer and reaches the table only after a successful read, so an
    // unreadable line leaves the row as it was. With count 3, v[0..2] land in columns 1 to 3 and
    // columns 4 to 10 stay untouched; a count of 12 would be cut to 10, the room of v.
    int32_t v[kUnits] = {};
    const int32_t n = std::clamp(count, 0, kUnits);
    if (reads_.int_list(std::span<int32_t>(v, static_cast<std::size_t>(n))))
      for (int32_t k = 1; k <= n; ++k) a(i_, k) = v[k - 1];
  }
  void list(Array2<float>& a, int32_t count, const char* what, const AllowedRange& range) {
    float v[kUnits] = {};
    const int32_t n = std::clamp(count, 0, kUnits);
    if (reads_.list(std::span<float>(v, static_cast<std::size_t>(n)), what, range))
      for (int32_t k = 1; k <= n; ++k) a(i_, k) = v[k - 1];
  }
  // An integer code of the subbasin that must lie in low..high once read.
  void code(Array1<int32_t>& a, const char* what, int32_t low, int32_t high) {
    // The check depends on a successful read: when the line holds no number, the old value stays
    // and is not checked.
    if (reads_.value(a(i_))) check_code(file_, what, a(i_), low, high);
  }
  // A list of `count` codes, each of which must lie in low..high.
  void codes(Array2<int32_t>& a, int32_t count, const char* what, int32_t low, int32_t high) {
    list(a, count);
    // Once the file has ended the row is not checked. After an unreadable line the check does run,
    // on the values the row already held.
    if (ended()) return;
    for (int32_t k = 1; k <= std::clamp(count, 0, kUnits); ++k)
      check_code(file_, what, a(i_, k), low, high);
  }
  // Consumes one line and drops its numbers, which keeps the lists after it on their own lines.
  void unused_list(int32_t count) {
    float v[kUnits];
    reads_.list(std::span<float>(v, static_cast<std::size_t>(std::clamp(count, 0, kUnits))),
                "an unused value", kUnusedValue);
  }
  // A count of stages or units, refused above the tables' room.
  void count(Array1<int32_t>& a, std::string_view what) {
    // Taken before the read, because reading moves the file on; the messages then name the line
    // that holds the count.
    const int line = file_.line_number() + 1;
    reads_.value(a(i_));
    // A count of 11 is refused here with its own message, while a negative one is left to
    // check_code. Both tests look at the stored value, even one kept after a failed read, since
    // callers use it as a list length.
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
  // This line bypasses the tolerant reads and is required, so the caller must test for the end of
  // the file first.
  f.require(f.text_line(line, 200), "the urban land-use codes (line 3)");
  int32_t n = 0;
  std::string codes[kExcludedCodes + 1];
  for (std::size_t p = 0; p < line.size();) {
    while (p < line.size() && (line[p] == ' ' || line[p] == ',' || line[p] == '\t')) ++p;
    // Trailing separators end the scan here without adding an empty code.
    if (p >= line.size()) break;
    std::size_t e = p;
    while (e < line.size() && line[e] != ' ' && line[e] != ',' && line[e] != '\t') ++e;
    if (n == kExcludedCodes)
      fatal(f.name(), f.line_number(),
            "more than " + std::to_string(kExcludedCodes) + " urban land-use codes");
    codes[n++] = line.substr(p, e - p);
    p = e;
  }
  // The table is written only after the whole line has been split. A line "AAAA, BBBBB" gives n =
  // 2 and the entries "AAAA" and "BBBB", since codes are cut to four characters. Entries past n
  // keep their old content, so the count must be used along with them.
  sub_ri_excluded_type_count(i) = n;
  for (int32_t k = 1; k <= n; ++k) sub_ri_excluded_urban_types(i, k) = codes[k - 1].substr(0, 4);
}

}  // namespace

bool read_reach_weir_pond_file() {
  PracticeReads r;
  r.text();
  r.scalar(rch_weir_pond_flag);
  r.code(rch_weir_pond_start_month, "the start month", kLowestCode, 12);  // below 1: January
  // The year takes no range check here; setup_weir_pond replaces one below 1001 with the current
  // year.
  r.scalar(rch_weir_pond_start_year);
  r.scalar(rch_weir_pond_evaporation_factor, "the evaporation factor", kFactor);
  r.scalar(rch_weir_pond_count);
  r.count(rch_weir_pond_stage_count, "stage count");
  r.scalar(rch_weir_pond_shape_factor, "the shape factor", kFactor);
  r.scalar(rch_weir_pond_overflow_weir_width, "the overflow weir width (m)", kLength);
  r.code(rch_weir_pond_outflow_method, "the outflow method", 0, 1);
  r.code(rch_weir_pond_equation_type, "the stage-discharge equation type", 0, 5);
  r.scalar(rch_weir_pond_equation_constant, "the equation constant", kEquationConstant);
  r.scalar(rch_weir_pond_equation_exponent, "the equation exponent", kEquationExponent);
  r.scalar(rch_weir_pond_equation_coefficient_1, "an equation coefficient", kEquationConstant);
  r.scalar(rch_weir_pond_equation_coefficient_2, "an equation coefficient", kEquationConstant);
  r.scalar(rch_weir_pond_equation_coefficient_3, "an equation coefficient", kEquationConstant);
  float unused = 0.0f;
  // These three numbers are dropped, but their lines must be read or the stage lists would start
  // three lines early.
  for (int k = 0; k < 3; ++k) r.value(unused, "an unused value", kUnusedValue);
  // The count is within 0..10 by now. With 0 stages each list below still takes up its line, and
  // the setup later raises the count to 1.
  const int32_t n = rch_weir_pond_stage_count(r.subbasin());
  r.list(rch_weir_pond_stage_type, n);
  r.list(rch_weir_pond_stage_size_given_flag, n);
  r.list(rch_weir_pond_stage_width_ratio, n, "a stage width ratio", kFactor);
  // Holds each stage's own depth at this point; setup_weir_pond later turns the row into totals
  // that include the stages above.
  r.list(rch_weir_pond_stage_top_height, n, "a stage top height (m)", kLength);
  r.list(rch_weir_pond_stage_diameter, n, "a stage diameter", kLength);
  r.list(rch_weir_pond_stage_height, n, "a stage height (m)", kLength);
  // A flow of 0 asks for a derived one, which the setup computes from the design rainfall on this
  // file's last line.
  r.list(rch_weir_pond_stage_design_flow, n, "a stage design flow", kAreaOrVolume);
  r.list(rch_weir_pond_stage_coefficient, n, "a stage coefficient", kFactor);
  r.unused_list(n);
  r.list(rch_weir_pond_stage_design_rain, n, "a stage design rainfall (mm)", kLength);
  return r.ended();
}

// Has one value per line and no lists, so a line too many or too few shifts the values after it
// into the wrong targets.
bool read_reach_pipe_pond_file() {
  PracticeReads r;
  r.text();
  r.scalar(rch_pipe_pond_flag);
  r.code(rch_pipe_pond_start_month, "the start month", kLowestCode, 12);  // below 1: January
  r.scalar(rch_pipe_pond_start_year);
  r.scalar(rch_pipe_pond_seepage_rate, "the seepage rate", kRate);
  r.scalar(rch_pipe_pond_evaporation_factor, "the evaporation factor", kFactor);
  r.scalar(rch_pipe_pond_settling_factor, "the settling factor", kFactor);
  r.scalar(rch_pipe_pond_particle_diameter, "the particle diameter", kDiameter);
  r.scalar(rch_pipe_pond_water_volume, "the initial water volume", kAreaOrVolume);
  r.scalar(rch_pipe_pond_sediment_concentration, "the sediment concentration (mg/L)", kConcentration);
  r.scalar(rch_pipe_pond_equilibrium_sediment_concentration, "the equilibrium sediment concentration (mg/L)", kConcentration);
  r.scalar(rch_pipe_pond_dimensions_given_flag);
  r.scalar(rch_pipe_pond_permanent_volume, "the permanent pool volume", kAreaOrVolume);
  r.scalar(rch_pipe_pond_permanent_depth, "the permanent pool depth", kLength);
  // The setup raises a slope below 3 to 3, and a length to width ratio below 2 to 2.
  r.scalar(rch_pipe_pond_side_slope, "the side slope", kFactor);
  r.scalar(rch_pipe_pond_length_width_ratio, "the length to width ratio", kFactor);
  r.scalar(rch_pipe_pond_outflow_method);
  r.code(rch_pipe_pond_equation_type, "the stage-discharge equation type", 0, 5);
  r.scalar(rch_pipe_pond_equation_constant, "the equation constant", kEquationConstant);
  r.scalar(rch_pipe_pond_equation_exponent, "the equation exponent", kEquationExponent);
  r.scalar(rch_pipe_pond_equation_coefficient_1, "an equation coefficient", kEquationConstant);
  r.scalar(rch_pipe_pond_equation_coefficient_2, "an equation coefficient", kEquationConstant);
  r.scalar(rch_pipe_pond_equation_coefficient_3, "an equation coefficient", kEquationConstant);
  r.scalar(rch_pipe_pond_detention_depth, "the detention depth", kLength);
  // A diameter of 0 is accepted here and becomes 0.1524 in setup_pipe_pond.
  r.scalar(rch_pipe_pond_pipe_diameter, "the pipe diameter", kLength);
  r.scalar(rch_pipe_pond_pipe_length, "the pipe length", kLength);
  r.scalar(rch_pipe_pond_pipe_manning_n, "the pipe's Manning's n", kFactor);
  r.scalar(rch_pipe_pond_entrance_loss, "the entrance loss coefficient", kFactor);
  return r.ended();
}

bool read_retention_irrigation_file() {
  PracticeReads r;
  r.text();
  r.count(sub_ri_count, "retention-irrigation basin count");
  // The land-use codes come next and are a required line, so a file that ends at the count has to
  // leave before them.
  if (r.ended()) return true;
  read_excluded_codes(r);
  r.text();
  const int32_t m = sub_ri_count(r.subbasin());
  r.list(sub_ri_runoff_fraction, m, "the share of the runoff taken in", kFraction);
  // This switch is held as a real, and the setup compares it with 0.0 to decide whether to size
  // the basin itself.
  r.list(sub_ri_dimensions_given_flag, m, "the dimensions switch", kBroughtIntoRange);
  r.list(sub_ri_start_month, m, "the first month", kMonth);
  r.list(sub_ri_start_year, m, "the first year", kYear);
  r.list(sub_ri_surface_area, m, "the surface area", kAreaOrVolume);
  r.list(sub_ri_volume, m, "the volume", kAreaOrVolume);
  r.list(sub_ri_water_volume, m, "the initial water volume", kAreaOrVolume);
  r.list(sub_ri_seepage_rate, m, "the seepage rate", kRate);
  r.list(sub_ri_drawdown_hours, m, "the drawdown time (h)", kRate);
  r.list(sub_ri_evaporation_factor, m, "the evaporation factor", kFactor);
  return r.ended();
}

bool read_sedimentation_filtration_file() {
  PracticeReads r;
  r.text();
  r.count(sub_sedfil_count, "sedimentation-filtration unit count");
  r.text();
  const int32_t m = sub_sedfil_count(r.subbasin());
  r.list(sub_sedfil_runoff_fraction, m, "the share of the runoff taken in", kFraction);
  // The setup sizes by this code: 1 has a pond and a filter, 2 a filter alone, 3 a pond alone.
  r.codes(sub_sedfil_type, m, "a unit type", 1, 3);
  r.list(sub_sedfil_dimensions_given_flag, m);
  r.list(sub_sedfil_filter_drain_flag, m);
  r.list(sub_sedfil_start_month, m, "the first month", kMonth);
  r.list(sub_sedfil_start_year, m, "the first year", kYear);
  r.list(sub_sedfil_pond_area, m, "the pond area", kAreaOrVolume);
  r.list(sub_sedfil_pond_volume, m, "the pond volume", kAreaOrVolume);
  r.list(sub_sedfil_pond_pipe_given_flag, m);
  r.list(sub_sedfil_pond_pipe_diameter, m, "the pond pipe diameter", kLength);
  r.list(sub_sedfil_pond_water_volume, m, "the initial pond water volume", kAreaOrVolume);
  r.list(sub_sedfil_pond_weir_length, m, "the pond weir length", kLength);
  r.list(sub_sedfil_pond_seepage_rate, m, "the pond seepage rate", kRate);
  // Dropping this call would move the sediment concentrations and the lists after them up by one
  // line.
  r.unused_list(m);
  r.list(sub_sedfil_pond_sediment_concentration, m, "the pond sediment concentration (mg/L)", kConcentration);
  r.list(sub_sedfil_pond_equilibrium_sediment_concentration, m, "the equilibrium sediment concentration (mg/L)", kConcentration);
  r.list(sub_sedfil_filter_area, m, "the filter area", kAreaOrVolume);
  // Not final: the setup forces type 1 to 1.0 and turns a 0 of the other types into 0.85.
  r.list(sub_sedfil_filter_effective_fraction, m, "the effective share of the filter", kFraction);
  r.list(sub_sedfil_filter_pipe_given_flag, m);
  // Takes effect only when the flag on the line before is not 0; otherwise the setup derives the
  // diameter from the filter area.
  r.list(sub_sedfil_filter_pipe_diameter, m, "the filter pipe diameter", kLength);
  r.list(sub_sedfil_filter_depth, m, "the filter depth", kLength);
  r.unused_list(m);
  r.list(sub_sedfil_filter_conductivity, m, "the filter conductivity", kRate);
  r.list(sub_sedfil_particle_diameter, m, "the particle diameter", kDiameter);
  r.list(sub_sedfil_grain_diameter, m, "the filter grain diameter", kDiameter);
  r.list(sub_sedfil_filter_max_ponding, m, "the largest ponding depth", kLength);
  r.list(sub_sedfil_filter_porosity, m, "the filter porosity", kFraction);
  r.list(sub_sedfil_particle_density, m, "the particle density", kDiameter);
  r.list(sub_sedfil_attachment_efficiency, m, "the attachment efficiency", kFraction);
  return r.ended();
}

}  // namespace velk
