#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

// One live particle. `pos` is its offset from `origin`, in the emitting node's units;
// `origin` is where the node stood at the particle's birth, in the space its position type
// keeps particles in (window, node's parent, or the node itself, where it is always zero).
struct Particle {
    Vec2 pos;
    Vec2 origin;
    Vec2 spawnOffset;  // the source position variance drawn at birth
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;  // degrees, clockwise
    float timeToLive = 0;

    // Gravity mode.
    Vec2 velocity;
    float radialAccel = 0, tangentialAccel = 0;

    // Radius mode.
    float angle = 0, angularSpeed = 0;  // radians, radians per second, counter-clockwise
    float radius = 0, deltaRadius = 0;
};

}  // namespace engine
