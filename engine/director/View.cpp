#include "engine/director/View.h"

namespace engine {

void View::setFrameSize(float width, float height) {
    frame_ = {width, height};
    updateScale();
}

void View::setDesignResolution(float width, float height, Policy) {
    design_ = {width, height};
    updateScale();
}

void View::updateScale() {
    if (!hasDesignResolution() || frame_.width <= 0 || frame_.height <= 0) {
        scaleX_ = scaleY_ = 1;
        return;
    }
    scaleX_ = frame_.width / design_.width;
    scaleY_ = frame_.height / design_.height;
}

Vec2 View::convertToGL(Vec2 view) const {
    Size s = visibleSize();
    return {view.x / scaleX_, s.height - view.y / scaleY_};
}

Vec2 View::convertToUI(Vec2 gl) const {
    Size s = visibleSize();
    return {gl.x * scaleX_, (s.height - gl.y) * scaleY_};
}

}  // namespace engine
