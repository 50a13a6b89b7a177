#pragma once
// A seedable source of random numbers; the same seed gives the same sequence.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    // Seeded from the system's entropy.
    Random();
    explicit Random(std::uint64_t seed);

    void Seed(std::uint64_t seed) { generator.seed(seed); }
    // A whole number in [min, maxExclusive); min when the range is empty.
    int NextInt(int min, int maxExclusive);
    // A number in [min, max]; min when max is not above it.
    float NextFloat(float min, float max);

private:
    std::mt19937_64 generator;
};

}  // namespace engine
