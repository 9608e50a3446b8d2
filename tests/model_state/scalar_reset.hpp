#pragma once
// Every scalar of the model state back at its start value, so that no case sees the operation
// and day scalars that an earlier case of the same test process left behind.
#include "model_state/model_state.hpp"

namespace velk::test {

inline void reset_every_scalar() {
#define VELK_ARRAY(T, name, dims)
#define VELK_ARRAY0(T, name, dims)
#define VELK_SCALAR(T, name, init) { T start = init; name = start; }
#include "model_state/state_topics.hpp"
#undef VELK_ARRAY
#undef VELK_ARRAY0
#undef VELK_SCALAR
}

}  // namespace velk::test
