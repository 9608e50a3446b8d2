// Values that stand for another value or for a rule (a first day of 0, a negative band fraction
// that ends the bands, a band of fraction 0, both Muskingum weights at or below 0, ...): each
// runs the example to its normal end and gives, in every result file, exactly what the run with
// the value it stands for gives. Where a case has a contrast, that other value changes the
// results in the same setting, so the setting is one in which the value matters.
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "e2e/e2e_support.hpp"

namespace velk_e2e {
namespace {

struct Edit {
  const char* file;
  int line;
  std::string text;  // replaces the line; a text with line breaks adds lines after it
};
using Edits = std::vector<Edit>;

struct Case {
  const char* name;
  Edits setting;                  // what makes the value matter
  Edits value;                    // the value with a meaning
  std::optional<Edits> meaning;   // the value it stands for (none: it stands for itself)
  std::optional<Edits> contrast;  // another value, which must change the results
  bool subdaily = false;
  const char* console = "";       // a line the run with the value prints
};

// Six 8-column monthly values of a subbasin file.
std::string six(const char* v) {
  std::string row;
  for (int k = 0; k < 6; ++k) row += std::string(8 - std::string(v).size(), ' ') + v;
  return row;
}
// Ten 8-column band values.
std::string bands(std::vector<const char*> v) {
  v.resize(10, "0.0");
  std::string row;
  for (const char* x : v) row += std::string(8 - std::string(x).size(), ' ') + x;
  return row;
}

const std::string kCropOps = "  4  1     2003  4    1   0  40.00      0.25000   0.00";  // crop2.ops line 2
std::string ops_line(const char* code) {
  return std::string("  3  1     2002 ") + code + "    1   0  40.00      0.25000   0.00\n" + kCropOps;
}
// cornsoy.mgt line 34 followed by an irrigation of 25 mm from reach 1 on 15 June.
const std::string kIrrigation =
    "  5  3    0.000  4    1   0  0      1.10000   0.00     0.00000 0.00   0.00  0.00\n"
    "  6 15    0.000  2    0   1  0     25.00000   0.00     0.00000 0.00   0.00  0.00           1";
// station.wgn lines 12 and 13 with January's first value `dry_wet` and February's second
// `wet_wet`.
Edits wet_day_probabilities(const char* dry_wet, const char* wet_wet) {
  return {{"station.wgn", 12, std::string(dry_wet) + "  0.28  0.29  0.31  0.30  0.29  0.26  0.24  0.26  0.25  0.29  0.31"},
          {"station.wgn", 13, std::string("  0.46") + wet_wet + "  0.48  0.50  0.52  0.50  0.46  0.45  0.45  0.47  0.49  0.47"}};
}
Edits precipitation_change(const char* percent) {
  return {{"sub1.sub", 39, six(percent)}, {"sub1.sub", 41, six(percent)}};
}

const std::vector<Case>& cases() {
  const Edit pothole_share{"crop2.hru", 15, "0.3"}, pothole_tiles{"crop2.hru", 19, "5.0"},
      pothole_volume{"crop2.hru", 20, "50.0"};
  const Edit band_elevations{"sub1.sub", 18, bands({"200.0", "400.0", "600.0", "800.0"})};
  static const std::vector<Case> all = {
      {"a first day of 0 is day 1", {}, {{"file.cio", 10, "0"}}, Edits{{"file.cio", 10, "1"}},
       Edits{{"file.cio", 10, "32"}}},
      {"a first day of -5 is day 1", {}, {{"file.cio", 10, "-5"}}, Edits{{"file.cio", 10, "1"}}, {}},
      {"a last day of 0 is the last day of the leap year 2004", {}, {{"file.cio", 11, "0"}},
       Edits{{"file.cio", 11, "366"}}, Edits{{"file.cio", 11, "365"}}},
      {"one year from day 0 to day 0 runs days 1 to 365", {{"file.cio", 8, "1"}},
       {{"file.cio", 10, "0"}, {"file.cio", 11, "0"}},
       Edits{{"file.cio", 10, "1"}, {"file.cio", 11, "365"}}, Edits{{"file.cio", 11, "364"}}},
      {"a time step of 0 in a daily run", {}, {{"file.cio", 15, "0"}}, Edits{{"file.cio", 15, "60"}}, {}},
      {"a time step of -1 in a daily run", {}, {{"file.cio", 15, "-1"}}, Edits{{"file.cio", 15, "60"}}, {}},
      {"rainfall distribution 2 is the mixed exponential", {{"file.cio", 14, "2"}},
       {{"file.cio", 16, "2"}}, Edits{{"file.cio", 16, "1"}}, Edits{{"file.cio", 16, "0"}}},
      {"rainfall distribution -1 is the mixed exponential", {{"file.cio", 14, "2"}},
       {{"file.cio", 16, "-1"}}, Edits{{"file.cio", 16, "1"}}, {}},
      {"a negative irrigation diversion is a volume", {{"cornsoy.mgt", 34, kIrrigation}},
       {{"cornsoy.mgt", 22, "-1.e6"}}, Edits{{"cornsoy.mgt", 22, "1.e6"}},
       Edits{{"cornsoy.mgt", 22, "-0.001"}}},
      {"a negative bank recession constant takes the baseflow one", {}, {{"reach1.rte", 11, "-0.5"}},
       Edits{{"reach1.rte", 11, "0.0"}}, Edits{{"reach1.rte", 11, "0.5"}}},
      {"a negative pothole bottom conductivity takes the top layer's",
       {pothole_share, pothole_tiles, pothole_volume}, {{"crop2.hru", 39, "-5.0"}},
       Edits{{"crop2.hru", 39, "0.0"}}, Edits{{"crop2.hru", 39, "5.0"}}},
      {"both Muskingum weights below 0 take 0.75 and 0.25", {{"basin.bsn", 58, "1"}},
       {{"basin.bsn", 59, "-1.0"}, {"basin.bsn", 60, "-2.5"}},
       Edits{{"basin.bsn", 59, "0.75"}, {"basin.bsn", 60, "0.25"}},
       Edits{{"basin.bsn", 59, "0.5"}, {"basin.bsn", 60, "0.5"}}},
      {"a negative band fraction ends the bands", {band_elevations},
       {{"sub1.sub", 20, bands({"0.5", "0.5", "-1.0", "0.3"})}},
       Edits{{"sub1.sub", 20, bands({"0.5", "0.5"})}},
       Edits{{"sub1.sub", 20, bands({"0.5", "0.5", "0.0", "0.3"})}}},
      {"a band of fraction 0 is passed over", {{"sub1.sub", 24, "-6.0"}},
       {{"sub1.sub", 18, bands({"200.0", "400.0", "600.0"})}, {"sub1.sub", 20, bands({"0.5", "0.0", "0.5"})}},
       Edits{{"sub1.sub", 18, bands({"200.0", "600.0"})}, {"sub1.sub", 20, bands({"0.5", "0.5"})}},
       Edits{{"sub1.sub", 18, bands({"200.0", "400.0", "600.0"})}, {"sub1.sub", 20, bands({"0.5", "0.5"})}}},
      {"negative wet-day probabilities are repaired as 0", {{"file.cio", 14, "2"}},
       wet_day_probabilities(" -0.10", " -0.45"), wet_day_probabilities("  0.00", "  0.00"),
       wet_day_probabilities("  0.50", "  0.45")},
      {"a precipitation change below -100 % leaves no rain", {}, precipitation_change("-150.0"),
       precipitation_change("-100.0"), precipitation_change("-50.0")},
      {"a precipitation change below -100 % leaves no rain in any step", {},
       precipitation_change("-1000.0"), precipitation_change("-100.0"), precipitation_change("-50.0"),
       true},
      {"a scheduled operation code 11 does nothing on its date", {}, {{"crop2.ops", 2, ops_line("11")}},
       Edits{}, Edits{{"crop2.ops", 2, ops_line(" 4")}}},
      {"a scheduled operation code -3 does nothing on its date", {}, {{"crop2.ops", 2, ops_line("-3")}},
       Edits{}, {}},
      // The basin file's method codes: any other value selects the method it stands for.
      {"a C factor method of 2 takes residue and canopy", {}, {{"basin.bsn", 100, "2"}},
       Edits{{"basin.bsn", 100, "1"}}, Edits{{"basin.bsn", 100, "0"}}},
      {"a unit hydrograph shape of 3 is the triangular one", {}, {{"basin.bsn", 106, "3"}},
       Edits{{"basin.bsn", 106, "1"}}, Edits{{"basin.bsn", 106, "2"}}, true},
      {"a channel erosion model of 3 is reported and gives no transport capacity", {},
       {{"basin.bsn", 114, "3"}}, Edits{{"basin.bsn", 114, "-1"}}, Edits{{"basin.bsn", 114, "0"}}, true,
       " Error in choosing channel erosion model:\t0-Bagnold, 1-Brownlie, 2-Yang\n"
       " Check *.bsn file to correct the error"},
      {"a water table depth method of 9 goes layer by layer", {}, {{"basin.bsn", 124, "9"}},
       Edits{{"basin.bsn", 124, "1"}}, {}},
      {"a phosphorus sorption model of 9 is the dynamic one", {}, {{"basin.bsn", 125, "9"}},
       Edits{{"basin.bsn", 125, "0"}}, Edits{{"basin.bsn", 125, "1"}}},
  };
  return all;
}

class ValuesWithAMeaning : public WatershedRun {
 protected:
  // Every result file of a run of the example with `edits`, the run's date and time taken out
  // of the banners.
  std::map<std::string, std::string> results(const Case& c, const Edits& edits, std::string* console = nullptr) const {
    copy_example();
    if (c.subdaily) switch_to_subdaily_steps();
    for (const Edits* list : {&c.setting, &edits})
      for (const Edit& e : *list) replace_line(e.file, e.line, e.text);
    const RunResult r = run();
    EXPECT_EQ(r.status, 0) << r.error;
    EXPECT_TRUE(fs::exists(file("fin.fin")));
    if (console != nullptr) *console = r.console;
    static const std::regex stamp("[0-9]{1,2}/[0-9]{1,2}/[0-9]{4}|[ 0-9]{1,2}:[ 0-9]{1,2}:[ 0-9]{1,2}");
    std::map<std::string, std::string> out;
    const fs::path inputs = fs::path(VELK_SOURCE_DIR) / "examples";
    for (const auto& entry : fs::directory_iterator(run_dir())) {
      const std::string name = entry.path().filename().string();
      if (fs::exists(inputs / name)) continue;
      std::string text;
      int number = 0;
      for (const std::string& l : read_lines(entry.path()))
        text += (++number <= 3 ? std::regex_replace(l, stamp, "") : l) + "\n";
      out[name] = text;
    }
    return out;
  }
};

TEST_F(ValuesWithAMeaning, RunAsTheValueTheyStandFor) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    std::string console;
    const auto with_value = results(c, c.value, &console);
    EXPECT_GT(with_value.size(), 15u);
    EXPECT_NE(console.find(c.console), std::string::npos) << console;
    if (c.meaning) {
      const auto with_meaning = results(c, *c.meaning);
      ASSERT_EQ(with_value.size(), with_meaning.size());
      for (const auto& [name, text] : with_value) {
        const auto other = with_meaning.find(name);
        ASSERT_NE(other, with_meaning.end()) << name;
        EXPECT_TRUE(text == other->second) << name << " differs from the run with the value it stands for";
      }
    }
    if (c.contrast) {
      const auto with_contrast = results(c, *c.contrast);
      int differing = 0;
      for (const auto& [name, text] : with_value)
        if (with_contrast.contains(name) && with_contrast.at(name) != text) ++differing;
      EXPECT_GT(differing, 0) << "the value does not matter in this setting";
    }
  }
}

}  // namespace
}  // namespace velk_e2e
