#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Timed change of a node. Time is carried exactly: `advance` consumes frame time and returns
// what is left once the action has finished, so a sequence hands the rest of a frame to its
// next step and zero-length steps all act in the same frame.
class Action : public Ref {
public:
    virtual void startWithTarget(Node* target);
    virtual void stop() { target_ = nullptr; }
    // Consumes dt seconds; returns the unused part once the action is done, else 0.
    virtual double advance(double dt) = 0;
    bool isDone() const { return done_; }
    float duration() const { return duration_; }
    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    explicit Action(float duration) : duration_(duration < 0 ? 0 : duration) {}

    Node* target_ = nullptr;
    float duration_ = 0;
    bool done_ = false;
    int tag_ = -1;
};

// Hands a new action to the autorelease pool, as every create() does.
template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

// An action that interpolates over its duration: subclasses implement `update(t)`, t in 0..1.
class IntervalAction : public Action {
public:
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    virtual void update(float t) = 0;

protected:
    explicit IntervalAction(float duration) : Action(duration) {}
    double elapsed_ = 0;
};

// An action that acts once, at its first step.
class InstantAction : public Action {
public:
    double advance(double dt) override;
    virtual void execute() = 0;

protected:
    InstantAction() : Action(0) {}
};

}  // namespace engine
