// Output files: line layout, blank skips, repeat groups, record limits, unformatted records
// and the failures that end a run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/fatal_error.hpp"
#include "platform/output_file.hpp"

namespace fs = std::filesystem;

namespace {

class OutputFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("velk_output_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string path(const char* name) const { return (dir_ / name).string(); }
  static std::string contents(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  fs::path dir_;
};

TEST_F(OutputFileTest, FieldsTextAndBlankSkips) {
  std::string p = path("out.txt");
  {
    velk::OutputFile f;
    f.open(p);
    // Skips between fields are written, skips after the last field are not; blanks that
    // belong to a text are.
    f.A("HRU").X(2).I(7, 3).X(1).F(0.25, 6, 2).E(1500.0f, 11, 4).X(5).end_line();
    f.A("NOCR", 4).A("abcdef", 3).text("  ").X(3).end_line();
    f.line("last");
    EXPECT_EQ(f.name(), p);
  }  // the destructor writes and closes
  EXPECT_EQ(contents(p),
            "HRU    7   0.25 0.1500E+04\n"
            "NOCRabc  \n"
            "last\n");
}

TEST_F(OutputFileTest, RepeatGroupsStartAgainOnANewLine) {
  std::string p = path("groups.txt");
  velk::OutputFile f;
  f.open(p);
  const float v[] = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f};
  f.A("SUB").I(12, 4).F_repeat(v, 6, 1, 2).end_line();
  f.E_repeat(std::span(v, 2), 10, 3, 0).end_line();  // no limit per line
  const int32_t k[] = {1, 22, 333};
  f.I_repeat(k, 4, 3).end_line();  // exactly full: no empty continuation line
  // A group of several fields, two groups to a line.
  const char* crops[] = {"CORN", "SOYB", "WWHT"};
  f.A(" HRU").I(3, 4);
  for (int c = 0; c < 3; ++c) f.group_item(2).A(crops[c], 4).F(v[c], 5, 1).X(2);
  f.end_line();
  f.close();
  EXPECT_EQ(contents(p),
            "SUB  12   1.0   2.0\n"
            "   3.0   4.0\n"
            "   5.0\n"
            " 0.100E+01 0.200E+01\n"
            "   1  22 333\n"
            " HRU   3CORN  1.0  SOYB  2.0\n"
            "WWHT  3.0\n");
}

TEST_F(OutputFileTest, ManyLinesSurviveTheBufferFlushes) {
  std::string p = path("many.txt");
  std::string want;
  {
    velk::OutputFile f;
    f.open(p);
    char field[12];
    for (int i = 1; i <= 20000; ++i) {
      f.I(i, 8).F(i * 0.001, 12, 3).end_line();
      velk::format_I(field, i, 8);
      want.append(field, 8);
      velk::format_F(field, i * 0.001, 12, 3);
      want.append(field, 12);
      want += '\n';
    }
    f.flush();
    EXPECT_EQ(contents(p), want);  // flush puts every complete line on disk
    f.I(1, 3);                     // an unfinished line is dropped at close
    f.close();
    EXPECT_FALSE(f.is_open());
  }
  EXPECT_EQ(contents(p), want);
}

TEST_F(OutputFileTest, LineLongerThanTheRecordLimitEndsTheRun) {
  std::string p = path("output.rch");
  velk::OutputFile f;
  f.open(p, 10);
  f.A("1234567890").end_line();  // exactly at the limit
  f.A("12345").A("678901").X(5);
  try {
    f.end_line();
    FAIL() << "no error";
  } catch (const velk::FatalError& e) {
    EXPECT_EQ(e.file(), p);
    EXPECT_EQ(e.line(), 2);
    EXPECT_NE(e.message().find("11 characters"), std::string::npos) << e.message();
    EXPECT_NE(e.message().find("10"), std::string::npos);
  }
  f.close();  // what the fatal path does: the lines before stay readable
  EXPECT_EQ(contents(p), "1234567890\n");
}

// A line writer makes the bytes of the same fields written one by one: blank skips between
// fields and those handed over from the file, none after the last field; lines whose room lands
// across the flush threshold and a buffer that must grow for the room keep every byte in order.
TEST_F(OutputFileTest, LineWriterGivesTheFieldsBytesAcrossFlushesAndGrowth) {
  std::string by_writer = path("writer.txt"), by_fields = path("fields.txt");
  {
    velk::OutputFile w, f;
    w.open(by_writer);
    f.open(by_fields);
    for (int i = 1; i <= 6000; ++i) {  // about 400 KB: several flushes at uneven line ends
      const float v = static_cast<float>(i) * 0.37f - 700.0f;
      w.A("HRU", 4).X(1);  // the skip waits in the file until the writer's first field
      velk::LineWriter line(w, 17 + 11 * static_cast<std::size_t>(i % 9) + 9);
      line.I(i, 6).X(2).A("ab", 3);
      for (int k = 0; k < i % 9; ++k) line.X(1).F(v * static_cast<float>(k), 10, 3);
      line.E(v, 9, 2).X(4);
      line.end_line();
      f.A("HRU", 4).X(1).I(i, 6).X(2).A("ab", 3);
      for (int k = 0; k < i % 9; ++k) f.X(1).F(v * static_cast<float>(k), 10, 3);
      f.E(v, 9, 2).X(4).end_line();
    }
    // A room far larger than the buffer was made for: the buffer grows, the lines stay.
    velk::LineWriter wide(w, 1 << 20);
    wide.A("wide", 4).end_line();
    f.A("wide", 4).end_line();
  }
  const std::string want = contents(by_fields);
  EXPECT_GT(want.size(), 300000u);
  EXPECT_EQ(contents(by_writer), want);
  // the first line by hand: " HRU", the skip, I6 of 1, two skips, "ab" in 3, a skip and 0 in
  // F10.3 ((0.37 - 700) x 0 is a negative zero, which keeps its sign), -699.63 in E9.2; the
  // last skips are not written
  EXPECT_EQ(want.substr(0, want.find('\n')), " HRU      1   ab     -0.000-0.70E+03");
}

// The record limit holds for a writer's line as for any: the line is dropped, the run ends
// naming the file and the line, and the lines before it stay readable after the fatal path.
TEST_F(OutputFileTest, LineWriterKeepsTheRecordLimit) {
  std::string p = path("output.sub");
  velk::OutputFile f;
  f.open(p, 12);
  {
    velk::LineWriter line(f, 12);
    line.A("BIGSUB", 6).I(42, 6).end_line();  // exactly at the limit
  }
  try {
    velk::LineWriter line(f, 32);
    line.A("BIGSUB", 6).I(42, 6).X(1).I(7, 1);
    line.end_line();
    FAIL() << "no error";
  } catch (const velk::FatalError& e) {
    EXPECT_EQ(e.file(), p);
    EXPECT_EQ(e.line(), 2);
    EXPECT_NE(e.message().find("14 characters"), std::string::npos) << e.message();
  }
  f.close();
  EXPECT_EQ(contents(p), "BIGSUB    42\n");
}

// A writer that gives too little room stops at the field that would pass it, naming the file,
// before a byte is written past the room; the lines before stay readable.
TEST_F(OutputFileTest, LineWriterStopsAtAFieldBeyondItsRoom) {
  std::string p = path("output.rch");
  velk::OutputFile f;
  f.open(p);
  f.A("REACH", 5).end_line();
  try {
    velk::LineWriter line(f, 10);  // I6 fits; one skip and E9.2 would take 16
    line.I(1, 6).X(1).E(2.0f, 9, 2);
    FAIL() << "no error";
  } catch (const velk::FatalError& e) {
    EXPECT_EQ(e.file(), p);
    EXPECT_NE(e.message().find("outgrew the room"), std::string::npos) << e.message();
  }
  f.close();
  EXPECT_EQ(contents(p), "REACH\n");
}

TEST_F(OutputFileTest, UnformattedRecordsCarryTheirByteCount) {
  std::string p = path("outputb.hru");
  {
    velk::OutputFile f;
    f.open(p, 0, true);
    f.begin_record();
    f.put_int(3).put_int(-2).put_real(1.5f);
    f.end_record();
    const unsigned char bytes[] = {0xAA, 0xBB};
    f.record(bytes, 2);
    f.record(nullptr, 0);
  }
  const unsigned char want[] = {12, 0, 0, 0,                    // byte count
                                3, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF,  // 3, -2
                                0, 0, 0xC0, 0x3F,                // 1.5f
                                12, 0, 0, 0,                    // byte count again
                                2, 0, 0, 0, 0xAA, 0xBB, 2, 0, 0, 0,
                                0, 0, 0, 0, 0, 0, 0, 0};
  std::string got = contents(p);
  ASSERT_EQ(got.size(), sizeof want);
  EXPECT_EQ(std::memcmp(got.data(), want, sizeof want), 0);
}

TEST_F(OutputFileTest, FailedOpenWriteOrMisuseEndsTheRunNamingTheFile) {
  std::string missing = path("no_such_dir/output.std");
  velk::OutputFile f;
  try {
    f.open(missing);
    FAIL() << "no error";
  } catch (const velk::FatalError& e) {
    EXPECT_EQ(e.file(), missing);
  }
  EXPECT_FALSE(f.is_open());
  f.A("x");
  EXPECT_THROW(f.end_line(), velk::FatalError);  // a line for a file that is not open

  if (fs::exists("/dev/full")) {
    velk::OutputFile full;
    full.open("/dev/full");
    full.line("lost");
    try {
      full.close();
      FAIL() << "no error";
    } catch (const velk::FatalError& e) {
      EXPECT_EQ(e.file(), "/dev/full");
    }
    EXPECT_FALSE(full.is_open());
    EXPECT_NO_THROW(full.close());  // the fatal path closes every file again
  }

  velk::OutputFile text;
  text.open(path("text.out"));
  EXPECT_THROW(text.record("ab", 2), velk::FatalError);
  velk::OutputFile binary;
  binary.open(path("binary.out"), 0, true);
  binary.A("x");
  EXPECT_THROW(binary.end_line(), velk::FatalError);
}

}  // namespace
