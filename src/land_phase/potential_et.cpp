// Potential evapotranspiration of the day by the basin's method (Priestley-Taylor,
// Penman-Monteith with the plant's own transpiration limit, Hargreaves, or read in), and the
// vapour pressure deficit.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "land_phase/land_phase.hpp"
#include "model_state/model_state.hpp"
#include "numerics/numerics.hpp"

namespace velk {
namespace {

// Largest transpiration (mm) of the growing plant from its canopy and aerodynamic resistances.
float canopy_transpiration_limit(int j, float wind, float aero, float slope, float gamma,
                                 float latent, float long_wave, float co2_factor) {
  // The roughness terms depend on the canopy height alone: kept for the last height met.
  static bool have_last = false;
  static uint32_t last_height_bits = 0;
  static float logs = 0.0f;   // product of the logarithms of the height above the displacement
  static float power = 0.0f;  // the measurement height's power in the wind profile
  const float h = hru_canopy_height(j);
  if (!have_last || std::bit_cast<uint32_t>(h) != last_height_bits) {
    const float zz = h <= 1.0f ? 170.0f : 100.0f + 100.0f * h;  // measurement height (cm)
    const float hc = h < 0.01f ? 1.0f : 100.0f * h;             // canopy height (cm)
    const float z0 = hc <= 200.0f ? 0.123f * hc : 0.058f * std::pow(hc, 1.19f);
    const float above = zz - 0.667f * hc;
    logs = std::log(above / z0) * std::log(above / (0.1f * z0));
    power = std::pow(zz / 1000.0f, 0.2f);
    last_height_bits = std::bit_cast<uint32_t>(h);
    have_last = true;
  }
  const float rv = logs / (wind * power * 0.1681f);
  const int plant = hru_plant_id(j);
  const float gmax = plant > 0 ? plant_db_max_leaf_conductance(plant) : 0.0f;
  if (gmax <= 0.0f) return 0.0f;  // closed stomata: no transpiration
  float fc = 1.0f;
  if (vapor_pressure_deficit > 1.0f) {
    fc = 1.0f - plant_db_conductance_decline_rate(plant) * (vapor_pressure_deficit - 1.0f);
    if (fc < 0.1f) fc = 0.1f;
  }
  const float rc = 1.0f / (fc * gmax) / (0.5f * (0.01f + hru_lai(j)) * co2_factor);
  const float e = ((long_wave + (1.0f - albedo_day) * hru_solar_radiation(j)) * slope + aero / rv) /
                  (latent * (slope + gamma * (1.0f + rc / rv)));
  return e > 0.0f ? e : 0.0f;
}

}  // namespace

float psychrometric_constant(float elevation, float t) {
  const float latent = 2.501f - 0.002361f * t;
  const float pressure = 101.3f - elevation * (0.01152f - 5.44e-7f * elevation);
  return 0.001013f * pressure / (0.622f * latent);
}

void compute_potential_et() {
  const int j = current_hru;
  const int s = hru_subbasin(j);
  const float t = TMP_AV(j);
  const float z = sub_elevation(s);
  const float rh = hru_relative_humidity(j);
  // The air terms depend on the temperature, humidity and elevation alone, which the HRUs of a
  // subbasin share: kept for the last values met.
  static bool have_air = false;
  static uint32_t air_bits[3] = {};
  static float ea, vpd, latent, gamma, slope, k4, emissivity;
  const uint32_t bits[3] = {std::bit_cast<uint32_t>(t), std::bit_cast<uint32_t>(rh),
                            std::bit_cast<uint32_t>(z)};
  if (!have_air || bits[0] != air_bits[0] || bits[1] != air_bits[1] || bits[2] != air_bits[2]) {
    ea = saturation_vapor_pressure(t);
    vpd = ea - rh * ea;
    latent = 2.501f - 0.002361f * t;
    gamma = psychrometric_constant(z, t);
    slope = 4098.0f * ea / ((237.3f + t) * (237.3f + t));
    k4 = std::pow(273.15f + t, 4.0f);
    emissivity = -0.34f + 0.139f * std::sqrt(rh * ea);
    std::copy(bits, bits + 3, air_bits);
    have_air = true;
  }
  vapor_pressure_deficit = vpd;
  const float hmax = hru_max_radiation(j);
  const float cloud = hmax < 1e-4f ? 0.0f : 0.9f * hru_solar_radiation(j) / hmax + 0.1f;
  const float long_wave = emissivity * cloud * 4.9e-9f * k4;
  const float short_wave =
      SNO(j) <= 0.5f ? 0.77f * hru_solar_radiation(j) : (1.0f - 0.8f) * hru_solar_radiation(j);

  switch (pet_method) {
    case 0: {
      const float pet = 1.28f * slope / (slope + gamma) * (short_wave + long_wave) / latent;
      pet_day = pet > 0.0f ? pet : 0.0f;
      break;
    }
    case 1: {
      if (hru_wind_speed(j) < 0.01f) hru_wind_speed(j) = 0.01f;
      const float u = hru_wind_speed(j);
      const float aero = (1710.0f - 6.85f * t) * gamma * vapor_pressure_deficit;
      const float ra = 114.0f / (u * 0.7016003f);
      float co2_factor = 1.4f - 0.4f * sub_co2_concentration(s) / 330.0f;
      if (co2_factor < 1e-6f) co2_factor = 1e-6f;  // CO2 at or above 1155 ppmv
      const float pet = ((short_wave + long_wave) * slope + aero / ra) /
                        (((49.0f / co2_factor / ra + 1.0f) * gamma + slope) * latent);
      pet_day = pet > 0.0f ? pet : 0.0f;
      if (hru_plant_growing_flag(j) < 1) {
        max_transpiration = 0.0f;
      } else {
        const float e = canopy_transpiration_limit(j, u, aero, slope, gamma, latent, long_wave,
                                                   co2_factor);
        max_transpiration = e < pet_day ? e : pet_day;
      }
      break;
    }
    case 2:
      if (TMP_MX(j) > TMP_MN(j)) {
        const float pet = hmax * 37.59f / 30.0f / latent * sub_hargreaves_coefficient(s) *
                          (17.8f + t) * std::sqrt(TMP_MX(j) - TMP_MN(j));
        pet_day = pet > 0.0f ? pet : 0.0f;
      } else {
        pet_day = 0.0f;
      }
      break;
    case 3:
      pet_day = pet_read_day;
      break;
    default:
      break;
  }
  hru_day_pet(j) = pet_day;
}

}  // namespace velk
