/*
 * Draws whole and fractional numbers from one seeded 64-bit generator; empty ranges leave it
 * untouched.
 */
#include "engine/services/Random.h"

namespace engine {

Random::Random() : generator(std::random_device{}()) {}

Random::Random(std::uint64_t seed) : generator(seed) {}

int Random::NextInt(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // The distribution includes both ends: 3 and 7 draw 3 to 6.
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(generator);
}

float Random::NextFloat(float min, float max) {
    // Written so that a NaN bound also gives min.
    if (!(max > min)) return min;
    // Scaling a [0, 1] fraction keeps both ends reachable.
    double fraction =
        static_cast<double>(generator() >> 11) / static_cast<double>((std::uint64_t{1} << 53) - 1);
    return static_cast<float>(min + (static_cast<double>(max) - min) * fraction);
}

}  // namespace engine
