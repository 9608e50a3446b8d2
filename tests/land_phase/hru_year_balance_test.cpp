// One land HRU through a year of synthetic weather, its water routines called in the order of
// the land day: the precipitation ends as evapotranspiration, revap, flows to the stream or the
// change of the stores, and no store goes negative.
#include <gtest/gtest.h>

#include <cmath>

#include "land_fixture.hpp"

namespace velk::testing {
namespace {

// Closes a water balance over 365 days for a single three-layer HRU. SetUp fills the model's
// global state, the test body drives the routines day by day through those same globals, and
// stores() is read before and after so that rain can be set against summed outflows plus the
// change in storage. The routines pass results to each other only through that state, so their
// call order matters.
class HruYear : public LandTest {
 protected:
  void SetUp() override {
    // Must come first: the base set-up allocates the arrays written below and gives defaults that
    // some lines here replace, such as the surface lag factor, 1.0 there and 0.5 here.
    LandTest::SetUp();
    set_layers(1, {10.0f, 400.0f, 1200.0f}, {2.0f, 70.0f, 150.0f}, {4.0f, 120.0f, 250.0f},
               {2.0f, 60.0f, 140.0f});
    const float ks[] = {30.0f, 12.0f, 4.0f};
    for (int ly = 1; ly <= 3; ++ly) {
      sol_saturated_conductivity(ly, 1) = ks[ly - 1];
      sol_porosity(ly, 1) = 0.45f;
      sol_crack_volume_max(ly, 1) = 2.0f;
    }
    hru_profile_bulk_density(1) = 1.4f;
    hru_slope(1) = 0.04f;
    hru_lateral_slope_length(1) = 60.0f;
    hru_impervious_layer_depth(1) = 2500.0f;
    // At 1000 mm the drain lies in the third layer, which spans 400 to 1200 mm.
    hru_tile_depth(1) = 1000.0f;
    hru_tile_drain_time(1) = 24.0f;
    tile_flow_max_day = 10.0f;
    crack_flow_flag = 1;
    hru_cn_shape_coefficients(1, 1) = 12.0f;
    hru_cn_shape_coefficients(2, 1) = 0.03f;
    hru_cn_retention_max(1) = 200.0f;
    hru_cn_retention_factor(1) = 1.0f;
    hru_surface_lag_factor(1) = 0.5f;
    TimeConc(1) = 2.0f;
    ch_conductivity(1, 1) = 2.0f;
    ch_width(1, 1) = 3.0f;
    hru_tributary_length(1) = 1.5f;
    half_hour_rain_option = 1;
    for (int m = 1; m <= 12; ++m) sub_month_half_hour_rain_fraction(m, 1) = 0.3f;
    hru_plant_id(1) = 1;
    plant_db_max_leaf_area_index(1) = 4.0f;
    hru_lai(1) = 2.0f;
    hru_max_canopy_storage(1) = 2.0f;
    Albedo(1) = 0.15f;
    ESCO(1) = 0.95f;
    sub_band_snowfall_temperature(1, 1) = 1.0f;
    sub_band_melt_temperature(1, 1) = 0.5f;
    sub_band_melt_factor_max(1, 1) = 4.5f;
    sub_band_melt_factor_min(1, 1) = 1.5f;
    sub_band_snow_temperature_lag(1, 1) = 0.5f;
    snow_cover_full_depth = 20.0f;
    sub_annual_mean_temperature(1) = 10.0f;
    sub_elevation(1) = 200.0f;
    hru_recharge_delay_factor(1) = 0.9f;
    hru_baseflow_recession_factor(1) = 0.95f;
    GWalpha(1) = 0.0513f;
    Deepfr(1) = 0.05f;
    GWQmin(1) = 5.0f;
    Revapmin(1) = 10.0f;
    GWrevap(1) = 0.02f;
    hru_gw_specific_yield(1) = 0.003f;
    hru_deep_recession_factor(1) = 0.98f;
    // Starts above both GWQmin (5) and Revapmin (10).
    SA_ST(1) = 20.0f;
    hru_deep_aquifer_storage(1) = 5.0f;
    pet_method = 0;
  }

  // Recharge still in delay counts as stored water. If each day passes on the share f of the day
  // before, what is yet to come is the series f + f² + ..., or f / (1 - f): with f = 0.9, 1 mm of
  // recharge today stands for 9 mm still on its way. f must stay below 1.
  static float stores() {
    const int j = 1;
    const float f = hru_recharge_delay_factor(j);
    return profile_water(j) + SNO(j) + hru_canopy_storage(j) + SA_ST(j) + hru_deep_aquifer_storage(j) +
           hru_surface_lag_store(1, j) + f / (1.0f - f) * hru_recharge(j);
  }
};

TEST_F(HruYear, PrecipitationEndsInFlowsEvaporationOrStorage) {
  double rain = 0.0, out = 0.0;
  double et = 0.0, surface = 0.0, lateral = 0.0, tile = 0.0, ground = 0.0;
  const float start = stores();
  for (int d = 1; d <= 365; ++d) {
    day_of_year = d;
    // Twelve near-equal months; multiplying before the integer division gives 1 on day 1, 2 on day
    // 32 and 12 on day 365.
    current_month = 1 + (d - 1) * 12 / 365;
    thirty_day_slot = 1 + (d - 1) % 30;
    // 58.09 is 365 / 2π, so the sine makes one cycle a year. Mean temperature runs from about -5
    // in January to 25 in July, crossing the snowfall and melt temperatures.
    const float season = std::sin(static_cast<float>(d - 110) / 58.09f);
    TMP_AV(1) = 10.0f + 15.0f * season;
    TMP_MX(1) = TMP_AV(1) + 6.0f;
    TMP_MN(1) = TMP_AV(1) - 6.0f;
    hru_solar_radiation(1) = 15.0f + 10.0f * season;
    hru_max_radiation(1) = 30.0f + 8.0f * season;
    hru_relative_humidity(1) = 0.7f;
    // The first match wins: day 36 gets 45 mm, day 12 gets 8. The year totals 2570 mm.
    hru_precipitation(1) = d % 9 == 0 ? 45.0f : (d % 4 == 0 ? 8.0f : (d % 3 == 0 ? 2.0f : 0.0f));

    // The day set-up and the daily reset of run control.
    clear_day_values();
    // clear_day_values() leaves these per-HRU arrays alone.
    SURQ_GEN(1) = hru_percolation(1) = hru_lateral_flow(1) = 0.0f;
    for (int ly = 1; ly <= 3; ++ly) sol_percolation(ly, 1) = 0.0f;
    precip_day = hru_precipitation(1);

    compute_albedo();
    compute_soil_temperature();
    compute_surface_runoff();
    infiltration_day = std::max(0.0f, precip_day - SURQ_GEN(1));
    percolate_soil_profile();
    compute_potential_et();
    compute_actual_et();
    update_moisture_index();
    et_day = soil_evap_day + canopy_evap_day;
    compute_shallow_groundwater();
    compute_deep_aquifer_flow();
    compute_groundwater_nitrate();
    withdraw_aquifer_water_use();

    rain += static_cast<double>(hru_precipitation(1));
    // Only water leaving stores() counts; percolation between layers or aquifers would be counted
    // twice.
    const float day_out = et_day + revap_day + surq_day + hru_lateral_flow(1) + tile_flow_day +
                          hru_gw_flow(1) + hru_deep_gw_flow(1);
    out += static_cast<double>(day_out);
    et += static_cast<double>(et_day);
    surface += static_cast<double>(surq_day);
    lateral += static_cast<double>(hru_lateral_flow(1));
    tile += static_cast<double>(tile_flow_day);
    ground += static_cast<double>(hru_gw_flow(1));
    for (int ly = 1; ly <= 3; ++ly) ASSERT_GE(sol_st(ly, 1), 0.0f) << "day " << d;
    ASSERT_GE(SNO(1), 0.0f) << "day " << d;
    ASSERT_GE(SA_ST(1), 0.0f) << "day " << d;
    ASSERT_GE(hru_deep_aquifer_storage(1), 0.0f) << "day " << d;
    ASSERT_TRUE(std::isfinite(stores())) << "day " << d;
  }
  const double change = static_cast<double>(stores() - start);
  // Keeps the balance from passing trivially with no water moving.
  EXPECT_GT(rain, 1000.0);
  // Every path carried water this year.
  for (double path : {et, surface, lateral, tile, ground}) EXPECT_GT(path, 1.0);
  EXPECT_NEAR(rain, out + change, 1e-3 * rain);
}

}  // namespace
}  // namespace velk::testing
