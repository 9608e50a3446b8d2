#pragma once
// The start-up reader tests of "file.cio", the basin files and the databases: the shared reader
// setting, with the database tables a few records long and the values of this topic's rows
// starting again from their initial value at each allocation.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "input/reader_fixture.hpp"

namespace velk::test {

class ReaderTest : public velk::testing::ReaderTest {
 protected:
  void SetUp() override {
    velk::testing::ReaderTest::SetUp();
    allocate(5, 3);
  }

  void allocate(int32_t hrus, int32_t subbasins) {
    hru_dim = hrus;
    subbasin_dim = subbasins;
    reach_dim = subbasins + 1;
    plant_db_dim = 10;
    tillage_db_dim = 5;
    pesticide_db_dim = 5;
    fertilizer_db_dim = 5;
    urban_db_dim = 5;
    septic_db_dim = 5;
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

  static void write_file(const std::string& name, const std::string& text) { write(name, text); }
  static std::string read_file(const std::string& name) { return read(name); }
  static std::vector<std::string> file_lines(const std::string& name) {
    std::vector<std::string> lines;
    std::istringstream in(read(name));
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
  static bool exists(const std::string& name) { return std::filesystem::exists(name); }
  // Writes `text` as `name` and opens it in slot {kind}, as the reader of "file.cio" does.
  static InputFile& provide(int kind, const std::string& name, const std::string& text) {
    write(name, text);
    return open_input(FileKey{kind}, name, true);
  }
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
