#pragma once
// Climate: measured and generated weather, random streams, sub-daily rainfall.
// What the other subsystems may call.
#include <cstdint>

namespace velk {

// Random streams ----------------------------------------------------------------------------
// Minimal standard generator: replaces `seed` by the next seed and returns it scaled to (0, 1].
// The scaled value is formed in double and rounded to float, so seeds near the modulus give 1.0.
float next_uniform_random(int32_t& seed);
// Standard normal deviate from two uniform numbers supplied by the caller.
float normal_deviate(float u1, float u2);
// Seeds every HRU's ten streams and the role table from `random_generator_cycles`, then draws
// the first uniform number of the radiation, precipitation and temperature streams.
void init_weather_random_seeds();

}  // namespace velk
