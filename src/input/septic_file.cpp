// Septic system file: the system's type, state and biozone parameters for one HRU, with the
// daily effluent depth from the septic database.
#include <string>

#include "input/code_checks.hpp"
#include "input/input.hpp"
#include "input/read_helpers.hpp"
#include "model_state/model_state.hpp"
#include "platform/platform.hpp"

namespace velk {

namespace {

constexpr int septic_kind = 172;

// A biozone parameter with its default: at or below 1e-6 (after scaling) it takes the default.
struct BiozoneValue {
  Array1<float>* value;
  float scale;
  float default_value;
};
const BiozoneValue biozone_values[] = {
    {&hru_septic_biozone_depth, 1.0f, 500.0f},
    {&hru_septic_biozone_thickness, 1.0f, 20.0f},
    {&hru_septic_biomass_density, 1.0f, 1000.0f},
    {&hru_septic_bod_decay_rate, 1.0f, 9.33f},
    {&hru_septic_bod_to_biomass, 1.0f, 0.42f},
    {&hru_septic_clogging_coefficient, 1.0f, 30.0f},
    {&hru_septic_clogging_exponent, 1.0f, 0.7f},
    {&hru_septic_coliform_decay_rate, 1.0f, 0.11f},
    {&hru_septic_plaque_coefficient, 1.0f, 0.1f},
    {&hru_septic_mortality_rate, 0.01f, 0.025f},
    {&hru_septic_respiration_rate, 0.01f, 0.0156f},
    {&hru_septic_sloughing_coefficient, 0.001f, 4e-8f},
    {&hru_septic_sloughing_exponent, 1.0f, 1.5f},
    {&hru_septic_nitrification_rate, 0.01f, 0.086f},
    {&hru_septic_denitrification_rate, 0.01f, 0.00432f},
};

// Lines 2 to 28 in order: an integer or a real target each, a real with its allowed range
// (the biozone values with a default take it at or below 0).
struct SepticLine {
  Array1<int32_t>* integer;
  Array1<float>* real;
  const char* what = nullptr;
  AllowedRange range = kUnusedValue;
};
// The biozone coefficients and rates: a large value clogs the biozone or uses up its biomass
// sooner, and the day stays finite (a clogging coefficient of 3000 runs), so only values that
// would overflow the day's products are refused.
constexpr AllowedRange biozone_rate = up_to(1.0e6f);
const SepticLine septic_lines[27] = {
    {&hru_septic_type, nullptr},
    {&hru_septic_start_year, nullptr},
    {&hru_septic_status, nullptr},
    {nullptr, &hru_septic_capacity, "the persons served", {0.0f, 1.0e6f}},
    {nullptr, &hru_septic_drainfield_area, "the drain-field area (m2)", {0.0f, 1.0e8f}},
    {&hru_septic_failure_duration, nullptr},
    {nullptr, &hru_septic_biozone_depth, "the depth to the biozone (mm)", up_to(1.0e5f)},
    {nullptr, &hru_septic_biozone_thickness, "the biozone thickness (mm)", up_to(1.0e5f)},
    {&hru_septic_line10_value, nullptr},
    {&hru_septic_line11_value, nullptr},
    {nullptr, &hru_septic_biomass_density, "the biomass density", up_to(1.0e6f)},
    {nullptr, &hru_septic_bod_decay_rate, "the BOD decay rate", biozone_rate},
    {nullptr, &hru_septic_bod_to_biomass, "the BOD to biomass conversion", biozone_rate},
    {nullptr, &hru_septic_clogging_coefficient, "the clogging coefficient", biozone_rate},
    {nullptr, &hru_septic_clogging_exponent, "the clogging exponent", up_to(10.0f)},
    {nullptr, &hru_septic_coliform_decay_rate, "the coliform decay rate", biozone_rate},
    {nullptr, &hru_septic_plaque_coefficient, "the plaque coefficient", biozone_rate},
    {nullptr, &hru_septic_mortality_rate, "the mortality rate", biozone_rate},
    {nullptr, &hru_septic_respiration_rate, "the respiration rate", biozone_rate},
    {nullptr, &hru_septic_sloughing_coefficient, "the sloughing coefficient", biozone_rate},
    {nullptr, &hru_septic_sloughing_exponent, "the sloughing exponent", up_to(10.0f)},
    {nullptr, &hru_septic_nitrification_rate, "the nitrification rate", biozone_rate},
    {nullptr, &hru_septic_denitrification_rate, "the denitrification rate", biozone_rate},
    {nullptr, &hru_septic_p_sorption_coefficient, "the phosphorus sorption coefficient",
     {0.0f, 1.0e6f}},
    {nullptr, &hru_septic_p_sorption_max, "the largest phosphorus sorption", {0.0f, 1.0e6f}},
    {nullptr, &hru_septic_solution_p_slope, "the solution phosphorus slope", {-1.0e6f, 1.0e6f}},
    {nullptr, &hru_septic_solution_p_intercept, "the solution phosphorus intercept",
     {-1.0e6f, 1.0e6f}},
};

}  // namespace

void read_septic_file() {
  InputFile& f = reader_input(septic_kind, "septic file");
  const int j = current_hru;
  std::string title;
  f.require(f.text_line(title), "the title (line 1)");
  for (const SepticLine& line : septic_lines) {
    const ReadStatus s = line.integer ? f.value((*line.integer)(j))
                                      : f.value((*line.real)(j), line.range, line.what);
    if (s == ReadStatus::End) break;
    f.require(s, "a septic value");
    if (line.integer == &hru_septic_status)
      check_code(f, "the septic system status", hru_septic_status(j), {0, 1, 2});
    if (line.integer == &hru_septic_failure_duration)
      check_code(f, "the days a failing system stays failed", hru_septic_failure_duration(j), 0,
                 kHighestCode);
  }

  // A system that runs needs a type of the septic database and a drain field to spread on.
  const int type = hru_septic_type(j);
  const bool system = hru_septic_status(j) != 0;
  check_database_record(f, 2, "septic system type", "septic", type, system ? 1 : 0,
                        septic_db_code, septic_db_dim);
  if (hru_septic_drainfield_area(j) > 0.0f)
    hru_septic_effluent_depth(j) =
        septic_db_flow(type) * hru_septic_capacity(j) / hru_septic_drainfield_area(j) * 1000.0f;
  else if (system)
    fatal(f.name(), 6, "the drain-field area of a septic system must be above 0");
  else
    hru_septic_effluent_depth(j) = 0.0f;

  if (hru_septic_start_year(j) == 0) hru_septic_start_year(j) = current_year;
  for (const BiozoneValue& b : biozone_values) {
    float& v = (*b.value)(j);
    v *= b.scale;
    if (v <= 1e-6f) v = b.default_value;
  }
  close_file(FileKey{septic_kind});
}

}  // namespace velk
