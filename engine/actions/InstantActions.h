/*
 * One-shot node changes and callbacks that finish in the step that runs them and hand the whole
 * frame time on, so several in a sequence can act in one frame. The node changes rely on target_,
 * which startWithTarget sets beforehand, while CallFunc uses what it was created with.
 */
#pragma once

#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {

class Show : public InstantAction {
public:
    static Show* create();
    void execute() override { target_->setVisible(true); }
};

class Hide : public InstantAction {
public:
    static Hide* create();
    void execute() override { target_->setVisible(false); }
};

class Place : public InstantAction {
public:
    static Place* create(Vec2 p);
    void execute() override { target_->setPosition(p_); }

private:
    explicit Place(Vec2 p) : p_(p) {}
    Vec2 p_;
};

class RemoveSelf : public InstantAction {
public:
    static RemoveSelf* create();
    void execute() override;
};

// Calls a member function of a node (the one given, or the action's own target).
class CallFunc : public InstantAction {
public:
    template <class T>
    static CallFunc* create(T* receiver, void (T::*method)()) {
        // The cast requires T to derive from Node without virtual inheritance, and the later call
        // is valid because receiver is itself a T.
        auto* a = new CallFunc(receiver, static_cast<Node::Callback>(method));
        a->autorelease();
        return a;
    }
    static CallFunc* create(std::function<void()> fn);
    void execute() override;

private:
    CallFunc(Node* receiver, Node::Callback method) : receiver_(receiver), method_(method) {}
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    // Held without a retain, so the node must outlive the action.
    Node* receiver_ = nullptr;
    Node::Callback method_ = nullptr;
    std::function<void()> fn_;
};

}  // namespace engine
