#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/base/Geometry.h"

namespace engine {

// A convex polygon around a picture's visible pixels, made by the asset build: a sprite draws
// this and not its whole rectangle, so its transparent margins cost no fill. Corners are
// fractions of the picture (0..1 across, v = 0 the top row), in order round the polygon.
struct TextureOutline {
    static constexpr size_t kMaxCorners = 8;
    int width = 0, height = 0;  // the picture's pixels the outline was made for
    uint8_t count = 0;
    std::array<Vec2, kMaxCorners> corners{};

    bool empty() const { return count == 0; }
    bool fits(int pixelsWide, int pixelsHigh) const {
        return count >= 3 && width == pixelsWide && height == pixelsHigh;
    }
};

// Reads "outlines.txt": a line per image, "name<TAB>width<TAB>height<TAB>x,y x,y ..." with
// pixel corners, rows top down. A line that is no convex outline inside its picture is said
// (by number) and left out, so its image draws as a quad.
std::unordered_map<std::string, TextureOutline> ParseOutlines(std::string_view text,
                                                              const char* fileName);

}  // namespace engine
