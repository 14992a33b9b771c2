#pragma once

#include <cstdint>

#include "engine/base/Random.h"

// When she blinks: her eyes shut briefly every few seconds, at random from a source of her
// own seeded once from the game's, so a replay blinks as it did.
class BlinkClock {
public:
    explicit BlinkClock(uint32_t seed);
    // Advances by dt; true while her eyes are shut in a blink. A blink that falls due while
    // blinking is not allowed waits until it is; one already under way is cut short.
    bool step(float dt, bool allowed);

    static constexpr float kShut = 0.15f;  // seconds a blink keeps her eyes shut

private:
    float NextWait();

    engine::Random random_;
    float untilNext_;
    float shutLeft_ = 0;
};
