// The reach day keeps its water: storage, outflow, evaporation and bed loss account for the
// start storage and the inflow, by day and by sub-daily step, and bank storage for its share.
#include <cmath>

#include "routing/routing_fixture.hpp"

namespace velk {
namespace {

using ReachWaterTest = testing::RoutingTest;

// A reach with bed losses, evaporation and bank storage: 2 mm/h through the bed, PET 5 mm,
// 30 % of the loss to the deep aquifer, 1000 m3 in the banks.
void lossy_reach(int32_t r) {
  ch_conductivity(2, r) = 2.0f;
  sub_day_pet(r) = 5.0f;
  tloss_deep_fraction = 0.3f;
  rch_bank_storage(r) = 1000.0f;
  rch_bank_evaporation_coefficient(r) = 0.1f;
}

// Deep-aquifer water (m3) that the subbasin's HRUs received.
float deep_aquifer_m3(int32_t s) {
  float m3 = 0.0f;
  for (int32_t j = sub_first_hru(s); j < sub_first_hru(s) + sub_hru_count(s); ++j)
    m3 += hru_deep_aquifer_storage(j) * 10.0f * hru_area_ha(j);
  return m3;
}

TEST_F(ReachWaterTest, DailyWaterAndBankBalanceClose) {
  struct Case {
    int32_t method;
    float inflow, storage;
  };
  const Case cases[] = {
      {0, 5.0e5f, 2.0e4f},   // variable storage, within the channel
      {0, 4.0e6f, 1.0e5f},   // variable storage, on the floodplain
      {0, 3.0e3f, 5.0f},     // a trickle: the small storage leaves too
      {1, 5.0e5f, 2.0e4f},   // Muskingum
      {1, 4.0e6f, 1.0e5f},
  };
  for (const Case& c : cases) {
    SetUp();
    lossy_reach(reach);
    channel_routing_method = c.method;
    route_store(2, inflow) = c.inflow;
    rch_water_storage(reach) = c.storage;
    const float bank_start = rch_bank_storage(reach);
    route_reach();
    const float routed_out = channel_outflow_volume - channel_bank_return_flow;
    EXPECT_GT(channel_transmission_loss, 0.0f);
    EXPECT_GT(channel_evaporation, 0.0f);
    EXPECT_NEAR(rch_water_storage(reach) + routed_out + channel_evaporation + channel_transmission_loss,
                c.storage + c.inflow, 1e-5f * (c.storage + c.inflow))
        << "method " << c.method << " inflow " << c.inflow;
    EXPECT_NEAR(rch_bank_storage(reach) + revap_day + channel_bank_return_flow,
                bank_start + 0.7f * channel_transmission_loss, 1e-3f);
    EXPECT_NEAR(deep_aquifer_m3(1), 0.3f * channel_transmission_loss, 1e-3f);
    EXPECT_FLOAT_EQ(route_store(2, outflow), channel_outflow_volume);
  }
}

// The deep share recharges the deep aquifers of the reach's subbasin from the channel: the
// watershed's day counts it in the deep and the total recharge, as mm over the watershed (the
// HRUs' depths weighted by their watershed shares), once the skip years are over.
TEST_F(ReachWaterTest, DeepShareEntersTheWatershedRecharge) {
  for (const int32_t skipped : {0, 2}) {
    SetUp();
    lossy_reach(reach);
    skip_years = skipped;
    for (int32_t j = 1; j <= 4; ++j) hru_watershed_fraction(j) = 0.25f;
    route_store(2, inflow) = 5.0e5f;
    rch_water_storage(reach) = 2.0e4f;
    route_reach();
    ASSERT_GT(channel_transmission_loss, 0.0f);
    // 0.3 of the loss over the 100 ha of subbasin 1, and that over the 200 ha of the watershed
    const float deep_mm = 0.3f * channel_transmission_loss / (10.0f * 200.0f);
    EXPECT_NEAR(hru_deep_aquifer_storage(1), 2.0f * deep_mm, 1e-6f);
    EXPECT_NEAR(hru_deep_aquifer_storage(2), 2.0f * deep_mm, 1e-6f);
    EXPECT_FLOAT_EQ(hru_deep_aquifer_storage(3), 0.0f);
    const float booked = skipped == 0 ? deep_mm : 0.0f;
    EXPECT_NEAR(basin_day_values(106), booked, 1e-6f) << "skip years " << skipped;
    EXPECT_NEAR(basin_day_values(107), booked, 1e-6f) << "skip years " << skipped;
  }
}

// The daily storage coefficient 48 / (24 + 2 TT) on a day at 0.9999 x the flow of 0.5 m depth
// (A = 3.5 m2, P = 6 + sqrt 5 = 8.2361 m, Q = 4.46886 m3/s), no losses: a 3.6 km reach
// (TT = 0.78 h) lets all of it go, a 72 km one (TT = 15.666 h) 48 / 55.331 = 0.86751 of it.
TEST_F(ReachWaterTest, DailyStorageCoefficientByHand) {
  struct Case {
    float length_km, travel_hours, share;
  };
  for (const Case c : {Case{3.6f, 0.78328f, 1.0f}, Case{72.0f, 15.6655f, 0.867506f}}) {
    SetUp();
    ch_length(reach) = c.length_km;
    init_channel_rating(reach);
    const float water = 0.9999f * 4.468861f * 86400.0f;
    route_store(2, inflow) = water;
    init_reach_day();
    route_flow_variable_storage_daily();
    EXPECT_FLOAT_EQ(channel_flow_depth, 0.5f) << c.length_km;
    EXPECT_NEAR(channel_travel_time, c.travel_hours, 2.0e-4f * c.travel_hours) << c.length_km;
    EXPECT_NEAR(channel_outflow_volume, c.share * water, 2.0e-5f * water) << c.length_km;
    EXPECT_NEAR(rch_water_storage(reach), (1.0f - c.share) * water, 2.0e-5f * water) << c.length_km;
  }
}

TEST_F(ReachWaterTest, BedLossBeyondTheWaterTakesOnlyTheWater) {
  lossy_reach(reach);
  ch_conductivity(2, reach) = 1.0e4f;
  route_store(2, inflow) = 5.0e4f;
  init_reach_day();
  route_flow_variable_storage_daily();
  EXPECT_FLOAT_EQ(channel_outflow_volume, 0.0f);
  EXPECT_FLOAT_EQ(rch_water_storage(reach), 0.0f);
  EXPECT_NEAR(channel_transmission_loss, 5.0e4f, 0.05f);
}

TEST_F(ReachWaterTest, EveryStepBalancesBySubDailySteps) {
  for (const int32_t method : {0, 1}) {
    SetUp();
    lossy_reach(reach);
    use_steps(24);
    channel_routing_method = method;
    rch_water_storage(reach) = 3.0e4f;
    for (int k = 1; k <= 24; ++k) route_store_step(2, inflow, k) = 1000.0f * static_cast<float>(k % 7);
    init_reach_day();
    if (method == 0)
      route_flow_variable_storage_substeps();
    else
      route_flow_muskingum_substeps();
    float out = 0.0f, loss = 0.0f, evaporation = 0.0f;
    for (int k = 1; k <= 24; ++k) {
      const float start = k == 1 ? 3.0e4f : rch_step_storage_end(k - 1);
      EXPECT_FLOAT_EQ(rch_step_storage_start(k), start);
      EXPECT_NEAR(rch_step_storage_end(k) + rch_step_outflow(k) + rch_step_transmission_loss(k) +
                      rch_step_evaporation(k),
                  start + route_store_step(2, inflow, k), 0.02f)
          << "method " << method << " step " << k;
      out += rch_step_outflow(k);
      loss += rch_step_transmission_loss(k);
      evaporation += rch_step_evaporation(k);
    }
    EXPECT_GT(loss, 0.0f);
    EXPECT_GT(evaporation, 0.0f);
    EXPECT_FLOAT_EQ(channel_outflow_volume, out);
    EXPECT_FLOAT_EQ(channel_transmission_loss, loss);
    EXPECT_FLOAT_EQ(channel_evaporation, evaporation);
    EXPECT_FLOAT_EQ(rch_water_storage(reach), rch_step_storage_end(24));
  }
}

// The first step of a 72 km reach held at bankfull (A = 8 m2, P = 6 + 2 sqrt 5 = 10.472 m,
// Q = 15.101 m3/s, TT = 72 x 8 / (3.6 x 15.101) = 10.595 h) with no inflow, 2 mm/h through the
// bed and PET 5 mm: the storage coefficient is 2 dt / (2 TT + dt), the bed loss K P L min(TT, dt)
// and the evaporation 0.6 x 5 / steps x L x 10 m x min(TT, dt) / dt, for hourly and 6-hour steps.
TEST_F(ReachWaterTest, SubDailyStepsScaleWithTheStepLength) {
  struct Case {
    int32_t steps;
    float coefficient, bed_loss, evaporation;
  };
  for (const Case c : {Case{24, 2.0f / 22.1906f, 1507.98f, 90.0f}, Case{4, 12.0f / 27.1906f, 9047.9f, 540.0f}}) {
    SetUp();
    lossy_reach(reach);
    ch_length(reach) = 72.0f;
    init_channel_rating(reach);
    use_steps(c.steps);
    rch_water_storage(reach) = 576000.0f;
    init_reach_day();
    route_flow_variable_storage_substeps();
    EXPECT_NEAR(rch_step_travel_time(1), 10.595f, 0.002f) << c.steps;
    EXPECT_NEAR(rch_step_transmission_loss(1), c.bed_loss, 0.5f) << c.steps;
    EXPECT_NEAR(rch_step_evaporation(1), c.evaporation, 0.05f) << c.steps;
    EXPECT_NEAR(rch_step_outflow(1), c.coefficient * 576000.0f - c.bed_loss - c.evaporation, 30.0f) << c.steps;
  }
  // the day's bed loss and outflow hardly depend on the step length
  float loss[2] = {}, out[2] = {};
  for (int i = 0; i < 2; ++i) {
    SetUp();
    lossy_reach(reach);
    ch_length(reach) = 72.0f;
    init_channel_rating(reach);
    use_steps(i == 0 ? 24 : 4);
    rch_water_storage(reach) = 576000.0f;
    init_reach_day();
    route_flow_variable_storage_substeps();
    loss[i] = channel_transmission_loss;
    out[i] = channel_outflow_volume;
  }
  EXPECT_NEAR(loss[1] / loss[0], 1.0f, 0.1f);
  EXPECT_NEAR(out[1] / out[0], 1.0f, 0.15f);
}

// Water standing above bankfull by the closed form: 34 m3 per metre of a channel of 8 m2 at
// bankfull, 10 m wide, stands 0.5 m on the floodplain (4 e^2 + 50 e = 26), 1.5 m deep.
TEST_F(ReachWaterTest, ClosedFormDepthOnTheFloodplain) {
  const ChannelSection c = channel_section(reach);
  EXPECT_NEAR(geometry_of_volume(c, 34.0f * 3600.0f).depth, 1.5f, 1e-5f);
  EXPECT_NEAR(geometry_of_volume(c, 8.0f * 3600.0f).depth, 1.0f, 1e-5f);  // bankfull
  EXPECT_NEAR(geometry_of_volume(c, 3.5f * 3600.0f).depth, 0.5f, 1e-5f);  // (6 + 2 x 0.5) x 0.5
}

TEST_F(ReachWaterTest, AStepWithoutFlowKeepsItsWater) {
  // A level bed carries no Manning flow: every step holds what it has and what comes in.
  use_steps(4);
  ch_slope(2, reach) = 0.0f;
  rch_water_storage(reach) = 500.0f;
  for (int k = 1; k <= 4; ++k) route_store_step(2, inflow, k) = 100.0f;
  init_reach_day();
  route_flow_variable_storage_substeps();
  EXPECT_FLOAT_EQ(channel_outflow_volume, 0.0f);
  EXPECT_FLOAT_EQ(rch_step_storage_end(2), 700.0f);
  EXPECT_FLOAT_EQ(rch_water_storage(reach), 900.0f);
}

TEST_F(ReachWaterTest, RetainedOutflowStaysInTheReachAlsoBySteps) {
  for (const bool by_steps : {false, true}) {
    SetUp();
    if (by_steps) use_steps(4);
    rch_retain_outflow_flag(reach) = 1;
    rch_bank_storage(reach) = 400.0f;  // return flow (1 - 0.8) x 400 = 80 m3
    route_store(2, inflow) = 8.0e4f;
    for (int k = 1; k <= 4; ++k) route_store_step(2, inflow, k) = 2.0e4f;
    route_reach();
    EXPECT_FLOAT_EQ(channel_outflow_volume, 80.0f);
    EXPECT_NEAR(rch_water_storage(reach), 8.0e4f, 0.01f);
    if (by_steps) {
      for (int k = 1; k <= 4; ++k) EXPECT_FLOAT_EQ(rch_step_outflow(k), 20.0f) << k;
    }
  }
}

TEST_F(ReachWaterTest, DryReachHasNoFlowAndForgetsItsMuskingumMemory) {
  rch_previous_inflow(reach) = 5.0f;
  rch_previous_outflow(reach) = 5.0f;
  rch_velocity_day(reach) = 1.0f;
  route_reach();
  EXPECT_FLOAT_EQ(channel_flow_depth, 0.0f);
  EXPECT_FLOAT_EQ(channel_flow_rate, 0.0f);
  EXPECT_FLOAT_EQ(channel_outflow_volume, 0.0f);
  EXPECT_FLOAT_EQ(rch_previous_inflow(reach), 0.0f);
  EXPECT_FLOAT_EQ(rch_previous_outflow(reach), 0.0f);
  EXPECT_FLOAT_EQ(rch_velocity_day(reach), 0.0f);
}

TEST_F(ReachWaterTest, SmallStorageIsReleased) {
  // After the day's routing a storage of 9.9 m3 leaves with the outflow; 10 m3 stays.
  for (const float held : {9.9f, 10.0f}) {
    rch_water_storage(reach) = held;
    channel_outflow_volume = 0.0f;
    release_small_storage(reach, 100.0f);
    EXPECT_FLOAT_EQ(channel_outflow_volume, held < 10.0f ? 109.9f : 100.0f);
    EXPECT_FLOAT_EQ(rch_water_storage(reach), held < 10.0f ? 0.0f : 10.0f);
  }
}

}  // namespace
}  // namespace velk
