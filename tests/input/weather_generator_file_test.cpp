// The weather-generator reader: the monthly statistics with their wet-day repairs and what derives
// from them (day lengths, dormancy threshold, precipitation factors, half-hour rain fractions,
// precipitation class and the HRUs' starting soil state).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/hru_files.hpp"

namespace velk {
namespace {

using testing::expect_fatal;
using testing::HruReaderTest;
using testing::Weather;

// Rows of Weather::months.
enum Row { MaxT, MinT, MaxDev, MinDev, Precip, PrecipDev, Skew, DryWet, WetWet, WetDays, HalfHour, Solar, Dew, Wind };

class WeatherGeneratorFile : public HruReaderTest {
 protected:
  void SetUp() override {
    HruReaderTest::SetUp();
    for (int r = 1; r <= 9; ++r) random_stream_of_role(r) = r;
    for (int j = 1; j <= hru_random_seeds.extent(1); ++j)
      for (int s = 1; s <= 10; ++s) hru_random_seeds(s, j) = 1000 + 77 * s;
    half_hour_rain_adjustment = 1.0f;
    basin_dormancy_threshold = 0.0f;
  }
  // Reads `w` for subbasin i with its HRUs hru_count + 1 .. hru_count + hrus.
  void read(const Weather& w, int i = 1, int hrus = 2) {
    day_loop_index = i;
    sub_hru_count(i) = hrus;
    sub_first_hru(i) = hrus > 0 ? hru_count + 1 : 0;
    open_file(114, "w.wgn", w.text());
    read_weather_generator_file();
  }
  static std::vector<double> twelve(double first, double others) {
    std::vector<double> v(12, others);
    v[0] = first;
    return v;
  }
};

TEST_F(WeatherGeneratorFile, WetDayRepairsAndMonthlyValues) {
  Weather w;
  // Negative probabilities in March (after a dry day) and May (after a wet day).
  w.months[DryWet] = {0.3, 0.2, -0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2};
  w.months[WetWet] = {0.2, 0.5, 0.5, 0.5, -0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5};
  w.months[Precip] = {40, 40, 40, 40, 40, 40, 0, 40, 40, 40, 40, 40};
  hru_soil_layer_count(1) = 3;
  hru_soil_layer_count(2) = 1;
  read(w);
  // January (31 days): b <= a, so a = 0.75 x 5 / 31, b = a + 0.25 and the 5 wet days stay.
  EXPECT_FLOAT_EQ(sub_month_wet_day_probabilities(1, 1, 1), 0.75f * 5.0f / 31.0f);
  EXPECT_FLOAT_EQ(sub_month_wet_day_probabilities(2, 1, 1), 0.75f * 5.0f / 31.0f + 0.25f);
  EXPECT_FLOAT_EQ(sub_month_wet_day_probabilities(3, 1, 1), 5.0f / 31.0f);
  EXPECT_FLOAT_EQ(sub_month_precipitation_stats(1, 1, 1), 8.0f);
  // A negative probability is repaired as January's: a = 0.75 x 5 / 31, b = a + 0.25 in March
  // (a <= 0) and in May (b <= a).
  for (const int m : {3, 5}) {
    SCOPED_TRACE(m);
    EXPECT_FLOAT_EQ(sub_month_wet_day_probabilities(1, m, 1), 0.75f * 5.0f / 31.0f);
    EXPECT_FLOAT_EQ(sub_month_wet_day_probabilities(2, m, 1), 0.75f * 5.0f / 31.0f + 0.25f);
    EXPECT_FLOAT_EQ(sub_month_wet_day_probabilities(3, m, 1), 5.0f / 31.0f);
  }
  // April (30 days): 30 x 0.2 / 0.7 = 8.571 wet days, whatever the file says.
  EXPECT_FLOAT_EQ(sub_month_wet_day_probabilities(3, 4, 1), 0.2f / 0.7f);
  EXPECT_FLOAT_EQ(sub_month_precipitation_stats(4, 1, 1), 40.0f / (30.0f * 0.2f / 0.7f));
  // February has 29 days in the table of start-up.
  EXPECT_FLOAT_EQ(sub_month_wet_day_probabilities(3, 2, 1), 0.2f / 0.7f);
  // July without precipitation.
  EXPECT_FLOAT_EQ(sub_month_precipitation_stats(7, 1, 1), 0.0f);
  EXPECT_FLOAT_EQ(sub_month_half_hour_rain_fraction(7, 1), 0.95f);
  EXPECT_FLOAT_EQ(sub_month_precipitation_factor(7, 1), 0.0f);
  // The skew coefficient is raised to 0.2; the deviations are stored as read.
  EXPECT_FLOAT_EQ(sub_month_precipitation_stats(3, 3, 1), 1.0f);
  EXPECT_FLOAT_EQ(sub_month_precipitation_stats(3, 2, 1), 6.0f);
  EXPECT_FLOAT_EQ(sub_month_max_temperature_deviation(5, 1), 4.0f);
  EXPECT_FLOAT_EQ(sub_weather_station_elevation(1), 300.0f);

  EXPECT_FLOAT_EQ(sub_annual_mean_temperature(1), 14.0f);
  EXPECT_FLOAT_EQ(sub_annual_heat_units(1), 14.0f * 366.0f);
  EXPECT_EQ(sub_monthly_rh_flag(1), 1);  // 0.7: relative humidity
  EXPECT_EQ(sub_precip_class(1), 1);     // 440 mm a year
  // 440 / (440 + exp(9.043 - 0.002135 x 440)) = 0.117448
  EXPECT_NEAR(hru_initial_soil_water_fraction(2), 0.117448f, 1e-5f);
  EXPECT_FLOAT_EQ(sol_temperature(3, 1), 14.0f);
  EXPECT_FLOAT_EQ(sol_temperature(1, 2), 14.0f);
  EXPECT_FLOAT_EQ(sol_temperature(2, 2), 0.0f);  // below HRU 2's profile
}

TEST_F(WeatherGeneratorFile, LatitudeGivesDayLengthAndDormancy) {
  struct Case {
    float latitude, basin_threshold, threshold, min_day_length;
  };
  // 7.6394 x acos(0.4348 x |tan latitude|), by hand: 8.5636 h at 45 degrees, 10.0615 h at 30.
  const Case cases[] = {{45, 0, 1.0f, 8.5636f}, {-30, 0, 0.5f, 10.0615f}, {-10, 0, -1.0f, -1},
                        {80, 0, 1.0f, 0.0f},    {30, 2, 2.0f, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.latitude);
    sub_latitude(1) = c.latitude;
    basin_dormancy_threshold = c.basin_threshold;
    read(Weather());
    EXPECT_FLOAT_EQ(hru_dormancy_threshold(1), c.threshold);
    if (c.min_day_length >= 0) {
      EXPECT_NEAR(sub_min_day_length(1), c.min_day_length, 2e-4f);
    }
  }
}

TEST_F(WeatherGeneratorFile, HumidityFormPrecipitationClassAndFirstMonth) {
  Weather dew;
  dew.months[Dew] = twelve(12.0, 0.7);
  read(dew);
  EXPECT_EQ(sub_monthly_rh_flag(1), 0);

  // Annual precipitation 600 mm, exactly 1016 mm and 1017 mm.
  const std::pair<std::vector<double>, int> classes[] = {
      {std::vector<double>(12, 50.0), 2}, {twelve(136.0, 80.0), 2}, {twelve(137.0, 80.0), 3}};
  for (const auto& [precip, expected] : classes) {
    SCOPED_TRACE(expected);
    Weather w;
    w.months[Precip] = precip;
    sub_precip_class(1) = 1;
    read(w);
    EXPECT_EQ(sub_precip_class(1), expected);
  }

  Weather seasons;
  seasons.months[MaxT] = {10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32};
  seasons.months[MinT] = std::vector<double>(12, 0.0);
  hru_soil_layer_count(1) = 1;
  for (auto [day, t0] : {std::pair{31, 5.0f}, std::pair{32, 6.0f}, std::pair{366, 16.0f}}) {
    first_day = day;
    read(seasons);
    EXPECT_FLOAT_EQ(sol_temperature(1, 1), t0) << day;
  }
}

TEST_F(WeatherGeneratorFile, PrecipitationFactors) {
  // Without spread every generated amount is the mean, so the factor is exactly 1.
  Weather flat;
  flat.months[DryWet] = std::vector<double>(12, 0.0);  // 5 wet days a month, 8 mm each
  flat.months[PrecipDev] = std::vector<double>(12, 0.0);
  read(flat);
  EXPECT_FLOAT_EQ(sub_month_precipitation_stats(5, 1, 1), 8.0f);
  EXPECT_FLOAT_EQ(sub_month_precipitation_factor(5, 1), 1.0f);

  // Two subbasins with the same statistics and seeds get the same factors, and no stream moves.
  read(Weather(), 1);
  hru_count = 2;
  read(Weather(), 2);
  EXPECT_NE(sub_month_precipitation_factor(3, 1), 1.0f);
  for (int m = 1; m <= 12; ++m)
    EXPECT_FLOAT_EQ(sub_month_precipitation_factor(m, 2), sub_month_precipitation_factor(m, 1)) << m;
  EXPECT_EQ(hru_random_seeds(3, 1), 1000 + 77 * 3);

  // The mixed exponential amounts need no factor.
  rain_distribution_option = 1;
  sub_month_precipitation_factor(3, 3) = 1.0f;
  hru_count = 4;
  read(Weather(), 3);
  EXPECT_FLOAT_EQ(sub_month_precipitation_factor(3, 3), 1.0f);
}

TEST_F(WeatherGeneratorFile, SubbasinNumberAboveTheHruCountHasASeedRow) {
  hru_dim = 2;
  subbasin_dim = 3;
  allocate_model_arrays();
  for (int r = 1; r <= 9; ++r) random_stream_of_role(r) = r;
  for (int j = 1; j <= 2; ++j)
    for (int s = 1; s <= 10; ++s) hru_random_seeds(s, j) = 1000 + 77 * s;
  half_hour_rain_adjustment = 1.0f;
  hru_count = 2;
  read(Weather(), 3, 0);
  hru_count = 1;
  read(Weather(), 2, 1);
  for (int m = 1; m <= 12; ++m)
    EXPECT_FLOAT_EQ(sub_month_precipitation_factor(m, 3), sub_month_precipitation_factor(m, 2)) << m;
}

TEST_F(WeatherGeneratorFile, HalfHourRainFraction) {
  Weather w;
  w.months[DryWet] = std::vector<double>(12, 0.0);  // 5 wet days, 8 mm a wet day
  w.months[WetDays] = twelve(0.0, 5.0);             // January: 0 wet days become 0.1
  w.months[Precip] = twelve(1.0, 40.0);             // January: 10 mm a wet day
  w.years = 5;
  read(w);
  // 1 - exp(10 / (ln(0.5 / (5 x 5)) x 8)) = 0.273508, inside the limits 0.1 .. 0.95.
  EXPECT_NEAR(sub_month_half_hour_rain_fraction(6, 1), 0.273508f, 1e-5f);
  // January: 5 years x 0.1 wet days makes the logarithm 0; no estimate, the upper limit.
  EXPECT_FLOAT_EQ(sub_month_half_hour_rain_fraction(1, 1), 0.95f);

  w.years = 0;  // below 1: 10 years
  read(w);
  // 1 - exp(10 / (ln(0.5 / 50) x 8)) = 0.237714
  EXPECT_NEAR(sub_month_half_hour_rain_fraction(6, 1), 0.237714f, 1e-5f);
}

TEST_F(WeatherGeneratorFile, EveryLineIsRequired) {
  Weather w;
  w.line_count = 17;
  expect_fatal([&] { read(w); }, "w.wgn", 17);
  std::string text = Weather().text();
  text.replace(text.find(" 40.0"), 5, " 4x.0");  // line 9
  open_file(114, "w.wgn", text);
  expect_fatal([] { read_weather_generator_file(); }, "w.wgn", 9);
}

}  // namespace
}  // namespace velk
