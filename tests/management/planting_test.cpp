// Planting: a new plant with no heat units, nutrients or stress, the next crop of the rotation,
// its starting leaf area and biomass, and roots no deeper than the soil.
#include "management_fixture.hpp"

namespace velk::test {
namespace {

class Planting : public ManagementFixture {
 protected:
  void SetUp() override {
    ManagementFixture::SetUp();
    hru_plant_id(1) = 1;
    phuacc(1) = 1.3f;
    hru_plant_n(1) = 40.0f;
    hru_season_water_stress_days(1) = 12.0f;
    hru_dormant_flag(1) = 1;
    bio_ms(1) = 50.0f;
    hru_lai(1) = 0.2f;
    mgt_crop_count(1) = 2;
    mgt_crop_index(1) = 2;
  }
};

TEST_F(Planting, NewPlantStartsFromNothingAtTheNextCropOfTheRotation) {
  apply_planting();
  EXPECT_EQ(phuacc(1), 0.0f);
  EXPECT_EQ(hru_plant_n(1), 0.0f);
  EXPECT_EQ(hru_season_water_stress_days(1), 0.0f);
  EXPECT_EQ(hru_dormant_flag(1), 0);
  EXPECT_EQ(hru_plant_growing_flag(1), 1);
  EXPECT_EQ(mgt_crop_index(1), 1);  // after the last crop the rotation starts again
  apply_planting();
  EXPECT_EQ(mgt_crop_index(1), 2);
}

TEST_F(Planting, StartingBiomassCountsOnlyWithAStartingLeafArea) {
  struct Case {
    float lai, biomass, kept_lai, kept_biomass;
  };
  for (const Case c : {Case{0.0f, 300.0f, 0.2f, 50.0f}, Case{0.5f, 300.0f, 0.5f, 300.0f}}) {
    SetUp();
    mgt_plant_initial_lai = c.lai;
    mgt_plant_initial_biomass = c.biomass;
    apply_planting();
    EXPECT_EQ(hru_lai(1), c.kept_lai);
    EXPECT_EQ(bio_ms(1), c.kept_biomass);
  }
}

TEST_F(Planting, RootsReachNoDeeperThanTheSoil) {
  struct Case {
    float plant_root_m, depth_mm;
  };
  for (const Case c : {Case{0.5f, 500.0f}, Case{2.0f, 1000.0f}}) {
    plant_db_max_root_depth(1) = c.plant_root_m;
    apply_planting();
    EXPECT_EQ(MaxRtDpth(1), c.depth_mm);
  }
}

}  // namespace
}  // namespace velk::test
