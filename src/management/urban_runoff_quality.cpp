// Loads of the impervious share of an urban HRU: storm-load regressions, or the build-up of
// street dirt between runoff events and its first-order wash-off. The dirt is held as its
// build-up time t, the dirt being Dmax t / (t + th).
#include <algorithm>
#include <cmath>

#include "management/management.hpp"
#include "model_state/model_state.hpp"

namespace velk {

namespace {

struct RegressionRow {
  float b0, b1, b2, b3, b4;
};

// Storm-load regression coefficients by constituent (sediment, nitrogen, phosphorus) and
// annual-precipitation class 1..3.
constexpr RegressionRow kRegression[3][3] = {
    {{1778.0f, 0.867f, 0.728f, 0.157f, 2.367f},
     {812.0f, 1.236f, 0.436f, 0.202f, 1.938f},
     {97.7f, 1.002f, 1.009f, 0.837f, 2.818f}},
    {{20.2f, 0.825f, 1.07f, 0.479f, 1.258f},
     {4.04f, 0.936f, 0.937f, 0.692f, 1.373f},
     {1.66f, 0.703f, 0.465f, 0.521f, 1.845f}},
    {{1.725f, 0.884f, 0.826f, 0.467f, 2.13f},
     {0.697f, 1.008f, 0.628f, 0.469f, 1.79f},
     {1.618f, 0.954f, 0.789f, 0.289f, 2.247f}},
};

// The urban land type of HRU j, or 0 when it has none the database holds.
int32_t urban_type_of(int32_t j) {
  const int32_t u = hru_urban_type(j);
  return u >= 1 && u <= urban_db_dim ? u : 0;
}

float dirt_of(float t, int32_t u) {
  return urban_db_max_dirt(u) * t / (t + urban_db_dirt_half_time(u));
}

// The build-up time that holds dirt d on the curve of land type u.
float buildup_time_of(float d, int32_t u) {
  const float room = urban_db_max_dirt(u) - d;
  return room > 0.0f ? urban_db_dirt_half_time(u) * d / room : 0.0f;
}

// Dirt left after a wash-off with exponent x, with the floor below which none is left.
float dirt_after_washoff(float d0, float x) {
  const float d1 = d0 * std::exp(-x);
  return d1 < 1.0e-6f ? 0.0f : d1;
}

// Nutrients carried by s kg/ha of washed-off dirt (kg/ha).
struct DirtNutrients {
  float total_n, nitrate, phosphorus;
};
DirtNutrients dirt_nutrients(float s, int32_t u) {
  return {urban_db_dirt_nitrogen(u) * s / 1000000.0f, urban_db_dirt_nitrate(u) * s / 1000000.0f,
          urban_db_dirt_phosphorus(u) * s / 1000000.0f};
}

// Replaces the impervious share f of the day's sediment by `urban_sediment` t, all silt.
void replace_sediment(int32_t j, float f, float urban_sediment) {
  const float g = 1.0f - f;
  hru_sediment_yield(j) = g * hru_sediment_yield(j) + urban_sediment * f;
  hru_silt_yield(j) = g * hru_silt_yield(j) + urban_sediment * f;
  hru_sand_yield(j) *= g;
  hru_clay_yield(j) *= g;
  hru_small_aggregate_yield(j) *= g;
  hru_large_aggregate_yield(j) *= g;
}

// Scales the pervious share of the day's surface nutrients (the organic N and P that the soil's
// sediment carries by `sediment_g`) and adds the impervious loads (kg/ha over the impervious
// area), each weighted by the impervious fraction f.
void scale_nutrients(int32_t j, float g, float sediment_g) {
  hru_organic_n_yield(j) *= sediment_g;
  hru_surface_no3(j) *= g;
  hru_organic_p_yield(j) *= sediment_g;
  hru_surface_solp(j) *= g;
}
void add_nutrients(int32_t j, float f, float organic_n, float nitrate, float phosphorus) {
  hru_organic_n_yield(j) += organic_n * f;
  hru_surface_no3(j) += nitrate * f;
  hru_organic_p_yield(j) += 0.75f * phosphorus * f;
  hru_surface_solp(j) += 0.25f * phosphorus * f;
}

// One wash-off of the dirt of HRU j with exponent x: the build-up time moves back along the
// curve, and the solids washed off (kg/ha) are returned.
float wash_off_dirt(int32_t j, int32_t u, float x) {
  const float d0 = dirt_of(hru_urban_buildup_days(j), u);
  const float d1 = dirt_after_washoff(d0, x);
  hru_urban_buildup_days(j) = buildup_time_of(d1, u);
  return std::max(0.0f, (d0 - d1) * urban_db_curb_length_density(u));
}

void regression_day(int32_t j, float f) {
  if (!(precip_day > 0.1f && SURQ_GEN(j) > 0.1f)) return;
  int32_t k = 2;
  const float sediment = compute_urban_regression_loads(k);
  k = 3;
  const float nitrogen = compute_urban_regression_loads(k);
  k = 4;
  const float phosphorus = compute_urban_regression_loads(k);
  const float ha = 100.0f * hru_area_km2(j);
  if (!(ha > 0.0f)) return;
  replace_sediment(j, f, 0.001f * sediment);
  scale_nutrients(j, 1.0f - f, 1.0f - f);
  hru_organic_n_yield(j) += 0.7f * nitrogen / ha * f;
  hru_surface_no3(j) += 0.3f * nitrogen / ha * f;
  hru_organic_p_yield(j) += 0.75f * phosphorus / ha * f;
  hru_surface_solp(j) += 0.25f * phosphorus / ha * f;
}

void buildup_washoff_day(int32_t j, int32_t u, float f) {
  if (SURQ_GEN(j) <= 0.1f) {
    hru_urban_buildup_days(j) += 1.0f;
    return;
  }
  if (half_hour_rain_fraction_day == 0.0f) half_hour_rain_fraction_day = 1.0e-6f;
  const float a = half_hour_rain_fraction_day;
  const float duration = std::min(24.0f, 4.605f / (-2.0f * std::log(1.0f - a)) + TimeConc(j));
  const float km2 = hru_area_km2(j);
  const float rate = km2 > 0.0f ? 3.6f * peak_flow_rate / km2 : 0.0f;
  const float x = std::min(24.0f, urban_db_washoff_coef(u) * rate * duration);
  const float solids = wash_off_dirt(j, u, x);
  const DirtNutrients n = dirt_nutrients(solids, u);
  replace_sediment(j, f, 0.001f * solids * hru_area_ha(j));
  scale_nutrients(j, 1.0f - f, 1.0f - f);
  add_nutrients(j, f, n.total_n - n.nitrate, n.nitrate, n.phosphorus);
}

// On a day with wash-off only the pervious share g of the HRU erodes, as by day: its surface
// nutrients are scaled by g, and so are the soil's steps spread from the day's soil loss and the
// organic N and P they carry. Step detachment counts the pervious area already, and so do the
// loads worked out from it. The land phase adds the wash-off of each step to the step's sediment.
void scale_pervious_share(int32_t j, float g) {
  const bool detached_by_steps = flow_detachment_given();
  scale_nutrients(j, g, detached_by_steps ? 1.0f : g);
  if (detached_by_steps) return;
  hru_sediment_yield(j) *= g;
  const int32_t n = std::min(steps_per_day, hru_step_sediment_yield.extent(1));
  for (int32_t k = 1; k <= n; ++k) hru_step_sediment_yield(j, k) *= g;
}

}  // namespace

float compute_urban_regression_loads(int32_t& k) {
  const int32_t j = current_hru;
  const int32_t u = urban_type_of(j);
  if (u == 0 || k < 2 || k > 4) return 0.0f;
  const int32_t s = hru_subbasin(j);
  const int32_t c = sub_precip_class.in_range(0, s) ? sub_precip_class(s) : 0;
  if (c < 1 || c > 3) return 0.0f;
  const RegressionRow& b = kRegression[k - 2][c - 1];
  const float f = urban_db_impervious_fraction(u);
  return b.b0 * std::pow(precip_day / 25.4f, b.b1) *
         std::pow(hru_area_km2(j) * f / 2.589f, b.b2) * std::pow(100.0f * f + 1.0f, b.b3) * b.b4 /
         2.205f;
}

void compute_urban_runoff_quality_daily() {
  const int32_t j = current_hru;
  const int32_t u = urban_type_of(j);
  if (u == 0) return;
  const float f = urban_db_impervious_fraction(u);
  if (hru_urban_option(j) == 1)
    regression_day(j, f);
  else if (hru_urban_option(j) == 2)
    buildup_washoff_day(j, u, f);
}

// Under sub-daily routing both options build up and wash off step by step. The pervious share
// of the day's nutrients is scaled once, on the first wet step; each wet step then adds its own
// urban load, so that loads of earlier steps are not scaled again.
void compute_urban_runoff_quality_substep() {
  const int32_t j = current_hru;
  const int32_t u = urban_type_of(j);
  if (u == 0 || (hru_urban_option(j) != 1 && hru_urban_option(j) != 2)) return;
  if (step_minutes <= 0) return;
  const float f = urban_db_impervious_fraction(u);
  const float step_hours = static_cast<float>(step_minutes) / 60.0f;
  const int32_t steps = std::min(steps_per_day, hru_step_urban_sediment.extent(0));
  bool scaled = false;
  for (int32_t i = 1; i <= steps; ++i) {
    const float rate = hru_step_impervious_runoff(i) / step_hours;
    if (rate > 0.025f && SURQ_GEN(j) > 0.1f) {
      const float solids = wash_off_dirt(j, u, urban_db_washoff_coef(u) * rate * step_hours);
      const DirtNutrients n = dirt_nutrients(solids, u);
      hru_step_urban_sediment(i) = 0.001f * solids * hru_area_ha(j) * f;
      if (!scaled) {
        scale_pervious_share(j, 1.0f - f);
        scaled = true;
      }
      add_nutrients(j, f, n.total_n - n.nitrate, n.nitrate, n.phosphorus);
    } else {
      hru_step_urban_sediment(i) = 0.0f;
      hru_urban_buildup_days(j) += static_cast<float>(step_minutes) / 1440.0f;
    }
  }
}

}  // namespace velk
