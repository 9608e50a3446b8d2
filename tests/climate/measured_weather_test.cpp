// Measured temperature, radiation, humidity, wind and potential evapotranspiration: values read
// by gauge, missing values generated once per subbasin, humidity as a fraction or a dew point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "climate/climate_fixture.hpp"
#include "platform/fatal_error.hpp"

namespace velk::test {
namespace {

// Each test switches on the inputs it needs, writes their files in a scratch directory, calls
// open_climate_files, and then for each day calls next_day before the reader under test. Two
// gauges serve two subbasins, subbasin s taking gauge s. HRUs 1 and 2 lie in subbasin 1 and HRUs 3
// and 4 in subbasin 2, so HRU 3 or 4 shows what gauge 2 gave.
class MeasuredWeather : public ClimateWatershed {
 protected:
  void SetUp() override {
    ClimateWatershed::SetUp();
    use_scratch_directory();
    temp_file_count = 1;
    temp_gage_count = 2;
    temp_gages_per_file = 10;
    solar_gage_count = humidity_gage_count = wind_gage_count = 2;
    for (int s = 1; s <= 2; ++s)
      sub_temp_gage(s) = sub_solar_gage(s) = sub_humidity_gage(s) = sub_wind_gage(s) = s;
  }
  // Moves the run to a day without reading anything. The calendar day and the loop index are set
  // together, so here day n of the run is also day n of the year.
  static void next_day(int day) {
    reset_day();
    day_of_year = day_loop_index = day;
  }
};

TEST_F(MeasuredWeather, TemperaturePairsAndAMissingDay) {
  temp_input_option = 1;
  temp_file_names(1) = "tmp1.tmp";
  // A gauge takes two neighbouring values, maximum then minimum: {5, -5, 0, 0} is 5 and -5 for
  // gauge 1, 0 and 0 for gauge 2. An elevation spans both 5-column fields of its gauge, hence the
  // 10-column spacing.
  write_file("tmp1.tmp", "Station\nLati\nLong\nElev          300       900\n" +
                             dated_record(2001, 1, {5, -5, 0, 0}, 5, 1) +
                             dated_record(2001, 2, {30, 12, -99, 3}, 5, 1));
  open_climate_files();
  EXPECT_EQ(temp_gage_elevation(1), 300);
  EXPECT_EQ(temp_gage_elevation(2), 900);

  // Pairs that add up to 0 are measured values.
  next_day(1);
  read_temperature_records();
  EXPECT_FLOAT_EQ(TMP_MX(1), 5.0f);
  EXPECT_FLOAT_EQ(TMP_MN(2), -5.0f);
  EXPECT_FLOAT_EQ(TMP_MX(3), 0.0f);
  EXPECT_FLOAT_EQ(TMP_MN(4), 0.0f);

  // A missing maximum: both temperatures of subbasin 2 generated once, by HRU 3. Every HRU's
  // residual chain advances, measured or not.
  float last_uniform[5];
  // Taken between the two days: day 1's reading has already moved the chains, and only the change
  // made by day 2 is to be seen.
  for (int h = 1; h <= 4; ++h) last_uniform[h] = hru_last_uniform_max_temperature(h);
  next_day(2);
  read_temperature_records();
  EXPECT_FLOAT_EQ(TMP_MX(1), 30.0f);
  EXPECT_FLOAT_EQ(TMP_MN(1), 12.0f);
  EXPECT_NE(TMP_MX(3), -99.0f);
  // The file does hold a minimum of 3 for gauge 2, but a pair with one value missing is replaced
  // as a whole.
  EXPECT_NE(TMP_MN(3), 3.0f);
  EXPECT_EQ(TMP_MX(4), TMP_MX(3));
  EXPECT_EQ(TMP_MN(4), TMP_MN(3));
  for (int h = 1; h <= 4; ++h) EXPECT_NE(hru_last_uniform_max_temperature(h), last_uniform[h]) << h;
}

// A measured value is the missing mark or lies in its quantity's physical range.
TEST_F(MeasuredWeather, ValuesOutsideTheirRangesEndTheRunNamingTheLine) {
  temp_input_option = solar_input_option = wind_input_option = 1;
  temp_file_names(1) = "tmp1.tmp";
  solar_file_name = "slr.slr";
  wind_file_name = "wnd.wnd";
  const std::string headings = "Station\nLati\nLong\nElev          300       900\n";
  const struct {
    const char* what;
    std::string temperature, solar, wind;
    const char* file;
    const char* message;
  } cases[] = {
      {"a maximum of 1e5", "2001  1 1.e5  2.0-99.0  0.0\n", "", "", "tmp1.tmp",
       "the temperature (deg C) of 100000 is outside the allowed range (-97..70)"},
      {"a negative radiation", "", dated_record(2001, 1, {-5, 10}, 8, 3), "", "slr.slr",
       "the solar radiation (MJ/m2) of -5"},
      {"a wind of 1e30", "", "", "Wind\n2001  1 1.e30   -99.0\n", "wnd.wnd",
       "the wind speed (m/s) of 1e+30"},
  };
  // Each case spoils one file and gives the other two good records, so the file named in the error
  // shows which reader refused its value. The wind case gets that far only because temperature and
  // radiation are read without error first.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string fine = dated_record(2001, 1, {5, -5, 0, 0}, 5, 1);
    write_file("tmp1.tmp", headings + (c.temperature.empty() ? fine : c.temperature));
    write_file("slr.slr", "Solar\n" + (c.solar.empty() ? dated_record(2001, 1, {20, 20}, 8, 3) : c.solar));
    write_file("wnd.wnd", c.wind.empty() ? "Wind\n" + dated_record(2001, 1, {2, 2}, 8, 3) : c.wind);
    // The files are rewritten and opened again within one test, and every case starts at day 1, so
    // the first-read flags have to be raised again each time.
    temp_file_first_read_flag(1) = solar_first_read_flag = wind_first_read_flag = 1;
    open_climate_files();
    next_day(1);
    try {
      read_temperature_records();
      read_radiation_records();
      read_wind_records();
      // Unlike FAIL, this does not return from the test, so the remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const FatalError& e) {
      EXPECT_EQ(e.file(), c.file);
      EXPECT_NE(e.message().find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST_F(MeasuredWeather, HumidityIsAFractionOrADewPoint) {
  humidity_input_option = 1;
  humidity_file_name = "hmd.hmd";
  Month month;
  month.mean_max = 20.0f;
  month.mean_min = 10.0f;
  // Only subbasin 2 is given a dew point, so only its January means enter the expected values.
  set_month(2, 1, month);
  write_file("hmd.hmd", "Humidity\n" + dated_record(2001, 1, {1.0f, 0.0f}, 8, 3) +
                            dated_record(2001, 2, {0.5f, 10.0f}, 8, 3) +
                            dated_record(2001, 3, {0.7f, -99.0f}, 8, 3));
  open_climate_files();
  // 0 and 1 are relative humidities; 10 is a dew point against the monthly mean (20 + 10) / 2:
  // e(10) / e(15) = exp(50.9 / 247.3) / exp(134.8 / 252.3) = 0.7200.
  const struct {
    int day;
    float subbasin1;
    float subbasin2;
  } days[] = {{1, 1.0f, 0.0f}, {2, 0.5f, 0.7200f}};
  for (const auto& d : days) {
    next_day(d.day);
    read_humidity_records();
    // HRUs 2 and 4 are the second ones of their subbasins, so this also shows that a gauge's value
    // reaches past the first HRU.
    EXPECT_NEAR(hru_relative_humidity(2), d.subbasin1, 1e-4f) << "day " << d.day;
    EXPECT_NEAR(hru_relative_humidity(4), d.subbasin2, 1e-4f) << "day " << d.day;
  }
  next_day(3);
  read_humidity_records();
  EXPECT_GT(hru_relative_humidity(3), 0.0f);
  EXPECT_LT(hru_relative_humidity(3), 1.0f);
  EXPECT_EQ(hru_relative_humidity(4), hru_relative_humidity(3));
}

TEST_F(MeasuredWeather, RadiationAndWind) {
  solar_input_option = wind_input_option = 1;
  solar_file_name = "slr.slr";
  wind_file_name = "wnd.wnd";
  // The record of 2000 must be passed over: taking it would give a radiation of 1 instead of 21.5.
  // The missing marks are crossed, gauge 2 for radiation and gauge 1 for wind, so each subbasin
  // has one measured and one generated quantity.
  write_file("slr.slr", "Solar\n" + dated_record(2000, 366, {1, 1}, 8, 3) +
                            dated_record(2001, 1, {21.5f, -99}, 8, 3));
  write_file("wnd.wnd", "Wind\n" + dated_record(2001, 1, {-99, 4.25f}, 8, 3));
  open_climate_files();
  next_day(1);
  read_radiation_records();
  read_wind_records();
  EXPECT_FLOAT_EQ(hru_solar_radiation(1), 21.5f);
  EXPECT_GT(hru_max_radiation(1), 0.0f);  // the maximum is made for every HRU
  EXPECT_GT(hru_max_radiation(4), 0.0f);
  EXPECT_GT(hru_solar_radiation(3), 0.0f);
  EXPECT_EQ(hru_solar_radiation(4), hru_solar_radiation(3));
  EXPECT_GT(hru_wind_speed(1), 0.0f);
  EXPECT_EQ(hru_wind_speed(2), hru_wind_speed(1));
  EXPECT_FLOAT_EQ(hru_wind_speed(3), 4.25f);
}

TEST_F(MeasuredWeather, PotentialEvapotranspirationDayByDay) {
  pet_method = 3;
  pet_file_name = "pet.pet";
  write_file("pet.pet", "Potential ET\n" + dated_record(2000, 365, {9}, 5, 1) +
                            dated_record(2001, 1, {2.5f}, 5, 1) +
                            dated_record(2001, 2, {3.0f}, 5, 1) +
                            dated_record(2001, 4, {1.0f}, 5, 1));
  open_climate_files();
  next_day(1);
  read_potential_et_record();
  EXPECT_FLOAT_EQ(pet_read_day, 2.5f);
  next_day(2);
  read_potential_et_record();
  EXPECT_FLOAT_EQ(pet_read_day, 3.0f);
  next_day(3);
  try {
    read_potential_et_record();
    FAIL() << "day 4's record taken for day 3";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.file(), "pet.pet");
    EXPECT_EQ(e.line(), 5);
  }
}

TEST_F(MeasuredWeather, ReaderWithoutAFileEndsTheRun) {
  solar_input_option = 1;
  // Opening with radiation switched on but no file named must not throw; the error comes from the
  // first read.
  open_climate_files();
  next_day(1);
  EXPECT_THROW(read_radiation_records(), FatalError);
}

TEST_F(MeasuredWeather, GeneratedRainUnderMeasuredRadiationFollowsThePreviousDay) {
  // The chain of subbasin 1 stays wet once wet (p(W|W) 1) and never turns wet after a dry day
  // (p(W|D) 0). HRU 1 starts after a wet day: every day is wet only if the radiation reader
  // leaves the previous day's state for the generator.
  solar_input_option = 1;
  solar_file_name = "slr.slr";
  std::string records;
  for (int d = 1; d <= 5; ++d) records += dated_record(2001, d, {20, 20}, 8, 3);
  write_file("slr.slr", "Solar\n" + records);
  Month chain;
  chain.wet_after_dry = 0.0f;
  chain.wet_after_wet = 1.0f;
  set_month(1, 1, chain);
  open_climate_files();
  // State 2 marks the previous day as wet. A single dry day would be permanent with these
  // probabilities, so losing the state once would fail every later day too.
  hru_wet_day_state(1) = 2;
  for (int d = 1; d <= 5; ++d) {
    next_day(d);
    update_daily_climate();
    EXPECT_GT(hru_precipitation(1), 0.0f) << "day " << d;
    EXPECT_EQ(hru_precipitation(2), hru_precipitation(1));
    // After the update the state must describe today's rain, since tomorrow's draw starts from it.
    EXPECT_EQ(hru_wet_day_state(1), wet_day_state_of(hru_precipitation(1)));
  }
}

}  // namespace
}  // namespace velk::test
