// Potential evapotranspiration by the three methods, on the weather of the FAO-56 daily example
// (16.9 deg C, 100 m, 22.07 MJ/m2 of 30.90 possible, wind 2.078 m/s), against hand calculations
// of the model's equations; the FAO-56 tables of vapour pressure and the psychrometric constant;
// the actual evapotranspiration and the 30-day moisture index.
#include <gtest/gtest.h>

#include <vector>

#include "input/input.hpp"
#include "land_fixture.hpp"
#include "numerics/numerics.hpp"

namespace velk::testing {
namespace {

TEST(PsychrometricTerms, FaoTables) {
  // FAO-56 Table 2.3 (saturation vapour pressure) and Table 2.2 (psychrometric constant).
  struct Case {
    float t, es;
  };
  for (const Case& c : {Case{5.0f, 0.872f}, Case{20.0f, 2.338f}, Case{30.0f, 4.243f}}) {
    EXPECT_NEAR(saturation_vapor_pressure(c.t), c.es, 0.01f * c.es) << c.t;
  }
  EXPECT_NEAR(psychrometric_constant(0.0f, 20.0f), 0.0674f, 0.01f * 0.0674f);
  EXPECT_NEAR(psychrometric_constant(1000.0f, 20.0f), 0.0599f, 0.01f * 0.0599f);
}

class PotentialEt : public LandTest {
 protected:
  void SetUp() override {
    LandTest::SetUp();
    TMP_AV(1) = 16.9f;
    TMP_MX(1) = 21.5f;
    TMP_MN(1) = 12.3f;
    sub_elevation(1) = 100.0f;
    hru_relative_humidity(1) = 0.73f;
    hru_solar_radiation(1) = 22.07f;
    hru_max_radiation(1) = 30.90f;
    hru_wind_speed(1) = 2.078f;
    sub_co2_concentration(1) = 330.0f;
    sub_hargreaves_coefficient(1) = 0.0023f;
    albedo_day = 0.23f;
  }
};

TEST_F(PotentialEt, ThreeMethodsByHand) {
  // Common terms: vpd 0.52016 kPa, gamma 0.066276, slope 0.122178, net long-wave -4.51236.
  struct Case {
    int method;
    float pet;
  };
  for (const Case& c : {Case{0, 4.208592f}, Case{1, 3.935985f}, Case{2, 3.808305f}}) {
    pet_method = c.method;
    compute_potential_et();
    EXPECT_NEAR(pet_day, c.pet, 2e-4f * c.pet) << "method " << c.method;
    EXPECT_FLOAT_EQ(hru_day_pet(1), pet_day);
  }
  EXPECT_NEAR(vapor_pressure_deficit, 0.520159f, 1e-5f);
  pet_method = 3;
  pet_read_day = 2.5f;
  compute_potential_et();
  EXPECT_FLOAT_EQ(pet_day, 2.5f);
  // Hargreaves without a daily temperature range gives 0.
  pet_method = 2;
  TMP_MN(1) = TMP_MX(1);
  compute_potential_et();
  EXPECT_FLOAT_EQ(pet_day, 0.0f);
}

TEST_F(PotentialEt, PenmanMonteithPlantTranspirationLimit) {
  // Canopy 0.5 m, LAI 3, leaf conductance 0.006: r_v = 68.3714, r_c = 110.742 s/m, giving a
  // transpiration limit of 3.19892 mm, below the PET.
  pet_method = 1;
  hru_plant_id(1) = 1;
  hru_plant_growing_flag(1) = 1;
  hru_canopy_height(1) = 0.5f;
  hru_lai(1) = 3.0f;
  plant_db_max_leaf_conductance(1) = 0.006f;
  plant_db_conductance_decline_rate(1) = 0.6f;
  compute_potential_et();
  EXPECT_NEAR(max_transpiration, 3.198924f, 2e-4f * 3.2f);
  // Calm air is raised to 0.01 m/s for the rest of the day.
  hru_wind_speed(1) = 0.0f;
  compute_potential_et();
  EXPECT_FLOAT_EQ(hru_wind_speed(1), 0.01f);
}

class ActualEt : public LandTest {
 protected:
  void SetUp() override {
    LandTest::SetUp();
    set_layers(1, {10.0f, 300.0f, 1200.0f, 2000.0f}, {2.0f, 60.0f, 200.0f, 150.0f},
               {4.0f, 100.0f, 300.0f, 250.0f}, {2.0f, 60.0f, 200.0f, 150.0f});
    ESCO(1) = 0.95f;
    sol_no3(1, 1) = 1.0f;
    sol_no3(2, 1) = 5.0f;
  }
};

TEST_F(ActualEt, CanopyFirstThenPlantAndSoilFromTheTop) {
  // A canopy store larger than the PET takes the whole demand.
  pet_day = 4.0f;
  hru_canopy_storage(1) = 5.0f;
  compute_actual_et();
  EXPECT_FLOAT_EQ(canopy_evap_day, 4.0f);
  EXPECT_FLOAT_EQ(hru_canopy_storage(1), 1.0f);
  EXPECT_FLOAT_EQ(max_transpiration, 0.0f);
  EXPECT_FLOAT_EQ(soil_evap_day, 0.0f);

  // PET 6 with 1 mm on the canopy: D = 5, LAI 1.5 gives Ep = 2.5 and Es = 3.333; both are cut to
  // the demand (Ep 2.33333, Es 2.66666). Layer 1 gives 1.33326, layer 2 the rest; the deepest
  // layer (top at 1200 mm) gives nothing.
  pet_day = 6.0f;
  hru_canopy_storage(1) = 1.0f;
  hru_lai(1) = 1.5f;
  const float before = sol_sw(1);
  compute_actual_et();
  EXPECT_FLOAT_EQ(canopy_evap_day, 1.0f);
  EXPECT_NEAR(max_transpiration, 2.333334f, 1e-5f);
  EXPECT_NEAR(soil_evap_day, 2.666665f, 1e-5f);
  EXPECT_NEAR(sol_st(1, 1), 0.666744f, 1e-5f);
  EXPECT_NEAR(sol_st(2, 1), 58.666591f, 1e-4f);
  EXPECT_FLOAT_EQ(sol_st(4, 1), 150.0f);
  EXPECT_NEAR(before - sol_sw(1), soil_evap_day, 1e-4f);
  // Nitrate rises with layer 2's water: 0.1 x 1.33341 x 5 / 58.6666 = 0.0113643 kg/ha.
  EXPECT_NEAR(sol_no3(1, 1), 1.011364f, 1e-5f);
  EXPECT_NEAR(sol_no3(1, 1) + sol_no3(2, 1), 6.0f, 1e-5f);
}

TEST_F(ActualEt, SnowSublimatesOnlyAboveFreezing) {
  pet_day = 6.0f;
  SNO(1) = 1.0f;  // at least 0.5 mm: half the demand is soil evaporation, 2.5 mm here
  TMP_AV(1) = -1.0f;
  compute_actual_et();
  EXPECT_FLOAT_EQ(snow_sublimation_day, 0.0f);
  EXPECT_FLOAT_EQ(SNO(1), 1.0f);
  TMP_AV(1) = 2.0f;
  const float before = sol_sw(1);
  compute_actual_et();
  EXPECT_FLOAT_EQ(snow_sublimation_day, 1.0f);
  EXPECT_FLOAT_EQ(SNO(1), 0.0f);
  // The soil evaporation of the day includes the sublimation.
  EXPECT_NEAR(soil_evap_day - snow_sublimation_day, before - sol_sw(1), 1e-4f);
}

// Bands of a subbasin: a band of fraction 0 is passed over (it takes nothing from the sums) and
// the first negative fraction ends them. Bare soil under 4 mm of snow in each band, all above
// freezing, and a PET of 6: the soil demand is half of it, 3 mm, within the 4 mm of warm snow
// (0.5 x 4 + 0.5 x 4), so each band of area loses 3 x 4 / 4 = 3 mm: 0.5 x 3 + 0.5 x 3 = 3 mm
// sublimate, whatever the empty or ended bands between them.
TEST_F(ActualEt, SnowSublimatesFromEveryBandOfArea) {
  const std::vector<float> layouts[] = {{0.5f, 0.5f, -1.0f}, {0.5f, 0.0f, 0.5f, -1.0f},
                                        {0.5f, 0.5f, -1.0f, 0.5f}, {0.5f, 0.0f, 0.0f, 0.5f}};
  for (const std::vector<float>& fractions : layouts) {
    SCOPED_TRACE(::testing::PrintToString(fractions));
    for (int b = 1; b <= 10; ++b) {
      const bool listed = b <= static_cast<int>(fractions.size());
      sub_band_elevation(b, 1) = 100.0f * static_cast<float>(b);
      sub_band_fraction(b, 1) = listed ? fractions[static_cast<std::size_t>(b - 1)] : 0.0f;
      hru_band_snow(b, 1) = listed ? 4.0f : 0.0f;
      hru_band_mean_temperature(b, 1) = 2.0f;
    }
    set_layers(1, {10.0f, 300.0f, 1200.0f, 2000.0f}, {2.0f, 60.0f, 200.0f, 150.0f},
               {4.0f, 100.0f, 300.0f, 250.0f}, {2.0f, 60.0f, 200.0f, 150.0f});
    SNO(1) = 4.0f;
    TMP_AV(1) = 2.0f;
    hru_lai(1) = 0.0f;
    hru_canopy_storage(1) = 0.0f;
    pet_day = 6.0f;
    snow_sublimation_day = 0.0f;
    compute_actual_et();
    EXPECT_NEAR(snow_sublimation_day, 3.0f, 1e-5f);
    EXPECT_NEAR(SNO(1), 1.0f, 1e-5f);
    EXPECT_NEAR(hru_band_snow(1, 1), 1.0f, 1e-5f);
  }
}

TEST_F(ActualEt, MoistureIndexMovesTheClimaticWaterTable) {
  // One day on record: balance 10 - 2 - 4 = 4 over a PET of 4, a wet index of 1: the depth
  // moves a tenth of the way to the surface. A dry index moves it toward 2.5 m.
  thirty_day_slot = 1;
  hru_climate_water_table_depth(1) = 0.8f;
  precip_day = 10.0f;
  surq_day = 2.0f;
  pet_day = 4.0f;
  update_moisture_index();
  EXPECT_FLOAT_EQ(hru_30day_water_balance(1, 1), 4.0f);
  EXPECT_NEAR(hru_climate_water_table_depth(1), 0.72f, 1e-6f);
  thirty_day_slot = 2;
  precip_day = 0.0f;
  surq_day = 0.0f;
  pet_day = 36.0f;  // balance 4 - 36 over 40: -0.8
  update_moisture_index();
  EXPECT_NEAR(hru_climate_water_table_depth(1), 0.72f - 0.1f * (0.72f - 2.5f), 1e-6f);
}

// The 30-day sums are the slots added from the first on, however much of them the day before
// already added: values that cancel only in that order show it.
TEST_F(ActualEt, ThirtyDaySumsAddTheSlotsInTheirOrder) {
  hru_climate_water_table_depth(1) = 1.0f;
  pet_day = 0.5f;
  const auto day = [](int32_t slot, float precip, float surface_runoff) {
    thirty_day_slot = slot;
    precip_day = precip;
    surq_day = surface_runoff;
    update_moisture_index();
  };
  day(1, 1.0e8f, 0.0f);  // balance 1e8 - 0.5, which is 1e8 in floats; index > 0: 1 - 0.1 x 1
  day(2, 4.5f, 0.0f);    // 4: 1e8 + 4 lies halfway between floats and rounds back to 1e8
  EXPECT_EQ(hru_30day_heads(1, 1), 1.0e8f);
  EXPECT_EQ(hru_30day_heads(2, 1), 1.0f);
  EXPECT_NEAR(hru_climate_water_table_depth(1), 0.81f, 1e-6f);  // 0.9 - 0.1 x 0.9
  // -1e8: in slot order (1e8 + 4) - 1e8 = 0, an index of 0 that leaves the depth as it is (in
  // another order the 4 would survive and raise the water table)
  day(3, 0.5f, 1.0e8f);
  EXPECT_EQ(hru_30day_heads(1, 1), 0.0f);
  EXPECT_NEAR(hru_climate_water_table_depth(1), 0.81f, 1e-6f);
  // A day without the HRU (slot 4, still holding a day of a month before): the sums start again
  // from slot 1, 0 + 8 + 2 = 10 over a PET of 3 x 0.5 + 2 + 0.5 = 4; an index of 2.5 moves the
  // depth a tenth of the way up.
  hru_30day_water_balance(4, 1) = 8.0f;
  hru_30day_pet(4, 1) = 2.0f;
  day(5, 2.5f, 0.0f);
  EXPECT_EQ(hru_30day_heads(3, 1), 5.0f);
  EXPECT_EQ(hru_30day_heads(1, 1), 10.0f);
  EXPECT_EQ(hru_30day_heads(2, 1), 4.0f);
  EXPECT_NEAR(hru_climate_water_table_depth(1), 0.729f, 1e-6f);
}

}  // namespace
}  // namespace velk::testing
