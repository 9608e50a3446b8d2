// The program run on a copy of the example watershed with a broken input, as a user meets it:
// a clean stop with status 1 and a message naming the file, and no completion marker. (The
// normal ends of every variant are checked with their result files.)
#include <functional>

#include "e2e/e2e_support.hpp"

namespace velk_e2e {
namespace {

class ExampleRun : public WatershedRun {};

TEST_F(ExampleRun, BrokenInputStopsWithStatusOneNamingTheFile) {
  struct Case {
    const char* what;
    std::function<void()> break_input;
    const char* named;  // what the message on standard error must name
  };
  const Case cases[] = {
      {"a word for the snowfall temperature (basin file, line 4)",
       [this] { replace_line("basin.bsn", 4, "cold"); }, "basin.bsn, line 4"},
      {"no routing configuration file", [this] { fs::remove(file("watershed.fig")); },
       "watershed.fig"},
      {"a soil file cut after its first layer row",
       [this] {
         std::vector<std::string> head = lines("siltloam.sol");
         head.resize(12);
         std::ofstream out(file("siltloam.sol"), std::ios::binary | std::ios::trunc);
         for (const std::string& l : head) out << l << '\n';
       },
       "siltloam.sol"},
      {"reach 9 routed in a watershed of two reaches",
       [this] { replace_line("watershed.fig", 5, "               2     3     9     1     1"); },
       "watershed.fig, line 5"},
      {"no temperature gauge file", [this] { fs::remove(file("temp.tmp")); }, "temp.tmp"},
      {"no precipitation gauge file", [this] { fs::remove(file("precip.pcp")); }, "precip.pcp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    copy_example();
    c.break_input();
    std::ofstream(file("fin.fin")) << " Execution successful\n";  // left by an earlier run
    const RunResult r = run();
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.error.find(c.named), std::string::npos) << r.error;
    EXPECT_FALSE(fs::exists(file("fin.fin")));
  }
}

}  // namespace
}  // namespace velk_e2e
