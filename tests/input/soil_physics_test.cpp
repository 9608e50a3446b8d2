// Soil physics of one HRU: a two-layer profile worked by hand (water contents, capacities, initial
// water and cracks, travel times, profile totals, water table, tile layer, Green & Ampt suction),
// the size classes of detached sediment, and the profiles the derivation refuses.
#include <string>

#include "input/derived_state_fixture.hpp"

namespace velk {
namespace {

using SoilPhysicsTest = testing::DerivedStateTest;

TEST_F(SoilPhysicsTest, TwoLayerProfileByHand) {
  set_hru(1, 1);
  sol_sand(1, 1) = 40.0f;
  sol_rock_fragments(1, 1) = 10.0f;
  USLE_K(1) = 0.3f;
  USLE_P(1) = 1.0f;
  USLE_LS(1) = 2.0f;
  hru_initial_soil_water_fraction(1) = 0.5f;
  hru_crack_volume_potential(1) = 0.1f;
  SA_ST(1) = 45.0f;
  hru_tile_depth(1) = 100.0f;
  rainfall_runoff_routing_option = 1;
  day_loop_index = 1;
  init_hru_soil_physics();

  // Layer 1: porosity 1 - 1.325 / 2.65 = 0.5, wilting point 0.4 x 20 x 1.325 / 100 = 0.106,
  // field capacity 0.106 + 0.15 = 0.256; over 100 mm: 15, 10.6 and 39.4 mm.
  EXPECT_FLOAT_EQ(sol_porosity(1, 1), 0.5f);
  EXPECT_FLOAT_EQ(sol_wilting_point_content(1, 1), 0.106f);
  EXPECT_FLOAT_EQ(sol_field_capacity_content(1, 1), 0.256f);
  EXPECT_NEAR(sol_fc(1, 1), 15.0f, 1e-4f);
  EXPECT_NEAR(sol_wilting_point(1, 1), 10.6f, 1e-4f);
  EXPECT_NEAR(sol_ul(1, 1), 39.4f, 1e-4f);
  // Layer 2: porosity 0.45, field capacity 0.2915 + 0.2 = 0.4915 is not below it, so the pair
  // moves down to 0.2 / 0.4; over 200 mm: 40, 40 and 50 mm.
  EXPECT_FLOAT_EQ(sol_porosity(2, 1), 0.45f);
  EXPECT_NEAR(sol_wilting_point_content(2, 1), 0.2f, 1e-6f);
  EXPECT_NEAR(sol_field_capacity_content(2, 1), 0.4f, 1e-6f);
  EXPECT_NEAR(sol_fc(2, 1), 40.0f, 1e-4f);
  EXPECT_NEAR(sol_wilting_point(2, 1), 40.0f, 1e-4f);
  EXPECT_NEAR(sol_ul(2, 1), 50.0f, 1e-4f);
  // Drainable porosity 0.244: 437.13 x 0.244^2 - 95.08 x 0.244 + 8.257.
  EXPECT_NEAR(sol_water_table_factor(1, 1), 11.08245f, 1e-4f);

  // Half of field capacity to start; the cracks are half open: 0.916 x 0.1 x e^(-0.0012 z) x t / 2.
  EXPECT_NEAR(sol_st(1, 1), 7.5f, 1e-5f);
  EXPECT_NEAR(sol_st(2, 1), 20.0f, 1e-5f);
  EXPECT_NEAR(sol_crack_volume(1, 1), 4.062096f, 1e-4f);
  EXPECT_NEAR(sol_crack_volume(2, 1), 6.390715f, 1e-4f);
  // Travel times (39.4 - 15) / 10 = 2.44 h; (50 - 40) / 50 is below 1 h and becomes 1 h.
  EXPECT_NEAR(sol_percolation_time(1, 1), 2.44f, 1e-4f);
  EXPECT_FLOAT_EQ(sol_percolation_time(2, 1), 1.0f);

  EXPECT_NEAR(sol_sw(1), 27.5f, 1e-4f);
  EXPECT_NEAR(hru_profile_water_previous(1), 27.5f, 1e-4f);
  EXPECT_NEAR(ProfileAWC(1), 55.0f, 1e-4f);
  EXPECT_NEAR(hru_profile_saturation(1), 89.4f, 1e-4f);
  EXPECT_NEAR(hru_profile_wilting_point(1), 50.6f, 1e-4f);
  // Mean porosity (0.5 x 100 + 0.45 x 200) / 300; the aquifer's 45 mm in the deepest layer's
  // pores stand 100 mm above the impervious layer at 1000 mm.
  EXPECT_NEAR(hru_profile_bulk_density(1), 2.65f * (1.0f - 140.0f / 300.0f), 1e-5f);
  EXPECT_NEAR(hru_water_table_depth(1), 900.0f, 1e-3f);
  // Drains at the bottom of layer 1 lie in layer 2.
  EXPECT_EQ(hru_tile_layer(1), 2);

  // 10 % rock gives the factor e^-0.53; 11.8 x 0.3 x 1 x 2 x 0.588605.
  EXPECT_NEAR(sol_rock_fragments(1, 1), 0.588605f, 1e-6f);
  EXPECT_NEAR(hru_usle_fixed_product(1), 4.167323f, 1e-5f);

  // Green & Ampt: the top layer's sand becomes 100 - 20 - 30; the deeper layer keeps its own.
  EXPECT_FLOAT_EQ(sol_sand(1, 1), 50.0f);
  EXPECT_FLOAT_EQ(sol_sand(2, 1), 20.0f);
  EXPECT_NEAR(hru_wetting_front_suction(1), 104.0607f, 0.01f);
  // The curve numbers come last, from the profile totals.
  EXPECT_NEAR(CN1(1), 56.863f, 0.001f);
}

TEST_F(SoilPhysicsTest, DetachedSedimentClassesSumToOne) {
  struct Case {
    float clay, silt, sand;
    float expected[5];  // sand, silt, clay, small and large aggregates
  };
  const Case cases[] = {
      {60, 30, 10, {0.0996f, 0.039f, 0.12f, 0.57f, 0.1714f}},
      // The large-aggregate value -1.24545 is cut to 0 and the others divided by 2.24545.
      {5, 5, 90, {0.948117f, 0.002895f, 0.004453f, 0.044535f, 0.0f}},
      // Clay between 25 and 50 %: small aggregates 0.28 x (0.4 - 0.25) + 0.5.
      {40, 40, 20, {0.2988f, 0.052f, 0.08f, 0.542f, 0.0272f}},
  };
  for (const Case& c : cases) {
    set_hru(1, 1);
    sol_clay(1, 1) = c.clay;
    sol_silt(1, 1) = c.silt;
    sol_sand(1, 1) = c.sand;
    day_loop_index = 1;
    init_hru_soil_physics();
    const float got[] = {hru_detached_sand_fraction(1), hru_detached_silt_fraction(1),
                         hru_clay_class_fraction(1), hru_small_aggregate_fraction(1),
                         hru_large_aggregate_fraction(1)};
    float sum = 0.0f;
    for (int k = 0; k < 5; ++k) {
      EXPECT_NEAR(got[k], c.expected[k], 2e-6f) << "clay " << c.clay << " class " << k;
      sum += got[k];
    }
    EXPECT_NEAR(sum, 1.0f, 1e-6f);
  }
}

TEST_F(SoilPhysicsTest, CracksFollowTheInitialWater) {
  const float open[] = {1.0f, 0.0f};  // share of the potential crack volume that is open
  for (int k = 0; k < 2; ++k) {
    set_hru(1, 1);
    hru_crack_volume_potential(1) = 0.1f;
    hru_initial_soil_water_fraction(1) = 1.0f - open[k];
    day_loop_index = 1;
    init_hru_soil_physics();
    EXPECT_FLOAT_EQ(sol_crack_volume(1, 1), open[k] * sol_crack_volume_max(1, 1));
  }
}

TEST_F(SoilPhysicsTest, ProfilesWithoutThicknessAreRefused) {
  set_hru(1, 1);
  SoilName(1) = "Clay loam";
  check_soil_profile(1);
  // A repeated depth leaves layer 2 without soil.
  sol_depth(2, 1) = 100.0f;
  const std::string message = testing::expect_fatal([] { check_soil_profile(1); }, "", 0);
  EXPECT_NE(message.find("layer 2"), std::string::npos) << message;
  EXPECT_NE(message.find("Clay loam"), std::string::npos) << message;
  hru_soil_layer_count(1) = 0;
  testing::expect_fatal([] { check_soil_profile(1); }, "", 0);
}

}  // namespace
}  // namespace velk
