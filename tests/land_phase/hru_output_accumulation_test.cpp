// The HRU's days into its month sums, the impoundment sums and the watershed day record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "land_day_fixture.hpp"
#include "land_phase/land_phase.hpp"
#include "model_state/model_state.hpp"
#include "platform/fatal_error.hpp"
#include "platform/file_registry.hpp"
#include "platform/input_file.hpp"

namespace velk::test {
namespace {

class Accumulation : public LandFixture {
 protected:
  // One day of HRU 2 (30 ha).
  static void day(float precip, float et, float sediment, float lateral, float air_temperature) {
    current_hru = 2;
    hru_precipitation(2) = precip;
    et_day = et;
    hru_sediment_yield(2) = sediment;
    hru_lateral_flow(2) = lateral;
    pond_lateral_in_day = 0.5f;
    TMP_AV(2) = air_temperature;
    pond_inflow_day = 600.0f;  // m3
    pot_inflow(2) = 1.5f;      // mm
    accumulate_hru_outputs();
  }
};

TEST_F(Accumulation, TwoDaysAddUpInTheMonthSums) {
  day(12.0f, 3.0f, 6.0f, 2.0f, 10.0f);
  day(0.0f, 4.5f, 0.0f, 1.0f, 14.0f);
  EXPECT_FLOAT_EQ(hru_month_sums(1, 2), 12.0f);
  EXPECT_FLOAT_EQ(hru_month_sums(12, 2), 7.5f);
  EXPECT_FLOAT_EQ(hru_month_sums(14, 2), 0.2f);  // 6 t over 30 ha
  EXPECT_FLOAT_EQ(hru_month_sums(5, 2), 3.0f);
  EXPECT_FLOAT_EQ(hru_month_sums(71, 2), 2.0f);      // lateral flow less what the pond took
  EXPECT_FLOAT_EQ(hru_month_sums(57, 2), 24.0f);     // summed; the monthly line averages it
  EXPECT_FLOAT_EQ(impound_month_sums(4, 2), 4.0f);   // 2 x 600 m3 over 30 ha
  EXPECT_FLOAT_EQ(impound_month_sums(19, 2), 3.0f);  // the pothole inflow is already in mm
  EXPECT_EQ(hru_month_sums(1, 1), 0.0f);             // other HRUs untouched
  for (int32_t c : {22, 59, 60, 72, 73}) EXPECT_EQ(hru_month_sums(c, 2), 0.0f) << c;
  // watershed record: depths weighted by 30 / 140, tonnes whole
  EXPECT_NEAR(basin_day_values(1), 12.0f * 30.0f / 140.0f, 1.0e-5f);
  EXPECT_FLOAT_EQ(basin_day_values(12), 6.0f);
}

TEST_F(Accumulation, SkipYearsSecondPassAndForecastDays) {
  year_index = 1;
  skip_years = 1;
  // the pesticide the HRU loses in a skip year still reaches the stream: the day records that
  // the subbasin routes are filled, 2 g/ha in runoff, 1 g/ha sorbed, 0.5 g/ha laterally of 30 ha
  hru_pesticide_flag(2) = 1;
  pesticide_count = 1;
  pest_hru_runoff_yield(1, 2) = 0.002f;
  pest_hru_sediment_yield(1, 2) = 0.001f;
  pest_lateral_yield(1) = 0.0005f;
  day(12.0f, 3.0f, 6.0f, 2.0f, 10.0f);
  EXPECT_EQ(hru_month_sums(1, 2), 0.0f);
  EXPECT_EQ(basin_day_values(1), 0.0f);
  EXPECT_FLOAT_EQ(pest_hru_day_values(1, 1, 2), 60000.0f);  // mg
  EXPECT_FLOAT_EQ(pest_hru_day_values(1, 2, 2), 30000.0f);
  EXPECT_FLOAT_EQ(pest_hru_day_values(1, 3, 2), 3000.0f);  // mg/ha
  EXPECT_FLOAT_EQ(pest_hru_day_values(1, 4, 2), 15000.0f);
  hru_pesticide_flag(2) = 0;

  skip_years = 0;
  pass_number = 2;
  day(12.0f, 3.0f, 6.0f, 2.0f, 10.0f);
  EXPECT_FLOAT_EQ(hru_month_sums(1, 2), 12.0f);
  EXPECT_GT(basin_day_values(1), 0.0f);  // a later pass keeps its own watershed record
  basin_day_values.clear();

  forecast_active_flag = 1;
  accumulated_day_count = 0;
  day(14.0f, 3.0f, 6.0f, 2.0f, 10.0f);
  current_hru = 1;
  accumulate_hru_outputs();
  EXPECT_EQ(accumulated_day_count, 1);  // counted at the model's first HRU only
  EXPECT_NEAR(basin_qst_sums(1), 14.0f * 30.0f / 140.0f, 1.0e-5f);
  EXPECT_EQ(basin_day_values(1), 0.0f);
}

TEST_F(Accumulation, ValueThatIsNotFiniteStopsTheRunNamingTheHruAndTheDay) {
  // In every build: inputs are checked where read, so a NaN here is a fault of the program.
  hru_subbasin(2) = 1;
  hru_general_file_name(2).assign("town.hru");
  day_of_year = 84;
  current_year = 2001;
  // The first NaN is named: one among the first 112 values, the last of the 113, two at once.
  const struct {
    std::vector<int32_t> nan_at;
    const char* named;
  } cases[] = {{{50}, "element 50 "}, {{113}, "element 113 "}, {{113, 7}, "element 7 "}};
  for (const auto& c : cases) {
    basin_day_values.clear();
    for (int32_t e : c.nan_at) basin_day_values(e) = std::numeric_limits<float>::quiet_NaN();
    try {
      day(1.0f, 1.0f, 0.0f, 0.0f, 10.0f);
      ADD_FAILURE() << "the run went on";
    } catch (const FatalError& e) {
      const std::string m = e.message();
      EXPECT_EQ(e.file(), "town.hru");  // the message begins with the HRU's file
      EXPECT_NE(m.find(std::string("HRU 2 (subbasin 1), day 84 of 2001: ") + c.named), std::string::npos) << m;
      EXPECT_NE(m.find("not a number"), std::string::npos) << m;
    }
  }
  // An infinite value stops the run too, either sign, alone or beside a NaN (the first named);
  // finite values whose sum overflows do not.
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    std::vector<std::pair<int32_t, float>> set;
    const char* named;
  } infinite[] = {{{{112, inf}}, "element 112 of the watershed day values is infinite"},
                  {{{3, -inf}}, "element 3 of the watershed day values is infinite"},
                  {{{3, inf}, {7, -inf}}, "element 3 of the watershed day values is infinite"},
                  {{{9, std::numeric_limits<float>::quiet_NaN()}, {20, inf}},
                   "element 9 of the watershed day values is not a number"}};
  for (const auto& c : infinite) {
    basin_day_values.clear();
    for (const auto& [e, v] : c.set) basin_day_values(e) = v;
    try {
      day(1.0f, 1.0f, 0.0f, 0.0f, 10.0f);
      ADD_FAILURE() << "the run went on: " << c.named;
    } catch (const FatalError& e) {
      EXPECT_EQ(e.file(), "town.hru");
      EXPECT_NE(e.message().find(c.named), std::string::npos) << e.message();
    }
  }
  basin_day_values.clear();
  EXPECT_NO_THROW(day(1.0f, 1.0f, 0.0f, 0.0f, 10.0f));
  basin_day_values.clear();
  for (int32_t e : {5, 60, 90}) basin_day_values(e) = 3.0e38f;  // their sum overflows
  EXPECT_NO_THROW(day(1.0f, 1.0f, 0.0f, 0.0f, 10.0f));
}

// An impoundment that holds nothing on the day (zeros of either sign) leaves its month sums and
// watershed elements at +0; one that holds something, a NaN too, enters them.
TEST_F(Accumulation, EmptyImpoundmentsLeaveTheirSumsAsTheyAre) {
  current_hru = 2;
  for (float* v : {&pond_evap_day, &pond_precip_day, &pond_sed_settled_day, &wetland_outflow_day,
                   &pothole_precip_day, &pot_inflow(2)})
    *v = -0.0f;
  accumulate_hru_outputs();
  for (int32_t c = 1; c <= 21; ++c) EXPECT_FALSE(std::signbit(impound_month_sums(c, 2))) << c;
  for (int32_t e : {15, 19, 21, 28}) EXPECT_FALSE(std::signbit(basin_day_values(e))) << e;
  wetland_precip_day = 300.0f;  // m3 over 30 ha: 1 mm
  accumulate_hru_outputs();
  EXPECT_FLOAT_EQ(impound_month_sums(8, 2), 1.0f);
  EXPECT_FLOAT_EQ(basin_day_values(26), 300.0f);
  EXPECT_EQ(impound_month_sums(3, 2), 0.0f);
  pond_sed_settled_day = std::numeric_limits<float>::quiet_NaN();
  EXPECT_THROW(accumulate_hru_outputs(), FatalError);  // element 15 of the watershed record
}

TEST_F(Accumulation, ValueThatIsNotANumberNamesThePondFileOrTheEvapotranspirationRecord) {
  hru_subbasin(2) = 1;
  hru_general_file_name(2).assign("town.hru");
  sub_pond_file_name(1).assign("sub1.pnd");
  day_of_year = 84;
  current_year = 2001;
  auto stop = [&]() -> FatalError {
    basin_day_values.clear();
    basin_day_values(20) = std::numeric_limits<float>::quiet_NaN();
    try {
      day(1.0f, 1.0f, 0.0f, 0.0f, 10.0f);
    } catch (const FatalError& e) {
      return e;
    }
    ADD_FAILURE() << "the run went on";
    return FatalError("", 0, "");
  };
  // The HRU's wetland holds the NaN: the subbasin's pond file gave its values.
  wet_volume(2) = std::numeric_limits<float>::quiet_NaN();
  FatalError e = stop();
  EXPECT_EQ(e.file(), "sub1.pnd");
  EXPECT_EQ(e.line(), 0);
  EXPECT_NE(e.message().find("HRU 2 (subbasin 1), day 84 of 2001: element 20 "), std::string::npos);
  wet_volume(2) = 0.0f;
  // The day's potential evapotranspiration, read from its file, at the line of today's record.
  const int32_t method = pet_method;
  pet_method = 3;
  pet_day = std::numeric_limits<float>::quiet_NaN();
  const std::string path = testing::TempDir() + "velk_nan_source.pet";
  std::ofstream(path) << "Potential ET\n2001083  2.0\n2001084  2.0\n";
  InputFile& pet = open_input(FileKey{140}, path, false);
  std::string_view line;
  for (int k = 0; k < 3; ++k) pet.raw_line(line);  // today's record is line 3
  e = stop();
  EXPECT_EQ(e.file(), path);
  EXPECT_EQ(e.line(), 3);
  close_file(FileKey{140});
  std::remove(path.c_str());
  // Without either, the HRU's general file names the HRU.
  pet_method = method;
  pet_day = 1.0f;
  EXPECT_EQ(stop().file(), "town.hru");
  pet_day = 0.0f;
}

}  // namespace
}  // namespace velk::test
