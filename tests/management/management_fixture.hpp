#pragma once
// A small watershed for the management tests: one subbasin of three HRUs with three soil layers
// (bottoms at 10, 300 and 1000 mm), two records in each database, a schedule of up to 12 slots
// per HRU, the skip years over, and "output.mgt" in a scratch directory when a test asks for it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "management/management.hpp"
#include "model_state/model_state.hpp"
#include "platform/file_registry.hpp"
#include "model_state/scalar_reset.hpp"

namespace velk::test {

// One slot of a schedule; the parameters a code does not use stay 0.
struct Op {
  int32_t code = 0;
  int32_t day = 0;
  float heat = 0.0f;
  int32_t p1 = 0, p2 = 0, p3 = 0;
  float p4 = 0.0f, p5 = 0.0f, p6 = 0.0f, p7 = 0.0f, p8 = 0.0f, p9 = 0.0f, p10 = 0.0f;
};

class ManagementFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_every_scalar();
    hru_dim = 3;
    subbasin_dim = 1;
    reach_dim = 1;
    soil_layer_dim = 3;
    plant_db_dim = 2;
    tillage_db_dim = 2;
    fertilizer_db_dim = 2;
    pesticide_db_dim = 2;
    pesticide_used_dim = 2;
    mgt_op_dim = 12;
    rotation_dim = 4;
    allocate_model_arrays();
    hru_count = 3;
    subbasin_count = 1;
    sub_first_hru(1) = 1;
    sub_hru_count(1) = 3;
    current_hru = 1;
    year_index = 2;
    skip_years = 1;
    carbon_model = 0;
    pesticide_count = 1;
    current_year = 2001;
    current_month = 1;
    day_of_year = 1;
    const float bottom[] = {10.0f, 300.0f, 1000.0f};
    const float density[] = {1.3f, 1.4f, 1.5f};
    for (int32_t j = 1; j <= 3; ++j) {
      hru_subbasin(j) = 1;
      hru_area_ha(j) = 10.0f * static_cast<float>(j);
      hru_watershed_fraction(j) = 1.0f / 3.0f;
      hru_soil_layer_count(j) = 3;
      for (int32_t l = 1; l <= 3; ++l) {
        sol_depth(l, j) = bottom[l - 1];
        sol_bulk_density(l, j) = density[l - 1];
      }
    }
  }

  void TearDown() override {
    close_all_files();
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  // Schedule of HRU j, the pointer on its first slot.
  static void schedule(int32_t j, const std::vector<Op>& ops) {
    int32_t k = 0;
    for (const Op& op : ops) {
      ++k;
      mgt_op_code(k, j) = op.code;
      mgt_op_day(k, j) = op.day;
      mgt_op_heat_fraction(k, j) = op.heat;
      mgt_op_param1(k, j) = op.p1;
      mgt_op_param2(k, j) = op.p2;
      mgt_op_param3(k, j) = op.p3;
      mgt_op_param4(k, j) = op.p4;
      mgt_op_param5(k, j) = op.p5;
      mgt_op_param6(k, j) = op.p6;
      mgt_op_param7(k, j) = op.p7;
      mgt_op_param8(k, j) = op.p8;
      mgt_op_param9(k, j) = op.p9;
      mgt_op_param10(k, j) = op.p10;
    }
    mgt_op_count(j) = k;
    mgt_op_index(j) = 1;
    mgt_year_done_flag(j) = 0;
  }

  // Opens "output.mgt" in a scratch directory and switches the management output on.
  void open_management_output() {
    dir_ = std::filesystem::temp_directory_path() /
           ("velk_mgt_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    open_output(FileKey{143}, (dir_ / "output.mgt").string(), 600);
    mgt_output_flag = 1;
  }

  // The lines written to "output.mgt" so far.
  std::vector<std::string> management_lines() {
    find_output(FileKey{143})->flush();
    std::ifstream in(dir_ / "output.mgt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // The operation labels of those lines, in order.
  std::vector<std::string> labels() {
    std::vector<std::string> out;
    for (const std::string& line : management_lines()) {
      std::string label = line.substr(43, 15);
      label.erase(0, label.find_first_not_of(' '));
      out.push_back(label);
    }
    return out;
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace velk::test
