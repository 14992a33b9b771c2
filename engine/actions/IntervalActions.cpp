/*
 * Animates a node by blending from the state it has when the action starts towards a goal.
 * startWithTarget() captures the start values, and update(t) computes the value for progress t
 * from them rather than from the previous frame, so rounding errors don't build up. It must
 * therefore run before update(). Progress 0 gives the start and 1 the goal.
 */
#include "engine/actions/IntervalActions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float d, Vec2 to) { return autoreleased(new MoveTo(d, to)); }
void MoveTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->position();
    delta_ = to_ - start_;
}
void MoveTo::update(float t) { target_->setPosition(start_ + delta_ * t); }

MoveBy* MoveBy::create(float d, Vec2 delta) { return autoreleased(new MoveBy(d, delta)); }
// The goal is relative to where the node stands now, so starting again moves it a further by_. to_
// must be set first, because MoveTo::startWithTarget() derives delta_ from it.
void MoveBy::startWithTarget(Node* target) {
    to_ = target->position() + by_;
    MoveTo::startWithTarget(target);
}

JumpBy* JumpBy::create(float d, Vec2 delta, float height, int jumps) {
    return autoreleased(new JumpBy(d, delta, height, jumps));
}
void JumpBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->position();
}
// Adds a parabola to straight travel. With 2 jumps, t = 0.25 gives frac = 0.5 and 4 * 0.5 * 0.5 =
// 1, the full height.
void JumpBy::update(float t) {
    float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    // The last hop lands exactly, not at the start of a new parabola.
    if (t >= 1.0f) frac = 0;
    float y = height_ * 4 * frac * (1 - frac) + delta_.y * t;
    target_->setPosition(start_ + Vec2(delta_.x * t, y));
}

JumpTo* JumpTo::create(float d, Vec2 to, float height, int jumps) {
    return autoreleased(new JumpTo(d, to, height, jumps));
}
// Turns the absolute goal into the offset that JumpBy::update() travels.
void JumpTo::startWithTarget(Node* target) {
    delta_ = to_ - target->position();
    JumpBy::startWithTarget(target);
}

ScaleTo* ScaleTo::create(float d, float s) { return create(d, s, s); }
ScaleTo* ScaleTo::create(float d, float sx, float sy) {
    return autoreleased(new ScaleTo(d, sx, sy));
}
void ScaleTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}
void ScaleTo::update(float t) {
    target_->setScaleX(startX_ + (endX_ - startX_) * t);
    target_->setScaleY(startY_ + (endY_ - startY_) * t);
}

ScaleBy* ScaleBy::create(float d, float sx, float sy) {
    return autoreleased(new ScaleBy(d, sx, sy));
}
void ScaleBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}
// byX_ and byY_ are factors on the starting scale: from 2 with factor 3, halfway gives 2 * (1 + 2
// * 0.5) = 4 and the end gives 6.
void ScaleBy::update(float t) {
    target_->setScaleX(startX_ * (1 + (byX_ - 1) * t));
    target_->setScaleY(startY_ * (1 + (byY_ - 1) * t));
}

RotateTo* RotateTo::create(float d, float deg) { return autoreleased(new RotateTo(d, deg)); }
void RotateTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = std::fmod(target->rotation(), 360.0f);
    // From 350 to 10 the difference is -340, which becomes 20, so the node ends at 370 instead of
    // turning back almost a full circle.
    diff_ = to_ - start_;
    if (diff_ > 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
}
void RotateTo::update(float t) { target_->setRotation(start_ + diff_ * t); }

RotateBy* RotateBy::create(float d, float deg) { return autoreleased(new RotateBy(d, deg)); }
void RotateBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->rotation();
}
void RotateBy::update(float t) { target_->setRotation(start_ + by_ * t); }

FadeTo* FadeTo::create(float d, uint8_t o) { return autoreleased(new FadeTo(d, o)); }
void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    from_ = target->opacity();
}
// Blends in float because the difference may be negative. t has to stay within 0..1: fading 0 to
// 255 at t = 1.2 gives 306, which wraps to 50 in a uint8_t.
void FadeTo::update(float t) {
    float v = static_cast<float>(from_) + (static_cast<float>(to_) - static_cast<float>(from_)) * t;
    target_->setOpacity(static_cast<uint8_t>(std::lround(v)));
}

TintTo* TintTo::create(float d, Color3B c) { return autoreleased(new TintTo(d, c)); }
void TintTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    from_ = target->color();
}
void TintTo::update(float t) {
    // Blends one channel with rounding: 200 to 100 at t = 0.25 gives 175.
    auto mix = [t](uint8_t a, uint8_t b) {
        return static_cast<uint8_t>(std::lround(a + (static_cast<float>(b) - a) * t));
    };
    target_->setColor({mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)});
}

DelayTime* DelayTime::create(float d) { return autoreleased(new DelayTime(d)); }

}  // namespace engine
