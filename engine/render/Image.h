#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.h"

namespace engine {

// An RGBA8 picture in memory, rows top-down, colour premultiplied by alpha (what the GPU
// blends with). PNG files hold straight alpha: decoding premultiplies, saving undoes it.
class Image {
public:
    // Bigger pictures are refused before any allocation; no GPU we target takes them anyway.
    static constexpr int kMaxSide = 16384;

    Image() = default;
    Image(int width, int height);  // transparent black
    Image(int width, int height, std::vector<uint8_t> premultipliedRgba);

    // Any PNG colour type, bit depth, palette, tRNS or interlacing. A file the decoder has
    // anything to complain about (even in an ancillary chunk) is refused: our assets are
    // clean, so a complaint means damage. Nothing is logged; `error` gets the reason.
    static std::optional<Image> decodePng(const uint8_t* data, size_t size,
                                          std::string* error = nullptr);
    // Size from the signature and header chunk alone (checked, including its CRC).
    static bool readPngSize(const uint8_t* data, size_t size, int& width, int& height);

    // Writes a PNG with straight alpha. A failure logs one line and returns false.
    bool savePng(const std::string& path) const;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    const uint8_t* data() const { return pixels_.data(); }
    uint8_t* data() { return pixels_.data(); }
    size_t byteSize() const { return pixels_.size(); }
    // (0, 0) is the top-left pixel.
    Color4B pixel(int x, int y) const;
    void setPixel(int x, int y, Color4B premultiplied);
    void flipVertically();

    static void premultiply(uint8_t* rgba, size_t pixelCount);
    // Back to straight alpha, as files and most APIs outside GL want it.
    static void unpremultiply(uint8_t* rgba, size_t pixelCount);

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
