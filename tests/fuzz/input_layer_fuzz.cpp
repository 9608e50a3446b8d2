// Coverage-guided fuzzing of the input layer: the line forms of an input file, the readers of
// the per-object, database, routing, reservoir, impoundment, septic, point-load, land-use update
// and weather files on a small watershed, and the whole start-up of the example watershed with
// one of its files (file.cio, the routing configuration, ...) replaced by arbitrary bytes. Any
// input may stop with FatalError; nothing may crash, hang, leak or read out of bounds. Built by
// `make fuzz` when clang is found.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "climate/climate.hpp"
#include "input/input.hpp"
#include "input/read_helpers.hpp"
#include "model_state/model_state.hpp"
#include "model_state/prescan.hpp"
#include "output/output.hpp"
#include "platform/platform.hpp"
#include "platform/unchecked_reals.hpp"
#include "run_control/run_control.hpp"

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
      case 0: UncheckedReals::value(f, v); f.value(v, kFraction, "v"); break;
      case 1: f.value(i); break;
      case 2: f.list(std::span<float>(reals, 5), kNonNegative, "a list"); break;
      case 3: f.layer_row(27, 12, 2, std::span<float>(reals, 12), kUnusedValue, "a row"); break;
      case 4: f.layer_row(0, 4, std::span<int32_t>(ints, 4)); break;
      case 5: f.name_field(s); break;
      case 6: f.item(v, kUnusedValue, "v"); UncheckedReals::item(f, d); f.item(i); f.end_record(); break;
      case 7: f.word(s); break;
      case 8: f.text_line(s); break;
      case 9: f.peek_first(c); f.raw_line(line); f.real_field(line, 3, 7, 2, v, kPositive, "v"); break;
      case 10: f.list(std::span<int32_t>(ints, 4)); break;
      default: f.backspace(); f.raw_line(line); break;
    }
  }
}

// The readers of files that one open slot feeds, and the slot each reads. The first fourteen
// keep their places, so that the seeds' first bytes still pick them.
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
    {0, nullptr},  // 14: the line forms
    {102, read_watershed_routing_config},
    {105, read_reservoir_file},
    {106, read_reservoir_water_quality},
    {104, read_pond_and_bmp_files},
    {172, read_septic_file},
    {104, [] { read_reach_weir_pond_file(); }},
    {104, [] { read_reach_pipe_pond_file(); }},
    {104, [] { read_retention_irrigation_file(); }},
    {104, [] { read_sedimentation_filtration_file(); }},
    {107, read_monthly_point_loads},
    {108, read_annual_point_loads},
    {109, read_constant_point_loads},
};
constexpr std::size_t kForms = 14;

// Readers that open their files by name: "lup.dat" with its update file, and the measured
// weather files read day by day.
enum class Named { LandUse, DailyRain, StepRain, Temperature };
constexpr Named named_readers[] = {Named::LandUse, Named::DailyRain, Named::StepRain,
                                   Named::Temperature};

// Files of the example whose start-up is run with the file replaced by the input.
constexpr const char* startup_files[] = {"file.cio", "watershed.fig", "res1.res", "res1.lwq",
                                         "sub1.pnd", "town.sep",      "lup.dat",  "precip.pcp",
                                         "temp.tmp", "sub1.sub",      "septic.dat",
                                         "pest.dat", "cornsoy.mgt",   "till.dat"};

constexpr std::size_t kChoices =
    std::size(readers) + std::size(named_readers) + std::size(startup_files);

// "lup.dat" up to the first form feed, the update file "fuzz.lu" after it.
void read_land_use_files(std::string_view text) {
  const std::size_t cut = text.find('\f');
  std::ofstream("lup.dat", std::ios::binary | std::ios::trunc) << text.substr(0, cut);
  std::ofstream("fuzz.lu", std::ios::binary | std::ios::trunc)
      << (cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1));
  hru_count = hru_dim;
  open_input(FileKey{122}, "lup.dat", true);
  read_land_use_update_schedule();
}

// One measured weather file of two gauges, read for the first days of the run.
void read_weather_file(std::string_view text, Named which) {
  std::ofstream("fuzz.in", std::ios::binary | std::ios::trunc) << text;
  const bool rain = which != Named::Temperature;
  rainfall_runoff_routing_option = which == Named::StepRain ? 3 : 0;
  steps_per_day = which == Named::StepRain ? 24 : 0;
  (rain ? precip_file_names : temp_file_names)(1).assign("fuzz.in");
  (rain ? precip_file_count : temp_file_count) = 1;
  (rain ? precip_gage_count : temp_gage_count) = 2;
  (rain ? precip_gages_per_file : temp_gages_per_file) = 2;
  (rain ? precip_input_option : temp_input_option) = 1;
  open_climate_files();
  for (int32_t day = 1; day <= 20; ++day) {
    day_loop_index = day;
    if (rain)
      read_precipitation_records();
    else
      read_temperature_records();
  }
}

// The stores that a normal end leaves finite and not below zero: the soil water of every HRU and
// layer, the shallow and deep aquifers, snow, ponds, wetlands, reservoirs and reaches. A value
// that turned into NaN or a negative store during the simulated days traps.
void check_stores_after_days() {
  auto check = [](float v) {
    if (!(v >= 0.0f) || !std::isfinite(v)) __builtin_trap();
  };
  for (int32_t j = 1; j <= hru_count; ++j) {
    check(sol_sw(j));
    for (int32_t k = 1; k <= hru_soil_layer_count(j); ++k) check(sol_st(k, j));
    check(hru_deep_aquifer_storage(j));
    check(pnd_volume(j));
    check(wet_volume(j));
    for (int32_t b = 1; b <= 10; ++b) check(hru_band_snow(b, j));
  }
  for (int32_t r = 1; r <= res_volume.extent(0); ++r) check(res_volume(r));
  for (int32_t r = 1; r <= rch_water_storage.extent(0); ++r) check(rch_water_storage(r));
}

// The whole program on the example with one file replaced, over the short period that
// "file.cio" gives (the fuzz copy simulates the first days of 2001): start-up, the days and the
// end of the run.
void run_example_days() {
  if (main_program() == 0) check_stores_after_days();
}

// The example watershed, kept in memory: the start-up runs in its copy, which is put back after.
std::filesystem::path isolated_dir, example_dir;
std::map<std::string, std::string> example_files;

// Puts back every file of the example as it was (`replaced` whatever its size) and removes the
// files the run made.
void restore_example(const char* replaced) {
  for (const auto& entry : std::filesystem::directory_iterator(example_dir)) {
    const std::string name = entry.path().filename().string();
    if (!example_files.contains(name)) std::filesystem::remove_all(entry.path());
  }
  for (const auto& [name, text] : example_files) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(example_dir / name, ec);
    if (ec || size != text.size() || name == replaced)
      std::ofstream(example_dir / name, std::ios::binary | std::ios::trunc) << text;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const auto dir = std::filesystem::temp_directory_path() / ("velk_fuzz_" + std::to_string(getpid()));
  isolated_dir = dir / "reader";
  example_dir = dir / "example";
  std::filesystem::create_directories(isolated_dir);
  std::filesystem::create_directories(example_dir);
  for (const auto& entry : std::filesystem::directory_iterator(VELK_EXAMPLES_DIR)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    example_files[entry.path().filename().string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // A short period, so that every input runs its days: one year, the days 1 to 10.
  std::string& cio = example_files["file.cio"];
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < cio.size();) {
    const std::size_t end = std::min(cio.find('\n', start), cio.size());
    lines.push_back(cio.substr(start, end - start));
    start = end + 1;
  }
  lines.at(7) = "1";    // years simulated
  lines.at(10) = "10";  // last day
  cio.clear();
  for (const std::string& l : lines) cio += l + "\n";
  std::freopen("/dev/null", "w", stdout);  // the console lines of the runs
  restore_example("");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t choice = data[0] % kChoices;
  const std::size_t named = choice - std::size(readers);
  const char* const replaced = choice >= std::size(readers) + std::size(named_readers)
                                   ? startup_files[named - std::size(named_readers)]
                                   : nullptr;
  try {
    if (choice == kForms) {
      read_every_form(text);
      return 0;
    }
    if (replaced != nullptr) {
      std::filesystem::current_path(example_dir);
      std::ofstream(replaced, std::ios::binary | std::ios::trunc) << text;
      run_example_days();
    } else {
      std::filesystem::current_path(isolated_dir);
      allocate_small_watershed();
      if (choice >= std::size(readers)) {
        if (named_readers[named] == Named::LandUse)
          read_land_use_files(text);
        else
          read_weather_file(text, named_readers[named]);
      } else {
        std::ofstream("fuzz.in", std::ios::binary | std::ios::trunc) << text;
        open_input(FileKey{readers[choice].kind}, "fuzz.in", false);
        readers[choice].read();
      }
    }
  } catch (const FatalError& e) {
    // A stop with a message is the right answer to bad input; the message must name something.
    if (std::string_view(e.what()).empty()) __builtin_trap();
  }
  try {
    close_all_files();
  } catch (const FatalError&) {
  }
  if (replaced != nullptr) restore_example(replaced);
  return 0;
}
