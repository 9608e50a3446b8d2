#pragma once
// Climate: measured and generated weather, random streams, sub-daily rainfall.
// What the other subsystems may call.
#include <cstdint>

namespace velk {

// ---- Random streams (used by the master control file reader) ----
// Next number of the minimal standard generator; `seed` is replaced by the next seed.
float next_uniform_random(int32_t& seed);
// Fills the role table, the seeds of every HRU and the last-uniform arrays.
void init_weather_random_seeds();

}  // namespace velk
