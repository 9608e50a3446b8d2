// Tillage and biological mixing of the soil layers: every pool keeps its profile total, every
// content its mass-weighted mean; the mixing depth and efficiency as the implement, the residue
// limit and the biological rule give them; the roughness, bacteria and tillage factor they change.
#include <vector>

#include "management_fixture.hpp"

namespace velk::test {
namespace {

// Builds a three-layer soil in the shared model arrays, runs mix_soil_layers on HRU 1 and compares
// the profile before and after. The fixture sets one implement and a known profile; each test then
// changes what its case needs, calls the mixing and reads the same arrays back. Conservation is
// checked through two lists: pools in kg/ha are summed plainly, contents in percent are weighted
// with the soil mass. A biological efficiency of 0 selects tillage by the implement, a positive
// one biological mixing. State carries over between calls within a test, so a loop must reset
// whatever its expected values start from.
class Mixing : public ManagementFixture {
 protected:
  void SetUp() override {
    ManagementFixture::SetUp();
    till_db_mixing_depth(1) = 100.0f;
    till_db_mixing_efficiency(1) = 0.5f;
    till_db_random_roughness(1) = 20.0f;
    mgt_till_id = 1;
    int v = 0;
    // Pool v gets v x l + 1 in layer l (the third pool 4, 7, 10), so no two pools share a profile
    // and a mix-up between them shows in the totals.
    for (Array2<float>* a : amounts()) {
      ++v;
      for (int32_t l = 1; l <= 3; ++l) (*a)(l, 1) = static_cast<float>(v * l) + 1.0f;
    }
    for (int32_t l = 1; l <= 3; ++l) {
      // Must follow the general fill, which has already written nitrate as the first pool; the
      // worked values need 10, 20, 30.
      sol_no3(l, 1) = 10.0f * static_cast<float>(l);
      // Pesticide is indexed with the layer last, unlike the pools, so it stays out of amounts()
      // and is summed separately.
      sol_pesticide(1, 1, l) = 0.1f * static_cast<float>(l);
      sol_clay(l, 1) = 10.0f + 20.0f * static_cast<float>(l - 1);
      sol_silt(l, 1) = 40.0f - 5.0f * static_cast<float>(l);
      // The remainder, so that the three fractions add up to 100 %: 10 + 35 + 55 in layer 1.
      sol_sand(l, 1) = 100.0f - sol_clay(l, 1) - sol_silt(l, 1);
      sol_organic_carbon(l, 1) = 2.0f / static_cast<float>(l);
      sol_organic_nitrogen_percent(l, 1) = 0.2f / static_cast<float>(l);
    }
  }
  static std::vector<Array2<float>*> amounts() {
    return {&sol_no3, &sol_stable_organic_n, &sol_ammonium, &sol_solp, &sol_orgp, &sol_active_organic_n,
            &sol_actp, &sol_fresh_organic_n, &sol_fop, &sol_stap, &sol_rsd, &sol_manure_carbon,
            &sol_manure_nitrogen, &sol_manure_phosphorus, &sol_LSC, &sol_structural_litter_lignin_carbon,
            &sol_structural_litter_nonlignin_carbon, &sol_LMC, &sol_LM, &sol_structural_litter_lignin,
            &sol_LS, &sol_LSN, &sol_LMN, &sol_BMN, &sol_HSN, &sol_HPN};
  }
  static std::vector<Array2<float>*> contents() {
    return {&sol_organic_carbon, &sol_organic_nitrogen_percent, &sol_clay, &sol_silt, &sol_sand};
  }
  // Soil of layer l of HRU 1 (kg/ha).
  static float soil_mass(int32_t l) {
    const float top = l > 1 ? sol_depth(l - 1, 1) : 0.0f;
    // Thickness in m times 10,000,000 kg/ha per metre at density 1, less the rock share: 10 mm at
    // a density of 1.3 without rock give 130,000 kg/ha.
    return (sol_depth(l, 1) - top) / 1000.0f * 10000000.0f * sol_bulk_density(l, 1) *
           (1.0f - sol_rock_fragments(l, 1) / 100.0f);
  }
  static double total(const Array2<float>& a) {
    double s = 0.0;
    for (int32_t l = 1; l <= 3; ++l) s += static_cast<double>(a(l, 1));
    return s;
  }
  static double weighted(const Array2<float>& a) {
    double s = 0.0;
    // Mixing leaves the layer masses as they are, so an unchanged sum means an unchanged
    // mass-weighted mean.
    for (int32_t l = 1; l <= 3; ++l) s += static_cast<double>(a(l, 1)) * static_cast<double>(soil_mass(l));
    return s;
  }
};

TEST_F(Mixing, EveryPoolKeepsItsProfileTotalAndEveryContentItsMean) {
  struct Case {
    const char* what;
    float depth, efficiency, biological;
  };
  carbon_model = 2;
  sol_rock_fragments(2, 1) = 5.0f;
  sol_rock_fragments(3, 1) = 10.0f;
  // The cases run one after another on the same soil; each takes its own totals first, so the
  // profile left by the case before does no harm.
  for (const Case c : {Case{"tillage to 100 mm", 100.0f, 0.5f, 0.0f}, Case{"shallow tillage", 5.0f, 0.9f, 0.0f},
                       Case{"whole profile", 2000.0f, 1.0f, 0.0f}, Case{"biological", 0.0f, 0.0f, 0.2f}}) {
    till_db_mixing_depth(1) = c.depth;
    till_db_mixing_efficiency(1) = c.efficiency;
    std::vector<double> before, mean_before;
    for (Array2<float>* a : amounts()) before.push_back(total(*a));
    for (Array2<float>* a : contents()) mean_before.push_back(weighted(*a));
    const float pesticide = sol_pesticide(1, 1, 1) + sol_pesticide(1, 1, 2) + sol_pesticide(1, 1, 3);
    const float layer3 = sol_no3(3, 1);
    mix_soil_layers(1, c.biological);
    const auto pools = amounts();
    for (std::size_t k = 0; k < pools.size(); ++k) {
      EXPECT_NEAR(total(*pools[k]), before[k], 1e-5 * before[k]) << c.what << " " << pools[k]->name();
    }
    const auto shares = contents();
    for (std::size_t k = 0; k < shares.size(); ++k) {
      EXPECT_NEAR(weighted(*shares[k]), mean_before[k], 1e-5 * mean_before[k]) << c.what << " " << shares[k]->name();
    }
    EXPECT_NEAR(sol_pesticide(1, 1, 1) + sol_pesticide(1, 1, 2) + sol_pesticide(1, 1, 3), pesticide, 1e-6f);
    // Neither of these mixings reaches layer 3, so its nitrate must be exactly the old value, not
    // just close to it.
    if (c.depth == 100.0f || c.biological > 0.0f) {
      EXPECT_EQ(sol_no3(3, 1), layer3) << c.what;
    }
  }
}

TEST_F(Mixing, LayersGiveTheirShareDownToTheMixingDepth) {
  // 100 mm at 0.5: layer 1 (130 t of soil) gives half, layer 2 (4060 t) 0.5 x 90 / 290 of its
  // soil, layer 3 nothing; the pooled 8.1034 kg/ha of nitrate go back by the soil given
  mix_soil_layers(1, 0.0f);
  // Layer 1 keeps 5 and gets back 8.1034 x 65 / 695 = 0.757876, as it gave 65 t of the 695 t of
  // mixed soil.
  EXPECT_NEAR(sol_no3(1, 1), 5.757876f, 1e-5f);
  EXPECT_NEAR(sol_no3(2, 1), 24.242124f, 1e-4f);
  EXPECT_EQ(sol_no3(3, 1), 30.0f);
  // The mixed soil has (65 x 10 + 630 x 30) / 695 = 28.1295 % clay; layer 1 is half old, half
  // mixed: 5 + 14.0647.
  EXPECT_NEAR(sol_clay(1, 1), 19.064748f, 1e-4f);
  EXPECT_NEAR(sol_clay(2, 1), 29.709749f, 1e-4f);
  EXPECT_EQ(sol_clay(3, 1), 50.0f);
}

TEST_F(Mixing, ShallowTillageMixesTo11MillimetresAndTenMillimetresStayInLayer1) {
  struct Case {
    float depth;
    bool layer2_changes;
  };
  // A depth of 5 mm acts like 11 mm and so reaches layer 2, while exactly 10 mm does not.
  for (const Case c : {Case{10.0f, false}, Case{5.0f, true}, Case{11.0f, true}}) {
    SetUp();
    till_db_mixing_depth(1) = c.depth;
    mix_soil_layers(1, 0.0f);
    if (c.layer2_changes) {
      // 0.5 x 1 / 290 of layer 2 is mixed with half of layer 1
      const float m1 = 65000.0f, m2 = 0.5f * 4060000.0f / 290.0f;
      const float pooled = 5.0f + 20.0f * m2 / 4060000.0f;
      // With m2 = 7000 the pool holds 5.0345 kg/ha and layer 1 ends at 5 + 5.0345 x 65 / 72 =
      // 9.5450.
      EXPECT_NEAR(sol_no3(1, 1), 5.0f + pooled * m1 / (m1 + m2), 1e-4f) << c.depth;
    } else {
      EXPECT_NEAR(sol_no3(1, 1), 10.0f, 1e-5f) << c.depth;
      EXPECT_EQ(sol_no3(2, 1), 20.0f) << c.depth;
    }
  }
}

TEST_F(Mixing, TillageLeavesTheConservationResidueButBiologicalMixingIsNotLimited) {
  struct Case {
    float residue, biological, used;
  };
  hru_min_surface_residue(1) = 500.0f;
  till_db_mixing_efficiency(1) = 0.9f;
  // With 500 kg/ha to be left, 1000 of residue allow 1 - 500 / 1000 = 0.5 instead of 0.9; at 400
  // or no residue the efficiency stops at the floor of 0.05.
  for (const Case c : {Case{1000.0f, 0.0f, 0.5f}, Case{400.0f, 0.0f, 0.05f}, Case{0.0f, 0.0f, 0.05f},
                       Case{400.0f, 0.2f, 0.2f}}) {
    // MIXEF adds up over the calls, so it has to start from 0 to show one call's efficiency.
    MIXEF(1) = 0.0f;
    sol_rsd(1, 1) = c.residue;
    mix_soil_layers(1, c.biological);
    EXPECT_NEAR(MIXEF(1), c.used, 1e-6f) << c.residue << " " << c.biological;
  }
  year_index = 1;  // a skip year adds nothing
  mix_soil_layers(1, 0.0f);
  EXPECT_NEAR(MIXEF(1), 0.2f, 1e-6f);
}

TEST_F(Mixing, OnlyATillageRenewsTheSurfaceRoughness) {
  hru_random_roughness(1) = 7.0f;
  hru_rain_since_tillage(1) = 30.0f;
  hru_energy_since_tillage(1) = 4.0f;
  // The biological call comes first, while the old values are still there to be kept; the tillage
  // then overwrites them.
  mix_soil_layers(1, 0.2f);
  EXPECT_EQ(hru_random_roughness(1), 7.0f);
  EXPECT_EQ(hru_rain_since_tillage(1), 30.0f);
  mix_soil_layers(1, 0.0f);
  EXPECT_EQ(hru_random_roughness(1), 20.0f);
  EXPECT_EQ(hru_rain_since_tillage(1), 0.0f);
  EXPECT_EQ(hru_energy_since_tillage(1), 0.0f);
}

TEST_F(Mixing, SurfaceBacteriaAreMixedAwayBelowTenMillimetres) {
  struct Case {
    float depth, left;
  };
  // At 100 mm the efficiency of 0.5 takes half of the surface bacteria; at 10 mm all stay.
  for (const Case c : {Case{10.0f, 1000.0f}, Case{100.0f, 500.0f}}) {
    till_db_mixing_depth(1) = c.depth;
    hru_persistent_bacteria_solution(1) = 1000.0f;
    hru_less_persistent_bacteria_sorbed(1) = 1000.0f;
    mix_soil_layers(1, 0.0f);
    EXPECT_EQ(hru_persistent_bacteria_solution(1), c.left) << c.depth;
    EXPECT_EQ(hru_less_persistent_bacteria_sorbed(1), c.left) << c.depth;
  }
}

TEST_F(Mixing, CarbonModel1TillageRaisesTheDisturbanceFactorOfTheMixedLayers) {
  carbon_model = 1;
  // Equal clay stays 20 % however the layers are mixed, so the first call cannot shift the zz that
  // both expected factors share.
  for (int32_t l = 1; l <= 3; ++l) sol_clay(l, 1) = 20.0f;
  mix_soil_layers(1, 0.2f);  // biological mixing disturbs nothing
  for (int32_t l = 1; l <= 3; ++l) EXPECT_EQ(sol_tillage_disturbance_factor(l, 1), 0.0f);
  // Clears the 0.2 added by the biological call, which would make the last check 0.7.
  MIXEF(1) = 0.0f;
  mix_soil_layers(1, 0.0f);
  // zz = 3 + 5 exp(-1.1) = 4.664355; c = 0.5 in layer 1, 0.5 x 90 / 290 in layer 2:
  // factor zz c / (c + exp(1 - 2c))
  EXPECT_NEAR(sol_tillage_disturbance_factor(1, 1), 1.554785f, 1e-5f);
  EXPECT_NEAR(sol_tillage_disturbance_factor(2, 1), 0.336924f, 1e-5f);
  EXPECT_EQ(sol_tillage_disturbance_factor(3, 1), 0.0f);
  EXPECT_NEAR(MIXEF(1), 0.5f, 1e-6f);  // the efficiency the layers were mixed with
}

TEST_F(Mixing, LayerWithoutSoilKeepsWhatItHolds) {
  sol_bulk_density(2, 1) = 0.0f;
  till_db_mixing_depth(1) = 1000.0f;
  mix_soil_layers(1, 0.0f);
  EXPECT_EQ(sol_no3(2, 1), 20.0f);
  // Layers 1 and 3 still exchange nitrate across the empty layer and keep their 10 + 30.
  EXPECT_NEAR(sol_no3(1, 1) + sol_no3(3, 1), 40.0f, 1e-4f);
  // A NaN from dividing by the zero soil mass would fail this comparison too.
  for (int32_t l = 1; l <= 3; ++l) EXPECT_GE(sol_rsd(l, 1), 1e-10f);
}

}  // namespace
}  // namespace velk::test
