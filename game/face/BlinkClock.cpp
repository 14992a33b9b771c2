/*
 * Runs two countdowns in turn, the wait before a blink and the blink itself.
 */
#include "game/face/BlinkClock.h"

BlinkClock::BlinkClock(uint32_t seed) : random_(seed), untilNext_(NextWait()) {}

// 2 to 6 seconds between blinks, as a child's eyes do.
float BlinkClock::NextWait() { return 2.0f + 4.0f * random_.nextFloat(); }

bool BlinkClock::step(float dt, bool allowed) {
    if (!allowed) {
        // A blink cut short draws no new wait, so she blinks again on the next allowed step.
        shutLeft_ = 0;
        untilNext_ = untilNext_ > 0 ? untilNext_ - dt : 0;
        return false;
    }
    if (shutLeft_ > 0) {
        shutLeft_ -= dt;
        if (shutLeft_ > 0) return true;
        untilNext_ = NextWait();
        return false;
    }
    untilNext_ -= dt;
    if (untilNext_ > 0) return false;
    shutLeft_ = kShut;
    return true;
}
