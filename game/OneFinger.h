#pragma once

#include "engine/input/Touch.h"

// A screen that follows one finger at a time: the first finger down is followed until it
// lifts or is cancelled; other fingers meanwhile are not its business, so a second finger
// can neither pick up a second tool nor strand the first one.
class OneFinger {
public:
    // The touch of the set that starts being followed, or none while another one is.
    engine::Touch* begin(const engine::TouchSet& touches) {
        if (following_ || touches.empty()) return nullptr;
        following_ = true;
        id_ = touches.front()->id();
        return touches.front();
    }
    // The followed touch if it is in the set.
    engine::Touch* find(const engine::TouchSet& touches) const {
        if (!following_) return nullptr;
        for (engine::Touch* t : touches)
            if (t->id() == id_) return t;
        return nullptr;
    }
    // The followed touch if it is in the set, which then stops being followed.
    engine::Touch* end(const engine::TouchSet& touches) {
        engine::Touch* t = find(touches);
        if (t) following_ = false;
        return t;
    }
    // Forgets the finger (the screen stopped listening, so its end may never come).
    void reset() { following_ = false; }

private:
    bool following_ = false;
    int id_ = 0;
};
