// Plant database: records stored by number with their replacements, the nutrient fractions made
// to fall, the fitted S-curves, and the end of the reading.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "input/input.hpp"
#include "input/startup_fixture.hpp"

namespace velk {
namespace {

struct Plant {
  std::string number = "1", code = "CORN", plant_class = "4";
  std::string growth = "39.0 0.50 6.00 0.15 0.05 0.50 0.95 0.70 2.50 2.00";
  std::string nutrients = "25.0 8.0 0.0140 0.0016 0.0470 0.0177 0.0138 0.0048 0.0018 0.0014";
  std::string stress = "0.30 0.20 0.0070 4.00 0.75 8.5 660.0 45.0 0.05 0.75";
  std::string tree = "   0.000    0   0.000   0.650   0.000   0.400   0.200";
  std::string text() const {
    return number + " " + code + " " + plant_class + "\n" + growth + "\n" + nutrients + "\n" + stress +
           "\n" + tree + "\n";
  }
};

float s_curve(float x, float c1, float c2) { return x / (x + std::exp(c1 - c2 * x)); }

class PlantDatabase : public test::ReaderTest {
 protected:
  void run(const std::string& text) {
    restart();
    basin_residue_decomposition_rate = 0.05f;
    provide(104, "plant.dat", text);
    read_plant_database();
  }
};

TEST_F(PlantDatabase, StoresARecordWithItsCurves) {
  Plant p;
  p.number = "3";
  p.growth = "39.0 0.50 15.0 0.15 0.05 0.50 0.95 0.70 2.50 2.00";
  p.tree = "     500    7     250    0.00    0.00   -1.00       0";
  run(p.text());
  const int i = 3;
  EXPECT_EQ(std::string(plant_db_code(i).view()), "CORN");
  EXPECT_EQ(plant_db_class(i), 4);
  EXPECT_FLOAT_EQ(plant_db_radiation_use_efficiency(i), 39.0f);
  EXPECT_FLOAT_EQ(plant_db_max_leaf_area_index(i), 13.0f);
  EXPECT_FLOAT_EQ(plant_db_max_root_depth(i), 2.0f);
  EXPECT_FLOAT_EQ(plant_db_base_temperature(i), 8.0f);
  EXPECT_FLOAT_EQ(plant_db_nitrogen_fractions(1, i), 0.047f);
  EXPECT_FLOAT_EQ(plant_db_phosphorus_fractions(3, i), 0.0014f);
  EXPECT_FLOAT_EQ(plant_db_max_leaf_conductance(i), 0.007f);
  EXPECT_FLOAT_EQ(plant_db_residue_decomposition_rate(i), 0.05f);
  EXPECT_FLOAT_EQ(plant_db_min_leaf_area_index(i), 0.75f);
  // Line 5: 3 implied decimals; the replacements of the last four fields.
  EXPECT_FLOAT_EQ(plant_db_tree_dormancy_residue_fraction(i), 0.5f);
  EXPECT_EQ(plant_db_years_to_maturity(i), 7);
  EXPECT_FLOAT_EQ(plant_db_max_tree_biomass(i), 250.0f);  // 0.25 t/ha in kg/ha
  EXPECT_FLOAT_EQ(plant_db_light_extinction_coef(i), 0.65f);
  EXPECT_FLOAT_EQ(plant_db_dormancy_residue_fraction(i), 1.0f);
  EXPECT_FLOAT_EQ(plant_db_root_fraction_at_emergence(i), 0.4f);
  EXPECT_FLOAT_EQ(plant_db_root_fraction_at_maturity(i), 0.2f);
  // The curves pass through the points they were fitted to.
  const float lai1 = plant_db_leaf_area_curve_coef1(i), lai2 = plant_db_leaf_area_curve_coef2(i);
  EXPECT_NEAR(s_curve(0.15f, lai1, lai2), 0.05f, 1e-5f);
  EXPECT_NEAR(s_curve(0.50f, lai1, lai2), 0.95f, 1e-5f);
  const float co1 = plant_db_co2_curve_coef1(i), co2 = plant_db_co2_curve_coef2(i);
  EXPECT_NEAR(s_curve(330.0f, co1, co2), 0.39f, 1e-4f);
  EXPECT_NEAR(s_curve(660.0f, co1, co2), 0.45f, 1e-4f);
  // Nitrogen: (0.5, 1 - (0.0177 - 0.0138) / (0.047 - 0.0138)) and (1, 1 - 0.00001 / 0.0332).
  const float n1 = plant_db_nitrogen_curve_coef1(i), n2 = plant_db_nitrogen_curve_coef2(i);
  EXPECT_NEAR(s_curve(0.5f, n1, n2), 1.0f - 0.0039f / 0.0332f, 1e-4f);
  EXPECT_NEAR(s_curve(1.0f, n1, n2), 1.0f - 0.00001f / 0.0332f, 1e-5f);
  EXPECT_FLOAT_EQ(plant_db_log_min_usle_c(i), std::log(0.2f));
  EXPECT_FLOAT_EQ(plant_db_conductance_decline_rate(i), 0.25f / 3.0f);
  EXPECT_EQ(find_input(FileKey{104}), nullptr);
}

TEST_F(PlantDatabase, ReplacementsAndCorrections) {
  Plant a;  // fractions all alike, a negative leaf area index, a minimum cover factor of 0
  a.growth = "39.0 0.50 -1.0 0.15 0.05 0.50 0.95 0.70 2.50 2.00";
  a.nutrients = "25.0 8.0 0.0140 0.0016 0.05 0.05 0.05 0.0048 0.0018 0.0014";
  a.stress = "0.30 0.00 0.0070 4.00 0.75 8.5 330.0 45.0 0.0 0.75";
  Plant w;  // water: no curves even with a positive efficiency
  w.number = "2";
  w.code = "WATR";
  Plant z;  // an elevated CO2 concentration other than 330 is used as read
  z.number = "4";
  z.stress = "0.30 0.20 0.0070 4.00 0.75 8.5 700.0 45.0 0.05 0.75";
  run(a.text() + w.text() + z.text());
  EXPECT_FLOAT_EQ(plant_db_max_leaf_area_index(1), 0.0f);
  EXPECT_NEAR(plant_db_nitrogen_fractions(2, 1), 0.0499f, 1e-7f);
  EXPECT_NEAR(plant_db_nitrogen_fractions(3, 1), 0.0375f, 1e-7f);
  EXPECT_FLOAT_EQ(plant_db_log_min_usle_c(1), std::log(0.001f));
  EXPECT_FLOAT_EQ(plant_db_residue_decomposition_rate(1), 0.05f);  // the basin value
  const float c1 = plant_db_co2_curve_coef1(1), c2 = plant_db_co2_curve_coef2(1);
  EXPECT_NEAR(s_curve(660.0f, c1, c2), 0.45f, 1e-4f);  // 330 at 4.7 stands for 660
  EXPECT_NEAR(s_curve(700.0f, plant_db_co2_curve_coef1(4), plant_db_co2_curve_coef2(4)), 0.45f, 1e-4f);
  EXPECT_FLOAT_EQ(plant_db_radiation_use_efficiency(2), 39.0f);
  for (float v : {plant_db_leaf_area_curve_coef1(2), plant_db_co2_curve_coef2(2),
                  plant_db_nitrogen_curve_coef1(2), plant_db_log_min_usle_c(2),
                  plant_db_conductance_decline_rate(2)}) {
    EXPECT_FLOAT_EQ(v, 0.0f);
  }
  EXPECT_FLOAT_EQ(plant_db_nitrogen_fractions(2, 2), 0.0177f);  // stored as read
}

TEST_F(PlantDatabase, EndOfReading) {
  Plant first, repeated, stop, after;
  repeated.code = "CRNS";
  repeated.growth = "0.0 0.50 3.0";  // no growth: no curves, and the earlier curves go
  stop.number = "0";
  after.number = "5";
  run(first.text() + repeated.text() + stop.text() + after.text());
  EXPECT_EQ(std::string(plant_db_code(1).view()), "CRNS");
  EXPECT_FLOAT_EQ(plant_db_max_leaf_area_index(1), 3.0f);
  EXPECT_FLOAT_EQ(plant_db_harvest_index(1), 0.5f);
  EXPECT_FLOAT_EQ(plant_db_max_canopy_height(1), 0.0f);  // the short line leaves the rest 0
  EXPECT_FLOAT_EQ(plant_db_leaf_area_curve_coef1(1), 0.0f);
  EXPECT_TRUE(plant_db_code(5).blank());  // after the record numbered 0

  Plant shorter;  // a line that ends early leaves the rest 0; the record stands
  shorter.nutrients = "25.0 8.0 0.0140 0.0016 0.0470 0.0177 0.0138 0.0048 0.0018";
  shorter.stress = "0.30 0.20 0.0070 4.00 0.75 8.5 660.0 45.0 0.05 0.75 warm";
  Plant cut;  // a record cut short by the end of the file is dropped
  cut.number = "6";
  std::string text = shorter.text() + cut.text();
  run(text.substr(0, text.size() - cut.tree.size() - 1));
  EXPECT_FLOAT_EQ(plant_db_phosphorus_fractions(2, 1), 0.0018f);
  EXPECT_FLOAT_EQ(plant_db_phosphorus_fractions(3, 1), 0.0f);
  EXPECT_FLOAT_EQ(plant_db_min_leaf_area_index(1), 0.75f);  // the rest of a line is ignored
  EXPECT_TRUE(plant_db_code(6).blank());
}

// Text where a number belongs ends the run naming the line, on every line of a record.
TEST_F(PlantDatabase, TextWhereANumberBelongsEndsTheRun) {
  struct Case {
    Plant plant;
    int line;
    const char* says;
  };
  const auto with = [](std::string Plant::*field, const char* text) {
    Plant p;
    p.*field = text;
    return p;
  };
  const Case cases[] = {
      {with(&Plant::number, "one"), 1, "cannot read the plant number: \"one\" is not a number"},
      {with(&Plant::plant_class, "tree"), 1, "cannot read the plant class of plant 1"},
      {with(&Plant::nutrients, "25.0 8.0 0.0140 0.0016 0.0470 0.0177 0.0138 0.0048 0.0018 low"), 3,
       "cannot read the phosphorus fraction at maturity of plant 1: \"low\""},
      {with(&Plant::tree, "   0.000    0   x"), 5,
       "cannot read the largest tree biomass (t/ha) of plant 1 (columns 14-21)"},
      {with(&Plant::tree, "   0.000\t0"), 5,
       "cannot read the years to maturity of plant 1 (columns 9-13): column 9 holds a tab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    const FatalError e = test::expect_fatal([&] { run(c.plant.text()); });
    EXPECT_EQ(e.file(), "plant.dat");
    EXPECT_EQ(e.line(), c.line);
    EXPECT_NE(e.message().find(c.says), std::string::npos) << e.message();
  }
}

TEST_F(PlantDatabase, NumbersAndCurvesThatCannotBeStoredEndTheRun) {
  Plant big;
  big.number = "11";  // the tables hold 10 plants here
  FatalError e = test::expect_fatal([&] { run(Plant().text() + big.text()); });
  EXPECT_EQ(e.file(), "plant.dat");
  EXPECT_EQ(e.line(), 6);
  struct Case {
    std::string growth, stress;
  } cases[] = {
      {"39.0 0.50 6.00 0.15 0.00 0.50 0.95 0.70 2.50 2.00", Plant().stress},  // leaf-area fraction 0
      {"39.0 0.50 6.00 0.50 0.05 0.50 0.95 0.70 2.50 2.00", Plant().stress},  // x1 = x2
      {Plant().growth, "0.30 0.20 0.0070 4.00 0.75 8.5 0.0 45.0 0.05 0.75"},  // CO2 of 0
      {Plant().growth, "0.30 0.20 0.0070 1.00 0.75 8.5 660.0 45.0 0.05 0.75"},  // deficit of 1
  };
  for (const Case& c : cases) {
    Plant p;
    p.growth = c.growth;
    p.stress = c.stress;
    e = test::expect_fatal([&] { run(p.text()); });
    EXPECT_EQ(e.line(), 1);
    EXPECT_NE(e.message().find("plant 1"), std::string::npos) << e.message();
  }
}

}  // namespace
}  // namespace velk
