#pragma once
// A small allocated model state for the reach and reservoir readers, input texts handed to them
// in the slots the routing configuration would open, and a scratch run directory for the files
// that the readers open by name.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include "input/input.hpp"
#include "model_state/model_state.hpp"
#include "platform/fatal_error.hpp"
#include "platform/file_registry.hpp"

namespace velk::testing {

class ReachFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    hru_dim = 2;
    subbasin_dim = 3;
    reach_dim = 4;
    reservoir_dim = 2;
    route_store_dim = 6;
    soil_layer_dim = 2;
    steps_per_day = 2;
    year_dim = 4;
    command_dim = 6;
    allocate_model_arrays();
    steps_per_day = 1;
    year_count = 2;
    reservoir_weir_substeps = 0;
    day_loop_index = 1;
    current_reach = 1;
    previous_ = std::filesystem::current_path();
    run_dir_ = std::filesystem::temp_directory_path() /
               ("velk_reach_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(run_dir_);
    std::filesystem::create_directories(run_dir_);
    std::filesystem::current_path(run_dir_);
  }
  void TearDown() override {
    close_all_files();
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(run_dir_);
  }

  // Puts `text` in slot `key` as the file `name`, as the configuration reader would open it.
  static void give(FileKey key, const std::string& name, std::string_view text) {
    open_input(key, name, true).open_text(name, text);
  }
  // Writes a file of the run directory.
  static void write_file(const std::string& name, std::string_view text) {
    std::ofstream(name, std::ios::binary) << text;
  }

  // The FatalError that `call` ends with (fails the test when it returns).
  static FatalError fatal_of(const std::function<void()>& call) {
    try {
      call();
    } catch (const FatalError& e) {
      return e;
    }
    ADD_FAILURE() << "no FatalError";
    return FatalError("", 0, "");
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path run_dir_;
};

}  // namespace velk::testing
