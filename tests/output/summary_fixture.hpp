#pragma once
// A small allocated watershed for the summary writers: every scalar back at its start value, the
// state allocated with small extents, a private working directory (named with the process id), and
// the summary files opened on their channels and read back as lines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "model_state/model_state.hpp"
#include "platform/file_registry.hpp"

namespace velk::test {

class SummaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = std::filesystem::current_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "velk_summary_" + std::to_string(getpid()) + "_" + info->test_suite_name() + "_" + info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    dir_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
#define VELK_ARRAY(T, name, dims)
#define VELK_ARRAY0(T, name, dims)
#define VELK_SCALAR(T, name, init) { T start = init; name = start; }
#include "model_state/state_topics.hpp"
#undef VELK_ARRAY
#undef VELK_ARRAY0
#undef VELK_SCALAR
    hru_dim = 3;
    subbasin_dim = 2;
    reach_dim = 2;
    reservoir_dim = 1;
    route_store_dim = 4;
    soil_layer_dim = 3;
    steps_per_day = 2;
    year_dim = 4;
    plant_db_dim = 3;
    tillage_db_dim = 1;
    pesticide_db_dim = 2;
    fertilizer_db_dim = 1;
    urban_db_dim = 1;
    septic_db_dim = 1;
    pesticide_used_dim = 3;
    mgt_op_dim = 2;
    rotation_dim = 8;
    climate_gage_dim = 1;
    forecast_region_dim = 1;
    window_size = 5;
    command_dim = 4;
    allocate_model_arrays();
    hru_count = 3;
    subbasin_count = 2;
    reach_count = 2;
    pass_number = 1;
  }
  void TearDown() override {
    close_all_files();
    std::filesystem::current_path(home_);
    std::filesystem::remove_all(dir_);
  }

  static OutputFile& open(int channel, const char* name) { return open_output(FileKey{channel}, name); }
  // The summary files that the end-of-pass step writes.
  static void open_pass_files() {
    open(26, "output.std");
    open(19, "output2.std");
    open(30, "output.pst");
    open(11123, "hyd.out");
    open(18, "velk.qst");
    open(173, "septic.out");
  }

  // The file's lines as written so far (every open file flushed first).
  static std::vector<std::string> lines(const char* name) {
    for (int channel : {16, 18, 19, 24, 26, 30, 173, 11123}) {
      if (OutputFile* f = find_output(FileKey{channel})) f->flush();
    }
    std::ifstream in(name, std::ios::binary);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }
  // The index of the first line equal to `text` at or after `from`; the line count when none is.
  static std::size_t find_line(const std::vector<std::string>& v, const std::string& text, std::size_t from = 0) {
    for (std::size_t i = from; i < v.size(); ++i) {
      if (v[i] == text) return i;
    }
    return v.size();
  }
  // `n` blanks.
  static std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

  std::filesystem::path dir_;

 private:
  std::filesystem::path home_;
};

}  // namespace velk::test
