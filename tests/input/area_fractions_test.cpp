// Area fractions and drainage areas: areas carried along the routing commands, the vegetated
// share, HRU fractions rebuilt from landscape units, and the water-use tables scaled to each HRU.
#include "input/derived_state_fixture.hpp"

namespace velk {
namespace {

class AreaFractionsTest : public testing::DerivedStateTest {
 protected:
  static void command(int j, int code, int out, int num1, int num2 = 0, float real = 0.0f) {
    icode(j) = code;
    ic(j) = out;
    inum1(j) = num1;
    inum2(j) = num2;
    rnum1(j) = real;
  }
};

TEST_F(AreaFractionsTest, DrainageAreasFollowTheCommands) {
  subbasin_count = 2;
  sub_area_km2(1) = 3.0f;
  sub_area_km2(2) = 2.0f;
  watershed_km2 = 5.0f;
  command(1, 1, 1, 1);              // subbasin 1 into storage 1
  command(2, 1, 2, 2);              // subbasin 2 into storage 2
  command(3, 5, 3, 1, 2);           // storages 1 + 2
  command(4, 2, 4, 2, 3);           // reach 2 routes storage 3
  command(5, 11, 5, 1, 0, 7.0f);    // a point load bringing 7 km2
  command(6, 2, 6, 1, 5);           // reach 1 routes the point load
  command(7, 2, 7, 3, 8);           // reach 3 routes a storage nothing fills
  init_area_fractions();
  EXPECT_FLOAT_EQ(watershed_ha, 500.0f);
  EXPECT_FLOAT_EQ(sub_watershed_fraction(1), 0.6f);
  EXPECT_FLOAT_EQ(route_area_km2(3), 5.0f);
  EXPECT_FLOAT_EQ(rch_drainage_area(2), 5.0f);
  // Reach 1 first gets its subbasin's area, then the area of what it routes.
  EXPECT_FLOAT_EQ(rch_drainage_area(1), 7.0f);
  EXPECT_FLOAT_EQ(rch_drainage_area(3), 0.0f);
}

TEST_F(AreaFractionsTest, LandscapeUnitsRebuildTheHruFractions) {
  // Subbasin 1 of 5 km2 with two units of 3 and 2 km2; HRU 1 is half of the first, HRU 2 the
  // other half and all of the second. Only HRU 1 grows a crop that uses radiation.
  subbasin_count = 1;
  hru_count = 2;
  sub_area_km2(1) = 5.0f;
  watershed_km2 = 5.0f;
  sub_first_hru(1) = 1;
  sub_hru_count(1) = 2;
  for (int j = 1; j <= 2; ++j) hru_subbasin(j) = 1;
  hru_subbasin_fraction(1) = 0.4f;
  hru_subbasin_fraction(2) = 0.6f;
  hru_plant_id(1) = 1;
  plant_db_radiation_use_efficiency(1) = 30.0f;
  unit_area_km2(1, 1) = 3.0f;
  unit_area_km2(1, 2) = 2.0f;
  unit_hru_fraction(1, 1) = 0.5f;
  unit_hru_fraction(1, 2) = 0.5f;
  unit_hru_fraction(2, 2) = 1.0f;
  hru_area_fraction_zero_flag = 1;
  command(1, 1, 1, 1);
  command(2, 17, 2, 1, 1, 3.0f);
  command(3, 17, 3, 2, 1, 2.0f);
  init_area_fractions();
  EXPECT_FLOAT_EQ(sub_vegetated_fraction(1), 0.4f);  // from the fractions as read
  EXPECT_FLOAT_EQ(hru_subbasin_fraction(1), 0.3f);
  EXPECT_FLOAT_EQ(hru_subbasin_fraction(2), 0.7f);
  EXPECT_FLOAT_EQ(hru_watershed_fraction(1), 0.3f);
  EXPECT_FLOAT_EQ(route_area_km2(3), 2.0f);
}

TEST_F(AreaFractionsTest, WaterUseIsTheHrusShare) {
  hru_count = 2;
  hru_subbasin_fraction(1) = 0.25f;
  hru_pond_water_use(1, 1) = 2.0f;
  hru_deep_water_use(12, 1) = -4.0f;  // water added is scaled alike
  ProfileAWC(1) = 55.0f;
  hru_irrigation_max_diversion(2) = -30.0f;  // a volume: kept
  scale_hru_tables_by_fraction();
  EXPECT_FLOAT_EQ(hru_pond_water_use(1, 1), 0.5f);
  EXPECT_FLOAT_EQ(hru_deep_water_use(12, 1), -1.0f);
  EXPECT_FLOAT_EQ(hru_irrigation_max_diversion(1), 55.0f);
  EXPECT_FLOAT_EQ(hru_irrigation_max_diversion(2), -30.0f);
}

}  // namespace
}  // namespace velk
