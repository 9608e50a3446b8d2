// The elevation-band reader and the band default step: rows read, rows missing, blank fields
// and negative values all end up with the basin values.
#include <gtest/gtest.h>

#include <string>

#include "input/hru_files.hpp"

namespace velk {
namespace {

using testing::band_row;
using testing::expect_fatal;
using testing::HruReaderTest;

class ElevationBands : public HruReaderTest {
 protected:
  void SetUp() override {
    HruReaderTest::SetUp();
    basin_snowfall_temperature = 1.0f;
    basin_melt_temperature = 0.5f;
    basin_melt_factor_max = 4.5f;
    basin_melt_factor_min = 4.5f;
    basin_snow_temperature_lag = 1.0f;
    day_loop_index = 2;
  }
};

TEST_F(ElevationBands, TwoRowsReadTheRestFromTheBasin) {
  std::string row1 = band_row({-1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "%8.3f");
  row1.replace(8, 8, "        ");  // band 2 blank
  open_file(113, "b.snw", "title\n" + row1 + "\n" + band_row({1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, "%8.3f") + "\n");
  read_band_climate_file();
  apply_band_snow_defaults(2);
  EXPECT_FLOAT_EQ(sub_band_snowfall_temperature(1, 2), 1.0f);  // -1: the basin value
  EXPECT_FLOAT_EQ(sub_band_snowfall_temperature(2, 2), 1.0f);  // blank: the basin value
  EXPECT_FLOAT_EQ(sub_band_snowfall_temperature(3, 2), 3.0f);
  EXPECT_FLOAT_EQ(sub_band_melt_temperature(10, 2), 1.0f);
  EXPECT_FLOAT_EQ(sub_band_melt_factor_max(5, 2), 4.5f);
  EXPECT_FLOAT_EQ(sub_band_snow_temperature_lag(10, 2), 1.0f);
}

TEST_F(ElevationBands, ImpliedDecimalsAndRunModeValuesOverwritten) {
  for (int b = 1; b <= 10; ++b) sub_band_melt_factor_max(b, 2) = 7.0f;  // as run mode 2 set them
  open_file(113, "b.snw", "title\n" + std::string(80, ' ') + "\n" + std::string(80, ' ') + "\n" +
                              "    3500" + std::string(72, ' ') + "\n");
  read_band_climate_file();
  EXPECT_FLOAT_EQ(sub_band_melt_factor_max(1, 2), 3.5f);  // 3 implied decimals
  EXPECT_FLOAT_EQ(sub_band_melt_factor_max(2, 2), 4.5f);  // its zero takes the basin value
}

TEST_F(ElevationBands, TitleRequiredAndBadValuesEndTheRun) {
  open_file(113, "b.snw", "");
  expect_fatal([] { read_band_climate_file(); }, "b.snw", 0);
  open_file(113, "b.snw", "title\n     1.0     abc\n");
  expect_fatal([] { read_band_climate_file(); }, "b.snw", 2);
  // A value read lies in its range (at or below 0 it takes the basin value).
  open_file(113, "b.snw", "title\n     1.0\n     0.5\n  1.0e10\n");
  const std::string m = expect_fatal([] { read_band_climate_file(); }, "b.snw", 4);
  EXPECT_EQ(m.rfind("a band's largest melt factor (mm/deg C) of 1e+10", 0), 0u) << m;
}

}  // namespace
}  // namespace velk
