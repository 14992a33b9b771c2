#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

// Per-frame updates and one-shot member callbacks. A one-shot callback that is already
// pending is not added twice and keeps its first due time. Callbacks of paused nodes (not in
// the running scene) wait; those of nodes cleaned up or destroyed are gone for good.
class Scheduler {
public:
    void scheduleUpdate(Node* target, bool paused);
    void unscheduleUpdate(Node* target);
    void scheduleOnce(Node* target, Node::Callback method, float delay, bool paused);
    void unschedule(Node* target, Node::Callback method);
    void unscheduleAllOnce(Node* target);
    void unscheduleAll(Node* target);
    void forgetTarget(Node* target) { unscheduleAll(target); }
    bool isScheduled(const Node* target, Node::Callback method) const;

    void update(float dt);
    size_t pendingCallbacks() const;

private:
    struct Timer {
        Node* target;
        Node::Callback method;
        double remaining;
    };
    void compactTimers();
    void compactUpdates();

    std::vector<Node*> updates_;
    std::vector<Timer> timers_;
    bool updatesDirty_ = false;
    bool timersDirty_ = false;
    bool updating_ = false;
};

}  // namespace engine
