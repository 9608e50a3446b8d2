// The curve-number runoff equation, the day's curve number and the urban share of the runoff.
#include <gtest/gtest.h>

#include "land_fixture.hpp"

namespace velk::testing {
namespace {

TEST(CurveNumberRunoff, PublishedCases) {
  // S = 25400 / CN - 254; Q = (P - 0.2 S)^2 / (P + 0.8 S) above the initial abstraction.
  struct Case {
    float precip, cn, expected;
  };
  const Case cases[] = {
      {50.0f, 75.0f, 9.287f},                          // S = 84.67 mm
      {25.0f, 85.0f, 4.225f},                          // S = 44.82 mm
      {0.2f * (25400.0f / 75.0f - 254.0f), 75.0f, 0.0f},  // rain of exactly 0.2 S: none
      {10.0f, 75.0f, 0.0f},                            // below the initial abstraction
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(curve_number_runoff(c.precip, 25400.0f / c.cn - 254.0f), c.expected, 1e-3f)
        << c.precip << " mm at CN " << c.cn;
  }
}

class DailyCurveNumber : public LandTest {
 protected:
  void SetUp() override {
    LandTest::SetUp();
    set_layers(1, {10.0f, 500.0f}, {2.0f, 100.0f}, {4.0f, 150.0f}, {1.0f, 59.0f});  // W = 60 mm
    hru_cn_shape_coefficients(1, 1) = 5.0f;
    hru_cn_shape_coefficients(2, 1) = 0.05f;
    hru_cn_retention_max(1) = 200.0f;
    hru_cn_retention_factor(1) = 1.0f;
  }
};

TEST_F(DailyCurveNumber, SoilMoistureMethodFrozenSoilAndPlantRetention) {
  // e = 5 - 0.05 x 60 = 2; r = 200 (1 - 60 / (60 + e^2)) = 21.930 mm; CN = 25400 / 275.930.
  compute_daily_curve_number();
  EXPECT_NEAR(hru_daily_curve_number(1), 92.0525f, 1e-3f);
  EXPECT_FLOAT_EQ(SW_INIT(1), 60.0f);

  // Layer 2 frozen: r = 200 (1 - exp(-0.01 x 21.930)) = 39.383 mm.
  frozen_cn_coef = 0.01f;
  sol_temperature(2, 1) = 0.0f;
  compute_daily_curve_number();
  EXPECT_NEAR(hru_daily_curve_number(1), 86.5762f, 1e-3f);

  // Plant-ET method: the retention is at least 3 mm, whatever the carried value.
  sol_temperature(2, 1) = 5.0f;
  cn_method = 1;
  hru_cn_retention(1) = 1.0f;
  compute_daily_curve_number();
  EXPECT_NEAR(hru_daily_curve_number(1), 25400.0f / 257.0f, 1e-3f);
}

TEST_F(DailyCurveNumber, UrbanHruAddsItsConnectedImperviousRunoff) {
  // CN 80, P = 30 mm: pervious Q = 3.7041 mm, CN-98 runoff 24.5665 mm; c = 0.4.
  hru_daily_curve_number(1) = 80.0f;
  precip_day = 30.0f;
  hru_urban_option(1) = 1;
  hru_urban_type(1) = 1;
  urban_db_connected_impervious_fraction(1) = 0.4f;
  generate_surface_runoff();
  EXPECT_NEAR(SURQ_GEN(1), 0.6f * 3.70408f + 0.4f * 24.56649f, 1e-3f);
  // A rain at the CN-98 abstraction leaves only the pervious share.
  SURQ_GEN(1) = 0.0f;
  precip_day = 1.0367371f;
  generate_surface_runoff();
  EXPECT_FLOAT_EQ(SURQ_GEN(1), 0.0f);
}

}  // namespace
}  // namespace velk::testing
