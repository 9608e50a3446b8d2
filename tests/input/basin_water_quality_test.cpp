// Basin water-quality file: values read, defaults of missing and non-positive values, the
// light half-saturation scaling and the hourly rates.
#include <gtest/gtest.h>

#include <string>

#include "input/input.hpp"
#include "input/startup_fixture.hpp"

namespace velk {
namespace {

class BasinWaterQuality : public test::ReaderTest {
 protected:
  void run(const std::string& text, int32_t routing_option = 0) {
    restart();
    rainfall_runoff_routing_option = routing_option;
    provide(101, "basin.wwq", text);
    read_stream_water_quality_parameters();
  }
};

struct Expected {
  float* value;
  float default_value;
};

TEST_F(BasinWaterQuality, EmptyFileGivesEveryDefault) {
  const Expected defaults[] = {
      {&chla_algae_ratio, 50.0f}, {&algae_n_fraction, 0.08f}, {&algae_p_fraction, 0.015f},
      {&algae_o2_production, 1.6f}, {&algae_o2_uptake, 2.0f}, {&nh3_oxidation_o2, 3.5f},
      {&no2_oxidation_o2, 1.07f}, {&algae_max_growth_rate, 2.0f}, {&algae_respiration_rate, 2.5f},
      {&par_fraction, 0.3f}, {&light_half_saturation, 0.045f}, {&n_half_saturation, 0.02f},
      {&p_half_saturation, 0.025f}, {&light_extinction_base, 1.0f},
      {&algae_self_shading_linear, 0.03f}, {&algae_self_shading_nonlinear, 0.054f},
      {&algae_ammonia_preference, 0.5f}, {&runoff_chla_factor, 40.0f}};
  run("");
  EXPECT_EQ(algae_growth_limit_option, 2);
  for (const Expected& e : defaults) EXPECT_FLOAT_EQ(*e.value, e.default_value);
  EXPECT_EQ(find_input(FileKey{101}), nullptr);

  // No file at all (a blank name in the basin file) gives the same.
  restart();
  read_stream_water_quality_parameters();
  EXPECT_FLOAT_EQ(runoff_chla_factor, 40.0f);

  run("", 3);  // hourly routing: the two rates per hour
  EXPECT_FLOAT_EQ(algae_max_growth_rate, 2.0f / 24.0f);
  EXPECT_FLOAT_EQ(algae_respiration_rate, 2.5f / 24.0f);
}

TEST_F(BasinWaterQuality, ValuesAsReadUntilTheFileEnds) {
  run("Basin water quality\n"
      "1\n"
      "3\n"
      "\n"
      "60.0   | blank lines before a value are passed over\n"
      "0.09\n"
      "0\n"       // at or below 0: its default
      "1.7\n"
      "2.1\n"
      "3.6\n"
      "1.1\n"
      "1.9\n"
      "2.6\n"
      "0.4\n"
      "1.0\n");  // light half-saturation; the file ends here
  EXPECT_EQ(stream_wq_line2_option, 1);
  EXPECT_EQ(algae_growth_limit_option, 3);
  EXPECT_FLOAT_EQ(chla_algae_ratio, 60.0f);
  EXPECT_FLOAT_EQ(algae_n_fraction, 0.09f);
  EXPECT_FLOAT_EQ(algae_p_fraction, 0.015f);
  EXPECT_FLOAT_EQ(algae_o2_production, 1.7f);
  EXPECT_FLOAT_EQ(algae_max_growth_rate, 1.9f);
  EXPECT_FLOAT_EQ(par_fraction, 0.4f);
  EXPECT_FLOAT_EQ(light_half_saturation, 0.06f);
  EXPECT_FLOAT_EQ(n_half_saturation, 0.02f);  // after the end of the file: defaults
  EXPECT_FLOAT_EQ(runoff_chla_factor, 40.0f);
  // Text where a value belongs stops the run naming its line.
  FatalError e = test::expect_fatal([&] { run("Basin water quality\n1\n3\n60.0\n0.09\nnone\n"); });
  EXPECT_EQ(e.file(), "basin.wwq");
  EXPECT_EQ(e.line(), 6);
}

TEST_F(BasinWaterQuality, NegativeValuesTakeTheirDefaults) {
  std::string text = "title\n0\n-1\n";
  for (int line = 4; line <= 21; ++line) text += "-0.5\n";
  run(text);
  EXPECT_EQ(algae_growth_limit_option, 2);
  EXPECT_FLOAT_EQ(chla_algae_ratio, 50.0f);
  EXPECT_FLOAT_EQ(light_half_saturation, 0.045f);
  EXPECT_FLOAT_EQ(runoff_chla_factor, 40.0f);
  // A value above its range is refused where it stands.
  text.replace(text.rfind("-0.5"), 4, "1e38");
  FatalError e = test::expect_fatal([&] { run(text); });
  EXPECT_EQ(e.file(), "basin.wwq");
  EXPECT_EQ(e.line(), 21);
  EXPECT_EQ(e.message().rfind("the chlorophyll-a factor of the runoff of 1e+38", 0), 0u) << e.message();
}

}  // namespace
}  // namespace velk

namespace velk {
namespace {

TEST_F(BasinWaterQuality, GrowthLimitationOutsideItsListStopsTheRun) {
  run("Basin water quality\n0\n3\n");
  EXPECT_EQ(algae_growth_limit_option, 3);
  FatalError e = test::expect_fatal([&] { run("Basin water quality\n0\n\n4\n"); });
  EXPECT_EQ(e.file(), "basin.wwq");
  EXPECT_EQ(e.line(), 4);
}

}  // namespace
}  // namespace velk
