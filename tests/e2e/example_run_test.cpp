// The program run on a copy of the example watershed, as a user runs it: a normal end with its
// completion marker and summaries, and a clean stop naming the file when an input is broken.
#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct RunResult {
  int status = -1;  // exit status of the program, -1 when it did not exit normally
  std::string error;  // what it wrote on standard error
};

class ExampleRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::temp_directory_path() / ("velk_e2e_" + std::to_string(getpid()) + "_" + std::string(info->name()));
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path run_dir() const { return root_ / "run"; }

  // A fresh copy of the example watershed in the run directory.
  void copy_example() const {
    fs::remove_all(run_dir());
    fs::copy(fs::path(VELK_SOURCE_DIR) / "examples", run_dir(), fs::copy_options::recursive);
  }

  // Runs the program in the run directory; its console goes to files beside that directory.
  RunResult run() const {
    const fs::path out = root_ / "stdout.txt";
    const fs::path err = root_ / "stderr.txt";
    const std::string command = "cd '" + run_dir().string() + "' && '" VELK_BINARY "' >'" +
                                out.string() + "' 2>'" + err.string() + "'";
    const int raw = std::system(command.c_str());
    RunResult r;
    if (raw != -1 && WIFEXITED(raw)) r.status = WEXITSTATUS(raw);
    r.error = read_text(err);
    return r;
  }

  // Replaces line `number` (from 1) of file `name` in the run directory by `text`.
  void replace_line(const std::string& name, int number, const std::string& text) const {
    std::vector<std::string> lines;
    {
      std::ifstream in(run_dir() / name);
      for (std::string l; std::getline(in, l);) lines.push_back(l);
    }
    ASSERT_LE(static_cast<std::size_t>(number), lines.size()) << name;
    lines[static_cast<std::size_t>(number - 1)] = text;
    std::ofstream out(run_dir() / name, std::ios::binary | std::ios::trunc);
    for (const std::string& l : lines) out << l << '\n';
  }

 private:
  fs::path root_;
};

TEST_F(ExampleRun, EndsNormallyWithTheMarkerAndTheSummaries) {
  copy_example();
  const RunResult r = run();
  EXPECT_EQ(r.status, 0) << r.error;
  EXPECT_EQ(r.error, "");
  EXPECT_NE(read_text(run_dir() / "fin.fin").find("Execution successful"), std::string::npos);
  EXPECT_TRUE(fs::exists(run_dir() / "input.std"));
  EXPECT_TRUE(fs::exists(run_dir() / "output.std"));
}

TEST_F(ExampleRun, BrokenInputStopsWithStatusOneNamingTheFile) {
  struct Case {
    const char* what;
    std::function<void()> break_input;
    const char* named;  // what the message on standard error must name
  };
  const Case cases[] = {
      {"a word for the snowfall temperature (basin file, line 4)",
       [this] { replace_line("basin.bsn", 4, "cold"); }, "basin.bsn, line 4"},
      {"no routing configuration file", [this] { fs::remove(run_dir() / "watershed.fig"); },
       "watershed.fig"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    copy_example();
    c.break_input();
    std::ofstream(run_dir() / "fin.fin") << " Execution successful\n";  // left by an earlier run
    const RunResult r = run();
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.error.find(c.named), std::string::npos) << r.error;
    EXPECT_FALSE(fs::exists(run_dir() / "fin.fin"));
  }
}

}  // namespace
