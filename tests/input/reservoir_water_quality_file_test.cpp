// Reservoir water-quality file: settling rates per day, initial masses from the reservoir's
// initial volume and surface area, a file that ends early, and the defaults that a reservoir
// gets with or without the file.
#include <string>

#include "input/reach_fixture.hpp"

namespace velk {
namespace {

class ReservoirWaterQualityFileTest : public testing::ReachFixture {
 protected:
  void SetUp() override {
    ReachFixture::SetUp();
    day_loop_index = 2;
    // What the reservoir file left: 10^6 m3 and a surface area of 0.001 x V^0.5 = 1 ha.
    res_volume(2) = 1.0e6f;
    res_surface_area_coefficient(2) = 0.001f;
    res_surface_area_exponent(2) = 0.5f;
  }
  static void read(const std::string& text) {
    give(FileKey{106}, "res2.lwq", text);
    read_reservoir_water_quality();
    apply_reservoir_quality_defaults();
  }
};

TEST_F(ReservoirWaterQualityFileTest, WholeFile) {
  read("Reservoir 2 water quality\nNutrients\n5\n10\n36.5\n73\n18.25\n3.65\n1.5\n0.8\n"
       "0.1\n0.2\n0.5\n1.5\n0.3\n0.05\nPesticide\n"
       "4\n0.02\n0.03\n0.004\n2\n0.005\n0.006\n2.5\n0.07\n0.008\n0.1\n");
  const int j = 2;
  EXPECT_EQ(res_settling_season_first_month(j), 5);
  EXPECT_EQ(res_settling_season_last_month(j), 10);
  EXPECT_FLOAT_EQ(res_p_settling_rate(1, j), 0.1f);  // 36.5 m/year
  EXPECT_FLOAT_EQ(res_p_settling_rate(2, j), 0.2f);
  EXPECT_FLOAT_EQ(res_n_settling_rate(1, j), 0.05f);
  EXPECT_FLOAT_EQ(res_n_settling_rate(2, j), 0.01f);
  EXPECT_FLOAT_EQ(res_chlorophyll_coefficient(j), 1.5f);
  EXPECT_FLOAT_EQ(res_secchi_coefficient(j), 0.8f);
  // mg/L x 10^6 m3 / 1000 = kg: 0.5 mg/L of organic N is 500 kg.
  EXPECT_FLOAT_EQ(res_organic_p(j), 100.0f);
  EXPECT_FLOAT_EQ(res_mineral_p(j), 200.0f);
  EXPECT_FLOAT_EQ(res_organic_n(j), 500.0f);
  EXPECT_FLOAT_EQ(res_nitrate(j), 1500.0f);
  EXPECT_FLOAT_EQ(res_ammonium(j), 300.0f);
  EXPECT_FLOAT_EQ(res_nitrite(j), 50.0f);
  EXPECT_FLOAT_EQ(res_pesticide_water_concentration(j), 4.0f);
  EXPECT_FLOAT_EQ(res_pesticide_water(j), 4.0e6f);  // 4 mg/m3 x 10^6 m3
  EXPECT_FLOAT_EQ(res_pesticide_reaction_rate(j), 0.02f);
  EXPECT_FLOAT_EQ(res_pesticide_volatilization_rate(j), 0.03f);
  EXPECT_FLOAT_EQ(res_pesticide_partition_coefficient(j), 0.004f);
  EXPECT_FLOAT_EQ(res_pesticide_settling_velocity(j), 2.0f);
  EXPECT_FLOAT_EQ(res_pesticide_resuspension_velocity(j), 0.005f);
  EXPECT_FLOAT_EQ(res_pesticide_diffusion_velocity(j), 0.006f);
  EXPECT_FLOAT_EQ(res_pesticide_bed_concentration(j), 2.5f);
  EXPECT_FLOAT_EQ(res_bed_pesticide_reaction_rate(j), 0.07f);
  EXPECT_FLOAT_EQ(res_pesticide_burial_velocity(j), 0.008f);
  EXPECT_FLOAT_EQ(res_active_bed_depth(j), 0.1f);
  // 2.5 mg/m3 x 0.1 m x 1 ha x 10^4 m2/ha.
  EXPECT_FLOAT_EQ(res_pesticide_bed(j), 2500.0f);
  EXPECT_EQ(find_input(FileKey{106}), nullptr);
}

// The values of the defaults table, in its order.
void expect_table_defaults(int j) {
  EXPECT_FLOAT_EQ(res_chlorophyll_coefficient(j), 1.0f);
  EXPECT_FLOAT_EQ(res_secchi_coefficient(j), 1.0f);
  EXPECT_EQ(res_pesticide_water_concentration(j), 0.0f);
  EXPECT_FLOAT_EQ(res_pesticide_reaction_rate(j), 0.007f);
  EXPECT_FLOAT_EQ(res_pesticide_volatilization_rate(j), 0.01f);
  EXPECT_EQ(res_pesticide_partition_coefficient(j), 0.0f);
  EXPECT_FLOAT_EQ(res_pesticide_settling_velocity(j), 1.0f);
  EXPECT_FLOAT_EQ(res_pesticide_resuspension_velocity(j), 0.002f);
  EXPECT_FLOAT_EQ(res_pesticide_diffusion_velocity(j), 0.001f);
  EXPECT_EQ(res_pesticide_bed_concentration(j), 0.0f);
  EXPECT_FLOAT_EQ(res_bed_pesticide_reaction_rate(j), 0.05f);
  EXPECT_FLOAT_EQ(res_pesticide_burial_velocity(j), 0.002f);
  EXPECT_FLOAT_EQ(res_active_bed_depth(j), 0.03f);
}

TEST_F(ReservoirWaterQualityFileTest, WithoutAFileOnlyTheDefaultsApply) {
  apply_reservoir_quality_defaults();
  expect_table_defaults(2);
  EXPECT_EQ(res_p_settling_rate(1, 2), 0.0f);
  EXPECT_EQ(res_organic_n(2), 0.0f);
  EXPECT_EQ(res_pesticide_bed(2), 0.0f);
}

TEST_F(ReservoirWaterQualityFileTest, FileEndingEarlyGivesZeroMassesForLinesNotRead) {
  // An earlier command left masses; the concentrations not read count as 0 again.
  res_nitrate(2) = 99.0f;
  read("title\nheading\n5\n10\n36.5\n36.5\n36.5\n36.5\n0\n0\n0.1\n0.2\n");
  EXPECT_FLOAT_EQ(res_organic_p(2), 100.0f);
  EXPECT_FLOAT_EQ(res_mineral_p(2), 200.0f);
  EXPECT_EQ(res_nitrate(2), 0.0f);
  expect_table_defaults(2);
}

TEST_F(ReservoirWaterQualityFileTest, ZeroBedDepthAndSmallPartitionCoefficient) {
  // Line 21 at 1e-7 is at or below 1e-6; line 28 at 0 gives no bed mass, then the depth 0.03.
  const std::string head = "t\nh\n1\n12\n1\n1\n1\n1\n1\n1\n0\n0\n0\n0\n0\n0\nh\n1\n1\n1\n1e-7\n1\n1\n1\n";
  read(head + "0\n1\n1\n0\n");
  EXPECT_EQ(res_pesticide_partition_coefficient(2), 0.0f);
  EXPECT_EQ(res_pesticide_bed(2), 0.0f);
  EXPECT_FLOAT_EQ(res_active_bed_depth(2), 0.03f);
  EXPECT_EQ(res_pesticide_bed_concentration(2), 0.0f);
  // Text where the bed concentration belongs stops the run naming its line.
  const FatalError e = fatal_of([&] { read(head + "lots\n1\n1\n0\n"); });
  EXPECT_EQ(e.file(), "res2.lwq");
  EXPECT_EQ(e.line(), 25);
}

}  // namespace
}  // namespace velk
