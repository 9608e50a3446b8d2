// Septic database: effluent flow and concentrations per septic system type. Optional: nothing
// is read when "file.cio" names no septic database.
#include <algorithm>

#include "input/input.hpp"
#include "input/read_helpers.hpp"
#include "model_state/model_state.hpp"
#include "model_state/prescan.hpp"
#include "platform/file_registry.hpp"

namespace velk {

namespace {
// Effluent per person and day (m3); concentrations (mg/L), at most 100 g/L; bacteria (#/100 mL).
constexpr AllowedRange kEffluentFlow{0.0f, 10.0f};
constexpr AllowedRange kEffluentConcentration{0.0f, 1.0e5f};
constexpr AllowedRange kEffluentBacteria{0.0f, 1.0e12f};
constexpr const char* kLine2Names[10] = {
    "the effluent flow (m3/person/day)", "the BOD (mg/L)",     "the suspended solids (mg/L)",
    "the total nitrogen (mg/L)",         "the ammonium (mg/L)", "the nitrate (mg/L)",
    "the nitrite (mg/L)",                "the organic nitrogen (mg/L)",
    "the total phosphorus (mg/L)",       "the phosphate (mg/L)"};
}  // namespace

void read_septic_database() {
  if (septic_db_name.blank()) return;
  InputFile& f = open_named_input(171, septic_db_name, "file.cio", 0, true, input_kind::septic_database);
  read_required_items(f, {{LineForm::Text}, {LineForm::Text}, {LineForm::Text}, {LineForm::Text}});
  const int32_t capacity = std::min(septic_db_code.upper(), septic_db_flow.upper());
  for_each_record<3>(f, [&](const std::string_view* lines) {
    RecordFields r(f, lines[0]);
    int32_t number = 0;
    float v[12] = {};  // the ten values of line 2, then organic P and fecal coliform
    // Columns 80-83 of the first line hold a number that nothing uses: not read, so that a tab
    // in the description before it stops nothing.
    r.integer(1, 3, number, "the septic type number");
    const std::string code = r.text(5, 4);
    if (!accept_record_number(f, f.line_number() - 2, number, capacity, "septic type")) return false;
    r.next_line(lines[1]);
    for (int k = 0; k < 10; ++k)
      r.real(5 + 8 * k, 8, 3, v[k], kLine2Names[k], k == 0 ? kEffluentFlow : kEffluentConcentration);
    r.next_line(lines[2]);
    r.real(5, 8, 3, v[10], "the organic phosphorus (mg/L)", kEffluentConcentration);
    r.real(13, 11, 1, v[11], "the fecal coliform (#/100 mL)", kEffluentBacteria);
    float& total_n = v[3];
    float& ammonium = v[4];
    float& nitrate = v[5];
    float& total_p = v[8];
    float& phosphate = v[9];
    float& organic_p = v[10];
    if (ammonium == 0.0f && nitrate == 0.0f) {
      ammonium = 0.8f * total_n;
      nitrate = 0.2f * total_n;
    }
    if (total_p == 0.0f && phosphate == 0.0f && organic_p == 0.0f) {
      phosphate = 5.1f;
      organic_p = 0.9f;
    }
    septic_db_code(number) = code;
    septic_db_flow(number) = v[0];
    septic_db_bod(number) = v[1];
    septic_db_suspended_solids(number) = v[2];
    septic_db_total_n(number) = total_n;
    septic_db_ammonium(number) = ammonium;
    septic_db_nitrate(number) = nitrate;
    septic_db_nitrite(number) = v[6];
    septic_db_organic_n(number) = v[7];
    septic_db_total_p(number) = total_p;
    septic_db_phosphate(number) = phosphate;
    septic_db_organic_p(number) = organic_p;
    septic_db_fecal_coliform(number) = v[11];
    return true;
  });
  close_file(FileKey{171});
}

}  // namespace velk
