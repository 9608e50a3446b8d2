// Terms of the potential evapotranspiration kept from one HRU for the next with the same
// weather or canopy: a change of any one input gives the value that a first call gives.
#include <gtest/gtest.h>

#include <functional>

#include "land_fixture.hpp"

namespace velk::testing {
namespace {

class KeptTerms : public LandTest {
 protected:
  void SetUp() override {
    LandTest::SetUp();
    pet_method = 1;
    TMP_AV(1) = 16.9f;
    sub_elevation(1) = 100.0f;
    hru_relative_humidity(1) = 0.73f;
    hru_solar_radiation(1) = 22.07f;
    hru_max_radiation(1) = 30.90f;
    hru_wind_speed(1) = 2.078f;
    sub_co2_concentration(1) = 330.0f;
    albedo_day = 0.23f;
    hru_plant_id(1) = 1;
    hru_plant_growing_flag(1) = 1;
    hru_canopy_height(1) = 0.5f;
    hru_lai(1) = 3.0f;
    plant_db_max_leaf_conductance(1) = 0.006f;
    plant_db_conductance_decline_rate(1) = 0.6f;
  }
  struct Result {
    float pet, transpiration, deficit;
    bool operator==(const Result&) const = default;
  };
  static Result run() {
    compute_potential_et();
    return {pet_day, max_transpiration, vapor_pressure_deficit};
  }
};

TEST_F(KeptTerms, EachInputChangedAloneAfterTheDayBefore) {
  const Result base = run();
  EXPECT_NEAR(base.pet, 3.935985f, 2e-4f * 3.94f);  // the hand-worked Penman-Monteith day
  EXPECT_NEAR(base.transpiration, 3.198924f, 2e-4f * 3.2f);
  const std::function<void()> changes[] = {
      [] { TMP_AV(1) = 16.8f; },
      [] { hru_relative_humidity(1) = 0.74f; },
      [] { sub_elevation(1) = 900.0f; },
      [] { hru_canopy_height(1) = 2.5f; },   // above 1 m: a higher measurement height
      [] { hru_canopy_height(1) = 0.005f; },  // below 1 cm: the smallest canopy
  };
  for (std::size_t k = 0; k < std::size(changes); ++k) {
    SCOPED_TRACE(::testing::Message() << "change " << k);
    SetUp();
    run();
    changes[k]();
    const Result after_base = run();  // right after the unchanged day
    EXPECT_NE(after_base, base);
    // The same inputs again after a day of other weather and canopy.
    const float t = TMP_AV(1), rh = hru_relative_humidity(1), h = hru_canopy_height(1);
    TMP_AV(1) = 30.0f;
    hru_relative_humidity(1) = 0.4f;
    hru_canopy_height(1) = 1.5f;
    run();
    TMP_AV(1) = t;
    hru_relative_humidity(1) = rh;
    hru_canopy_height(1) = h;
    EXPECT_EQ(run(), after_base);
  }
}

}  // namespace
}  // namespace velk::testing
