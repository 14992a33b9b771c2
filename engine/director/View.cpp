/*
 * Fits the design canvas into the host's surface and converts points between the two. Each setter
 * runs update(), which derives the canvas rectangle and the scales from the frame, design and
 * shape sizes; the conversions read those results.
 */
#include "engine/director/View.h"

#include <algorithm>
#include <cmath>

namespace engine {

void View::setFrameSize(float width, float height) {
    frame_ = {width, height};
    update();
}

void View::setDesignResolution(float width, float height, Policy) {
    design_ = {width, height};
    update();
}

// At 1000 x 800, 4000 exceeds 2400, so the shape is 600 x 800.
Size View::LayoutShape(Size frame) {
    // Wider than 3:4 the game keeps its portrait canvas, as a column in the middle.
    if (frame.width * 4 > frame.height * 3) return {std::floor(frame.height * 3 / 4), frame.height};
    return frame;
}

void View::setCanvasShape(Size shape) {
    shape_ = shape;
    update();
}

Size View::canvasShape() const {
    return shape_.width > 0 && shape_.height > 0 ? shape_ : layoutShape();
}

void View::update() {
    Size shape = canvasShape();
    float w = frame_.width, h = frame_.height;
    if (shape.width > 0 && shape.height > 0 && w > 0 && h > 0) {
        // In whole pixels, so the canvas's edges land on pixel edges.
        if (w * shape.height > h * shape.width)
            w = std::min(w, std::round(h * shape.width / shape.height));
        else
            h = std::min(h, std::round(w * shape.height / shape.width));
    }
    canvas_ = {std::floor((frame_.width - w) / 2), std::floor((frame_.height - h) / 2), w, h};
    // A scale of 1 keeps the conversions from dividing by zero before both sizes are known.
    if (!hasDesignResolution() || w <= 0 || h <= 0) {
        scaleX_ = scaleY_ = 1;
        return;
    }
    scaleX_ = w / design_.width;
    scaleY_ = h / design_.height;
}

// The canvas offset comes off before the scaling, and y is flipped; a point outside the canvas is
// not clamped.
Vec2 View::convertToGL(Vec2 view) const {
    Size s = visibleSize();
    return {(view.x - canvas_.origin.x) / scaleX_,
            s.height - (view.y - canvas_.origin.y) / scaleY_};
}

Vec2 View::convertToUI(Vec2 gl) const {
    Size s = visibleSize();
    return {gl.x * scaleX_ + canvas_.origin.x, (s.height - gl.y) * scaleY_ + canvas_.origin.y};
}

}  // namespace engine
