// Fifth initial-value block: urban stormwater practices and sub-daily arrays. The sub-daily arrays
// are set over the step extent they were allocated with (steps_per_day is 0 by now).
#include "model_state/initial_values.hpp"
#include "model_state/model_state.hpp"

namespace velk {

void reset_state_d() {
  sub_step_hours_since_rain.fill(100.0f);  // step 0 included: the first day starts 100 h after rain
  sub_sedfil_filter_porosity.fill(0.4f);
  rch_weir_pond_stage_coefficient.fill(1.0f);

#define VELK_SCALAR_GROUP 5
#define VELK_SCALAR(T, name, init) name = init;
#include "model_state/rows_scalars.hpp"
#undef VELK_SCALAR
#undef VELK_SCALAR_GROUP
}

}  // namespace velk
