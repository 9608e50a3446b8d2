// Landscape units in the second subbasin (HRUs 3 and 4), where an HRU's position in its
// subbasin and its watershed number differ: the unit hydrograph, the route across a receiving
// unit (what goes in comes out or stays with the receiving HRUs), and the area fractions.
#include "input/input.hpp"
#include "land_phase/land_day_helpers.hpp"
#include "routing/routing_fixture.hpp"

namespace velk {
namespace {

class LandscapeRoutingTest : public testing::RoutingTest {
 protected:
  static constexpr int32_t s = 2;

  void SetUp() override {
    fig_cmd17_dim = 2;
    RoutingTest::SetUp();
    for (int32_t o = 1; o <= route_store_dim; ++o)
      for (int32_t k = 1; k <= 33; ++k) route_store(k, o) = 0.0f;
    sub_area_km2(s) = 1.0f;
    for (int32_t u = 1; u <= 2; ++u) unit_area_km2(s, u) = 1.0f;
    for (int32_t h = 3; h <= 4; ++h) {
      hru_area_km2(h) = 0.5f;
      hru_landscape_unit_code(h) = 0;
      hru_runon_recharge(h) = 0.0f;
    }
  }

  // HRU 4 as the whole of receiving unit 2: no pothole, one 500 mm layer (field capacity 50 mm,
  // saturation 100 mm) holding `water` mm at `temperature`, no cracks or septic system, and 2 mm
  // of surface run-on (1000 m3 over its 50 ha) waiting in storage 5.
  void run_on_2mm_onto_hru_4(float water, float temperature) {
    const int32_t h = 4;
    unit_hru_fraction(2, 3) = 0.0f;
    unit_hru_fraction(2, h) = 1.0f;
    pot_max_volume(h) = 0.0f;
    pot_fraction(h) = 0.0f;
    pot_seepage(h) = 0.0f;
    hru_soil_layer_count(h) = 1;
    sol_depth(1, h) = 500.0f;
    sol_fc(1, h) = 50.0f;
    sol_ul(1, h) = 100.0f;
    sol_st(1, h) = water;
    sol_temperature(1, h) = temperature;
    sol_saturated_conductivity(1, h) = 1000.0f;
    sol_crack_volume(1, h) = 0.0f;
    hru_septic_status(h) = 0;
    hru_surface_lag_factor(h) = 1.0f;
    hru_slope(h) = 0.01f;
    hru_overland_n(h) = 0.1f;
    SlpLgth(h) = 50.0f;
    unit_transport_coef(s, 2) = 0.0f;
    route_store(2, 5) = 1000.0f;
    route_store(29, 5) = 1000.0f;
  }

  // The landscape route command of unit 1 of subbasin s from storage 5 into storage 6, the
  // drain flow not routed; lateral flow and groundwater are routed where their flag is 0.
  void route_unit_1(int32_t lateral_flag, int32_t groundwater_flag) {
    command_num1 = 2;
    command_num2 = 5;
    command_num3 = s;
    command_out_store = 6;
    command_real = 1.0f;
    command_num5 = 0;
    command_flag1 = lateral_flag;
    command_flag2 = groundwater_flag;
    command_flag3 = 1;
    route_landscape_flow(1);
  }
};

TEST_F(LandscapeRoutingTest, UnitHydrographWeighsEveryHruByItsPartOfTheUnit) {
  // The 100 ha subbasin: HRUs 3 and 4 hold 50 ha of its sums each. HRU 3 lies wholly in the
  // 1 km2 unit (0.5 of it), HRU 4 half (0.25 of it).
  watershed_ha = 200.0f;
  sub_watershed_fraction(s) = 0.5f;
  unit_hru_fraction(1, 3) = 0.5f;
  unit_hru_fraction(1, 4) = 0.25f;
  unit_hru_fraction(1, 1) = 1.0f;  // a position-indexed share would wrongly pick this up
  // Each HRU's part of the subbasin column: 10 and 4 mm over 50 ha, half of it surface runoff,
  // an eighth tile flow; 5 t of sediment, 0.1 kg/ha organic N, pesticide, bacteria and CBOD.
  const float yield[2] = {10.0f, 4.0f};
  for (int32_t h = 3; h <= 4; ++h) {
    const float water = 500.0f * yield[h - 3];
    for (int32_t k = 1; k <= 33; ++k) hru_day_hydrograph(k, h) = 0.0f;
    hru_day_hydrograph(1, h) = 11.0f * water;
    hru_day_hydrograph(2, h) = water;
    hru_day_hydrograph(29, h) = 0.5f * water;
    hru_day_hydrograph(31, h) = 0.125f * water;
    hru_day_hydrograph(3, h) = 5.0f;
    hru_day_hydrograph(4, h) = 0.1f * 50.0f;
    hru_day_hydrograph(11, h) = 100.0f * yield[h - 3];
    hru_day_hydrograph(12, h) = 30.0f;
    hru_day_hydrograph(16, h) = 2.0f;
    hru_day_hydrograph(18, h) = 1.0e5f * yield[h - 3];
    hru_day_hydrograph(25, h) = 1.0f;
    hru_subbasin_fraction(h) = 0.5f;
    hru_usle_c_factor(h) = 0.4f;
  }
  command_num1 = 1;
  command_num2 = s;
  command_out_store = 5;
  build_routing_unit_hydrograph();
  EXPECT_FLOAT_EQ(route_store(2, 5), 5000.0f + 1000.0f);  // HRU 4 hands half of each slot
  EXPECT_FLOAT_EQ(route_store(29, 5), 2500.0f + 500.0f);
  EXPECT_FLOAT_EQ(route_store(31, 5), 625.0f + 125.0f);
  EXPECT_FLOAT_EQ(route_store(3, 5), 5.0f + 2.5f);
  EXPECT_FLOAT_EQ(route_store(4, 5), 0.1f * 75.0f);
  EXPECT_FLOAT_EQ(route_store(11, 5), 1000.0f + 200.0f);
  EXPECT_FLOAT_EQ(route_store(12, 5), 45.0f);
  EXPECT_FLOAT_EQ(route_store(16, 5), 3.0f);
  EXPECT_FLOAT_EQ(route_store(25, 5), 1.5f);
  EXPECT_FLOAT_EQ(route_store(18, 5), (1.0e6f + 2.0e5f) / 6000.0f);  // per m3
  EXPECT_FLOAT_EQ(route_store(1, 5), 11.0f);
  EXPECT_FLOAT_EQ(unit_usle_c(s, 1), 0.3f);
}

// The unit's column carries a temperature under the subbasin column's rule: only for a yield
// above 0.1 mm over its area, 100 m3 over the 1 km2 unit. 80 m3 at 3 C is a near-dry day that the
// subbasin's column prints at 0 C; 120 m3 keep their 3 C.
TEST_F(LandscapeRoutingTest, ANearlyDryUnitCarriesNoTemperatureAsTheSubbasinsColumn) {
  watershed_ha = 200.0f;
  sub_watershed_fraction(s) = 0.5f;
  unit_hru_fraction(1, 3) = 0.5f;
  unit_hru_fraction(1, 4) = 0.0f;
  hru_subbasin_fraction(3) = 0.5f;
  for (const float water : {80.0f, 120.0f}) {
    for (int32_t k = 1; k <= 33; ++k) hru_day_hydrograph(k, 3) = 0.0f;
    hru_day_hydrograph(1, 3) = 3.0f * water;
    hru_day_hydrograph(2, 3) = water;
    command_num1 = 1;
    command_num2 = s;
    command_out_store = 5;
    build_routing_unit_hydrograph();
    EXPECT_FLOAT_EQ(route_store(2, 5), water);
    EXPECT_FLOAT_EQ(route_store(1, 5), water > 100.0f ? 3.0f : 0.0f) << water;
  }
}

TEST_F(LandscapeRoutingTest, RouteHandsEveryReceivingHruItsShare) {
  // 1000 m3 of surface runoff, 200 m3 lateral, 300 m3 groundwater onto two HRUs of 50 ha with
  // half the unit each. Surface run-on fills the potholes, lateral flow the soil, groundwater
  // the run-on recharge; no sediment passes a transport coefficient of 0.
  for (int32_t h = 3; h <= 4; ++h) {
    unit_hru_fraction(2, h) = 0.5f;
    pot_max_volume(h) = 10.0f;
    pot_volume(h) = 0.0f;
    hru_soil_layer_count(h) = 2;
    sol_depth(1, h) = 100.0f;
    sol_depth(2, h) = 400.0f;
    for (int32_t k = 1; k <= 2; ++k) {
      sol_st(k, h) = 0.0f;
      sol_ul(k, h) = 100.0f;
    }
  }
  unit_transport_coef(s, 2) = 0.0f;
  route_store(2, 5) = 1500.0f;
  route_store(29, 5) = 1000.0f;
  route_store(30, 5) = 200.0f;
  route_store(32, 5) = 300.0f;
  route_store(3, 5) = 2.0f;
  route_store(4, 5) = 1.0f;
  route_store(6, 5) = 3.0f;
  route_unit_1(0, 0);
  for (int32_t h = 3; h <= 4; ++h) {
    EXPECT_FLOAT_EQ(pot_volume(h), 1.0f) << h;             // 500 m3 over 50 ha
    EXPECT_FLOAT_EQ(sol_st(1, h), 0.05f) << h;             // 0.2 mm, a quarter in layer 1
    EXPECT_FLOAT_EQ(sol_st(2, h), 0.15f) << h;
    EXPECT_FLOAT_EQ(hru_runon_recharge(h), 0.3f) << h;     // 150 m3 over 50 ha
  }
  EXPECT_NEAR(route_store(2, 6), 0.0f, 1e-3f);
  EXPECT_EQ(route_store(3, 6), 0.0f);
  EXPECT_EQ(route_store(4, 6), 0.0f);
  EXPECT_FLOAT_EQ(route_store(6, 6), 3.0f);  // nitrate passes on
  for (int32_t k = 29; k <= 33; ++k) EXPECT_EQ(route_store(k, 5), 0.0f) << k;

  // Parts that are not routed pass on whole, with their sediment.
  route_store(2, 5) = 1500.0f;
  route_store(29, 5) = 1000.0f;
  route_store(30, 5) = 200.0f;
  route_store(32, 5) = 300.0f;
  command_num5 = 1;
  command_flag1 = 1;
  command_flag2 = 1;
  route_landscape_flow(1);
  EXPECT_FLOAT_EQ(route_store(2, 6), 1500.0f);
  EXPECT_FLOAT_EQ(route_store(30, 6), 200.0f);
  EXPECT_FLOAT_EQ(route_store(3, 6), 2.0f);
}

// Run-on onto a saturated, frozen soil: the water it takes in is pushed back up and runs on at
// the surface; the cracks are those of the receiving HRU (none), not a day value left by another.
TEST_F(LandscapeRoutingTest, RunOnPushedOutOfASaturatedSoilRunsOnAtTheSurface) {
  const int32_t h = 4;
  run_on_2mm_onto_hru_4(100.0f, -1.0f);
  crack_flow_flag = 1;
  crack_flow_day = 50.0f;  // the cracks of the HRU that ran last
  route_unit_1(1, 1);
  EXPECT_FLOAT_EQ(route_store(29, 6), 1000.0f);
  EXPECT_FLOAT_EQ(route_store(2, 6), 1000.0f);
  EXPECT_EQ(route_store(32, 6), 0.0f);
  EXPECT_FLOAT_EQ(sol_st(1, h), 100.0f);
  EXPECT_EQ(hru_percolation(h), 0.0f);
  crack_flow_flag = 0;
}

// A reach's irrigation of HRU 4 that its land day takes in tomorrow is not taken in again by
// the run-on's soil routine today: the soil gains the 2 mm of run-on alone.
TEST_F(LandscapeRoutingTest, RunOnLeavesTomorrowsIrrigationToTheLandDay) {
  const int32_t h = 4;
  run_on_2mm_onto_hru_4(20.0f, 5.0f);  // below field capacity: nothing percolates
  hru_irrigation_applied(h) = 5.0f;
  route_unit_1(1, 1);
  EXPECT_FLOAT_EQ(sol_st(1, h), 22.0f);
  EXPECT_FLOAT_EQ(hru_irrigation_applied(h), 5.0f);
  hru_irrigation_applied(h) = 0.0f;
}

TEST_F(LandscapeRoutingTest, UnitsRebuildTheAreaFractionsOfASecondSubbasin) {
  // Subbasin 2 of 10 km2: unit 1 of 3 km2 is HRU 3, unit 2 of 7 km2 is HRU 4.
  watershed_km2 = 20.0f;
  sub_area_km2(1) = 10.0f;
  sub_area_km2(s) = 10.0f;
  hru_area_fraction_zero_flag = 1;
  const int32_t rows[4][5] = {{1, 1, 1, 0, 0}, {1, 2, 2, 0, 0}, {17, 3, 1, 2, 0}, {17, 4, 2, 2, 0}};
  for (int32_t j = 1; j <= 4; ++j) {
    icode(j) = rows[j - 1][0];
    ic(j) = rows[j - 1][1];
    inum1(j) = rows[j - 1][2];
    inum2(j) = rows[j - 1][3];
  }
  icode(5) = 0;
  unit_area_km2(s, 1) = 3.0f;
  unit_area_km2(s, 2) = 7.0f;
  unit_hru_fraction(1, 3) = 1.0f;
  unit_hru_fraction(2, 4) = 1.0f;
  init_area_fractions();
  EXPECT_FLOAT_EQ(hru_subbasin_fraction(3), 0.3f);
  EXPECT_FLOAT_EQ(hru_subbasin_fraction(4), 0.7f);
  EXPECT_FLOAT_EQ(hru_watershed_fraction(4), 0.35f);
  // Subbasin 1 has no routing units: its HRUs keep their shares.
  EXPECT_FLOAT_EQ(hru_subbasin_fraction(1), 0.5f);
  EXPECT_FLOAT_EQ(hru_subbasin_fraction(2), 0.5f);
}

}  // namespace
}  // namespace velk
