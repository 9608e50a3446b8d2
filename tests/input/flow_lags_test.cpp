// Flow timing: a time of concentration and the lag factors worked by hand, the refusal of an HRU
// without any travel time, and sub-daily unit hydrographs whose ordinates sum to 1.
#include <string>
#include <vector>

#include "input/derived_state_fixture.hpp"

namespace velk {
namespace {

class FlowLagsTest : public testing::DerivedStateTest {
 protected:
  // HRU 1 holds a quarter of subbasin 1 (4 km2), whose tributary is 2 km long.
  void SetUp() override {
    DerivedStateTest::SetUp();
    set_hru(1, 1);
    hru_count = 1;
    sub_first_hru(1) = 1;
    watershed_km2 = 4.0f;
    sub_watershed_fraction(1) = 1.0f;
    hru_watershed_fraction(1) = 0.25f;
    hru_tributary_length(1) = 2.0f;
    hru_surface_lag_coef(1) = 0.5f;
    sol_saturated_conductivity(1, 1) = 10.4f;
    sol_saturated_conductivity(2, 1) = 10.4f;
    hru_tile_layer(1) = 1;
    hru_tile_lag_time(1) = 48.0f;
    GWalpha(1) = 0.048f;
  }
};

TEST_F(FlowLagsTest, TimeOfConcentrationAndLagsByHand) {
  init_hru_flow_lags();
  // Overland: 0.0556 (50 x 0.1)^0.6 / 0.05^0.3 = 0.358728 h.
  EXPECT_NEAR(hru_overland_concentration_time(1), 0.358728f, 1e-5f);
  // Subbasin: + 0.62 x 2 x 0.05^0.75 / (4^0.125 x 0.01^0.375) = 0.62 h.
  EXPECT_NEAR(sub_time_of_concentration(1), 0.978728f, 1e-5f);
  // HRU: its share 2 x 0.25 of the tributary over its 1 km2: + 0.184327 h.
  EXPECT_NEAR(hru_tributary_length(1), 0.5f, 1e-6f);
  EXPECT_NEAR(TimeConc(1), 0.543056f, 1e-5f);
  EXPECT_NEAR(hru_sediment_tc_factor(1), 0.744888f, 1e-5f);
  // Daily surface lag 1 - e^(-0.5 / 0.543056).
  EXPECT_NEAR(hru_surface_lag_factor(1), 0.601766f, 1e-5f);
  // Lateral travel time 10.4 x 50 / 10.4 = 50 days; tile lag 1 - e^(-24 / 48).
  EXPECT_NEAR(hru_lateral_lag(1), 0.0198013f, 1e-6f);
  EXPECT_NEAR(hru_tile_lag_factor(1), 0.393469f, 1e-6f);
  // A reach without its own bank recession constant takes the first HRU's baseflow one.
  EXPECT_FLOAT_EQ(rch_bank_recession_constant(1), 0.048f);
  EXPECT_NEAR(rch_bank_recession_factor(1), 0.953134f, 1e-6f);
  // So does one whose constant is below 0.
  rch_bank_recession_constant(1) = -0.5f;
  init_hru_flow_lags();
  EXPECT_FLOAT_EQ(rch_bank_recession_constant(1), 0.048f);
}

TEST_F(FlowLagsTest, SubDailyStepsReleaseSurfaceRunoffPerStep) {
  rainfall_runoff_routing_option = 2;
  step_minutes = 30;
  steps_per_day = 2;
  init_hru_flow_lags();
  EXPECT_NEAR(hru_surface_lag_factor(1), 0.368942f, 1e-5f);
}

TEST_F(FlowLagsTest, AnHruWithoutTravelTimeIsRefused) {
  hru_overland_n(1) = 0.0f;
  hru_tributary_length(1) = 0.0f;
  const std::string message = testing::expect_fatal([] { init_hru_flow_lags(); }, "", 0);
  EXPECT_NE(message.find("HRU 1"), std::string::npos) << message;
}

class UnitHydrographTest : public testing::DerivedStateTest {
 protected:
  // Hourly steps: the state is allocated for 24 steps a day.
  void SetUp() override {
    DerivedStateTest::SetUp();
    steps_per_day = 25;
    allocate_model_arrays();
    set_basin_values();
    steps_per_day = 24;
    step_minutes = 60;
    rainfall_runoff_routing_option = 2;
    hru_count = 0;
  }
  // Ordinates of subbasin 1 for a time of concentration of `hours`.
  static std::vector<float> ordinates(float hours) {
    sub_time_of_concentration(1) = hours;
    init_hru_flow_lags();
    std::vector<float> out;
    for (int i = 1; i <= sub_unit_hydrograph_steps(1); ++i) out.push_back(sub_unit_hydrograph(1, i));
    return out;
  }
  static float sum(const std::vector<float>& values) {
    float s = 0.0f;
    for (float v : values) s += v;
    return s;
  }
};

TEST_F(UnitHydrographTest, TriangularOrdinatesSumToOne) {
  struct Case {
    float hours;
    std::vector<float> expected;  // empty: only the count is checked
    int count;
  };
  const Case cases[] = {
      // Base 1.2 + 0.5 = 1.7 h: two steps, peak at 1.
      {2.0f, {0.5f, 0.5f}, 2},
      // Base 6.5 h: seven steps, peak at 2.
      {10.0f, {0.071429f, 0.214286f, 0.257143f, 0.2f, 0.142857f, 0.085714f, 0.028571f}, 7},
      // The base is held at 48 h.
      {100.0f, {}, 48},
  };
  for (const Case& c : cases) {
    const std::vector<float> got = ordinates(c.hours);
    ASSERT_EQ(static_cast<int>(got.size()), c.count) << c.hours << " h";
    for (std::size_t i = 0; i < c.expected.size(); ++i)
      EXPECT_NEAR(got[i], c.expected[i], 1e-6f) << c.hours << " h, ordinate " << i + 1;
    EXPECT_NEAR(sum(got), 1.0f, 1e-6f) << c.hours << " h";
  }
}

TEST_F(UnitHydrographTest, GammaOrdinatesSumToOne) {
  unit_hydrograph_method = 2;
  unit_hydrograph_gamma_shape = 5.0f;
  const std::vector<float> got = ordinates(10.0f);
  // x = i / 2, q = x^5 e^(5 (1 - x)) falls to 0.0001 or less at the ninth step.
  ASSERT_EQ(got.size(), 9u);
  const float expected[] = {0.08323f, 0.30186f, 0.35491f, 0.18342f, 0.05895f, 0.01422f};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(got[i], expected[i], 1e-5f) << "ordinate " << i + 1;
  EXPECT_NEAR(sum(got), 1.0f, 1e-6f);
}

TEST_F(UnitHydrographTest, DailyOptionsBuildNone) {
  rainfall_runoff_routing_option = 1;
  EXPECT_TRUE(ordinates(10.0f).empty());
}

}  // namespace
}  // namespace velk
