// The reach day's outflow column, day record and month sums.
#include "routing/routing_fixture.hpp"

namespace velk {
namespace {

using ReachDayTest = testing::RoutingTest;

// The reach's outflow column, then its day record, as route_reach stores them.
void store_reach_outflow() {
  store_reach_column();
  record_reach_day();
}

TEST_F(ReachDayTest, RoutedShareAndPassThroughRecord) {
  // Reach 1 fed by its own subbasin's storage with sediment routing off: the sediment passes.
  sediment_routing_flag = 0;
  route_to(reach, reach, outflow, 0.4f);
  route_store(2, reach) = 864000.0f;
  route_store(3, reach) = 3.0f;
  route_store(20, reach) = 5.0f;  // a metal
  route_transfer_store(2, reach) = 1000.0f;
  for (int32_t j = 1; j <= 2; ++j) TMP_AV(j) = 10.0f;
  TMP_AV(3) = 40.0f;  // another subbasin
  route_reach();
  auto day = [](int e) { return rch_day_values(e, reach); };
  EXPECT_FLOAT_EQ(route_transfer_store(2, reach), 0.0f);
  EXPECT_FLOAT_EQ(day(1), 865000.0f * 0.6f / 86400.0f);  // 60 % of inflow and transfer
  EXPECT_FLOAT_EQ(day(5), 1.8f);
  EXPECT_FLOAT_EQ(day(6), 1.8f);
  EXPECT_FLOAT_EQ(route_store(3, outflow), 1.8f);
  EXPECT_FLOAT_EQ(day(45), 1.8f);  // method 0: the totals stand in the silt columns
  EXPECT_FLOAT_EQ(day(46), 1.8f);
  EXPECT_FLOAT_EQ(day(43), 0.0f);
  EXPECT_FLOAT_EQ(route_store(20, outflow), 3.0f);
  EXPECT_FLOAT_EQ(day(40), 3.0f);
  EXPECT_FLOAT_EQ(route_store(1, outflow), 12.5f);  // 0.75 x 10 + 5
  EXPECT_FLOAT_EQ(day(60), 12.5f);
  EXPECT_FLOAT_EQ(day(7), 1.8f / route_store(2, outflow) * 1.0e6f);
  // Month sums in their own order.
  EXPECT_FLOAT_EQ(rch_month_sums(1, reach), day(1));
  EXPECT_FLOAT_EQ(rch_month_sums(3, reach), day(5));
  EXPECT_FLOAT_EQ(rch_month_sums(10, reach), day(3));
  EXPECT_FLOAT_EQ(rch_month_sums(12, reach), day(40));
  EXPECT_FLOAT_EQ(rch_month_sums(45, reach), day(46));
  EXPECT_FLOAT_EQ(rch_month_sums(59, reach), 0.0f);
}

TEST_F(ReachDayTest, SedimentConcentrationIsGuardedAndCapped) {
  struct Case {
    float water, sediment, expected;
  };
  const Case cases[] = {{0.005f, 1.0f, 0.0f}, {1.0f, 1.0f, 200000.0f}, {1.0e4f, 1.0f, 100.0f}};
  for (const Case& c : cases) {
    init_reach_day();
    channel_outflow_volume = c.water;
    channel_sediment_out = c.sediment;
    store_reach_outflow();
    EXPECT_FLOAT_EQ(rch_day_values(7, reach), c.expected) << c.water;
  }
}

TEST_F(ReachDayTest, OutflowLoadsFromTheReachConcentrations) {
  rch_nitrate_conc(reach) = 2.0f;
  rch_organic_n_conc(reach) = 1.0f;
  rch_eroded_organic_n(reach) = 0.5f;
  init_reach_day();
  channel_outflow_volume = 5000.0f;
  store_reach_outflow();
  EXPECT_FLOAT_EQ(route_store(6, outflow), 10.0f);   // 2 mg/L x 5000 m3 / 1000
  EXPECT_FLOAT_EQ(route_store(4, outflow), 5.5f);    // and the eroded organic N
  EXPECT_FLOAT_EQ(rch_day_values(13, reach), 10.0f);
}

}  // namespace
}  // namespace velk
