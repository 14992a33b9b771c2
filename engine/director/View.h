#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// The host's drawing surface as the game sees it. The design canvas fills a part of it, the
// canvas rectangle, stretched along each axis (the exact-fit policy), so the window always
// reports the design size. The canvas takes the shape a screen was laid out for: the whole
// surface when it is at least as tall as 3:4, else a 3:4 column in its middle; while the
// surface changes shape under a screen, that screen keeps its own shape, letterboxed.
class View {
public:
    enum class Policy { ExactFit };

    // The whole surface, in pixels.
    void setFrameSize(float width, float height);
    Size frameSize() const { return frame_; }
    void setDesignResolution(float width, float height, Policy policy);
    bool hasDesignResolution() const { return design_.width > 0 && design_.height > 0; }
    // The window's size in design units (the frame size until a design resolution is set).
    Size visibleSize() const { return hasDesignResolution() ? design_ : frame_; }

    // The shape a screen laid out now takes: the frame, or 3:4 where the frame is wider.
    static Size LayoutShape(Size frame);
    Size layoutShape() const { return LayoutShape(frame_); }
    // The shape the canvas keeps (that of the running screen); none follows the frame.
    void setCanvasShape(Size shape);
    Size canvasShape() const;
    // Where the canvas lies, in frame pixels from the top-left corner: the largest rectangle
    // of the canvas shape centred in the frame, whole pixels.
    Rect canvasRect() const { return canvas_; }
    // Canvas pixels per design unit.
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }

    // View pixels (origin top left, y down) to window design units (origin bottom left).
    Vec2 convertToGL(Vec2 view) const;
    Vec2 convertToUI(Vec2 gl) const;

private:
    void update();

    Size frame_;
    Size design_;
    Size shape_;
    Rect canvas_;
    float scaleX_ = 1, scaleY_ = 1;
};

}  // namespace engine
