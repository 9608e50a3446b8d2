// The HRU general file reader: the required head, the tolerant tail, its defaults and limits,
// the topographic factor, the areas and the pothole's initial sediment.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "input/hru_files.hpp"

namespace velk {
namespace {

using testing::expect_fatal;
using testing::general_tail;
using testing::general_text;
using testing::HruReaderTest;

class HruGeneralFile : public HruReaderTest {
 protected:
  void read(const std::string& text) {
    open_file(108, "h.hru", text);
    read_hru_general_file();
  }
};

TEST_F(HruGeneralFile, HeadOnlyTakesTheDefaults) {
  basin_impervious_layer_depth = 6000.0f;
  basin_surface_lag_coef = 4.0f;
  ESCO(1) = 0.0f;  // as the basin parameter reader left them
  EPCO(1) = 0.0f;
  sub_area_km2(1) = 10.0f;
  read(general_text(0.25, 60, 0.05));
  EXPECT_FLOAT_EQ(hru_no3_lag_time(1), 0.25f);
  EXPECT_FLOAT_EQ(hru_no3_lag_exponent(1), 2.0f);
  EXPECT_FLOAT_EQ(hru_no3_lag_coef(1), 2.0f);
  EXPECT_FLOAT_EQ(hru_impervious_layer_depth(1), 6000.0f);
  EXPECT_FLOAT_EQ(hru_surface_lag_coef(1), 4.0f);
  EXPECT_FLOAT_EQ(hru_cn_retention_factor(1), 1.0f);
  EXPECT_FLOAT_EQ(ESCO(1), 0.95f);
  EXPECT_FLOAT_EQ(EPCO(1), 1.0f);
  EXPECT_FLOAT_EQ(hru_riparian_width(1), 35.0f);
  EXPECT_FLOAT_EQ(hru_decomposition_factor_exponent(1), 1.0f);
  EXPECT_FLOAT_EQ(hru_humification_multiplier(1), 1.0f);
  EXPECT_FLOAT_EQ(hru_carbon_decay_rate(1), 0.055f);
  EXPECT_FLOAT_EQ(pot_volume(1), 0.0f);
  EXPECT_FLOAT_EQ(pot_sed(1), 0.0f);
  EXPECT_FLOAT_EQ(pot_bottom_conductivity(1), -1.0f);
  EXPECT_FLOAT_EQ(hru_area_km2(1), 2.5f);
  EXPECT_FLOAT_EQ(hru_area_ha(1), 250.0f);
  EXPECT_FLOAT_EQ(hru_lateral_slope_length(1), 60.0f);
  EXPECT_FLOAT_EQ(hru_overland_n(1), 0.14f);
}

TEST_F(HruGeneralFile, SlopeLimitsAndSlopeLengthDefaults) {
  struct Case {
    double fraction, length, slope;
    float fraction_out, length_out, slope_out;
  };
  const Case cases[] = {{0.0, 0.0, 0.0, 1e-7f, 50.0f, 0.0001f}, {0.5, 80.0, 2.0, 0.5f, 80.0f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slope);
    hru_lateral_slope_length(1) = 0.0f;
    read(general_text(c.fraction, c.length, c.slope));
    EXPECT_FLOAT_EQ(hru_subbasin_fraction(1), c.fraction_out);
    EXPECT_FLOAT_EQ(SlpLgth(1), c.length_out);
    EXPECT_FLOAT_EQ(hru_lateral_slope_length(1), c.length_out);
    EXPECT_FLOAT_EQ(hru_slope(1), c.slope_out);
  }
}

TEST_F(HruGeneralFile, TopographicFactorByHand) {
  read(general_text(0.5, 50, 0.05));
  // a = atan 0.05 = 0.0499584 rad, sin a = 0.0499376; m = 0.6 (1 - e^-1.79175) = 0.499999;
  // (50 / 22.128)^m = 1.503189; 65.41 sin^2 a + 4.56 sin a + 0.065 = 0.163117 + 0.227715 + 0.065
  // = 0.455833; the product is 0.685203.
  EXPECT_NEAR(USLE_LS(1), 0.685203f, 2e-5f);
}

TEST_F(HruGeneralFile, TailValuesWithTheirRules) {
  ESCO(1) = 0.8f;
  EPCO(1) = 0.9f;
  sub_area_km2(1) = 40.0f;
  read(general_text(0.005, 50, 0.05,
                    general_tail(45, {{9, "2.5"}, {10, "0.00005"}, {11, "1.5"}, {21, "100"},
                                      {22, "500"}, {29, "bad"}, {30, "1.4"}, {39, "3.5"},
                                      {45, "-1"}})));
  EXPECT_FLOAT_EQ(hru_max_canopy_storage(1), 2.5f);
  EXPECT_FLOAT_EQ(ESCO(1), 0.8f);  // 0.00005 keeps the basin value
  EXPECT_FLOAT_EQ(EPCO(1), 1.0f);  // 1.5 is above 1
  EXPECT_FLOAT_EQ(hru_riparian_width(1), 35.0f);  // unreadable: kept, then the default
  EXPECT_FLOAT_EQ(hru_decomposition_factor_exponent(1), 1.4f);  // reading went on
  EXPECT_FLOAT_EQ(pot_bottom_conductivity(1), 3.5f);
  EXPECT_FLOAT_EQ(hru_cn_retention_factor(1), 0.0f);
  // 100 mm of water at 500 mg/L over 20 ha: 10 x 100 x 20 / 10^6 x 500 = 10 t, all clay.
  EXPECT_FLOAT_EQ(pot_volume(1), 100.0f);
  EXPECT_NEAR(pot_sed(1), 10.0f, 1e-5f);
  EXPECT_FLOAT_EQ(pot_clay(1), pot_sed(1));
  EXPECT_FLOAT_EQ(pot_silt(1), 0.0f);
  // A bottom conductivity below 0 is read as it stands: the pothole takes the top layer's.
  read(general_text(0.005, 50, 0.05, general_tail(45, {{39, "-5"}})));
  EXPECT_FLOAT_EQ(pot_bottom_conductivity(1), -5.0f);
}

TEST_F(HruGeneralFile, HeadIsRequired) {
  const std::string text = general_text(0.5, 50, 0.05);
  expect_fatal([&] { read(text.substr(0, text.rfind("0.0\n"))); }, "h.hru", 7);
  expect_fatal([&] { read("title\n0.5\n50\nsteep\n"); }, "h.hru", 4);
}

}  // namespace
}  // namespace velk
