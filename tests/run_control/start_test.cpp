// The program's start in a directory without "file.cio".
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

TEST(ProgramStart, MissingMasterFileEndsWithStatusOneAndNoMarker) {
  fs::path dir = fs::temp_directory_path() / ("velk_start_test_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Planted so that its absence at the end proves the program deletes an old marker, not merely
  // that it writes none.
  std::ofstream(dir / "fin.fin") << "Execution successful\n";  // stale marker of an earlier run
  // The cd happens in the child shell, so the test process keeps its own working directory.
  std::string cmd = "cd '" + dir.string() + "' && '" VELK_BINARY "' >out.txt 2>err.txt";
  int status = std::system(cmd.c_str());
  // WEXITSTATUS has a meaning only when the shell exited normally.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_FALSE(fs::exists(dir / "fin.fin"));
  std::ifstream err(dir / "err.txt");
  std::string text((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("file.cio"), std::string::npos);
  fs::remove_all(dir);
}
