#pragma once

#include <cstdint>

namespace engine {

// Blend factors carry the OpenGL ES 2 enum values so the renderer passes them straight through.
namespace blend {
constexpr uint32_t ZERO = 0;
constexpr uint32_t ONE = 1;
constexpr uint32_t SRC_COLOR = 0x0300;
constexpr uint32_t ONE_MINUS_SRC_COLOR = 0x0301;
constexpr uint32_t SRC_ALPHA = 0x0302;
constexpr uint32_t ONE_MINUS_SRC_ALPHA = 0x0303;
constexpr uint32_t DST_ALPHA = 0x0304;
constexpr uint32_t ONE_MINUS_DST_ALPHA = 0x0305;
constexpr uint32_t DST_COLOR = 0x0306;
constexpr uint32_t ONE_MINUS_DST_COLOR = 0x0307;
}  // namespace blend

struct BlendFunc {
    uint32_t src = blend::ONE;
    uint32_t dst = blend::ONE_MINUS_SRC_ALPHA;
    constexpr bool operator==(const BlendFunc&) const = default;

    // Premultiplied alpha is the default for every texture.
    static constexpr BlendFunc premultiplied() { return {blend::ONE, blend::ONE_MINUS_SRC_ALPHA}; }
    static constexpr BlendFunc additive() { return {blend::SRC_ALPHA, blend::ONE}; }
    // True when a transparent pixel drawn with it leaves what is under it as it was, so the
    // transparent parts of a picture need not be drawn at all.
    constexpr bool transparentKeepsDestination() const {
        return dst == blend::ONE || dst == blend::ONE_MINUS_SRC_ALPHA ||
               dst == blend::ONE_MINUS_SRC_COLOR;
    }
    // True when it can only take away what is there (an eraser's pair): drawn with it, a
    // transparent pixel stays transparent.
    constexpr bool onlyTakesAway() const { return src == blend::ZERO; }
};

}  // namespace engine
