// Pesticides on the land: a hand-worked day of leaching through three layers with runoff,
// lateral flow and sorbed loss, a season on one HRU in which every kilogram applied is found
// again, and the edge cases (wash-off, no solubility, no half-life, no flow, no sediment).
#include <cmath>

#include "management_fixture.hpp"

namespace velk::test {
namespace {

class PesticideFate : public ManagementFixture {
 protected:
  static constexpr int32_t hru = 2;  // 20 ha, layers of 10, 290 and 700 mm
  void SetUp() override {
    ManagementFixture::SetUp();
    current_hru = hru;
    hru_pesticide_flag(hru) = 1;
    pest_list_db_number(1) = 2;  // the watershed's first pesticide is record 2
    pest_db_list_index(2) = 1;
    pest_db_washoff_fraction(2) = 0.45f;
    pest_db_foliage_decay_factor(2) = std::exp(-0.693f / 5.0f);
    pest_db_soil_decay_factor(2) = std::exp(-0.693f / 55.0f);
    pest_db_solubility(2) = 33.0f;
    pest_db_application_efficiency(2) = 0.75f;
    pest_percolation_coef = 0.5f;
    const float partition[] = {0.5f, 0.2f, 0.1f};
    const float saturation[] = {5.0f, 60.0f, 140.0f};
    for (int32_t l = 1; l <= 3; ++l) {
      sol_pesticide_partition(1, hru, l) = partition[l - 1];
      sol_ul(l, hru) = saturation[l - 1];
    }
    enrichment_ratio = 1.5f;
  }
  // The day's water: percolation and lateral flow out of each layer and surface runoff (mm).
  static void water_day(float p1, float p2, float p3, float l1, float l2, float runoff) {
    const float perc[] = {p1, p2, p3};
    const float lat[] = {l1, l2, 0.0f};
    for (int32_t l = 1; l <= 3; ++l) {
      sol_percolation(l, hru) = perc[l - 1];
      sol_lateral_flow(l, hru) = lat[l - 1];
    }
    SURQ_GEN(hru) = runoff;
    pest_lateral_yield(1) = 0.0f;
    pest_leached_yield(1) = 0.0f;
    pest_hru_runoff_yield(1, hru) = 0.0f;
    pest_hru_sediment_yield(1, hru) = 0.0f;
  }
};

TEST_F(PesticideFate, LeachingDayByHand) {
  // Layer 1 holds 1 kg/ha (partition storage 1.3 x 10 x 0.5 + 5 = 11.5 mm), layer 2 0.2 kg/ha;
  // 5, 3 and 2 mm percolate, 1 and 0.5 mm flow sideways, 10 mm run off. Worked in double.
  sol_pesticide(1, hru, 1) = 1.0f;
  sol_pesticide(1, hru, 2) = 0.2f;
  water_day(5.0f, 3.0f, 2.0f, 1.0f, 0.5f, 10.0f);
  leach_pesticide();
  EXPECT_FLOAT_EQ(pest_hru_surface_partition_storage(1, hru), 11.5f);
  EXPECT_NEAR(pest_hru_runoff_yield(1, hru), 0.3577377f, 1e-6f);
  EXPECT_NEAR(pest_lateral_yield(1), 0.03780698f, 1e-7f);
  EXPECT_NEAR(pest_leached_yield(1), 1.051648e-4f, 1e-9f);
  EXPECT_NEAR(sol_pesticide(1, hru, 1), 0.2487507f, 1e-6f);
  EXPECT_NEAR(sol_pesticide(1, hru, 2), 0.5435053f, 1e-6f);
  EXPECT_NEAR(sol_pesticide(1, hru, 3), 0.01209404f, 1e-7f);
  // the runoff concentration is half the percolation concentration: 0.5 x 0.3577 / 5 per mm
  EXPECT_NEAR(pest_hru_runoff_yield(1, hru) / 10.0f, 0.5f * 0.3577377f / 5.0f, 1e-7f);
  // 2 t of sediment from 20 ha with enrichment 1.5: 0.001 x 2 x 100 x 0.5 x p / 11.5 x 1.5 / 20
  hru_sediment_yield(hru) = 2.0f;
  compute_sorbed_pesticide_loss(0);
  EXPECT_NEAR(pest_hru_sediment_yield(1, hru), 1.622287e-4f, 1e-9f);
  EXPECT_NEAR(sol_pesticide(1, hru, 1), 0.2485885f, 1e-6f);
  // the HRU's own enrichment ratio wins over the day's
  pest_hru_enrichment_ratio(1, hru) = 3.0f;
  const float p = sol_pesticide(1, hru, 1);
  compute_sorbed_pesticide_loss(0);
  EXPECT_NEAR(pest_hru_sediment_yield(1, hru), 0.001f * 2.0f * 100.0f * 0.5f * p / 11.5f * 3.0f / 20.0f, 1e-9f);
}

TEST_F(PesticideFate, ASeasonAccountsForEveryKilogramApplied) {
  // Sprayed on day 1 at LAI 2 and worked in on day 40; rain every fifth day, runoff and
  // sediment every tenth. Applied = foliage + soil + decayed + runoff + lateral + leached +
  // sediment, every day.
  hru_lai(hru) = 2.0f;
  hru_watershed_fraction(hru) = 0.25f;
  double applied = 0.0, left = 0.0;
  for (int day = 1; day <= 120; ++day) {
    if (day == 1 || day == 40) {
      mgt_pest_id = 2;
      mgt_pest_amount = 2.0f;
      mgt_pest_depth = day == 1 ? 0.0f : 50.0f;
      apply_pesticide();
      applied += 1.5;
    }
    const bool rain = day % 5 == 0;
    const bool storm = day % 10 == 0;
    water_day(rain ? 6.0f : 0.0f, rain ? 4.0f : 0.2f, rain ? 2.0f : 0.1f, rain ? 0.8f : 0.0f,
              rain ? 0.4f : 0.05f, storm ? 12.0f : 0.0f);
    if (rain) wash_off_pesticide();
    decay_pesticide();
    leach_pesticide();
    if (storm) {
      hru_sediment_yield(hru) = 3.0f;
      compute_sorbed_pesticide_loss(0);
    }
    left += static_cast<double>(pest_hru_runoff_yield(1, hru) + pest_hru_sediment_yield(1, hru) +
                                pest_lateral_yield(1) + pest_leached_yield(1));
    const double held = static_cast<double>(pest_hru_foliage(1, hru) + sol_pesticide(1, hru, 1) +
                                            sol_pesticide(1, hru, 2) + sol_pesticide(1, hru, 3));
    const double decayed = static_cast<double>(pest_basin_decayed(1)) / 0.25;
    EXPECT_NEAR(held + decayed + left, applied, 1e-5 * applied) << "day " << day;
  }
  EXPECT_GT(left, 0.01);
  EXPECT_GT(static_cast<double>(pest_basin_decayed(1)), 0.1);
  EXPECT_NEAR(static_cast<double>(pest_basin_applied(1)), 0.25 * applied, 1e-6);
}

TEST_F(PesticideFate, EdgeCases) {
  struct Case {
    const char* what;
    float solubility, soil_survival, runoff, sediment;
  };
  const Case cases[] = {
      {"no solubility: nothing dissolved moves, the sorbed part still leaves", 0.0f, 0.99f, 10.0f, 2.0f},
      {"no half-life: gone from foliage and soil in one day", 33.0f, 0.0f, 10.0f, 2.0f},
      {"no flow: nothing moves, decay still acts", 33.0f, 0.99f, 0.0f, 0.0f},
      {"runoff without sediment: no sorbed loss", 33.0f, 0.99f, 10.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    pest_db_solubility(2) = c.solubility;
    pest_db_soil_decay_factor(2) = c.soil_survival;
    if (c.soil_survival == 0.0f) pest_db_foliage_decay_factor(2) = 0.0f;
    pest_hru_foliage(1, hru) = 0.5f;
    sol_pesticide(1, hru, 1) = 1.0f;
    const bool flows = c.runoff > 0.0f;
    water_day(flows ? 5.0f : 0.0f, flows ? 3.0f : 0.0f, 0.0f, flows ? 1.0f : 0.0f, 0.0f, c.runoff);
    wash_off_pesticide();
    EXPECT_NEAR(sol_pesticide(1, hru, 1), 1.225f, 1e-6f);  // 0.45 of the foliage's 0.5
    EXPECT_NEAR(pest_hru_foliage(1, hru), 0.275f, 1e-6f);
    decay_pesticide();
    leach_pesticide();
    hru_sediment_yield(hru) = c.sediment;
    if (c.sediment > 0.0f) compute_sorbed_pesticide_loss(0);
    const float moved = pest_hru_runoff_yield(1, hru) + pest_lateral_yield(1) + sol_pesticide(1, hru, 2);
    if (c.solubility == 0.0f) {
      EXPECT_EQ(moved, 0.0f);
      EXPECT_GT(pest_hru_sediment_yield(1, hru), 0.0f);
    }
    if (c.soil_survival == 0.0f) {
      EXPECT_EQ(pest_hru_foliage(1, hru), 0.0f);
      EXPECT_EQ(sol_pesticide(1, hru, 1) + moved + pest_hru_sediment_yield(1, hru), 0.0f);
    }
    if (!flows) {
      EXPECT_EQ(moved, 0.0f);
      EXPECT_FLOAT_EQ(sol_pesticide(1, hru, 1), 1.225f * 0.99f);
    }
    if (flows && c.sediment == 0.0f) {
      EXPECT_GT(moved, 0.0f);
      EXPECT_EQ(pest_hru_sediment_yield(1, hru), 0.0f);
    }
  }
  // An HRU without pesticides is left alone.
  SetUp();
  hru_pesticide_flag(hru) = 0;
  pest_hru_foliage(1, hru) = 0.5f;
  wash_off_pesticide();
  decay_pesticide();
  EXPECT_EQ(pest_hru_foliage(1, hru), 0.5f);
}

}  // namespace
}  // namespace velk::test
