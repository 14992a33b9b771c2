// The share capture drawn for real: the activity at full height and in its designed
// proportions, without the panel.
#include <cmath>
#include <filesystem>
#include <utility>

#include "engine/base/FileSystem.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "game/SettingPannel.h"
#include "tests/game/GameTest.h"

using namespace engine;

namespace {

class SharePixelTest : public GameTest {
protected:
    void SetUp() override {}
    void start(int width, int height) {
        game.reset();
        testing_support::GameHarness::Options options;
        options.graphics = true;
        options.width = width;
        options.height = height;
        game = std::make_unique<testing_support::GameHarness>(host::gameEntry(), options);
        game->start();
    }
    // The pixel under a window design point, in a picture of the window.
    static std::pair<int, int> pixelOf(const Image& image, float x, float y) {
        return {static_cast<int>(x * static_cast<float>(image.width()) / 768),
                static_cast<int>((1024 - y) * static_cast<float>(image.height()) / 1024)};
    }
    static Color4B at(const Image& image, float x, float y) {
        auto [px, py] = pixelOf(image, x, y);
        return image.pixel(px, py);
    }
    static bool red(Color4B c) { return c.r > 200 && c.g < 60 && c.b < 60; }
    // A red sprite added to the activity layer: a square, or a disc of that diameter.
    Sprite* mark(const char* key, float diameter, Vec2 at, bool round) {
        const int side = 64;
        Image pixels(side, side);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                float dx = static_cast<float>(x) + 0.5f - side / 2.0f;
                float dy = static_cast<float>(y) + 0.5f - side / 2.0f;
                bool inside = !round || std::hypot(dx, dy) <= side / 2.0f;
                pixels.setPixel(x, y, inside ? Color4B{255, 0, 0, 255} : Color4B{0, 0, 0, 0});
            }
        Sprite* sprite =
            Sprite::createWithTexture(Director::instance().textureCache().addImage(key, pixels));
        sprite->setScale(diameter / side);
        sprite->setPosition(at);
        game->screen()->addChild(sprite, 50);
        return sprite;
    }
    // The length of the unbroken red run through a picture pixel, across or down.
    static int redRun(const Image& image, int x, int y, bool across) {
        auto redAt = [&](int i) { return red(across ? image.pixel(i, y) : image.pixel(x, i)); };
        int from = across ? x : y, limit = across ? image.width() : image.height();
        if (!redAt(from)) return 0;
        int first = from, last = from;
        while (first > 0 && redAt(first - 1)) --first;
        while (last + 1 < limit && redAt(last + 1)) ++last;
        return last - first + 1;
    }
};

}  // namespace

TEST_F(SharePixelTest, TheCaptureIsUnsqueezedInItsDesignedProportionsAndLeavesThePanelOut) {
    struct Window {
        int width, height;
    };
    for (Window window : {Window{540, 960}, Window{1080, 1920}}) {
        SCOPED_TRACE(testing::Message() << window.width << "x" << window.height);
        start(window.width, window.height);
        ASSERT_NE(Director::instance().glRenderer(), nullptr) << "no EGL context";
        ASSERT_TRUE(reach("MainScreen"));
        tapOn("Main_Char1");
        ASSERT_TRUE(reach("Level_Screen", 1.0));
        tapOn("Spa_Home");
        ASSERT_TRUE(reach("Spa_View", 1.0));

        // A square near the top of the activity layer: 1000 in layer space, 878 on screen.
        mark("test-red-square", 32, {384, 1000}, false);
        // A circle of 160 units at the layer's (384, 300), round on screen and in the picture.
        mark("test-red-disc", 160, {384, 300}, true);
        auto* panel = dynamic_cast<SettingPannel*>(game->find("Spa_Setting"));
        ASSERT_NE(panel, nullptr);
        game->step(2);
        Image before = game->screenshot();
        panel->Btn_Setting->setPosition(0, 0);  // the gear over the window centre
        game->step(2);
        Image shown = game->screenshot();
        EXPECT_TRUE(red(at(shown, 384, 878)));
        EXPECT_FALSE(red(at(shown, 384, 1000)));
        EXPECT_NE(at(shown, 384, 512), at(before, 384, 512)) << "the gear shows on screen";

        panel->menuItemFunction(panel->Btn_Share);
        auto bytes = FileSystem::readFile(game->writableDir() + "/Image_Save.png");
        ASSERT_TRUE(bytes.has_value());
        auto capture = Image::decodePng(bytes->data(), bytes->size());
        ASSERT_TRUE(capture.has_value());
        EXPECT_EQ(capture->width(), 768) << "the design canvas, whatever the window";
        EXPECT_EQ(capture->height(), 1024);
        EXPECT_TRUE(red(at(*capture, 384, 1000))) << "drawn at full height";
        EXPECT_FALSE(red(at(*capture, 384, 878)));
        auto [cx, cy] = pixelOf(*capture, 384, 300);
        int across = redRun(*capture, cx, cy, true), down = redRun(*capture, cx, cy, false);
        EXPECT_NEAR(down, across, 2) << "the circle comes out round";
        EXPECT_NEAR(across, 160, 2) << "a pixel a design unit";
        Color4B centre = at(*capture, 384, 512), background = at(before, 384, 512);
        EXPECT_NEAR(centre.r, background.r, 8) << "no gear in the picture";
        EXPECT_NEAR(centre.g, background.g, 8);
        EXPECT_NEAR(centre.b, background.b, 8);
        EXPECT_EQ(game->hostRequests().back(), "ShowShareDailog");
    }
}
