// Bacteria on the land: a hand-worked day of wash-off, die-off, runoff, sediment and percolation
// for both groups, the edge cases of each step, and a year on one HRU whose losses close the
// balance of its pools.
#include <cmath>

#include "management_fixture.hpp"

namespace velk::test {
namespace {

class LandBacteria : public ManagementFixture {
 protected:
  void SetUp() override {
    ManagementFixture::SetUp();
    current_hru = 2;  // 20 ha; top layer 10 mm at 1.3 Mg/m3
    bactp_washoff_fraction = 0.5f;
    bactlp_washoff_fraction = 0.4f;
    bactp_foliage_net_decay = 0.1f;
    bactlp_foliage_net_decay = 0.2f;
    bactp_soluble_net_decay = 0.05f;
    bactlp_soluble_net_decay = 0.1f;
    bactp_sorbed_net_decay = 0.02f;
    bactlp_sorbed_net_decay = 0.04f;
    bact_temperature_factor = 1.07f;
    bactp_min_level = 1.0f;
    bactlp_min_level = 2.0f;
    bact_partition_coef = 175.0f;
    bact_percolation_coef = 10.0f;
    sol_soil_mass(1, 2) = 130000.0f;
    hru_watershed_fraction(2) = 0.5f;
    set_pools(1000.0f, 2000.0f, 4000.0f, 500.0f, 1000.0f, 3000.0f);
    for (float* sum : {&basin_bactp_runoff, &basin_bactlp_runoff, &basin_bactp_sediment,
                       &basin_bactlp_sediment, &basin_bactp_incorporated, &basin_bactlp_incorporated,
                       &basin_bactp_die_grow_runoff, &basin_bactlp_die_grow_runoff,
                       &basin_bactp_die_grow_sediment, &basin_bactlp_die_grow_sediment})
      *sum = 0.0f;
    // a rainy day at 20 deg C with runoff, erosion and percolation
    set_day(10.0f, 20.0f, 5.0f, 4.0f, 1.5f, 13.0f);
  }
  static void set_pools(float pf, float ps, float pb, float lf, float ls, float lb) {
    hru_persistent_bacteria_foliage(2) = pf;
    hru_persistent_bacteria_solution(2) = ps;
    hru_persistent_bacteria_sorbed(2) = pb;
    hru_less_persistent_bacteria_foliage(2) = lf;
    hru_less_persistent_bacteria_solution(2) = ls;
    hru_less_persistent_bacteria_sorbed(2) = lb;
  }
  static void set_day(float rain, float temperature, float runoff, float sediment, float enrichment,
                      float percolation) {
    precip_day = rain;
    TMP_AV(2) = temperature;
    SURQ_GEN(2) = runoff;
    hru_sediment_yield(2) = sediment;
    enrichment_ratio = enrichment;
    sol_percolation(1, 2) = percolation;
  }
  static float persistent_pools() {
    return hru_persistent_bacteria_foliage(2) + hru_persistent_bacteria_solution(2) +
           hru_persistent_bacteria_sorbed(2);
  }
  static float less_persistent_pools() {
    return hru_less_persistent_bacteria_foliage(2) + hru_less_persistent_bacteria_solution(2) +
           hru_less_persistent_bacteria_sorbed(2);
  }
};

TEST_F(LandBacteria, AHandWorkedDayOfBothGroups) {
  simulate_land_bacteria();
  // persistent: 500 washed off the foliage, which then keeps exp(-0.1) x 500 - 1; the solution
  // keeps exp(-0.05) x 2500 - 1 = 2377.0736, the sorbed exp(-0.02) x 4000 - 1 = 3919.7947; runoff
  // 5 / (175 x 13) of the solution, sediment 1.5e-4 x 4 / 20 / 0.013 of the sorbed, percolation
  // 13 / (130 x 10) of what the runoff left
  EXPECT_NEAR(hru_persistent_bacteria_foliage(2), 451.4187f, 1e-3f);
  EXPECT_NEAR(bactp_runoff_day, 5.22434f, 1e-4f);
  EXPECT_NEAR(bactp_sediment_day, 9.04568f, 1e-4f);
  EXPECT_NEAR(bactp_incorporated_day, 23.71849f, 1e-3f);
  EXPECT_NEAR(hru_persistent_bacteria_solution(2), 2348.1307f, 1e-2f);
  EXPECT_NEAR(hru_persistent_bacteria_sorbed(2), 3910.7490f, 1e-2f);
  // less persistent: 200 washed off, the same steps with their own rates and minimum 2
  EXPECT_NEAR(hru_less_persistent_bacteria_foliage(2), 243.6192f, 1e-3f);
  EXPECT_NEAR(bactlp_runoff_day, 2.38199f, 1e-4f);
  EXPECT_NEAR(bactlp_sediment_day, 6.64700f, 1e-4f);
  EXPECT_NEAR(hru_less_persistent_bacteria_solution(2), 1070.6087f, 1e-2f);
  EXPECT_NEAR(hru_less_persistent_bacteria_sorbed(2), 2873.7213f, 1e-2f);
  // watershed sums, half the HRU's: the die-off of the soil pools only, before any loss
  EXPECT_NEAR(basin_bactp_die_grow_runoff, 0.5f * 122.9264f, 1e-2f);
  EXPECT_NEAR(basin_bactp_die_grow_sediment, 0.5f * 80.2053f, 1e-2f);
  EXPECT_NEAR(basin_bactlp_die_grow_runoff, 0.5f * 116.1951f, 1e-2f);
  EXPECT_NEAR(basin_bactlp_die_grow_sediment, 0.5f * 119.6317f, 1e-2f);
  EXPECT_NEAR(basin_bactp_runoff, 0.5f * 5.22434f, 1e-4f);
  EXPECT_NEAR(basin_bactlp_incorporated, 0.5f * 10.81423f, 1e-3f);
}

TEST_F(LandBacteria, EachStepActsOnlyOnItsDays) {
  struct Case {
    const char* what;
    float rain, temperature, runoff, sediment, enrichment, percolation;
  };
  const Case cases[] = {
      {"no rain, runoff, erosion or percolation: wash-off and die-off only", 0, 20, 0, 0, 0, 0},
      {"a frozen day: the foliage keeps its bacteria", 0, 0, 0, 0, 0, 0},
      {"no enrichment: nothing leaves with the sediment", 10, 20, 5, 4, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    set_day(c.rain, c.temperature, c.runoff, c.sediment, c.enrichment, c.percolation);
    simulate_land_bacteria();
    EXPECT_EQ(bactp_sediment_day + bactlp_sediment_day, 0.0f);
    EXPECT_EQ(bactp_incorporated_day, 0.0f);
    EXPECT_EQ(bactp_runoff_day > 0.0f, c.runoff > 0.0f);
    if (c.temperature <= 0.0f) {
      EXPECT_EQ(hru_persistent_bacteria_foliage(2), 1000.0f);
      EXPECT_EQ(hru_less_persistent_bacteria_foliage(2), 500.0f);
    } else if (c.rain == 0.0f) {
      EXPECT_NEAR(hru_persistent_bacteria_foliage(2), 1000.0f * std::exp(-0.1f) - 1.0f, 1e-3f);
    }
  }
  // a pool that falls below its minimum after die-off is gone at once
  SetUp();
  set_pools(1.5f, 1.5f, 1.5f, 0.0f, 0.0f, 0.0f);
  set_day(0, 20, 0, 0, 0, 0);
  simulate_land_bacteria();
  EXPECT_EQ(persistent_pools(), 0.0f);
}

TEST_F(LandBacteria, OverAYearTheLossesCloseTheBalanceOfBothGroups) {
  // manure on a bare soil (nothing caught by the canopy) twice a year; the less persistent
  // group grows in solution; every third day rains with runoff and erosion
  set_pools(0.0f, 5.0e5f, 8.0e5f, 0.0f, 2.0e5f, 3.0e5f);
  bactlp_soluble_net_decay = -0.01f;
  fert_db_persistent_bacteria(1) = 1.0e6f;
  fert_db_less_persistent_bacteria(1) = 4.0e5f;
  fert_db_bacteria_solution_fraction(1) = 0.4f;
  manure_active_bacteria_fraction = 0.8f;
  hru_lai(2) = 0.0f;
  double start_p = static_cast<double>(persistent_pools()), start_lp = static_cast<double>(less_persistent_pools());
  double added_p = 0.0, added_lp = 0.0;
  double out_p = 0.0, out_lp = 0.0;  // runoff, sediment and percolation from the day values
  for (int day = 1; day <= 365; ++day) {
    if (day == 100 || day == 250) {
      const double p0 = static_cast<double>(persistent_pools()), lp0 = static_cast<double>(less_persistent_pools());
      add_fertilizer_bacteria(2, 1, 2000.0f);
      added_p += static_cast<double>(persistent_pools()) - p0;
      added_lp += static_cast<double>(less_persistent_pools()) - lp0;
    }
    const bool rain = day % 3 == 0;
    set_day(rain ? 12.0f : 0.0f, 5.0f + 15.0f * std::sin(static_cast<float>(day) / 58.0f), rain ? 4.0f : 0.0f,
            rain ? 6.0f : 0.0f, rain ? 1.2f : 0.0f, rain ? 6.0f : 0.5f);
    simulate_land_bacteria();
    out_p += static_cast<double>(bactp_runoff_day) + static_cast<double>(bactp_sediment_day) + static_cast<double>(bactp_incorporated_day);
    out_lp += static_cast<double>(bactlp_runoff_day) + static_cast<double>(bactlp_sediment_day) + static_cast<double>(bactlp_incorporated_day);
  }
  // 100 x 0.8 x 2000 / 1000 x 1e6 persistent bacteria each time
  EXPECT_NEAR(added_p, 2 * 1.6e8, 1e3);
  // the watershed sums hold half of the HRU's day values
  const double sums_p = 2.0 * static_cast<double>(basin_bactp_runoff + basin_bactp_sediment + basin_bactp_incorporated);
  EXPECT_NEAR(sums_p, out_p, 1e-4 * out_p);
  const double died_p = 2.0 * static_cast<double>(basin_bactp_die_grow_runoff + basin_bactp_die_grow_sediment);
  const double died_lp = 2.0 * static_cast<double>(basin_bactlp_die_grow_runoff + basin_bactlp_die_grow_sediment);
  EXPECT_GT(out_p, 0.0);
  EXPECT_GT(died_p, 0.0);
  EXPECT_NEAR(start_p + added_p, static_cast<double>(persistent_pools()) + out_p + died_p, 1e-4 * (start_p + added_p));
  EXPECT_NEAR(start_lp + added_lp, static_cast<double>(less_persistent_pools()) + out_lp + died_lp, 1e-4 * (start_lp + added_lp));
}

}  // namespace
}  // namespace velk::test
