#include "widgets/ScreenShape.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPhone = 4.0 / 3;   // 9:16 against 3:4
constexpr double kHalfCanvas = 512;  // the canvas's half height, in layer units

}  // namespace

ScreenShape ScreenShape::Of(engine::Size surface) {
    ScreenShape shape;
    if (surface.width <= 0 || surface.height <= 0) return shape;
    // Whole pixels: 9:16 is told exactly, so nothing there moves by rounding.
    auto w = std::llround(surface.width), h = std::llround(surface.height);
    shape.phone916_ = h * 9 == w * 16;
    shape.tallness_ = std::max(1.0, double(surface.height) * 3 / (double(surface.width) * 4));
    return shape;
}

float ScreenShape::layerScaleY() const {
    return phone916_ ? 0.75f : static_cast<float>(1 / tallness_);
}

float ScreenShape::backdropScaleY() const {
    // Tallness itself just covers. 9:16 was drawn with a margin (1.35 against 4/3, a stretch
    // of 1.25 %): it grows in proportion up to 9:16, and the stretch shrinks beyond.
    if (phone916_) return 1.35f;
    double margin = tallness_ <= kPhone ? (tallness_ - 1) / 20 : 1 / (45 * tallness_);
    return static_cast<float>(tallness_ + margin);
}

float ScreenShape::alongBackdrop(float atPhone) const {
    if (phone916_) return atPhone;
    // The backgrounds stretch about the canvas's middle, by 1.35 on the phone.
    constexpr double kPhoneStretch = 1.35;
    return static_cast<float>(kHalfCanvas +
                              (atPhone - kHalfCanvas) * backdropScaleY() / kPhoneStretch);
}

float ScreenShape::mix(float at34, float at916) const {
    if (phone916_) return at916;
    double t = std::min(1.0, (tallness_ - 1) / (kPhone - 1));
    return static_cast<float>(at34 + (double(at916) - at34) * t);
}

float ScreenShape::followEdge(float at34, float at916) const {
    if (phone916_ || tallness_ <= kPhone) return mix(at34, at916);
    double beyond = (tallness_ - kPhone) * kHalfCanvas;
    return static_cast<float>(at916 + (at916 >= at34 ? beyond : -beyond));
}
