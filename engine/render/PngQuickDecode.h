#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/render/Image.h"

namespace engine {

// The kind of PNG our asset tools write (8-bit RGB or RGBA, not interlaced, only IHDR, bKGD,
// IDAT and IEND), decoded in one pass: about twice as fast as libpng, which inflates and
// unfilters row by row. Anything else, or anything the least bit off (a CRC, a length, a
// chunk out of place, a stream too short or too long), gives nullopt: libpng then decides,
// so a file this accepts is one libpng accepts with the same pixels.
std::optional<Image> decodePngQuickly(const uint8_t* data, size_t size);

}  // namespace engine
