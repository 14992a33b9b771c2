// A PNG helper for the desktop window test, through the engine's own codec:
//   png_probe info FILE               prints "W H LIT X0 Y0 X1 Y1": the size, how many pixels
//                                     are not black, and the box around them (-1s if none)
//   png_probe diff A B                prints "DIFFERENT MOST": how many pixels differ and the
//                                     largest difference in one channel (fails on other sizes)
//   png_probe fill FILE W H R G B     writes an opaque picture of one colour
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/base/FileSystem.h"
#include "engine/render/Image.h"

namespace {

std::optional<engine::Image> load(const char* path) {
    auto bytes = engine::FileSystem::readFile(path);
    std::string error;
    auto image =
        bytes ? engine::Image::decodePng(bytes->data(), bytes->size(), &error) : std::nullopt;
    if (!image) std::fprintf(stderr, "png_probe: cannot read '%s' %s\n", path, error.c_str());
    return image;
}

int info(const char* path) {
    auto image = load(path);
    if (!image) return 1;
    long lit = 0;
    int x0 = -1, y0 = -1, x1 = -1, y1 = -1;
    for (int y = 0; y < image->height(); ++y) {
        for (int x = 0; x < image->width(); ++x) {
            engine::Color4B c = image->pixel(x, y);
            // A little slack: dithering or filtering can leave near-black bars.
            if (c.r + c.g + c.b <= 12) continue;
            ++lit;
            if (x0 < 0 || x < x0) x0 = x;
            if (y0 < 0 || y < y0) y0 = y;
            if (x > x1) x1 = x;
            if (y > y1) y1 = y;
        }
    }
    std::printf("%d %d %ld %d %d %d %d\n", image->width(), image->height(), lit, x0, y0, x1, y1);
    return 0;
}

int diff(const char* pathA, const char* pathB) {
    auto a = load(pathA);
    auto b = load(pathB);
    if (!a || !b) return 1;
    if (a->width() != b->width() || a->height() != b->height()) {
        std::fprintf(stderr, "png_probe: %dx%d against %dx%d\n", a->width(), a->height(),
                     b->width(), b->height());
        return 1;
    }
    long different = 0;
    int most = 0;
    for (size_t i = 0; i < a->byteSize(); i += 4) {
        int d = 0;
        for (size_t c = 0; c < 4; ++c)
            d = std::max(d, std::abs(a->data()[i + c] - b->data()[i + c]));
        if (d > 0) ++different;
        most = std::max(most, d);
    }
    std::printf("%ld %d\n", different, most);
    return 0;
}

int fill(char** argv) {
    int w = std::atoi(argv[3]), h = std::atoi(argv[4]);
    if (w <= 0 || h <= 0) return 2;
    engine::Image image(w, h);
    engine::Color4B c{static_cast<uint8_t>(std::atoi(argv[5])),
                      static_cast<uint8_t>(std::atoi(argv[6])),
                      static_cast<uint8_t>(std::atoi(argv[7])), 255};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, c);
    return image.savePng(argv[2]) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (argc == 3 && mode == "info") return info(argv[2]);
    if (argc == 4 && mode == "diff") return diff(argv[2], argv[3]);
    if (argc == 8 && mode == "fill") return fill(argv);
    std::fprintf(stderr, "usage: png_probe info FILE | diff A B | fill FILE W H R G B\n");
    return 2;
}
