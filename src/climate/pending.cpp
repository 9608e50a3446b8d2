// Routines whose own work is on another branch; each line goes when its routine is built.
#include "climate/climate.hpp"

namespace velk {

// PENDING (random streams): remove when the random-stream branch is merged.
float next_uniform_random(int32_t& seed) { int32_t k = seed / 127773; seed = 16807 * (seed - 127773 * k) - 2836 * k; if (seed < 0) seed += 2147483647; return static_cast<float>(seed * 4.656612875e-10); }
void init_weather_random_seeds() {}  // PENDING (random streams)

}  // namespace velk
