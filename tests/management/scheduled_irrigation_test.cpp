// Scheduled irrigation from the aquifers of a subbasin or from outside: the depth the sources
// allow, the share each source HRU gives, and the water a pothole receives.
#include "management_fixture.hpp"

namespace velk::test {
namespace {

class Irrigation : public ManagementFixture {
 protected:
  void SetUp() override {
    ManagementFixture::SetUp();
    // HRU 1 asks 100 mm from subbasin 1, whose HRUs of 10, 20 and 30 ha hold 5, 2 and 1 mm
    hru_irrigation_source(1) = 3;
    hru_irrigation_source_number(1) = 1;
    hru_irrigation_efficiency(1) = 0.8f;
    hru_irr_amount(1) = 100.0f;
    ProfileAWC(1) = 150.0f;
    hru_irr_count(1) = 1;
    const float stored[] = {5.0f, 2.0f, 1.0f};
    for (int32_t i = 1; i <= 3; ++i) {
      SA_ST(i) = stored[i - 1];
      hru_deep_aquifer_storage(i) = stored[i - 1];
    }
  }
};

TEST_F(Irrigation, AquifersGiveWhatTheyHoldInProportionToTheirStorage) {
  struct Case {
    int32_t source;
    float pothole;
    float left_share;  // share of each aquifer left
  };
  // usable water 0.8 x (5 x 100 + 2 x 200 + 1 x 300) m3 = 960 m3 = 9.6 mm over HRU 1's 10 ha;
  // the sources give 960 m3 / 0.8, all they hold, except to a pothole, which takes 960 m3
  for (const Case c : {Case{3, 0.0f, 0.0f}, Case{3, 0.5f, 0.2f}, Case{4, 0.5f, 0.2f}}) {
    SetUp();
    hru_irrigation_source(1) = c.source;
    pot_fraction(1) = c.pothole;
    apply_scheduled_irrigation();
    const bool shallow = c.source == 3;
    const auto storage = [shallow](int32_t i) { return shallow ? SA_ST(i) : hru_deep_aquifer_storage(i); };
    const auto taken = [shallow](int32_t i) { return shallow ? SA_IRR(i) : hru_deep_irrigation_withdrawal(i); };
    const float stored[] = {5.0f, 2.0f, 1.0f};
    for (int32_t i = 1; i <= 3; ++i) {
      EXPECT_NEAR(storage(i), c.left_share * stored[i - 1], 1e-5f) << c.source << " " << i;
      EXPECT_NEAR(taken(i), (1.0f - c.left_share) * stored[i - 1], 1e-5f) << c.source << " " << i;
    }
    if (c.pothole > 0.0f) {
      // the pothole holds the water; the soil gets it only through the pothole
      EXPECT_NEAR(pot_volume(1), 9.6f, 1e-5f);
      EXPECT_EQ(hru_irrigation_applied(1), 0.0f);
    }
    EXPECT_EQ(hru_irr_count(1), 2);
    EXPECT_EQ(hru_irr_source_default(1), c.source);
    EXPECT_EQ(hru_irr_source_number_default(1), 1);
  }
}

TEST_F(Irrigation, OutsideSourceWithoutAnAmountFillsTheProfilesCapacity) {
  hru_irrigation_source(1) = 5;
  hru_irr_amount(1) = 0.0f;
  pot_fraction(1) = 0.5f;
  apply_scheduled_irrigation();
  EXPECT_EQ(pot_volume(1), 150.0f);
  EXPECT_EQ(SA_ST(1), 5.0f);
}

TEST_F(Irrigation, NothingIsAppliedOrCountedWithoutWater) {
  struct Case {
    int32_t source, number;
  };
  for (const Case c : {Case{3, 2}, Case{6, 1}}) {  // a subbasin that does not exist; no such source
    SetUp();
    pot_fraction(1) = 0.5f;
    hru_irrigation_source(1) = c.source;
    hru_irrigation_source_number(1) = c.number;
    apply_scheduled_irrigation();
    EXPECT_EQ(pot_volume(1), 0.0f);
    EXPECT_EQ(hru_irr_count(1), 1);
    EXPECT_EQ(SA_ST(1), 5.0f);
  }
}

}  // namespace
}  // namespace velk::test
