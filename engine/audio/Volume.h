#pragma once

#include <cmath>

namespace engine {

// Both backends clamp the same way; NaN counts as silence so a bad value never plays loud.
inline float clampVolume(float volume) {
    if (!(volume > 0.0f)) return 0.0f;
    return volume > 1.0f ? 1.0f : volume;
}

}  // namespace engine
