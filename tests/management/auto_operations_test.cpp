// Automatic irrigation and fertilisation: when each fires, how much the source and the caps let
// it apply, that the source gives what the HRU receives over its efficiency, and that the
// fertilizer applied is what the soil pools gain.
#include <cmath>

#include "management_fixture.hpp"

namespace velk::test {
namespace {

class AutoIrrigation : public ManagementFixture {
 protected:
  void SetUp() override {
    ManagementFixture::SetUp();
    // HRU 2 (20 ha) irrigates from the shallow aquifers of subbasin 1, whose HRUs of 10, 20 and
    // 30 ha hold 5, 2 and 1 mm: 1200 m3 in all
    current_hru = 2;
    hru_auto_irrigation_trigger(2) = 1;
    hru_auto_irrigation_threshold(2) = 0.9f;
    hru_auto_irrigation_source(2) = 3;
    hru_auto_irrigation_source_number(2) = 1;
    hru_auto_irrigation_efficiency(2) = 0.8f;
    hru_auto_irrigation_max_amount(2) = 25.4f;
    hru_auto_irrigation_runoff_ratio(2) = 0.25f;
    hru_water_stress_factor(2) = 0.85f;
    ProfileAWC(2) = 150.0f;
    sol_sw(2) = 100.0f;
    const float stored[] = {5.0f, 2.0f, 1.0f};
    for (int32_t i = 1; i <= 3; ++i) {
      SA_ST(i) = stored[i - 1];
      hru_deep_aquifer_storage(i) = stored[i - 1];
    }
  }
  // Water the aquifer source of HRU 2 holds (m3).
  static float held(const auto& storage) {
    float v = 0.0f;
    for (int32_t i = 1; i <= 3; ++i) v += storage(i) * 10.0f * hru_area_ha(i);
    return v;
  }
};

TEST_F(AutoIrrigation, FiresWhenItsTriggerCrossesTheThreshold) {
  struct Case {
    int32_t trigger;
    float threshold, stress, awc, water;
    bool fires;
  };
  const Case cases[] = {
      {1, 0.9f, 0.85f, 150.0f, 100.0f, true},   // stressed below the threshold
      {1, 0.9f, 0.9f, 150.0f, 100.0f, false},   // at the threshold
      {2, 30.0f, 1.0f, 120.0f, 85.0f, true},    // a deficit of 35 mm above 30
      {2, 30.0f, 0.1f, 120.0f, 90.0f, false},   // a deficit of exactly 30 mm
      {3, 0.9f, 0.1f, 150.0f, 0.0f, false},     // no such trigger
  };
  for (const Case& c : cases) {
    SetUp();
    hru_auto_irrigation_source(2) = 5;
    hru_auto_irrigation_trigger(2) = c.trigger;
    hru_auto_irrigation_threshold(2) = c.threshold;
    hru_water_stress_factor(2) = c.stress;
    ProfileAWC(2) = c.awc;
    sol_sw(2) = c.water;
    apply_auto_irrigation();
    // from outside the profile's capacity is available: the maximum of 25.4 mm, a quarter runs off
    EXPECT_FLOAT_EQ(hru_irrigation_applied(2), c.fires ? 19.05f : 0.0f) << c.trigger << " " << c.water;
    EXPECT_FLOAT_EQ(hru_irrigation_runoff(2), c.fires ? 6.35f : 0.0f);
    EXPECT_EQ(hru_irr_source_default(2), 5);  // the automatic source becomes the HRU's default
    EXPECT_EQ(hru_irr_source_number_default(2), 1);
    EXPECT_EQ(SA_ST(1), 5.0f);
  }
}

TEST_F(AutoIrrigation, TheSetUpMakesItsSourceTheHrusSourceAtOnce) {
  // an HRU whose management file names reach 2: the deep aquifer of subbasin 1 from now on, so
  // the land phase's condition (a default source above 2) holds from the next day
  hru_irr_source_default(2) = 1;
  hru_irr_source_number_default(2) = 2;
  schedule(2, {{.code = 10, .p1 = 2, .p2 = 4, .p4 = 25.0f, .p5 = 0.9f, .p6 = 0.0f, .p10 = 1.0f}});
  dispatch_management_operation();
  EXPECT_EQ(hru_irr_source_default(2), 4);
  EXPECT_EQ(hru_irr_source_number_default(2), 1);
  EXPECT_EQ(hru_auto_irrigation_trigger(2), 2);
  EXPECT_FLOAT_EQ(hru_auto_irrigation_max_amount(2), 25.4f);
  EXPECT_FLOAT_EQ(hru_auto_irrigation_efficiency(2), 0.9f);
}

TEST_F(AutoIrrigation, AquifersGiveTheDepthOverTheEfficiencyRunoffIncluded) {
  struct Case {
    int32_t source;
    float max_amount, depth;  // depth applied before the runoff share (mm)
  };
  // 1200 m3 at efficiency 0.8 allow 960 m3, 4.8 mm over HRU 2's 200 m3 per mm; a maximum of
  // 2 mm takes 400 / 0.8 = 500 m3, 5/12 of each aquifer
  for (const Case c : {Case{3, 25.4f, 4.8f}, Case{4, 25.4f, 4.8f}, Case{3, 2.0f, 2.0f}, Case{4, 2.0f, 2.0f}}) {
    SetUp();
    hru_auto_irrigation_source(2) = c.source;
    hru_auto_irrigation_max_amount(2) = c.max_amount;
    apply_auto_irrigation();
    const bool shallow = c.source == 3;
    const auto storage = [shallow](int32_t i) { return shallow ? SA_ST(i) : hru_deep_aquifer_storage(i); };
    const auto taken = [shallow](int32_t i) { return shallow ? SA_IRR(i) : hru_deep_irrigation_withdrawal(i); };
    const float share = c.depth * 200.0f / 0.8f / 1200.0f;
    const float stored[] = {5.0f, 2.0f, 1.0f};
    for (int32_t i = 1; i <= 3; ++i) {
      EXPECT_NEAR(taken(i), share * stored[i - 1], 2e-6f) << c.source << " " << i;
      EXPECT_NEAR(storage(i), (1.0f - share) * stored[i - 1], 2e-6f) << c.source << " " << i;
    }
    EXPECT_NEAR(hru_irrigation_applied(2), 0.75f * c.depth, 1e-6f);
    EXPECT_NEAR(hru_irrigation_runoff(2), 0.25f * c.depth, 1e-6f);
    EXPECT_EQ(shallow ? hru_deep_aquifer_storage(1) : SA_ST(1), 5.0f);
  }
}

TEST_F(AutoIrrigation, NothingIsTakenOrWrittenWithoutWater) {
  open_management_output();
  struct Case {
    int32_t source, number;
    float stored;
  };
  // empty aquifers; a subbasin that does not exist; a source the land phase does not serve
  for (const Case c : {Case{3, 1, 0.0f}, Case{4, 2, 5.0f}, Case{6, 1, 5.0f}}) {
    SetUp();
    for (int32_t i = 1; i <= 3; ++i) SA_ST(i) = hru_deep_aquifer_storage(i) = c.stored;
    hru_auto_irrigation_source(2) = c.source;
    hru_auto_irrigation_source_number(2) = c.number;
    apply_auto_irrigation();
    EXPECT_EQ(hru_irrigation_applied(2), 0.0f) << c.source;
    EXPECT_EQ(SA_IRR(1) + hru_deep_irrigation_withdrawal(1), 0.0f);
  }
  EXPECT_TRUE(management_lines().empty());
}

// A scheduled irrigation from outside and an automatic one from the aquifers on one day: the soil
// and the runoff get both, the sums count both.
TEST_F(AutoIrrigation, AScheduledAndAnAutomaticOneOnOneDayBothReachTheSoil) {
  hru_irrigation_source(2) = 5;
  hru_irrigation_source_number(2) = 0;
  hru_irrigation_efficiency(2) = 0.8f;
  hru_irr_amount(2) = 10.0f;
  hru_auto_irrigation_max_amount(2) = 3.0f;
  const float month_sum = hru_month_sums(22, 2);
  apply_scheduled_irrigation();
  hru_auto_irrigation_source(2) = 3;  // the schedule moved the default source; the rule is back
  apply_auto_irrigation();
  // 10 mm and 3 mm, a quarter of each running off (the automatic ratio serves both)
  EXPECT_NEAR(hru_irrigation_applied(2), 7.5f + 2.25f, 1e-5f);
  EXPECT_NEAR(hru_irrigation_runoff(2), 2.5f + 0.75f, 1e-5f);
  EXPECT_NEAR(hru_month_sums(22, 2) - month_sum, 9.75f, 1e-5f);
  // the aquifers gave 3 mm over 200 m3 a mm at 0.8: 750 m3 of their 1200
  EXPECT_NEAR(held(SA_ST), 450.0f, 1e-3f);
}

TEST_F(AutoIrrigation, AnEfficiencyOutsideZeroToOneCountsAsOne) {
  for (const float e : {0.0f, -0.5f, 1.5f}) {
    SetUp();
    hru_auto_irrigation_efficiency(2) = e;
    hru_auto_irrigation_max_amount(2) = 3.0f;
    apply_auto_irrigation();
    // 3 mm over 200 m3 per mm: 600 m3, half of what the aquifers hold
    EXPECT_NEAR(held(SA_ST), 600.0f, 1e-3f) << e;
    EXPECT_NEAR(SA_IRR(1), 2.5f, 1e-6f);
  }
}

TEST_F(AutoIrrigation, TheLineNamesTheAppliedDepthAndTheSource) {
  open_management_output();
  apply_auto_irrigation();
  const std::vector<std::string> lines = management_lines();
  ASSERT_EQ(lines.size(), 1u);
  const std::string& line = lines[0];
  EXPECT_EQ(line.substr(43, 15), "        AUTOIRR");
  EXPECT_EQ(line.substr(138, 10), "      3.60");  // column 9: 0.75 x 4.8 mm
  EXPECT_EQ(line.substr(218, 10), "         3");
  EXPECT_EQ(line.substr(238, 10), "         1");
}

TEST_F(AutoIrrigation, OverASeasonTheSourceLosesWhatTheHruGainsOverTheEfficiency) {
  // a dry season: the plant draws 4 mm a day and the deficit trigger refills the profile from
  // the deep aquifers, 10 mm at most a day
  hru_auto_irrigation_source(2) = 4;
  hru_auto_irrigation_trigger(2) = 2;
  hru_auto_irrigation_threshold(2) = 20.0f;
  hru_auto_irrigation_max_amount(2) = 10.0f;
  for (int32_t i = 1; i <= 3; ++i) hru_deep_aquifer_storage(i) = 100.0f;
  const float start = held(hru_deep_aquifer_storage);
  sol_sw(2) = 150.0f;
  double given = 0.0;     // m3 the aquifers gave
  double received = 0.0;  // m3 the HRU received, runoff included
  int irrigations = 0;
  for (int day = 1; day <= 120; ++day) {
    sol_sw(2) -= 4.0f;
    apply_auto_irrigation();
    if (hru_irrigation_applied(2) > 0.0f) ++irrigations;
    sol_sw(2) += hru_irrigation_applied(2);
    received += 200.0 * static_cast<double>(hru_irrigation_applied(2) + hru_irrigation_runoff(2));
    for (int32_t i = 1; i <= 3; ++i) {
      given += 10.0 * static_cast<double>(hru_area_ha(i) * hru_deep_irrigation_withdrawal(i));
      hru_deep_irrigation_withdrawal(i) = 0.0f;
    }
    hru_irrigation_applied(2) = hru_irrigation_runoff(2) = 0.0f;
  }
  EXPECT_GT(irrigations, 40);
  EXPECT_NEAR(given * 0.8, received, 1e-3 * received);
  EXPECT_NEAR(static_cast<double>(start - held(hru_deep_aquifer_storage)), given, 1e-3 * given);
  // the month sums count the applied depth (the skip years are over)
  EXPECT_NEAR(static_cast<double>(hru_month_sums(22, 2)) * 200.0, received * 0.75, 1e-3 * received);
}

class AutoFertilizer : public ManagementFixture {
 protected:
  void SetUp() override {
    ManagementFixture::SetUp();
    // HRU 3, a plant short of nitrogen; a fertilizer of 46 % mineral N, a quarter ammonium
    current_hru = 3;
    fert_db_mineral_nitrogen_fraction(2) = 0.46f;
    fert_db_ammonium_fraction(2) = 0.25f;
    fert_db_organic_nitrogen_fraction(2) = 0.02f;
    fert_db_mineral_phosphorus_fraction(2) = 0.1f;
    fert_db_organic_phosphorus_fraction(2) = 0.01f;
    fert_db_persistent_bacteria(2) = 10.0f;
    fert_db_less_persistent_bacteria(2) = 20.0f;
    fert_db_bacteria_solution_fraction(2) = 0.3f;
    manure_active_bacteria_fraction = 0.15f;
    hru_auto_fert_id(3) = 2;
    hru_auto_fert_method(3) = 0;
    hru_auto_fert_stress_threshold(3) = 0.9f;
    hru_auto_fert_max_application(3) = 250.0f;
    hru_auto_fert_max_year(3) = 350.0f;
    hru_auto_fert_surface_fraction(3) = 0.8f;
    hru_auto_fert_nitrogen_target(3) = 150.0f;
    hru_nitrogen_stress_factor(3) = 0.6f;
    hru_phosphorus_stress_factor(3) = 1.0f;
    hru_plant_n(3) = 60.0f;
    hru_watershed_fraction(3) = 0.5f;
    // 40 kg/ha of mineral N in the profile
    sol_no3(1, 3) = 5.0f;
    sol_no3(2, 3) = 20.0f;
    sol_ammonium(3, 3) = 15.0f;
    n_auto_fert_day = p_auto_fert_day = 0.0f;
    fert_no3_day = fert_nh3_day = fert_solp_day = 0.0f;
    for (float* total : {&basin_fert_n_applied, &basin_fert_p_applied, &basin_fert_mineral_p})
      *total = 0.0f;
  }
  // N and P in the soil pools of HRU 3 (carbon model 0).
  static float soil_n() {
    float n = 0.0f;
    for (int32_t l = 1; l <= 3; ++l)
      n += sol_no3(l, 3) + sol_ammonium(l, 3) + sol_fresh_organic_n(l, 3) + sol_active_organic_n(l, 3);
    return n;
  }
  static float soil_p() {
    float p = 0.0f;
    for (int32_t l = 1; l <= 3; ++l) p += sol_solp(l, 3) + sol_fop(l, 3) + sol_orgp(l, 3);
    return p;
  }
};

TEST_F(AutoFertilizer, TheTargetMethodAppliesWhatIsMissingAndThePoolsGainIt) {
  const float n0 = soil_n();
  const float p0 = soil_p();
  apply_auto_fertilizer();
  // 150 - 60 - 40 = 50 kg N/ha of mineral N: 50 / 0.46 = 108.6957 kg/ha of fertilizer
  const float mass = 50.0f / 0.46f;
  EXPECT_FLOAT_EQ(hru_auto_fert_year_amount(3), 50.0f);
  EXPECT_NEAR(fert_no3_day, 37.5f, 1e-4f);
  EXPECT_NEAR(fert_nh3_day, 12.5f, 1e-4f);
  EXPECT_NEAR(sol_no3(1, 3) - 5.0f, 0.8f * 37.5f, 1e-4f);
  EXPECT_NEAR(sol_no3(2, 3) - 20.0f, 0.2f * 37.5f, 1e-4f);
  EXPECT_NEAR(n_auto_fert_day, 0.48f * mass, 1e-4f);
  EXPECT_NEAR(p_auto_fert_day, 0.11f * mass, 1e-4f);
  EXPECT_NEAR(soil_n() - n0, n_auto_fert_day, 1e-4f);
  EXPECT_NEAR(soil_p() - p0, p_auto_fert_day, 1e-4f);
  EXPECT_NEAR(hru_year_auto_fertilizer_n(3), 0.48f * mass, 1e-4f);
  EXPECT_NEAR(hru_year_auto_fertilizer_p(3), 0.11f * mass, 1e-4f);
  // bacteria as in any application: 100 x 0.15 / 1000 of the mass carries 10 and 20 per unit,
  // all into the soil without leaves, 30 % in solution
  EXPECT_NEAR(hru_persistent_bacteria_solution(3), 0.045f * mass, 1e-4f);
  EXPECT_NEAR(hru_less_persistent_bacteria_sorbed(3), 0.21f * mass, 1e-4f);
  EXPECT_EQ(hru_persistent_bacteria_foliage(3), 0.0f);
  // the watershed totals, P included, weighted by the HRU's share of the watershed
  EXPECT_NEAR(basin_fert_n_applied, 0.5f * 0.48f * mass, 1e-4f);
  EXPECT_NEAR(basin_fert_p_applied, 0.5f * 0.11f * mass, 1e-4f);
  EXPECT_NEAR(basin_fert_mineral_p, 0.5f * 0.1f * mass, 1e-4f);
}

// An automatic and a scheduled application of the same mass of one manure give the plant and
// the soil the same bacteria.
TEST_F(AutoFertilizer, BringsTheBacteriaOfAScheduledApplication) {
  hru_lai(3) = 2.0f;  // leaves take a share
  apply_auto_fertilizer();
  HruArray1<float>* pools[] = {&hru_persistent_bacteria_foliage, &hru_less_persistent_bacteria_foliage,
                            &hru_persistent_bacteria_solution, &hru_persistent_bacteria_sorbed,
                            &hru_less_persistent_bacteria_solution, &hru_less_persistent_bacteria_sorbed};
  float automatic[6];
  for (int k = 0; k < 6; ++k) {
    automatic[k] = (*pools[k])(3);
    (*pools[k])(3) = 0.0f;
  }
  EXPECT_GT(automatic[0], 0.0f);
  mgt_fert_id = 2;
  mgt_fert_amount = 50.0f / 0.46f;
  mgt_fert_surface_fraction = 0.8f;
  apply_fertilizer();
  for (int k = 0; k < 6; ++k) EXPECT_FLOAT_EQ((*pools[k])(3), automatic[k]) << k;
}

TEST_F(AutoFertilizer, ApplicationAndYearlyCapsLimitTheNitrogen) {
  struct Case {
    int32_t method;
    float cap, year_so_far, heat_units, stress, mineral_n;
    float applied;  // mineral N applied (kg/ha)
  };
  const Case cases[] = {
      {0, 250.0f, 330.0f, 0.0f, 0.6f, 0.46f, 20.0f},   // 20 left below the yearly 350
      {0, 30.0f, 0.0f, 0.0f, 0.6f, 0.46f, 30.0f},      // the per-application cap
      {0, 250.0f, 350.0f, 0.0f, 0.6f, 0.46f, 0.0f},    // the year is full
      {1, 100.0f, 0.0f, 0.6f, 0.6f, 0.46f, 40.0f},     // the cap times the season still to come
      {1, 100.0f, 0.0f, 1.2f, 0.6f, 0.46f, 0.0f},      // past maturity
      {0, 250.0f, 0.0f, 0.0f, 0.95f, 0.46f, 0.0f},     // not stressed below the threshold
      {0, 250.0f, 0.0f, 0.0f, 0.6f, 0.00005f, 0.0f},   // no mineral N: nothing applied or counted
  };
  for (const Case& c : cases) {
    SetUp();
    hru_auto_fert_method(3) = c.method;
    hru_auto_fert_max_application(3) = c.cap;
    hru_auto_fert_year_amount(3) = c.year_so_far;
    phuacc(3) = c.heat_units;
    hru_nitrogen_stress_factor(3) = c.stress;
    fert_db_mineral_nitrogen_fraction(2) = c.mineral_n;
    apply_auto_fertilizer();
    EXPECT_NEAR(fert_no3_day + fert_nh3_day, c.applied, 1e-4f) << c.method << " " << c.cap;
    EXPECT_NEAR(hru_auto_fert_year_amount(3), c.year_so_far + c.applied, 1e-4f);
    EXPECT_NEAR(n_auto_fert_day, c.applied > 0.0f ? c.applied * 0.48f / 0.46f : 0.0f, 1e-4f);
  }
}

TEST_F(AutoFertilizer, AStressedPlantGetsMineralPAtASeventhOfTheMineralN) {
  hru_phosphorus_stress_factor(3) = 0.75f;
  apply_auto_fertilizer();
  // 108.6957 kg/ha x 0.46 / 7 = 50 / 7
  EXPECT_NEAR(fert_solp_day, 50.0f / 7.0f, 1e-4f);
  EXPECT_NEAR(sol_solp(1, 3), 0.8f * 50.0f / 7.0f, 1e-4f);
}

}  // namespace
}  // namespace velk::test
