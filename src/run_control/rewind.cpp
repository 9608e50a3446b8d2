// Rewinding the day-by-day input files between passes, back to their first data record.
#include <string>
#include <string_view>

#include "model_state/model_state.hpp"
#include "platform/fatal_error.hpp"
#include "platform/file_registry.hpp"
#include "run_control/run_control.hpp"

namespace velk {

namespace {

// Rewinds the file in slot `key` and reads its `titles` title records again. `what` names the
// file in the message when no file stands in the slot.
void rewind_file(FileKey key, int titles, std::string_view what) {
  InputFile* file = find_input(key);
  if (file == nullptr) fatal(what, 0, "is not open and cannot be read again for the next pass");
  file->rewind();
  std::string_view record;
  for (int i = 1; i <= titles; ++i) {
    if (file->raw_line(record) != ReadStatus::Ok) {
      fatal(file->name(), file->line_number(), "ends before its title records for the next pass");
    }
  }
}

std::string numbered(std::string_view kind, int32_t n) { return std::string(kind) + " " + std::to_string(n); }

}  // namespace

void rewind_pass_input_files() {
  // record files of the routing configuration, every row of the command table
  for (int32_t j = 1; j <= icode.upper(); ++j) {
    const int32_t n = inum1(j);
    switch (icode(j)) {
      case 6: rewind_file({200, n}, 6, numbered("sub-daily record file", n)); break;
      case 10: rewind_file({555, n}, 6, numbered("daily record file", n)); break;
      case 13: rewind_file({112, n}, 9, numbered("dated load file", n)); break;
      default: break;
    }
  }
  // measured climate: the gage files keep the channel of their entry; three titles and the elevations
  for (int32_t i = 1; i <= precip_file_count; ++i) {
    if (!precip_file_names(i).blank()) rewind_file({100, i}, 4, precip_file_names(i).trimmed());
  }
  for (int32_t i = 1; i <= temp_file_count; ++i) {
    if (!temp_file_names(i).blank()) rewind_file({118, i}, 4, temp_file_names(i).trimmed());
  }
  if (!solar_file_name.blank()) rewind_file({137}, 1, solar_file_name.trimmed());
  if (!humidity_file_name.blank()) rewind_file({138}, 1, humidity_file_name.trimmed());
  if (!wind_file_name.blank() && pet_method == 1) rewind_file({139}, 1, wind_file_name.trimmed());
  if (!pet_file_name.blank()) rewind_file({140}, 1, pet_file_name.trimmed());
  // daily reservoir outflows
  for (int32_t r = 1; r <= reservoir_count; ++r) {
    if (res_outflow_method(r) == 3) rewind_file({350, r}, 1, numbered("daily outflow file of reservoir", r));
  }
}

}  // namespace velk
