// The model's one uniform generator, the normal deviate built on it, and the seeding of the
// ten streams of every HRU with the table that ties each weather role to a stream.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model_state/model_state.hpp"
#include "numerics/numerics.hpp"

namespace velk {
namespace {

// Slots 1 to 9 of every HRU before any re-seeding.
constexpr int32_t default_seeds[9] = {748932582,  1985072130, 1631331038, 67377721, 366304404,
                                      1094585182, 1767585417, 1980520317, 392682216};
// Start of the private sequence that re-seeds HRU 1 when a cycle count is set.
constexpr int32_t reseed_start = 64298628;
constexpr int role_count = 9;
constexpr int slot_count = 10;

}  // namespace

float next_uniform_random(int32_t& seed) {
  // Schrage's factorisation keeps 16807 * seed mod (2^31 - 1) inside 32 bits.
  const int32_t k = seed / 127773;
  seed = 16807 * (seed - 127773 * k) - 2836 * k;
  if (seed < 0) seed += 2147483647;
  return static_cast<float>(static_cast<double>(seed) * 4.656612875e-10);
}

int32_t jump_uniform_random(int32_t seed, int64_t steps) {
  // Each step multiplies by 16807 modulo 2^31 - 1, so k steps multiply by 16807^k: square and
  // multiply in 64-bit arithmetic takes O(log k) products.
  constexpr int64_t modulus = 2147483647;
  int64_t factor = 16807;
  int64_t result = 1;
  for (int64_t k = steps; k > 0; k >>= 1) {
    if (k & 1) result = result * factor % modulus;
    factor = factor * factor % modulus;
  }
  return static_cast<int32_t>(result * static_cast<int64_t>(seed) % modulus);
}

float normal_deviate(float u1, float u2) {
  return std::cos(6.283185f * u2) * std::sqrt(-2.0f * std::log(u1));
}

void init_weather_random_seeds() {
  for (int r = 1; r <= role_count; ++r) random_stream_of_role(r) = r;
  const int hrus = hru_random_seeds.extent(1);
  for (int h = 1; h <= hrus; ++h)
    for (int s = 1; s <= role_count; ++s) hru_random_seeds(s, h) = default_seeds[s - 1];

  if (random_generator_cycles != 0 && hrus >= 1) {
    int32_t v = reseed_start;
    const float cycles = static_cast<float>(static_cast<int64_t>(random_generator_cycles) * 100);
    for (int s = 1; s <= role_count; ++s) {
      const float u = next_uniform_random(v);
      v = jump_uniform_random(v, static_cast<int64_t>(cycles * u));
      hru_random_seeds(s, 1) = v;
    }
    for (int i = role_count; i >= 1; --i) {
      const int32_t t = random_stream_of_role(i);
      const float u = next_uniform_random(v);
      // u can round to exactly 1.0, which would point one past the part still to be shuffled.
      const int k = std::min(static_cast<int>(u * static_cast<float>(i) + 1.0f), i);
      random_stream_of_role(i) = random_stream_of_role(k);
      random_stream_of_role(k) = t;
    }
  }

  for (int h = 1; h <= hrus; ++h)
    hru_random_seeds(slot_count, h) = hru_random_seeds(random_stream_of_role(6), h);
  // The first uniform number of each stream that feeds a normal deviate.
  auto draw = [](int role, int h) {
    return next_uniform_random(hru_random_seeds(random_stream_of_role(role), h));
  };
  for (int h = 1; h <= hrus; ++h) {
    hru_last_uniform_radiation(h) = draw(2, h);
    hru_last_uniform_precipitation(h) = draw(3, h);
    hru_last_uniform_max_temperature(h) = draw(8, h);
    hru_last_uniform_min_temperature(h) = draw(9, h);
  }
}

}  // namespace velk
