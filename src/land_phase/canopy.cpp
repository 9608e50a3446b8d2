// Canopy interception: the leaves hold rain up to a capacity that follows the leaf area.
#include "land_phase/land_phase.hpp"
#include "land_phase/water_helpers.hpp"
#include "model_state/model_state.hpp"

namespace velk {

void intercept_canopy() {
  const int j = current_hru;
  const float lai_max = plant_db_max_leaf_area_index(hru_plant_id(j));
  if (lai_max < 0.001f) return;
  const float capacity = hru_max_canopy_storage(j) * hru_lai(j) / lai_max;
  const float before = hru_canopy_storage(j);
  float stored = before;
  if (!subdaily_runoff_option()) {
    const float through = precip_day - (capacity - stored);
    if (through >= 0.0f) {
      precip_day = through;
      stored = capacity;
    } else {
      stored += precip_day;
      precip_day = 0.0f;
    }
  } else {
    // Step by step; a canopy above today's capacity sheds the excess into the first step.
    for (int k = 1; k <= steps_per_day; ++k) {
      float& p = precip_step_day(k + 1);
      if (p < capacity - stored) {
        stored += p;
        p = 0.0f;
      } else {
        p -= capacity - stored;
        stored = capacity;
      }
    }
    // The day's water reaching the ground loses what the canopy kept, as the steps did.
    precip_day -= stored - before;
    if (precip_day < 0.0f) precip_day = 0.0f;
  }
  hru_canopy_storage(j) = stored;
  canopy_interception_day = stored - before;
}

}  // namespace velk
