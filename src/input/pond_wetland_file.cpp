// Pond and wetland file of a subbasin: the pond and wetland that every HRU of the subbasin may
// carry, copied to each of them, and the names of the subbasin's urban practice files, which are
// read next under the sub-daily routing option.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "input/code_checks.hpp"
#include "input/input.hpp"
#include "input/read_helpers.hpp"
#include "model_state/model_state.hpp"

namespace velk {

namespace {

constexpr int pond_kind = 104;

// The file's values as read (all 0 when not given), before they go to the HRUs.
struct Impoundment {
  float fraction = 0.0f;
  float lower_area = 0.0f, lower_volume = 0.0f;  // principal spillway / normal level
  float upper_area = 0.0f, upper_volume = 0.0f;  // emergency spillway / maximum level
  float volume = 0.0f;
  float sediment = 0.0f, equilibrium_sediment = 0.0f;
  float bottom_conductivity = 0.0f;
  float p_settling[2] = {}, n_settling[2] = {};  // in and outside the mid-year season
  float chlorophyll = 0.0f, secchi = 0.0f;
  float no3 = 0.0f, solp = 0.0f, orgn = 0.0f, orgp = 0.0f;
};

struct PondFile {
  Impoundment pond, wetland;
  int32_t flood_end_month = 0, flood_start_month = 0, target_days = 0;
  int32_t season_start_month = 0, season_end_month = 0;
  float settling_velocity = 0.0f;
  float pond_evaporation = 0.0f, wetland_evaporation = 0.0f;
};

// Reads until the file ends; a line that holds only its label keeps the value's 0, and text
// where a number belongs ends the run naming the line.
class PondReads {
 public:
  explicit PondReads(InputFile& file) : f_(file) {}
  bool ended() const { return ended_; }

  // A real, which must lie in `range`.
  void value(float& out, const char* what, const AllowedRange& range) {
    take(f_.value(out, range, what), what);
  }
  // An integer that must lie in low..high once read.
  void code(int32_t& out, const char* what, int32_t low, int32_t high) {
    if (take(f_.value(out), what)) check_code(f_, what, out, low, high);
  }
  // A share of the HRU's area (0..1): more than the whole area, or less than none, would turn the
  // HRU's yields negative.
  void fraction(float& out, const char* what) { value(out, what, kFraction); }
  // A title or heading: exactly one line, empty or not.
  void line(std::string& out) {
    if (!ended_ && f_.text_line(out, 80) == ReadStatus::End) ended_ = true;
  }
  // A label: the next line that holds any text.
  void label() {
    std::string word;
    if (!ended_ && f_.word(word) == ReadStatus::End) ended_ = true;
  }
  // A file name in columns 1-13 of the next line, used as written; `line` is where it stood.
  void name(FixedText<13>& out, int& line) {
    std::string text;
    if (ended_) return;
    if (f_.name_field(text) == ReadStatus::End) {
      ended_ = true;
      return;
    }
    out = text;
    line = f_.line_number();
  }
  // The optional particle-size line: blank or the label "Inputs used in" passes; otherwise its
  // first value is the median diameter (micrometres) of the pond sediment.
  void particle_size(float& settling_velocity) {
    std::string text;
    line(text);
    if (ended_) return;
    std::string_view kept(text);
    while (!kept.empty() && kept.back() == ' ') kept.remove_suffix(1);
    if (kept.empty() || kept == "Inputs used in") return;
    f_.backspace();
    float diameter = 0.0f;
    constexpr const char* what = "the median particle diameter (micrometres)";
    if (take(f_.value(diameter, up_to(1.0e5f), what), what))
      settling_velocity = 9864.0f * (diameter / 1000.0f) * (diameter / 1000.0f);
  }

 private:
  // True when a value was stored.
  bool take(ReadStatus status, const char* what) {
    if (ended_) return false;
    if (status == ReadStatus::End) ended_ = true;
    if (status == ReadStatus::Bad && !f_.blank_field()) f_.require(status, what);
    return status == ReadStatus::Ok;
  }
  InputFile& f_;
  bool ended_ = false;
};

// The ranges of the impoundment values: areas (ha) and volumes (10^4 m3) at or below 0 are
// derived from the others; the initial volume, the concentrations and the rates are amounts.
constexpr AllowedRange kArea = up_to(1.0e7f);
constexpr AllowedRange kVolume = up_to(1.0e8f);
constexpr AllowedRange kInitialVolume{0.0f, 1.0e8f};
constexpr AllowedRange kSediment{0.0f, 1.0e6f};       // mg/L
constexpr AllowedRange kConductivity{0.0f, 1.0e4f};   // mm/h
constexpr AllowedRange kSettling{0.0f, 1.0e4f};       // m/year
constexpr AllowedRange kLakeCoefficient = up_to(1.0e3f);
constexpr AllowedRange kNutrient{0.0f, 1.0e6f};       // mg/L

// Lines 3-11 or 29-37: fraction, the two levels, initial volume, sediment, bottom conductivity.
void read_dimensions(PondReads& r, Impoundment& p, const char* what) {
  r.fraction(p.fraction, what);
  r.value(p.lower_area, "the surface area at the lower level (ha)", kArea);
  r.value(p.lower_volume, "the volume at the lower level (10^4 m3)", kVolume);
  r.value(p.upper_area, "the surface area at the upper level (ha)", kArea);
  r.value(p.upper_volume, "the volume at the upper level (10^4 m3)", kVolume);
  r.value(p.volume, "the initial volume (10^4 m3)", kInitialVolume);
  r.value(p.sediment, "the initial sediment concentration (mg/L)", kSediment);
  r.value(p.equilibrium_sediment, "the equilibrium sediment concentration (mg/L)", kSediment);
  r.value(p.bottom_conductivity, "the bottom hydraulic conductivity (mm/h)", kConductivity);
}

// Lines 15-24 or 38-47: settling rates, the chlorophyll-a and Secchi coefficients, nutrients.
void read_quality(PondReads& r, Impoundment& p) {
  for (float* v : {&p.p_settling[0], &p.p_settling[1], &p.n_settling[0], &p.n_settling[1]})
    r.value(*v, "a settling rate (m/year)", kSettling);
  r.value(p.chlorophyll, "the chlorophyll-a coefficient", kLakeCoefficient);
  r.value(p.secchi, "the Secchi depth coefficient", kLakeCoefficient);
  for (float* v : {&p.no3, &p.solp, &p.orgn, &p.orgp})
    r.value(*v, "an initial nutrient concentration (mg/L)", kNutrient);
}

// The replacement and unit rules that hold for the pond and the wetland alike, with the initial
// volume already limited: rates per day, coefficients, and concentrations (mg/L) into masses
// (kg) of the initial volume (10^4 m3).
void complete(Impoundment& p) {
  if (p.chlorophyll <= 0.0f) p.chlorophyll = 1.0f;
  if (p.secchi <= 0.0f) p.secchi = 1.0f;
  for (float* rate : {&p.p_settling[0], &p.p_settling[1], &p.n_settling[0], &p.n_settling[1]})
    *rate /= 365.0f;
  for (float* mass : {&p.no3, &p.solp, &p.orgn, &p.orgp}) *mass = *mass * 10.0f * p.volume;
}

// HRU j's elements of the per-HRU arrays of one kind of impoundment.
struct ImpoundmentTargets {
  float* fraction;
  float* lower_area;
  float* lower_volume;
  float* upper_area;
  float* upper_volume;
  float* volume;
  float* sediment;
  float* equilibrium_sediment;
  float* bottom_conductivity;
  float* p_settling[2];  // in and outside the mid-year season
  float* n_settling[2];
  float* chlorophyll;
  float* secchi;
  float* no3;
  float* solp;
  float* orgn;
  float* orgp;
};

void store(const Impoundment& p, const ImpoundmentTargets& a) {
  *a.fraction = p.fraction;
  *a.lower_area = p.lower_area;
  *a.lower_volume = p.lower_volume;
  *a.upper_area = p.upper_area;
  *a.upper_volume = p.upper_volume;
  *a.volume = p.volume;
  *a.sediment = p.sediment;
  *a.equilibrium_sediment = p.equilibrium_sediment;
  *a.bottom_conductivity = p.bottom_conductivity;
  for (int k = 0; k < 2; ++k) {
    *a.p_settling[k] = p.p_settling[k];
    *a.n_settling[k] = p.n_settling[k];
  }
  *a.chlorophyll = p.chlorophyll;
  *a.secchi = p.secchi;
  *a.no3 = p.no3;
  *a.solp = p.solp;
  *a.orgn = p.orgn;
  *a.orgp = p.orgp;
}

void store_hru(const PondFile& v, int32_t j) {
  const ImpoundmentTargets pond{
      &pnd_fraction(j), &pnd_principal_area(j), &pnd_principal_volume(j),
      &pnd_emergency_area(j), &pnd_emergency_volume(j), &pnd_volume(j), &pnd_sed_conc(j),
      &pnd_sed_equilibrium_conc(j), &pnd_bottom_conductivity(j),
      {&pnd_phosphorus_settling_rate(1, j), &pnd_phosphorus_settling_rate(2, j)},
      {&pnd_nitrogen_settling_rate(1, j), &pnd_nitrogen_settling_rate(2, j)},
      &pnd_chlorophyll_coef(j), &pnd_secchi_coef(j), &pnd_no3_surface(j), &pnd_solp_surface(j),
      &pnd_orgn(j), &pnd_orgp(j)};
  const ImpoundmentTargets wetland{
      &wet_fraction(j), &wet_normal_area(j), &wet_normal_volume(j), &wet_max_area(j),
      &wet_max_volume(j), &wet_volume(j), &wet_sed_conc(j), &wet_sed_equilibrium_conc(j),
      &wet_bottom_conductivity(j),
      {&wet_phosphorus_settling_rate(1, j), &wet_phosphorus_settling_rate(2, j)},
      {&wet_nitrogen_settling_rate(1, j), &wet_nitrogen_settling_rate(2, j)},
      &wet_chlorophyll_coef(j), &wet_secchi_coef(j), &wet_no3_surface(j), &wet_solp_surface(j),
      &wet_orgn(j), &wet_orgp(j)};
  store(v.pond, pond);
  store(v.wetland, wetland);
  pnd_flood_season_start_month(j) = v.flood_start_month;
  pnd_flood_season_end_month(j) = v.flood_end_month;
  pnd_target_days(j) = v.target_days;
  pnd_settling_velocity(j) = v.settling_velocity;
  pnd_evaporation_coef(j) = v.pond_evaporation;
  wet_evaporation_coef(j) = v.wetland_evaporation;
  hru_impound_season_start_month(j) = v.season_start_month;
  hru_impound_season_end_month(j) = v.season_end_month;
}

// Reads the urban practice files named in the pond file, in their fixed order, until one of them
// ends early. Each must exist.
void read_urban_practice_files(const std::string& pond_file, const int (&lines)[4]) {
  const FixedText<13>* names[] = {&weir_pond_file_name, &pipe_pond_file_name, &ri_file_name,
                                  &sedfil_file_name};
  const char* const kinds[] = {"a weir pond file", "a pipe pond file",
                               "a retention-irrigation file", "a sedimentation-filtration file"};
  bool (*const readers[])() = {read_reach_weir_pond_file, read_reach_pipe_pond_file,
                               read_retention_irrigation_file, read_sedimentation_filtration_file};
  for (int k = 0; k < 4; ++k) {
    const std::string name(names[k]->trimmed());
    if (name.empty()) continue;
    check_safe_file_name(name, pond_file, lines[k]);
    open_input(FileKey{pond_kind}, name, false);
    claim_input_kind(name, kinds[k], pond_file, lines[k]);
    const bool ended = readers[k]();
    close_file(FileKey{pond_kind});
    if (ended) return;
  }
}

}  // namespace

void read_pond_and_bmp_files() {
  InputFile& f = opened_input(FileKey{pond_kind});
  const std::string file_name = f.name();
  const int32_t i = day_loop_index;
  check_object_number(file_name, "subbasin number", i, sub_hru_count.extent());
  const int32_t first = hru_count + 1;
  const int32_t last = hru_count + sub_hru_count(i);
  if (last >= first) check_object_number(file_name, "HRU number", last, pnd_fraction.extent());

  PondFile v;
  PondReads r(f);
  std::string text;
  r.line(text);
  r.line(text);
  read_dimensions(r, v.pond, "the pond fraction");
  // Months 0 give no season; target days below 1 take the default, and the monthly targets
  // are met within a year.
  r.code(v.flood_end_month, "the last month of the flood season", 0, 12);
  r.code(v.flood_start_month, "the first month of the flood season", 0, 12);
  r.code(v.target_days, "the days to reach the target storage", kLowestCode, 366);
  read_quality(r, v.pond);
  r.particle_size(v.settling_velocity);
  r.code(v.season_start_month, "the first month of the mid-year season", 0, 12);
  r.code(v.season_end_month, "the last month of the mid-year season", 0, 12);
  r.line(text);
  read_dimensions(r, v.wetland, "the wetland fraction");
  read_quality(r, v.wetland);
  r.value(v.pond_evaporation, "the pond evaporation coefficient", kLakeCoefficient);
  r.value(v.wetland_evaporation, "the wetland evaporation coefficient", kLakeCoefficient);
  // A name left from the subbasin read before must not name this subbasin's practice.
  FixedText<13>* names[] = {&weir_pond_file_name, &pipe_pond_file_name, &ri_file_name,
                            &sedfil_file_name};
  int name_lines[4] = {};
  for (int k = 0; k < 4; ++k) {
    *names[k] = FixedText<13>();
    r.label();
    r.name(*names[k], name_lines[k]);
  }
  close_file(FileKey{pond_kind});

  // Names the file did not reach stay blank: their practices are not read.
  if (rainfall_runoff_routing_option > 2) read_urban_practice_files(file_name, name_lines);

  if (run_mode == 2) v.wetland.fraction = 0.0f;
  if (v.target_days < 1) v.target_days = 15;
  v.pond.volume = std::min(v.pond.volume, v.pond.lower_volume);
  if (v.wetland.volume > v.wetland.lower_volume) v.wetland.volume = 0.95f * v.wetland.lower_volume;
  complete(v.pond);
  complete(v.wetland);
  if (v.pond_evaporation <= 0.0f) v.pond_evaporation = 0.6f;
  if (v.wetland_evaporation <= 0.0f) v.wetland_evaporation = 0.6f;

  for (int32_t j = first; j <= last; ++j) store_hru(v, j);
  if (last >= first) current_hru = last;
  if (rainfall_runoff_routing_option == 3) setup_urban_bmps();
}

}  // namespace velk
