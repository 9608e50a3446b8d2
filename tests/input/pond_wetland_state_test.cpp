// Pond and wetland initial state: dimensions completed from one given volume, the area-volume
// relation, and every HRU's share of its subbasin's impoundments, nutrients included, with the
// basin's initial pond storage and the balance divisors.
#include "input/derived_state_fixture.hpp"

namespace velk {
namespace {

class PondWetlandStateTest : public testing::DerivedStateTest {
 protected:
  // Two HRUs of one subbasin with shares 0.6 and 0.4, which is the whole watershed of 1 km2.
  void SetUp() override {
    DerivedStateTest::SetUp();
    hru_count = 2;
    watershed_ha = 100.0f;
    reservoir_balance_count = 2.0f;
    const float share[] = {0.6f, 0.4f};
    for (int j = 1; j <= 2; ++j) {
      set_hru(j, 1);
      hru_subbasin_fraction(j) = share[j - 1];
      hru_watershed_fraction(j) = share[j - 1];
      // As the pond file leaves them: only the principal volume 3 (10^4 m3) and the initial
      // volume 3, 500 mg/L of sediment and 60 kg of nitrate.
      pnd_fraction(j) = 0.5f;
      pnd_principal_volume(j) = 3.0f;
      pnd_volume(j) = 3.0f;
      pnd_sed_conc(j) = 500.0f;
      pnd_no3_surface(j) = 60.0f;
      // A wetland given its normal volume 2 and maximum area 0.24 ha, with no initial volume.
      wet_fraction(j) = 1.0f;
      wet_normal_volume(j) = 2.0f;
      wet_max_area(j) = 0.24f;
    }
  }
};

TEST_F(PondWetlandStateTest, HrusShareTheSubbasinsPond) {
  init_hru_ponds_wetlands();
  const float share[] = {0.6f, 0.4f};
  for (int j = 1; j <= 2; ++j) {
    const float f = share[j - 1];
    // Emergency volume 1.11 x 3, principal area 0.08 x 3 ha, emergency area 1.5 x 0.24 ha.
    EXPECT_NEAR(pnd_volume(j), 30000.0f * f, 0.01f);
    EXPECT_NEAR(pnd_principal_volume(j), 30000.0f * f, 0.01f);
    EXPECT_NEAR(pnd_emergency_volume(j), 33300.0f * f, 0.01f);
    EXPECT_NEAR(pnd_principal_area(j), 0.24f * f, 1e-6f);
    EXPECT_NEAR(pnd_emergency_area(j), 0.36f * f, 1e-6f);
    // The nutrients go with the water.
    EXPECT_NEAR(pnd_no3_surface(j), 60.0f * f, 1e-4f);
    EXPECT_FLOAT_EQ(pnd_sed_conc(j), 0.0005f);
    EXPECT_FLOAT_EQ(pnd_silt(j), 0.0005f);
    // log(1.5) / log(1.11) = 3.885 is above 0.9: the relation passes the principal spillway.
    EXPECT_FLOAT_EQ(pnd_area_volume_exponent(j), 0.9f);
    EXPECT_NEAR(pnd_area_volume_coef(j), 2.586908e-5f, 1e-10f);
    // The wetland starts at its normal level; its relation passes the maximum level.
    EXPECT_NEAR(wet_volume(j), 20000.0f * f, 0.01f);
    EXPECT_NEAR(wet_max_volume(j), 22200.0f * f, 0.01f);
    EXPECT_NEAR(wet_normal_area(j), 0.16f * f, 1e-6f);
    EXPECT_FLOAT_EQ(wet_area_volume_exponent(j), 0.9f);
    EXPECT_NEAR(wet_area_volume_coef(j), 3.392130e-5f, 1e-10f);
  }
  EXPECT_NEAR(basin_initial_pond_volume, 30000.0f, 0.01f);
  EXPECT_NEAR(basin_initial_pond_sediment, 15.0f, 1e-4f);
  EXPECT_NEAR(pond_balance_area, 50.0f, 1e-4f);
  EXPECT_FLOAT_EQ(reservoir_balance_area, 200.0f);
}

TEST_F(PondWetlandStateTest, AreaVolumeRelationOfThePond) {
  struct Case {
    float principal_area, emergency_area;      // ha
    float principal_volume, emergency_volume;  // 10^4 m3
    float exponent, coefficient;
  };
  const Case cases[] = {
      // log(0.2 / 0.1) / log(3 / 1): through the emergency spillway.
      {0.1f, 0.2f, 1.0f, 3.0f, 0.630930f, 5.423130e-4f},
      // The area falls between the levels: exponent 0.9 through the principal spillway.
      {0.3f, 0.2f, 2.0f, 3.0f, 0.9f, 4.554934e-5f},
  };
  for (const Case& c : cases) {
    pnd_principal_area(1) = c.principal_area;
    pnd_emergency_area(1) = c.emergency_area;
    pnd_principal_volume(1) = c.principal_volume;
    pnd_emergency_volume(1) = c.emergency_volume;
    init_hru_ponds_wetlands();
    EXPECT_NEAR(pnd_area_volume_exponent(1), c.exponent, 1e-6f);
    EXPECT_NEAR(pnd_area_volume_coef(1), c.coefficient, c.coefficient * 1e-5f);
  }
}

TEST_F(PondWetlandStateTest, NoPondWithoutADrainingShare) {
  pnd_fraction(2) = 0.0f;
  init_hru_ponds_wetlands();
  EXPECT_FLOAT_EQ(pnd_volume(2), 0.0f);
  EXPECT_NEAR(basin_initial_pond_volume, 18000.0f, 0.01f);
}

TEST_F(PondWetlandStateTest, SettlingFactorFromTopLayerTexture) {
  impound_settling_coefficient = 0.1f;
  init_hru_ponds_wetlands();
  // Clay 20, silt 30, sand 50 %: exp(-0.1 exp(0.082 + 0.813 + 2.85)).
  EXPECT_NEAR(hru_impound_settling_factor(1), 0.0145393f, 1e-6f);
}

}  // namespace
}  // namespace velk
