// Continuous fertilizer and pesticide: set up by their operations, run by the land phase's daily
// call until the period ends, applying on the first day and then every interval, into layer 1.
#include <vector>

#include "management_fixture.hpp"

namespace velk::test {
namespace {

class Continuous : public ManagementFixture {
 protected:
  void SetUp() override {
    ManagementFixture::SetUp();
    open_management_output();
    current_hru = 2;
    hru_watershed_fraction(2) = 0.25f;
    fert_db_mineral_nitrogen_fraction(2) = 0.2f;
    fert_db_ammonium_fraction(2) = 0.5f;
    fert_db_organic_nitrogen_fraction(2) = 0.1f;
    fert_db_mineral_phosphorus_fraction(2) = 0.04f;
    fert_db_organic_phosphorus_fraction(2) = 0.02f;
    pest_db_list_index(2) = 1;
    pest_db_application_efficiency(2) = 0.8f;
    basin_fert_n_applied = basin_fert_ammonia = 0.0f;
    n_total_ = 0.0f;
  }
  // Runs the operation of slot 1 of HRU 2's schedule, then the land phase's daily calls while
  // the period lasts (at most 50 days); returns the days of each call that wrote a line.
  std::vector<int> run_period(const Op& op) {
    schedule(2, {op});
    dispatch_management_operation();
    auto& flag = op.code == 14 ? hru_cont_fert_flag : hru_cont_pest_flag;
    auto& counter = op.code == 14 ? hru_cont_fert_day_counter : hru_cont_pest_day_counter;
    std::vector<int> applied;
    calls_ = 0;
    for (int day = 1; day <= 50 && flag(2) == 1; ++day) {
      ++counter(2);
      const std::size_t before = management_lines().size();
      if (op.code == 14) {
        n_cont_fert_day = p_cont_fert_day = 0.0f;
        apply_continuous_fertilizer();
        n_total_ += n_cont_fert_day;
      } else {
        apply_continuous_pesticide();
      }
      ++calls_;
      if (management_lines().size() > before) applied.push_back(day);
    }
    return applied;
  }
  int calls_ = 0;
  float n_total_ = 0.0f;
};

using Days = std::vector<int>;

TEST_F(Continuous, FertilizerRunsOnePeriodLessOneDayAndAppliesEveryInterval) {
  // 10 days, every 3 days, 50 kg/ha of record 2
  const Days days = run_period({.code = 14, .p1 = 10, .p2 = 2, .p3 = 3, .p4 = 50.0f});
  EXPECT_EQ(days, (Days{1, 4, 7}));
  EXPECT_EQ(calls_, 9);
  EXPECT_EQ(hru_cont_fert_flag(2), 0);
  EXPECT_EQ(hru_cont_fert_day_counter(2), 0);
  // three applications of 50 kg/ha, all in layer 1: 5 kg nitrate, 5 ammonium, 5 organic N,
  // 2 mineral P and 1 organic P each
  EXPECT_NEAR(sol_no3(1, 2), 15.0f, 1e-5f);
  EXPECT_NEAR(sol_ammonium(1, 2), 15.0f, 1e-5f);
  EXPECT_NEAR(sol_fresh_organic_n(1, 2), 15.0f, 1e-5f);
  EXPECT_NEAR(sol_solp(1, 2), 6.0f, 1e-5f);
  EXPECT_NEAR(sol_fop(1, 2), 3.0f, 1e-5f);
  EXPECT_EQ(sol_no3(2, 2) + sol_ammonium(2, 2) + sol_solp(2, 2), 0.0f);
  EXPECT_NEAR(n_total_, 45.0f, 1e-5f);
  EXPECT_NEAR(hru_year_continuous_fertilizer_n(2), 45.0f, 1e-5f);
  EXPECT_NEAR(hru_year_continuous_fertilizer_p(2), 9.0f, 1e-5f);
  EXPECT_NEAR(basin_fert_n_applied, 0.25f * 45.0f, 1e-5f);
  EXPECT_NEAR(basin_fert_ammonia, 0.25f * 15.0f, 1e-5f);
  EXPECT_EQ(labels(), (std::vector<std::string>{"CONT FERT", "CONT FERT", "CONT FERT"}));
}

TEST_F(Continuous, PesticideRunsEveryDayOfItsPeriodAndAppliesEveryInterval) {
  hru_lai(2) = 2.0f;  // the canopy catches 0.7852661 of a spray
  const Days days = run_period({.code = 15, .p1 = 2, .p2 = 10, .p3 = 3, .p4 = 1.5f});
  EXPECT_EQ(days, (Days{1, 4, 7, 10}));
  EXPECT_EQ(calls_, 10);
  EXPECT_EQ(hru_cont_pest_flag(2), 0);
  EXPECT_EQ(hru_pesticide_flag(2), 1);
  const float applied = 4.0f * 0.8f * 1.5f;
  EXPECT_NEAR(pest_hru_foliage(1, 2), 0.7852661f * applied, 1e-5f);
  EXPECT_NEAR(sol_pesticide(1, 2, 1), (1.0f - 0.7852661f) * applied, 1e-5f);
  EXPECT_NEAR(pest_basin_applied(1), 0.25f * applied, 1e-5f);
}

TEST_F(Continuous, AShortPeriodEndsAndAnIntervalBelowOneAppliesDaily) {
  struct Case {
    Op op;
    Days days;
  };
  const Case cases[] = {
      {{.code = 14, .p1 = 1, .p2 = 2, .p3 = 3, .p4 = 10.0f}, {1}},           // a period of 1 day
      {{.code = 14, .p1 = 0, .p2 = 2, .p3 = 3, .p4 = 10.0f}, {1}},           // or of none
      {{.code = 15, .p1 = 2, .p2 = 0, .p3 = 3, .p4 = 1.0f}, {1}},
      {{.code = 14, .p1 = 5, .p2 = 2, .p3 = 0, .p4 = 10.0f}, {1, 2, 3, 4}},  // interval 0
      {{.code = 15, .p1 = 2, .p2 = 4, .p3 = -1, .p4 = 1.0f}, {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    SetUp();
    EXPECT_EQ(run_period(c.op), c.days) << c.op.code << " " << c.op.p1 << " " << c.op.p3;
  }
}

TEST_F(Continuous, AnAmountOfZeroChangesNoPoolButWritesItsLine) {
  fert_db_persistent_bacteria(2) = 1000.0f;
  manure_active_bacteria_fraction = 1.0f;
  const Days days = run_period({.code = 14, .p1 = 4, .p2 = 2, .p3 = 5, .p4 = 0.0f});
  EXPECT_EQ(days, (Days{1}));
  EXPECT_EQ(sol_no3(1, 2) + sol_fop(1, 2) + hru_persistent_bacteria_solution(2), 0.0f);
  EXPECT_EQ(n_total_, 0.0f);
}

TEST_F(Continuous, CarbonModelTwoSplitsTheOrganicMatterIntoLitterPools) {
  // 1 % mineral and 2 % organic N: metabolic share 0.85 - 0.018 x 0.06125 / 0.03001 = 0.813,
  // bounded to 0.7; carbon 0.35 of the mass
  carbon_model = 2;
  fert_db_mineral_nitrogen_fraction(2) = 0.01f;
  fert_db_organic_nitrogen_fraction(2) = 0.02f;
  run_period({.code = 14, .p1 = 2, .p2 = 2, .p3 = 1, .p4 = 100.0f});
  EXPECT_NEAR(sol_LM(1, 2), 70.0f, 1e-4f);
  EXPECT_NEAR(sol_LS(1, 2), 30.0f, 1e-4f);
  EXPECT_NEAR(sol_LMC(1, 2), 24.5f, 1e-4f);
  EXPECT_NEAR(sol_LSC(1, 2), 10.5f, 1e-4f);
  EXPECT_NEAR(sol_structural_litter_lignin_carbon(1, 2), 0.175f * 10.5f, 1e-5f);
  EXPECT_NEAR(sol_structural_litter_nonlignin_carbon(1, 2), 0.825f * 10.5f, 1e-5f);
  EXPECT_NEAR(sol_structural_litter_lignin(1, 2), 0.175f * 30.0f, 1e-4f);
  EXPECT_NEAR(sol_LMN(1, 2), 1.4f, 1e-5f);
  EXPECT_NEAR(sol_LSN(1, 2), 0.6f, 1e-5f);
  EXPECT_NEAR(sol_fresh_organic_n(1, 2), 2.0f, 1e-5f);
  EXPECT_NEAR(sol_fop(1, 2), 2.0f, 1e-5f);
  EXPECT_EQ(sol_LM(2, 2), 0.0f);
}

}  // namespace
}  // namespace velk::test
