// In-stream kinetics: oxygen saturation and the temperature correction, a hand-worked day of the
// travel-time scheme, nitrogen and phosphorus kept in a closed reach by all three schemes, CBOD
// decay, algal growth by the three limitation rules, dissolved oxygen in its range, reaches
// without depth or water, the "output.wql" line, and daily against sub-daily on a steady inflow.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "numerics/numerics.hpp"
#include "routing/routing_fixture.hpp"
#include "routing/stream_quality_terms.hpp"

namespace velk {
namespace {

// A held water of algae 2, organic N 1.5, ammonium 0.4, nitrite 0.1, nitrate 3, organic P 0.2,
// soluble P 0.1, CBOD 4 and DO 8 mg/L.
constexpr QualityValues kWater = {2.0f, 1.5f, 0.4f, 0.1f, 3.0f, 0.2f, 0.1f, 4.0f, 8.0f};

class StreamQualityTest : public testing::RoutingTest {
 protected:
  void SetUp() override {
    RoutingTest::SetUp();
    set_basin_constants(1.0f);
    set_closed_rates(reach, 1.0f);
    instream_wq_option = 1;
    algae_growth_limit_option = 2;
    water_quality_output_flag = 0;
    reach_air_temperature = 20.0f;  // water at 0.75 x 20 + 5 = 20 deg C: no correction
    hru_day_length(1) = 12.0f;
    hru_solar_radiation(1) = 20.0f;
    for (int32_t k = 1; k <= 24; ++k) hru_step_radiation_fraction(1, k) = 1.0f / 24.0f;
  }
  void TearDown() override {
    RoutingTest::TearDown();
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  // The basin defaults, with a respiration rate of 0.5 per day; rates per `per` days.
  static void set_basin_constants(float per) {
    chla_algae_ratio = 50.0f;
    algae_n_fraction = 0.08f;
    algae_p_fraction = 0.015f;
    algae_o2_production = 1.6f;
    algae_o2_uptake = 2.0f;
    nh3_oxidation_o2 = 3.5f;
    no2_oxidation_o2 = 1.07f;
    algae_max_growth_rate = 2.0f * per;
    algae_respiration_rate = 0.5f * per;
    par_fraction = 0.3f;
    light_half_saturation = 0.045f;
    n_half_saturation = 0.02f;
    p_half_saturation = 0.025f;
    light_extinction_base = 1.0f;
    algae_self_shading_linear = 0.03f;
    algae_self_shading_nonlinear = 0.054f;
    algae_ammonia_preference = 0.5f;
  }
  // The file defaults of reach r without settling and benthic sources (nothing enters or leaves
  // the water's nitrogen and phosphorus), rates per `per` days.
  static void set_closed_rates(int32_t r, float per) {
    rch_algae_settling_rate(r) = 0.0f;
    rch_benthic_soluble_p_rate(r) = 0.0f;
    rch_benthic_ammonium_rate(r) = 0.0f;
    rch_organic_n_settling_rate(r) = 0.0f;
    rch_organic_p_settling_rate(r) = 0.0f;
    rch_cbod_deoxygenation_rate(r) = 1.71f * per;
    rch_reaeration_rate(r) = 1.0f * per;
    rch_cbod_settling_rate(r) = 0.0f;
    rch_sediment_oxygen_demand_rate(r) = 2.0f * per;
    rch_ammonium_oxidation_rate(r) = 0.55f * per;
    rch_nitrite_oxidation_rate(r) = 1.1f * per;
    rch_organic_n_hydrolysis_rate(r) = 0.21f * per;
    rch_organic_p_mineralization_rate(r) = 0.35f * per;
  }
  static void hold(const QualityValues& c, float water) {
    keep_reach_quality(reach, c);
    channel_start_storage = water;
  }
  // An inflow of `water` m3 carrying the concentrations c.
  static void inflow_at(const QualityValues& c, float water) {
    route_store(2, inflow) = water;
    for (int q = 0; q < kQualityCount; ++q) {
      const float conc = q == kAlgae ? c[q] * chla_algae_ratio / 1000.0f : c[q];
      route_store(quality_inflow_slot[q], inflow) = conc * water / 1000.0f;
    }
  }
  static float total_n(const QualityValues& c) {
    return c[kOrganicN] + c[kAmmonium] + c[kNitrite] + c[kNitrate] + algae_n_fraction * c[kAlgae];
  }
  static float total_p(const QualityValues& c) {
    return c[kOrganicP] + c[kSolubleP] + algae_p_fraction * c[kAlgae];
  }
  // A day of flow: depth 1 m, the given travel time.
  static void flow_day(float travel_hours) {
    channel_flow_depth = 1.0f;
    channel_travel_time = travel_hours;
    channel_outflow_volume = 8.64e4f;
  }

  std::filesystem::path scratch_file(const char* name) {
    dir_ = std::filesystem::temp_directory_path() /
           ("velk_wq_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    return dir_ / name;
  }

 private:
  std::filesystem::path dir_;
};

TEST_F(StreamQualityTest, OxygenSaturationAndTemperatureCorrection) {
  struct Case {
    float t, saturation;
  };
  // saturation of fresh water at sea level (mg/L), the published table
  for (const Case c : {Case{0.0f, 14.621f}, Case{10.0f, 11.288f}, Case{20.0f, 9.092f}, Case{30.0f, 7.559f}})
    EXPECT_NEAR(oxygen_saturation_at(c.t), c.saturation, 0.002f) << c.t;
  // theta^(T - 20): 1.047^10 = 1.582949, 1.047^-10 = 0.631732, 1.083^5 = 1.489849
  EXPECT_NEAR(adjust_rate_for_temperature(2.0f, 1.047f, 30.0f), 2.0f * 1.582949f, 1e-5f);
  EXPECT_NEAR(temperature_factors(10.0f).f1047, 0.631732f, 1e-6f);
  EXPECT_NEAR(temperature_factors(25.0f).f1083, 1.489849f, 1e-5f);
  EXPECT_FLOAT_EQ(temperature_factors(20.0f).f1060, 1.0f);
}

TEST_F(StreamQualityTest, TravelTimeDayByHand) {
  // 1e5 m3 held and 1e5 m3 entering at the same concentrations: the mixture is kWater. Light
  // 20 x 0.3 / 12 = 0.5 per hour over 12 h, extinction 1 + 0.03 x 100 + 0.054 x 100^0.66667,
  // growth 0.34673 per day (limited by nitrogen); the expected values are worked in double.
  struct Case {
    float travel_hours;
    QualityValues expected;
  };
  const Case cases[] = {
      {24.0f, {1.693459f, 1.265f, 0.4902839f, 0.2090947f, 3.060145f, 0.145f, 0.1595981f, 0.7234632f, 4.350541f}},
      {12.0f, {1.846730f, 1.3825f, 0.4451419f, 0.1545474f, 3.030072f, 0.1725f, 0.1297991f, 1.701133f, 4.350541f}},
  };
  for (const Case& c : cases) {
    SetUp();
    hold(kWater, 1.0e5f);
    inflow_at(kWater, 1.0e5f);
    flow_day(c.travel_hours);
    simulate_stream_quality_daily();
    const QualityValues got = held_quality(reach);
    for (int q = 0; q < kQualityCount; ++q)
      EXPECT_NEAR(got[q], c.expected[q], 2e-5f * std::max(1.0f, c.expected[q])) << c.travel_hours << " q " << q;
    EXPECT_NEAR(oxygen_saturation, 9.0925f, 0.002f);
    EXPECT_FLOAT_EQ(rch_chlorophyll_a_conc(reach), got[kAlgae] * 50.0f / 1000.0f);
    EXPECT_NEAR(total_n(got), total_n(kWater), 1e-5f);
    EXPECT_NEAR(total_p(got), total_p(kWater), 1e-6f);
  }
}

TEST_F(StreamQualityTest, ClosedReachKeepsItsNitrogenAndPhosphorusDayByDay) {
  // No inflow, no settling, no benthic source: each scheme moves N and P between its forms only.
  const float n0 = total_n(kWater);
  const float p0 = total_p(kWater);
  for (const int option : {1, 2}) {
    SetUp();
    hold(kWater, 1.0e5f);
    rch_water_temperature(reach) = 18.0f;
    for (int day = 1; day <= 5; ++day) {
      reach_air_temperature = 10.0f + 3.0f * static_cast<float>(day);  // a warming week
      flow_day(24.0f);
      channel_start_storage = 1.0e5f;
      if (option == 1)
        simulate_stream_quality_daily();
      else
        simulate_stream_quality_daily_b();
      const QualityValues c = held_quality(reach);
      EXPECT_NEAR(total_n(c), n0, 2e-5f * n0) << "option " << option << " day " << day;
      EXPECT_NEAR(total_p(c), p0, 2e-5f * p0) << "option " << option << " day " << day;
      EXPECT_GT(c[kNitrate], 0.0f);
    }
  }
  // By hourly steps, with the rates held per hour.
  SetUp();
  use_steps(24);
  set_basin_constants(1.0f / 24.0f);
  set_closed_rates(reach, 1.0f / 24.0f);
  hold(kWater, 1.0e5f);
  for (int32_t k = 1; k <= 24; ++k) {
    rch_step_storage_start(k) = 1.0e5f;
    rch_step_flow_depth(k) = 1.0f;
    rch_step_outflow(k) = 3600.0f;
  }
  for (int day = 1; day <= 3; ++day) {
    simulate_stream_quality_substeps();
    for (int32_t k = 1; k <= 24; ++k) {
      EXPECT_NEAR(total_n(step_quality(k)), n0, 2e-5f * n0) << "day " << day << " step " << k;
      EXPECT_NEAR(total_p(step_quality(k)), p0, 2e-5f * p0) << "day " << day << " step " << k;
    }
  }
  EXPECT_EQ(held_quality(reach), step_quality(24));
}

TEST_F(StreamQualityTest, CbodDecaysAtItsFirstOrderRate) {
  // CBOD 4 mg/L over half a day: 4 exp(-(k1 + k3) 0.5), at 20 deg C (k1 1.71, k3 0.5) and at
  // 10 deg C (k1 x 1.047^-10, k3 x 1.024^-10)
  rch_cbod_settling_rate(reach) = 0.5f;
  struct Case {
    float air, cbod;
  };
  for (const Case c : {Case{20.0f, 4.0f * std::exp(-1.105f)}, Case{20.0f / 3.0f, 1.913527f}}) {
    hold(kWater, 1.0e5f);
    route_store(2, inflow) = 0.0f;
    flow_day(12.0f);
    reach_air_temperature = c.air;
    simulate_stream_quality_daily();
    EXPECT_NEAR(rch_cbod_conc(reach), c.cbod, 2e-5f) << c.air;
  }
}

TEST_F(StreamQualityTest, AlgaeGrowAtTheLightAndNutrientLimitedRate) {
  // Without respiration and settling the algae become a (1 + mu t), mu = mu_max F_L x the
  // nutrient term: N 3.4 / 3.42, P 0.1 / 0.125 (worked in double)
  algae_respiration_rate = 0.0f;
  struct Case {
    int option;
    float algae;
  };
  for (const Case c : {Case{1, 2.689404f}, Case{2, 2.693459f}, Case{3, 2.768501f}}) {
    algae_growth_limit_option = c.option;
    hold(kWater, 1.0e5f);
    route_store(2, inflow) = 0.0f;
    flow_day(24.0f);
    simulate_stream_quality_daily();
    EXPECT_NEAR(rch_algae_conc(reach), c.algae, 2e-5f) << c.option;
  }
  // A day without daylight hours: no growth.
  hru_day_length(1) = 0.0f;
  hold(kWater, 1.0e5f);
  flow_day(24.0f);
  simulate_stream_quality_daily();
  EXPECT_FLOAT_EQ(rch_algae_conc(reach), 2.0f);
}

TEST_F(StreamQualityTest, DissolvedOxygenStaysBetweenZeroAndSaturationPlusAlgalProduction) {
  for (const int option : {1, 2})
    for (const float air : {-5.0f, 10.0f, 30.0f})
      for (const float algae : {0.0f, 2.0f, 40.0f})
        for (const float cbod : {0.0f, 30.0f})
          for (const float oxygen : {0.0f, 6.0f, 20.0f}) {
            SetUp();
            QualityValues c = kWater;
            c[kAlgae] = algae;
            c[kCbod] = cbod;
            c[kOxygen] = oxygen;
            hold(c, 1.0e5f);
            reach_air_temperature = air;
            rch_water_temperature(reach) = 0.75f * air + 5.0f;
            flow_day(24.0f);
            if (option == 1)
              simulate_stream_quality_daily();
            else
              simulate_stream_quality_daily_b();
            const float t = std::max(0.1f, 0.75f * air + 5.0f);
            const float production = algae_o2_production * algae_max_growth_rate *
                                     temperature_factors(t).f1047 * std::max(algae, 0.001f);
            const float dox = rch_dissolved_oxygen_conc(reach);
            EXPECT_GE(dox, 0.0f);
            // water held above saturation comes down towards it, never beyond where it was
            const float ceiling = option == 1 ? oxygen_saturation_at(t)
                                              : std::max(oxygen, oxygen_saturation_at(t)) + production;
            EXPECT_LE(dox, ceiling + 1e-4f)
                << option << " air " << air << " algae " << algae << " cbod " << cbod << " do " << oxygen;
          }
}

TEST_F(StreamQualityTest, ReachesWithoutDepthOrWater) {
  // No depth: the inflow is mixed in and nothing is transformed.
  for (const int option : {1, 2}) {
    SetUp();
    hold(kWater, 1.0e5f);
    QualityValues in = kWater;
    in[kNitrate] = 1.0f;
    inflow_at(in, 1.0e5f);
    flow_day(24.0f);
    channel_flow_depth = 0.0f;
    if (option == 1)
      simulate_stream_quality_daily();
    else
      simulate_stream_quality_daily_b();
    EXPECT_FLOAT_EQ(rch_nitrate_conc(reach), 2.0f) << option;
    EXPECT_FLOAT_EQ(rch_algae_conc(reach), 2.0f) << option;
  }
  // Water held and none entering: the held water is transformed and kept; an empty reach with
  // nothing entering holds nothing.
  for (const int option : {1, 2}) {
    SetUp();
    hold(kWater, 1.0e5f);
    route_store(2, inflow) = 0.0f;
    flow_day(24.0f);
    channel_outflow_volume = 100.0f;  // a trickle leaves
    option == 1 ? simulate_stream_quality_daily() : simulate_stream_quality_daily_b();
    EXPECT_GT(rch_nitrate_conc(reach), 2.9f) << option;
    EXPECT_NEAR(total_n(held_quality(reach)), total_n(kWater), 1e-4f) << option;
    channel_start_storage = 0.0f;
    option == 1 ? simulate_stream_quality_daily() : simulate_stream_quality_daily_b();
    EXPECT_EQ(held_quality(reach), QualityValues{}) << option;
    EXPECT_EQ(oxygen_saturation, 0.0f);
  }
}

TEST_F(StreamQualityTest, OptionTwoMixesTemperatureWithTheRoutedInflow) {
  // 1e5 m3 at 10 deg C held, 40 % of 2e5 m3 at 20 deg C bypasses: (10 + 1.2 x 20) / 2.2
  instream_wq_option = 2;
  hold(kWater, 1.0e5f);
  rch_water_temperature(reach) = 10.0f;
  inflow_at(kWater, 2.0e5f);
  route_store(1, inflow) = 20.0f;
  command_real = 0.4f;
  flow_day(24.0f);
  simulate_stream_quality_daily_b();
  EXPECT_NEAR(rch_water_temperature(reach), (10.0f + 1.2f * 20.0f) / 2.2f, 1e-5f);
}

TEST_F(StreamQualityTest, WaterQualityLineInItsLayout) {
  open_output(FileKey{82}, scratch_file("output.wql").string());
  water_quality_output_flag = 1;
  day_loop_index = 123;
  hold(kWater, 1.0e5f);
  inflow_at(kWater, 1.0e5f);
  flow_day(24.0f);
  simulate_stream_quality_daily();
  find_output(FileKey{82})->flush();
  std::ifstream in(scratch_file("output.wql"));
  std::string line;
  std::getline(in, line);
  ASSERT_EQ(line.size(), 5u + 4u + 5u + 22u * 12u);
  EXPECT_EQ(line.substr(0, 14), "REACH   1  123");
  EXPECT_EQ(line.substr(14, 12), "  0.2000E+02");                     // air temperature
  EXPECT_EQ(line.substr(14 + 3 * 12, 12), "  0.1500E+01");            // organic N mixed
  EXPECT_EQ(line.substr(14 + 10 * 12, 12), "  0.3060E+01");           // nitrate out
  EXPECT_EQ(line.substr(14 + 20 * 12, 12), "  0.1000E+06");           // inflow water
  EXPECT_EQ(line.substr(14 + 21 * 12, 12), "  0.2400E+02");           // travel time
}

TEST_F(StreamQualityTest, DailyAndSubDailyCarryTheSameNitrogenAndPhosphorusOnASteadyInflow) {
  // 1 m3/s at 2 mg/L nitrate, 1 mg/L organic N, 0.2 ammonium, 0.1 soluble and 0.1 organic P,
  // 1 algae, through the fixture's channel for ten days, by day and by hourly steps: the day
  // totals of N and P leaving settle on what enters, the same by both.
  QualityValues in{1.0f, 1.0f, 0.2f, 0.0f, 2.0f, 0.1f, 0.1f, 2.0f, 8.0f};
  auto out_n = [] {
    return route_store(4, outflow) + route_store(6, outflow) + route_store(14, outflow) +
           route_store(15, outflow) + algae_n_fraction * route_store(13, outflow) * 1000.0f / chla_algae_ratio;
  };
  auto out_p = [] {
    return route_store(5, outflow) + route_store(7, outflow) +
           algae_p_fraction * route_store(13, outflow) * 1000.0f / chla_algae_ratio;
  };
  const float water = 8.64e4f;
  const float n_in = (total_n(in)) * water / 1000.0f;
  const float p_in = (total_p(in)) * water / 1000.0f;
  float day_n[2] = {}, day_p[2] = {};
  for (const int by_steps : {0, 1}) {
    SetUp();
    for (int32_t j = 1; j <= 4; ++j) TMP_AV(j) = 15.0f;
    rch_water_storage(reach) = 0.0f;
    if (by_steps == 1) {
      use_steps(24);
      set_basin_constants(1.0f / 24.0f);
      set_closed_rates(reach, 1.0f / 24.0f);
    }
    for (int day = 1; day <= 10; ++day) {
      inflow_at(in, water);
      for (int32_t k = 1; k <= 24 * by_steps; ++k)
        for (int slot : {2, 4, 5, 6, 7, 13, 14, 15, 16, 17})
          route_store_step(slot, inflow, k) = route_store(slot, inflow) / 24.0f;
      route_reach();
    }
    day_n[by_steps] = out_n();
    day_p[by_steps] = out_p();
    EXPECT_NEAR(day_n[by_steps], n_in, 0.01f * n_in) << by_steps;
    EXPECT_NEAR(day_p[by_steps], p_in, 0.01f * p_in) << by_steps;
  }
  EXPECT_NEAR(day_n[1], day_n[0], 0.01f * day_n[0]);
  EXPECT_NEAR(day_p[1], day_p[0], 0.01f * day_p[0]);
}

}  // namespace
}  // namespace velk

namespace velk {
namespace {

TEST_F(StreamQualityTest, OptionTwoBySubDailyStepsPassesWhatItCarries) {
  // Option 2 has no sub-daily scheme: the steps mix, and the nitrate that enters leaves.
  use_steps(24);
  instream_wq_option = 2;
  for (int32_t j = 1; j <= 4; ++j) TMP_AV(j) = 15.0f;
  for (int day = 1; day <= 5; ++day) {
    route_store(2, inflow) = 8.64e4f;
    route_store(6, inflow) = 172.8f;  // 2 mg/L
    for (int32_t k = 1; k <= 24; ++k)
      for (int slot : {2, 6}) route_store_step(slot, inflow, k) = route_store(slot, inflow) / 24.0f;
    route_reach();
  }
  EXPECT_NEAR(route_store(6, outflow), 172.8f, 0.01f * 172.8f);
  EXPECT_NEAR(rch_nitrate_conc(reach), 2.0f, 1e-4f);
}

}  // namespace
}  // namespace velk
