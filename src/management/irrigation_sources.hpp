#pragma once
// Irrigation from the aquifers of a subbasin or from outside the modelled water, shared by the
// scheduled and the automatic irrigation. Sources: 3 shallow aquifer, 4 deep aquifer, 5 outside.
#include <cstdint>

namespace velk {

// Depth (mm over HRU j) that an irrigation of efficiency `efficiency` can apply from source
// `source` number `number`: what the aquifers of that subbasin hold times the efficiency, at most
// the profile's available water capacity; the capacity for the outside source; 0 for any other.
float irrigation_water_available(int32_t j, int32_t source, int32_t number, float efficiency);
// Takes `volume` m3 applied with efficiency `efficiency` from the aquifers of subbasin `number`,
// that is volume / efficiency in all, each source HRU in proportion to its storage, recording
// each one's share in `SA_IRR` or `hru_deep_irrigation_withdrawal`. The outside source gives
// without being drawn.
void withdraw_irrigation_water(int32_t source, int32_t number, float efficiency, float volume);

}  // namespace velk
