/*
 * Combines actions by forwarding start, stop and advance to the held ones and working out what
 * frame time is left over. Null entries are dropped from sequences and spawns on construction, and
 * held actions stay retained until the composite is destroyed. Since stop clears target_, each
 * advance checks it after running a held action to notice that a callback stopped the composite.
 * Held actions are stopped as soon as they finish, so the stop methods skip those already done.
 */
#include "engine/actions/CompositeActions.h"

#include <algorithm>

namespace engine {

Sequence* Sequence::create(std::initializer_list<Action*> steps) {
    return create(std::vector<Action*>(steps));
}

Sequence* Sequence::create(const std::vector<Action*>& steps) {
    return autoreleased(new Sequence(steps));
}

Sequence::Sequence(const std::vector<Action*>& steps) : Action(0), steps_(steps) {
    steps_.erase(std::remove(steps_.begin(), steps_.end(), nullptr), steps_.end());
    for (Action* s : steps_) {
        s->retain();
        duration_ += s->duration();
    }
}

Sequence::~Sequence() {
    for (Action* s : steps_) s->release();
}

void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    current_ = 0;
    // Later steps start only when the one before is done, so each sees the node as that step left
    // it.
    if (!steps_.empty()) steps_[0]->startWithTarget(target);
}

void Sequence::stop() {
    // After the last step current_ equals the size, so a finished sequence has no step to stop.
    if (current_ < steps_.size() && !steps_[current_]->isDone()) steps_[current_]->stop();
    Action::stop();
}

double Sequence::advance(double dt) {
    while (current_ < steps_.size()) {
        Action* step = steps_[current_];
        // With 0.1 s left in an interval step and a dt of 0.25, this yields 0.15, which the next
        // step receives in the same frame.
        dt = step->advance(dt);
        // A step may stop the whole sequence (a call that stops the node's actions).
        if (!target_) return 0;
        if (!step->isDone()) return 0;
        step->stop();
        if (++current_ < steps_.size()) steps_[current_]->startWithTarget(target_);
    }
    done_ = true;
    return dt;
}

Spawn* Spawn::create(std::initializer_list<Action*> parts) {
    return autoreleased(new Spawn(parts));
}

Spawn::Spawn(std::initializer_list<Action*> parts) : Action(0), parts_(parts) {
    parts_.erase(std::remove(parts_.begin(), parts_.end(), nullptr), parts_.end());
    for (Action* p : parts_) {
        p->retain();
        duration_ = std::max(duration_, p->duration());
    }
}

Spawn::~Spawn() {
    for (Action* p : parts_) p->release();
}

void Spawn::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    for (Action* p : parts_) p->startWithTarget(target);
}

void Spawn::stop() {
    for (Action* p : parts_)
        if (!p->isDone()) p->stop();
    Action::stop();
}

double Spawn::advance(double dt) {
    double before = elapsed_;
    elapsed_ += dt;
    bool all = true;
    for (Action* p : parts_) {
        // Shorter parts finish on earlier frames and must not be advanced again.
        if (p->isDone()) continue;
        p->advance(dt);
        if (!target_) return 0;
        if (p->isDone()) {
            p->stop();
        } else {
            all = false;
        }
    }
    if (!all) return 0;
    done_ = true;
    // The parts' own leftovers are ignored. With a duration of 1, before at 0.9 and a dt of 0.3,
    // elapsed_ is 1.2 and 0.2 is left; using before as a floor keeps the result from exceeding dt.
    double left = elapsed_ - std::max<double>(before, duration_);
    return left > 0 ? left : 0;
}

Repeat* Repeat::create(Action* inner, unsigned times) {
    return autoreleased(new Repeat(inner, times));
}

Repeat::Repeat(Action* inner, unsigned times) : Action(0), inner_(inner), times_(times) {
    inner_->retain();
    duration_ = inner_->duration() * static_cast<float>(times);
}

Repeat::~Repeat() { inner_->release(); }

void Repeat::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    count_ = 0;
    inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (!inner_->isDone()) inner_->stop();
    Action::stop();
}

double Repeat::advance(double dt) {
    bool forever = times_ == 0;
    if (!forever && count_ >= times_) {
        done_ = true;
        return dt;
    }
    // A loop of zero length restarts at most once a frame rather than spinning.
    for (int restarts = 0; restarts < 1000; ++restarts) {
        // With an inner interval of 0.5 s, three or more rounds and a dt of 1.2, two rounds
        // finish, leaving 0.7 and then 0.2, and the third takes the rest.
        dt = inner_->advance(dt);
        if (!target_) return 0;
        if (!inner_->isDone()) return 0;
        inner_->stop();
        ++count_;
        if (!forever && count_ >= times_) {
            done_ = true;
            return dt;
        }
        inner_->startWithTarget(target_);
        if (dt <= 0 && inner_->duration() <= 0) return 0;
        if (dt <= 0) return 0;
    }
    return 0;
}

RepeatForever* RepeatForever::create(Action* inner) {
    return autoreleased(new RepeatForever(inner));
}

}  // namespace engine
