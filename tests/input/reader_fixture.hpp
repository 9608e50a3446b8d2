#pragma once
// A small allocated watershed in a fresh working directory, for the start-up reader tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "model_state/model_state.hpp"
#include "platform/platform.hpp"

namespace velk::testing {

class ReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A test that sets up again keeps the folder it came from, not its own scratch folder.
    if (home_.empty()) home_ = std::filesystem::current_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           ("velk_" + std::to_string(getpid()) + "_" + std::string(info->test_suite_name()) + "_" + info->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
    hru_dim = 6;
    subbasin_dim = 2;
    reach_dim = 3;
    reservoir_dim = 1;
    route_store_dim = 12;
    soil_layer_dim = 2;
    steps_per_day = 2;
    year_dim = 4;
    plant_db_dim = 1;
    tillage_db_dim = 1;
    pesticide_db_dim = 1;
    fertilizer_db_dim = 1;
    urban_db_dim = 1;
    septic_db_dim = 1;
    pesticide_used_dim = 1;
    mgt_op_dim = 2;
    rotation_dim = 2;
    climate_gage_dim = 1;
    fig_cmd6_dim = 1;
    fig_cmd7_dim = 2;
    fig_cmd8_dim = 1;
    fig_cmd10_dim = 1;
    fig_cmd11_dim = 1;
    fig_cmd13_dim = 1;
    fig_cmd17_dim = 2;
    forecast_region_dim = 1;
    window_size = 5;
    command_dim = 20;
    allocate_model_arrays();
    current_year = 1990;
    year_count = 2;
    first_day = 1;
  }
  void TearDown() override {
    close_all_files();
    std::filesystem::current_path(home_);
    std::filesystem::remove_all(dir_);
  }
  static void write(const std::string& name, std::string_view text) {
    std::ofstream(name, std::ios::binary) << text;
  }
  static std::string read(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The input summary, where the readers write their notes.
  static void open_summary() { open_output(FileKey{24}, "input.std"); }
  static std::string summary() {
    if (OutputFile* f = find_output(FileKey{24})) f->flush();
    return read("input.std");
  }

 private:
  std::filesystem::path home_;
  std::filesystem::path dir_;
};

// Runs `body`, expecting a FatalError that names `file` and `line`; returns its message.
template <typename F>
std::string expect_fatal(F body, const std::string& file, int line) {
  try {
    body();
  } catch (const FatalError& e) {
    EXPECT_EQ(e.file(), file);
    EXPECT_EQ(e.line(), line) << e.message();
    return e.message();
  }
  ADD_FAILURE() << "no fatal error";
  return {};
}

}  // namespace velk::testing
