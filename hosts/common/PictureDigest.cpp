/*
 * Decodes a PNG and folds its pixel bytes into one short text line; a failure to read or decode
 * comes back as text in the same string.
 */
#include "hosts/common/PictureDigest.h"

#include <cinttypes>
#include <cstdio>

#include "engine/base/FileSystem.h"
#include "engine/render/Image.h"

namespace host {

std::string pictureDigest(const std::string& path) {
    auto bytes = engine::FileSystem::readFile(path);
    if (!bytes) return "error: unreadable";
    std::string error;
    auto image = engine::Image::decodePng(bytes->data(), bytes->size(), &error);
    if (!image) return "error: " + error;
    return pixelsDigest(image->data(), image->width(), image->height());
}

std::string pixelsDigest(const uint8_t* rgba, int width, int height) {
    uint64_t hash = 1469598103934665603ull;
    for (size_t i = 0; i < size_t(width) * height * 4; ++i) {
        hash ^= rgba[i];
        hash *= 1099511628211ull;
    }
    char line[64];
    // The hash sees only bytes, so the size must be printed too: a 2x8 and a 4x4 picture of one
    // plain colour hash alike.
    std::snprintf(line, sizeof line, "%dx%d %016" PRIx64, width, height, hash);
    return line;
}

}  // namespace host
