/*
 * Runs the per-frame node updates first, then the one-shot timers that have come due. Nodes carry
 * their own update slot and timer count, which lets some calls leave early without a search.
 * Entries removed during a pass are only set to null, and the vectors are closed up when the pass
 * ends, so the running loops keep valid indices.
 */
#include "engine/director/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Rounding left by repeated subtraction of dt must not hold a timer back a frame: a remainder up
// to this counts as due.
constexpr double kTimeEpsilon = 1e-6;
}

void Scheduler::scheduleUpdate(Node* target, bool /*paused*/) {
    if (target->updateSlot_ >= 0) return;
    target->updateSlot_ = static_cast<int>(updates_.size());
    updates_.push_back(target);
}

void Scheduler::unscheduleUpdate(Node* target) {
    if (target->updateSlot_ < 0) return;
    updates_[static_cast<size_t>(target->updateSlot_)] = nullptr;
    target->updateSlot_ = -1;
    updatesDirty_ = true;
    if (!updating_) compactUpdates();
}

void Scheduler::scheduleOnce(Node* target, Node::Callback method, float delay, bool /*paused*/) {
    for (const Timer& t : timers_)
        if (t.target == target && t.method == method) return;
    timers_.push_back({target, method, delay});
    ++target->timerCount_;
}

void Scheduler::unschedule(Node* target, Node::Callback method) {
    for (Timer& t : timers_) {
        if (t.target == target && t.method == method) {
            t.target = nullptr;
            --target->timerCount_;
            timersDirty_ = true;
        }
    }
    if (!updating_ && timersDirty_) compactTimers();
}

void Scheduler::unscheduleAllOnce(Node* target) {
    if (target->timerCount_ == 0) return;
    for (Timer& t : timers_) {
        if (t.target == target) {
            t.target = nullptr;
            timersDirty_ = true;
        }
    }
    target->timerCount_ = 0;
    if (!updating_) compactTimers();
}

void Scheduler::unscheduleAll(Node* target) {
    unscheduleUpdate(target);
    unscheduleAllOnce(target);
}

bool Scheduler::isScheduled(const Node* target, Node::Callback method) const {
    for (const Timer& t : timers_)
        if (t.target == target && t.method == method) return true;
    return false;
}

size_t Scheduler::pendingCallbacks() const {
    size_t n = 0;
    for (const Timer& t : timers_)
        if (t.target) ++n;
    return n;
}

// Order is kept and each remaining node learns its new slot: with {A, null, B}, B goes from slot 2
// to slot 1.
void Scheduler::compactUpdates() {
    size_t out = 0;
    for (Node* n : updates_) {
        if (!n) continue;
        n->updateSlot_ = static_cast<int>(out);
        updates_[out++] = n;
    }
    updates_.resize(out);
    updatesDirty_ = false;
}

void Scheduler::compactTimers() {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [](const Timer& t) { return t.target == nullptr; }),
                  timers_.end());
    timersDirty_ = false;
}

void Scheduler::update(float dt) {
    updating_ = true;
    // The size is read again on each turn, so a node added by an update still gets its turn in
    // this pass.
    for (size_t i = 0; i < updates_.size(); ++i) {
        Node* n = updates_[i];
        if (!n || n->paused_) continue;
        n->retain();
        n->update(dt);
        n->release();
    }
    // Callbacks scheduled by callbacks start counting next frame.
    size_t count = timers_.size();
    for (size_t i = 0; i < count; ++i) {
        Timer& t = timers_[i];
        if (!t.target || t.target->paused_) continue;
        t.remaining -= dt;
        if (t.remaining > kTimeEpsilon) continue;
        Node* target = t.target;
        Node::Callback method = t.method;
        // Cleared before the call, so the callback may schedule itself again without being taken
        // for a duplicate. Target and method are copied out because growth of the vector would
        // invalidate t.
        t.target = nullptr;
        --target->timerCount_;
        timersDirty_ = true;
        target->retain();
        (target->*method)();
        target->release();
    }
    updating_ = false;
    if (updatesDirty_) compactUpdates();
    if (timersDirty_) compactTimers();
}

}  // namespace engine
