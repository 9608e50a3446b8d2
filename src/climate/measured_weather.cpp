// Measured temperature, solar radiation, relative humidity, wind speed and potential
// evapotranspiration: one dated record a day, given to the HRUs by their subbasin's gauge; a
// missing value is generated once per subbasin.
#include <cstdint>
#include <string_view>

#include "climate/climate.hpp"
#include "climate/climate_records.hpp"
#include "model_state/model_state.hpp"
#include "platform/input_file.hpp"

namespace velk {

namespace {

// Solar radiation, humidity and wind files: from column 8 one 8-column value with 3 decimals per
// gauge, into gage_day_value(1..count).
void read_single_file(FileKey key, std::string_view what, int32_t& first_read_flag, int32_t count,
                      const MeasuredQuantity& quantity) {
  gage_day_value.clear();
  InputFile& file = climate_file(key, what);
  std::string_view line = day_record(file, first_read_flag, year_first_day);
  read_record_reals(file, line, 8, 8, 3, gauge_values(gage_day_value, GaugeRange{1, count}),
                    quantity);
}

// Gives every HRU the day value (in gage_day_value) of its subbasin's gauge, after `before`(h);
// a measured value v becomes `measured`(h, v). A missing value is stored and replaced by
// `generate`(h) once per subbasin; the subbasin's other HRUs take the generated value.
template <class Before, class Measured>
void give_gauge_values(Array1<float>& target, const Array1<int32_t>& gauge_of,
                       void (*generate)(int32_t), Before before, Measured measured) {
  int32_t kept_subbasin = 0;
  float kept = 0.0f;
  for (int32_t h = 1; h <= hru_count; ++h) {
    before(h);
    const int32_t s = hru_subbasin(h);
    const float v = gage_day_value(gauge_of(s));
    if (!is_missing_value(v)) {
      target(h) = measured(h, v);
    } else if (s == kept_subbasin && kept_subbasin != 0) {
      target(h) = kept;
    } else {
      target(h) = v;
      generate(h);
      kept_subbasin = s;
      kept = target(h);
    }
  }
}

}  // namespace

void read_temperature_records() {
  gage_day_max_temperature.clear();
  gage_day_min_temperature.clear();
  for (int32_t i = 1; i <= temp_file_count; ++i) {
    InputFile& file = climate_file(FileKey{temperature_file_kind, i}, "temperature file");
    const GaugeRange g = temperature_gauges(i);
    std::string_view line = day_record(file, temp_file_first_read_flag(i), year_first_day);
    // From column 8, for each gauge two 5-column values with 1 decimal: maximum, minimum.
    for (int32_t gauge = g.first; gauge <= g.last; ++gauge) {
      const int column = 8 + (gauge - g.first) * 10;
      gage_day_max_temperature(gauge) = read_record_real(file, line, column, 5, 1, measured_temperature);
      gage_day_min_temperature(gauge) = read_record_real(file, line, column + 5, 5, 1, measured_temperature);
    }
  }

  int32_t kept_subbasin = 0;
  float kept_max = 0.0f;
  float kept_min = 0.0f;
  for (int32_t h = 1; h <= hru_count; ++h) {
    generate_temperature_deviates(h);  // the residual chain advances on measured days too
    const int32_t s = hru_subbasin(h);
    const int32_t gauge = sub_temp_gage(s);
    const float tmx = gage_day_max_temperature(gauge);
    const float tmn = gage_day_min_temperature(gauge);
    // Only the missing mark makes a pair missing: 5 and -5, or 0 and 0, are measured values.
    if (!is_missing_value(tmx) && !is_missing_value(tmn)) {
      TMP_MX(h) = tmx;
      TMP_MN(h) = tmn;
    } else if (s == kept_subbasin && kept_subbasin != 0) {
      TMP_MX(h) = kept_max;
      TMP_MN(h) = kept_min;
    } else {
      TMP_MX(h) = tmx;
      TMP_MN(h) = tmn;
      generate_temperatures(h);
      kept_subbasin = s;
      kept_max = TMP_MX(h);
      kept_min = TMP_MN(h);
    }
  }
}

void read_radiation_records() {
  read_single_file(solar_file_key, "solar radiation file", solar_first_read_flag, solar_gage_count,
                   measured_radiation);
  give_gauge_values(
      hru_solar_radiation, sub_solar_gage, generate_solar_radiation,
      [](int32_t h) {
        // With generated precipitation today's amount is not known yet: the wet or dry state
        // that the generator reads stays the previous day's, and the daily step sets it later.
        const int32_t wet_state = hru_wet_day_state(h);
        compute_max_radiation(h);
        if (precip_input_option == 2) hru_wet_day_state(h) = wet_state;
      },
      [](int32_t, float v) { return v; });
}

void read_humidity_records() {
  read_single_file(humidity_file_key, "relative humidity file", humidity_first_read_flag,
                   humidity_gage_count, measured_humidity);
  give_gauge_values(
      hru_relative_humidity, sub_humidity_gage, generate_relative_humidity, [](int32_t) {},
      [](int32_t h, float v) {
        // A value from 0 to 1 is a relative humidity; any other is a dew point.
        if (v >= 0.0f && v <= 1.0f) return v;
        return humidity_of_dewpoint(v, hru_subbasin(h), current_month);
      });
}

void read_wind_records() {
  read_single_file(wind_file_key, "wind speed file", wind_first_read_flag, wind_gage_count,
                   measured_wind);
  give_gauge_values(
      hru_wind_speed, sub_wind_gage, generate_wind_speed, [](int32_t) {},
      [](int32_t, float v) { return v; });
}

void read_potential_et_record() {
  InputFile& file = climate_file(pet_file_key, "potential evapotranspiration file");
  std::string_view line = day_record(file, pet_first_read_flag, year_first_day);
  pet_read_day = read_record_real(file, line, 8, 5, 1, measured_potential_et);
}

}  // namespace velk
