// Soil nitrogen of the standard organic-matter model: humus exchange and mineralisation, fresh
// residue decomposition, denitrification, nitrification and volatilisation, and the nitrogen
// that arrives with rain and dry deposition.
#include <algorithm>
#include <cmath>

#include "management/management.hpp"
#include "management/plant_soil.hpp"
#include "model_state/layer_row.hpp"
#include "model_state/model_state.hpp"

namespace velk {

// Moves nitrogen, and the phosphorus bound to organic matter, between the layer pools of an HRU,
// changing the shared model state in place. Mineralisation works down the profile: in a layer it
// balances the humus pools, releases nitrate and soluble P from humus, then from residue near the
// surface, and finally denitrifies what nitrate is there. Ammonium follows its own path, becoming
// nitrate or leaving as gas, and deposition feeds the top layer. The single-layer denitrification
// here depends on air content, whereas the mineralisation loop applies a water threshold and its
// own formula.
float denitrify_layer(int32_t layer, int32_t hru, float temperature_factor, float air_fraction) {
  // The fifth power makes the loss drop sharply with air: at a fraction of 0.04 the rate is
  // halved, at 0.08 it is divided by 33.
  const float air = air_fraction / 0.04f;
  const float rate = denitrification_rate_coef * temperature_factor / (1.0f + air * air * air * air * air);
  const float lost = sol_no3(layer, hru) * (1.0f - std::exp(-rate * sol_organic_carbon(layer, hru)));
  sol_no3(layer, hru) -= lost;
  return lost;
}

namespace {

// The layer pools of one HRU that its mineralisation reads and writes.
struct NutrientRows {
  // The rows are views of the model state, so writing through them changes the pools directly and
  // nothing has to be copied back.
  explicit NutrientRows(const LayerColumn& c)
      : no3(c(sol_no3)),
        fresh_n(c(sol_fresh_organic_n)),
        active_n(c(sol_active_organic_n)),
        stable_n(c(sol_stable_organic_n)),
        rsd(c(sol_rsd)),
        fop(c(sol_fop)),
        orgp(c(sol_orgp)),
        solp(c(sol_solp)) {}
  LayerRow<float> no3, fresh_n, active_n, stable_n, rsd, fop, orgp, solp;
};

// Fresh residue of layer k decomposes into nitrate, solution P and humus; returns the fresh N
// and P mineralised. `csf` is the layer's combined temperature and water factor.
void decompose_residue(const NutrientRows& r, int32_t k, int32_t j, float csf, float& rmn,
                       float& rmp) {
  const float n_sum = r.fresh_n[k] + r.no3[k];
  float cnrf = 1.0f;
  if (n_sum > 1e-4f) {
    // The factor is 1 at a carbon to nitrogen ratio of 25 and halves for each further 25, so a
    // ratio of 50 gives about 0.5. Ratios below 25 give more than 1, which the minimum in the
    // decay rate cuts back. With almost no nitrogen the factor stays 1, avoiding a division by
    // zero.
    const float cnr = std::min(500.0f, 0.58f * r.rsd[k] / n_sum);
    cnrf = std::exp(-0.693f * (cnr - 25.0f) / 25.0f);
  }
  const float p_sum = r.fop[k] + r.solp[k];
  float cprf = 1.0f;
  if (p_sum > 1e-4f) {
    // Same form for phosphorus with 200 as the reference ratio, so 400 gives about 0.5. The
    // scarcer nutrient then sets the decay rate.
    const float cpr = std::min(5000.0f, 0.58f * r.rsd[k] / p_sum);
    cprf = std::exp(-0.693f * (cpr - 200.0f) / 200.0f);
  }
  const int32_t p = hru_plant_id(j);
  // Without a plant the rate is this constant, independent of temperature and water; the lower
  // limit below still applies.
  float decay = 0.05f;
  if (p >= 1) decay = plant_db_residue_decomposition_rate(p) * csf * std::min({cnrf, cprf, 1.0f});
  decay = std::min(1.0f, std::max(min_residue_decay_rate, decay));

  // The released amounts are taken from the pools before these are reduced. As decay is at most 1,
  // the subtractions below cannot make a pool negative.
  rmn = decay * r.fresh_n[k];
  rmp = decay * std::max(1e-6f, r.fop[k]);
  const float residue = std::max(1e-6f, r.rsd[k]);
  r.rsd[k] = std::max(0.0f, residue - decay * residue);
  r.fresh_n[k] = std::max(1e-6f, r.fresh_n[k]) - rmn;
  r.fop[k] = std::max(1e-6f, r.fop[k]) - rmp;
  // Of the released N and P, 80% becomes available to plants and 20% joins the humus pools: 1.0 of
  // N adds 0.8 to nitrate and 0.2 to active N.
  r.no3[k] += 0.8f * rmn;
  r.active_n[k] += 0.2f * rmn;
  r.solp[k] += 0.8f * rmp;
  r.orgp[k] += 0.2f * rmp;
}

}  // namespace

void mineralize_soil_nutrients() {
  const int32_t j = current_hru;
  const int32_t layers = hru_soil_layer_count(j);
  // Stable to active N ratio at equilibrium: an active fraction of 0.02 gives 1 / 0.02 - 1 = 49.
  const float to_stable = active_humus_fraction > 0.0f ? 1.0f / active_humus_fraction - 1.0f : 0.0f;
  const LayerColumn c(sol_no3, j);
  const NutrientRows r(c);
  const LayerRow<float> temperature = c(sol_temperature);
  const LayerRow<float> st = c(sol_st);
  const LayerRow<float> field_capacity = c(sol_fc);
  const LayerRow<float> organic_carbon = c(sol_organic_carbon);
  // Layers count from 1, so 0 matches none and denitrification is then allowed throughout the
  // profile.
  const int32_t biozone = hru_septic_status(j) == 1 ? hru_septic_biozone_layer(j) : 0;
  const float humus_rate = humus_mineralization_rate;
  const float denitrification_threshold = denitrification_water_threshold;
  const float denitrification_coef = denitrification_rate_coef;
  const bool recording = year_index > skip_years;
  const float share = hru_watershed_fraction(j);
  for (int32_t k = 1; k <= layers; ++k) {
    // the top layer takes its temperature and water from the layer below
    const int32_t kk = (k == 1 && layers >= 2) ? 2 : k;
    const float t = temperature[kk];
    // A layer at or below freezing is skipped entirely, including the humus exchange and
    // denitrification.
    if (t <= 0.0f) continue;
    // This changes the stored soil water itself; a negative value would make the square root below
    // invalid.
    if (st[kk] < 0.0f) st[kk] = 1e-7f;

    const float fc = field_capacity[kk];
    const float wet = fc > 0.0f ? st[kk] / fc : 0.0f;
    const float sut = std::max(0.05f, 0.1f + 0.9f * std::sqrt(wet));
    // Temperature factor with a floor of 0.1; at 20 degrees it is about 0.40.
    const float cdg = std::max(0.1f, 0.9f * t / (t + std::exp(9.93f - 0.312f * t)) + 0.1f);
    const float csf = std::sqrt(std::clamp(cdg * sut, 0.0f, 1e6f));

    // exchange between active and stable humus towards their equilibrium shares
    float an = r.active_n[k];
    float sn = r.stable_n[k];
    float rwn = 1e-5f * (an * to_stable - sn);
    // A positive flow goes from active to stable humus, a negative one back. The limit is what the
    // giving pool holds, so neither is overdrawn.
    rwn = rwn > 0.0f ? std::min(rwn, an) : std::max(rwn, -sn);
    sn = std::max(1e-6f, sn + rwn);
    an = std::max(1e-6f, an - rwn);

    const float hmn = std::min(humus_rate * csf * an, an);
    const float orgp = r.orgp[k];
    // Humus P is released in step with humus N, at 1.4 times the share of total humus N
    // mineralised, and no more than the pool holds.
    float hmp = an + sn > 1e-6f ? 1.4f * hmn * orgp / (an + sn) : 0.0f;
    hmp = std::min(hmp, orgp);
    r.active_n[k] = std::max(1e-6f, an - hmn);
    r.stable_n[k] = sn;
    r.no3[k] += hmn;
    r.orgp[k] = orgp - hmp;
    r.solp[k] += hmp;

    float rmn = 0.0f;
    float rmp = 0.0f;
    if (k <= 2) decompose_residue(r, k, j, csf, rmn, rmp);

    float wdn = 0.0f;
    // This comes after the nitrate gains above, so nitrate released today can be lost today. The
    // threshold is compared with the water factor, not with a water content.
    if (k != biozone && sut >= denitrification_threshold) {
      wdn = r.no3[k] * (1.0f - std::exp(-denitrification_coef * cdg * organic_carbon[k]));
      r.no3[k] -= wdn;
    }

    if (recording) {
      add_soil_flow(active_org_n_mineralized_day, basin_active_org_n_mineralized, hmn, share);
      add_soil_flow(active_to_stable_n_day, basin_active_to_stable_org_n, rwn, share);
      add_soil_flow(active_org_p_mineralized_day, basin_active_org_p_mineralized, hmp, share);
      add_soil_flow(fresh_org_n_mineralized_day, basin_fresh_org_n_mineralized, rmn, share);
      add_soil_flow(fresh_org_p_mineralized_day, basin_fresh_org_p_mineralized, rmp, share);
      add_soil_flow(denitrification_day, basin_denitrification, wdn, share);
    }
  }
}

void nitrify_and_volatilize() {
  const int32_t j = current_hru;
  const int32_t layers = hru_soil_layer_count(j);
  const LayerRow<float> ammonium = LayerColumn(sol_ammonium, j)(sol_ammonium);
  for (int32_t k = 1; k <= layers; ++k) {
    if (ammonium[k] <= 0.0f) continue;
    // The factor is 0 at 5 degrees and 0.41 at 15, so cold layers are skipped by the next test.
    const float tf = 0.41f * (sol_temperature(k, j) - 5.0f) / 10.0f;
    if (tf < 0.001f) continue;
    // not in the biozone of a working septic system
    if (hru_septic_status(j) == 1 && hru_septic_biozone_layer(j) == k) continue;

    // water factor: full at a quarter of field capacity and above
    const float wp = sol_wilting_point(k, j);
    // Field capacity and stored water are both counted above the wilting point, hence wp is added
    // to each. With a field capacity of 40 and 5 stored, the factor is 5 / 10 = 0.5.
    const float sw25 = wp + 0.25f * sol_fc(k, j);
    const float sw = wp + sol_st(k, j);
    float swf = 1.0f;
    if (sw25 > sw) swf = sw25 - wp > 0.0f ? (sw - wp) / (sw25 - wp) : 0.0f;
    // volatilisation fades with depth
    const float z = 0.5f * ((k > 1 ? sol_depth(k - 1, j) : 0.0f) + sol_depth(k, j));
    // At a mid-layer depth of 5 the factor is about 0.95, at 100 about 0.05.
    const float dpf = 1.0f - z / (z + std::exp(4.706f - 0.0305f * z));
    const float akn = tf * swf;
    const float akv = tf * 0.15f * dpf;

    float rnit = 1.0f - std::exp(-akn);
    float rvol = 1.0f - std::exp(-akv);
    if (rnit + rvol > 1e-6f) {
      // The joint loss is computed once and then divided in the ratio of the two separate
      // fractions, so together they cannot claim more ammonium than the layer holds.
      const float lost = ammonium[k] * (1.0f - std::exp(-(akn + akv)));
      rvol = lost * rvol / (rnit + rvol);
      rnit = std::max(0.0f, lost - rvol);
    }
    ammonium[k] = std::max(1e-6f, ammonium[k] - rnit);
    sol_no3(k, j) += rnit;
    ammonium[k] = std::max(1e-6f, ammonium[k] - rvol);
    record_basin_flow(basin_ammonia_volatilization, rvol);
    record_basin_flow(basin_ammonia_nitrification, rnit);
  }
}

void add_rainfall_nitrogen() {
  const int32_t j = current_hru;
  const int32_t s = hru_subbasin(j);
  float rain_no3 = 0.0f;
  float rain_nh4 = 0.0f;
  float dry_no3 = 0.0f;
  float dry_nh4 = 0.0f;
  if (deposition_input_option == 0) {
    rain_no3 = sub_rain_nitrate_conc(s);
    rain_nh4 = sub_rain_ammonium_conc(s);
    dry_no3 = sub_dry_nitrate_deposition(s) / 365.0f;  // a yearly amount
    dry_nh4 = sub_dry_ammonium_deposition(s) / 365.0f;
  } else if (sub_rain_nitrate_conc_month_series.in_range(0, deposition_month_index)) {
    // the dated series holds each month's daily amounts
    const int32_t m = deposition_month_index;
    rain_no3 = sub_rain_nitrate_conc_month_series(m, s);
    rain_nh4 = sub_rain_ammonium_conc_month_series(m, s);
    dry_no3 = sub_dry_nitrate_deposition_month_series(m, s);
    dry_nh4 = sub_dry_ammonium_deposition_month_series(m, s);
  }
  // A concentration of 1.5 with 20 of rain gives 0.3. This shared value covers nitrate in rain
  // alone; dry deposition is added to the soil but not to the basin record.
  n_rain_day = 0.01f * rain_no3 * precip_day;
  sol_ammonium(1, j) += 0.01f * rain_nh4 * precip_day + dry_nh4;
  sol_no3(1, j) += n_rain_day + dry_no3;
  record_basin_flow(basin_rain_no3, n_rain_day);
}

}  // namespace velk
