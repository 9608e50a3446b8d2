// The surface-hydrology sequence of a land HRU: curve-number runoff with irrigation runoff,
// irrigation runoff that reaches the channel in the sub-daily options, retention-irrigation
// water that finds the soil full, and the snow-band line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "land_fixture.hpp"
#include "platform/file_registry.hpp"

namespace velk::testing {
namespace {

class SurfaceSequence : public LandTest {
 protected:
  void SetUp() override {
    LandTest::SetUp();
    set_layers(1, {10.0f, 300.0f}, {2.0f, 60.0f}, {4.0f, 100.0f}, {2.0f, 60.0f});
    cn_method = 1;
    hru_cn_retention(1) = 25400.0f / 75.0f - 254.0f;  // curve number 75
    sub_band_snowfall_temperature(1, 1) = -5.0f;
    TMP_AV(1) = 15.0f;
    TMP_MX(1) = 20.0f;
    half_hour_rain_option = 1;
    sub_month_half_hour_rain_fraction(current_month, 1) = 0.3f;
    TimeConc(1) = 1.0f;
  }
};

TEST_F(SurfaceSequence, CurveNumberDayWithIrrigationRunoff) {
  precip_day = 50.0f;
  hru_irrigation_runoff(1) = 1.0f;
  compute_surface_runoff();
  EXPECT_NEAR(hru_daily_curve_number(1), 75.0f, 1e-4f);
  EXPECT_NEAR(SURQ_GEN(1), 9.2871f + 1.0f, 1e-3f);
  EXPECT_FLOAT_EQ(hru_irrigation_runoff(1), 0.0f);
  EXPECT_NEAR(surq_day, SURQ_GEN(1), 1e-5f);  // lag factor 1
  EXPECT_GT(peak_flow_rate, 0.0f);
}

TEST_F(SurfaceSequence, SubDailyIrrigationRunoffReachesTheChannel) {
  rainfall_runoff_routing_option = 2;
  steps_per_day = 2;
  step_minutes = 60;
  hru_irrigation_runoff(1) = 2.0f;
  compute_surface_runoff();
  EXPECT_FLOAT_EQ(SURQ_GEN(1), 2.0f);
  EXPECT_FLOAT_EQ(runoff_step_day(1) + runoff_step_day(2), 2.0f);
  EXPECT_FLOAT_EQ(surq_day, 2.0f);
}

TEST_F(SurfaceSequence, RetentionIrrigationBeyondTheRoomRunsOff) {
  // 1000 m3 pumped for 0.5 km2 of irrigated land: 2 mm on this HRU; the profile has room for
  // 0.5 mm (layer 1 below saturation), the rest runs off.
  hru_ri_irrigated_flag(1) = 1;
  sub_ri_irrigated_area(1) = 0.5f;
  sub_ri_step_pumped_total(1) = 1000.0f;
  set_layers(1, {10.0f, 300.0f}, {2.0f, 60.0f}, {4.0f, 100.0f}, {3.5f, 100.0f});
  compute_surface_runoff();
  EXPECT_FLOAT_EQ(hru_ri_step_irrigation(1), 2.0f);
  EXPECT_FLOAT_EQ(sol_st(1, 1), 4.0f);
  EXPECT_FLOAT_EQ(SURQ_GEN(1), 1.5f);
}

TEST_F(SurfaceSequence, RetentionIrrigationOfAnUrbanHruGoesByItsPerviousShare) {
  // half of the HRU's 0.2 km2 is pervious: its share of 0.5 km2 is 200 m3 of the 1000 m3, 1 mm
  // over the whole HRU
  hru_ri_irrigated_flag(1) = 1;
  hru_urban_type(1) = 1;
  urban_db_impervious_fraction(1) = 0.5f;
  sub_ri_irrigated_area(1) = 0.5f;
  sub_ri_step_pumped_total(1) = 1000.0f;
  set_layers(1, {10.0f, 300.0f}, {2.0f, 60.0f}, {4.0f, 100.0f}, {1.0f, 50.0f});
  compute_surface_runoff();
  EXPECT_FLOAT_EQ(hru_ri_step_irrigation(1), 1.0f);
  EXPECT_FLOAT_EQ(sol_st(1, 1), 2.0f);
}

TEST_F(SurfaceSequence, SnowBandLine) {
  const auto path = std::filesystem::temp_directory_path() / ("velk_snow_band_line_" + std::to_string(getpid()) + ".snw");
  open_output(FileKey{115}, path.string());
  snow_band_output_flag = 1;
  day_loop_index = 81;
  hru_subbasin_text(1) = "00001";
  hru_sequence_text(1) = "0001";
  hru_band_snow(1, 1) = 12.5f;
  hru_band_snow(10, 1) = 0.25f;
  compute_surface_runoff();
  close_all_files();
  std::ifstream in(path);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  std::string want = "  81 2000 000010001   12.500";  // I4,1X,I4,1X,A5,A4,1X,10F8.3
  for (int b = 2; b <= 9; ++b) want += "   0.000";
  want += "   0.250\n";
  EXPECT_EQ(text, want);
}

}  // namespace
}  // namespace velk::testing
