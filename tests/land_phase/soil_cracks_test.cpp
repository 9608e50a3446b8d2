// Crack volume from the dryness of the layers, and the runoff the cracks swallow.
#include <gtest/gtest.h>

#include "land_fixture.hpp"

namespace velk::testing {
namespace {

class SoilCracks : public LandTest {
 protected:
  void SetUp() override {
    LandTest::SetUp();
    set_layers(1, {10.0f, 300.0f}, {2.0f, 60.0f}, {4.0f, 100.0f}, {1.0f, 30.0f});
    sol_crack_volume_max(1, 1) = 0.5f;
    sol_crack_volume_max(2, 1) = 10.0f;
  }
};

TEST_F(SoilCracks, VolumeOpensSlowlyAndClosesAtOnce) {
  struct Case {
    float st1, st2, v1, v2, new1, new2;
  };
  const Case cases[] = {
      // Dry profile (31 < 0.9 x 62), targets 0.25 and 5 above the volumes: a hundredth of the way.
      {1.0f, 30.0f, 0.0f, 1.0f, 0.0025f, 1.04f},
      // Dry, but layer 2 holds more than its target: down to the target at once.
      {1.0f, 30.0f, 0.0f, 8.0f, 0.0025f, 5.0f},
      // Wetter than field capacity: negative targets, the cracks close.
      {2.2f, 70.0f, 0.3f, 4.0f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    set_layers(1, {10.0f, 300.0f}, {2.0f, 60.0f}, {4.0f, 100.0f}, {c.st1, c.st2});
    sol_crack_volume(1, 1) = c.v1;
    sol_crack_volume(2, 1) = c.v2;
    compute_crack_volume();
    EXPECT_NEAR(sol_crack_volume(1, 1), c.new1, 1e-6f);
    EXPECT_NEAR(sol_crack_volume(2, 1), c.new2, 1e-5f);
    EXPECT_NEAR(crack_flow_day, c.new1 + c.new2, 1e-5f);
  }
}

TEST_F(SoilCracks, RunoffIntoCracksDailyAndByStep) {
  crack_flow_day = 1.0f;
  SURQ_GEN(1) = 3.0f;
  reduce_runoff_by_cracks();
  EXPECT_FLOAT_EQ(SURQ_GEN(1), 2.0f);
  SURQ_GEN(1) = 0.5f;
  reduce_runoff_by_cracks();
  EXPECT_FLOAT_EQ(SURQ_GEN(1), 0.0f);

  // Steps: the first steps' pervious runoff goes first; the impervious runoff stays.
  rainfall_runoff_routing_option = 2;
  steps_per_day = 3;
  struct Case {
    float cracks, s1, s2, s3, generated;
  };
  for (const Case& c : {Case{0.7f, 0.0f, 0.2f, 1.0f, 1.4f}, Case{2.0f, 0.0f, 0.0f, 0.0f, 0.2f}}) {
    runoff_step_day(1) = 0.4f;
    runoff_step_day(2) = 0.5f;
    runoff_step_day(3) = 1.0f;
    hru_step_impervious_runoff(1) = 0.2f;
    SURQ_GEN(1) = 2.1f;
    crack_flow_day = c.cracks;
    reduce_runoff_by_cracks();
    EXPECT_NEAR(runoff_step_day(1), c.s1, 1e-6f);
    EXPECT_NEAR(runoff_step_day(2), c.s2, 1e-6f);
    EXPECT_NEAR(runoff_step_day(3), c.s3, 1e-6f);
    EXPECT_NEAR(SURQ_GEN(1), c.generated, 1e-6f);  // still the sum of the step runoff
    EXPECT_FLOAT_EQ(hru_step_impervious_runoff(1), 0.2f);
  }
}

}  // namespace
}  // namespace velk::testing
