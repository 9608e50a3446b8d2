// Urban build-up and wash-off and the septic biozone, on HRU 2 of a two-HRU subbasin. Expected
// values are worked by hand from the regression, build-up and biozone equations.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "management/management.hpp"
#include "model_state/model_state.hpp"
#include "model_state/scalar_reset.hpp"
#include "model_state/small_extents.hpp"
#include "platform/file_registry.hpp"

namespace velk::test {

namespace {

class UrbanSeptic : public ::testing::Test {
 protected:
  static constexpr int32_t j = 2;

  void SetUp() override {
    reset_every_scalar();
    set_small_watershed_extents();
    hru_dim = 2;
    septic_db_dim = 1;
    steps_per_day = 5;
    allocate_model_arrays();

    current_hru = j;
    hru_count = 2;
    subbasin_count = 1;
    sub_first_hru(1) = 1;
    sub_hru_count(1) = 2;
    year_index = 2;
    skip_years = 1;
    current_year = 2002;
    day_of_year = 73;
    for (int32_t h = 1; h <= 2; ++h) {
      hru_subbasin(h) = 1;
      hru_watershed_fraction(h) = 0.5f;
      hru_area_ha(h) = 2.0f;
      hru_area_km2(h) = 0.02f;
      hru_soil_layer_count(h) = 3;
      const float depth[3] = {10.0f, 300.0f, 1000.0f};
      for (int32_t l = 1; l <= 3; ++l) sol_depth(l, h) = depth[l - 1];
    }
  }

  void TearDown() override {
    close_all_files();
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  // Urban land type 1: Dmax 1000, half time 2 days, curb density 0.5, wash-off 0.18 per mm,
  // 60 % impervious, dirt of 2000 mg/kg N (500 nitrate) and 400 mg/kg P.
  static void urban_hru(int32_t option) {
    hru_urban_type(j) = 1;
    hru_urban_option(j) = option;
    urban_db_impervious_fraction(1) = 0.6f;
    urban_db_max_dirt(1) = 1000.0f;
    urban_db_dirt_half_time(1) = 2.0f;
    urban_db_curb_length_density(1) = 0.5f;
    urban_db_washoff_coef(1) = 0.18f;
    urban_db_dirt_nitrogen(1) = 2000.0f;
    urban_db_dirt_nitrate(1) = 500.0f;
    urban_db_dirt_phosphorus(1) = 400.0f;
    TimeConc(j) = 0.5f;
    hru_sediment_yield(j) = 1.0f;
    hru_silt_yield(j) = 0.4f;
    hru_sand_yield(j) = 0.2f;
    hru_clay_yield(j) = 0.2f;
    hru_small_aggregate_yield(j) = 0.1f;
    hru_large_aggregate_yield(j) = 0.1f;
    hru_organic_n_yield(j) = 2.0f;
    hru_surface_no3(j) = 1.0f;
    hru_organic_p_yield(j) = 0.5f;
    hru_surface_solp(j) = 0.2f;
  }

  // Four 6-hour steps of a day of 5 mm runoff, two of them running off the impervious area,
  // after two days of build-up.
  static void storm_in_four_steps() {
    steps_per_day = 4;
    step_minutes = 360;
    SURQ_GEN(j) = 5.0f;
    hru_urban_buildup_days(j) = 2.0f;
    const float runoff[4] = {0.0f, 3.0f, 0.0f, 2.0f};
    for (int32_t i = 1; i <= 4; ++i) hru_step_impervious_runoff(i) = runoff[i - 1];
  }

  // Septic type 1 and a working biozone in layer 2 of HRU 2 (50 mm thick, top at 300 mm).
  static void septic_hru() {
    septic_db_nitrate(1) = 1.0f;
    septic_db_nitrite(1) = 0.0f;
    septic_db_ammonium(1) = 50.0f;
    septic_db_organic_n(1) = 10.0f;
    septic_db_phosphate(1) = 8.0f;
    septic_db_organic_p(1) = 2.0f;
    septic_db_bod(1) = 200.0f;
    septic_db_suspended_solids(1) = 60.0f;
    hru_septic_type(j) = 1;
    hru_septic_status(j) = 1;
    hru_septic_biozone_layer(j) = 2;
    hru_septic_biozone_depth(j) = 300.0f;
    hru_septic_biozone_thickness(j) = 50.0f;
    hru_septic_effluent_depth(j) = 2.0f;
    hru_septic_biozone_percolation(j) = 1.5f;
    hru_septic_failure_duration(j) = 3;
    hru_septic_biomass_density(j) = 1000.0f;
    hru_septic_bod_decay_rate(j) = 9.33f;
    hru_septic_bod_to_biomass(j) = 0.42f;
    hru_septic_clogging_coefficient(j) = 30.0f;
    hru_septic_clogging_exponent(j) = 0.7f;
    hru_septic_plaque_coefficient(j) = 0.5f;
    hru_septic_mortality_rate(j) = 0.02f;
    hru_septic_respiration_rate(j) = 0.01f;
    hru_septic_sloughing_coefficient(j) = 0.001f;
    hru_septic_sloughing_exponent(j) = 1.5f;
    hru_septic_nitrification_rate(j) = 0.5f;
    hru_septic_denitrification_rate(j) = 0.1f;
    hru_septic_p_sorption_coefficient(j) = 5.0f;
    hru_septic_p_sorption_max(j) = 100.0f;
    hru_septic_solution_p_intercept(j) = 0.1f;
    hru_septic_solution_p_slope(j) = 0.01f;
    hru_septic_biozone_bod(j) = 0.5f;
    hru_septic_biomass_total(j) = 100.0f;  // live biomass
    hru_septic_biomass(j) = 0.01f;         // the last day's growth
    hru_septic_plaque(j) = 2.0f;
    bact_temperature_factor = 1.07f;
    sol_temperature(2, j) = 20.0f;
    sol_porosity(2, j) = 0.5f;
    sol_st(2, j) = 30.0f;
    sol_fc(2, j) = 10.0f;
    sol_ul(2, j) = 20.0f;
    sol_percolation(1, j) = 3.0f;
    sol_ammonium(2, j) = 5.0f;
    sol_no3(2, j) = 4.0f;
    sol_solp(2, j) = 1.0f;
    sol_actp(2, j) = 10.0f;
  }

  void open_septic_out() {
    dir_ = std::filesystem::temp_directory_path() / ("velk_septic_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    open_output(FileKey{173}, (dir_ / "septic.out").string());
  }
  std::string septic_out() {
    close_all_files();
    std::ifstream in(dir_ / "septic.out");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::filesystem::path dir_;
};

TEST_F(UrbanSeptic, RegressionLoadsFollowTheirEquations) {
  urban_hru(1);
  // R = 1 inch and an impervious area of 1 square mile, f = 0.5: load = b0 x 51^b3 x b4 / 2.205
  urban_db_impervious_fraction(1) = 0.5f;
  hru_area_km2(j) = 2.589f / 0.5f;
  precip_day = 25.4f;
  struct Case {
    int32_t k, precip_class;
    float load;
  } cases[] = {{2, 1, 3538.42f}, {3, 1, 75.7791f}, {4, 1, 10.4519f}};
  for (const Case& c : cases) {
    sub_precip_class(1) = c.precip_class;
    int32_t k = c.k;
    EXPECT_NEAR(compute_urban_regression_loads(k), c.load, c.load * 1e-4f) << c.k;
  }
}

TEST_F(UrbanSeptic, RegressionLeavesDryDaysAlone) {
  urban_hru(1);
  sub_precip_class(1) = 2;
  precip_day = 0.1f;
  SURQ_GEN(j) = 5.0f;
  compute_urban_runoff_quality_daily();
  EXPECT_FLOAT_EQ(hru_sediment_yield(j), 1.0f);
  EXPECT_FLOAT_EQ(hru_surface_no3(j), 1.0f);
}

TEST_F(UrbanSeptic, DryDayBuildsUpAndStormWashesOff) {
  urban_hru(2);
  SURQ_GEN(j) = 0.05f;
  hru_urban_buildup_days(j) = 1.0f;
  compute_urban_runoff_quality_daily();
  EXPECT_FLOAT_EQ(hru_urban_buildup_days(j), 2.0f);  // dirt 500 of 1000
  EXPECT_FLOAT_EQ(hru_sediment_yield(j), 1.0f);

  // a storm of 10 mm/h peak (0.0556 m3/s over 2 ha) whose wettest half hour holds half the rain
  SURQ_GEN(j) = 12.0f;
  peak_flow_rate = 10.0f * 0.02f / 3.6f;
  half_hour_rain_fraction_day = 0.5f;
  compute_urban_runoff_quality_daily();
  // duration 4.605 / (2 ln 2) + 0.5 = 3.8218 h, exponent 6.8792: 0.5145 of the 500 remain
  EXPECT_NEAR(hru_urban_buildup_days(j), 0.00102945f, 2e-7f);
  EXPECT_NEAR(hru_sediment_yield(j), 0.699691f, 1e-5f);
  EXPECT_NEAR(hru_silt_yield(j), 0.459691f, 1e-5f);
  EXPECT_NEAR(hru_sand_yield(j), 0.08f, 1e-6f);
  EXPECT_NEAR(hru_large_aggregate_yield(j), 0.04f, 1e-6f);
  EXPECT_NEAR(hru_surface_no3(j), 0.474923f, 1e-5f);
  EXPECT_NEAR(hru_organic_n_yield(j), 1.024768f, 1e-5f);
  EXPECT_NEAR(hru_organic_p_yield(j), 0.244954f, 1e-5f);
  EXPECT_NEAR(hru_surface_solp(j), 0.0949846f, 1e-5f);
}

TEST_F(UrbanSeptic, NoDirtStillScalesThePerviousShare) {
  urban_hru(2);
  SURQ_GEN(j) = 12.0f;
  peak_flow_rate = 0.05f;
  half_hour_rain_fraction_day = 0.0f;  // replaced by 1e-6, also in the shared day value
  compute_urban_runoff_quality_daily();
  EXPECT_FLOAT_EQ(half_hour_rain_fraction_day, 1.0e-6f);
  EXPECT_FLOAT_EQ(hru_urban_buildup_days(j), 0.0f);
  EXPECT_NEAR(hru_sediment_yield(j), 0.4f, 1e-6f);
  EXPECT_NEAR(hru_surface_no3(j), 0.4f, 1e-6f);
}

TEST_F(UrbanSeptic, SubdailyStepsScaleThePerviousLoadsOnceAndAddEachWashOff) {
  urban_hru(2);
  storm_in_four_steps();
  hru_step_urban_sediment(1) = 9.0f;  // stale from another HRU
  for (int32_t i = 1; i <= 4; ++i) hru_step_sediment_yield(j, i) = 0.25f;  // the day's 1 t spread
  compute_urban_runoff_quality_substep();
  EXPECT_FLOAT_EQ(hru_step_urban_sediment(1), 0.0f);
  EXPECT_NEAR(hru_step_urban_sediment(2), 0.132539f, 1e-5f);
  EXPECT_FLOAT_EQ(hru_step_urban_sediment(3), 0.0f);
  EXPECT_NEAR(hru_step_urban_sediment(4), 0.0659418f, 1e-5f);
  // 0.4 of the pervious nitrate once, plus the nitrate of both wash-offs
  EXPECT_NEAR(hru_surface_no3(j), 0.449620f, 1e-5f);
  EXPECT_NEAR(hru_urban_buildup_days(j), 0.679617f, 1e-5f);
  // only the pervious 0.4 erodes, as by day: the day's 1 t and each step's 0.25 t are scaled
  // once; the land phase adds the step wash-off
  EXPECT_FLOAT_EQ(hru_sediment_yield(j), 0.4f);
  for (int32_t i = 1; i <= 4; ++i) EXPECT_FLOAT_EQ(hru_step_sediment_yield(j, i), 0.1f) << i;
}

// With the basin's flow-detachment coefficients the steps' erosion counts only the pervious area
// already, and so do the organic N and P worked out from it: neither is scaled again, while the
// surface nitrate and soluble P of the whole HRU are; the wash-offs add as above.
TEST_F(UrbanSeptic, SubdailyStepErosionKeepsItsPerviousLoads) {
  urban_hru(2);
  flow_detach_coef = 0.7f;
  flow_detach_adjust = 0.03f;
  storm_in_four_steps();
  for (int32_t i = 1; i <= 4; ++i) hru_step_sediment_yield(j, i) = 0.25f;
  compute_urban_runoff_quality_substep();
  EXPECT_FLOAT_EQ(hru_sediment_yield(j), 1.0f);
  for (int32_t i = 1; i <= 4; ++i) EXPECT_FLOAT_EQ(hru_step_sediment_yield(j, i), 0.25f) << i;
  // The wash-offs carry 0.049620 kg/ha of nitrate, three times that of organic N and 0.8 times
  // that of P (0.75 organic, 0.25 soluble).
  EXPECT_NEAR(hru_surface_no3(j), 0.4f + 0.049620f, 1e-5f);
  EXPECT_NEAR(hru_organic_n_yield(j), 2.0f + 0.148861f, 1e-5f);
  EXPECT_NEAR(hru_organic_p_yield(j), 0.5f + 0.029772f, 1e-5f);
  EXPECT_NEAR(hru_surface_solp(j), 0.08f + 0.009924f, 1e-5f);
  flow_detach_coef = flow_detach_adjust = 0.0f;
}

TEST_F(UrbanSeptic, SubdailyDryDayOnlyBuildsUp) {
  urban_hru(1);
  steps_per_day = 4;
  step_minutes = 360;
  SURQ_GEN(j) = 0.0f;
  compute_urban_runoff_quality_substep();
  EXPECT_FLOAT_EQ(hru_urban_buildup_days(j), 1.0f);
  EXPECT_FLOAT_EQ(hru_surface_no3(j), 1.0f);
}

TEST_F(UrbanSeptic, WorkingBiozoneDayByHand) {
  septic_hru();
  open_septic_out();
  simulate_septic_biozone();
  EXPECT_EQ(hru_septic_status(j), 1);
  EXPECT_NEAR(sol_fc(2, j), 10.00015f, 2e-6f);
  EXPECT_NEAR(sol_ul(2, j), 24.9998f, 1e-5f);  // the pore limit
  EXPECT_NEAR(hru_septic_plaque(j), 4.416288f, 1e-5f);
  EXPECT_NEAR(hru_septic_biozone_bod(j), 0.0923589f, 1e-6f);
  EXPECT_NEAR(sol_ammonium(2, j), 4.870278f, 1e-5f);
  EXPECT_NEAR(sol_ammonium(3, j), 0.0421062f, 1e-6f);
  EXPECT_NEAR(sol_no3(2, j), 4.907343f, 1e-5f);
  EXPECT_NEAR(sol_solp(2, j), 0.2115093f, 1e-6f);
  EXPECT_NEAR(sol_solp(3, j), 9.06857e-5f, 1e-8f);
  EXPECT_NEAR(sol_actp(2, j), 10.9484f, 1e-5f);
  EXPECT_NEAR(sol_stable_organic_n(2, j), 0.1f, 1e-6f);
  EXPECT_NEAR(sol_fop(2, j), 0.02f, 1e-7f);
  // respiration, mortality and sloughing outweigh the growth: the floor
  EXPECT_FLOAT_EQ(hru_septic_biomass(j), 1.0e-6f);
  EXPECT_NEAR(hru_septic_biomass_total(j), 100.0f, 1e-4f);
  // mineral N and P are conserved: 5 + 4 + 1.02 of N, 1 + 10 + 0.16 of P
  EXPECT_NEAR(sol_ammonium(2, j) + sol_ammonium(3, j) + sol_no3(2, j) + denitrification_day, 10.02f,
              1e-5f);
  EXPECT_NEAR(sol_solp(2, j) + sol_solp(3, j) + sol_actp(2, j), 11.16f, 1e-5f);
  EXPECT_NEAR(basin_denitrification, 0.5f * 0.2002725f, 1e-6f);
  EXPECT_NEAR(basin_septic_ammonia, 0.5f * 1.0f, 1e-6f);
  EXPECT_NEAR(basin_septic_inflow, 1.0f, 1e-6f);

  const std::string text = septic_out();
  ASSERT_EQ(text.size(), 5u * 3 + 15u * 17 + 1);
  EXPECT_EQ(text.substr(0, 15), "    2 2002   73");
  EXPECT_EQ(text.substr(15, 15), "     0.0000E+00");  // no rain
  EXPECT_EQ(text.substr(30, 15), "     0.3000E+02");  // percolation volume (m3)
  EXPECT_EQ(text.substr(15 + 15 * 6, 15), "     0.6000E+01");  // nh3bgn
}

TEST_F(UrbanSeptic, FailsOnTheDayThePoresFillAndIsRestoredAfterItsDuration) {
  septic_hru();
  sol_fc(2, j) = 24.99995f;  // already above the pore limit of 24.9998
  sol_ul(2, j) = 25.0f;
  simulate_septic_biozone();
  EXPECT_EQ(hru_septic_status(j), 2);
  EXPECT_NEAR(hru_septic_failure_year(j), 73.0f / 365.0f + 1.0f, 1e-6f);
  EXPECT_FLOAT_EQ(sol_ul(2, j), sol_fc(2, j));
  EXPECT_GT(denitrification_day, 0.0f);  // the day's reactions still ran

  // the counter stays 0 until the land phase starts it: the system stays failed
  simulate_septic_biozone();
  EXPECT_EQ(hru_septic_status(j), 2);
  hru_septic_failure_days(j) = 1;
  simulate_septic_biozone();  // 2
  EXPECT_EQ(hru_septic_status(j), 2);
  // the fresh organic N the effluent loaded beside the stable pool leaves with the biozone too
  const float n = sol_ammonium(2, j) + sol_no3(2, j) + sol_stable_organic_n(2, j) + sol_fresh_organic_n(2, j);
  ASSERT_GT(sol_fresh_organic_n(2, j), 0.0f);
  simulate_septic_biozone();  // 3: restored
  EXPECT_EQ(hru_septic_status(j), 1);
  EXPECT_EQ(hru_septic_failure_days(j), 0);
  EXPECT_FLOAT_EQ(sol_ul(2, j), 0.5f * 50.0f - sol_wilting_point_content(2, j) * 50.0f);
  EXPECT_FLOAT_EQ(sol_no3(2, j), 0.0f);
  EXPECT_FLOAT_EQ(sol_fresh_organic_n(2, j), 0.0f);
  EXPECT_FLOAT_EQ(hru_septic_biomass_total(j), 0.0f);
  // every day's effluent entered the soil and is in the sums, the three failed days too: 2 mm at
  // a watershed share of 0.5 a day, 1 mm x 4; ammonium 50 mg/L x 2 mm / 100 x 0.5 = 0.5 kg/ha x 4
  EXPECT_NEAR(basin_septic_inflow, 4.0f, 1e-5f);
  EXPECT_NEAR(basin_septic_ammonia, 2.0f, 1e-5f);
  EXPECT_NEAR(basin_septic_restore_n, 0.5f * n, 1e-5f);

  // failing again on day 15 of the fourth year keeps the first failure's time for the list
  year_index = 4;
  day_of_year = 15;
  sol_fc(2, j) = 25.5f;  // above the restored pore limit of 25
  sol_ul(2, j) = 25.5f;
  simulate_septic_biozone();
  EXPECT_EQ(hru_septic_status(j), 2);
  EXPECT_NEAR(hru_septic_failure_year(j), 73.0f / 365.0f + 1.0f, 1e-6f);
}

TEST_F(UrbanSeptic, BiozoneAtTheTopOrBottomStaysInsideTheProfile) {
  for (int32_t layer : {1, 3}) {
    septic_hru();
    hru_septic_biozone_layer(j) = layer;
    sol_temperature(layer, j) = 20.0f;
    sol_porosity(layer, j) = 0.5f;
    sol_st(layer, j) = 30.0f;
    sol_fc(layer, j) = 10.0f;
    sol_ul(layer, j) = 20.0f;
    sol_ammonium(layer, j) = 5.0f;
    sol_no3(layer, j) = 0.0f;
    simulate_septic_biozone();
    EXPECT_TRUE(std::isfinite(sol_ammonium(layer, j))) << layer;
    EXPECT_GE(sol_solp(layer, j), 0.0f) << layer;
  }
}

TEST_F(UrbanSeptic, ATypeBeyondTheDatabaseLeavesTheBiozoneAlone) {
  septic_hru();
  hru_septic_type(j) = septic_db_dim + 1;  // the tables' spare last row
  basin_septic_inflow = 0.0f;
  const float ammonium = sol_ammonium(2, j);
  simulate_septic_biozone();
  EXPECT_EQ(basin_septic_inflow, 0.0f);
  EXPECT_EQ(sol_ammonium(2, j), ammonium);
  EXPECT_EQ(hru_septic_biomass_total(j), 100.0f);
}

TEST_F(UrbanSeptic, SkipYearsRunTheReactionsWithoutLineOrSums) {
  // The effluent and restore sums are averaged over the output years like the process sums, so
  // a skip year adds to none of them.
  septic_hru();
  open_septic_out();
  year_index = 1;
  simulate_septic_biozone();
  EXPECT_FLOAT_EQ(basin_denitrification, 0.0f);
  EXPECT_FLOAT_EQ(denitrification_day, 0.0f);
  EXPECT_FLOAT_EQ(basin_septic_inflow, 0.0f);
  EXPECT_FLOAT_EQ(basin_septic_ammonia, 0.0f);
  EXPECT_FLOAT_EQ(basin_septic_bod, 0.0f);
  EXPECT_LT(sol_ammonium(2, j), 6.0f);  // nitrified
  EXPECT_EQ(septic_out(), "");
  // a failed system restored in a skip year is rebuilt, its N and P not counted
  hru_septic_status(j) = 2;
  hru_septic_failure_days(j) = 3;
  simulate_septic_biozone();
  EXPECT_EQ(hru_septic_status(j), 1);
  EXPECT_FLOAT_EQ(sol_ammonium(2, j), 0.0f);
  EXPECT_FLOAT_EQ(basin_septic_restore_n, 0.0f);
  EXPECT_FLOAT_EQ(basin_septic_restore_p, 0.0f);
}

}  // namespace

}  // namespace velk::test
