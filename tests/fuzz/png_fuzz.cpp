// Any bytes as a PNG file: a picture within the size limit, or none; never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    int w = 0, h = 0;
    bool sized = engine::Image::readPngSize(data, size, w, h);
    auto image = engine::Image::decodePng(data, size);
    if (!image) return 0;
    if (image->width() <= 0 || image->height() <= 0 || image->width() > engine::Image::kMaxSide ||
        image->height() > engine::Image::kMaxSide)
        std::abort();
    if (sized && (w != image->width() || h != image->height())) std::abort();
    // Touch the corners: the whole buffer must be there.
    volatile uint8_t sink = image->pixel(0, 0).a;
    sink = image->pixel(image->width() - 1, image->height() - 1).r;
    (void)sink;
    return 0;
}
