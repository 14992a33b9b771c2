#include "game/face/Gaze.h"

#include <algorithm>
#include <cmath>

using engine::Vec2;

namespace {
// A finger this far from her eyes, or further, has her look as far as she can.
constexpr float kFullReachDistance = 220;
// How quickly the irises follow: most of the way in about a fifth of a second.
constexpr float kEaseRate = 12;
}  // namespace

Vec2 Gaze::Aim(Vec2 fromEyes, Vec2 reach) {
    const float distance = fromEyes.length();
    if (!(distance > 0) || !std::isfinite(distance) || reach.x <= 0 || reach.y <= 0) return {0, 0};
    const Vec2 unit = fromEyes * (1 / distance);
    // The edge of the reach ellipse in the finger's direction.
    const float rim = 1 / std::sqrt((unit.x / reach.x) * (unit.x / reach.x) +
                                    (unit.y / reach.y) * (unit.y / reach.y));
    return unit * (rim * std::min(1.0f, distance / kFullReachDistance));
}

Vec2 Gaze::step(float dt) {
    // A blend of two points inside the ellipse stays inside it.
    const float k = dt > 0 ? 1 - std::exp(-kEaseRate * dt) : 0;
    offset_ += (target_ - offset_) * k;
    return offset_;
}
