// A PNG helper for the desktop window test, through the engine's own codec:
//   png_probe info FILE               prints "W H LIT X0 Y0 X1 Y1": the size, how many pixels
//                                     are not black, and the box around them (-1s if none)
//   png_probe fill FILE W H R G B     writes an opaque picture of one colour
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/FileSystem.h"
#include "engine/render/Image.h"

namespace {

int info(const char* path) {
    auto bytes = engine::FileSystem::readFile(path);
    std::string error;
    auto image = bytes ? engine::Image::decodePng(bytes->data(), bytes->size(), &error) : std::nullopt;
    if (!image) {
        std::fprintf(stderr, "png_probe: cannot read '%s' %s\n", path, error.c_str());
        return 1;
    }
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

int fill(char** argv) {
    int w = std::atoi(argv[3]), h = std::atoi(argv[4]);
    if (w <= 0 || h <= 0) return 2;
    engine::Image image(w, h);
    engine::Color4B c{static_cast<uint8_t>(std::atoi(argv[5])), static_cast<uint8_t>(std::atoi(argv[6])),
                      static_cast<uint8_t>(std::atoi(argv[7])), 255};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, c);
    return image.savePng(argv[2]) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "info") return info(argv[2]);
    if (argc == 8 && std::string(argv[1]) == "fill") return fill(argv);
    std::fprintf(stderr, "usage: png_probe info FILE | png_probe fill FILE W H R G B\n");
    return 2;
}
