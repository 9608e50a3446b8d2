// Multi-pool soil carbon model: structural and metabolic litter, microbial biomass, slow and
// passive humus, each with carbon and nitrogen, decompose by water, temperature, depth and
// tillage; the flows are limited by the mineral N the layer can supply.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "management/management.hpp"
#include "management/plant_soil.hpp"
#include "model_state/model_state.hpp"

namespace velk {

// Daily decomposition rates before the activity factor cs scales them. Below the top layer the
// third rate grows with sand: 40 percent sand gives 0.02 * (0.25 + 0.3) = 0.011.
CarbonPoolRates carbon_pool_rates(bool top_layer, float sand_percent) {
  if (top_layer) return {0.0107f, 0.0405f, 0.0164f, 0.000548f, 1.2e-5f};
  return {0.0132f, 0.0507f, 0.02f * (0.25f + 0.0075f * sand_percent), 0.000548f, 1.2e-5f};
}

namespace {

// One decomposition flow: carbon leaving a pool, its nitrogen, and the N its products need.
struct Flow {
  float carbon = 0.0f;
  float nitrogen = 0.0f;
  // Left at 0 on construction and filled by set_needs; it is stale as soon as carbon changes.
  float need = 0.0f;
  float demand() const { return need - nitrogen; }  // positive: takes mineral N
};

// Tillage factor of layer k: 1.6 in the tilled depth during the 30 days after a tillage.
float tillage_factor(int32_t k, int32_t j) {
  if (hru_tillage_active_flag(j) != 1 || hru_days_since_tillage(j) >= 31) return 1.0f;
  const float depth = hru_tillage_depth(j);
  const float bottom = sol_depth(k, j);
  const float top = k > 1 ? sol_depth(k - 1, j) : 0.0f;
  if (k == 1 || bottom <= depth) return 1.6f;
  // A layer that straddles the tillage depth gets the tilled share of the extra 0.6: tillage to
  // 150 mm in a layer from 100 to 200 mm gives 1 + 0.6 * 50 / 100 = 1.3.
  if (top < depth) return 1.0f + 0.6f * (depth - top) / (bottom - top);
  return 1.0f;
}

// Computes potential flows out of the five pools, cuts those the mineral N cannot feed, then books
// mineral N, phosphorus, carbon and pool nitrogen in that order. The order matters: later steps
// use the cut flows, and the phosphorus step needs the pools as they were before the flows left
// them.
void cycle_layer(int32_t k, int32_t j, int32_t layers) {
  const bool top = k == 1;
  const float thickness = top ? 10.0f : sol_depth(k, j) - sol_depth(k - 1, j);
  const float mass = carbon_layer_mass(k, j, thickness);
  const float wp = sol_wilting_point(k, j);
  const float sat = sol_ul(k, j) + wp;
  const float air = sat > 0.0f ? (1.0f - (sol_st(k, j) + wp) / sat) * sol_porosity(k, j) : 0.0f;
  const float fc = sol_fc(k, j);
  const float sut = std::clamp(0.1f + 0.9f * std::sqrt(fc > 0.0f ? sol_st(k, j) / fc : 0.0f), 0.05f, 1.0f);
  const float cdg = carbon_temperature_factor(sol_temperature(k, j));
  // decomposition slows with depth; the top layer takes the depth term of the second
  const int32_t kk = (top && layers >= 2) ? 2 : k;
  // z is the sum of the layer's top and bottom, twice its middle depth. The depth term below stays
  // near 1 for small z and falls to about 0.2 at z = 2000.
  const float z = sol_depth(kk, j) + (kk > 1 ? sol_depth(kk - 1, j) : 0.0f);
  // Water and temperature enter as a geometric mean, so a temperature factor of 0 stops every flow
  // of the layer.
  const float cs = std::min(
      10.0f, std::sqrt(sut * cdg) * 0.9f * tillage_factor(k, j) *
                 (1.0f - 0.4f * z / (std::exp(18.40961f - 0.011841816f * z) + 0.5f * z)));

  float wdn = 0.0f;
  // Runs before the mineral N is read, so that nitrate lost here stays out of the balance that
  // correction closes.
  if (cdg > 0.0f && air <= 0.1f) wdn = denitrify_layer(k, j, cdg, air);

  const float clay = sol_clay(k, j);
  const float sand = sol_sand(k, j);
  const float lignin_fraction =
      std::min(0.8f, sol_structural_litter_lignin(k, j) / (sol_LS(k, j) + 1e-5f));
  const float abp = 0.003f + 0.00032f * clay;               // passive share of biomass
  const float asp = std::max(0.001f, 0.05f - 9e-5f * clay);  // passive share of slow humus
  float a1 = 0.55f;                                          // CO2 share of biomass
  float ncbm = 0.05f;                                        // N:C of biomass
  float nchs = 0.0f;                                         // N:C of slow humus
  float nchp = 0.1f;                                         // N:C of passive humus
  if (top) {
    // Nitrogen as a percentage of the litter mass: 20 kg in 2000 kg gives 1, hence a biomass C:N
    // of about 15. The ratio runs from 20 in poor litter to 10 at 2 percent and above.
    const float c = 0.1f * (sol_LSN(k, j) + sol_LMN(k, j)) / (sol_rsd(k, j) / 1000.0f + 1e-5f);
    if (c > 2.0f) {
      ncbm = 0.1f;
    } else if (c > 0.01f) {
      ncbm = 1.0f / (20.05f - 5.0251f * c);
    }
    // The same as a C:N five units wider than that of the biomass: 15 becomes 20.
    nchs = ncbm / (5.0f * ncbm + 1.0f);
  } else {
    a1 = 0.17f + 0.0068f * sand;
    // Mineral N in parts per million of the soil mass. At 7.15 the three formulas reach C:N ratios
    // of about 3, 12 and 7, which the constants of the other branch hold from there on.
    const float c = mass > 0.0f ? (sol_no3(k, j) + sol_ammonium(k, j)) * 1000.0f / (mass / 1000.0f)
                                : 0.0f;
    if (c <= 7.15f) {
      ncbm = 1.0f / (15.0f - 1.678f * c);
      nchs = 1.0f / (20.0f - 1.119f * c);
      nchp = 1.0f / (10.0f - 0.42f * c);
    } else {
      ncbm = 0.33f;
      nchs = 0.083f;
      nchp = 0.143f;
    }
  }
  // Taken as the remainder, so that respired, passive and slow shares of the biomass carbon add up
  // to 1.
  const float abl = 1.0f - a1 - abp;  // slow-humus share of biomass

  // potential flows
  const CarbonPoolRates rate = carbon_pool_rates(top, sand);
  const float structural_rate = rate.structural * cs * std::exp(-3.0f * lignin_fraction);
  Flow structural{sol_LSC(k, j) * structural_rate, sol_LSN(k, j) * structural_rate};
  Flow metabolic{sol_LMC(k, j) * rate.metabolic * cs, sol_LMN(k, j) * rate.metabolic * cs};
  Flow microbial{sol_BMC(k, j) * rate.microbial * cs, sol_BMN(k, j) * rate.microbial * cs};
  Flow slow{sol_HSC(k, j) * rate.slow_humus * cs, sol_HSN(k, j) * rate.slow_humus * cs};
  Flow passive{sol_HPC(k, j) * rate.passive_humus * cs, sol_HPN(k, j) * rate.passive_humus * cs};
  // Each need is the carbon that reaches a product times that product's N:C. The shares must match
  // those in cb, chs and chp below, or the nitrogen demand no longer fits the carbon moved.
  const auto set_needs = [&] {
    const float lignin = lignin_fraction * structural.carbon;
    structural.need = 0.45f * ncbm * (structural.carbon - lignin) + 0.7f * nchs * lignin;
    metabolic.need = 0.45f * ncbm * metabolic.carbon;
    microbial.need = (nchp * abp + nchs * abl) * microbial.carbon;
    slow.need = (ncbm * (1.0f - 0.6f - asp) + nchp * asp) * slow.carbon;
    passive.need = 0.45f * ncbm * passive.carbon;
  };
  const std::initializer_list<Flow*> flows = {&structural, &metabolic, &microbial, &slow, &passive};
  float demands = 0.0f;
  float supplies = 0.0f;
  // Sums deficits and surpluses apart, because a flow with spare nitrogen can feed another one in
  // the same step.
  const auto balance = [&] {
    set_needs();
    demands = 0.0f;
    supplies = 0.0f;
    for (const Flow* f : flows) {
      const float d = f->demand();
      if (d > 0.0f) {
        demands += d;
      } else {
        supplies -= d;
      }
    }
  };
  balance();
  // flows that need more mineral N than the layer offers are cut back
  const float available = std::max(1e-5f, supplies + sol_no3(k, j) + sol_ammonium(k, j));
  // Only flows that take mineral N are cut. Needs are linear in carbon, so scaling carbon and
  // nitrogen alike scales the demand too: a demand of 10 against 4 available gives a cut of 0.4
  // and a new demand of 4.
  if (demands > available) {
    const float cut = available / demands;
    for (Flow* f : flows) {
      if (f->demand() > 0.0f) {
        f->carbon *= cut;
        f->nitrogen *= cut;
      }
    }
    balance();
  }
  const float mineral_before = sol_no3(k, j) + sol_ammonium(k, j);
  float net = supplies - demands;
  if (net > 0.0f) {
    sol_ammonium(k, j) += net;
  } else if (sol_no3(k, j) > -net) {
    sol_no3(k, j) += net;
  } else {
    // The uptake is limited to the nitrate present, and net is reset to what was really taken;
    // correction spreads the shortfall over the pools.
    net = -sol_no3(k, j);
    sol_no3(k, j) = 1e-10f;
  }

  // phosphorus follows the humus and litter decomposition
  const float hmp = std::min(sol_orgp(k, j), 1.4f * (slow.nitrogen + passive.nitrogen) /
                                                 (sol_HSN(k, j) + 1e-6f + sol_HPN(k, j)) *
                                                 sol_orgp(k, j));
  const float rmp = std::min(1.0f, (structural.carbon + metabolic.carbon) /
                                       (sol_LSC(k, j) + 1e-6f + sol_LMC(k, j))) *
                    sol_fop(k, j);
  sol_fop(k, j) -= rmp;
  // Of the litter P released, 0.8 goes to solution and 0.2 to organic P, so the three pools
  // together keep their total.
  sol_solp(k, j) += hmp + 0.8f * rmp;
  sol_orgp(k, j) = sol_orgp(k, j) - hmp + 0.2f * rmp;

  // litter pools lose what decomposed
  const float lsl = lignin_fraction * structural.carbon;
  const float lsn = (1.0f - lignin_fraction) * structural.carbon;
  const float structural_removed = std::min(structural.carbon, sol_LSC(k, j));
  sol_LSC(k, j) = std::max(1e-10f, sol_LSC(k, j) - structural_removed);
  const float lignin_removed = std::min(lsl, sol_structural_litter_lignin_carbon(k, j));
  sol_structural_litter_lignin_carbon(k, j) =
      std::max(1e-10f, sol_structural_litter_lignin_carbon(k, j) - lignin_removed);
  sol_structural_litter_nonlignin_carbon(k, j) =
      std::max(1e-10f, sol_structural_litter_nonlignin_carbon(k, j) - lsn);
  float metabolic_removed = 0.0f;
  if (sol_LM(k, j) > 0.0f) {
    // Converts carbon to litter mass. The lower bound of 0.42 limits the mass removed per unit of
    // carbon and avoids dividing by zero when the pool has mass but no carbon.
    const float carbon_share = std::max(0.42f, sol_LMC(k, j) / sol_LM(k, j));
    metabolic_removed = std::min(metabolic.carbon, sol_LMC(k, j));
    sol_LMC(k, j) -= metabolic_removed;
    sol_LM(k, j) -= metabolic_removed / carbon_share;
  }
  // Litter mass is taken as 0.42 carbon, so 10.5 kg of carbon removes 25 kg of mass.
  sol_structural_litter_lignin(k, j) =
      std::max(1e-10f, sol_structural_litter_lignin(k, j) - lignin_removed / 0.42f);
  sol_LS(k, j) = std::max(1e-10f, sol_LS(k, j) - structural_removed / 0.42f);

  // carbon into biomass and humus, the rest respired
  const float cb = 0.45f * (metabolic_removed + lsn + passive.carbon) + (1.0f - 0.6f - asp) * slow.carbon;
  const float chs = abl * microbial.carbon + 0.7f * lignin_removed;
  const float chp = abp * microbial.carbon + asp * slow.carbon;
  sol_BMC(k, j) = sol_BMC(k, j) - microbial.carbon + cb;
  sol_HSC(k, j) = sol_HSC(k, j) - slow.carbon + chs;
  sol_HPC(k, j) = sol_HPC(k, j) - passive.carbon + chp;
  rspc(j) += 0.55f * (metabolic_removed + lsn + passive.carbon) + a1 * microbial.carbon +
             0.6f * slow.carbon + 0.3f * lignin_removed;

  // nitrogen of the pools; the correction k closes the balance with the mineral N
  const float db = microbial.nitrogen - ncbm * cb;
  const float ds = slow.nitrogen - nchs * chs;
  const float dp = passive.nitrogen - nchp * chp;
  const float sn = structural.nitrogen;
  const float mn = metabolic.nitrogen;
  // Spreads the imbalance in proportion to the size of each change. If mineral N fell by 2 while
  // the pools would gain 3, the sum is -1; with absolute changes totalling 10 the correction is
  // -0.1, and the pools gain 2, apart from the floors on litter nitrogen.
  const float correction =
      (mineral_before - sol_no3(k, j) - sol_ammonium(k, j) + sn + mn + db + ds + dp) /
      (std::fabs(sn) + 1e-10f + std::fabs(mn) + std::fabs(db) + std::fabs(ds) + std::fabs(dp));
  sol_LSN(k, j) = std::max(0.001f, sol_LSN(k, j) - sn + correction * std::fabs(sn));
  sol_LMN(k, j) = std::max(0.001f, sol_LMN(k, j) - mn + correction * std::fabs(mn));
  sol_BMN(k, j) = sol_BMN(k, j) - db + correction * std::fabs(db);
  sol_HSN(k, j) = sol_HSN(k, j) - ds + correction * std::fabs(ds);
  sol_HPN(k, j) = sol_HPN(k, j) - dp + correction * std::fabs(dp);

  // the standard pools follow
  sol_rsd(k, j) = sol_LS(k, j) + sol_LM(k, j);
  sol_stable_organic_n(k, j) = sol_HPN(k, j);
  sol_active_organic_n(k, j) = sol_HSN(k, j);
  sol_fresh_organic_n(k, j) = sol_LSN(k, j) + sol_LMN(k, j);
  if (mass > 0.0f) {
    sol_organic_carbon(k, j) =
        100.0f * (sol_LSC(k, j) + sol_LMC(k, j) + sol_BMC(k, j) + sol_HSC(k, j) + sol_HPC(k, j)) /
        mass;
  }

  // net is signed: a negative value records mineral N taken up by the pools.
  record_soil_flow(active_org_n_mineralized_day, basin_active_org_n_mineralized, net);
  record_soil_flow(active_to_stable_n_day, basin_active_to_stable_org_n, slow.nitrogen);
  record_soil_flow(active_org_p_mineralized_day, basin_active_org_p_mineralized, hmp);
  record_soil_flow(fresh_org_n_mineralized_day, basin_fresh_org_n_mineralized, sn + mn);
  record_soil_flow(fresh_org_p_mineralized_day, basin_fresh_org_p_mineralized, rmp);
  record_soil_flow(denitrification_day, basin_denitrification, wdn);
}

}  // namespace

// Layers are handled independently, from the top down, while cycle_layer adds each one's
// respiration to rspc(j) without clearing it first.
void cycle_soil_carbon_pools() {
  const int32_t j = current_hru;
  // One factor for the whole HRU, without the depth weighting of tillage_factor; both use the same
  // 30-day window, so change them together.
  Tillfactor(j) = (hru_tillage_active_flag(j) == 1 && hru_days_since_tillage(j) < 31) ? 1.6f : 1.0f;
  const int32_t layers = hru_soil_layer_count(j);
  for (int32_t k = 1; k <= layers; ++k) {
    // A layer at or below 0 degrees, or without water above the wilting point, keeps its pools
    // unchanged. The water test also keeps the square root in cycle_layer off negative values.
    if (sol_temperature(k, j) > 0.0f && sol_st(k, j) > 0.0f) cycle_layer(k, j, layers);
  }
}

}  // namespace velk
