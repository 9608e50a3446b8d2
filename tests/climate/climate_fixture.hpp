#pragma once
// A small watershed for the climate tests: two subbasins of two HRUs each, every statistic of
// the weather generator set to plain values, every variable generated, and a scratch directory
// for measured files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "climate/climate.hpp"
#include "model_state/model_state.hpp"
#include "platform/file_registry.hpp"

namespace velk::test {

class ClimateWatershed : public ::testing::Test {
 protected:
  void SetUp() override {
    hru_dim = 4;
    subbasin_dim = 2;
    climate_gage_dim = 4;
    steps_per_day = 97;  // room for 15-minute steps and the spare one
    allocate_model_arrays();
    steps_per_day = 24;
    step_minutes = 60;
    hru_count = 4;
    subbasin_count = 2;
    for (int h = 1; h <= 4; ++h) hru_subbasin(h) = h <= 2 ? 1 : 2;
    precip_input_option = temp_input_option = solar_input_option = humidity_input_option =
        wind_input_option = 2;
    pet_method = 1;
    rainfall_runoff_routing_option = 0;
    rain_distribution_option = 0;
    current_year = 2001;
    year_first_day = day_of_year = day_loop_index = 1;
    current_month = 1;
    for (int s = 1; s <= 2; ++s) {
      set_latitude(s, 40.0f);
      for (int m = 1; m <= 12; ++m) set_month(s, m, Month{});
    }
    for (int h = 1; h <= 4; ++h) TimeConc(h) = 2.0f;
    random_generator_cycles = 0;
    init_weather_random_seeds();
  }

  void TearDown() override {
    close_all_files();
    if (!dir_.empty()) {
      std::filesystem::current_path(home_);
      std::filesystem::remove_all(dir_);
    }
  }

  // Monthly statistics of a subbasin.
  struct Month {
    float wet_after_dry = 0.3f;
    float wet_after_wet = 0.6f;
    float wet_fraction = 0.3f / (1.0f - 0.6f + 0.3f);  // the chain's stationary wet share
    float mean_rain = 10.0f;
    float sd_rain = 4.0f;
    float skew_rain = 1.0f;
    float mean_max = 20.0f;
    float mean_min = 8.0f;
    float sd_max = 2.0f;
    float sd_min = 2.0f;
    float radiation = 15.0f;
    float humidity = 0.6f;  // a relative humidity: the subbasin's flag is 1
    float wind = 3.0f;
    float half_hour_fraction = 0.3f;
  };
  static void set_month(int s, int m, const Month& v) {
    sub_month_wet_day_probabilities(1, m, s) = v.wet_after_dry;
    sub_month_wet_day_probabilities(2, m, s) = v.wet_after_wet;
    sub_month_wet_day_probabilities(3, m, s) = v.wet_fraction;
    sub_month_precipitation_stats(m, 1, s) = v.mean_rain;
    sub_month_precipitation_stats(m, 2, s) = v.sd_rain;
    sub_month_precipitation_stats(m, 3, s) = v.skew_rain;
    sub_month_mean_max_temperature(m, s) = v.mean_max;
    sub_month_mean_min_temperature(m, s) = v.mean_min;
    sub_month_max_temperature_deviation(m, s) = v.sd_max;
    sub_month_min_temperature_deviation(m, s) = v.sd_min;
    sub_month_mean_solar_radiation(m, s) = v.radiation;
    sub_month_mean_dewpoint(m, s) = v.humidity;
    sub_month_mean_wind_speed(m, s) = v.wind;
    sub_month_half_hour_rain_fraction(m, s) = v.half_hour_fraction;
  }
  static void set_latitude(int s, float degrees) {
    const float phi = degrees / 57.296f;
    sub_latitude(s) = degrees;
    sub_sin_latitude(s) = std::sin(phi);
    sub_cos_latitude(s) = std::cos(phi);
  }

  // What run control clears before each day's climate step.
  static void reset_day() {
    for (auto* a :
         {&hru_precipitation, &TMP_MX, &TMP_MN, &hru_solar_radiation, &hru_max_radiation,
          &hru_day_length, &hru_relative_humidity, &hru_wind_speed, &sub_day_gauge_precipitation})
      a->clear();
    TMP_AV.clear();
    hru_step_precipitation.clear();
    hru_step_radiation_fraction.clear();
    hru_band_max_temperature.clear();
    hru_band_min_temperature.clear();
    hru_band_mean_temperature.clear();
    hru_band_precipitation.clear();
    pet_read_day = 0.0f;
  }

  // Makes a scratch directory the working directory (the climate files are named relative).
  void use_scratch_directory() {
    home_ = std::filesystem::current_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("velk_climate_") + info->test_suite_name() + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    dir_ = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
  }
  static void write_file(const std::string& name, const std::string& text) {
    std::ofstream(name) << text;
  }

 private:
  std::filesystem::path home_;
  std::filesystem::path dir_;
};

// A dated measured record: year (4 columns), day (3), then the values in fields of `width`
// columns with `decimals` decimals.
inline std::string dated_record(int year, int day, std::vector<float> values, int width,
                                int decimals) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%4d%3d", year, day);
  std::string line = buf;
  for (float v : values) {
    std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, static_cast<double>(v));
    line += buf;
  }
  return line + "\n";
}

// Sum of the step precipitation of HRU h.
inline float step_sum(int h) {
  float sum = 0.0f;
  for (int k = 1; k <= steps_per_day; ++k) sum += hru_step_precipitation(h, k);
  return sum;
}

}  // namespace velk::test
