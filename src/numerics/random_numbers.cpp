// The model's one uniform generator, its jump ahead, and the normal deviate built on it.
#include <cmath>
#include <cstdint>

#include "numerics/numerics.hpp"

namespace velk {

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

}  // namespace velk
