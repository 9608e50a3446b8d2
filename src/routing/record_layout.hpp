#pragma once
// The order of the 18 values of a point-load record line and of a save line: the hydrograph
// storage slot of each value, in file order (water, sediment, organic N and P, nitrate,
// ammonium, nitrite, mineral P, CBOD, oxygen, chlorophyll-a, soluble and sorbed pesticide, the
// two bacteria, three metals).
#include <cstdint>

namespace velk {

constexpr int record_value_count = 18;
constexpr int32_t record_value_slot[record_value_count] = {2,  3,  4,  5,  6,  14, 15, 7,  16,
                                                           17, 13, 11, 12, 18, 19, 20, 21, 22};

}  // namespace velk
