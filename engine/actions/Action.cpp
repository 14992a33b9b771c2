#include "engine/actions/Action.h"

namespace engine {

namespace {
// Frame times arrive as floats; this keeps 48 frames of 1/60 s equal to 0.8 s.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void Action::startWithTarget(Node* target) {
    target_ = target;
    done_ = false;
}

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

double IntervalAction::advance(double dt) {
    elapsed_ += dt;
    if (elapsed_ + kTimeEpsilon >= duration_) {
        update(1.0f);
        done_ = true;
        double left = elapsed_ - duration_;
        return left > 0 ? left : 0;
    }
    update(static_cast<float>(elapsed_ / duration_));
    return 0;
}

double InstantAction::advance(double dt) {
    execute();
    done_ = true;
    return dt;
}

}  // namespace engine
