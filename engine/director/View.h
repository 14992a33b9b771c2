#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// The host's drawing surface as the game sees it. With the exact-fit policy the design
// canvas is stretched along each axis to fill the whole surface, so the window always
// reports the design size.
class View {
public:
    enum class Policy { ExactFit };

    void setFrameSize(float width, float height);
    Size frameSize() const { return frame_; }
    void setDesignResolution(float width, float height, Policy policy);
    bool hasDesignResolution() const { return design_.width > 0 && design_.height > 0; }
    // The window's size in design units (the frame size until a design resolution is set).
    Size visibleSize() const { return hasDesignResolution() ? design_ : frame_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }

    // View pixels (origin top left, y down) to window design units (origin bottom left).
    Vec2 convertToGL(Vec2 view) const;
    Vec2 convertToUI(Vec2 gl) const;

private:
    void updateScale();

    Size frame_;
    Size design_;
    float scaleX_ = 1, scaleY_ = 1;
};

}  // namespace engine
