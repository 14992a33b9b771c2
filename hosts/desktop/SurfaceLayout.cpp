/*
 * Works out which part of the drawable the game draws in and turns window, finger and pixel
 * positions into positions on that surface. The constructor fixes the viewport; both public
 * conversions scale to drawable pixels first and then share drawableToView.
 */
#include "hosts/desktop/SurfaceLayout.h"

#include <cstdint>

namespace desktop {

SurfaceLayout::SurfaceLayout(int windowWidth, int windowHeight, int drawableWidth,
                             int drawableHeight)
    : windowWidth_(windowWidth),
      windowHeight_(windowHeight),
      drawableWidth_(drawableWidth),
      drawableHeight_(drawableHeight) {
    if (drawableWidth > 0 && drawableHeight > 0) {
        // Cross-multiplied to avoid fractions, in 64 bits to avoid overflow: 1280x720 gives 5120 >
        // 2160, so a column is cut; 720x1280 gives 2880 < 3840 and is used whole.
        bool wide = int64_t(drawableWidth) * 4 > int64_t(drawableHeight) * 3;
        viewport_ = wide ? engine::GLRenderer::fitAspect(drawableWidth, drawableHeight, 3, 4)
                         : engine::Viewport{0, 0, drawableWidth, drawableHeight};
    }
}

engine::Vec2 SurfaceLayout::drawableToView(float px, float py) const {
    // The viewport's origin is bottom left; its top edge in top-down pixels:
    float top = static_cast<float>(drawableHeight_ - viewport_.y - viewport_.height);
    return {px - static_cast<float>(viewport_.x), py - top};
}

engine::Vec2 SurfaceLayout::windowToView(float x, float y) const {
    // Avoids dividing by zero; (-1, -1) is a point contains() rejects.
    if (windowWidth_ <= 0 || windowHeight_ <= 0) return {-1, -1};
    float sx = static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_);
    float sy = static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_);
    return drawableToView(x * sx, y * sy);
}

engine::Vec2 SurfaceLayout::normalizedToView(float fx, float fy) const {
    return drawableToView(fx * static_cast<float>(drawableWidth_),
                          fy * static_cast<float>(drawableHeight_));
}

bool SurfaceLayout::contains(engine::Vec2 view) const {
    return !empty() && view.x >= 0 && view.y >= 0 && view.x < static_cast<float>(viewport_.width) &&
           view.y < static_cast<float>(viewport_.height);
}

}  // namespace desktop
