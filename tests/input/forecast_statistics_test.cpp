// Forecast-region weather statistics: the monthly tables of each region and the wet-day values
// derived from them, with the leap-year month lengths of start-up.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "input/input.hpp"
#include "input/startup_fixture.hpp"

namespace velk {
namespace {

// Twelve 6-column fields.
std::string row(const std::array<const char*, 12>& v) {
  std::string s;
  for (const char* f : v) {
    char field[16];
    std::snprintf(field, sizeof field, "%6s", f);
    s += field;
  }
  return s + "\n";
}
std::string same(const char* v) { return row({v, v, v, v, v, v, v, v, v, v, v, v}); }

// One region: January and February carry the cases, the other months plain values.
std::string region(const char* number) {
  return std::string("Region\n") + std::string(6 - std::string(number).size(), ' ') + number + "\n" +
         same("25.0") + same("1000") +                                      // maximum 25, minimum 10
         same("3.0") + same("2.0") +                                        // deviations
         row({"50.0", "60.0", "50", "50", "50", "50", "50", "50", "50", "50", "50", "50"}) +
         same("4.0") +                                                      // deviation of precipitation
         row({"-0.5", "1.0", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"}) +  // skew
         row({"0.2", "0", "0", "0.3", "0.3", "0.3", "0.3", "0.3", "0.3", "0.3", "0.3", "0.3"}) +
         row({"0.5", "0", "0", "0.6", "0.6", "0.6", "0.6", "0.6", "0.6", "0.6", "0.6", "0.6"}) +
         row({"10.0", "6.0", "0", "10", "10", "10", "10", "10", "10", "10", "10", "10"});  // wet days
}

class ForecastStatistics : public test::ReaderTest {
 protected:
  void run(const std::string& text) {
    restart();
    provide(109, "fcst.dat", text);
    read_forecast_weather_statistics();
  }
};

TEST_F(ForecastStatistics, MonthlyTablesAndDerivedWetDays) {
  run("Forecast regions\n     1\n" + region("2"));
  const int r = 2;
  EXPECT_FLOAT_EQ(forecast_month_mean_max_temperature(1, r), 25.0f);
  EXPECT_FLOAT_EQ(forecast_month_mean_min_temperature(7, r), 10.0f);  // 1000 without a point: hundredths
  EXPECT_FLOAT_EQ(forecast_month_max_temperature_deviation(3, r), 3.0f);
  EXPECT_FLOAT_EQ(forecast_month_min_temperature_deviation(12, r), 2.0f);
  EXPECT_FLOAT_EQ(forecast_month_precipitation_stats(5, 2, r), 4.0f);
  EXPECT_FLOAT_EQ(forecast_month_precipitation_stats(1, 3, r), 0.2f);  // skew -0.5
  EXPECT_FLOAT_EQ(forecast_month_precipitation_stats(2, 3, r), 1.0f);
  // January, probabilities 0.2 and 0.5: 31 x 0.2 / 0.7 wet days whatever line 12 says.
  EXPECT_NEAR(forecast_month_wet_day_probabilities(3, 1, r), 0.2f / 0.7f, 1e-6f);
  EXPECT_NEAR(forecast_month_precipitation_stats(1, 1, r), 50.0f / (31.0f * 0.2f / 0.7f), 1e-4f);
  EXPECT_FLOAT_EQ(forecast_month_wet_day_probabilities(1, 1, r), 0.2f);
  EXPECT_FLOAT_EQ(forecast_month_wet_day_probabilities(2, 1, r), 0.5f);
  // February (29 days at start-up), probabilities 0 and 0 with 6 wet days.
  EXPECT_NEAR(forecast_month_wet_day_probabilities(1, 2, r), 0.75f * 6.0f / 29.0f, 1e-6f);
  EXPECT_NEAR(forecast_month_wet_day_probabilities(2, 2, r), 0.75f * 6.0f / 29.0f + 0.25f, 1e-6f);
  EXPECT_NEAR(forecast_month_wet_day_probabilities(3, 2, r), 6.0f / 29.0f, 1e-6f);
  EXPECT_NEAR(forecast_month_precipitation_stats(2, 1, r), 60.0f / 6.0f, 1e-5f);
  // March with no wet days at all: 0.1 wet days.
  EXPECT_NEAR(forecast_month_wet_day_probabilities(3, 3, r), 0.1f / 31.0f, 1e-7f);
  EXPECT_NEAR(forecast_month_precipitation_stats(3, 1, r), 0.5f / 0.1f, 1e-4f);
  EXPECT_FLOAT_EQ(forecast_month_mean_max_temperature(1, 1), 0.0f);  // region 1 not in the file
  EXPECT_EQ(forecast_region_read_flag(1), 0);                         // and so marked
  EXPECT_EQ(forecast_region_read_flag(2), 1);
  EXPECT_EQ(find_input(FileKey{109}), nullptr);
}

TEST_F(ForecastStatistics, RegionNumbersAndCounts) {
  run("Forecast regions\n     1\n" + region("0"));  // region 0 is region 1
  EXPECT_FLOAT_EQ(forecast_month_mean_max_temperature(1, 1), 25.0f);

  run("Forecast regions\n     0\n" + region("2"));  // a count of 0 reads no region
  EXPECT_FLOAT_EQ(forecast_month_mean_max_temperature(1, 2), 0.0f);

  FatalError e = test::expect_fatal([&] { run("Forecast regions\n     1\n" + region("4")); });
  EXPECT_EQ(e.file(), "fcst.dat");
  EXPECT_EQ(e.line(), 4);
}

TEST_F(ForecastStatistics, EveryLineIsRequired) {
  std::string cut = "Forecast regions\n     2\n" + region("1");
  cut += region("2").substr(0, 200);  // the second region stops after a few of its rows
  EXPECT_EQ(test::expect_fatal([&] { run(cut); }).file(), "fcst.dat");
  std::string bad = "Forecast regions\n     1\n" + region("1");
  bad.replace(bad.find("25.0"), 4, "warm");
  FatalError e = test::expect_fatal([&] { run(bad); });
  EXPECT_EQ(e.line(), 5);
}

}  // namespace
}  // namespace velk
