#pragma once
// Climate: measured and generated weather, random streams, sub-daily rainfall.
// What the other subsystems may call.

namespace velk {}  // namespace velk
