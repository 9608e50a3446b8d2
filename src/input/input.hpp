#pragma once
// Input and initialisation: the readers, the derived initial state, land-use updates, numeric helpers.
// What the other subsystems may call.

namespace velk {}  // namespace velk
