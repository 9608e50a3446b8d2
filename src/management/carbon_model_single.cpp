// Single-pool soil carbon model: each layer's humus carbon and nitrogen (held as percentages of
// the soil mass), its residue and a manure pool decompose by water, aeration, temperature and
// tillage; one line a day per HRU goes to the carbon-model file.
#include <algorithm>
#include <cmath>

#include "management/management.hpp"
#include "management/plant_soil.hpp"
#include "model_state/model_state.hpp"
#include "platform/file_registry.hpp"

namespace velk {

float carbon_layer_mass(int32_t layer, int32_t hru, float thickness) {
  return sol_bulk_density(layer, hru) * 1e7f * (1.0f - sol_rock_fragments(layer, hru) / 100.0f) *
         thickness / 1000.0f;
}

float carbon_temperature_factor(float t) {
  return std::max(0.0f, std::pow(t + 5.0f, 2.6666667f) * (50.0f - t) / 280705.78f);
}

namespace {

constexpr int kCarbonModelChannel = 100;

// C:N ratio of the humus that decomposing material of C:N `material_cn` forms, in a layer of
// nitrate concentration `no3_share` (kg per kg of soil); `scale` 110 for residue, 55 for manure.
float new_humus_cn(float material_cn, float scale, float no3_share) {
  const float m = material_cn / scale;
  const float c = no3_share / 8e-6f;
  return 8.5f + 5.5f * (1.0f - 1.0f / (1.0f + m * m * m)) * (0.5f + 0.5f / (1.0f + c * c * c));
}

// Decomposition of residue or manure within the layer's mineral N and soluble P. `carbon` is the
// decomposed carbon, `n_rate` and `p_rate` the net N and P released per unit of it; a net uptake
// that the layer cannot supply shrinks the decomposition.
struct Decay {
  float carbon = 0.0f;
  float n = 0.0f;  // net N released (negative: taken up)
  float p = 0.0f;  // net P released
};
Decay limit_decay(float carbon, float n_rate, float p_rate, float mineral_n, float solp) {
  Decay d;
  d.carbon = carbon;
  d.n = carbon * n_rate;
  if (d.n <= 0.0f && mineral_n <= -d.n) {
    d.n = -mineral_n;
    d.carbon = n_rate < 0.0f ? d.n / n_rate : 0.0f;
  }
  d.p = d.carbon * p_rate;
  if (d.p <= 0.0f && solp <= -d.p) {
    d.p = -solp;
    d.carbon = p_rate < 0.0f ? d.p / p_rate : 0.0f;
    d.n = d.carbon * n_rate;
  }
  return d;
}

// Takes `amount` of mineral N from ammonium first and the rest from nitrate; a positive amount
// goes to ammonium.
void change_mineral_n(int32_t k, int32_t j, float amount) {
  if (amount >= 0.0f) {
    sol_ammonium(k, j) += amount;
    return;
  }
  const float from_ammonium = std::min(-amount, sol_ammonium(k, j));
  sol_ammonium(k, j) -= from_ammonium;
  sol_no3(k, j) -= -amount - from_ammonium;
}

// Transforms layer k of HRU j; `kk` supplies the temperature and water, `mass` is the layer's
// soil mass and `carbon`, `nitrogen` its humus pools (kg/ha), updated here.
void transform_layer(int32_t k, int32_t kk, int32_t j, float mass, float& carbon, float& nitrogen) {
  const float wp = sol_wilting_point(kk, j);
  const float sw = sol_st(kk, j) + wp;
  const float fc = sol_fc(kk, j) + wp;
  const float sat = sol_ul(kk, j) + wp;
  const float porosity = sol_porosity(kk, j);
  float wf = 1.0f;
  if (sw <= wp) {
    wf = wp > 0.0f ? 0.4f * sw / wp : 0.0f;
  } else if (sw <= fc) {
    wf = 0.4f + 0.6f * (sw - wp) / (fc - wp);
  }
  const float air = sat > 0.0f ? (1.0f - sw / sat) * porosity : 0.0f;
  float aeration = 0.2f * air / 0.1f;
  if (air >= 0.1f) aeration = porosity > 0.1f ? 0.2f + 0.8f * (air - 0.1f) / (porosity - 0.1f) : 0.2f;
  const float tf = carbon_temperature_factor(sol_temperature(kk, j));
  const float base = wf * wf * wf * wf * (1.0f + 4.0f * (1.0f - wf)) *
                     (0.5f + 0.5f * aeration / (std::exp(-20.0f * aeration) + aeration)) * tf;
  const float cf =
      base > 0.0f ? std::clamp(std::pow(base, hru_decomposition_factor_exponent(j)), 0.0f, 1.0f)
                  : 0.0f;

  if (tf > 0.0f && air <= 0.1f) {
    record_soil_flow(denitrification_day, basin_denitrification, denitrify_layer(k, j, tf, air));
  }
  sol_tillage_disturbance_factor(k, j) = std::max(
      0.0f, (1.0f - 0.02f * (sat > 0.0f ? sw / sat : 0.0f)) * sol_tillage_disturbance_factor(k, j));

  // humus decomposition and the ratios of the humus
  const float oc = sol_organic_carbon(k, j);
  const float ratio = oc / (0.0375f * sol_clay(k, j) + 2.11f);
  const float hd = carbon * cf * hru_carbon_decay_rate(j) / 365.0f * std::sqrt(ratio) *
                   (1.0f + sol_tillage_disturbance_factor(k, j));
  const float humus_nc = oc > 0.0f ? sol_organic_nitrogen_percent(k, j) / oc : 0.0f;  // N:C
  const float humus_pn = sol_orgp(k, j) < 0.01f ? 1.0f / 25.0f
                                                 : (nitrogen > 0.0f ? sol_orgp(k, j) / nitrogen : 0.0f);
  const float humus_pc = humus_pn * humus_nc;  // P:C
  const float humification_limit = ratio <= 1.0f ? 1.0f - std::pow(ratio, 6.0f) : 0.0f;
  const float clay_share = 0.09f + 0.09f * (1.0f - std::exp(-5.5f * sol_clay(k, j) / 100.0f));
  const float mineral_n = sol_no3(k, j) + sol_ammonium(k, j);
  const float no3_share = mass > 0.0f ? sol_no3(k, j) / mass : 0.0f;

  Decay residue;
  float residue_h = 0.0f;
  float residue_cnh = 0.0f;
  if (sol_rsd(k, j) > 1e-5f) {
    residue_h = clay_share * hru_humification_multiplier(j) * humification_limit;
    const float fon = sol_fresh_organic_n(k, j);
    // the residue's C:N, held at 15 at most, sets the C:N of the humus it forms
    const float cnr = fon < 0.01f ? 15.0f : std::min(15.0f, 0.43f * sol_rsd(k, j) / fon);
    residue_cnh = new_humus_cn(cnr, 110.0f, no3_share);
    // 0.43 of the residue mass is carbon; the decomposed share releases the N and P it held,
    // less the N and P of the humus it forms
    const float residue_carbon = 0.43f * sol_rsd(k, j);
    const float residue_nc = std::max(0.0f, fon) / residue_carbon;
    const float residue_pc = std::max(0.0f, sol_fop(k, j)) / residue_carbon;
    residue = limit_decay(cf * 0.05f * residue_carbon, residue_nc - residue_h / residue_cnh,
                          residue_pc - residue_h * humus_pc, mineral_n, sol_solp(k, j));
  }
  Decay manure;
  float manure_h = 0.0f;
  float manure_cnh = 0.0f;
  if (sol_manure_carbon(k, j) > 1e-5f) {
    manure_h = clay_share * 1.6f * humification_limit;
    const float carbon_m = sol_manure_carbon(k, j);
    const float nc = carbon_m > 0.0f ? sol_manure_nitrogen(k, j) / carbon_m : 0.0f;
    const float pc = carbon_m > 0.0f ? sol_manure_phosphorus(k, j) / carbon_m : 0.0f;
    manure_cnh = new_humus_cn(nc > 0.0f ? 1.0f / nc : 0.0f, 55.0f, no3_share);
    manure = limit_decay(cf * 0.025f * carbon_m, nc - manure_h / manure_cnh,
                         pc - manure_h * humus_pc, mineral_n, sol_solp(k, j));
  }

  // the two together may not take more mineral N or soluble P than the layer holds
  const auto shrink = [&](float divisor) {
    for (Decay* d : {&residue, &manure}) {
      d->carbon /= divisor;
      d->n /= divisor;
      d->p /= divisor;
    }
  };
  if (mineral_n > 0.0f && (residue.n + manure.n) / mineral_n < -1.0f) {
    shrink(-(residue.n + manure.n) / mineral_n);
  }
  const float solp = sol_solp(k, j);
  if (solp > 0.0f && (residue.p + manure.p) / solp < -1.0f) shrink(-(residue.p + manure.p) / solp);

  const float hr = residue_h * residue.carbon;
  const float hm = manure_h * manure.carbon;
  carbon += hr - hd + hm;
  nitrogen += -hd * humus_nc + (hr > 0.0f ? hr / residue_cnh : 0.0f) +
              (hm > 0.0f ? hm / manure_cnh : 0.0f);
  if (mass > 0.0f) {
    sol_organic_carbon(k, j) = 100.0f * carbon / mass;
    sol_organic_nitrogen_percent(k, j) = 100.0f * nitrogen / mass;
  }
  sol_stable_organic_n(k, j) = nitrogen;
  sol_orgp(k, j) += (hr + hm - hd) * humus_pc;

  const float residue_left =
      1.0f - std::min(1.0f, sol_rsd(k, j) > 0.0f ? residue.carbon / 0.43f / sol_rsd(k, j) : 0.0f);
  const float manure_left = 1.0f - std::min(1.0f, sol_manure_carbon(k, j) > 0.0f
                                                      ? manure.carbon / sol_manure_carbon(k, j)
                                                      : 0.0f);
  sol_rsd(k, j) = std::max(1e-10f, sol_rsd(k, j) * residue_left);
  sol_fresh_organic_n(k, j) = std::max(1e-11f, sol_fresh_organic_n(k, j) * residue_left);
  sol_fop(k, j) = std::max(1e-12f, sol_fop(k, j) * residue_left);
  sol_manure_carbon(k, j) = std::max(1e-10f, sol_manure_carbon(k, j) * manure_left);
  sol_manure_nitrogen(k, j) = std::max(1e-11f, sol_manure_nitrogen(k, j) * manure_left);
  sol_manure_phosphorus(k, j) = std::max(1e-12f, sol_manure_phosphorus(k, j) * manure_left);

  change_mineral_n(k, j, residue.n);
  change_mineral_n(k, j, manure.n);
  sol_ammonium(k, j) += hd * humus_nc;
  sol_no3(k, j) = std::max(1e-12f, sol_no3(k, j));
  sol_solp(k, j) += hd * humus_pc + residue.p + manure.p;
  record_basin_flow(basin_fresh_org_n_mineralized, residue.n + manure.n);
  record_basin_flow(basin_fresh_org_p_mineralized, residue.p + manure.p);
}

}  // namespace

void cycle_soil_carbon_simple() {
  const int32_t j = current_hru;
  hru_top_layer_carbon(j) = 0.0f;
  hru_profile_carbon(j) = 0.0f;
  if (sol_organic_carbon(1, j) == 0.0f) return;
  const int32_t layers = hru_soil_layer_count(j);
  float line_residue = 0.0f;
  float line_manure = 0.0f;
  for (int32_t k = 1; k <= layers; ++k) {
    // the top layer takes its temperature and water from the layer below
    const int32_t kk = (k == 1 && layers >= 2) ? 2 : k;
    const float thickness = k == 1 ? sol_depth(1, j) : sol_depth(k, j) - sol_depth(k - 1, j);
    const float mass = carbon_layer_mass(k, j, thickness);
    float carbon = sol_organic_carbon(k, j) / 100.0f * mass;
    float nitrogen = sol_organic_nitrogen_percent(k, j) / 100.0f * mass;
    if (sol_temperature(kk, j) > 0.0f && sol_st(kk, j) > 0.0f) {
      transform_layer(k, kk, j, mass, carbon, nitrogen);
    }
    if (k == 1) hru_top_layer_carbon(j) = carbon;
    hru_profile_carbon(j) += carbon;
    line_residue += sol_rsd(k, j);
    line_manure += sol_manure_carbon(k, j);
  }

  OutputFile* out = find_output(FileKey{kCarbonModelChannel});
  if (out == nullptr) return;
  out->I(current_year, 4).A(";").I(day_loop_index, 3).A(";").I(j, 4).A(";");
  out->F(static_cast<double>(hru_profile_carbon(j)), 11, 3).A(";");
  out->F(static_cast<double>(line_residue), 11, 3).A(";");
  out->F(static_cast<double>(line_manure), 11, 3).end_line();
}

}  // namespace velk
