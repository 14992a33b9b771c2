#pragma once

#include <cstdint>

namespace engine {

// The game's one 32-bit random source. Seeded from the clock unless a host fixes the seed,
// so a replay with the same seed draws the same numbers.
class Random {
public:
    explicit Random(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);
    uint32_t next();
    // Uniform in [0, 1).
    float nextFloat() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }
    // Uniform in [-1, 1), as particle variances want.
    float nextMinus1To1() { return nextFloat() * 2.0f - 1.0f; }

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};

}  // namespace engine
