// The soil reader: the layer table with its defaults, the inserted 10 mm top layer, the septic
// biozone boundaries, the rooting depth, and the required head.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "input/hru_files.hpp"

namespace velk {
namespace {

using testing::expect_fatal;
using testing::HruReaderTest;
using testing::Soil;

class SoilFile : public HruReaderTest {
 protected:
  void read(const Soil& soil) {
    open_file(107, "h.sol", soil.text());
    read_soil_file();
  }
  std::vector<float> depths() const {
    std::vector<float> d;
    for (int k = 1; k <= hru_soil_layer_count(1); ++k) d.push_back(sol_depth(k, 1));
    return d;
  }
};

TEST_F(SoilFile, TwoLayerSoilGetsTopLayerAndDefaults) {
  Soil soil;
  soil.depth = {300, 1000};
  soil.group = 'b';
  soil.ksat = 0.0;
  soil.bulk = 2.5;
  soil.awc = 0.9;
  soil.rock = 99.0;
  soil.p_rate = 0.0;
  soil.albedo = 0.05;
  soil.anion = 1.5;
  sol_no3(1, 1) = 7.0f;  // as the soil chemistry reader left it
  sol_no3(2, 1) = 3.0f;
  hru_initial_residue(1) = 500.0f;
  read(soil);

  EXPECT_EQ(hru_soil_layer_count(1), 3);
  EXPECT_EQ(depths(), (std::vector<float>{10.0f, 300.0f, 1000.0f}));
  EXPECT_EQ(SoilName(1).trimmed(), "LOAMY SAND");
  EXPECT_EQ(Hydgrp(1).c[0], 'b');
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_FLOAT_EQ(sol_saturated_conductivity(k, 1), 10.0f);  // lower-case group: 10 mm/h
    EXPECT_FLOAT_EQ(sol_bulk_density(k, 1), 2.0f);
    EXPECT_FLOAT_EQ(sol_available_water_capacity(k, 1), 0.80f);
    EXPECT_FLOAT_EQ(sol_rock_fragments(k, 1), 98.0f);
    EXPECT_FLOAT_EQ(sol_stable_p_rate_input(k, 1), 2.8f);
    EXPECT_FLOAT_EQ(sol_organic_nitrogen_percent(k, 1), 1.1f / 11.0f);
    EXPECT_FLOAT_EQ(sol_clay(k, 1), 20.0f);
  }
  // The top layer takes the first file layer's concentrations; the second file layer moves down.
  EXPECT_FLOAT_EQ(sol_no3(1, 1), 7.0f);
  EXPECT_FLOAT_EQ(sol_no3(2, 1), 7.0f);
  EXPECT_FLOAT_EQ(sol_no3(3, 1), 3.0f);
  EXPECT_FLOAT_EQ(MaxRtDpth(1), 1000.0f);  // none given, no plant: the profile depth
  EXPECT_FLOAT_EQ(Albedo(1), 0.1f);
  EXPECT_FLOAT_EQ(hru_anion_exclusion_fraction(1), 0.99f);
  EXPECT_FLOAT_EQ(USLE_K(1), 0.3f);
  EXPECT_FLOAT_EQ(sol_rsd(1, 1), 500.0f);
  EXPECT_FLOAT_EQ(hru_crack_volume_potential(1), 0.5f);
}

TEST_F(SoilFile, TopLayerOnlyBelowTenPointOneMillimetres) {
  struct Case {
    double first;
    std::vector<float> expected;
  };
  const Case cases[] = {{10.1, {10.1f, 500.0f}}, {10.2, {10.0f, 10.2f, 500.0f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    Soil soil;
    soil.depth = {c.first, 500};
    read(soil);
    EXPECT_EQ(depths(), c.expected);
  }
}

TEST_F(SoilFile, SepticBiozoneBoundaries) {
  struct Case {
    std::vector<double> file_depths;
    std::vector<float> expected;
    int biozone_layer;
    float biozone_depth;
  };
  const Case cases[] = {
      {{300, 1000}, {10, 300, 500, 520, 1000}, 4, 500},
      {{300, 505, 1000}, {10, 300, 500, 520, 1000}, 4, 500},  // 505 moves to 500
      {{400}, {10, 380, 400}, 3, 380},                        // the biozone moves up
      {{25}, {10, 25, 45}, 3, 25},                            // the profile is deepened
      {{10}, {10, 30}, 2, 10},  // one layer: it is split, not left with layer 2 outside
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file_depths.size());
    hru_septic_status(1) = 1;
    hru_septic_biozone_depth(1) = 500.0f;
    hru_septic_biozone_thickness(1) = 20.0f;
    Soil soil;
    soil.depth = c.file_depths;
    read(soil);
    EXPECT_EQ(depths(), c.expected);
    EXPECT_EQ(hru_septic_biozone_layer(1), c.biozone_layer);
    EXPECT_FLOAT_EQ(hru_septic_biozone_depth(1), c.biozone_depth);
  }
}

TEST_F(SoilFile, BoundaryInsertionSplitsCopiesAndSnaps) {
  current_hru = 1;
  hru_soil_layer_count(1) = 3;
  const float depth[] = {10, 300, 1000};
  for (int k = 1; k <= 3; ++k) {
    sol_depth(k, 1) = depth[k - 1];
    sol_clay(k, 1) = static_cast<float>(10 * k);
    sol_manure_carbon(k, 1) = static_cast<float>(k);
  }
  EXPECT_EQ(insert_soil_layer_boundary(295.0f), 2);  // within 10 mm: the bottom moves
  EXPECT_FLOAT_EQ(sol_depth(2, 1), 295.0f);
  EXPECT_EQ(insert_soil_layer_boundary(600.0f), 3);  // splits layer 3
  EXPECT_EQ(hru_soil_layer_count(1), 4);
  EXPECT_FLOAT_EQ(sol_depth(3, 1), 600.0f);
  EXPECT_FLOAT_EQ(sol_depth(4, 1), 1000.0f);
  EXPECT_FLOAT_EQ(sol_clay(4, 1), 30.0f);
  EXPECT_FLOAT_EQ(sol_manure_carbon(4, 1), 3.0f);
  EXPECT_EQ(insert_soil_layer_boundary(1020.0f), 5);  // below the profile: nothing changes
  EXPECT_EQ(hru_soil_layer_count(1), 4);
  EXPECT_EQ(insert_soil_layer_boundary(5.0f), 2);  // layer 1 is never split
  EXPECT_FLOAT_EQ(sol_depth(1, 1), 10.0f);
}

TEST_F(SoilFile, RootingDepthAgainstThePlant) {
  plant_db_class(3) = 4;
  plant_db_max_root_depth(3) = 1.3f;
  struct Case {
    double file_root;
    int plant;
    float expected;
  };
  const Case cases[] = {{0.0, 0, 1000.0f}, {2000.0, 3, 1300.0f}, {0.5, 3, 1300.0f}, {800.0, 3, 800.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file_root);
    hru_plant_id(1) = c.plant;
    Soil soil;
    soil.max_root = c.file_root;
    read(soil);
    EXPECT_FLOAT_EQ(MaxRtDpth(1), c.expected);
  }
}

TEST_F(SoilFile, AnionExclusionFromTheBasin) {
  basin_anion_exclusion_fraction = 0.4f;
  Soil soil;
  soil.anion = 0.0;
  read(soil);
  EXPECT_FLOAT_EQ(hru_anion_exclusion_fraction(1), 0.4f);
}

TEST_F(SoilFile, OptionalTailAndRequiredHead) {
  Soil soil;
  soil.rows = 18;  // ends after the USLE K line
  read(soil);
  EXPECT_FLOAT_EQ(sol_stable_p_rate_input(1, 1), 2.8f);
  EXPECT_FLOAT_EQ(USLE_K(1), 0.3f);

  soil.rows = 17;
  expect_fatal([&] { read(soil); }, "h.sol", 17);
}

TEST_F(SoilFile, BadValuesEndTheRunNamingTheLine) {
  std::string text = Soil().text();
  text.replace(text.find("       20.00"), 12, "       2x.00");  // clay, line 13
  open_file(107, "h.sol", text);
  expect_fatal([] { read_soil_file(); }, "h.sol", 13);
}

TEST_F(SoilFile, ProfilesWithoutLayersOrWithTooManyAreRejected) {
  Soil none;
  none.depth = {0, 300};
  expect_fatal([&] { read(none); }, "h.sol", 8);
  Soil shallower;  // a layer that ends above the one before it has no thickness
  shallower.depth = {300, 600, 450};
  const std::string m = expect_fatal([&] { read(shallower); }, "h.sol", 8);
  EXPECT_NE(m.find("layer 3 ends at 450"), std::string::npos) << m;
  Soil twice;
  twice.depth = {300, 300};
  expect_fatal([&] { read(twice); }, "h.sol", 8);
  Soil many;
  many.depth.clear();
  for (int k = 1; k <= 16; ++k) many.depth.push_back(100.0 * k);
  expect_fatal([&] { read(many); }, "h.sol", 8);
}

TEST_F(SoilFile, FifteenLayersAreAllRead) {
  Soil soil;
  soil.depth.clear();
  for (int k = 1; k <= 15; ++k) soil.depth.push_back(100.0 * k);
  read(soil);
  EXPECT_EQ(hru_soil_layer_count(1), 16);
  EXPECT_FLOAT_EQ(sol_depth(16, 1), 1500.0f);
  EXPECT_FLOAT_EQ(sol_bulk_density(16, 1), 1.4f);
}

TEST_F(SoilFile, PercentShapeFactor) {
  // 1 + 12.7 x / (x + exp(11.45 - 0.097 x)) with x = 100 - clay; by hand for clay 20 (x = 80):
  // exp(11.45 - 7.76) = exp(3.69) = 40.044, so 1 + 1016 / 120.044 = 9.4637.
  EXPECT_NEAR(percent_shape_factor(20.0f), 9.4637f, 1e-3f);
}

}  // namespace
}  // namespace velk
