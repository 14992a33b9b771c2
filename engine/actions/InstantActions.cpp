#include "engine/actions/InstantActions.h"

namespace engine {

Show* Show::create() {
    auto* a = new Show();
    a->autorelease();
    return a;
}

Hide* Hide::create() {
    auto* a = new Hide();
    a->autorelease();
    return a;
}

Place* Place::create(Vec2 p) {
    auto* a = new Place(p);
    a->autorelease();
    return a;
}

RemoveSelf* RemoveSelf::create() {
    auto* a = new RemoveSelf();
    a->autorelease();
    return a;
}

void RemoveSelf::execute() { target_->removeFromParent(true); }

CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* a = new CallFunc(std::move(fn));
    a->autorelease();
    return a;
}

void CallFunc::execute() {
    if (fn_) {
        fn_();
    } else if (receiver_ && method_) {
        (receiver_->*method_)();
    }
}

}  // namespace engine
