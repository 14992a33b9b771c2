#include <gtest/gtest.h>

#include "engine/base/FileSystem.h"
#include "engine/render/Image.h"
#include "tests/unit/png_test_support.h"

namespace pngtest {
namespace {

using engine::Color4B;
using engine::Image;

// Every alpha with colours up to it, as premultiplied pixels can be, in an odd size.
Image everyAlpha() {
    Image image(37, 256);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 37; ++x) {
            uint8_t a = uint8_t(y);
            image.setPixel(x, y,
                           {uint8_t(a * x / 36), uint8_t(a * (36 - x) / 36), uint8_t(a / 3), a});
        }
    }
    return image;
}

TEST(PngEncode, SavedPicturesDecodeToTheSamePremultipliedPixels) {
    // Straight alpha in the file loses nothing that premultiplied pixels hold: un-premultiply
    // and premultiply again round back to the same bytes.
    TempDir dir("png_encode");
    Image original = everyAlpha();
    ASSERT_TRUE(original.savePng(dir.file("alpha.png")));
    auto bytes = engine::FileSystem::readFile(dir.file("alpha.png"));
    ASSERT_TRUE(bytes);
    auto decoded = Image::decodePng(bytes->data(), bytes->size());
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->width(), 37);
    ASSERT_EQ(decoded->height(), 256);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 37; ++x) {
            ASSERT_EQ(decoded->pixel(x, y), original.pixel(x, y)) << x << "," << y;
        }
    }
}

TEST(PngEncode, FailuresLogOneLineAndLeaveNoFile) {
    TempDir dir("png_encode_fail");
    struct Case {
        const char* name;
        Image image;
        std::string path;
    } cases[] = {
        {"missing directory", Image(2, 2), dir.file("no/such/dir/x.png")},
        {"path is a directory", Image(2, 2), dir.path.string()},
        {"empty picture", Image(), dir.file("empty.png")},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogLines log;
        EXPECT_FALSE(c.image.savePng(c.path));
        EXPECT_EQ(log.lines.size(), 1u);
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.path)) << "what was there stays";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 0)
        << "no partial file is left behind";
}

}  // namespace
}  // namespace pngtest
