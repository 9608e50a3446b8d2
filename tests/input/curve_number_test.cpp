// Curve numbers: the dry and wet conditions against the conversion table of the runoff handbook
// of the national soil conservation agency, the retention values and curve worked by hand, the
// bounds that keep them defined, and the plant-ET retention carried through a change during the
// simulation.
#include <cmath>

#include "input/input.hpp"
#include "input/reader_fixture.hpp"
#include "numerics/numerics.hpp"

namespace velk {
namespace {

class CurveNumberTest : public testing::ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    ProfileAWC(1) = 150.0f;
    hru_profile_saturation(1) = 300.0f;
    year_index = 0;
  }
};

TEST_F(CurveNumberTest, DryAndWetConditionsFollowTheHandbookTable) {
  // Condition II, I and III as the handbook's conversion table gives them (whole numbers).
  struct Row {
    float cn2, cn1, cn3;
  };
  const Row table[] = {{98, 94, 99}, {90, 78, 96}, {86, 72, 94}, {80, 63, 91},
                       {75, 57, 88}, {70, 51, 85}, {60, 40, 78}, {50, 31, 70}};
  for (const Row& row : table) {
    set_curve_number(row.cn2, 1);
    EXPECT_FLOAT_EQ(CN2(1), row.cn2);
    EXPECT_NEAR(CN1(1), row.cn1, 1.0f) << "CN2 " << row.cn2;
    EXPECT_NEAR(CN3(1), row.cn3, 1.0f) << "CN2 " << row.cn2;
  }
}

TEST_F(CurveNumberTest, RetentionValuesByHand) {
  // CN2 75: d = 25, CN1 = 75 - 500 / (25 + e^0.943) = 56.863, CN3 = 75 e^0.168225 = 88.740,
  // S_max = 254 (100 / 56.863 - 1) = 192.689 mm, plant-ET retention 0.9 S_max before the run.
  set_curve_number(75.0f, 1);
  EXPECT_NEAR(CN1(1), 56.863f, 0.001f);
  EXPECT_NEAR(CN3(1), 88.740f, 0.001f);
  EXPECT_NEAR(hru_cn_retention_max(1), 192.689f, 0.005f);
  EXPECT_NEAR(hru_cn_retention(1), 173.420f, 0.005f);
  // The retention curve y = x / (x + exp(w1 - w2 x)) through (150 mm, 1 - 32.229 / 192.689) at
  // field capacity and (300 mm, 1 - 2.54 / 192.689) at saturation.
  EXPECT_NEAR(hru_cn_shape_coefficients(1, 1), 5.42276f, 1e-4f);
  EXPECT_NEAR(hru_cn_shape_coefficients(2, 1), 0.0134487f, 1e-6f);
  // CN2 20: the formula gives 0.019, below the floor 0.4 x 20.
  set_curve_number(20.0f, 1);
  EXPECT_FLOAT_EQ(CN1(1), 8.0f);
}

TEST_F(CurveNumberTest, PlantRetentionKeepsItsShareDuringTheRun) {
  set_curve_number(75.0f, 1);
  year_index = 1;
  hru_cn_retention(1) = 100.0f;
  set_curve_number(75.0f, 1);
  EXPECT_NEAR(hru_cn_retention(1), 100.0f, 0.001f);
  // CN2 85 gives S_max = 109.445 mm: 100 x 109.445 / 192.689.
  set_curve_number(85.0f, 1);
  EXPECT_NEAR(hru_cn_retention(1), 56.799f, 0.005f);
}

TEST_F(CurveNumberTest, ValuesOutsideTheRangeStayDefined) {
  // 100 would give no retention at all; it is held at 99.5 (S_max 3.313 mm, above 2.54 mm).
  set_curve_number(100.0f, 1);
  EXPECT_FLOAT_EQ(CN2(1), 99.5f);
  EXPECT_NEAR(hru_cn_retention_max(1), 3.313f, 0.002f);
  EXPECT_TRUE(std::isfinite(hru_cn_retention(1)));
  EXPECT_TRUE(std::isfinite(hru_cn_shape_coefficients(1, 1)));
  EXPECT_TRUE(std::isfinite(hru_cn_shape_coefficients(2, 1)));
  // An operation without a curve number keeps the HRU's own.
  set_curve_number(75.0f, 1);
  set_curve_number(0.0f, 1);
  EXPECT_FLOAT_EQ(CN2(1), 75.0f);
  EXPECT_NEAR(CN1(1), 56.863f, 0.001f);
}

}  // namespace
}  // namespace velk
