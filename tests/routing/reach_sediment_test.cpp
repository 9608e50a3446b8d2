// Channel sediment keeps its mass by every method: what enters and is eroded equals what leaves,
// stays in the water, settles in the channel or on the floodplain; and nothing is lost on days
// without outflow.
#include <algorithm>

#include "routing/routing_fixture.hpp"

namespace velk {
namespace {

class ReachSedimentTest : public testing::RoutingTest {
 protected:
  void SetUp() override {
    RoutingTest::SetUp();
    route_store(3, inflow) = 50.0f;
    const float classes_in[6] = {10.0f, 20.0f, 15.0f, 3.0f, 1.0f, 1.0f};
    for (int k = 0; k < 6; ++k) route_store(23 + k, inflow) = classes_in[k];
    rch_sediment_storage(reach) = 5.0f;
    for (auto* a : {&rch_sand_storage, &rch_silt_storage, &rch_clay_storage,
                    &rch_small_aggregate_storage, &rch_large_aggregate_storage})
      (*a)(reach) = 1.0f;
    rch_channel_deposit(reach) = 2.0f;
    for (auto* a : {&rch_deposit_sand, &rch_deposit_silt, &rch_deposit_clay})
      (*a)(reach) = 0.5f;
    rch_deposit_small_aggregates(reach) = 0.25f;
    rch_deposit_large_aggregates(reach) = 0.25f;
    // Sand bed, silty banks.
    rch_bed_d50(reach) = 500.0f;
    rch_bed_critical_shear(reach) = 2.0f;
    rch_bank_critical_shear(reach) = 2.0f;
    rch_bed_erodibility(reach) = 0.1f;
    rch_bank_erodibility(reach) = 0.1f;
    rch_bed_bulk_density(reach) = 1.5f;
    rch_bank_bulk_density(reach) = 1.4f;
    rch_bank_sand_fraction(reach) = 0.15f;
    rch_bank_silt_fraction(reach) = 0.65f;
    rch_bank_clay_fraction(reach) = 0.15f;
    rch_bank_gravel_fraction(reach) = 0.05f;
    rch_bed_sand_fraction(reach) = 0.65f;
    rch_bed_silt_fraction(reach) = 0.15f;
    rch_bed_clay_fraction(reach) = 0.15f;
    rch_bed_gravel_fraction(reach) = 0.05f;
  }
  // The day's flow: 1.5 m deep on the floodplain (A = 8 + 52 x 0.5 = 34 m2), 40 m3/s.
  static void flowing_day() {
    init_reach_day();
    channel_flow_depth = 1.5f;
    channel_flow_area = 34.0f;
    channel_flow_rate = 40.0f;
    channel_outflow_volume = 40.0f * 86400.0f;
    rch_water_storage(reach) = 2.0e4f;
  }
  // 7 m3/s, 0.5 m deep within the banks (A = 3.5 m2, v = 2 m/s), the day's 604,800 m3 all leaving.
  static void within_banks_day() {
    init_reach_day();
    channel_flow_depth = 0.5f;
    channel_flow_area = 3.5f;
    channel_flow_rate = 7.0f;
    channel_outflow_volume = 604800.0f;
    rch_water_storage(reach) = 0.0f;
  }
  // Sediment held by the reach: in the water, on the bed, on the floodplain.
  static float held() {
    return rch_sediment_storage(reach) + rch_channel_deposit(reach) + rch_floodplain_deposit(reach);
  }
};

void route_daily_method(int method) {
  switch (method) {
    case 0: route_sediment_simplified(); break;
    case 1: route_sediment_bagnold(); break;
    case 2: route_sediment_kodoatie(); break;
    case 3: route_sediment_molinas_wu(); break;
    default: route_sediment_yang(); break;
  }
}

TEST_F(ReachSedimentTest, EveryDailyMethodKeepsTheMass) {
  struct Case {
    int method;
    float coefficient;  // of the simplified capacity
  };
  // The simplified capacity 1e-4 x 1.18^1.5 t/m3 takes up more than the water holds; 1e-6 less.
  const Case cases[] = {{0, 1.0e-4f}, {0, 1.0e-6f}, {1, 1.0e-4f}, {1, 1.0e-6f},
                        {2, 1.0e-4f}, {3, 1.0e-4f}, {4, 1.0e-4f}};
  for (const Case& c : cases) {
    SetUp();
    channel_sediment_coef = c.coefficient;
    flowing_day();
    const float before = held();
    route_daily_method(c.method);
    const float eroded = rch_day_values(55, reach) + rch_day_values(56, reach);
    EXPECT_NEAR(50.0f + before + eroded, channel_sediment_out + held(), 1e-3f)
        << "method " << c.method << " coefficient " << c.coefficient;
    EXPECT_GT(channel_sediment_out, 0.0f);
    if (c.method == 0) {
      EXPECT_EQ(c.coefficient > 1.0e-5f, rch_channel_deposit(reach) == 0.0f) << "deposit taken up";
    }
  }
}

// Each transport capacity on one hand-worked day: 7 m3/s, 0.5 m deep in the 6 m bottom of the
// channel (A = 3.5 m2, T = 8 m, v = 2 m/s), slope 0.001, 604,800 m3 of water and nothing
// entering, so the day takes up its capacity from the deposits and all of it leaves. The
// values follow the formulas of each method by hand; method 1 uses 1.5 x the flow (v = 3 m/s).
// The uptake takes clay first (100 t of it), then silt.
TEST_F(ReachSedimentTest, EachCapacityFormulaOnAHandWorkedDay) {
  struct Case {
    int method;
    float d50_um, tonnes;
  };
  const Case cases[] = {
      {1, 200.0f, 314.2634f},     // 1e-4 x 3^1.5 t/m3
      {2, 30.0f, 10688.957f},     // 281.4 v^2.622 y^0.182 x 7 m
      {2, 50.0f, 10688.957f},     // 0.05 mm takes the lower row
      {2, 200.0f, 10868.266f},    // 2829.6 v^3.646 y^0.406 S^0.412 x 7 m
      {2, 1000.0f, 1533.3694f},   // 2123.4 v^3.3 y^0.468 S^0.613 x 7 m
      {2, 5000.0f, 3.0231936f},   // 431884.8 v y S^2 x 7 m
      {3, 200.0f, 19813.719f},    // stream power 18.747
      {3, 1000.0f, 1817.8285f},   // stream power 1.1886
      {4, 200.0f, 15559.59f},     // sand form, Re 11.13, k 3.194
      {4, 2000.0f, 286.1813f},    // 2 mm: still the sand form, Re 111: k 2.05
      {4, 5000.0f, 0.62342236f},  // gravel form, no excess stream power (X = 1e-6)
  };
  for (const Case& c : cases) {
    SetUp();
    route_store(3, inflow) = 0.0f;
    for (int k = 0; k < 6; ++k) route_store(23 + k, inflow) = 0.0f;
    rch_sediment_storage(reach) = 0.0f;
    for (auto* a : {&rch_sand_storage, &rch_silt_storage, &rch_clay_storage,
                    &rch_small_aggregate_storage, &rch_large_aggregate_storage, &rch_gravel_storage})
      (*a)(reach) = 0.0f;
    for (auto* a : {&rch_deposit_sand, &rch_deposit_silt, &rch_deposit_small_aggregates,
                    &rch_deposit_large_aggregates, &rch_deposit_gravel})
      (*a)(reach) = 1.0e7f;
    rch_deposit_clay(reach) = 100.0f;
    rch_channel_deposit(reach) = 5.00001e7f;
    rch_bed_d50(reach) = c.d50_um;
    rch_peak_rate_factor(reach) = 1.5f;
    within_banks_day();
    route_daily_method(c.method);
    EXPECT_NEAR(channel_sediment_out, c.tonnes, 2.0e-4f * c.tonnes) << "method " << c.method << " d50 " << c.d50_um;
    EXPECT_NEAR(reach_clay_out_day, std::min(100.0f, c.tonnes), 1.0e-3f) << "method " << c.method;
    EXPECT_NEAR(reach_silt_out_day, std::max(0.0f, c.tonnes - 100.0f), 2.0e-4f * c.tonnes);
    EXPECT_EQ(reach_sand_out_day, 0.0f);
    EXPECT_EQ(rch_day_values(55, reach) + rch_day_values(56, reach), 0.0f);  // no bank or bed erosion
  }
}

// The same day without capacity: of 100 t of each class entering, the share
// 1 - exp(-w x 1055 x 3.6 / (2 x 0.5)) settles by the class's fall velocity w (sand all but
// 3e-6 t, silt 4.2434 t, clay 0.17329 t, small aggregates 32.311 t, large aggregates and
// gravel all). With a capacity far above what it holds, the flow erodes the banks and the bed to
// their potentials: the banks take SF = 10^(-1.4026 log10(6 / sqrt 5 + 1.5) + 2.247) / 100 =
// 0.23728 of the shear, 3.6397 Pa against the bed's 4.3602 Pa, giving
// (3.6397 - 2) x 1e-7 x 3600 m x 0.5 sqrt 5 m x 1.4 t/m3 x 86400 s = 79.831 t from the banks and
// (4.3602 - 2) x 1e-7 x 3600 x 6 x 1.5 x 86400 = 660.71 t from the bed.
TEST_F(ReachSedimentTest, SettlingAndErosionOnAHandWorkedDay) {
  auto day = [](float coefficient, float each_class) {
    route_store(3, inflow) = 6.0f * each_class;
    for (int k = 0; k < 6; ++k) route_store(23 + k, inflow) = each_class;
    rch_sediment_storage(reach) = 0.0f;
    for (auto* a : {&rch_sand_storage, &rch_silt_storage, &rch_clay_storage,
                    &rch_small_aggregate_storage, &rch_large_aggregate_storage, &rch_gravel_storage,
                    &rch_deposit_sand, &rch_deposit_silt, &rch_deposit_clay, &rch_deposit_small_aggregates,
                    &rch_deposit_large_aggregates, &rch_deposit_gravel, &rch_channel_deposit})
      (*a)(reach) = 0.0f;
    channel_sediment_coef = coefficient;
    within_banks_day();
    route_sediment_bagnold();
  };
  day(0.0f, 100.0f);
  EXPECT_NEAR(rch_deposit_silt(reach), 4.243387f, 1e-4f);
  EXPECT_NEAR(rch_deposit_clay(reach), 0.1732917f, 1e-5f);
  EXPECT_NEAR(rch_deposit_small_aggregates(reach), 32.310865f, 1e-3f);
  EXPECT_NEAR(rch_deposit_sand(reach), 100.0f, 1e-4f);
  EXPECT_NEAR(rch_deposit_large_aggregates(reach), 100.0f, 1e-4f);
  EXPECT_NEAR(rch_deposit_gravel(reach), 100.0f, 1e-4f);
  EXPECT_NEAR(reach_silt_out_day, 95.756613f, 1e-3f);
  EXPECT_NEAR(reach_clay_out_day, 99.826708f, 1e-3f);
  EXPECT_EQ(rch_floodplain_deposit(reach), 0.0f);  // within the banks
  day(1.0f, 0.0f);
  EXPECT_NEAR(rch_day_values(55, reach), 79.83104f, 0.01f);
  EXPECT_NEAR(rch_day_values(56, reach), 660.7103f, 0.05f);
  EXPECT_NEAR(channel_sediment_out, 79.83104f + 660.7103f, 0.06f);
  // sand from the banks' 15 % and the bed's 65 %
  EXPECT_NEAR(reach_sand_out_day, 0.15f * 79.83104f + 0.65f * 660.7103f, 0.05f);
}

TEST_F(ReachSedimentTest, SubDailyStepsKeepTheMass) {
  struct Case {
    int32_t model;
    float coefficient;  // of the simplified capacity: 1e-7 deposits
  };
  for (const Case& c : {Case{0, 1.0e-4f}, Case{0, 1.0e-7f}, Case{1, 0.0f}, Case{2, 0.0f}}) {
    SetUp();
    use_steps(4);
    channel_erosion_model = c.model;
    channel_sediment_coef = c.coefficient;
    channel_sediment_d50 = 0.5f;
    channel_sediment_geo_std = 1.5f;
    init_reach_day();
    for (int k = 1; k <= 4; ++k) {
      route_store_step(3, inflow, k) = 10.0f;
      rch_step_outflow(k) = k == 3 ? 0.0f : 5.0e5f;  // step 3 sends nothing out
      rch_step_storage_end(k) = 2.0e4f;
      rch_step_flow_depth(k) = 0.8f;
      rch_step_flow_rate(k) = 6.0f;
      rch_step_flow_area(k) = 6.0f;
      rch_step_hydraulic_radius(k) = 0.5f;
      sub_step_water_temperature(reach, k) = 15.0f;
    }
    channel_outflow_volume = 1.5e6f;
    channel_flow_depth = 0.6f;
    rch_water_storage(reach) = 2.0e4f;
    const float before = held();
    route_sediment_substeps();
    float out = 0.0f;
    for (int k = 1; k <= 4; ++k) out += rch_step_sediment_out(k);
    EXPECT_FLOAT_EQ(rch_step_sediment_out(3), 0.0f);
    EXPECT_FLOAT_EQ(channel_sediment_out, out);
    EXPECT_FLOAT_EQ(reach_silt_out_day, out);
    EXPECT_NEAR(40.0f + before + rch_day_values(56, reach), out + held(), 1e-3f) << "model " << c.model;
    EXPECT_EQ(rch_day_values(57, reach) > 0.0f, c.coefficient == 1.0e-7f);
  }
}

TEST_F(ReachSedimentTest, DaysWithoutOutflowStoreTheInflow) {
  for (const int method : {0, 3}) {
    SetUp();
    init_reach_day();  // no outflow, no depth
    route_daily_method(method);
    EXPECT_FLOAT_EQ(channel_sediment_out, 0.0f);
    EXPECT_FLOAT_EQ(rch_sediment_storage(reach), 55.0f) << "method " << method;
    EXPECT_FLOAT_EQ(rch_channel_deposit(reach), 2.0f);
    if (method != 0) {
      EXPECT_FLOAT_EQ(rch_silt_storage(reach), 21.0f);
    }
  }
  // Hardly any water: everything that entered stays in it.
  SetUp();
  flowing_day();
  channel_outflow_volume = 0.005f;
  rch_water_storage(reach) = 0.0f;
  route_sediment_simplified();
  EXPECT_FLOAT_EQ(rch_sediment_storage(reach), 55.0f);
  EXPECT_FLOAT_EQ(channel_sediment_out, 0.0f);
}

TEST_F(ReachSedimentTest, DowncuttingStopsAtTheInitialFall) {
  channel_degradation_flag = 1;
  rch_initial_slope(reach) = 0.001f;
  rch_initial_length(reach) = 3.6f;
  ch_initial_depth(reach) = 1.0f;
  rch_width_depth_ratio(reach) = 3.5f;
  // 358.6 x 1.5 m x 0.001 x 1 = 0.5379 m deeper; width 3.5 x depth; slope 0.001 - 0.5379 / 3600.
  flowing_day();
  route_sediment_simplified();
  EXPECT_NEAR(ch_depth(reach), 1.5379f, 1e-4f);
  EXPECT_NEAR(ch_width(2, reach), 5.38265f, 1e-3f);
  EXPECT_NEAR(ch_slope(2, reach), 0.00085058f, 1e-7f);
  EXPECT_NEAR(rch_rating_table(7, reach), 1.5379f, 1e-4f);  // the rating follows the new depth
  // Once the channel has cut down by the reach's fall (3.6 m) it stops.
  ch_depth(reach) = 4.6f;
  flowing_day();
  route_sediment_simplified();
  EXPECT_FLOAT_EQ(ch_depth(reach), 4.6f);
}

}  // namespace
}  // namespace velk
