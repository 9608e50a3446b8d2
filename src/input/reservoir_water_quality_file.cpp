// Reservoir water-quality file: nutrient settling rates, the chlorophyll-a and Secchi-depth
// coefficients, the initial nutrient and pesticide masses and the pesticide rate constants of one
// reservoir; and the defaults that every reservoir gets, with or without that file.
#include <cmath>

#include "input/code_checks.hpp"
#include "input/input.hpp"
#include "input/read_helpers.hpp"
#include "model_state/model_state.hpp"

namespace velk {

void read_reservoir_water_quality() {
  InputFile& f = opened_input(FileKey{106});
  const int32_t j = day_loop_index;
  check_object_number(f.name(), "reservoir number", j, res_volume.extent(0));

  // Initial concentrations (mg/L) of organic P, mineral P, organic N, nitrate, ammonium and
  // nitrite; lines the file leaves out count as 0.
  float nutrient[6] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};

  TolerantReads r(f);
  r.text();
  r.text();
  if (r.value(res_settling_season_first_month(j)))
    check_code(f, "the first month of the settling season", res_settling_season_first_month(j), 0, 12);
  if (r.value(res_settling_season_last_month(j)))
    check_code(f, "the last month of the settling season", res_settling_season_last_month(j), 0, 12);
  // Each real with its allowed range; the values with a default start below its trigger.
  constexpr AllowedRange settling{0.0f, 1.0e4f};      // m/year
  constexpr AllowedRange coefficient = up_to(1.0e3f);
  constexpr AllowedRange concentration{0.0f, 1.0e6f};  // mg/L or mg/m3
  constexpr AllowedRange rate = up_to(1.0e3f);         // 1/day or m/day
  r.value(res_p_settling_rate(1, j), "the phosphorus settling rate (m/year)", settling);
  r.value(res_p_settling_rate(2, j), "the phosphorus settling rate (m/year)", settling);
  r.value(res_n_settling_rate(1, j), "the nitrogen settling rate (m/year)", settling);
  r.value(res_n_settling_rate(2, j), "the nitrogen settling rate (m/year)", settling);
  r.value(res_chlorophyll_coefficient(j), "the chlorophyll-a coefficient", coefficient);
  r.value(res_secchi_coefficient(j), "the Secchi depth coefficient", coefficient);
  for (float& c : nutrient) r.value(c, "the initial nutrient concentration (mg/L)", concentration);
  r.text();
  r.value(res_pesticide_water_concentration(j), "the pesticide concentration in the water",
          concentration);
  r.value(res_pesticide_reaction_rate(j), "the pesticide reaction rate", rate);
  r.value(res_pesticide_volatilization_rate(j), "the pesticide volatilization rate", rate);
  r.value(res_pesticide_partition_coefficient(j), "the pesticide partition coefficient",
          up_to(1.0e6f));
  r.value(res_pesticide_settling_velocity(j), "the pesticide settling velocity", rate);
  r.value(res_pesticide_resuspension_velocity(j), "the pesticide resuspension velocity", rate);
  r.value(res_pesticide_diffusion_velocity(j), "the pesticide diffusion velocity", rate);
  r.value(res_pesticide_bed_concentration(j), "the pesticide concentration in the bed",
          concentration);
  r.value(res_bed_pesticide_reaction_rate(j), "the pesticide reaction rate in the bed", rate);
  r.value(res_pesticide_burial_velocity(j), "the pesticide burial velocity", rate);
  r.value(res_active_bed_depth(j), "the active bed depth (m)", up_to(100.0f));

  // m/year to m/day.
  for (int season = 1; season <= 2; ++season) {
    res_p_settling_rate(season, j) /= 365.0f;
    res_n_settling_rate(season, j) /= 365.0f;
  }
  const float volume = res_volume(j);  // initial volume (m3)
  const float kg_per_mg_l = volume / 1000.0f;
  res_organic_p(j) = nutrient[0] * kg_per_mg_l;
  res_mineral_p(j) = nutrient[1] * kg_per_mg_l;
  res_organic_n(j) = nutrient[2] * kg_per_mg_l;
  res_nitrate(j) = nutrient[3] * kg_per_mg_l;
  res_ammonium(j) = nutrient[4] * kg_per_mg_l;
  res_nitrite(j) = nutrient[5] * kg_per_mg_l;
  res_pesticide_water(j) = res_pesticide_water_concentration(j) * volume;
  // Surface area (ha) at the initial volume.
  const float area = res_surface_area_coefficient(j) *
                     std::pow(volume, res_surface_area_exponent(j));
  res_pesticide_bed(j) =
      res_pesticide_bed_concentration(j) * res_active_bed_depth(j) * area * 10000.0f;
  close_file(FileKey{106});
}

void apply_reservoir_quality_defaults() {
  const int32_t j = day_loop_index;
  check_object_number("", "reservoir number", j, res_volume.extent(0));
  struct Default {
    Array1<float>& value;
    float replacement;
  };
  const Default defaults[] = {
      {res_chlorophyll_coefficient, 1.0f},         {res_secchi_coefficient, 1.0f},
      {res_pesticide_water_concentration, 0.0f},   {res_pesticide_reaction_rate, 0.007f},
      {res_pesticide_volatilization_rate, 0.01f},  {res_pesticide_partition_coefficient, 0.0f},
      {res_pesticide_settling_velocity, 1.0f},     {res_pesticide_resuspension_velocity, 0.002f},
      {res_pesticide_diffusion_velocity, 0.001f},  {res_pesticide_bed_concentration, 0.0f},
      {res_bed_pesticide_reaction_rate, 0.05f},    {res_pesticide_burial_velocity, 0.002f},
      {res_active_bed_depth, 0.03f},
  };
  for (const Default& d : defaults)
    if (d.value(j) <= 1.0e-6f) d.value(j) = d.replacement;
}

}  // namespace velk
