// Files by (kind, index): separate slots, missing inputs, closing, and safe names.
#include "platform/file_registry.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/fatal_error.hpp"

namespace velk {
namespace {

namespace fs = std::filesystem;

class FileRegistry : public ::testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() / ("velk_file_registry_test_" + std::to_string(getpid()) + "_" +
      std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  void SetUp() override {
    close_all_files();
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    close_all_files();
    fs::remove_all(dir);
  }
  std::string write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
  }
  static int first_value(InputFile& f) {
    f.rewind();
    int32_t v = -1;
    EXPECT_EQ(f.value(v), ReadStatus::Ok);
    return v;
  }
};

TEST_F(FileRegistry, NumberedAndFixedKindsNeverShareASlot) {
  // A tile-drain file of HRU 1 (112 + 1) beside a routing-unit file (113).
  InputFile& tile = open_input({112, 1}, write("tile.sdr", "1\n"), false);
  InputFile& unit = open_input({113, 0}, write("unit.ru", "2\n"), false);
  EXPECT_NE(&tile, &unit);
  ASSERT_NE(find_input({112, 1}), nullptr);
  ASSERT_NE(find_input({113, 0}), nullptr);
  EXPECT_EQ(first_value(*find_input({112, 1})), 1);
  EXPECT_EQ(first_value(*find_input({113, 0})), 2);
  EXPECT_EQ(find_input({112, 0}), nullptr);
  EXPECT_EQ(find_input({113, 1}), nullptr);

  close_file({112, 1});
  EXPECT_EQ(find_input({112, 1}), nullptr);
  EXPECT_EQ(first_value(*find_input({113, 0})), 2);
}

TEST_F(FileRegistry, ReopeningASlotReplacesItsFile) {
  open_input({40, 3}, write("a.dat", "1\n"), false);
  InputFile& b = open_input({40, 3}, write("b.dat", "7\n"), false);
  EXPECT_EQ(find_input({40, 3}), &b);
  EXPECT_EQ(first_value(b), 7);
}

TEST_F(FileRegistry, MissingInputIsEmptyWhereAllowedElseFatal) {
  std::string path = (dir / "septic.sep").string();
  InputFile& f = open_input({112, 2}, path, true);
  EXPECT_FALSE(f.existed());
  float v = 0;
  EXPECT_EQ(f.value(v, AllowedRange{0.0f, 1.0f}, "the value"), ReadStatus::End);

  EXPECT_THROW(open_input({172, 0}, path, false), FatalError);
  EXPECT_EQ(find_input({172, 0}), nullptr);  // a failed open leaves the slot empty
  EXPECT_FALSE(fs::exists(path));            // input files are never created

  // A blank name names no file.
  EXPECT_FALSE(open_input({112, 3}, "", true).existed());
  EXPECT_THROW(open_input({172, 0}, "", false), FatalError);
}

TEST_F(FileRegistry, OutputLookupsFollowEveryOpenAndClose) {
  // Looked up before it exists, by turns with other keys, closed, taken by an input, reopened
  // and failed to open: each lookup gives the file the slot holds at that moment.
  EXPECT_EQ(find_output({28, 0}), nullptr);
  OutputFile& hru = open_output({28, 0}, (dir / "output.hru").string());
  OutputFile& sub = open_output({60, 0}, (dir / "output.sub").string());
  OutputFile& septic = open_output({28, 32}, (dir / "septic.out").string());
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(find_output({28, 0}), &hru);
    EXPECT_EQ(find_output({60, 0}), &sub);
    EXPECT_EQ(find_output({28, 32}), &septic);
    EXPECT_EQ(find_output({60, 1}), nullptr);
  }
  EXPECT_EQ(find_output({60, 0}), &sub);
  close_file({60, 0});
  EXPECT_EQ(find_output({60, 0}), nullptr);
  EXPECT_EQ(find_output({28, 0}), &hru);
  EXPECT_EQ(find_output({28, 32}), &septic);
  open_input({28, 32}, write("now_input.dat", "1\n"), false);
  EXPECT_EQ(find_output({28, 32}), nullptr);
  OutputFile& again = open_output({60, 0}, (dir / "output2.sub").string());
  EXPECT_EQ(find_output({60, 0}), &again);
  close_all_files();
  EXPECT_EQ(find_output({60, 0}), nullptr);
  EXPECT_THROW(open_output({60, 1}, (dir / "no_such_dir" / "x.out").string()), FatalError);
  EXPECT_EQ(find_output({60, 1}), nullptr);
}

TEST_F(FileRegistry, CloseAllFilesWritesOutputsAndDropsInputs) {
  open_input({101, 0}, write("sub.sub", "1\n"), false);
  OutputFile& out = open_output({28, 0}, (dir / "output.hru").string());
  EXPECT_EQ(find_output({28, 0}), &out);
  out.line("first line");
  close_all_files();
  EXPECT_EQ(find_input({101, 0}), nullptr);
  EXPECT_EQ(find_output({28, 0}), nullptr);
  std::ifstream in(dir / "output.hru");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "first line\n");
}

TEST(SafeFileName, NamesMustStayInTheRunDirectory) {
  for (const char* name : {"soil.sol", "000010001.mgt", "a.b.c", "my file.txt"}) {
    SCOPED_TRACE(name);
    EXPECT_NO_THROW(check_safe_file_name(name, "000010000.sub", 12));
  }
  for (const char* name : {"/etc/passwd", "../file.cio", "..", "sub/soil.sol", "a\\b.sol",
                           "x..y"}) {
    SCOPED_TRACE(name);
    try {
      check_safe_file_name(name, "000010000.sub", 12);
      ADD_FAILURE() << "accepted";
    } catch (const FatalError& e) {
      EXPECT_EQ(e.file(), "000010000.sub");
      EXPECT_EQ(e.line(), 12);
      EXPECT_NE(e.message().find(name), std::string::npos);
    }
  }
}

TEST(SafeFileName, ControlCharactersAreRefusedAndTheMessageStaysWhole) {
  for (std::string name : {std::string("a\0b.sol", 7), std::string("x\ty.sol"), std::string("\x1b[2J")}) {
    try {
      check_safe_file_name(name, "000010000.sub", 12);
      ADD_FAILURE() << "accepted";
    } catch (const FatalError& e) {
      const std::string shown = e.what();
      // The whole message is printed: file and line first, nothing cut at the NUL.
      EXPECT_EQ(shown.rfind("000010000.sub, line 12: ", 0), 0u) << shown;
      EXPECT_NE(shown.find("only printable characters"), std::string::npos) << shown;
      EXPECT_EQ(shown.find('\0'), std::string::npos);
    }
  }
  // A message that quotes a NUL read from a file keeps its text after it.
  const FatalError e("x.dat", 3, std::string("bad \0value here", 15));
  EXPECT_EQ(std::string(e.what()), "x.dat, line 3: bad ?value here");
}

TEST_F(FileRegistry, NamesReadAndWrittenAreKnownUntilTheFilesAreClosed) {
  const std::string in = write("in.dat", "1\n");
  const std::string out = (dir / "out.dat").string();
  open_input(FileKey{7}, in, false);
  close_file(FileKey{7});  // a name read once stays an input of the run
  open_output(FileKey{8}, out);
  EXPECT_TRUE(opened_for_input(in));
  EXPECT_FALSE(opened_for_input(out));
  EXPECT_TRUE(open_for_output(out));
  EXPECT_FALSE(open_for_output(in));
  // A file a reader opens on its own counts too, and a name differing only in case is the same.
  count_as_input("lu2002.dat");
  EXPECT_TRUE(opened_for_input("LU2002.DAT"));
  close_all_files();
  EXPECT_FALSE(opened_for_input(in));
  EXPECT_FALSE(opened_for_input("lu2002.dat"));
  EXPECT_FALSE(open_for_output(out));
}

// One file read as two kinds fits at most one layout: the second kind stops naming both lines.
// The same kind may claim a file any number of times, and a file that does not exist claims
// nothing.
TEST_F(FileRegistry, OneFileClaimedForTwoKindsStopsNamingBothLines) {
  const std::string pcp = write("precip.pcp", "title\n");
  claim_input_kind(pcp, "a precipitation file", "file.cio", 35);
  claim_input_kind(pcp, "a precipitation file", "file.cio", 36);
  try {
    claim_input_kind(pcp, "a temperature file", "file.cio", 39);
    ADD_FAILURE() << "no error";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.file(), "file.cio");
    EXPECT_EQ(e.line(), 39);
    EXPECT_EQ(e.message(), "the file \"" + pcp + "\" is named here as a temperature file and on "
                           "file.cio, line 35 as a precipitation file: one file cannot be read as "
                           "two kinds of input");
  }
  const std::string absent = (dir / "absent.gw").string();
  claim_input_kind(absent, "the groundwater file", "sub1.sub", 64);
  EXPECT_NO_THROW(claim_input_kind(absent, "the soil file", "sub1.sub", 64));
  close_all_files();  // a new run claims afresh
  EXPECT_NO_THROW(claim_input_kind(pcp, "a temperature file", "file.cio", 39));
}

// A warning about a file is written once, however many objects name the file.
TEST_F(FileRegistry, AWarningAboutAFileIsWrittenOnce) {
  ::testing::internal::CaptureStdout();
  warn_once_about("grass.chm", "grass.chm holds nothing");
  warn_once_about("GRASS.CHM", "grass.chm holds nothing");
  warn_once_about("sub1.pnd", "sub1.pnd holds nothing");
  std::fflush(stdout);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "grass.chm holds nothing\nsub1.pnd holds nothing\n");
}

TEST_F(FileRegistry, AMissingFileIsReportedWhereItsNameWasRead) {
  check_safe_file_name("gone.wgn", "sub1.sub", 12);
  check_safe_file_name("gone.wgn", "file.cio", 0);  // a check without a line keeps the line known
  try {
    open_input(FileKey{9}, "gone.wgn", false);
    ADD_FAILURE() << "no error";
  } catch (const FatalError& e) {
    EXPECT_EQ(std::string(e.what()), "sub1.sub, line 12: the file \"gone.wgn\" does not exist");
  }
  // A name read nowhere is named alone; as empty, a missing file is no error.
  try {
    open_input(FileKey{9}, "never.named", false);
    ADD_FAILURE() << "no error";
  } catch (const FatalError& e) {
    EXPECT_EQ(std::string(e.what()), "never.named: the file does not exist");
  }
  EXPECT_FALSE(open_input(FileKey{9}, "gone.wgn", true).existed());
  close_all_files();
  EXPECT_EQ(where_named("gone.wgn"), nullptr);
}

}  // namespace
}  // namespace velk
