// Coverage-guided fuzzing of the input layer: the line forms of an input file and the readers
// of the per-object and database files, fed arbitrary bytes. Any input may stop with FatalError;
// nothing may crash, hang, leak or read out of bounds. Built by `make fuzz` when clang is found.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>

#include "input/input.hpp"
#include "input/read_helpers.hpp"
#include "model_state/model_state.hpp"
#include "platform/platform.hpp"

namespace {

using namespace velk;

// Small extents, as a watershed of a few HRUs has them.
void allocate_small_watershed() {
  hru_dim = 3;
  subbasin_dim = 2;
  reach_dim = 2;
  reservoir_dim = 1;
  route_store_dim = 8;
  soil_layer_dim = 6;
  steps_per_day = 25;
  year_dim = 4;
  plant_db_dim = 4;
  tillage_db_dim = 4;
  pesticide_db_dim = 4;
  fertilizer_db_dim = 4;
  urban_db_dim = 4;
  septic_db_dim = 1;
  pesticide_used_dim = 2;
  mgt_op_dim = 8;
  rotation_dim = 3;
  climate_gage_dim = 2;
  fig_cmd6_dim = fig_cmd7_dim = fig_cmd8_dim = fig_cmd10_dim = fig_cmd11_dim = fig_cmd13_dim = 1;
  fig_cmd17_dim = 2;
  forecast_region_dim = 1;
  window_size = 5;
  command_dim = 10;
  allocate_model_arrays();
  current_year = 2001;
  year_count = 2;
  first_day = 1;
  last_day = 365;
  current_hru = 1;
  current_reach = 1;
  day_loop_index = 1;
  hru_count = 0;
  for (int r = 1; r <= 9; ++r) random_stream_of_role(r) = r;
}

// Every line form of an input file, until the text is used up.
void read_every_form(std::string_view text) {
  InputFile f;
  f.open_text("fuzz.in", text);
  float reals[12];
  int32_t ints[4];
  std::string s;
  std::string_view line;
  for (int turn = 0; turn < 4 * f.line_count() + 8 && !f.at_end(); ++turn) {
    float v = 0.0f;
    double d = 0.0;
    int32_t i = 0;
    char c = ' ';
    switch (turn % 12) {
      case 0: f.value(v); break;
      case 1: f.value(i); break;
      case 2: f.list(std::span<float>(reals, 5)); break;
      case 3: f.layer_row(27, 12, 2, std::span<float>(reals, 12)); break;
      case 4: f.layer_row(0, 4, std::span<int32_t>(ints, 4)); break;
      case 5: f.name_field(s); break;
      case 6: f.item(v); f.item(d); f.item(i); f.end_record(); break;
      case 7: f.word(s); break;
      case 8: f.text_line(s); break;
      case 9: f.peek_first(c); f.raw_line(line); fixed_real(line, 3, 7, 2, v); break;
      case 10: f.list(std::span<int32_t>(ints, 4)); break;
      default: f.backspace(); f.raw_line(line); break;
    }
  }
}

// The readers of files that one open slot feeds, and the slot each reads.
struct Reader {
  int kind;
  void (*read)();
};
constexpr Reader readers[] = {
    {107, read_soil_file},          {108, read_hru_general_file}, {109, read_management_file},
    {110, read_groundwater_file},   {114, read_weather_generator_file},
    {103, read_main_channel_file},  {104, read_plant_database},   {105, read_tillage_database},
    {106, read_pesticide_database}, {107, read_fertilizer_database}, {108, read_urban_database},
    {103, read_basin_parameters},   {106, read_soil_chemistry_file}, {112, read_drainage_file},
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const auto dir = std::filesystem::temp_directory_path() / ("velk_fuzz_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t choice = data[0] % (std::size(readers) + 1);
  try {
    if (choice == std::size(readers)) {
      read_every_form(text);
      return 0;
    }
    allocate_small_watershed();
    std::ofstream("fuzz.in", std::ios::binary | std::ios::trunc) << text;
    open_input(FileKey{readers[choice].kind}, "fuzz.in", false);
    readers[choice].read();
  } catch (const FatalError& e) {
    // A stop with a message is the right answer to bad input; the message must name something.
    if (std::string_view(e.what()).empty()) __builtin_trap();
  }
  try {
    close_all_files();
  } catch (const FatalError&) {
  }
  return 0;
}
