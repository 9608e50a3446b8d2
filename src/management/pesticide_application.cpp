// Pesticide applications: what reaches the HRU is worked into the layer that holds the
// incorporation depth, or sprayed, the canopy catching its share and the rest landing on soil
// layer 1.
#include "management/management.hpp"
#include "management/soil_profile.hpp"
#include "model_state/model_state.hpp"

namespace velk {

void apply_pesticide() {
  const int32_t j = current_hru;
  const int32_t p = mgt_pest_id;
  const int32_t k = pest_db_list_index(p);
  const float applied = mgt_pest_amount * pest_db_application_efficiency(p);
  const float depth = mgt_pest_depth;

  if (depth > 1e-6f) {
    // the first layer reaching the depth; the deepest one when the depth is below the profile
    const int32_t n = profile_layer_count(j);
    int32_t layer = n;
    for (int32_t l = 1; l <= n; ++l) {
      if (sol_depth(l, j) >= depth) {
        layer = l;
        break;
      }
    }
    sol_pesticide(k, j, layer) += applied;
  } else {
    const float g = foliage_share(hru_lai(j));
    pest_hru_foliage(k, j) += g * applied;
    sol_pesticide(k, j, 1) += (1.0f - g) * applied;
  }

  if (year_index > skip_years) pest_basin_applied(k) += hru_watershed_fraction(j) * applied;
}

}  // namespace velk
