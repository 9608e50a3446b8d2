// Third initial-value block: the pothole release switch and the monthly precipitation factors
// start away from zero; accumulators, record inputs, reservoirs and storages stay at zero.
#include "model_state/initial_values.hpp"
#include "model_state/model_state.hpp"

namespace velk {

void reset_state_c() {
  hru_pothole_release_flag.fill(1);
  sub_month_precipitation_factor.fill(1.0f);

#define VELK_SCALAR_GROUP 3
#define VELK_SCALAR(T, name, init) name = init;
#include "model_state/rows_scalars.hpp"
#undef VELK_SCALAR
#undef VELK_SCALAR_GROUP
}

}  // namespace velk
