// The daily climate step: measured records, then the weather generator for the first HRU of each
// subbasin with its values shared by the subbasin's other HRUs, then the climate-change shifts
// and the elevation bands.
#include <cstdint>

#include "climate/climate.hpp"
#include "climate/climate_records.hpp"
#include "model_state/model_state.hpp"

namespace velk {

namespace {

// HRU h takes the generated values of HRU g, the subbasin's generating HRU, for every variable
// that is generated.
void take_generated_values(int32_t h, int32_t g, int32_t steps) {
  if (temp_input_option == 2) {
    TMP_MX(h) = TMP_MX(g);
    TMP_MN(h) = TMP_MN(g);
  }
  if (precip_input_option == 2) {
    hru_precipitation(h) = hru_precipitation(g);
    if (rainfall_runoff_routing_option >= 1)
      for (int32_t k = 1; k <= steps; ++k)
        hru_step_precipitation(h, k) = shared_step_precipitation(k);
  }
  if (humidity_input_option == 2) hru_relative_humidity(h) = hru_relative_humidity(g);
  if (solar_input_option == 2) {
    hru_wet_day_state(h) = hru_wet_day_state(g);
    hru_solar_radiation(h) = hru_solar_radiation(g);
    hru_max_radiation(h) = hru_max_radiation(g);
    hru_day_length(h) = hru_day_length(g);
    // Only sub-daily runs read the steps' shares of the radiation.
    if (rainfall_runoff_routing_option >= 1)
      for (int32_t k = 1; k <= steps; ++k)
        hru_step_radiation_fraction(h, k) = hru_step_radiation_fraction(g, k);
  }
  if (wind_input_option == 2) hru_wind_speed(h) = hru_wind_speed(g);
}

void generate_weather(int32_t h) {
  if (precip_input_option == 2) generate_precipitation(h);
  if (temp_input_option == 2) {
    generate_temperature_deviates(h);
    generate_temperatures(h);
  }
  if (solar_input_option == 2) {
    compute_max_radiation(h);
    generate_solar_radiation(h);
  }
  if (humidity_input_option == 2) generate_relative_humidity(h);
  if (pet_method == 1 && wind_input_option == 2) generate_wind_speed(h);
}

}  // namespace

void update_daily_climate() {
  if (precip_input_option == 1) read_precipitation_records();
  if (temp_input_option == 1) read_temperature_records();
  if (solar_input_option == 1) read_radiation_records();
  if (humidity_input_option == 1) read_humidity_records();
  if (wind_input_option == 1 && pet_method == 1) read_wind_records();
  if (pet_method == 3) read_potential_et_record();

  const int32_t steps = climate_step_count();
  // Unless radiation is generated (which sets it with the maximum radiation), the wet or dry
  // state of generated precipitation follows the day's amount here, for the next day's chain.
  const bool set_wet_state = precip_input_option == 2 && solar_input_option != 2;
  int32_t kept_subbasin = 0;
  int32_t generating_hru = 0;
  for (int32_t h = 1; h <= hru_count; ++h) {
    const int32_t s = hru_subbasin(h);
    if (s == kept_subbasin && kept_subbasin != 0) {
      take_generated_values(h, generating_hru, steps);
    } else {
      generate_weather(h);
      kept_subbasin = s;
      generating_hru = h;
      if (rainfall_runoff_routing_option >= 1) {
        shared_step_precipitation.clear();
        for (int32_t k = 1; k <= steps; ++k)
          shared_step_precipitation(k) = hru_step_precipitation(h, k);
      }
    }
    if (set_wet_state) hru_wet_day_state(h) = wet_day_state_of(hru_precipitation(h));
    TMP_AV(h) = (TMP_MX(h) + TMP_MN(h)) * 0.5f;
  }

  apply_climate_change_shifts();
  apply_elevation_bands();
}

}  // namespace velk
