// Main channel file: values stored and derived, the defaults of a file that ends after its
// required head, the required head's failures naming the file and line, the limits, and the
// bank and bed size classes with their derived critical shear stresses.
#include <string>
#include <vector>

#include "input/reach_fixture.hpp"

namespace velk {
namespace {

class MainChannelFileTest : public testing::ReachFixture {
 protected:
  // Reads `lines` as the main channel file "reach2.rte" of reach 2.
  static void read(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    give(FileKey{103}, "reach2.rte", text);
    current_reach = 2;
    read_main_channel_file();
  }
  // The required head: title, width, depth, slope, length, n, conductivity, erodibility factor.
  static std::vector<std::string> head(const char* erodibility = "0.5") {
    return {"Main channel of reach 2", "12.5    | width", "1.2     | depth", "0.004   | slope",
            "5.5     | length",        "0.045   | n",     "2.0     | conductivity",
            std::string(erodibility) + "   | erodibility factor"};
  }
};

TEST_F(MainChannelFileTest, StoresAndDerivesAWholeFile) {
  std::vector<std::string> lines = head("0");
  const char* tail[] = {"30", "6.0", "0.05", "1", "300", "150", "1.5", "1.3", "1.6", "0",
                        "0.01", "5", "2001", "3.5", "-4",
                        "   125  1.25", "1", "2.5"};
  for (const char* t : tail) lines.push_back(t);
  read(lines);
  const int r = 2;
  EXPECT_FLOAT_EQ(ch_width(2, r), 12.5f);
  EXPECT_FLOAT_EQ(ch_depth(r), 1.2f);
  EXPECT_FLOAT_EQ(ch_slope(2, r), 0.004f);
  EXPECT_FLOAT_EQ(ch_length(r), 5.5f);
  EXPECT_FLOAT_EQ(ch_manning_n(2, r), 0.045f);
  EXPECT_FLOAT_EQ(ch_conductivity(2, r), 2.0f);
  // Method 1: a factor of 0 becomes 1, one of 30 is lowered to 25.
  EXPECT_EQ(rch_sediment_method(r), 1);
  EXPECT_FLOAT_EQ(rch_erodibility_factor(r), 1.0f);
  EXPECT_FLOAT_EQ(rch_cover_factor(r), 25.0f);
  EXPECT_FLOAT_EQ(rch_width_depth_ratio(r), 6.0f);
  EXPECT_FLOAT_EQ(rch_bank_recession_constant(r), 0.05f);
  EXPECT_EQ(rch_retain_outflow_flag(r), 1);
  EXPECT_FLOAT_EQ(rch_eroded_sediment_organic_n(r), 300.0f);
  EXPECT_FLOAT_EQ(rch_eroded_sediment_organic_p(r), 150.0f);
  EXPECT_FLOAT_EQ(ch_side_slope(r), 1.5f);
  EXPECT_FLOAT_EQ(rch_bank_bulk_density(r), 1.3f);
  EXPECT_FLOAT_EQ(rch_bed_bulk_density(r), 1.6f);
  // Bank: 5 micrometres is clay; the critical shear stress 3.5 as given, the erodibility
  // 0.2 / sqrt(3.5) = 0.106904.
  EXPECT_FLOAT_EQ(rch_bank_d50(r), 5.0f);
  EXPECT_FLOAT_EQ(rch_bank_clay_fraction(r), 0.65f);
  EXPECT_FLOAT_EQ(rch_bank_silt_fraction(r), 0.15f);
  EXPECT_FLOAT_EQ(rch_bank_critical_shear(r), 3.5f);
  EXPECT_NEAR(rch_bank_erodibility(r), 0.106904f, 1e-6f);
  // Bed: 2001 micrometres is gravel (SC = 15 + 5 = 20); a negative shear stress is derived:
  // (0.1 + 0.1779 x 20 + 0.0028 x 400 - 2.34e-5 x 8000) x 25 = 4.5908 x 25 = 114.77.
  EXPECT_FLOAT_EQ(rch_bed_gravel_fraction(r), 0.65f);
  EXPECT_FLOAT_EQ(rch_bed_clay_fraction(r), 0.05f);
  EXPECT_NEAR(rch_bed_critical_shear(r), 114.77f, 1e-3f);
  EXPECT_FLOAT_EQ(rch_bed_erodibility(r), 0.01f);
  // Monthly factors: "   125" has 2 implied decimals, "  1.25" its own point, blank fields 0.
  EXPECT_FLOAT_EQ(rch_monthly_erodibility_factor(r, 1), 1.25f);
  EXPECT_FLOAT_EQ(rch_monthly_erodibility_factor(r, 2), 1.25f);
  for (int m = 3; m <= 12; ++m) EXPECT_EQ(rch_monthly_erodibility_factor(r, m), 0.0f);
  EXPECT_FLOAT_EQ(rch_peak_rate_factor(r), 2.5f);
  EXPECT_FLOAT_EQ(ch_initial_depth(r), 1.2f);
  EXPECT_FLOAT_EQ(rch_initial_width(r), 12.5f);
  EXPECT_FLOAT_EQ(rch_initial_length(r), 5.5f);
  EXPECT_FLOAT_EQ(rch_initial_slope(r), 0.004f);
  EXPECT_EQ(find_input(FileKey{103}), nullptr);  // closed
}

TEST_F(MainChannelFileTest, FileEndingAfterTheHeadTakesTheDefaults) {
  basin_channel_organic_n = 250.0f;
  basin_channel_organic_p = 125.0f;
  basin_peak_rate_factor = 2;
  std::vector<std::string> lines = head();
  lines[3] = "0";  // slope
  lines[4] = "0";  // length
  lines[5] = "0";  // n
  read(lines);
  const int r = 2;
  EXPECT_FLOAT_EQ(ch_slope(2, r), 0.0001f);
  EXPECT_FLOAT_EQ(ch_length(r), 0.001f);
  EXPECT_FLOAT_EQ(ch_manning_n(2, r), 0.01f);
  EXPECT_EQ(rch_sediment_method(r), 0);
  EXPECT_FLOAT_EQ(rch_erodibility_factor(r), 0.5f);
  EXPECT_EQ(rch_cover_factor(r), 0.0f);
  EXPECT_FLOAT_EQ(rch_width_depth_ratio(r), 3.5f);
  EXPECT_FLOAT_EQ(ch_side_slope(r), 2.0f);
  EXPECT_FLOAT_EQ(rch_bank_bulk_density(r), 1.4f);
  EXPECT_FLOAT_EQ(rch_bed_bulk_density(r), 1.5f);
  // Bank 50 micrometres, silt class; bed 500, sand class.
  EXPECT_FLOAT_EQ(rch_bank_d50(r), 50.0f);
  EXPECT_FLOAT_EQ(rch_bank_silt_fraction(r), 0.65f);
  EXPECT_FLOAT_EQ(rch_bank_gravel_fraction(r), 0.05f);
  EXPECT_FLOAT_EQ(rch_bed_d50(r), 500.0f);
  EXPECT_FLOAT_EQ(rch_bed_sand_fraction(r), 0.65f);
  // SC = 80: 20.2712 x 0.5; erodibility 0.2 / sqrt(10.1356). The bed's cover factor 0 gives a
  // shear stress of 0 and the erodibility 0.2.
  EXPECT_NEAR(rch_bank_critical_shear(r), 10.1356f, 1e-4f);
  EXPECT_NEAR(rch_bank_erodibility(r), 0.0628211f, 1e-6f);
  EXPECT_EQ(rch_bed_critical_shear(r), 0.0f);
  EXPECT_FLOAT_EQ(rch_bed_erodibility(r), 0.2f);
  for (int m = 1; m <= 12; ++m) EXPECT_FLOAT_EQ(rch_monthly_erodibility_factor(r, m), 0.5f);
  EXPECT_FLOAT_EQ(rch_eroded_sediment_organic_n(r), 250.0f);
  EXPECT_FLOAT_EQ(rch_eroded_sediment_organic_p(r), 125.0f);
  EXPECT_FLOAT_EQ(rch_peak_rate_factor(r), 2.0f);
  EXPECT_EQ(rch_retain_outflow_flag(r), 0);
  EXPECT_FLOAT_EQ(rch_initial_slope(r), 0.0001f);
}

TEST_F(MainChannelFileTest, RequiredHeadFailuresNameTheFileAndLine) {
  // A file ending before line k (k = 1 .. 8) fails at its last line.
  for (std::size_t k = 1; k <= 8; ++k) {
    std::vector<std::string> lines = head();
    lines.resize(k - 1);
    const FatalError e = fatal_of([&] { read(lines); });
    EXPECT_EQ(e.file(), "reach2.rte");
    EXPECT_EQ(e.line(), static_cast<int>(k) - 1);
  }
  struct Case {
    std::size_t index;  // 0-based line
    const char* text;
  };
  const Case cases[] = {{3, "steep"}, {1, "0"}, {2, "-1.0"}, {7, "x"}};
  for (const Case& c : cases) {
    std::vector<std::string> lines = head();
    lines[c.index] = c.text;
    const FatalError e = fatal_of([&] { read(lines); });
    EXPECT_EQ(e.file(), "reach2.rte") << c.text;
    EXPECT_EQ(e.line(), static_cast<int>(c.index) + 1) << c.text;
  }
}

TEST_F(MainChannelFileTest, LimitsAndFactorsBySedimentMethod) {
  struct Case {
    const char* n;
    const char* erodibility;
    const char* cover;
    const char* method;
    float n_stored, erodibility_stored, cover_stored;
    int method_stored;
  };
  const Case cases[] = {
      {"1.5", "1.5", "-2", "0", 0.7f, 1.0f, 0.0f, 0},
      {"0.005", "0.3", "0.4", "-3", 0.01f, 0.3f, 0.4f, 0},
      {"0.03", "0", "30", "2", 0.03f, 1.0f, 25.0f, 2},
      {"0.03", "40", "-1", "4", 0.03f, 25.0f, 1.0f, 4},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = head(c.erodibility);
    lines[5] = c.n;
    lines.push_back(c.cover);
    for (int k = 10; k <= 24; ++k) lines.push_back("");  // blank lines are passed over
    for (int k = 10; k <= 23; ++k) lines.push_back("0");
    lines.push_back("");  // monthly factors
    lines.push_back(c.method);
    read(lines);
    EXPECT_FLOAT_EQ(ch_manning_n(2, 2), c.n_stored) << c.n;
    EXPECT_FLOAT_EQ(rch_erodibility_factor(2), c.erodibility_stored) << c.erodibility;
    EXPECT_FLOAT_EQ(rch_cover_factor(2), c.cover_stored) << c.cover;
    EXPECT_EQ(rch_sediment_method(2), c.method_stored) << c.method;
  }
}

TEST_F(MainChannelFileTest, UnreadableTailValueKeepsItsValueAndReadingGoesOn) {
  std::vector<std::string> lines = head();
  lines.push_back("0.2");   // cover factor
  lines.push_back("wide");  // width-to-depth ratio: kept at 0, then the default
  lines.push_back("0.07");  // bank recession constant
  read(lines);
  EXPECT_FLOAT_EQ(rch_cover_factor(2), 0.2f);
  EXPECT_FLOAT_EQ(rch_width_depth_ratio(2), 3.5f);
  EXPECT_FLOAT_EQ(rch_bank_recession_constant(2), 0.07f);
  // A negative constant is read as it stands: the derived state replaces it (flow lags).
  lines.back() = "-0.5";
  read(lines);
  EXPECT_FLOAT_EQ(rch_bank_recession_constant(2), -0.5f);
}

TEST_F(MainChannelFileTest, SizeClassOfTheBankMaterial) {
  // The class holding the diameter gets 0.65; SC = silt + clay percentage gives the critical
  // shear stress 0.1 + 0.1779 SC + 0.0028 SC^2 - 2.34e-5 SC^3 times the erodibility factor 1.
  struct Case {
    const char* d50;
    float clay, silt, sand, gravel, shear;
  };
  const Case cases[] = {
      {"5", 0.65f, 0.15f, 0.15f, 0.05f, 20.2712f},     {"50", 0.15f, 0.65f, 0.15f, 0.05f, 20.2712f},
      {"2000", 0.15f, 0.15f, 0.65f, 0.05f, 7.3252f},   {"2001", 0.05f, 0.15f, 0.15f, 0.65f, 4.5908f},
      {"20000", 0.05f, 0.15f, 0.15f, 0.65f, 4.5908f},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = head("1");
    for (int k = 9; k <= 19; ++k) lines.push_back("0");
    lines.push_back(c.d50);
    read(lines);
    EXPECT_FLOAT_EQ(rch_bank_clay_fraction(2), c.clay) << c.d50;
    EXPECT_FLOAT_EQ(rch_bank_silt_fraction(2), c.silt) << c.d50;
    EXPECT_FLOAT_EQ(rch_bank_sand_fraction(2), c.sand) << c.d50;
    EXPECT_FLOAT_EQ(rch_bank_gravel_fraction(2), c.gravel) << c.d50;
    EXPECT_NEAR(rch_bank_critical_shear(2), c.shear, 1e-4f) << c.d50;
    rch_bank_critical_shear(2) = 0.0f;  // derived values are kept by a later read
  }
  EXPECT_FLOAT_EQ(rch_bank_d50(2), 10000.0f);  // the last case, lowered to the limit
}

TEST_F(MainChannelFileTest, ReachNumberOutsideTheArraysEndsTheRun) {
  give(FileKey{103}, "reach9.rte", "title\n");
  current_reach = ch_depth.extent(0) + 1;
  const FatalError e = fatal_of([] { read_main_channel_file(); });
  EXPECT_EQ(e.file(), "reach9.rte");
}

}  // namespace
}  // namespace velk
