/*
 * Creates the one-shot node actions through the autorelease pool and runs those whose work is not
 * inline in the header.
 */
#include "engine/actions/InstantActions.h"

namespace engine {

Show* Show::create() { return autoreleased(new Show()); }

Hide* Hide::create() { return autoreleased(new Hide()); }

Place* Place::create(Vec2 p) { return autoreleased(new Place(p)); }

RemoveSelf* RemoveSelf::create() { return autoreleased(new RemoveSelf()); }

void RemoveSelf::execute() { target_->removeFromParent(true); }

CallFunc* CallFunc::create(std::function<void()> fn) {
    return autoreleased(new CallFunc(std::move(fn)));
}

// fn_ wins if set; a CallFunc holding neither kind of callback does nothing and still finishes.
void CallFunc::execute() {
    if (fn_) {
        fn_();
    } else if (receiver_ && method_) {
        (receiver_->*method_)();
    }
}

}  // namespace engine
