// Second initial-value block: the management schedule pointer and the pothole bottom conductivity
// start away from zero; every other array of the block keeps the zero or blanks of the first.
#include "model_state/initial_values.hpp"
#include "model_state/model_state.hpp"

namespace velk {

void reset_state_b() {
  mgt_op_index.fill(1);
  pot_bottom_conductivity.fill(-1.0f);  // not given: the pothole step takes the first layer's conductivity

#define VELK_SCALAR_GROUP 2
#define VELK_SCALAR(T, name, init) name = init;
#include "model_state/rows_scalars.hpp"
#undef VELK_SCALAR
#undef VELK_SCALAR_GROUP
}

}  // namespace velk
