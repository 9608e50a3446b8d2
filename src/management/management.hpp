#pragma once
// Management: operations, plant growth, soil nutrients and carbon, pesticides, bacteria, septic.
// What the other subsystems may call.

namespace velk {}  // namespace velk
