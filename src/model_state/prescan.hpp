#pragma once
// The dimension pre-scan: before any state array exists it reads the inputs of the run directory
// once, for counts only, and sets the extents that the allocation sizes every array with. Also
// the rules that the pre-scan and the full readers must apply alike, so that what a reader stores
// always fits what the pre-scan counted.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model_state/arrays.hpp"
#include "platform/input_file.hpp"

namespace velk {

// Counts every dimension of the watershed from "file.cio" and the files it names, and sets the
// extent scalars. Opens every input read-only and creates nothing; bad input ends the run with a
// FatalError naming the file and line. Runs once, before allocate_model_arrays.
void scan_model_dimensions();

// The pre-scan's share of one subbasin file: with the file open in slot {25} at its first HRU line,
// scans the HRUs next_hru_number .. hru_dim and, from each HRU's soil, management and
// soil-chemistry files, raises soil_layer_dim, mgt_op_dim and rotation_dim to the largest counts
// met, marks the pesticides used and sets hru_extra_flag for a positive landscape-unit code.
void scan_subbasin_hru_files();

// One flag per pesticide number of the pesticide database, 1 .. the largest number it holds (no
// element when it holds none): 1 when a management operation (codes 4 and 15) or a soil-chemistry
// file of the watershed names that pesticide. Made by the pre-scan before the state is allocated,
// so the allocation does not touch it.
extern Array1<int32_t> pesticide_used_flags;
// The pesticide database that "file.cio" names on `line` when that file does not exist (line 0
// when it exists or none is named), so that a pesticide named by an HRU's files is refused
// where the missing file is named.
struct MissingDatabase {
  std::string name;
  int line = 0;
};
extern MissingDatabase missing_pesticide_database;

// ---- Rules shared with the readers ----

// What the files that the pre-scan reads are read as (see claim_input_kind): the pre-scan claims
// them as their readers do, so that one file named for two kinds stops before either reads it.
namespace input_kind {
inline constexpr const char* routing_configuration = "the routing configuration";
inline constexpr const char* basin = "the basin file";
inline constexpr const char* forecast = "the forecast-region file";
inline constexpr const char* plant_database = "the plant database";
inline constexpr const char* tillage_database = "the tillage database";
inline constexpr const char* pesticide_database = "the pesticide database";
inline constexpr const char* fertilizer_database = "the fertilizer database";
inline constexpr const char* urban_database = "the urban database";
inline constexpr const char* septic_database = "the septic database";
inline constexpr const char* subbasin = "a subbasin file";
inline constexpr const char* management = "the management file";
inline constexpr const char* soil = "the soil file";
inline constexpr const char* soil_chemistry = "the soil chemistry file";
}  // namespace input_kind

// Sub-daily steps for a step length in minutes. `per_day` is the running count of steps in a day
// (1440 / step_minutes; 0 when the step is not 1 .. 1440), what the "file.cio" reader keeps in
// steps_per_day. `extent` is the step extent of the allocation: per_day + 1, 2 when the step is 0
// or less, and at least 24 under routing option 1; it always exceeds per_day, since the step
// rain of a day keeps a zero entry after its last step.
struct SubDailySteps {
  int32_t per_day;
  int32_t extent;
};
SubDailySteps sub_daily_steps(int32_t step_minutes, int32_t routing_option);

// A step length that the sub-daily steps can use: 1 .. 1440 minutes and a divisor of 1440, so the
// steps tile the day. Otherwise a FatalError naming `file` and `line`.
void check_step_minutes(int32_t step_minutes, std::string_view file, int line);

// The gauge counts of "file.cio" with their defaults: gauges per file 0 or less become 10, and a
// total of 0 or less becomes files x gauges per file (capped at the largest 4-byte integer).
struct GaugeCounts {
  int32_t gauges;
  int32_t gauges_per_file;
};
GaugeCounts gauge_counts_with_defaults(int32_t file_count, int32_t gauges, int32_t gauges_per_file);

// Most layers a soil file can describe: the fields of its layer rows, from column 28 on in 12
// columns each.
inline constexpr int32_t soil_file_max_layers = 15;

// Reads the depth row of a soil file (its next line, line 8): the depth of layer k (mm) in columns
// 12k + 16 to 12k + 27, two implied decimals. The profile's layers are the leading depths above
// 0.001 mm; the first depth at or below it ends them and nothing after it is read. Puts the depths
// into depth[0 .. count - 1] and returns the count. A missing row, an unreadable depth, a profile
// without a layer or with more than soil_file_max_layers layers end the run naming the file and
// line.
int32_t read_soil_layer_depths(InputFile& soil, std::span<float, soil_file_max_layers> depth);

// ---- Helpers of the pre-scan ----

// A 13-character name field as the name of a file in the run directory: upper-case letters
// lowered, leading and trailing blanks dropped ("" for a blank field). A name with a path or ".."
// ends the run naming `source` and `line`. The file is claimed as `kind` (see claim_input_kind).
std::string input_file_name(std::string_view field, const std::string& source, int line,
                            const char* kind);

// Passes over lines the way the file's own reader reads them, one form per line: 'T' a whole line,
// 'V' a free-format value (blank lines before it are passed over too; an unreadable value is left
// for the reader to report). End when the file ends first.
ReadStatus pass_lines(InputFile& file, std::string_view forms);

}  // namespace velk
