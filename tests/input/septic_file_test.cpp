// The septic reader: the values of the file, the effluent depth from the septic database, the
// biozone defaults and scalings, and the checks that keep the effluent depth defined.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/hru_files.hpp"

namespace velk {
namespace {

using testing::expect_fatal;
using testing::HruReaderTest;

class SepticFile : public HruReaderTest {
 protected:
  void read(const std::vector<std::string>& values) {
    std::string text = "septic title\n";
    for (const std::string& v : values) text += v + "\n";
    open_file(172, "h.sep", text);
    read_septic_file();
  }
};

TEST_F(SepticFile, FileEndingAfterTheAreaTakesEveryDefault) {
  septic_db_flow(1) = 0.25f;
  read({"1", "0", "1", "4", "100"});
  EXPECT_EQ(hru_septic_type(1), 1);
  EXPECT_EQ(hru_septic_start_year(1), 1990);  // the first simulated year
  EXPECT_FLOAT_EQ(hru_septic_effluent_depth(1), 0.25f * 4.0f / 100.0f * 1000.0f);
  const std::pair<const Array1<float>*, float> defaults[] = {
      {&hru_septic_biozone_depth, 500.0f},        {&hru_septic_biozone_thickness, 20.0f},
      {&hru_septic_biomass_density, 1000.0f},     {&hru_septic_bod_decay_rate, 9.33f},
      {&hru_septic_bod_to_biomass, 0.42f},        {&hru_septic_clogging_coefficient, 30.0f},
      {&hru_septic_clogging_exponent, 0.7f},      {&hru_septic_coliform_decay_rate, 0.11f},
      {&hru_septic_plaque_coefficient, 0.1f},     {&hru_septic_mortality_rate, 0.025f},
      {&hru_septic_respiration_rate, 0.0156f},    {&hru_septic_sloughing_coefficient, 4e-8f},
      {&hru_septic_sloughing_exponent, 1.5f},     {&hru_septic_nitrification_rate, 0.086f},
      {&hru_septic_denitrification_rate, 0.00432f}};
  for (const auto& [array, value] : defaults) EXPECT_FLOAT_EQ((*array)(1), value) << array->name();
}

TEST_F(SepticFile, ScaledValuesAreTestedAfterScaling) {
  struct Case {
    int value;  // 1 .. 27, as numbered in the file
    const char* text;
    const Array1<float>* array;
    float stored;
  };
  const Case cases[] = {
      {18, "2.5", &hru_septic_mortality_rate, 0.025f},
      {18, "0", &hru_septic_mortality_rate, 0.025f},
      {20, "0.0005", &hru_septic_sloughing_coefficient, 4e-8f},
      {20, "0.002", &hru_septic_sloughing_coefficient, 2e-6f},
      {7, "0.0000001", &hru_septic_biozone_depth, 500.0f},
      {22, "5", &hru_septic_nitrification_rate, 0.05f},
      {26, "0.3", &hru_septic_solution_p_slope, 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> values(27, "0");
    values[0] = "1";
    values[2] = "1";
    values[4] = "100";
    values[static_cast<std::size_t>(c.value - 1)] = c.text;
    read(values);
    EXPECT_FLOAT_EQ((*c.array)(1), c.stored);
  }
}

TEST_F(SepticFile, ARunningSystemNeedsItsTypeAndADrainField) {
  struct Case {
    std::vector<std::string> values;
    int line;
  };
  const Case cases[] = {
      {{"3", "0", "1", "4", "100"}, 2},  // type beyond the septic database
      {{"0", "0", "1", "4", "100"}, 2},  // a running system without a type
      {{"1", "0", "2", "4", "0"}, 6},    // no drain field
      {{"1", "0", "1", "4"}, 6},         // the file ends before the area
      {{"1", "x"}, 3},                   // an unreadable value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    expect_fatal([&] { read(c.values); }, "h.sep", c.line);
  }
  expect_fatal([&] { open_file(172, "h.sep", ""); read_septic_file(); }, "h.sep", 0);
}

// A type the septic database never gave would run the system on an empty record (no
// effluent); persons served and the other reals lie in their physical ranges.
TEST_F(SepticFile, MissingTypesAndValuesOutsideTheirRangesEndTheRun) {
  septic_db_code(2) = FixedText<4>("");
  struct Case {
    std::vector<std::string> values;
    int line;
    const char* says;
  };
  const Case cases[] = {
      {{"2", "0", "1", "4", "100"}, 2, "septic system type 2 is not in the septic database"},
      {{"1", "0", "1", "1e30", "100"}, 5, "the persons served of 1e+30"},
      {{"1", "0", "1", "-1e30", "100"}, 5, "the persons served of -1e+30"},
      {{"1", "0", "1", "4", "-100"}, 6, "the drain-field area (m2) of -100"},
      {{"1", "0", "1", "4", "100", "70", "1e38"}, 8, "the depth to the biozone (mm) of 1e+38"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string m = expect_fatal([&] { read(c.values); }, "h.sep", c.line);
    EXPECT_EQ(m.rfind(c.says, 0), 0u) << m;
  }
}

TEST_F(SepticFile, NoSystemNeedsNoDrainField) {
  septic_db_flow(1) = 0.25f;
  read({"1", "1995", "0", "4", "0"});
  EXPECT_FLOAT_EQ(hru_septic_effluent_depth(1), 0.0f);
  EXPECT_EQ(hru_septic_start_year(1), 1995);
}

}  // namespace
}  // namespace velk
