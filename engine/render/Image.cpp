/*
 * Keeps RGBA8 pixels in one tightly packed buffer, four bytes a pixel and width × 4 bytes a row,
 * which the accessors index directly. The two static converters work in place on bare pixel runs,
 * so a codec can use them on its own buffers.
 */
#include "engine/render/Image.h"

#include <algorithm>

namespace engine {

Image::Image(int width, int height)
    : width_(width), height_(height), pixels_(size_t(width) * height * 4, 0) {}

Image::Image(int width, int height, std::vector<uint8_t> premultipliedRgba)
    : width_(width), height_(height), pixels_(std::move(premultipliedRgba)) {
    // A short buffer is padded with transparent black and a long one cut, so the indexing in
    // pixel() stays inside.
    pixels_.resize(size_t(width) * height * 4);
}

Color4B Image::pixel(int x, int y) const {
    const uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color4B c) {
    uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

void Image::flipVertically() {
    size_t stride = size_t(width_) * 4;
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(&pixels_[top * stride], &pixels_[top * stride] + stride,
                         &pixels_[bottom * stride]);
    }
}

void Image::premultiply(uint8_t* p, size_t pixelCount) {
    for (size_t i = 0; i < pixelCount; ++i, p += 4) {
        unsigned a = p[3];
        if (a == 255) continue;
        for (int c = 0; c < 3; ++c) {
            // For c = 200, a = 128: t = 25728, and (25728 + 100) >> 8 gives 100.
            unsigned t = p[c] * a + 128;  // exact rounding of c * a / 255
            p[c] = static_cast<uint8_t>((t + (t >> 8)) >> 8);
        }
    }
}

void Image::unpremultiply(uint8_t* p, size_t pixelCount) {
    for (size_t i = 0; i < pixelCount; ++i, p += 4) {
        unsigned a = p[3];
        if (a == 255) continue;
        for (int c = 0; c < 3; ++c) {
            // The 100 comes back as 199: rounding loses detail. The clamp catches colour above its
            // alpha.
            p[c] = a == 0 ? 0 : uint8_t(std::min(255u, (p[c] * 255u + a / 2) / a));
        }
    }
}

}  // namespace engine
