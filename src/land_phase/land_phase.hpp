#pragma once
// Land phase: the HRU day of water and sediment and the subbasin totals.
// What the other subsystems may call.

namespace velk {}  // namespace velk
