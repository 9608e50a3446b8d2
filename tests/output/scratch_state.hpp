#pragma once
// What the output fixtures share: every scalar back at its start value, the state extents set
// small, and a private working directory (named with the process id) removed after the test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "model_state/scalar_reset.hpp"
#include "model_state/model_state.hpp"
#include "platform/file_registry.hpp"

namespace velk::test {

// The extents that differ between the fixtures; the others are the same for all.
struct SmallExtents {
  int32_t subbasins, reaches, route_stores, soil_layers, steps, pesticides_in_db, rotations, commands;
};

class ScratchStateTest : public ::testing::Test {
 protected:
  // Enters a fresh working directory, resets every scalar and sets the extents (nothing allocated).
  void start(const char* prefix, const SmallExtents& e) {
    home_ = std::filesystem::current_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(prefix) + std::to_string(getpid()) + "_" + info->test_suite_name() + "_" + info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    dir_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
    reset_every_scalar();
    hru_dim = 3;
    subbasin_dim = e.subbasins;
    reach_dim = e.reaches;
    reservoir_dim = 1;
    route_store_dim = e.route_stores;
    soil_layer_dim = e.soil_layers;
    steps_per_day = e.steps;
    year_dim = 4;
    plant_db_dim = 3;
    tillage_db_dim = 1;
    pesticide_db_dim = e.pesticides_in_db;
    fertilizer_db_dim = 1;
    urban_db_dim = 1;
    septic_db_dim = 1;
    pesticide_used_dim = 3;
    mgt_op_dim = 2;
    rotation_dim = e.rotations;
    climate_gage_dim = 1;
    forecast_region_dim = 1;
    window_size = 5;
    command_dim = e.commands;
  }
  void TearDown() override {
    close_all_files();
    std::filesystem::current_path(home_);
    std::filesystem::remove_all(dir_);
  }

  std::filesystem::path dir_;

 private:
  std::filesystem::path home_;
};

}  // namespace velk::test
