#pragma once
// The setting of the reader tests: a fresh temporary run directory and a small allocated state.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model_state/model_state.hpp"
#include "platform/fatal_error.hpp"
#include "platform/file_registry.hpp"

namespace velk::test {

class ReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string id = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : id) {
      if (c == '/') c = '_';
    }
    dir_ = std::filesystem::temp_directory_path() /
           ("velk_" + id + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
    allocate(5, 3);
  }
  void TearDown() override {
    close_all_files();
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
  }

  // Allocates a small state; the values this branch's rows hold start again from their initial value.
  void allocate(int32_t hrus, int32_t subbasins) {
    hru_dim = hrus;
    subbasin_dim = subbasins;
    reach_dim = subbasins + 1;
    reservoir_dim = 1;
    route_store_dim = 4;
    soil_layer_dim = 3;
    steps_per_day = 25;
    year_dim = 3;
    plant_db_dim = 10;
    tillage_db_dim = 5;
    pesticide_db_dim = 5;
    fertilizer_db_dim = 5;
    urban_db_dim = 5;
    septic_db_dim = 5;
    pesticide_used_dim = 2;
    mgt_op_dim = 2;
    rotation_dim = 2;
    climate_gage_dim = 1;
    fig_cmd17_dim = 1;
    forecast_region_dim = 1;
    window_size = 5;
    command_dim = 2;
#define VELK_ARRAY(T, name, dims)
#define VELK_ARRAY0(T, name, dims)
#define VELK_SCALAR(T, name, init) name = init;
#include "model_state/rows_input_master.hpp"
#undef VELK_ARRAY
#undef VELK_ARRAY0
#undef VELK_SCALAR
    allocate_model_arrays();
  }

  // Closes every file and allocates the state again with the same extents, before a new read.
  void restart() {
    close_all_files();
    allocate(hru_dim, subbasin_dim);
  }

  static void write_file(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
  }
  static std::string read_file(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static std::vector<std::string> file_lines(const std::string& name) {
    std::vector<std::string> lines;
    std::istringstream in(read_file(name));
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
  static bool exists(const std::string& name) { return std::filesystem::exists(name); }
  // Writes `text` as `name` and opens it in slot {kind}, as the reader of "file.cio" does.
  static InputFile& provide(int kind, const std::string& name, const std::string& text) {
    write_file(name, text);
    return open_input(FileKey{kind}, name, true);
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path dir_;
};

// Runs `body`, which must end the run; returns the error for its file and line.
template <class F>
FatalError expect_fatal(F&& body) {
  try {
    body();
  } catch (const FatalError& e) {
    return e;
  }
  ADD_FAILURE() << "the run did not end";
  return FatalError("", -1, "");
}

// The lines of a positional input file, numbered from 1.
struct NumberedLines {
  std::vector<std::string> lines;
  void set(int line, const std::string& text) { lines.at(static_cast<std::size_t>(line - 1)) = text; }
  // The first `count` lines, each ended by a newline.
  std::string text(int count) const {
    std::string s;
    for (int i = 0; i < count; ++i) s += lines.at(static_cast<std::size_t>(i)) + "\n";
    return s;
  }
};

}  // namespace velk::test
