/*
 * Declares timed actions that change a node's position, scale, rotation, opacity or colour, plus
 * one that only waits. Constructors are not public, so callers go through the static create()
 * functions, which return autoreleased objects. A constructor stores just the request; values that
 * depend on the node are filled in by startWithTarget() and then read by update().
 */
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

// Travels in a straight line to an absolute position, wherever the node is at the start.
class MoveTo : public IntervalAction {
public:
    static MoveTo* create(float duration, Vec2 to);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveTo(float d, Vec2 to) : IntervalAction(d), to_(to) {}
    // start_ and delta_ hold nothing useful until startWithTarget() has run.
    Vec2 to_, start_, delta_;
};

class MoveBy : public MoveTo {
public:
    static MoveBy* create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;

private:
    // The empty goal given to MoveTo is a placeholder that startWithTarget() overwrites.
    MoveBy(float d, Vec2 delta) : MoveTo(d, {}), by_(delta) {}
    Vec2 by_;
};

// Hops `jumps` times along a parabola of the given height while travelling by `delta`.
class JumpBy : public IntervalAction {
public:
    static JumpBy* create(float duration, Vec2 delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // A count below 1 is raised to 1; with 0 the hop fraction would stay 0 and the node would
    // slide without leaving the line.
    JumpBy(float d, Vec2 delta, float height, int jumps)
        : IntervalAction(d), delta_(delta), height_(height), jumps_(jumps < 1 ? 1 : jumps) {}
    Vec2 delta_, start_;
    float height_;
    int jumps_;
};

// Takes an absolute landing point and reuses JumpBy's motion. The inherited delta_ stays empty
// until the start.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, Vec2 to, float height, int jumps);
    void startWithTarget(Node* target) override;

private:
    JumpTo(float d, Vec2 to, float height, int jumps) : JumpBy(d, {}, height, jumps), to_(to) {}
    Vec2 to_;
};

// Ends at the given scale factors whatever the node's scale was before.
class ScaleTo : public IntervalAction {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ScaleTo(float d, float sx, float sy) : IntervalAction(d), endX_(sx), endY_(sy) {}
    float endX_, endY_, startX_ = 1, startY_ = 1;
};

// Multiplies the scale the node has at the start, so a factor of 1 leaves that axis alone.
class ScaleBy : public IntervalAction {
public:
    static ScaleBy* create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ScaleBy(float d, float sx, float sy) : IntervalAction(d), byX_(sx), byY_(sy) {}
    float byX_, byY_, startX_ = 1, startY_ = 1;
};

// Turns to an absolute angle the shortest way round.
class RotateTo : public IntervalAction {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateTo(float d, float deg) : IntervalAction(d), to_(deg) {}
    float to_, start_ = 0, diff_ = 0;
};

// Adds degrees without reducing them, unlike RotateTo, so 720 makes two full turns and a negative
// value turns the other way.
class RotateBy : public IntervalAction {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateBy(float d, float deg) : IntervalAction(d), by_(deg) {}
    float by_, start_ = 0;
};

// Starts from the opacity the node has at the time; the 255 in from_ is replaced on start.
class FadeTo : public IntervalAction {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float d, uint8_t o) : IntervalAction(d), to_(o) {}
    uint8_t to_, from_ = 255;
};

// Not an action itself but a shorthand for a FadeTo. It does not reset the opacity first, so a
// node already at 255 shows no change.
struct FadeIn {
    static FadeTo* create(float duration) { return FadeTo::create(duration, 255); }
};
struct FadeOut {
    static FadeTo* create(float duration) { return FadeTo::create(duration, 0); }
};

class TintTo : public IntervalAction {
public:
    static TintTo* create(float duration, Color3B to);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintTo(float d, Color3B c) : IntervalAction(d), to_(c) {}
    Color3B to_, from_;
};

// Changes nothing on the node; its duration is its whole effect.
class DelayTime : public IntervalAction {
public:
    static DelayTime* create(float duration);
    void update(float) override {}

private:
    explicit DelayTime(float d) : IntervalAction(d) {}
};

}  // namespace engine
