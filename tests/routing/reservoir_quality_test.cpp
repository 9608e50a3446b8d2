// Lake water quality of the reservoir: chlorophyll-a and Secchi depth from phosphorus, nutrients
// settled in the day's water and shared with the outflow, and the pesticide of water and bed,
// each worked by hand and closing its mass balance.
#include <cmath>

#include "routing/reservoir_fixture.hpp"

namespace velk {
namespace {

class ReservoirQuality : public testing::ReservoirTest {
 protected:
  // After the balance: 1e6 m3 held, 50000 m3 released today, 10 ha of water surface.
  void SetUp() override {
    ReservoirTest::SetUp();
    new_day(1.0e6f, 50000.0f);
  }
  // A new day's values (all zero) after a balance that left `volume` and released `outflow`.
  static void new_day(float volume, float outflow) {
    init_reservoir_day();
    res_volume(res) = volume;
    reservoir_outflow = outflow;
    reservoir_surface_area = 10.0f;
  }
};

TEST_F(ReservoirQuality, ChlorophyllAndSecchiDepthFromPhosphorus) {
  // chl = 0.551 TP^0.76 (mg/m3), Secchi = 6.35 chl^-0.473 (m).
  struct Case {
    float tp, chl, secchi;
  };
  const Case cases[] = {{1.0f, 0.551f, 8.418002f},
                        {10.0f, 3.170674f, 3.678993f},
                        {100.0f, 18.245325f, 1.607863f},
                        {1000.0f, 104.990886f, 0.702698f},
                        {0.0f, 0.0f, 0.0f},
                        {1.0e-5f, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    const float chl = lake_chlorophyll_a(1.0f, c.tp);
    EXPECT_NEAR(chl, c.chl, 1e-5f * c.chl) << c.tp;
    EXPECT_NEAR(lake_secchi_depth(1.0f, chl), c.secchi, 1e-5f * c.secchi) << c.tp;
  }
  EXPECT_NEAR(lake_chlorophyll_a(2.0f, 100.0f), 36.49065f, 1e-3f);
  EXPECT_NEAR(lake_secchi_depth(0.5f, 18.245325f), 0.8039315f, 1e-5f);
}

TEST_F(ReservoirQuality, NutrientsSettleInTheDaysWaterAndLeaveWithItsOutflowShare) {
  res_settling_season_first_month(res) = 6;
  res_settling_season_last_month(res) = 9;
  // Season rates: 0.021 x 10 ha x 10000 / 1.05e6 m3 keeps 0.998 of the P, 0.042 keeps 0.996 of the N.
  res_p_settling_rate(1, res) = 0.021f;
  res_n_settling_rate(1, res) = 0.042f;
  struct Pool {
    Array1<float>& stored;
    int slot;
    float start, in;
    const float& out;
    float kept;
  };
  const Pool pools[] = {{res_organic_n, 4, 100.0f, 5.0f, reservoir_organic_n_out, 0.996f},
                        {res_nitrate, 6, 200.0f, 10.0f, reservoir_nitrate_out, 0.996f},
                        {res_ammonium, 14, 10.0f, 1.0f, reservoir_ammonium_out, 0.996f},
                        {res_nitrite, 15, 5.0f, 0.5f, reservoir_nitrite_out, 0.996f},
                        {res_organic_p, 5, 20.0f, 2.0f, reservoir_organic_p_out, 0.998f},
                        {res_mineral_p, 7, 10.0f, 1.0f, reservoir_mineral_p_out, 0.998f}};
  for (int month : {6, 3}) {
    SCOPED_TRACE(month);
    current_month = month;  // month 3 lies outside: row 2, no settling
    for (const Pool& p : pools) {
      p.stored(res) = p.start;
      route_store(p.slot, inflow) = p.in;
    }
    simulate_reservoir_nutrients();
    for (const Pool& p : pools) {
      const float kept = month == 6 ? p.kept : 1.0f;
      const float mass = (p.start + p.in) * kept;  // released 1/21 of it
      EXPECT_NEAR(p.out, mass / 21.0f, 1e-4f) << p.slot;
      EXPECT_NEAR(p.stored(res) + p.out, mass, 1e-4f) << p.slot;
    }
  }
  // In the season: total P 32.934 kg in 1.05e6 m3 is 31.3657 mg/m3; chlorophyll-a 7.55888 mg/m3.
  current_month = 6;
  for (const Pool& p : pools) p.stored(res) = p.start;
  simulate_reservoir_nutrients();
  EXPECT_NEAR(reservoir_chlorophyll_a_out, 0.377944f, 1e-5f);
  EXPECT_NEAR(res_chlorophyll_a(res), 7.936826f - 0.377944f, 1e-4f);
  EXPECT_NEAR(res_secchi_depth(res), 2.439289f, 1e-5f);

  // A settling that outruns the day's water removes all; no water at all keeps nothing.
  res_p_settling_rate(1, res) = 1000.0f;
  simulate_reservoir_nutrients();
  EXPECT_EQ(res_organic_p(res), 0.0f);
  EXPECT_EQ(reservoir_mineral_p_out, 0.0f);
  EXPECT_GT(res_nitrate(res), 0.0f);
  new_day(0.5f, 0.0f);
  simulate_reservoir_nutrients();
  EXPECT_EQ(res_nitrate(res), 0.0f);
  EXPECT_EQ(res_secchi_depth(res), 0.0f);
  EXPECT_EQ(reservoir_nitrate_out, 0.0f);
}

// 10 m deep (1e6 m3 over 10 ha), no suspended sediment: all pesticide dissolved. 1000 mg flow in
// to 9000 mg in the water and 500 mg in a bed 0.03 m deep.
TEST_F(ReservoirQuality, PesticideThroughWaterAndBedClosesItsMass) {
  res_pesticide_partition_coefficient(res) = 0.0f;
  res_pesticide_reaction_rate(res) = 0.01f;
  res_pesticide_volatilization_rate(res) = 0.1f;
  res_pesticide_settling_velocity(res) = 1.0f;
  res_pesticide_resuspension_velocity(res) = 0.003f;
  res_pesticide_diffusion_velocity(res) = 0.001f;
  res_bed_pesticide_reaction_rate(res) = 0.05f;
  res_pesticide_burial_velocity(res) = 0.002f;
  auto start = [] {
    new_day(1.0e6f, 50000.0f);
    reservoir_soluble_pest_in = 1000.0f;
    res_pesticide_water(res) = 9000.0f;
    res_pesticide_bed(res) = 500.0f;
  };
  start();
  simulate_reservoir_pesticide();
  EXPECT_FLOAT_EQ(reservoir_pest_in, 1000.0f);
  EXPECT_FLOAT_EQ(reservoir_pest_reacted, 100.0f);
  EXPECT_FLOAT_EQ(reservoir_pest_volatilized, 99.0f);  // 0.1 x 9900 / 10
  EXPECT_FLOAT_EQ(reservoir_pest_settled, 0.0f);
  EXPECT_FLOAT_EQ(reservoir_pest_resuspended, 50.0f);  // 0.003 x 500 / 0.03
  // (450 / 0.8 / 0.03 - 9851 / 10) x 0.001 from the bed into the water.
  EXPECT_NEAR(reservoir_pest_diffused, 17.7649f, 1e-3f);
  EXPECT_NEAR(reservoir_soluble_pest_out, 493.4382f, 1e-2f);
  const float held = res_pesticide_water(res) + res_pesticide_bed(res);
  const float lost = reservoir_pest_reacted + reservoir_pest_volatilized + reservoir_bed_pest_decayed +
                     reservoir_pest_buried + reservoir_soluble_pest_out + reservoir_sorbed_pest_out;
  EXPECT_NEAR(held + lost, 10500.0f, 0.01f);
  EXPECT_NEAR(res_pesticide_water_concentration(res), res_pesticide_water(res) / 1.0e6f, 1e-9f);
  EXPECT_NEAR(res_pesticide_bed_concentration(res), res_pesticide_bed(res) / 3001.0f, 1e-5f);

  // A bed without depth: no resuspension, diffusion or burial, the bed only decays.
  start();
  res_active_bed_depth(res) = 0.0f;
  simulate_reservoir_pesticide();
  EXPECT_EQ(reservoir_pest_resuspended, 0.0f);
  EXPECT_EQ(reservoir_pest_buried, 0.0f);
  EXPECT_FLOAT_EQ(res_pesticide_bed(res), 475.0f);
  EXPECT_TRUE(std::isfinite(res_pesticide_water(res)));

  // Hardly any water: the inflow passes with the outflow, or settles when none leaves; the
  // stores stay.
  res_active_bed_depth(res) = 0.03f;
  start();
  reservoir_sorbed_pest_in = 20.0f;
  res_volume(res) = 0.5f;
  simulate_reservoir_pesticide();
  EXPECT_EQ(reservoir_soluble_pest_out, 1000.0f);
  EXPECT_EQ(reservoir_sorbed_pest_out, 20.0f);
  EXPECT_EQ(res_pesticide_water(res), 9000.0f);
  start();
  reservoir_sorbed_pest_in = 20.0f;
  new_day(0.5f, 0.0f);
  reservoir_soluble_pest_in = 1000.0f;
  reservoir_sorbed_pest_in = 20.0f;
  simulate_reservoir_pesticide();
  EXPECT_EQ(reservoir_pest_settled, 1020.0f);
  EXPECT_EQ(res_pesticide_bed(res), 1520.0f);
}

}  // namespace
}  // namespace velk
