#pragma once

#include "engine/base/Geometry.h"

// Where her irises look: toward a point, never further than the whites of her eyes allow,
// easing there and back.
class Gaze {
public:
    // reach: the largest offset of the irises, the half-axes of an ellipse in design units.
    explicit Gaze(engine::Vec2 reach) : reach_(reach) {}

    // The point to look at, as an offset from between her eyes, in design units.
    void lookAt(engine::Vec2 fromEyes) { target_ = Aim(fromEyes, reach_); }
    void lookAhead() { target_ = {0, 0}; }
    // The irises' offset after another dt seconds of easing.
    engine::Vec2 step(float dt);
    engine::Vec2 offset() const { return offset_; }

    // Where the irises go for a point: toward it, all the way only for a point well away.
    static engine::Vec2 Aim(engine::Vec2 fromEyes, engine::Vec2 reach);

private:
    engine::Vec2 reach_;
    engine::Vec2 target_{0, 0};
    engine::Vec2 offset_{0, 0};
};
