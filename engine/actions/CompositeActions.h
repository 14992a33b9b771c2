/*
 * Declares actions built from other actions, which can be nested because each is itself an Action
 * with the same start, advance and stop calls. They hold retained inner actions and the progress
 * of the current run, which startWithTarget resets.
 */
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

// Runs its steps one after another; counts as one running action.
class Sequence : public Action {
public:
    static Sequence* create(std::initializer_list<Action*> steps);
    static Sequence* create(const std::vector<Action*>& steps);
    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;

private:
    explicit Sequence(const std::vector<Action*>& steps);
    ~Sequence() override;
    std::vector<Action*> steps_;
    size_t current_ = 0;
};

// Runs its parts together; done when the longest is.
class Spawn : public Action {
public:
    static Spawn* create(std::initializer_list<Action*> parts);
    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;

private:
    explicit Spawn(std::initializer_list<Action*> parts);
    ~Spawn() override;
    std::vector<Action*> parts_;
    double elapsed_ = 0;
};

// Runs one inner action over and over, restarting it each time it finishes; a times_ of 0 means no
// end.
class Repeat : public Action {
public:
    static Repeat* create(Action* inner, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;

protected:
    Repeat(Action* inner, unsigned times);
    ~Repeat() override;
    Action* inner_;
    unsigned times_;
    unsigned count_ = 0;
};

// Its duration is 0, as the inner duration is multiplied by a count of 0, and a sequence step
// placed after it is never reached.
class RepeatForever : public Repeat {
public:
    static RepeatForever* create(Action* inner);

private:
    explicit RepeatForever(Action* inner) : Repeat(inner, 0) {}
};

}  // namespace engine
