// Soil chemistry file: the initial nitrate, organic nitrogen, soluble and organic phosphorus
// and phosphorus leaching coefficient of each soil layer, and the pesticides present at the
// start, which join the watershed pesticide list.
#include <algorithm>
#include <string>

#include "input/input.hpp"
#include "input/read_helpers.hpp"
#include "model_state/model_state.hpp"
#include "model_state/prescan.hpp"
#include "platform/platform.hpp"

namespace velk {

namespace {

constexpr int chemistry_kind = 106;

bool is_separator(char c) { return c == ' ' || c == ',' || c == '\t'; }

// Next free-format token of `rest`; false when the line holds no more.
bool next_token(std::string_view& rest, std::string_view& token) {
  std::size_t i = 0;
  while (i < rest.size() && is_separator(rest[i])) ++i;
  if (i == rest.size()) return false;
  std::size_t k = i;
  while (k < rest.size() && !is_separator(rest[k])) ++k;
  token = rest.substr(i, k - i);
  rest = rest.substr(k);
  return true;
}

// One pesticide line: the database number and three reals, those a short line leaves out 0; a
// value that is not a number ends the run.
struct PesticideLine {
  int32_t number = 0;
  float values[3] = {};  // foliage (kg/ha), soil (mg/kg), enrichment ratio
};
[[noreturn]] void refuse_token(const InputFile& f, std::string_view token, const char* what) {
  fatal(f.name(), f.line_of(token),
        std::string("cannot read ") + what + ": \"" + std::string(token) + "\" is not a number");
}
// The values of a line whose pesticide number is 1 or above, each in its range.
PesticideLine parse_pesticide_line(const InputFile& f, std::string_view line) {
  PesticideLine p;
  std::string_view token;
  if (!next_token(line, token)) return p;
  if (parse_int(token, p.number) != ReadStatus::Ok) refuse_token(f, token, "the pesticide number");
  if (p.number < 1) return p;
  constexpr const char* what[3] = {"the pesticide on the foliage (kg/ha)",
                                   "the pesticide in the soil (mg/kg)",
                                   "the pesticide enrichment ratio"};
  for (int k = 0; k < 3 && next_token(line, token); ++k) {
    if (f.real_token(token, p.values[k], kNonNegative, what[k]) != ReadStatus::Ok)
      refuse_token(f, token, what[k]);
  }
  return p;
}

bool blank(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return is_separator(c); });
}

}  // namespace

int32_t register_pesticide(int32_t d, const InputFile& file) {
  check_database_record(file, file.line_number(), "pesticide", "pesticide", d, 1, pest_db_name,
                        pest_db_list_index.extent());
  hru_pesticide_flag(current_hru) = 1;
  const int listed = std::min(pesticide_count, pest_list_db_number.extent());
  for (int p = 1; p <= listed; ++p)
    if (pest_list_db_number(p) == d) return p;
  if (pesticide_count > pest_list_db_number.extent())
    fatal(file.name(), file.line_number(),
          "pesticide " + std::to_string(d) + " is one more pesticide than the watershed holds (" +
              std::to_string(pest_list_db_number.extent()) + ")");
  pest_list_db_number(pesticide_count) = d;
  pest_db_list_index(d) = pesticide_count;
  return pesticide_count++;
}

void read_soil_chemistry_file() {
  InputFile& f = reader_input(chemistry_kind, "soil chemistry file");
  const int j = current_hru;
  // Rows give one value per soil layer, up to the layers a soil file can describe.
  const auto fields = static_cast<std::size_t>(std::min(soil_file_max_layers, sol_no3.extent(0)));
  auto layers = [&](Array2<float>& table) { return std::span<float>(&table(1, j), fields); };
  // Each row with the allowed range of its values; zero or below takes the row's default.
  struct Row {
    std::span<float> values;
    const char* what;
    AllowedRange range;
  };
  constexpr AllowedRange concentration = up_to(1.0e6f);  // mg/kg: at most the whole soil
  const Row rows[] = {{layers(sol_no3), "an initial nitrate concentration (mg/kg)", concentration},
                      {layers(sol_stable_organic_n), "an initial organic nitrogen concentration (mg/kg)",
                       concentration},
                      {layers(sol_solp), "an initial soluble phosphorus concentration (mg/kg)", concentration},
                      {layers(sol_orgp), "an initial organic phosphorus concentration (mg/kg)", concentration},
                      {layers(sol_p_leaching_coefficient), "a phosphorus leaching coefficient",
                       up_to(1.0e4f)}};

  bool more = true;
  std::string text;
  for (int line = 1; line <= 3 && more; ++line) more = f.text_line(text) != ReadStatus::End;
  for (const Row& row : rows) {
    if (!more) break;
    more = read_layer_row_prefix(f, row.values, row.range, row.what) != ReadStatus::End;
  }
  for (int line = 9; line <= 11 && more; ++line) more = f.text_line(text) != ReadStatus::End;

  // Pesticide lines, blank lines passed over, at most as many as the watershed list holds.
  std::string_view line;
  for (int read = 0; more && read < pest_list_db_number.extent();) {
    if (f.raw_line(line) == ReadStatus::End) break;
    if (blank(line)) continue;
    ++read;
    const PesticideLine p = parse_pesticide_line(f, line);
    if (p.number < 1) continue;
    const int w = register_pesticide(p.number, f);
    pest_hru_foliage(w, j) = p.values[0];
    sol_pesticide(w, j, 1) = p.values[1];
    pest_hru_enrichment_ratio(w, j) = p.values[2];
  }
  close_file(FileKey{chemistry_kind});

  for (int k = 1; k <= sol_p_leaching_coefficient.extent(0); ++k)
    if (sol_p_leaching_coefficient(k, j) <= 0.000001f) sol_p_leaching_coefficient(k, j) = p_percolation_coef;
}

}  // namespace velk
