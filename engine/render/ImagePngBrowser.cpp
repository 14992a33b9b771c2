// PNG files in the browser build: stb_image (shipped with the toolchain) decodes, the
// browser's own canvas encodes. Neither checks as much as libpng: stb_image skips the chunk
// CRCs, so a damaged file may decode to wrong pixels where the native build refuses it.
// Where the browser decodes lossless WebP, the page puts a picture's WebP twin in its file's
// place (half the bytes, the same pixels); the browser decodes that one, here premultiplied
// as a PNG's pixels are.
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"

// Straight-alpha RGBA in, PNG bytes out, malloc'd (see BrowserCodecs.js).
extern "C" uint8_t* salon_encode_png(const uint8_t* rgba, int width, int height, int* size);
// A WebP twin's straight-alpha RGBA as the browser decodes it, 0 when the page has no
// decoded picture of these bytes and that size (see BrowserCodecs.js).
extern "C" int salon_webp_pixels(const uint8_t* data, size_t size, int width, int height,
                                 uint8_t* rgba);

namespace engine {

namespace {
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

bool hasSignature(const uint8_t* data, size_t size) {
    return size >= 8 && std::memcmp(data, kSignature, 8) == 0;
}

bool isWebp(const uint8_t* data, size_t size) {
    return size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WEBP", 4) == 0;
}

// The size from a lossless bitstream's header (RIFF, WEBP, a VP8L chunk: its signature byte,
// then 14 bits each of width - 1 and height - 1), as the page's twins are written.
bool readWebpSize(const uint8_t* data, size_t size, int& width, int& height) {
    if (size < 25 || std::memcmp(data + 12, "VP8L", 4) != 0 || data[20] != 0x2f) return false;
    uint32_t bits = uint32_t(data[21]) | uint32_t(data[22]) << 8 | uint32_t(data[23]) << 16 |
                    uint32_t(data[24]) << 24;
    int w = int(bits & 0x3fff) + 1, h = int((bits >> 14) & 0x3fff) + 1;
    if (w > Image::kMaxSide || h > Image::kMaxSide) return false;
    width = w;
    height = h;
    return true;
}

std::optional<Image> decodeWebp(const uint8_t* data, size_t size, std::string* error) {
    int width = 0, height = 0;
    if (!readWebpSize(data, size, width, height)) {
        if (error) *error = "not a lossless WebP picture";
        return std::nullopt;
    }
    std::vector<uint8_t> pixels(size_t(width) * height * 4);
    if (!salon_webp_pixels(data, size, width, height, pixels.data())) {
        if (error) *error = "the browser could not decode this WebP picture";
        return std::nullopt;
    }
    Image::premultiply(pixels.data(), size_t(width) * height);
    return Image(width, height, std::move(pixels));
}
}  // namespace

bool Image::readPngSize(const uint8_t* data, size_t size, int& width, int& height) {
    if (isWebp(data, size)) return readWebpSize(data, size, width, height);
    if (size < 33 || !hasSignature(data, size) || std::memcmp(data + 12, "IHDR", 4) != 0)
        return false;
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, int(size), &w, &h, &channels)) return false;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return false;
    width = w;
    height = h;
    return true;
}

std::optional<Image> Image::decodePng(const uint8_t* data, size_t size, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<Image> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (size == 0) return fail("file is empty");
    if (isWebp(data, size)) return decodeWebp(data, size, error);
    if (!hasSignature(data, size)) return fail("not a PNG file");
    int width = 0, height = 0;
    if (!readPngSize(data, size, width, height)) return fail("bad or oversized PNG header");
    int channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> rgba(
        stbi_load_from_memory(data, int(size), &width, &height, &channels, 4), stbi_image_free);
    if (!rgba) return fail(stbi_failure_reason());
    size_t bytes = size_t(width) * height * 4;
    std::vector<uint8_t> pixels(rgba.get(), rgba.get() + bytes);
    premultiply(pixels.data(), size_t(width) * height);
    return Image(width, height, std::move(pixels));
}

bool Image::savePng(const std::string& path) const {
    if (empty()) {
        warn("png: cannot save an empty picture to '%s'", path.c_str());
        return false;
    }
    std::vector<uint8_t> straight(pixels_);
    unpremultiply(straight.data(), size_t(width_) * height_);
    int size = 0;
    std::unique_ptr<uint8_t, void (*)(void*)> png(
        salon_encode_png(straight.data(), width_, height_, &size), std::free);
    if (!png) {
        warn("png: cannot write '%s': the browser has no PNG encoder", path.c_str());
        return false;
    }
    // Beside the target first, so a failure never leaves half a file or removes the old one.
    if (auto why = FileSystem::writeFileWhole(path, png.get(), size_t(size))) {
        warn("png: cannot write '%s': %s", path.c_str(), why->c_str());
        return false;
    }
    return true;
}

}  // namespace engine
