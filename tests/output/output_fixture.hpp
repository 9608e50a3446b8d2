#pragma once
// A small allocated watershed for the output writers (on the shared scratch state), with result
// files opened on their channels and read back as lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "model_state/model_state.hpp"
#include "output/line_helpers.hpp"
#include "output/output.hpp"
#include "platform/file_registry.hpp"
#include "scratch_state.hpp"

namespace velk::test {

class OutputTest : public ScratchStateTest {
 protected:
  void SetUp() override {
    start("velk_out_", {.subbasins = 3, .reaches = 4, .route_stores = 5, .soil_layers = 4, .steps = 3,
                        .pesticides_in_db = 3, .rotations = 2, .commands = 5});
    reallocate();
  }
  // The state allocated again (every array zero, the initial values set), with the counts and the
  // calendar of the fixture: three HRUs, subbasins and reaches, one year, 2001.
  static void reallocate() {
    allocate_model_arrays();
    hru_count = 3;
    subbasin_count = 3;
    reach_count = 3;
    year_count = 1;
    current_year = 2001;
    year_index = 1;
    pass_number = 1;
    use_calendar(false);
  }
  // The days-before-month table of a common or a leap year.
  static void use_calendar(bool leap) {
    month_start_days.copy_from(leap ? month_start_days_leap : month_start_days_common);
    non_leap_year_flag = leap ? 0 : 1;
  }

  // A column selection of "file.cio": the codes in order and their count.
  static void select(Array1<int32_t>& codes, int32_t& count, std::initializer_list<int32_t> list) {
    codes.clear();
    count = 0;
    for (int32_t c : list) codes(++count) = c;
  }

  OutputFile& open(int channel, const char* name, int record_limit = 0, bool unformatted = false) {
    opened_.emplace_back(channel, name);
    return open_output(FileKey{channel}, name, record_limit, unformatted);
  }

  // The whole file as written so far.
  std::string contents(const char* name) {
    for (const auto& [channel, file] : opened_) {
      if (file == name) {
        if (OutputFile* f = find_output(FileKey{channel})) f->flush();
      }
    }
    std::ifstream in(name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  std::vector<std::string> lines(const char* name) {
    std::vector<std::string> out;
    std::istringstream in(contents(name));
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }

  // The k-th field (1-based) of width w of `line`, after a lead of `lead` characters.
  static std::string field(const std::string& line, int lead, int w, int k) {
    const auto at = static_cast<std::size_t>(lead + w * (k - 1));
    return at < line.size() ? line.substr(at, static_cast<std::size_t>(w)) : std::string();
  }
  static double number(const std::string& text) { return std::stod(text); }

  // The unformatted records of a file: the bytes between each pair of 4-byte counts, checking
  // that the two counts of every record agree.
  std::vector<std::string> records(const char* name) {
    const std::string bytes = contents(name);
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at + 4 <= bytes.size()) {
      uint32_t n = 0;
      for (int k = 0; k < 4; ++k) n |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + k])) << (8 * k);
      EXPECT_LE(at + 8 + n, bytes.size());
      if (at + 8 + n > bytes.size()) break;
      uint32_t tail = 0;
      for (int k = 0; k < 4; ++k) tail |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 4 + n + k])) << (8 * k);
      EXPECT_EQ(tail, n);
      out.push_back(bytes.substr(at + 4, n));
      at += 8 + n;
    }
    EXPECT_EQ(at, bytes.size());
    return out;
  }
  static int32_t int_at(const std::string& record, int k) {
    int32_t v;
    std::memcpy(&v, record.data() + 4 * k, 4);
    return v;
  }
  static float real_at(const std::string& record, int k) {
    float v;
    std::memcpy(&v, record.data() + 4 * k, 4);
    return v;
  }

  // Every text standing at its (1-based) column and blanks everywhere else, the line ending with
  // the last text.
  static void expect_texts_at(const std::string& line, std::initializer_list<std::pair<int, std::string>> texts) {
    std::string expected;
    for (const auto& [column, text] : texts) {
      if (expected.size() < static_cast<std::size_t>(column - 1)) expected.resize(static_cast<std::size_t>(column - 1), ' ');
      expected.replace(static_cast<std::size_t>(column - 1), text.size(), text);
    }
    EXPECT_EQ(line, expected);
  }

 private:
  std::vector<std::pair<int, std::string>> opened_;
};

}  // namespace velk::test
