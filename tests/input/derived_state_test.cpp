// The whole derivation on a watershed of one subbasin with two HRUs: the basin's initial water
// and snow as area-weighted means, the routed pesticide and the pesticide count, and a soil
// profile that the derivation refuses.
#include <string>

#include "input/derived_state_fixture.hpp"
#include "model_state/prescan.hpp"

namespace velk {
namespace {

class DerivedStateWatershedTest : public testing::DerivedStateTest {
 protected:
  // Subbasin 1 of 4 km2 holds HRUs of 1 and 3 km2 whose profiles start with 100 and 200 mm.
  void SetUp() override {
    DerivedStateTest::SetUp();
    pesticide_used_flags.allocate({1});
    subbasin_count = 1;
    hru_count = 2;
    sub_area_km2(1) = 4.0f;
    watershed_km2 = 4.0f;
    sub_first_hru(1) = 1;
    sub_hru_count(1) = 2;
    const float area[] = {1.0f, 3.0f}, water[] = {100.0f, 200.0f}, snow[] = {10.0f, 20.0f};
    for (int j = 1; j <= 2; ++j) {
      set_hru(j, 1);
      hru_area_km2(j) = area[j - 1];
      hru_subbasin_fraction(j) = area[j - 1] / 4.0f;
      hru_tributary_length(j) = 2.0f;
      // The fixture's profile holds 55 mm at field capacity.
      hru_initial_soil_water_fraction(j) = water[j - 1] / 55.0f;
      SNO(j) = snow[j - 1];
    }
    icode(1) = 1;
    ic(1) = 1;
    inum1(1) = 1;
  }
};

TEST_F(DerivedStateWatershedTest, BasinStartsFromTheHrusAreaWeightedMeans) {
  routed_pesticide = 1;  // no HRU uses it
  initialize_derived_state();
  EXPECT_NEAR(basin_initial_soil_water, 175.0f, 1e-3f);
  EXPECT_NEAR(basin_initial_snow, 17.5f, 1e-5f);
  EXPECT_EQ(routed_pesticide, 0);
  EXPECT_EQ(pesticide_count, 0);
  EXPECT_FLOAT_EQ(rch_drainage_area(1), 4.0f);
  EXPECT_GT(TimeConc(2), 0.0f);
  EXPECT_NEAR(CN1(1), 56.863f, 0.001f);
}

TEST_F(DerivedStateWatershedTest, RoutedPesticideBecomesItsPlaceInTheList) {
  pesticide_used_flags(1) = 1;
  pest_db_list_index(1) = 1;
  routed_pesticide = 1;
  initialize_derived_state();
  EXPECT_EQ(routed_pesticide, 1);
  EXPECT_EQ(pesticide_count, 1);
}

TEST_F(DerivedStateWatershedTest, SoilLayerWithoutThicknessStopsTheRun) {
  sol_depth(2, 2) = 100.0f;
  const std::string message = testing::expect_fatal([] { initialize_derived_state(); }, "", 0);
  EXPECT_NE(message.find("HRU 2"), std::string::npos) << message;
}

}  // namespace
}  // namespace velk
