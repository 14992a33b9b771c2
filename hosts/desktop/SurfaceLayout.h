#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/GLRenderer.h"

namespace desktop {

// Where the game's surface sits in the window. The window is measured in screen units, its
// drawable in pixels (more of them on a high-DPI display); the surface is the whole drawable
// where that is at least as tall as 3:4, else the 3:4 column in its middle, with the screen's
// own colours beside it.
class SurfaceLayout {
public:
    SurfaceLayout() = default;
    SurfaceLayout(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

    bool empty() const { return viewport_.width <= 0 || viewport_.height <= 0; }
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    // In drawable pixels, origin bottom left (as GL has it).
    const engine::Viewport& viewport() const { return viewport_; }

    // To view pixels: origin at the surface's top-left corner, y down. Points outside the
    // surface map outside [0, width) × [0, height).
    engine::Vec2 windowToView(float x, float y) const;
    // `fx`, `fy` in [0, 1] across the window (how SDL reports fingers).
    engine::Vec2 normalizedToView(float fx, float fy) const;
    bool contains(engine::Vec2 view) const;

private:
    engine::Vec2 drawableToView(float px, float py) const;

    int windowWidth_ = 0, windowHeight_ = 0;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    engine::Viewport viewport_;
};

}  // namespace desktop
