/*
 * Converts the stored view pixels at each call, so results follow the view's current canvas and
 * scale.
 */
#include "engine/input/Touch.h"

#include "engine/director/Director.h"

namespace engine {

Vec2 Touch::location() const { return Director::instance().convertToGL(view_); }
Vec2 Touch::previousLocation() const { return Director::instance().convertToGL(previousView_); }
Vec2 Touch::startLocation() const { return Director::instance().convertToGL(startView_); }

}  // namespace engine
