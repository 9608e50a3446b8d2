#pragma once
// Output: headers, accumulators, periodic lines, summaries.
// What the other subsystems may call.

namespace velk {}  // namespace velk
