// Pesticide applications: a worked-in pesticide reaches the layer that holds its depth, a
// sprayed one is shared between canopy and soil surface, and the watershed counts what landed.
#include "management_fixture.hpp"

namespace velk::test {
namespace {

class Pesticide : public ManagementFixture {
 protected:
  void SetUp() override {
    ManagementFixture::SetUp();
    pest_db_list_index(2) = 1;
    pest_db_application_efficiency(2) = 0.75f;
    mgt_pest_id = 2;
    mgt_pest_amount = 2.0f;  // 1.5 kg/ha reach the HRU
  }
};

TEST_F(Pesticide, WorkedInPesticideReachesTheLayerHoldingItsDepth) {
  struct Case {
    float depth;
    int32_t layer;
  };
  // layers end at 10, 300 and 1000 mm; a depth on a layer's bottom belongs to that layer and
  // one below the profile to the last layer
  for (const Case c : {Case{5.0f, 1}, Case{10.0f, 1}, Case{50.0f, 2}, Case{300.0f, 2},
                       Case{301.0f, 3}, Case{2000.0f, 3}}) {
    SetUp();
    mgt_pest_depth = c.depth;
    apply_pesticide();
    for (int32_t l = 1; l <= 3; ++l) {
      EXPECT_EQ(sol_pesticide(1, 1, l), l == c.layer ? 1.5f : 0.0f) << c.depth << " " << l;
    }
    EXPECT_EQ(pest_hru_foliage(1, 1), 0.0f);
    EXPECT_NEAR(pest_basin_applied(1), 0.5f, 1e-7f);
  }
}

TEST_F(Pesticide, SprayedPesticideIsSharedByTheCanopy) {
  struct Case {
    float lai, foliage_share;
  };
  for (const Case c : {Case{0.0f, 0.0f}, Case{2.0f, 0.7852661f}}) {
    SetUp();
    hru_lai(1) = c.lai;
    apply_pesticide();
    EXPECT_NEAR(pest_hru_foliage(1, 1), 1.5f * c.foliage_share, 1e-6f) << c.lai;
    EXPECT_NEAR(sol_pesticide(1, 1, 1), 1.5f * (1.0f - c.foliage_share), 1e-6f) << c.lai;
  }
}

TEST_F(Pesticide, SkipYearsAreNotCounted) {
  year_index = 1;
  apply_pesticide();
  EXPECT_EQ(pest_basin_applied(1), 0.0f);
}

}  // namespace
}  // namespace velk::test
