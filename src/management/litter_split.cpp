// Carbon model 2: new plant material entering a soil layer is split into metabolic and
// structural litter by its lignin content, which rises with the plant's heat units.
#include <algorithm>
#include <cmath>

#include "management/management.hpp"
#include "model_state/model_state.hpp"

namespace velk {

void add_plant_litter(int32_t j, int32_t l, float mass, float nitrogen, float mineral_share,
                      bool lignin_in_structural, bool whole_mass_lignin_ratio) {
  const float h = phuacc(j);
  const float lignin = mass * 0.1f * h / (h + std::exp(7.6032796f - 12.198404f * h));
  const float lignin_fraction = whole_mass_lignin_ratio
                                    ? std::min(0.8f, lignin / (mass + 1e-5f))
                                    : std::min(0.8f, (lignin / 1000.0f) / (mass / 1000.0f + 1e-5f));
  const float metabolic = std::clamp(0.85f - 0.018f * lignin / (nitrogen + 1e-5f), 0.01f, 0.7f);
  const float structural = 1.0f - metabolic;
  const float lignin_share = lignin_in_structural ? lignin_fraction * structural : lignin_fraction;

  sol_LM(l, j) += metabolic * mass;
  sol_LS(l, j) += structural * mass;
  sol_structural_litter_lignin(l, j) += lignin_share * mass;
  sol_LSC(l, j) += 0.42f * structural * mass;
  sol_structural_litter_lignin_carbon(l, j) += 0.42f * lignin_share * mass;
  sol_structural_litter_nonlignin_carbon(l, j) =
      sol_LSC(l, j) - sol_structural_litter_lignin_carbon(l, j);
  sol_LMC(l, j) += 0.42f * metabolic * mass;

  // the litter takes the material's nitrogen and the share of the layer's mineral nitrogen,
  // the structural litter no more than a C:N ratio of 150 allows
  const float mineral = sol_no3(l, j) + sol_ammonium(l, j);
  const float litter_n = nitrogen + mineral_share * mineral;
  const float structural_n = 0.42f * structural * mass / 150.0f;
  if (litter_n >= structural_n) {
    sol_LSN(l, j) += structural_n;
    sol_LMN(l, j) += litter_n - structural_n + 1e-25f;
  } else {
    sol_LSN(l, j) += litter_n;
    sol_LMN(l, j) += 1e-25f;
  }
  sol_no3(l, j) *= 1.0f - mineral_share;
  sol_ammonium(l, j) *= 1.0f - mineral_share;
}

}  // namespace velk
