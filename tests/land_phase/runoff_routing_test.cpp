// The surface-runoff lag, the half-hour rain fraction, the peak rate and the transmission losses.
#include <gtest/gtest.h>

#include <cmath>

#include "land_fixture.hpp"

namespace velk::testing {
namespace {

using RunoffLag = LandTest;

TEST_F(RunoffLag, DailyStoreReleasesItsShare) {
  hru_surface_lag_factor(1) = 0.3f;
  SURQ_GEN(1) = 10.0f;
  hru_surface_lag_store(1, 1) = 2.0f;
  lag_surface_runoff();
  EXPECT_FLOAT_EQ(surq_day, 3.6f);
  EXPECT_FLOAT_EQ(hru_surface_lag_store(1, 1), 8.4f);
  // Nothing generated and nothing stored: the store's floor of 1e-6 mm releases its share.
  SURQ_GEN(1) = 0.0f;
  hru_surface_lag_store(1, 1) = 0.0f;
  lag_surface_runoff();
  EXPECT_NEAR(surq_day, 0.3e-6f, 1e-12f);
  EXPECT_NEAR(hru_surface_lag_store(1, 1), 0.7e-6f, 1e-12f);
}

TEST_F(RunoffLag, StepStoreCarriesFromTheLastStepAndNeverGoesNegative) {
  rainfall_runoff_routing_option = 3;
  steps_per_day = 3;
  hru_surface_lag_factor(1) = 0.5f;
  hru_step_lag_store(1, 1, 3) = 2.0f;  // left by yesterday's last step
  runoff_step_day(1) = 4.0f;
  runoff_step_day(3) = -3.0f;
  hru_step_impervious_runoff(1) = 1.0f;  // not lagged
  lag_surface_runoff();
  EXPECT_FLOAT_EQ(runoff_step_day(1), 3.0f);
  EXPECT_FLOAT_EQ(runoff_step_day(2), 1.5f);
  EXPECT_FLOAT_EQ(runoff_step_day(3), 0.0f);
  EXPECT_FLOAT_EQ(hru_step_lag_store(1, 1, 3), 0.0f);
  EXPECT_FLOAT_EQ(surq_day, 5.5f);
}

using PeakRate = LandTest;

TEST_F(PeakRate, RationalFormula) {
  // alpha = 1 - 0.8^(2 x 1.5) = 0.488; q = 0.488 x 10 / 1.5 x 2 / 3.6 = 1.80741 m3/s.
  half_hour_rain_fraction_day = 0.2f;
  TimeConc(1) = 1.5f;
  surq_day = 10.0f;
  hru_area_km2(1) = 2.0f;
  compute_peak_runoff_rate();
  EXPECT_NEAR(peak_flow_rate, 1.807407f, 1e-5f);
}

TEST_F(PeakRate, MeasuredHalfHourWindowsAndTheGeneratedPath) {
  // 15-minute steps: windows of two entries, from the zero entry before step 1. Snowmelt 2 mm
  // over 4 steps sets a threshold of 0.5 mm per step; the wettest window holds 2.5 + 1.5 mm.
  rainfall_runoff_routing_option = 2;
  step_minutes = 15;
  steps_per_day = 4;
  const float steps[] = {1.0f, 3.0f, 2.0f, 0.5f};
  for (int k = 0; k < 4; ++k) precip_step_day(k + 2) = steps[k];
  snowmelt_day = 2.0f;
  hru_precipitation(1) = 8.0f;
  compute_half_hour_rain_fraction();
  EXPECT_FLOAT_EQ(half_hour_rain_fraction_day, 0.5f);
  hru_precipitation(1) = 0.01f;
  compute_half_hour_rain_fraction();
  EXPECT_FLOAT_EQ(half_hour_rain_fraction_day, 0.02083f);
  // Hourly steps take the generated path; with the option set, the monthly mean.
  step_minutes = 60;
  half_hour_rain_option = 1;
  sub_month_half_hour_rain_fraction(current_month, 1) = 0.31f;
  compute_half_hour_rain_fraction();
  EXPECT_FLOAT_EQ(half_hour_rain_fraction_day, 0.31f);
}

class TransmissionLoss : public LandTest {
 protected:
  void SetUp() override {
    LandTest::SetUp();
    ch_conductivity(1, 1) = 5.0f;
    ch_width(1, 1) = 2.0f;
    hru_tributary_length(1) = 1.0f;
    surq_day = 10.0f;
    peak_flow_rate = 2.0f;
  }
};

TEST_F(TransmissionLoss, HandCases) {
  struct Case {
    float k, width, surq, peak, loss;
  };
  const Case cases[] = {
      // V = 10000 m3, D = 1.3889 h, a = 0.0018379, 1 - u = 0.0020 (ax = 0), bx = 0.991865.
      {5.0f, 2.0f, 9.918654f, 1.967462f, 0.081346f},
      // a = 0.036758, 1 - u = 0.03996, ax = -120.2265 m3.
      {100.0f, 2.0f, 8.347846f, 1.363184f, 1.652154f},
      // A very wide tributary (x below -30) takes all the runoff.
      {5.0f, 1e4f, 0.0f, 0.0f, 10.0f},
  };
  for (const Case& c : cases) {
    ch_conductivity(1, 1) = c.k;
    ch_width(1, 1) = c.width;
    surq_day = 10.0f;
    peak_flow_rate = 2.0f;
    transmission_loss_day = 0.0f;
    compute_transmission_losses();
    EXPECT_NEAR(surq_day, c.surq, 2e-5f) << c.k << " " << c.width;
    EXPECT_NEAR(peak_flow_rate, c.peak, 2e-5f) << c.k << " " << c.width;
    EXPECT_NEAR(transmission_loss_day, c.loss, 2e-5f) << c.k << " " << c.width;
    EXPECT_NEAR(surq_day + transmission_loss_day, 10.0f, 1e-5f);
  }
  // a of 1 or more, or a bed that does not conduct, leaves the runoff as it is.
  for (float k : {0.0f, 1e6f}) {
    ch_conductivity(1, 1) = k;
    ch_width(1, 1) = 2.0f;
    surq_day = 10.0f;
    peak_flow_rate = 2.0f;
    transmission_loss_day = 0.0f;
    compute_transmission_losses();
    EXPECT_FLOAT_EQ(surq_day, 10.0f);
    EXPECT_FLOAT_EQ(peak_flow_rate, 2.0f);
    EXPECT_FLOAT_EQ(transmission_loss_day, 0.0f);
  }
}

}  // namespace
}  // namespace velk::testing
