// Tillage, pesticide, fertilizer and urban databases: fixed-column records stored under their
// record numbers. Reading stops at the end of the file or at a record numbered 0.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "input/input.hpp"
#include "input/read_helpers.hpp"
#include "model_state/model_state.hpp"
#include "platform/file_registry.hpp"

namespace velk {

namespace {

// Turns a half-life in days into the share left after one day, using 0.693 for ln 2: a half-life
// of 10 gives exp(-0.0693), about 0.933. A half-life of 0 or below gives 0, so nothing is carried
// to the next day, and the division never sees a zero.
float decay_factor(float half_life) { return half_life > 0.0f ? std::exp(-0.693f / half_life) : 0.0f; }

// Impervious fractions: at or below 0 become 0.05, at or above 1 become 0.99.
float impervious_fraction(float v) {
  // Only the two ends are replaced, so 0.02 and 0.995 are kept as read. The result stays strictly
  // between 0 and 1.
  if (v <= 0.0f) return 0.05f;
  if (v >= 1.0f) return 0.99f;
  return v;
}

// Allowed ranges of the fields of each database, in the order of the fields on the record.
struct FieldRange {
  // Text handed to the field reader together with the range, so that the two stay paired in one
  // row.
  const char* what;
  AllowedRange range;
};
// The position of a row is the index k that the reader passes to real(). Reordering rows without
// changing those calls would check a field against another field's range.
constexpr FieldRange tillage_ranges[] = {{"the mixing efficiency", kFraction},
                                         {"the mixing depth (mm)", kNonNegative},
                                         {"the random roughness (mm)", kNonNegative}};
// The two half-lives have only an upper limit here, because decay_factor gives values at or below
// 0 a meaning of their own.
constexpr FieldRange pesticide_ranges[] = {
    {"the soil adsorption coefficient", kNonNegative}, {"the wash-off fraction", kFraction},
    {"the foliage half-life (days)", up_to(1.0e12f)},  {"the soil half-life (days)", up_to(1.0e12f)},
    {"the application efficiency", kFraction},         {"the solubility (mg/L)", kNonNegative}};
// Rows 0 to 5 belong to the 8-column fields read in a loop, rows 6 and 7 to the two 11-column
// fields after them. The same indices are used for v in the reader.
constexpr FieldRange fertilizer_ranges[] = {
    {"the mineral nitrogen fraction", kFraction},   {"the mineral phosphorus fraction", kFraction},
    {"the organic nitrogen fraction", kFraction},   {"the organic phosphorus fraction", kFraction},
    {"the ammonium share of mineral nitrogen", kFraction},
    {"the persistent bacteria (#/kg)", kNonNegative},
    {"the less persistent bacteria (#/kg)", kNonNegative},
    {"the bacteria fraction in solution", kFraction}};
// Rows 0 to 6 are the 8-column fields of the record's second line and row 7 is the narrower curve
// number. Rows with only an upper limit are those whose values at or below 0 are replaced by a
// default when stored.
constexpr FieldRange urban_ranges[] = {
    {"the curb length density (km/ha)", kNonNegative}, {"the wash-off coefficient", kNonNegative},
    {"the maximum dirt build-up (kg/curb km)", up_to(1.0e12f)},
    {"the dirt build-up half time (days)", up_to(1.0e12f)},
    {"the nitrogen in dirt (mg/kg)", kNonNegative},   {"the phosphorus in dirt (mg/kg)", kNonNegative},
    {"the nitrate in dirt (mg/kg)", kNonNegative},
    {"the curve number of impervious areas", up_to(100.0f)}};

// Reads field k of a record with the range of its table.
template <std::size_t N>
void real(RecordFields& r, const FieldRange (&ranges)[N], std::size_t k, int column, int width,
          int decimals, float& out) {
  // N is deduced from the table, but k is not checked against it, so callers must keep k below the
  // number of rows.
  r.real(column, width, decimals, out, ranges[k].what, ranges[k].range);
}

}  // namespace

// Without an opened file the tables keep what they hold. Otherwise each record is handled by the
// lambda, which returns false to end the reading and true to go on.
void read_tillage_database() {
  InputFile* f = find_input(FileKey{105});
  if (f == nullptr) return;
  // The smaller upper bound of the two tables is the limit for record numbers, since one number
  // indexes both.
  const int32_t capacity = std::min(till_db_name.upper(), till_db_mixing_depth.upper());
  for_each_record<1>(*f, [&](const std::string_view* lines) {
    RecordFields r(*f, lines[0]);
    int32_t number = 0;
    float efficiency = 0.0f, depth = 0.0f, roughness = 0.0f;
    r.integer(1, 4, number, "the tillage number");
    // The number is judged before any other field is read, so the record that ends the reading
    // needs no valid data behind its number.
    if (!accept_record_number(*f, f->line_number(), number, capacity, "tillage")) return false;
    real(r, tillage_ranges, 0, 24, 8, 3, efficiency);
    real(r, tillage_ranges, 1, 40, 8, 3, depth);
    real(r, tillage_ranges, 2, 56, 8, 3, roughness);
    // The fields go through locals first, and the tables are written only after the whole record
    // has been read.
    till_db_name(number) = r.text(8, 8);
    till_db_mixing_efficiency(number) = efficiency;
    till_db_mixing_depth(number) = depth;
    till_db_random_roughness(number) = roughness;
    return true;
  });
  close_file(FileKey{105});
}

void read_pesticide_database() {
  InputFile* f = find_input(FileKey{106});
  if (f == nullptr) return;
  const int32_t capacity = std::min(pest_db_name.upper(), pest_db_solubility.upper());
  for_each_record<1>(*f, [&](const std::string_view* lines) {
    RecordFields r(*f, lines[0]);
    int32_t number = 0;
    float koc = 0.0f, washoff = 0.0f, foliage_half_life = 0.0f, soil_half_life = 0.0f,
          efficiency = 0.0f, solubility = 0.0f;
    r.integer(1, 3, number, "the pesticide number");
    if (!accept_record_number(*f, f->line_number(), number, capacity, "pesticide")) return false;
    real(r, pesticide_ranges, 0, 21, 10, 1, koc);
    real(r, pesticide_ranges, 1, 31, 5, 2, washoff);
    real(r, pesticide_ranges, 2, 36, 8, 1, foliage_half_life);
    real(r, pesticide_ranges, 3, 44, 8, 1, soil_half_life);
    real(r, pesticide_ranges, 4, 52, 5, 2, efficiency);
    real(r, pesticide_ranges, 5, 57, 11, 3, solubility);
    pest_db_name(number) = r.text(4, 17);
    pest_db_carbon_partition_coef(number) = koc;
    pest_db_washoff_fraction(number) = washoff;
    pest_db_foliage_half_life(number) = foliage_half_life;
    pest_db_soil_half_life(number) = soil_half_life;
    pest_db_application_efficiency(number) = efficiency;
    pest_db_solubility(number) = solubility;
    // The daily factors are derived here from the half-lives just read, so a change to how a
    // half-life is stored must be carried over to them.
    pest_db_foliage_decay_factor(number) = decay_factor(foliage_half_life);
    pest_db_soil_decay_factor(number) = decay_factor(soil_half_life);
    // At this point routed_pesticide is still a database number; initialize_derived_state later
    // replaces it with a place in the watershed list. This comparison therefore has to run before
    // that step. The solubility is scaled from mg/L to mg/m3, so 2.5 becomes 2500.
    if (number == routed_pesticide) routed_pest_solubility = solubility * 1000.0f;
    return true;
  });
  close_file(FileKey{106});
}

void read_fertilizer_database() {
  InputFile* f = find_input(FileKey{107});
  if (f == nullptr) return;
  const int32_t capacity = std::min(fert_db_name.upper(), fert_db_ammonium_fraction.upper());
  for_each_record<1>(*f, [&](const std::string_view* lines) {
    RecordFields r(*f, lines[0]);
    int32_t number = 0;
    float v[8] = {};
    r.integer(1, 4, number, "the fertilizer number");
    if (!accept_record_number(*f, f->line_number(), number, capacity, "fertilizer")) return false;
    // Field k starts at column 14 + 8k, which gives 14, 22, 30, 38, 46 and 54. The sixth ends at
    // column 61, just before the wider fields that start at 62 and 73.
    for (std::size_t k = 0; k < 6; ++k) real(r, fertilizer_ranges, k, 14 + 8 * static_cast<int>(k), 8, 3, v[k]);
    real(r, fertilizer_ranges, 6, 62, 11, 0, v[6]);
    real(r, fertilizer_ranges, 7, 73, 11, 0, v[7]);
    fert_db_name(number) = r.text(6, 8);
    fert_db_mineral_nitrogen_fraction(number) = v[0];
    fert_db_mineral_phosphorus_fraction(number) = v[1];
    fert_db_organic_nitrogen_fraction(number) = v[2];
    fert_db_organic_phosphorus_fraction(number) = v[3];
    fert_db_ammonium_fraction(number) = v[4];
    fert_db_persistent_bacteria(number) = v[5];
    fert_db_less_persistent_bacteria(number) = v[6];
    fert_db_bacteria_solution_fraction(number) = v[7];
    return true;
  });
  close_file(FileKey{107});
}

void read_urban_database() {
  InputFile* f = find_input(FileKey{108});
  if (f == nullptr) return;
  const int32_t capacity = std::min(urban_db_code.upper(), urban_db_washoff_coef.upper());
  // A record takes two lines: the number, code and impervious fractions stand on the first, the
  // build-up and wash-off values on the second.
  for_each_record<2>(*f, [&](const std::string_view* lines) {
    RecordFields r(*f, lines[0]);
    int32_t number = 0;
    float impervious = 0.0f, connected = 0.0f;
    float v[8] = {};
    r.integer(1, 3, number, "the urban land type number");
    // Both lines of the record have been read by now, so 1 is subtracted to report the line that
    // holds the number.
    if (!accept_record_number(*f, f->line_number() - 1, number, capacity, "urban land type")) {
      return false;
    }
    // The code must be taken before next_line moves the field reader to the second line.
    const std::string code = r.text(5, 4);
    // Zero or below becomes 0.05, 1 or above 0.99.
    r.real(65, 8, 3, impervious, "the impervious fraction", kBroughtIntoRange);
    r.real(73, 8, 3, connected, "the connected impervious fraction", kBroughtIntoRange);
    r.next_line(lines[1]);
    // Columns run from 5 to 53 in steps of 8. The seventh field ends at column 60, and the curve
    // number follows at 61 with a width of 6.
    for (std::size_t k = 0; k < 7; ++k) real(r, urban_ranges, k, 5 + 8 * static_cast<int>(k), 8, 3, v[k]);
    real(r, urban_ranges, 7, 61, 6, 1, v[7]);
    urban_db_code(number) = code;
    urban_db_impervious_fraction(number) = impervious_fraction(impervious);
    urban_db_connected_impervious_fraction(number) = impervious_fraction(connected);
    urban_db_curb_length_density(number) = v[0];
    urban_db_washoff_coef(number) = v[1];
    // A build-up limit, half time or curve number at or below 0 counts as not given and becomes
    // 1000, 1 or 98. A blank-like 0 in the half time thus never reaches the stored table.
    urban_db_max_dirt(number) = v[2] <= 0.0f ? 1000.0f : v[2];
    urban_db_dirt_half_time(number) = v[3] <= 0.0f ? 1.0f : v[3];
    urban_db_dirt_nitrogen(number) = v[4];
    urban_db_dirt_phosphorus(number) = v[5];
    urban_db_dirt_nitrate(number) = v[6];
    urban_db_impervious_curve_number(number) = v[7] <= 0.0f ? 98.0f : v[7];
    return true;
  });
  close_file(FileKey{108});
}

}  // namespace velk
