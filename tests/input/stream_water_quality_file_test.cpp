// Stream water-quality file: the defaults of an empty file under daily and hourly routing, a
// whole file stored as read, a file that ends early, and the small-value threshold of the
// pesticide block.
#include <string>
#include <vector>

#include "input/reach_fixture.hpp"

namespace velk {
namespace {

class StreamWaterQualityFileTest : public testing::ReachFixture {
 protected:
  static void read(const std::string& text) {
    give(FileKey{104}, "reach3.swq", text);
    current_reach = 3;
    read_stream_water_quality();
  }
};

// The 26 values of reach 3, in file order (lines 3-19, then 21-30).
std::vector<float> stored_values() {
  const int r = 3;
  return {rch_algae_settling_rate(r),         rch_benthic_soluble_p_rate(r),
          rch_benthic_ammonium_rate(r),       rch_organic_n_settling_rate(r),
          rch_organic_p_settling_rate(r),     rch_wq_rate_6(r),
          rch_wq_rate_7(r),                   rch_cbod_deoxygenation_rate(r),
          rch_reaeration_rate(r),             rch_cbod_settling_rate(r),
          rch_sediment_oxygen_demand_rate(r), rch_wq_rate_12(r),
          rch_wq_rate_13(r),                  rch_ammonium_oxidation_rate(r),
          rch_nitrite_oxidation_rate(r),      rch_organic_n_hydrolysis_rate(r),
          rch_organic_p_mineralization_rate(r), rch_pest_reaction_rate(r),
          rch_pest_volatilization_rate(r),    rch_pest_partition_coefficient(r),
          rch_pest_settling_velocity(r),      rch_pest_resuspension_velocity(r),
          rch_pest_diffusion_velocity(r),     rch_bed_pest_conc(r),
          rch_bed_pest_reaction_rate(r),      rch_pest_burial_rate(r),
          rch_bed_active_depth(r)};
}

const float h = 24.0f;  // hours of a day

TEST_F(StreamWaterQualityFileTest, EmptyFileGivesTheDefaultsDailyAndHourly) {
  const std::vector<float> daily = {1.0f,  0.05f, 0.5f,  0.05f, 0.05f, 2.5f,   2.5f,
                                    1.71f, 1.0f,  0.0f,  2.0f,  2.0f,  1.71f,  0.55f,
                                    1.1f,  0.21f, 0.35f, 0.007f, 0.01f, 0.0f,  1.0f,
                                    0.002f, 0.001f, 0.0f, 0.05f, 0.002f, 0.03f};
  // Under hourly routing the 13 rates are per hour; the reserved and pesticide values are not.
  const std::vector<float> hourly = {
      1.0f / h,  0.05f / h, 0.5f / h, 0.05f / h,  0.05f / h, 2.5f,   2.5f,   1.71f / h, 1.0f / h,
      0.0f,      2.0f / h,  2.0f,     1.71f,      0.55f / h, 1.1f / h, 0.21f / h, 0.35f / h,
      0.007f,    0.01f,     0.0f,     1.0f,       0.002f,    0.001f, 0.0f,   0.05f,     0.002f,
      0.03f};
  for (int option : {0, 3}) {
    allocate_model_arrays();
    rainfall_runoff_routing_option = option;
    read("");
    const std::vector<float> got = stored_values();
    const std::vector<float>& want = option == 3 ? hourly : daily;
    for (std::size_t k = 0; k < want.size(); ++k)
      EXPECT_FLOAT_EQ(got[k], want[k]) << "option " << option << ", value " << k;
  }
  EXPECT_EQ(find_input(FileKey{104}), nullptr);
}

// A whole file whose k-th value (k = 1 .. 27 over lines 3-19 and 21-30) is `value(k)`.
std::string whole_file(float (*value)(int)) {
  std::string text = "Stream water quality of reach 3\nIn-stream rates\n";
  for (int k = 1; k <= 27; ++k) {
    if (k == 18) text += "Pesticide\n";
    text += std::to_string(value(k)) + "   | value\n";
  }
  return text;
}

TEST_F(StreamWaterQualityFileTest, WholeFileIsStoredAsRead) {
  read(whole_file([](int k) { return 0.1f * static_cast<float>(k); }));
  const std::vector<float> got = stored_values();
  for (std::size_t k = 0; k < got.size(); ++k)
    EXPECT_FLOAT_EQ(got[k], 0.1f * static_cast<float>(k + 1)) << "value " << k + 1;
}

TEST_F(StreamWaterQualityFileTest, CbodSettlingRateHasNoDefault) {
  struct Case {
    int option;
    float read, stored;
  };
  const Case cases[] = {{0, -0.5f, -0.5f}, {3, -0.5f, -0.5f / h}, {3, 0.5f, 0.5f / h}};
  for (const Case& c : cases) {
    rainfall_runoff_routing_option = c.option;
    std::string text = "t\nh\n";
    for (int line = 3; line <= 11; ++line) text += "1\n";
    text += std::to_string(c.read) + "\n";
    read(text);
    EXPECT_FLOAT_EQ(rch_cbod_settling_rate(3), c.stored) << c.option << " " << c.read;
  }
}

TEST_F(StreamWaterQualityFileTest, FileEndingAfterLineSevenKeepsWhatItRead) {
  read("title\nheading\n0.3\n0.04\n0.6\n0.02\n0.03\n");
  const std::vector<float> got = stored_values();
  const float first[5] = {0.3f, 0.04f, 0.6f, 0.02f, 0.03f};
  for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(got[static_cast<std::size_t>(k)], first[k]);
  EXPECT_FLOAT_EQ(rch_wq_rate_6(3), 2.5f);
  EXPECT_FLOAT_EQ(rch_reaeration_rate(3), 1.0f);
  EXPECT_FLOAT_EQ(rch_bed_active_depth(3), 0.03f);
}

TEST_F(StreamWaterQualityFileTest, PesticideThresholdAndUnreadableLines) {
  // Text on a value's line stops the run naming that line; line 3 at 0 takes its default, and
  // 1e-7 is at or below the pesticide threshold.
  const FatalError e = fatal_of([] { read("t\nh\nfast\n"); });
  EXPECT_EQ(e.file(), "reach3.swq");
  EXPECT_EQ(e.line(), 3);
  std::string text = "t\nh\n0\n";
  for (int line = 4; line <= 19; ++line) text += "1\n";
  text += "pesticide\n0.5\n0.5\n1e-7\n0.5\n0.5\n0.5\n1e-7\n0.5\n0.5\n0.5\n";
  read(text);
  EXPECT_FLOAT_EQ(rch_algae_settling_rate(3), 1.0f);
  EXPECT_FLOAT_EQ(rch_benthic_soluble_p_rate(3), 1.0f);
  EXPECT_EQ(rch_pest_partition_coefficient(3), 0.0f);
  EXPECT_EQ(rch_bed_pest_conc(3), 0.0f);
  EXPECT_FLOAT_EQ(rch_bed_active_depth(3), 0.5f);
}

}  // namespace
}  // namespace velk
