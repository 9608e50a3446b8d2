// The routed pesticide in the reach: a hand-worked day, the balance of water and bed over days
// by day and by sub-daily step, and the edge cases of the exchange (low flow, partition, diffusion
// beyond a compartment, solubility, a reach without a bed, a step with nothing in it), and the
// water that evaporates carrying none, the bank's return flow at the reach's concentration and
// the deep share of the transmission loss booked below the bed.
#include <cmath>

#include "routing/routing_fixture.hpp"

namespace velk {
namespace {

class ReachPesticideTest : public testing::RoutingTest {
 protected:
  void SetUp() override {
    RoutingTest::SetUp();
    // The fixture's channel is 10 m wide and 3.6 km long: with 0.03 m of active bed, 1080 m3.
    rch_pest_reaction_rate(reach) = 0.1f;
    rch_pest_volatilization_rate(reach) = 0.01f;
    rch_pest_partition_coefficient(reach) = 0.001f;
    rch_pest_settling_velocity(reach) = 1.0f;
    rch_pest_resuspension_velocity(reach) = 0.002f;
    rch_pest_diffusion_velocity(reach) = 0.001f;
    rch_bed_pest_reaction_rate(reach) = 0.05f;
    rch_pest_burial_rate(reach) = 0.002f;
    rch_bed_active_depth(reach) = 0.03f;
    routed_pest_solubility = 1.0e6f;
  }
  static constexpr float kBedVolume = 1080.0f;

  // A day of 8.64e4 m3 in and out carrying `sediment` t, 1e4 m3 held at 10 mg/m3, a bed at
  // 100 mg/m3, 0.5 m deep; 5e5 mg dissolved and 1e5 mg sorbed enter.
  static void day_of_exchange(float outflow = 8.64e4f, float sediment = 8.64f) {
    init_reach_day();
    rch_pest_conc(reach) = 10.0f;
    rch_bed_pest_conc(reach) = 100.0f;
    channel_start_storage = 1.0e4f;
    route_store(2, inflow) = 8.64e4f;
    route_store(11, inflow) = 5.0e5f;
    route_store(12, inflow) = 1.0e5f;
    channel_outflow_volume = outflow;
    channel_sediment_out = sediment;
    channel_flow_depth = 0.5f;
  }
  static float processes() {
    return channel_pest_reacted + channel_pest_volatilized + channel_pest_buried + channel_bed_pest_decayed;
  }
};

TEST_F(ReachPesticideTest, DayByHand) {
  // Sediment 100 mg/L and Kd 0.001: 1 / 1.1 dissolved. Settling reaches its limit (the sorbed
  // water mass); diffusion runs from water to bed. Worked in double.
  day_of_exchange();
  route_pesticide_daily();
  EXPECT_NEAR(channel_pest_reacted, 66613.81f, 0.5f);
  EXPECT_NEAR(channel_pest_volatilized, 11516.11f, 0.2f);
  EXPECT_NEAR(channel_pest_settled, 56533.64f, 0.5f);
  EXPECT_NEAR(channel_pest_resuspended, 658.1346f, 0.01f);
  EXPECT_NEAR(channel_pest_diffused, -374.8874f, 0.02f);
  EXPECT_NEAR(channel_pest_buried, 10950.03f, 0.2f);
  EXPECT_NEAR(channel_bed_pest_decayed, 7665.019f, 0.1f);
  EXPECT_NEAR(rch_pest_conc(reach), 5.867424f, 1e-4f);
  EXPECT_NEAR(rch_bed_pest_conc(reach), 134.8475f, 2e-3f);
  EXPECT_NEAR(channel_soluble_pest_conc, 5.334022f, 1e-4f);
  EXPECT_NEAR(channel_sorbed_pest_conc, 0.5334022f, 1e-5f);
  // what entered and was held = what stays in water and bed + the processes
  const float before = 10.0f * 1.0e4f + 6.0e5f + 100.0f * kBedVolume;
  const float after = rch_pest_conc(reach) * 9.64e4f + rch_bed_pest_conc(reach) * kBedVolume;
  EXPECT_NEAR(after + processes(), before, 1e-5f * before);
}

TEST_F(ReachPesticideTest, EvaporationLeavesThePesticideAndBankReturnBringsTheReachs) {
  // The hand-worked day with a tenth of the 96400 m3 evaporating: the pesticide stays in
  // 86760 m3, 5.867424 / 0.9 mg/m3. A tenth of the 86400 m3 outflow is bank return: it brings
  // back what the transmission loss took at the reach's concentration, as for nitrogen and
  // phosphorus, so the outflow carries the water's concentration, 1 / 1.1 of it dissolved.
  day_of_exchange();
  channel_evaporation = 9640.0f;
  channel_bank_return_flow = 8640.0f;
  route_pesticide_daily();
  EXPECT_NEAR(rch_pest_conc(reach), 6.519360f, 1e-4f);
  EXPECT_NEAR(channel_soluble_pest_conc, 5.926691f, 1e-4f);
  EXPECT_NEAR(channel_sorbed_pest_conc, 0.5926691f, 1e-5f);
  const float before = 10.0f * 1.0e4f + 6.0e5f + 100.0f * kBedVolume;
  const float after = rch_pest_conc(reach) * 8.676e4f + rch_bed_pest_conc(reach) * kBedVolume;
  EXPECT_NEAR(after + processes(), before, 1e-5f * before);
}

TEST_F(ReachPesticideTest, DeepShareOfTheTransmissionLossIsBookedBelowTheBed) {
  // The hand-worked day losing 8640 m3 through its bed, at 5.867424 mg/m3: the bank's share comes
  // back with the return flow, the deep share is gone below the bed with 0.4 x 8640 x 5.867424
  // mg, booked with the burial; the water and the bed keep what they kept.
  for (const float deep : {0.0f, 0.4f}) {
    SCOPED_TRACE(deep);
    tloss_deep_fraction = deep;
    day_of_exchange();
    channel_transmission_loss = 8640.0f;
    route_pesticide_daily();
    EXPECT_NEAR(channel_pest_buried, 10950.03f + deep * 8640.0f * 5.867424f, 0.3f);
    EXPECT_NEAR(rch_pest_conc(reach), 5.867424f, 1e-4f);
    EXPECT_NEAR(rch_bed_pest_conc(reach), 134.8475f, 2e-3f);
  }
}

TEST_F(ReachPesticideTest, WaterAndBedBalanceOverDaysByDayAndByStep) {
  for (const int steps : {0, 24}) {
    SetUp();
    if (steps > 0) use_steps(steps);
    rch_bed_pest_conc(reach) = 50.0f;
    const float held = rch_bed_pest_conc(reach) * kBedVolume;
    double entered = 0.0, left = 0.0, processed = 0.0;
    for (int day = 1; day <= 6; ++day) {
      const float water = day <= 3 ? 2.0e5f : 2.0e4f;  // a flood, then low flow
      route_store(2, inflow) = water;
      route_store(3, inflow) = 0.05f * water / 1000.0f;
      route_store(11, inflow) = day <= 3 ? 4.0e4f : 0.0f;
      route_store(12, inflow) = day <= 3 ? 1.0e4f : 0.0f;
      for (int32_t k = 1; k <= steps; ++k)
        for (int slot : {2, 3, 11, 12}) route_store_step(slot, inflow, k) = route_store(slot, inflow) / 24.0f;
      route_reach();
      entered += static_cast<double>(route_store(11, inflow) + route_store(12, inflow));
      left += static_cast<double>(route_store(11, outflow) + route_store(12, outflow));
      processed += static_cast<double>(processes());
      EXPECT_FLOAT_EQ(rch_day_values(34, reach), -channel_pest_diffused);
    }
    const double stays = static_cast<double>(rch_pest_conc(reach) * rch_water_storage(reach) +
                                             rch_bed_pest_conc(reach) * kBedVolume);
    EXPECT_GT(left, 0.0) << steps;
    EXPECT_GT(processed, 0.0) << steps;
    const double start = static_cast<double>(held);
    EXPECT_NEAR(entered + start, left + processed + stays, 1e-4 * (entered + start)) << steps;
  }
}

TEST_F(ReachPesticideTest, LowFlowSendsEverythingToTheBed) {
  // 100 m3 in the day: no exchange, only bed decay, nothing leaves.
  day_of_exchange(100.0f);
  route_pesticide_daily();
  const float all = 10.0f * 1.0e4f + 6.0e5f + 100.0f * kBedVolume;
  EXPECT_FLOAT_EQ(channel_bed_pest_decayed, 0.05f * all);
  EXPECT_NEAR(rch_bed_pest_conc(reach), 0.95f * all / kBedVolume, 1e-3f);
  EXPECT_EQ(rch_pest_conc(reach), 0.0f);
  EXPECT_EQ(channel_soluble_pest_conc + channel_sorbed_pest_conc, 0.0f);
  EXPECT_EQ(channel_pest_reacted + channel_pest_settled, 0.0f);
}

TEST_F(ReachPesticideTest, ExchangeEdges) {
  struct Case {
    const char* what;
    float kd, diffusion, bed, solubility, width;
  };
  const Case cases[] = {
      {"no partition: the dissolved share of the inflow", 0.0f, 0.001f, 100.0f, 1.0e6f, 10.0f},
      {"diffusion beyond the bed empties it", 0.001f, 1.0e4f, 1.0e5f, 1.0e6f, 10.0f},
      {"diffusion beyond the water empties it", 0.001f, 1.0e4f, 100.0f, 1.0e6f, 10.0f},
      {"dissolved beyond the solubility goes to the bed", 0.001f, 0.001f, 100.0f, 1.0f, 10.0f},
      {"no bed: the pesticide stays in the water", 0.001f, 0.001f, 0.0f, 1.0e6f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    rch_pest_partition_coefficient(reach) = c.kd;
    rch_pest_diffusion_velocity(reach) = c.diffusion;
    routed_pest_solubility = c.solubility;
    ch_width(2, reach) = c.width;
    const bool strong = c.diffusion > 1.0f;
    rch_pest_settling_velocity(reach) = strong ? 0.0f : 1.0f;
    rch_pest_resuspension_velocity(reach) = strong ? 0.0f : 0.002f;
    day_of_exchange();
    rch_bed_pest_conc(reach) = c.bed;
    route_pesticide_daily();
    const float total = channel_soluble_pest_conc + channel_sorbed_pest_conc;
    EXPECT_TRUE(std::isfinite(rch_pest_conc(reach)) && std::isfinite(rch_bed_pest_conc(reach)));
    if (c.kd == 0.0f) {
      EXPECT_NEAR(channel_soluble_pest_conc / total, 5.0f / 6.0f, 1e-6f);
    }
    if (strong && c.bed > 1000.0f) {
      EXPECT_EQ(rch_bed_pest_conc(reach), 0.0f);
      EXPECT_GT(channel_pest_diffused, 0.0f);
    }
    if (strong && c.bed < 1000.0f) {
      EXPECT_EQ(rch_pest_conc(reach), 0.0f);
      EXPECT_LT(channel_pest_diffused, 0.0f);
    }
    if (c.solubility == 1.0f) {
      // of the day by hand, 565619.8 mg stay in the water before the limit; the dissolved
      // 514199.8 mg exceed 1 mg/m3 x 96400 m3, and the excess goes to the bed
      EXPECT_NEAR(rch_pest_conc(reach), (565619.8f - (514199.8f - 96400.0f)) / 9.64e4f, 2e-4f);
    }
    if (c.width == 0.0f) {
      EXPECT_EQ(channel_pest_settled + channel_pest_buried + channel_bed_pest_decayed, 0.0f);
      EXPECT_NEAR(rch_pest_conc(reach) * 9.64e4f + channel_pest_reacted + channel_pest_volatilized,
                  7.0e5f, 1.0f);
    }
  }
}

TEST_F(ReachPesticideTest, AnEmptyStepDoesNotEndTheDayAndProcessesAddUp) {
  // Two steps of 12 h: the first holds nothing; the second brings 1000 mg dissolved in 1e4 m3
  // and lets 5000 m3 out. Reaction 0.1 x 0.5 x 1000; volatilization 0.01 x 0.5 x 950 / 0.5.
  use_steps(2);
  rch_pest_partition_coefficient(reach) = 0.0f;
  init_reach_day();
  rch_pest_conc(reach) = 0.0f;
  rch_bed_pest_conc(reach) = 0.0f;
  route_store_step(2, inflow, 2) = 1.0e4f;
  route_store_step(11, inflow, 2) = 1000.0f;
  rch_step_outflow(2) = 5000.0f;
  rch_step_flow_depth(2) = 0.5f;
  route_pesticide_substeps();
  EXPECT_FLOAT_EQ(channel_pest_reacted, 50.0f);
  EXPECT_FLOAT_EQ(channel_pest_volatilized, 9.5f);
  EXPECT_GT(rch_step_soluble_pesticide_conc(2), 0.09f);
  EXPECT_EQ(rch_step_soluble_pesticide_conc(1), 0.0f);
  EXPECT_EQ(channel_soluble_pest_conc, 0.0f);  // the day scalars stay 0 by steps
  // the same step twice: the amounts of both steps are booked
  const float reacted_once = channel_pest_reacted;
  init_reach_day();
  rch_pest_conc(reach) = 0.0f;
  rch_bed_pest_conc(reach) = 0.0f;
  for (int32_t k = 1; k <= 2; ++k) {
    route_store_step(2, inflow, k) = 1.0e4f;
    route_store_step(11, inflow, k) = 1000.0f;
    rch_step_outflow(k) = 5000.0f;
    rch_step_flow_depth(k) = 0.5f;
  }
  route_pesticide_substeps();
  EXPECT_GT(channel_pest_reacted, 1.9f * reacted_once);
}

}  // namespace
}  // namespace velk
