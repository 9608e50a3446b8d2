// Plant database: growth constants of every land cover by plant number, and the S-curves of
// leaf area, CO2 response and nutrient fractions fitted from them.
#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "input/code_checks.hpp"
#include "input/input.hpp"
#include "input/read_helpers.hpp"
#include "model_state/model_state.hpp"
#include "numerics/numerics.hpp"
#include "platform/fatal_error.hpp"
#include "platform/file_registry.hpp"

namespace velk {

namespace {

// One record of five lines as read; values a line leaves out stay 0.
struct PlantRecord {
  int32_t number = 0;
  FixedText<4> code;
  int32_t plant_class = 0;
  float growth[10] = {};     // line 2
  float nutrients[10] = {};  // line 3
  float stress[10] = {};     // line 4
  float tree[7] = {};        // line 5, fields 1 and 3-7
  int32_t years_to_maturity = 0;  // line 5, field 2
  int lines[4] = {};              // where lines 2 to 5 stood in the file
};

// The next line holding something other than blanks (free-format lines skip empty ones).
bool next_filled_line(InputFile& f, std::string_view& line) {
  while (f.raw_line(line) == ReadStatus::Ok) {
    if (line.find_first_not_of(" \t\r") != std::string_view::npos) return true;
  }
  return false;
}

// The name of a value in the range message: "plant 3: the harvest index".
std::string value_name(int32_t plant, const char* what) {
  return "plant " + std::to_string(plant) + ": " + what;
}

// The name of a value that cannot be read: "the harvest index of plant 3".
std::string refusal_name(int32_t plant, const char* what) {
  return std::string(what) + " of plant " + std::to_string(plant);
}

// Ends the run naming `line` of `f`: `token` stands where the layout has `what`.
[[noreturn]] void refuse_token(const InputFile& f, int line, std::string_view token,
                               const std::string& what) {
  fatal(f.name(), line, "cannot read " + what + ": \"" + std::string(token) + "\" is not a number");
}

// Line 1: plant number, 4-character code (a longer word is cut), class; a line that ends
// early leaves the rest 0 and blank.
void parse_identity(const InputFile& f, int at, std::string_view line, PlantRecord& r) {
  std::string_view token;
  if (!next_free_token(line, token)) return;
  if (parse_int(token, r.number) != ReadStatus::Ok) refuse_token(f, at, token, "the plant number");
  if (!next_free_token(line, token)) return;
  r.code.assign(token);
  if (next_free_token(line, token) && parse_int(token, r.plant_class) != ReadStatus::Ok)
    refuse_token(f, at, token, refusal_name(r.number, "the plant class"));
}

// Allowed ranges of the values of lines 2 to 5, in their order on the line.
struct PlantRange {
  const char* what;
  AllowedRange range;
};
constexpr AllowedRange magnitude{-1.0e6f, 1.0e6f};
constexpr AllowedRange temperature{-100.0f, 100.0f};
constexpr PlantRange growth_ranges[10] = {
    {"the radiation use efficiency", {0.0f, 1000.0f}}, {"the harvest index", {0.0f, 10.0f}},
    {"the largest leaf area index", magnitude},        {"the first leaf area point's season share", kFraction},
    {"the first leaf area point's share", kFraction},   {"the second leaf area point's season share", kFraction},
    {"the second leaf area point's share", kFraction},  {"the season share of leaf decline", {0.0f, 10.0f}},
    {"the largest canopy height (m)", {0.0f, 1000.0f}}, {"the largest root depth (m)", {0.0f, 1000.0f}}};
constexpr PlantRange nutrient_ranges[10] = {
    {"the optimal temperature", temperature},       {"the base temperature", temperature},
    {"the nitrogen fraction of the yield", kFraction}, {"the phosphorus fraction of the yield", kFraction},
    {"the nitrogen fraction at emergence", kFraction}, {"the nitrogen fraction at half maturity", kFraction},
    {"the nitrogen fraction at maturity", kFraction},  {"the phosphorus fraction at emergence", kFraction},
    {"the phosphorus fraction at half maturity", kFraction}, {"the phosphorus fraction at maturity", kFraction}};
constexpr PlantRange stress_ranges[10] = {
    {"the lowest harvest index", {0.0f, 10.0f}},        {"the lowest USLE C factor", kFraction},
    {"the largest leaf conductance", {0.0f, 1000.0f}},  {"the vapour pressure deficit point", magnitude},
    {"the conductance share at that deficit", magnitude}, {"the efficiency decline rate", {0.0f, 1000.0f}},
    {"the high CO2 concentration", {0.0f, 1.0e5f}},     {"the efficiency at high CO2", {0.0f, 1.0e5f}},
    {"the residue decomposition rate", up_to(1.0f)},    {"the lowest leaf area index", {0.0f, 100.0f}}};
constexpr PlantRange tree_ranges[7] = {
    {"the residue share at dormancy", up_to(1.0f)},     {"", magnitude},
    {"the largest tree biomass (t/ha)", {0.0f, 1.0e6f}}, {"the light extinction coefficient", up_to(100.0f)},
    {"the biomass share at dormancy", up_to(1.0f)},     {"the root share at emergence", up_to(1.0f)},
    {"the root share at maturity", up_to(1.0f)}};


// Up to out.size() numbers of a free-format line, each in its range; a line that ends early
// leaves the rest 0, and a token that is not a number ends the run.
void parse_line_values(const InputFile& f, std::string_view line, std::span<float> out,
                       std::span<const PlantRange> ranges, int32_t plant) {
  std::string_view token;
  for (std::size_t k = 0; k < out.size() && next_free_token(line, token); ++k) {
    if (f.real_token(token, out[k], ranges[k].range, value_name(plant, ranges[k].what)) !=
        ReadStatus::Ok)
      refuse_token(f, f.line_of(token), token, refusal_name(plant, ranges[k].what));
  }
}

// Line 5 in fixed columns, reals with 3 implied decimals.
void parse_tree_line(const InputFile& f, std::string_view line, PlantRecord& r) {
  auto real = [&](int column, int k) {
    if (f.real_field(line, column, 8, 3, r.tree[k], tree_ranges[k].range,
                     value_name(r.number, tree_ranges[k].what)) != ReadStatus::Ok)
      f.refuse_field(line, column, 8, refusal_name(r.number, tree_ranges[k].what));
  };
  real(1, 0);
  if (fixed_int(line, 9, 5, r.years_to_maturity) != ReadStatus::Ok)
    f.refuse_field(line, 9, 5, refusal_name(r.number, "the years to maturity"));
  for (int k = 2; k < 7; ++k) real(14 + 8 * (k - 2), k);
}

// False at the end of the file, which drops a record not read to its fifth line.
bool read_record(InputFile& f, PlantRecord& r, int& first_line) {
  std::string_view line;
  if (!next_filled_line(f, line)) return false;
  first_line = f.line_number();
  parse_identity(f, first_line, line, r);
  const bool stored = r.number > 0;  // a record numbered 0 or below ends the reading unread
  int k = 0;
  const std::pair<float*, const PlantRange*> rows[] = {
      {r.growth, growth_ranges}, {r.nutrients, nutrient_ranges}, {r.stress, stress_ranges}};
  for (const auto& [values, ranges] : rows) {
    if (!next_filled_line(f, line)) return false;
    r.lines[k++] = f.line_number();
    if (stored)
      parse_line_values(f, line, std::span<float>(values, 10), std::span<const PlantRange>(ranges, 10),
                        r.number);
  }
  if (f.raw_line(line) != ReadStatus::Ok) return false;
  r.lines[3] = f.line_number();
  if (stored) parse_tree_line(f, line, r);
  return true;
}

// The stage fractions must fall: stage 2 at least 0.0001 below stage 1, else moved there;
// then stage 3 is cut to 0.75 of itself once when it is not 0.0001 below stage 2.
void make_fractions_fall(float& f1, float& f2, float& f3) {
  if (f1 - f2 < 0.0001f) f2 = f1 - 0.0001f;
  if (f2 - f3 < 0.0001f) f3 = 0.75f * f3;
}

class CurveFit {
 public:
  CurveFit(const InputFile& f, int line, int32_t plant) : file_(f), line_(line), plant_(plant) {}
  // Fits through (x1, y1) and (x2, y2); points that admit no curve end the run.
  void operator()(const char* curve, float x1, float y1, float x2, float y2, float& c1,
                  float& c2) const {
    fit_s_curve_coefficients(y1, y2, x1, x2, c1, c2);
    if (!std::isfinite(c1) || !std::isfinite(c2)) {
      fatal(file_.name(), line_,
            "plant " + std::to_string(plant_) + ": no " + curve +
                " curve passes through its two points (each needs 0 < x, 0 < y < 1, and x1 and "
                "x2 must differ)");
    }
  }

 private:
  const InputFile& file_;
  int line_;
  int32_t plant_;
};

void store_record(const InputFile& f, const PlantRecord& r, int line) {
  const int32_t i = r.number;
  plant_db_code(i) = r.code;
  plant_db_class(i) = r.plant_class;
  plant_db_radiation_use_efficiency(i) = r.growth[0];
  plant_db_harvest_index(i) = r.growth[1];
  plant_db_max_leaf_area_index(i) = std::clamp(r.growth[2], 0.0f, 13.0f);
  plant_db_leaf_decline_fraction(i) = r.growth[7];
  plant_db_max_canopy_height(i) = r.growth[8];
  plant_db_max_root_depth(i) = r.growth[9];
  plant_db_optimal_temperature(i) = r.nutrients[0];
  plant_db_base_temperature(i) = r.nutrients[1];
  plant_db_yield_nitrogen_fraction(i) = r.nutrients[2];
  plant_db_yield_phosphorus_fraction(i) = r.nutrients[3];
  for (int k = 1; k <= 3; ++k) {
    plant_db_nitrogen_fractions(k, i) = r.nutrients[3 + k];
    plant_db_phosphorus_fractions(k, i) = r.nutrients[6 + k];
  }
  plant_db_min_harvest_index(i) = r.stress[0];
  plant_db_max_leaf_conductance(i) = r.stress[2];
  plant_db_efficiency_decline_rate(i) = r.stress[5];
  plant_db_residue_decomposition_rate(i) =
      r.stress[8] < 0.000001f ? basin_residue_decomposition_rate : r.stress[8];
  plant_db_min_leaf_area_index(i) = r.stress[9];
  plant_db_tree_dormancy_residue_fraction(i) = r.tree[0];
  plant_db_years_to_maturity(i) = r.years_to_maturity;
  plant_db_max_tree_biomass(i) = r.tree[2] * 1000.0f;
  plant_db_light_extinction_coef(i) = r.tree[3] < 0.000001f ? 0.65f : r.tree[3];
  plant_db_dormancy_residue_fraction(i) = r.tree[4] <= 0.000001f ? 1.0f : r.tree[4];
  plant_db_root_fraction_at_emergence(i) = r.tree[5] <= 0.0f ? 0.4f : r.tree[5];
  plant_db_root_fraction_at_maturity(i) = r.tree[6] <= 0.0f ? 0.2f : r.tree[6];

  // Derived values: only for a growing cover that is not water (a repeated number starts afresh).
  for (Array1<float>* derived :
       {&plant_db_leaf_area_curve_coef1, &plant_db_leaf_area_curve_coef2, &plant_db_co2_curve_coef1,
        &plant_db_co2_curve_coef2, &plant_db_nitrogen_curve_coef1, &plant_db_nitrogen_curve_coef2,
        &plant_db_phosphorus_curve_coef1, &plant_db_phosphorus_curve_coef2, &plant_db_log_min_usle_c,
        &plant_db_conductance_decline_rate}) {
    (*derived)(i) = 0.0f;
  }
  if (r.growth[0] <= 0.0f || r.code == FixedText<4>("WATR")) return;
  const CurveFit fit(f, line, i);
  fit("leaf area", r.growth[3], r.growth[4], r.growth[5], r.growth[6],
      plant_db_leaf_area_curve_coef1(i), plant_db_leaf_area_curve_coef2(i));
  const float high_co2 = r.stress[6] == 330.0f ? 660.0f : r.stress[6];
  fit("CO2", 330.0f, r.growth[0] * 0.01f, high_co2, r.stress[7] * 0.01f, plant_db_co2_curve_coef1(i),
      plant_db_co2_curve_coef2(i));
  struct Nutrient {
    const char* name;
    Array2<float>& fractions;
    Array1<float>& coef1;
    Array1<float>& coef2;
  };
  for (const Nutrient& n :
       {Nutrient{"nitrogen", plant_db_nitrogen_fractions, plant_db_nitrogen_curve_coef1,
                 plant_db_nitrogen_curve_coef2},
        Nutrient{"phosphorus", plant_db_phosphorus_fractions, plant_db_phosphorus_curve_coef1,
                 plant_db_phosphorus_curve_coef2}}) {
    float& f1 = n.fractions(1, i);
    float& f2 = n.fractions(2, i);
    float& f3 = n.fractions(3, i);
    make_fractions_fall(f1, f2, f3);
    fit(n.name, 0.5f, 1.0f - (f2 - f3) / (f1 - f3), 1.0f, 1.0f - 0.00001f / (f1 - f3), n.coef1(i),
        n.coef2(i));
  }
  float min_c = std::clamp(r.stress[1], 0.0f, 1.0f);
  if (min_c < 0.0001f) min_c = 0.001f;
  plant_db_log_min_usle_c(i) = std::log(min_c);
  plant_db_conductance_decline_rate(i) = (1.0f - r.stress[4]) / (r.stress[3] - 1.0f);
  if (!std::isfinite(plant_db_conductance_decline_rate(i))) {
    fatal(f.name(), line,
          "plant " + std::to_string(i) +
              ": the vapour-pressure deficit of the second leaf-conductance point must not be 1");
  }
}

}  // namespace

void read_plant_database() {
  InputFile* opened = find_input(FileKey{104});
  if (opened == nullptr) return;
  InputFile& f = *opened;
  const int32_t capacity = std::min(plant_db_code.upper(), plant_db_class.upper());
  for (;;) {  // each pass consumes at least one line, so the end of the file ends the loop
    PlantRecord r;
    int line = 0;
    if (!read_record(f, r, line) || r.number < 0) break;
    if (!accept_record_number(f, line, r.number, capacity, "plant")) break;
    check_code(f.name(), line, "plant " + std::to_string(r.number) + ": the plant class",
               r.plant_class, 1, 7);
    store_record(f, r, line);
  }
  close_file(FileKey{104});
}

}  // namespace velk
