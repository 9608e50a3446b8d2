// The urban stormwater devices of subbasin 2 (10 ha, four 6-hour steps): the drain-pipe orifice,
// the sedimentation pond's spillway, seepage, drain and settling, the sand filter's water and
// sediment, the retention-irrigation basin, and the day routine that takes the devices' shares
// from the step series and gives back what they let go. Values worked by hand.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "land_phase/land_phase.hpp"
#include "land_phase/practices/urban_bmp_records.hpp"
#include "model_state/model_state.hpp"
#include "model_state/scalar_reset.hpp"
#include "model_state/small_extents.hpp"
#include "platform/file_registry.hpp"

namespace velk::test {
namespace {

class UrbanBmps : public ::testing::Test {
 protected:
  static constexpr int32_t s = 2;
  static constexpr int32_t n = 4;

  void SetUp() override {
    reset_every_scalar();
    set_small_watershed_extents();
    hru_dim = 2;
    subbasin_dim = 2;
    route_store_dim = 2;
    soil_layer_dim = 2;
    year_dim = 2;
    mgt_op_dim = 2;
    steps_per_day = n + 1;
    allocate_model_arrays();
    steps_per_day = n;
    step_minutes = 360;
    command_num1 = s;
    watershed_ha = 100.0f;
    sub_watershed_fraction(s) = 0.1f;
    current_year = 2003;
    current_month = 6;
    day_of_year = 160;
    pet_day = 0.0f;
    sub_et_day(s) = 0.0f;
    for (int32_t i = 1; i <= n; ++i) sub_step_hours_since_rain(s, i) = 3.0f;
  }
  void TearDown() override {
    close_all_files();
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  // Unit 1: a pond of 100 m2 holding 150 m3, seeping 1 mm/h, a 50 mm drain and a 10 m spillway.
  static void pond_unit(int32_t type) {
    sub_sedfil_count(s) = 1;
    sub_sedfil_type(s, 1) = type;
    sub_sedfil_runoff_fraction(s, 1) = 1.0f;
    sub_sedfil_start_year(s, 1) = 2001.0f;
    sub_sedfil_start_month(s, 1) = 1.0f;
    sub_sedfil_pond_area(s, 1) = 100.0f;
    sub_sedfil_pond_volume(s, 1) = 150.0f;
    sub_sedfil_pond_seepage_rate(s, 1) = 1.0f;
    sub_sedfil_pond_pipe_diameter(s, 1) = 50.0f;
    sub_sedfil_pond_weir_length(s, 1) = 10.0f;
    sub_sedfil_pond_equilibrium_sediment_concentration(s, 1) = 20.0f;
  }
  // Unit 1's sand filter: 100 m2, 420 mm deep, porosity 0.45, 20 mm/h, a 100 mm drain.
  static void filter(int32_t drain) {
    sub_sedfil_filter_area(s, 1) = 100.0f;
    sub_sedfil_filter_effective_fraction(s, 1) = 1.0f;
    sub_sedfil_filter_depth(s, 1) = 420.0f;
    sub_sedfil_filter_max_ponding(s, 1) = 1200.0f;
    sub_sedfil_filter_pipe_diameter(s, 1) = 100.0f;
    sub_sedfil_filter_conductivity(s, 1) = 20.0f;
    sub_sedfil_filter_porosity(s, 1) = 0.45f;
    sub_sedfil_grain_diameter(s, 1) = 0.762f;
    sub_sedfil_particle_diameter(s, 1) = 0.02f;
    sub_sedfil_particle_density(s, 1) = 2.65f;
    sub_sedfil_attachment_efficiency(s, 1) = 0.5f;
    sub_sedfil_filter_drain_flag(s, 1) = drain;
    for (int32_t i = 1; i <= n; ++i) sub_step_water_temperature(s, i) = 15.0f;
  }
  static DeviceRecord& clear(DeviceRecord& r) {
    for (int32_t i = 0; i <= n; ++i) r.in[i] = r.out[i] = r.bypass[i] = 0.0f;
    return r;
  }
  void open_lines() {
    dir_ = std::filesystem::temp_directory_path() / ("velk_bmp_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    open_output(FileKey{77778}, (dir_ / "bmp-sedfil.out").string());
    open_output(FileKey{77779}, (dir_ / "bmp-ri.out").string());
  }
  std::string lines(const char* name) {
    close_all_files();
    std::ifstream in(dir_ / name);
    std::stringstream t;
    t << in.rdbuf();
    return t.str();
  }
  std::filesystem::path dir_;
  DeviceRecord water_{}, sediment_{};
};

TEST_F(UrbanBmps, OrificePassesSixTenthsOfTheIdealJet) {
  EXPECT_NEAR(orifice_outflow(100.0f, 1000.0f), 0.0208626f, 1e-6f);
  EXPECT_FLOAT_EQ(orifice_outflow(100.0f, -5.0f), 0.0f);
}

TEST_F(UrbanBmps, PondSpillsItsExcessSeepsDrainsAndSettles) {
  pond_unit(3);
  clear(water_).in[1] = 2.0f;  // 2 mm over the 10 ha subbasin: 200 m3 (no rain of its own)
  clear(sediment_).in[1] = 0.5f;
  route_sedfil_basin(s, 1, n, 10.0f, water_, sediment_);
  const float fa = 100.0f;
  // the spillway takes the 50 m3 above the pond's volume, however long its crest
  EXPECT_NEAR(water_.bypass[1] * fa, 50.0f, 1e-3f);
  EXPECT_NEAR(water_.out[1] * fa, 136.544f, 0.01f);  // the drain under 1.469 m of head
  EXPECT_NEAR(sediment_.bypass[1], 0.125f, 1e-6f);  // the inflow's concentration
  // 0.375 t in 200 m3 (1875 mg/L) settles towards 20 mg/L at 27.52 a day for 0.02354 days
  EXPECT_NEAR(sediment_.out[1], 0.135253f, 1e-5f);
  // step 2 drains what is left after seepage: the pond ends empty
  EXPECT_NEAR(water_.out[2] * fa, 12.2557f, 0.01f);
  EXPECT_FLOAT_EQ(sub_sedfil_pond_water_volume(s, 1), 0.0f);
  // seepage of 0.6 m3 on the two steps that held water, as a depth over the subbasin
  EXPECT_NEAR(water_.seeped, 1.2f, 1e-5f);
  EXPECT_NEAR(sub_bmp_seepage_day(s), 0.012f, 1e-7f);
  // water: in = bypass + drain + seepage + what stays
  float out = 0.0f;
  for (int32_t i = 1; i <= n; ++i) out += (water_.bypass[i] + water_.out[i]) * fa;
  EXPECT_NEAR(200.0f, out + water_.seeped + sub_sedfil_pond_water_volume(s, 1), 1e-3f);
  // sediment: settling never creates any
  float sed_out = 0.0f;
  for (int32_t i = 1; i <= n; ++i) sed_out += sediment_.bypass[i] + sediment_.out[i];
  EXPECT_LE(sed_out, 0.5f);
}

TEST_F(UrbanBmps, APondThatRunsDrySeepsNoMoreThanItHeld) {
  pond_unit(3);
  sub_sedfil_pond_water_volume(s, 1) = 0.3f;  // half of one step's 0.6 m3 of seepage
  route_sedfil_basin(s, 1, n, 10.0f, clear(water_), clear(sediment_));
  EXPECT_FLOAT_EQ(water_.seeped, 0.3f);
  EXPECT_NEAR(sub_bmp_seepage_day(s), 0.003f, 1e-8f);
  EXPECT_FLOAT_EQ(sub_sedfil_pond_water_volume(s, 1), 0.0f);
}

TEST_F(UrbanBmps, ShortSpillwayPassesItsMetricWeirFlow) {
  pond_unit(3);
  sub_sedfil_pond_weir_length(s, 1) = 0.001f;
  clear(water_).in[1] = 2.0f;
  route_sedfil_basin(s, 1, n, 10.0f, water_, clear(sediment_));
  // 1.84 x 60 x 0.001 m x 360 min x (0.5 m)^1.5
  EXPECT_NEAR(water_.bypass[1] * 100.0f, 14.0516f, 1e-3f);
}

TEST_F(UrbanBmps, PondWithoutDrainFlowSettlesToEquilibrium) {
  pond_unit(3);
  sub_sedfil_pond_water_volume(s, 1) = 2.0f;  // 20 mm deep: below the drain's centre
  sub_sedfil_pond_sediment_concentration(s, 1) = 500.0f;
  route_sedfil_basin(s, 1, n, 10.0f, clear(water_), clear(sediment_));
  for (int32_t i = 1; i <= n; ++i) EXPECT_FLOAT_EQ(water_.out[i], 0.0f);
  EXPECT_FLOAT_EQ(sub_sedfil_pond_sediment_concentration(s, 1), 20.0f);
}

TEST_F(UrbanBmps, FilterKeepsItsWaterBalanceAndSeepsWithoutDrainPipe) {
  for (int32_t drain : {1, 0}) {
    SCOPED_TRACE(drain);
    SetUp();
    pond_unit(2);
    filter(drain);
    clear(water_).in[1] = 1.0f;  // 100 m3
    water_.in[2] = 0.5f;
    clear(sediment_).in[1] = 0.2f;
    settle_and_filter_sediment(s, 1, n, 10.0f, water_, sediment_);
    const float fa = 100.0f;
    float left = 0.0f;
    for (int32_t i = 1; i <= n; ++i) left += (water_.out[i] + water_.bypass[i]) * fa;
    const float seeped = sub_bmp_seepage_day(s) * fa;
    EXPECT_NEAR(seeped, water_.seeped, 1e-3f);
    const float kept = sub_sedfil_filter_ponded_volume(s, 1) + sub_sedfil_filter_stored_volume(s, 1);
    EXPECT_NEAR(150.0f, left + seeped + kept, 2e-3f);
    if (drain == 0) {
      for (int32_t i = 1; i <= n; ++i) EXPECT_FLOAT_EQ(water_.out[i], 0.0f);
      EXPECT_GT(seeped, 0.0f);
    } else {
      EXPECT_FLOAT_EQ(seeped, 0.0f);
    }
    float sed = sub_sedfil_filter_sediment(s, 1);
    for (int32_t i = 1; i <= n; ++i) sed += sediment_.out[i] + sediment_.bypass[i];
    EXPECT_LE(sed, 0.2f + 1e-6f);
  }
}

TEST_F(UrbanBmps, SlowFlowThroughTheFilterPassesTheCollectorShare) {
  pond_unit(2);
  filter(1);
  // a saturated medium drains 0.74 m3 in 6 h through 100 m2: far below 0.001 cm/s
  sub_sedfil_filter_conductivity(s, 1) = 1.0f;
  sub_sedfil_filter_stored_volume(s, 1) = 18.9f;  // the pores are full
  sub_sedfil_filter_ponded_volume(s, 1) = 10.0f;
  sub_sedfil_filter_sediment(s, 1) = 0.1f;
  settle_and_filter_sediment(s, 1, n, 10.0f, clear(water_), clear(sediment_));
  const float d = water_.out[1] * 100.0f;
  ASSERT_GT(d, 0.001f);
  const float cu = 0.1f / (10.0f + 18.9f);
  const float passing = std::exp(-1.485f * 0.55f * 0.5f * 420.0f / 0.762f);
  EXPECT_NEAR(sediment_.out[1], passing * d * cu, 1e-9f);
}

TEST_F(UrbanBmps, ASaturatedFilterTakesOnlyWhatInfiltrates) {
  pond_unit(2);
  filter(1);
  sub_sedfil_filter_conductivity(s, 1) = 1.0f;
  sub_sedfil_filter_stored_volume(s, 1) = 18.8f;  // 0.1 m3 short of the 18.9 m3 of pores
  sub_sedfil_filter_ponded_volume(s, 1) = 10.0f;
  settle_and_filter_sediment(s, 1, 1, 10.0f, clear(water_), clear(sediment_));
  // 100 mm of head drain 100 m2 x 1 mm/h x 520 / 420 x 6 h = 0.742857 m3; 0.1 m3 fills the pores
  EXPECT_NEAR(water_.out[1] * 100.0f, 0.742857f, 1e-5f);
  EXPECT_NEAR(sub_sedfil_filter_stored_volume(s, 1), 18.9f, 1e-5f);
  EXPECT_NEAR(sub_sedfil_filter_ponded_volume(s, 1), 10.0f - 0.742857f - 0.1f, 1e-5f);
}

TEST_F(UrbanBmps, RetentionBasinBypassesTheOverflowWithItsShareOfTheInflowSediment) {
  sub_ri_count(s) = 1;
  sub_ri_runoff_fraction(s, 1) = 1.0f;
  sub_ri_surface_area(s, 1) = 200.0f;
  sub_ri_volume(s, 1) = 100.0f;
  sub_ri_depth(s, 1) = 1.0f;
  sub_ri_seepage_rate(s, 1) = 2.5f;
  sub_ri_evaporation_factor(s, 1) = 0.6f;
  sub_ri_step_pumped_volume(1, 1) = 5.0f;
  clear(water_).in[1] = 1.5f;  // 150 m3 over the 10 ha subbasin
  clear(sediment_).in[1] = 0.3f;
  route_ri_basin(s, 1, n, 10.0f, water_, sediment_);
  const float fa = 100.0f;
  EXPECT_NEAR(water_.bypass[1] * fa, 50.0f, 1e-3f);
  EXPECT_NEAR(sediment_.bypass[1], 0.1f, 1e-6f);
  EXPECT_NEAR(water_.out[1] * fa, 5.0f, 1e-4f);
  // 0.2 t in 100 m3 settles at 44.67 a day for a quarter day to 12.028 mg/L
  EXPECT_NEAR(sediment_.out[1], 6.01404e-5f, 1e-9f);
  // seepage of 3 m3 on every step the basin holds it
  EXPECT_NEAR(water_.seeped, 12.0f, 1e-4f);
  EXPECT_NEAR(sub_bmp_seepage_day(s), 0.12f, 1e-6f);
  EXPECT_NEAR(sub_ri_water_volume(s, 1), 100.0f - 4.0f * 3.0f - 5.0f, 1e-3f);
  EXPECT_FLOAT_EQ(sub_ri_step_losses(1, 2), 3.0f);
}

TEST_F(UrbanBmps, ARetentionBasinThatRunsDryPumpsAndSeepsOnlyWhatItHeld) {
  sub_ri_count(s) = 1;
  sub_ri_runoff_fraction(s, 1) = 1.0f;
  sub_ri_surface_area(s, 1) = 200.0f;
  sub_ri_volume(s, 1) = 100.0f;
  sub_ri_depth(s, 1) = 1.0f;
  sub_ri_seepage_rate(s, 1) = 2.5f;  // 3 m3 a step
  sub_ri_water_volume(s, 1) = 6.0f;
  sub_ri_step_pumped_volume(1, 1) = 2.0f;
  sub_ri_step_pumped_volume(1, 2) = 2.0f;
  route_ri_basin(s, 1, n, 10.0f, clear(water_), clear(sediment_));
  // step 1: 2 pumped, 3 seep; step 2: the 1 m3 left is pumped; nothing is left to seep
  EXPECT_NEAR(water_.out[1] * 100.0f, 2.0f, 1e-5f);
  EXPECT_NEAR(water_.out[2] * 100.0f, 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(water_.seeped, 3.0f);
  EXPECT_NEAR(sub_bmp_seepage_day(s), 0.03f, 1e-7f);
  EXPECT_FLOAT_EQ(sub_ri_water_volume(s, 1), 0.0f);
}

TEST_F(UrbanBmps, DayRoutineTakesTheSharesAndGivesBackWhatTheDevicesLetGo) {
  open_lines();
  pond_unit(3);
  sub_sedfil_runoff_fraction(s, 1) = 0.5f;
  sub_ri_count(s) = 2;
  sub_ri_runoff_fraction(s, 1) = 0.0f;  // not simulated, no lines
  sub_ri_runoff_fraction(s, 2) = 0.5f;
  sub_ri_start_year(s, 2) = 2004.0f;  // not yet working: passes its share
  sub_ri_surface_area(s, 2) = 50.0f;
  for (int32_t i = 1; i <= n; ++i) {
    sub_step_bmp_runoff(s, i) = 1.0f;
    sub_step_bmp_sediment(s, i) = 0.1f;
  }
  simulate_urban_bmps();
  // the basin gives its half back whole; the pond its bypass and drain
  EXPECT_GT(sub_step_bmp_runoff(s, 1), 0.5f);
  EXPECT_LT(sub_step_bmp_runoff(s, 1), 1.0f);
  const std::string sedfil = lines("bmp-sedfil.out");
  const std::string ri = lines("bmp-ri.out");
  ASSERT_EQ(sedfil.size(), static_cast<std::size_t>(n) * (30 + 12 * 12 + 1));
  EXPECT_EQ(sedfil.substr(0, 30), "  2003   160     1     2     1");
  std::string zeros;  // a pond-only unit prints no filter
  for (int c = 0; c < 6; ++c) zeros += "       0.000";
  EXPECT_EQ(sedfil.substr(30 + 72, 72), zeros);
  ASSERT_EQ(ri.size(), static_cast<std::size_t>(n) * (30 + 6 * 12 + 1));
  EXPECT_EQ(ri.substr(0, 30), "  2003   160     1     2     2");
}

// A full unit that does not operate yet passes its inflow and prints no filter of its own, not
// the filter columns of the unit before it.
TEST_F(UrbanBmps, AWaitingFullUnitPrintsAnEmptyFilter) {
  open_lines();
  pond_unit(1);
  filter(1);
  sub_sedfil_count(s) = 2;
  sub_sedfil_type(s, 2) = 1;
  sub_sedfil_runoff_fraction(s, 1) = sub_sedfil_runoff_fraction(s, 2) = 0.5f;
  sub_sedfil_start_year(s, 2) = 2004.0f;
  for (int32_t i = 1; i <= n; ++i) sub_step_bmp_runoff(s, i) = 1.0f;
  simulate_urban_bmps();
  const std::string sedfil = lines("bmp-sedfil.out");
  const std::size_t line = 30 + 12 * 12 + 1;
  ASSERT_EQ(sedfil.size(), 2u * n * line);
  std::string zeros;
  for (int c = 0; c < 6; ++c) zeros += "       0.000";
  EXPECT_NE(sedfil.substr(30 + 72, 72), zeros);  // unit 1's filter works
  for (int32_t i = 0; i < n; ++i) {
    const std::string l = sedfil.substr((n + i) * line, line - 1);
    EXPECT_EQ(l.substr(24, 6), "     2");
    EXPECT_EQ(l.substr(30, 12), "      50.000");  // the pond takes its 0.5 mm over 10 ha
    EXPECT_EQ(l.substr(30 + 72, 72), zeros) << l;
  }
}

TEST_F(UrbanBmps, NoRainForNinetySixHoursLeavesTheDevicesAsTheyStand) {
  for (float hours : {96.0f, 95.9f}) {
    SCOPED_TRACE(hours);
    SetUp();
    pond_unit(3);
    sub_sedfil_pond_water_volume(s, 1) = 100.0f;
    sub_step_hours_since_rain(s, n) = hours;
    simulate_urban_bmps();
    if (hours >= 96.0f)
      EXPECT_FLOAT_EQ(sub_sedfil_pond_water_volume(s, 1), 100.0f);
    else
      EXPECT_LT(sub_sedfil_pond_water_volume(s, 1), 100.0f);
  }
}

}  // namespace
}  // namespace velk::test
