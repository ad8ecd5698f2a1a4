#pragma once
// The one random generator of the game, seeded from --seed (or the clock).

#include <cstdint>

namespace mf::Random {
void seed(std::uint64_t seed);
// Uniform integer in [min, max); returns min when max <= min.
int range(int min, int max);
// Uniform real in [min, max].
float range(float min, float max);
// Uniform real in [0, 1].
float value();
}  // namespace mf::Random
