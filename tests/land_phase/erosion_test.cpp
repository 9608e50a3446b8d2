// Erosion of one HRU day: the soil loss equations by hand, the cover factor, the texture classes,
// the enrichment ratio and the sediment and organic nutrients of subsurface flow.
#include <gtest/gtest.h>

#include <cmath>

#include "land_day_fixture.hpp"
#include "land_phase/land_phase.hpp"
#include "management/management.hpp"
#include "model_state/model_state.hpp"

namespace velk::test {
namespace {

// Modified soil loss equation (Williams 1975): Y = 11.8 (V q)^0.56 K C P LS CFRG, with V the
// runoff volume in m3 (runoff mm x 1000 x area km2), q the peak rate in m3/s, Y in t.
TEST(MusleFormula, SedimentYieldByHand) {
  struct Case {
    float runoff_mm, peak, area_km2, kcpls_cfrg, tonnes;
  };
  const Case cases[] = {
      {10.0f, 1.0f, 0.1f, 0.01f, 5.6478f},  // 1000 m3 at 1 m3/s, KCPLS 0.01
      {25.0f, 2.5f, 0.2f, 0.3f * 0.2f * 1.0f * 1.2f * 0.9f, 150.566f},  // 5000 m3 at 2.5 m3/s
      {0.0f, 1.0f, 0.1f, 0.01f, 0.0f},                                  // no runoff, no sediment
  };
  for (const Case& c : cases)
    EXPECT_NEAR(musle_sediment_yield(c.runoff_mm, c.peak, c.area_km2, 11.8f * c.kcpls_cfrg),
                c.tonnes, 1.0e-4f * (1.0f + c.tonnes))
        << c.runoff_mm << " mm";
}

TEST(TextureDetachability, FirstMatchingClassGivesTheValue) {
  struct Case {
    float clay, silt, d;
  };
  const Case cases[] = {
      {45.0f, 25.0f, 2.0f},  // clay, sand 30
      {30.0f, 40.0f, 1.7f},  // sand 30: clay loam
      {5.0f, 85.0f, 1.2f},   // silt
      {10.0f, 60.0f, 1.5f},  // silt loam
      {15.0f, 20.0f, 2.6f},  // sand 65: clay >= sand - 70
      {2.0f, 5.0f, 1.9f},    // sand 93: none of the classes
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(texture_detachability(c.clay, c.silt), c.d) << c.clay << " " << c.silt;
}

using Erosion = LandFixture;

TEST_F(Erosion, MusleDayOfOneHruWithItsClassesAndSnow) {
  current_hru = 2;             // 30 ha = 0.3 km2
  SURQ_GEN(2) = 10.0f / 3.0f;  // 1000 m3 over 0.3 km2
  peak_flow_rate = 1.0f;
  hru_usle_c_factor(2) = 0.2f;
  hru_usle_fixed_product(2) = 11.8f * 0.05f;  // K P LS CFRG = 0.05, so K C P LS CFRG = 0.01
  hru_detached_sand_fraction(2) = 0.1f;
  hru_detached_silt_fraction(2) = 0.2f;
  hru_clay_class_fraction(2) = 0.3f;
  hru_small_aggregate_fraction(2) = 0.15f;
  hru_large_aggregate_fraction(2) = 0.25f;
  erosion_index_day = 20.0f;
  struct Case {
    float snow, tonnes;
  };
  const Case cases[] = {{0.0f, 5.6478f}, {25.4f, 5.6478f / std::exp(3.0f)}, {100.1f, 0.0f}};
  for (const Case& c : cases) {
    SNO(2) = c.snow;
    compute_musle_sediment();
    EXPECT_NEAR(hru_sediment_yield(2), c.tonnes, 2.0e-4f) << c.snow;
    EXPECT_NEAR(hru_sand_yield(2) + hru_silt_yield(2) + hru_clay_yield(2) +
                    hru_small_aggregate_yield(2) + hru_large_aggregate_yield(2),
                hru_sediment_yield(2), 1.0e-5f);
    EXPECT_NEAR(hru_clay_yield(2), 0.3f * hru_sediment_yield(2), 1.0e-5f);
  }
  EXPECT_FLOAT_EQ(hru_day_usle_product(2), 0.118f);
  EXPECT_NEAR(usle_soil_loss_day, 1.292f * 20.0f * 0.01f, 1.0e-6f);  // 1.292 EI K C P LS
}

// Without flow-detachment coefficients (the basin file's zeros) the steps share the day's
// soil-loss yield by their runoff: 8 t over steps of 1 and 3 mm is 2 and 6 t; a day without step
// runoff shares it evenly. With the coefficients given the step erosion stands.
TEST_F(Erosion, StepsShareTheDaysYieldWithoutFlowDetachmentCoefficients) {
  current_hru = 2;
  flow_detach_coef = 0.0f;
  flow_detach_adjust = 0.0f;
  EXPECT_FALSE(flow_detachment_given());
  hru_sediment_yield(2) = 8.0f;
  runoff_step_day(1) = 1.0f;
  runoff_step_day(2) = 3.0f;
  spread_musle_sediment_over_steps();
  EXPECT_FLOAT_EQ(hru_step_sediment_yield(2, 1), 2.0f);
  EXPECT_FLOAT_EQ(hru_step_sediment_yield(2, 2), 6.0f);
  runoff_step_day(1) = runoff_step_day(2) = 0.0f;
  spread_musle_sediment_over_steps();
  EXPECT_FLOAT_EQ(hru_step_sediment_yield(2, 1), 4.0f);
  EXPECT_FLOAT_EQ(hru_step_sediment_yield(2, 2), 4.0f);
  flow_detach_coef = 0.7f;
  flow_detach_adjust = 0.03f;
  EXPECT_TRUE(flow_detachment_given());
}

TEST_F(Erosion, CoverFactorOfPlantBareSoilAndResidueMethod) {
  current_hru = 1;
  plant_db_log_min_usle_c(1) = std::log(0.003f);
  struct Case {
    int32_t method, plant;
    float cover, lai, height, c;
  };
  // The residue method's coefficient 0.3 is per t/ha of cover, the cover is in kg/ha.
  const Case cases[] = {
      {0, 0, 0.0f, 0.0f, 0.0f, 0.8f},          // bare soil without cover
      {0, 0, 2000.0f, 0.0f, 0.0f, 0.977881f},  // bare: exp(-0.2231 exp(-2.3))
      {0, 1, 0.0f, 0.0f, 0.0f, 0.800034f},     // the plant's curve starts at exp(-0.2231)
      {0, 1, 1.0e6f, 0.0f, 0.0f, 0.003f},      // and ends at its minimum
      {1, 1, 0.0f, 0.0f, 0.0f, 1.0f},          // residue method: no cover, no canopy
      {1, 1, 2000.0f, 0.0f, 0.0f, 0.548812f},  // 2 t/ha: exp(-0.6)
      // 5 t/ha under a canopy of LAI 3 at 2 m: exp(-1.5) x (1 - 0.989995 exp(-0.02))
      {1, 1, 5000.0f, 3.0f, 2.0f, 0.00660649f},
      {1, 1, 1.0e6f, 0.0f, 0.0f, 1.0e-10f},    // 1000 t/ha: raised to 1e-10
  };
  usle_c_residue_coef = 0.3f;
  for (const Case& c : cases) {
    usle_c_method = c.method;
    hru_plant_id(1) = c.plant;
    hru_soil_cover(1) = c.cover;
    hru_lai(1) = c.lai;
    hru_canopy_height(1) = c.height;
    compute_cover_factor();
    EXPECT_NEAR(hru_usle_c_factor(1), c.c, 1.0e-5f * c.c) << c.method << " " << c.cover;
  }
}

TEST_F(Erosion, EnrichmentRatioAndTinyYieldsCleared) {
  current_hru = 1;  // 20 ha
  SURQ_GEN(1) = 5.0f;
  hru_sediment_yield(1) = 10.0f;
  compute_enrichment_ratio(0);
  // c = 0.1 x 10 / (20 x 5) = 0.01; 0.78 x 0.01^-0.2468 = 2.43049
  EXPECT_NEAR(enrichment_ratio, 2.43049f, 1.0e-4f);
  hru_sediment_yield(1) = 0.01f;
  compute_enrichment_ratio(0);
  EXPECT_FLOAT_EQ(enrichment_ratio, 3.5f);  // c = 1e-5: 0.78 x c^-0.2468 = 13.5, capped
  hru_sediment_yield(1) = 5.0e-5f;
  hru_silt_yield(1) = 5.0e-5f;
  compute_enrichment_ratio(0);
  EXPECT_EQ(hru_sediment_yield(1), 0.0f);
  EXPECT_EQ(hru_silt_yield(1), 0.0f);
  EXPECT_EQ(enrichment_ratio, 0.0f);
}

TEST_F(Erosion, SubsurfaceFlowCarriesSedimentAndOrganicNutrients) {
  current_hru = 3;  // 0.5 km2
  hru_lateral_flow(3) = 2.0f;
  hru_gw_flow(3) = 3.0f;
  hru_subsurface_sed_conc(3) = 0.05f;  // 50 mg/L as stored
  hru_detached_silt_fraction(3) = 0.4f;
  hru_groundwater_organic_n_concentration(3) = 2.0f;  // mg/L
  hru_groundwater_organic_p_concentration(3) = 0.5f;
  hru_sediment_yield(3) = 1.0f;
  compute_subsurface_sediment();
  // 5 mm over 0.5 km2 is 2500 m3; at 0.05 kg/m3, 0.125 t
  EXPECT_NEAR(hru_sediment_yield(3), 1.125f, 1.0e-6f);
  EXPECT_NEAR(hru_silt_yield(3), 0.05f, 1.0e-6f);
  // 2 mg/L in 5 mm (50 m3/ha): 0.1 kg/ha; 0.5 mg/L: 0.025 kg/ha
  EXPECT_NEAR(hru_organic_n_yield(3), 0.1f, 1.0e-7f);
  EXPECT_NEAR(hru_organic_p_yield(3), 0.025f, 1.0e-7f);
}

}  // namespace
}  // namespace velk::test
