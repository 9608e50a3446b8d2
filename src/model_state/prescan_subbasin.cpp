// The pre-scan of a subbasin's HRU lines and of each HRU's soil, management and soil-chemistry
// files: the largest layer, operation and planting counts, and the pesticides used.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "model_state/model_state.hpp"
#include "model_state/prescan.hpp"
#include "platform/fatal_error.hpp"
#include "platform/file_registry.hpp"

namespace velk {

namespace {

constexpr FileKey subbasin_slot{25};
constexpr FileKey soil_slot{9};
constexpr FileKey management_slot{10};
constexpr FileKey chemistry_slot{11};

// The 30 header lines of a management file in the forms its reader reads them.
constexpr std::string_view management_head = "TVTVVVVVTVVVVVTVVTVVVVVTVVVTTT";
static_assert(management_head.size() == 30);

void mark_pesticide(int32_t number, const std::string& file, int line) {
  if (!pesticide_used_flags.in_range(0, number)) {
    const std::string pesticide = "pesticide " + std::to_string(number);
    const MissingDatabase& missing = missing_pesticide_database;
    if (missing.line > 0)
      fatal("file.cio", missing.line,
            "the file \"" + missing.name + "\" does not exist (" + file + ", line " + std::to_string(line) +
                " uses " + pesticide + " of it)");
    if (pesticide_used_flags.extent() == 0)
      fatal(file, line, pesticide + " is named, but the pesticide database holds no pesticide");
    fatal(file, line,
          pesticide + " is not in the pesticide database (its largest number is " +
              std::to_string(pesticide_used_flags.extent()) + ")");
  }
  pesticide_used_flags(number) = 1;
}

// Opens a file that an HRU line names; a missing one is refused naming that line.
InputFile& open_named_on_hru_line(FileKey slot, const std::string& name, const char* what,
                                  const std::string& source, int line) {
  InputFile& f = open_input(slot, name, true);
  if (!f.existed())
    fatal(source, line, std::string("the ") + what + " \"" + name + "\" does not exist");
  return f;
}

int32_t scan_soil_layers(const std::string& name, const std::string& source, int line) {
  InputFile& f = open_named_on_hru_line(soil_slot, name, "soil file", source, line);
  if (pass_lines(f, "TTTTTTT") == ReadStatus::End)
    f.refuse_end("the soil file ends before its layer depths (line 8)");
  std::array<float, soil_file_max_layers> depth{};
  const int32_t layers = read_soil_layer_depths(f, depth);
  close_file(soil_slot);
  return layers;
}

// The code and first parameter of an operation record. As in the management reader, a field that
// cannot be read leaves itself and every later field 0.
struct OperationFields {
  int32_t code = 0;
  int32_t first_parameter = 0;
};

OperationFields operation_fields(const InputFile& f, std::string_view line) {
  OperationFields op;
  int32_t month = 0, day = 0, code = 0, parameter = 0;
  float heat_fraction = 0.0f;
  if (fixed_int(line, 2, 2, month) != ReadStatus::Ok ||
      fixed_int(line, 5, 2, day) != ReadStatus::Ok ||
      // Only counted here: the management reader checks its range.
      f.real_field(line, 8, 8, 3, heat_fraction, kAnyFiniteValue, "the heat-unit fraction") !=
          ReadStatus::Ok ||
      fixed_int(line, 17, 2, code) != ReadStatus::Ok)
    return op;
  op.code = code;
  if (fixed_int(line, 20, 4, parameter) == ReadStatus::Ok) op.first_parameter = parameter;
  return op;
}

// Every operation record counts towards the slots and plantings. Pesticides count as the reader
// registers them: codes 4 and 15 of the records it stores, up to the end of the list (a code 0
// first or after a year end).
void scan_management(const std::string& name, const std::string& source, int named_on) {
  InputFile& f = open_named_on_hru_line(management_slot, name, "management file", source, named_on);
  if (pass_lines(f, management_head) == ReadStatus::End)
    f.refuse_end("the management file ends within its 30 header lines");
  int32_t records = 0, plantings = 0, previous = 0;
  bool listed = true;
  std::string_view line;
  while (f.raw_line(line) == ReadStatus::Ok) {
    ++records;
    const OperationFields op = operation_fields(f, line);
    if (op.code == 1) ++plantings;
    if (!listed) continue;
    if (op.code == 0 && (previous == 0 || previous == 17)) {
      listed = false;
      continue;
    }
    if ((op.code == 4 || op.code == 15) && op.first_parameter > 0)
      mark_pesticide(op.first_parameter, name, f.line_number());
    previous = op.code;
  }
  close_file(management_slot);
  mgt_op_dim = std::max(mgt_op_dim, records + 1);
  rotation_dim = std::max(rotation_dim, plantings);
}

// A blank name, an absent file or one of 11 lines or fewer marks nothing.
void scan_soil_chemistry(const std::string& name) {
  if (name.empty()) return;
  InputFile& f = open_input(chemistry_slot, name, true);
  if (pass_lines(f, "TTTTTTTTTTT") == ReadStatus::Ok) {
    for (;;) {  // every read consumes a line
      int32_t number = 0;
      const ReadStatus s = f.value(number);
      if (s == ReadStatus::End) break;
      if (s == ReadStatus::Ok && number > 0) mark_pesticide(number, name, f.line_number());
    }
  }
  close_file(chemistry_slot);
}

}  // namespace

int32_t read_soil_layer_depths(InputFile& soil, std::span<float, soil_file_max_layers> depth) {
  std::string_view line;
  if (soil.raw_line(line) != ReadStatus::Ok)
    soil.refuse_end("the soil file ends before its layer depths");
  const int row = soil.line_number();
  int32_t layers = 0;
  for (int32_t k = 1; k <= soil_file_max_layers + 1; ++k) {
    float d = 0.0f;
    // A depth of 0 or below ends the profile.
    if (soil.real_field(line, 12 * k + 16, 12, 2, d, {-3.0e38f, 1.0e5f}, "a layer depth (mm)") !=
        ReadStatus::Ok)
      fatal(soil.name(), row, "cannot read the depth of layer " + std::to_string(k));
    if (!(d > 0.001f)) break;
    if (k > soil_file_max_layers)
      fatal(soil.name(), row,
            "the soil profile has more than " + std::to_string(soil_file_max_layers) + " layers");
    // Each layer must reach deeper than the one above it: a layer without thickness holds no
    // soil and its derived values would divide by zero.
    if (k > 1 && !(d > depth[static_cast<std::size_t>(k - 2)]))
      fatal(soil.name(), row,
            "layer " + std::to_string(k) + " ends at " + std::to_string(d) +
                " mm, no deeper than layer " + std::to_string(k - 1) + " above it (" +
                std::to_string(depth[static_cast<std::size_t>(k - 2)]) + " mm)");
    depth[static_cast<std::size_t>(k - 1)] = d;
    layers = k;
  }
  if (layers == 0)
    fatal(soil.name(), row,
          "the soil profile has no layer (the depth of layer 1 is not above 0.001 mm)");
  return layers;
}

void scan_subbasin_hru_files() {
  InputFile* subbasin = find_input(subbasin_slot);
  if (subbasin == nullptr) return;
  const std::string& file = subbasin->name();
  const int32_t first = next_hru_number;
  const int32_t last = hru_dim;
  for (int32_t hru = first; hru <= last; ++hru) {
    std::string_view line;
    if (subbasin->raw_line(line) != ReadStatus::Ok)
      fatal(file, subbasin->line_number(),
            "the file ends before the line of HRU " + std::to_string(hru - first + 1));
    const int at = subbasin->line_number();
    const std::string hru_text = "the line of HRU " + std::to_string(hru - first + 1);
    // A tab cannot be placed in a column: the name field it stands in is the one named.
    static constexpr const char* name_fields[] = {"HRU general", "management",  "soil",
                                                  "soil chemistry", "groundwater",
                                                  "scheduled operations", "septic", "tile-drain"};
    for (int k = 0; k < 8 && line.find('\t') != std::string_view::npos; ++k)
      subbasin->check_no_tab(line, 1 + 13 * k, 13,
                             std::string("the ") + name_fields[k] + " file name on " + hru_text);
    int32_t unit_code = 0;
    if (fixed_int(line, 105, 6, unit_code) != ReadStatus::Ok)
      subbasin->refuse_field(line, 105, 6, "the landscape-unit code on " + hru_text);
    if (unit_code > 0) hru_extra_flag = 1;
    const std::string management =
        input_file_name(fixed_text(line, 14, 13), file, at, input_kind::management);
    const std::string soil = input_file_name(fixed_text(line, 27, 13), file, at, input_kind::soil);
    const std::string chemistry =
        input_file_name(fixed_text(line, 40, 13), file, at, input_kind::soil_chemistry);
    if (management.empty()) fatal(file, at, hru_text + " names no management file (columns 14-26)");
    if (soil.empty()) fatal(file, at, hru_text + " names no soil file (columns 27-39)");
    soil_layer_dim = std::max(soil_layer_dim, scan_soil_layers(soil, file, at));
    scan_management(management, file, at);
    scan_soil_chemistry(chemistry);
  }
}

}  // namespace velk
