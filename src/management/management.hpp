#pragma once
// Management: operations, plant growth, soil nutrients and carbon, pesticides, bacteria, septic.
// What the other subsystems may call.
#include <cstdint>

namespace velk {

// Called by run control at the year end and in the management-year advance: the biological
// mixing of one HRU's soil layers and the scheduled operations of `current_hru`.
void mix_soil_layers(int32_t hru, float efficiency);
void run_scheduled_operations();

}  // namespace velk
