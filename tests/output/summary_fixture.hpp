#pragma once
// A small allocated watershed for the summary writers (on the shared scratch state), with the
// summary files opened on their channels and read back as lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "model_state/model_state.hpp"
#include "platform/file_registry.hpp"
#include "scratch_state.hpp"

namespace velk::test {

class SummaryTest : public ScratchStateTest {
 protected:
  void SetUp() override {
    start("velk_summary_", {.subbasins = 2, .reaches = 2, .route_stores = 4, .soil_layers = 3, .steps = 2,
                            .pesticides_in_db = 2, .rotations = 8, .commands = 4});
    allocate_model_arrays();
    hru_count = 3;
    subbasin_count = 2;
    reach_count = 2;
    pass_number = 1;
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
};

}  // namespace velk::test
