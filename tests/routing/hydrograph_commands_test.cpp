// Add, transfer and structure commands: sums and flow-weighted means, what a transfer moves by
// its rules and months (the source's loss is the destination's gain), and re-aeration.
#include "routing/routing_fixture.hpp"

namespace velk {
namespace {

class HydrographCommandsTest : public testing::RoutingTest {
 protected:
  void SetUp() override {
    RoutingTest::SetUp();
    for (int32_t o = 1; o <= route_store_dim; ++o)
      for (int32_t k = 1; k <= 33; ++k) route_store(k, o) = 0.0f;
  }
  static void command(int32_t out, int32_t a, int32_t b) {
    command_out_store = out;
    command_num1 = a;
    command_num2 = b;
  }
};

TEST_F(HydrographCommandsTest, AddSumsSlotsAndWeighsTemperatureAndBacteriaByFlow) {
  // a: 300 m3 at 10 deg C with 2 bacteria/100 mL; b: 100 m3 at 20 deg C with 6.
  route_store(1, 1) = 10.0f;
  route_store(2, 1) = 300.0f;
  route_store(18, 1) = 2.0f;
  route_store(1, 2) = 20.0f;
  route_store(2, 2) = 100.0f;
  route_store(18, 2) = 6.0f;
  for (int32_t k : {3, 6, 11, 20, 24, 29, 32}) {
    route_store(k, 1) = static_cast<float>(k);
    route_store(k, 2) = 0.5f;
  }
  command(5, 1, 2);
  add_hydrographs();
  EXPECT_FLOAT_EQ(route_store(1, 5), 12.5f);  // (10 x 300 + 20 x 100) / 400
  EXPECT_FLOAT_EQ(route_store(18, 5), 3.0f);  // (2 x 300 + 6 x 100) / 400
  EXPECT_FLOAT_EQ(route_store(2, 5), 400.0f);
  for (int32_t k : {3, 6, 11, 20, 24, 29, 32}) EXPECT_FLOAT_EQ(route_store(k, 5), k + 0.5f) << k;
  // The flow parts are handed on once; the inputs keep their water.
  for (int32_t k = 29; k <= 33; ++k) EXPECT_EQ(route_store(k, 1) + route_store(k, 2), 0.0f) << k;
  EXPECT_FLOAT_EQ(route_store(2, 1), 300.0f);

  // 0.05 m3 together: no temperature or bacteria, the rest summed.
  route_store(2, 1) = 0.03f;
  route_store(2, 2) = 0.02f;
  add_hydrographs();
  EXPECT_EQ(route_store(1, 5), 0.0f);
  EXPECT_EQ(route_store(18, 5), 0.0f);
  EXPECT_FLOAT_EQ(route_store(3, 5), 3.5f);
}

TEST_F(HydrographCommandsTest, AddIntoOneOfItsInputsAndBySteps) {
  rainfall_runoff_routing_option = 3;
  steps_per_day = 2;
  route_store(2, 1) = 10.0f;
  route_store(2, 2) = 30.0f;
  route_store_step(2, 1, 1) = 1.0f;
  route_store_step(1, 1, 1) = 8.0f;
  route_store_step(2, 2, 1) = 3.0f;
  route_store_step(1, 2, 1) = 16.0f;
  route_store_step(18, 1, 2) = 4.0f;
  route_store_step(18, 2, 2) = 5.0f;
  route_store_step(1, 1, 2) = 7.0f;  // step 2 carries no water: o keeps its temperature
  command(1, 1, 2);
  add_hydrographs();
  EXPECT_FLOAT_EQ(route_store(2, 1), 40.0f);
  EXPECT_FLOAT_EQ(route_store_step(1, 1, 1), 14.0f);  // (8 x 1 + 16 x 3) / 4
  EXPECT_FLOAT_EQ(route_store_step(2, 1, 1), 4.0f);
  EXPECT_FLOAT_EQ(route_store_step(18, 1, 2), 9.0f);  // step bacteria are amounts: summed
  EXPECT_FLOAT_EQ(route_store_step(1, 1, 2), 7.0f);
}

// On steps an add weighs the temperatures of the water its inputs carry: a subbasin's steps have
// their own, a reach's steps (0) hold water at the reach's day temperature, and an input with
// neither weighs nothing. A structure below aerates each step at that temperature and never
// lifts it above saturation; a supersaturated step comes down towards it.
TEST_F(HydrographCommandsTest, AddOnStepsKeepsTheTemperatureOfItsWaterForAStructureBelow) {
  use_steps(3);
  route_store(1, 1) = 12.0f;  // a subbasin: 200 m3, steps of 100, 100 and 0 m3 at 14 and 10 C
  route_store(2, 1) = 200.0f;
  route_store(1, 2) = 18.0f;  // a reach: 900 m3 at 18 C, 300 m3 a step
  route_store(2, 2) = 900.0f;
  const float sub_water[3] = {100.0f, 100.0f, 0.0f}, sub_temperature[3] = {14.0f, 10.0f, 0.0f};
  const float sub_oxygen[3] = {0.2f, 2.0f, 0.0f}, reach_oxygen[3] = {1.0f, 4.0f, 1.5f};
  for (int32_t i = 1; i <= 3; ++i) {
    route_store_step(2, 1, i) = sub_water[i - 1];
    route_store_step(1, 1, i) = sub_temperature[i - 1];
    route_store_step(17, 1, i) = sub_oxygen[i - 1];
    route_store_step(2, 2, i) = 300.0f;
    route_store_step(17, 2, i) = reach_oxygen[i - 1];
  }
  command(5, 1, 2);
  add_hydrographs();
  EXPECT_FLOAT_EQ(route_store_step(1, 5, 1), 17.0f);  // (14 x 100 + 18 x 300) / 400
  EXPECT_FLOAT_EQ(route_store_step(1, 5, 2), 16.0f);  // (10 x 100 + 18 x 300) / 400
  EXPECT_EQ(route_store_step(1, 5, 3), 0.0f);         // none of its own: the day's 16.909 C
  EXPECT_FLOAT_EQ(route_store(1, 5), 16.909091f);     // (12 x 200 + 18 x 900) / 1100

  // Coefficient 5: saturation 9.665 mg/L at 17 C, 9.870 at 16 C, 9.683 at 16.909 C (the float
  // solubility equation holds them to about 0.002 mg/L).
  command(6, 5, 0);
  command_real = 5.0f;
  aerate_at_structure();
  // Step 1 arrives at 3 mg/L: 9.665 - (9.665 - 3) / 5 = 8.332 mg/L in 400 m3.
  EXPECT_NEAR(route_store_step(17, 6, 1), 3.3328f, 1e-3f);
  // Step 2 at 15 mg/L, above saturation: 9.870 + (15 - 9.870) / 5 = 10.896 mg/L.
  EXPECT_NEAR(route_store_step(17, 6, 2), 4.3586f, 1e-3f);
  // Step 3 at 5 mg/L: 9.683 - (9.683 - 5) / 5 = 8.747 mg/L in 300 m3.
  EXPECT_NEAR(route_store_step(17, 6, 3), 2.6240f, 1e-3f);
  EXPECT_FLOAT_EQ(route_store(17, 6), route_store_step(17, 6, 1) + route_store_step(17, 6, 2) +
                                          route_store_step(17, 6, 3));

  // A reach input with no day temperature either (0): only the subbasin's water weighs in.
  route_store(1, 2) = 0.0f;
  command(5, 1, 2);
  add_hydrographs();
  EXPECT_FLOAT_EQ(route_store_step(1, 5, 1), 14.0f);
  EXPECT_FLOAT_EQ(route_store_step(1, 5, 2), 10.0f);
}

TEST(OxygenSaturation, FreshWaterTable) {
  // Saturation of dissolved oxygen in fresh water at 1 atm (standard methods table, mg/L).
  const struct {
    float t, cs;
  } table[] = {{0.0f, 14.621f}, {10.0f, 11.288f}, {20.0f, 9.092f}, {30.0f, 7.559f}};
  for (const auto& c : table) EXPECT_NEAR(oxygen_saturation_concentration(c.t), c.cs, 0.002f) << c.t;
}

TEST_F(HydrographCommandsTest, StructureBringsOxygenTowardsSaturation) {
  // 1000 m3 at 20 deg C holding 2 kg of oxygen (2 mg/L); saturation 9.092 mg/L.
  route_store(1, 1) = 20.0f;
  route_store(2, 1) = 1000.0f;
  route_store(17, 1) = 2.0f;
  route_store(3, 1) = 4.0f;
  route_store(30, 1) = 7.0f;
  const struct {
    float a, oxygen;
  } cases[] = {{0.0f, 2.0f}, {0.5f, 2.0f}, {1.0f, 2.0f}, {2.0f, 5.546f}, {1.0e6f, 9.092f}};
  for (const auto& c : cases) {
    command(2, 1, 0);
    command_real = c.a;
    aerate_at_structure();
    EXPECT_NEAR(route_store(17, 2), c.oxygen, 0.002f) << c.a;  // 9.092 - (9.092 - 2) / a
    EXPECT_FLOAT_EQ(route_store(3, 2), 4.0f);
    EXPECT_FLOAT_EQ(route_store(30, 2), 7.0f);
    EXPECT_NEAR(oxygen_saturation, 9.092f, 0.002f);
  }
  route_store(2, 1) = 0.001f;  // too little water: no oxygen, the rest copied
  aerate_at_structure();
  EXPECT_EQ(route_store(17, 2), 0.0f);
  EXPECT_FLOAT_EQ(route_store(3, 2), 4.0f);
}

// On hourly steps: a step without a temperature of its own (a reach's steps hold 0) is aerated
// at the day's 20 deg C, a step with one at its own; the day hands on what the steps carry.
TEST_F(HydrographCommandsTest, StructureAeratesEveryStepAtItsWatersTemperature) {
  use_steps(2);
  route_store(1, 1) = 20.0f;
  route_store(2, 1) = 1000.0f;
  route_store(17, 1) = 2.0f;
  for (int32_t i = 1; i <= 2; ++i) {
    route_store_step(2, 1, i) = 500.0f;
    route_store_step(17, 1, i) = 1.0f;  // 2 mg/L
  }
  command(2, 1, 0);
  command_real = 2.0f;
  // Both at 20 deg C: 500 x (9.0925 - (9.0925 - 2) / 2) / 1000 = 2.7731 kg each, 5.5463 a day.
  aerate_at_structure();
  EXPECT_NEAR(route_store_step(17, 2, 1), 2.7731f, 1e-3f);
  EXPECT_NEAR(route_store_step(17, 2, 2), 2.7731f, 1e-3f);
  EXPECT_NEAR(route_store(17, 2), 5.5463f, 2e-3f);
  // Step 2 at 10 deg C of its own: saturation 11.2881 mg/L, 500 x 6.6440 / 1000 = 3.3220 kg.
  route_store_step(1, 1, 2) = 10.0f;
  aerate_at_structure();
  EXPECT_NEAR(route_store_step(17, 2, 1), 2.7731f, 1e-3f);
  EXPECT_NEAR(route_store_step(17, 2, 2), 3.3220f, 1e-3f);
  EXPECT_FLOAT_EQ(route_store(17, 2), route_store_step(17, 2, 1) + route_store_step(17, 2, 2));
  EXPECT_EQ(step_column_mismatch(2, 2).slot, 0);
}

class TransferTest : public HydrographCommandsTest {
 protected:
  static constexpr int32_t source_store = 4;  // the reach's out-storage
  static constexpr int32_t rule_line = 1;

  void SetUp() override {
    HydrographCommandsTest::SetUp();
    // Reach 1 handed 86400 m3 (1 m3/s) with 10 t of sediment, 4 kg nitrate, bacteria 7/100 mL.
    rch_day_values(2, reach) = 1.0f;
    rch_day_values(6, reach) = 10.0f;
    rch_day_values(38, reach) = 7.0f;
    rch_month_sums(2, reach) = 5.0f;
    rch_month_sums(4, reach) = 30.0f;
    route_store(2, source_store) = 86400.0f;
    route_store(3, source_store) = 10.0f;
    route_store(6, source_store) = 4.0f;
    route_store(18, source_store) = 7.0f;
    transfer_first_month(rule_line) = 1;
    transfer_last_month(rule_line) = 12;
    transfer_source_storage(rule_line) = source_store;
    transfer_before_route(rule_line) = 0;  // after the reach's route, cutting what it wrote
    transfer_cuts_reach_outflow(rule_line) = 1;
    for (int32_t d = 1; d <= route_store_dim; ++d)
      for (int32_t k = 1; k <= 33; ++k) route_transfer_store(k, d) = 0.0f;
    for (int32_t k = 1; k <= 33; ++k) res_transfer_store(k, 1) = 0.0f;
    command_out_store = 1;  // from a reach
    command_num1 = reach;
    command_num2 = 1;  // to a reach
    command_num3 = 2;
    command_num5 = rule_line;
  }
  static void rule(int32_t r, float p) {
    command_num4 = r;
    command_real = p;
  }
};

TEST_F(TransferTest, HalfOfAReachMovesHalfOfEveryLoad) {
  rule(1, 0.5f);
  transfer_water();
  EXPECT_FLOAT_EQ(route_store(2, source_store), 43200.0f);
  EXPECT_FLOAT_EQ(route_store(3, source_store), 5.0f);
  EXPECT_FLOAT_EQ(route_store(6, source_store), 2.0f);
  EXPECT_FLOAT_EQ(route_store(18, source_store), 7.0f);  // a concentration stays
  EXPECT_FLOAT_EQ(route_transfer_store(2, 2), 43200.0f);
  EXPECT_FLOAT_EQ(route_transfer_store(3, 2), 5.0f);
  EXPECT_FLOAT_EQ(route_transfer_store(6, 2), 2.0f);
  EXPECT_FLOAT_EQ(route_transfer_store(18, 2), 7.0f);
  // The reach's day record and its month sums lose what moved.
  EXPECT_FLOAT_EQ(rch_day_values(2, reach), 0.5f);
  EXPECT_FLOAT_EQ(rch_month_sums(2, reach), 4.5f);
  EXPECT_FLOAT_EQ(rch_day_values(6, reach), 5.0f);
  EXPECT_FLOAT_EQ(rch_month_sums(4, reach), 25.0f);
  EXPECT_FLOAT_EQ(rch_day_values(38, reach), 7.0f);

  // A second transfer to the same destination adds to the first: 21600 m3 more.
  transfer_water();
  EXPECT_FLOAT_EQ(route_transfer_store(2, 2), 64800.0f);
  EXPECT_FLOAT_EQ(route_transfer_store(3, 2) + route_store(3, source_store), 10.0f);
  EXPECT_FLOAT_EQ(route_transfer_store(6, 2) + route_store(6, source_store), 4.0f);
  EXPECT_EQ(route_transfer_store(1, 2), 0.0f);
}

// A transfer before the reach's route cuts the inflow the reach is about to route: its share is
// of that storage's water, and the reach's record of the day (still empty) and its month sums are
// left to the route.
TEST_F(TransferTest, BeforeTheRouteAShareOfTheInflowMoves) {
  transfer_before_route(rule_line) = 1;
  transfer_cuts_reach_outflow(rule_line) = 0;
  rch_day_values(2, reach) = 0.0f;  // the day start cleared it
  rch_day_values(6, reach) = 0.0f;
  rule(1, 0.5f);
  transfer_water();
  EXPECT_FLOAT_EQ(route_store(2, source_store), 43200.0f);
  EXPECT_FLOAT_EQ(route_store(3, source_store), 5.0f);
  EXPECT_FLOAT_EQ(route_transfer_store(2, 2), 43200.0f);
  EXPECT_FLOAT_EQ(route_transfer_store(6, 2), 2.0f);
  EXPECT_EQ(rch_day_values(2, reach), 0.0f);
  EXPECT_EQ(rch_month_sums(2, reach), 5.0f);
  EXPECT_EQ(rch_month_sums(4, reach), 30.0f);
  // At most 1000 m3 of the 43200 left.
  rule(3, 1000.0f);
  transfer_water();
  EXPECT_FLOAT_EQ(route_store(2, source_store), 42200.0f);
  EXPECT_FLOAT_EQ(route_transfer_store(2, 2), 44200.0f);
}

// After the reach's route a transfer that cuts another storage (a reservoir's outflow, say)
// takes its water from there: half of reach 1's 86400 m3 out of the 100000 m3 of storage 5 moves,
// and the reach's record and month sums keep what the reach handed on.
TEST_F(TransferTest, FromAnotherStorageTheReachKeepsItsRecord) {
  constexpr int32_t other = 5;
  route_store(2, other) = 100000.0f;
  route_store(3, other) = 20.0f;
  transfer_source_storage(rule_line) = other;
  transfer_cuts_reach_outflow(rule_line) = 0;
  rule(1, 0.5f);
  transfer_water();
  EXPECT_FLOAT_EQ(route_store(2, other), 56800.0f);
  EXPECT_FLOAT_EQ(route_store(3, other), 11.36f);
  EXPECT_FLOAT_EQ(route_transfer_store(2, 2), 43200.0f);
  EXPECT_FLOAT_EQ(route_transfer_store(3, 2), 8.64f);
  EXPECT_FLOAT_EQ(route_store(2, source_store), 86400.0f);
  EXPECT_EQ(rch_day_values(2, reach), 1.0f);
  EXPECT_EQ(rch_day_values(6, reach), 10.0f);
  EXPECT_EQ(rch_month_sums(2, reach), 5.0f);
  EXPECT_EQ(rch_month_sums(4, reach), 30.0f);
}

// Under hourly routing the source's steps lose the share its day loses, and the destination
// reach takes the moved water into its inflow's steps, spread evenly.
TEST_F(TransferTest, HourlyStepsMoveWithTheDay) {
  rainfall_runoff_routing_option = 3;
  for (int32_t o : {source_store, inflow})
    for (int32_t i = 1; i <= 24; ++i)
      for (int32_t k = 1; k <= 33; ++k) route_store_step(k, o, i) = 0.0f;
  // The day's 86400 m3 in two steps: 21600 m3 in step 1 and 64800 m3 in step 2.
  route_store_step(2, source_store, 1) = 21600.0f;
  route_store_step(2, source_store, 2) = 64800.0f;
  route_store_step(3, source_store, 2) = 10.0f;
  route_store_step(18, source_store, 2) = 7.0f * 64800.0f;  // bacteria counts in a step
  rule(1, 0.25f);
  transfer_water();
  EXPECT_FLOAT_EQ(route_store(2, source_store), 64800.0f);
  EXPECT_FLOAT_EQ(route_store_step(2, source_store, 1), 16200.0f);
  EXPECT_FLOAT_EQ(route_store_step(2, source_store, 2), 48600.0f);
  EXPECT_FLOAT_EQ(route_store_step(3, source_store, 2), 7.5f);
  EXPECT_FLOAT_EQ(route_store_step(18, source_store, 2), 7.0f * 48600.0f);

  // Reach 2's inflow held 21600 m3 with 3 bacteria per m3 (900 m3 in each step).
  route_store(2, inflow) = 21600.0f;
  route_store(18, inflow) = 3.0f;
  for (int32_t i = 1; i <= 24; ++i) {
    route_store_step(2, inflow, i) = 900.0f;
    route_store_step(18, inflow, i) = 2700.0f;
  }
  take_in_transfers(route_transfer_store, 2, inflow, 24);
  EXPECT_FLOAT_EQ(route_store(2, inflow), 21600.0f + 21600.0f);
  EXPECT_FLOAT_EQ(route_store(3, inflow), 2.5f);
  EXPECT_FLOAT_EQ(route_store(18, inflow), 5.0f);  // 3 and 7 mixed by volume
  EXPECT_FLOAT_EQ(route_store_step(2, inflow, 7), 900.0f + 900.0f);
  EXPECT_FLOAT_EQ(route_store_step(3, inflow, 24), 2.5f / 24.0f);
  EXPECT_FLOAT_EQ(route_store_step(18, inflow, 1), 2700.0f + 7.0f * 900.0f);
  EXPECT_EQ(route_transfer_store(2, 2), 0.0f);
}

TEST_F(TransferTest, RulesAndMonths) {
  const struct {
    int32_t rule;
    float p;
    int32_t first, last, month;
    float moved;
  } cases[] = {
      {1, 1.0f, 1, 12, 6, 86400.0f},   // all of it: a finite destination, nothing left
      {1, 2.0f, 1, 12, 6, 86400.0f},   // never more than the reach carries
      {2, 90000.0f, 1, 12, 6, 0.0f},   // residual above the available water
      {2, 80000.0f, 1, 12, 6, 6400.0f},
      {3, 1000.0f, 1, 12, 6, 1000.0f},
      {4, 1000.0f, 1, 12, 6, 0.0f},    // no such rule
      {3, 1000.0f, 11, 2, 12, 1000.0f},
      {3, 1000.0f, 11, 2, 1, 1000.0f},
      {3, 1000.0f, 11, 2, 3, 0.0f},
      {3, 1000.0f, 5, 5, 9, 1000.0f},  // equal months: every month
      {3, 1000.0f, 3, 6, 7, 0.0f},
  };
  for (const auto& c : cases) {
    SetUp();
    rule(c.rule, c.p);
    transfer_first_month(rule_line) = c.first;
    transfer_last_month(rule_line) = c.last;
    current_month = c.month;
    transfer_water();
    EXPECT_FLOAT_EQ(route_transfer_store(2, 2), c.moved) << c.rule << " " << c.p << " " << c.month;
    EXPECT_FLOAT_EQ(route_store(2, source_store), 86400.0f - c.moved);
    EXPECT_FLOAT_EQ(route_transfer_store(3, 2) + route_store(3, source_store), 10.0f);
  }
}

TEST_F(TransferTest, FromAndToAReservoir) {
  res_volume(1) = 1000.0f;
  res_organic_n(1) = 10.0f;
  res_sediment_concentration(1) = 0.001f;
  command_out_store = 2;  // from reservoir 1
  command_num1 = 1;
  command_num2 = 2;  // to reservoir 1
  command_num3 = 1;
  // 100 mg of pesticide, half of it on the sediment (1 g/m3 with Kd 0.001 m3/g).
  res_pesticide_water(1) = 100.0f;
  res_pesticide_partition_coefficient(1) = 0.001f;
  res_month_sums(2, 1) = 0.5f;
  res_month_sums(21, 1) = 40.0f;
  res_month_sums(4, 1) = 1.0f;
  res_month_sums(23, 1) = 1.0f;
  res_month_sums(14, 1) = 0.0f;
  basin_day_values(34) = 0.0f;
  rule(3, 250.0f);
  transfer_water();
  EXPECT_FLOAT_EQ(res_volume(1), 750.0f);
  EXPECT_FLOAT_EQ(res_organic_n(1), 7.5f);
  EXPECT_FLOAT_EQ(res_transfer_store(2, 1), 250.0f);
  EXPECT_FLOAT_EQ(res_transfer_store(4, 1), 2.5f);
  EXPECT_FLOAT_EQ(res_transfer_store(3, 1), 0.25f);
  EXPECT_FLOAT_EQ(res_pesticide_water(1), 75.0f);
  EXPECT_FLOAT_EQ(res_transfer_store(11, 1), 12.5f);
  EXPECT_FLOAT_EQ(res_transfer_store(12, 1), 12.5f);
  // The moved water leaves as outflow of the month and out of the basin's reservoir storage.
  EXPECT_FLOAT_EQ(res_month_sums(2, 1), 0.5f + 250.0f / 86400.0f);
  EXPECT_FLOAT_EQ(res_month_sums(21, 1), 290.0f);
  // Its sediment, organic N and pesticide leave with it.
  EXPECT_FLOAT_EQ(res_month_sums(4, 1), 1.25f);
  EXPECT_FLOAT_EQ(res_month_sums(23, 1), 3.5f);
  EXPECT_FLOAT_EQ(res_month_sums(14, 1), 25.0f);
  EXPECT_FLOAT_EQ(basin_day_values(34), -250.0f);
  // A reach of the same number gets nothing.
  EXPECT_EQ(route_transfer_store(2, 1), 0.0f);
}

}  // namespace
}  // namespace velk
