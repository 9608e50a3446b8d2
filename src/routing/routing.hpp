#pragma once
// Routing: hydrograph storage, the command loop, reaches, reservoirs, reach ponds.
// What the other subsystems may call.

namespace velk {}  // namespace velk
