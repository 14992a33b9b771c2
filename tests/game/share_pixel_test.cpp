// The share capture drawn for real: the activity at full height, without the panel.
#include <filesystem>

#include "engine/base/FileSystem.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "game/SettingPannel.h"
#include "tests/game/GameTest.h"

using namespace engine;

namespace {

class SharePixelTest : public GameTest {
protected:
    void SetUp() override { launch(1, true); }
    // The pixel under a window design point, in a picture of the window.
    static Color4B at(const Image& image, float x, float y) {
        int px = static_cast<int>(x * static_cast<float>(image.width()) / 768);
        int py = static_cast<int>((1024 - y) * static_cast<float>(image.height()) / 1024);
        return image.pixel(px, py);
    }
    static bool red(Color4B c) { return c.r > 200 && c.g < 60 && c.b < 60; }
};

}  // namespace

TEST_F(SharePixelTest, TheCaptureIsUnsqueezedAndLeavesThePanelOut) {
    ASSERT_NE(Director::instance().glRenderer(), nullptr) << "no EGL context";
    ASSERT_TRUE(reach("MainScreen"));
    tapOn("Main_Char1");
    ASSERT_TRUE(reach("Level_Screen", 1.0));
    tapOn("Spa_Home");
    ASSERT_TRUE(reach("Spa_View", 1.0));

    // A red mark near the top of the activity layer: 1000 in layer space, 878 on screen.
    Image redPixels(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) redPixels.setPixel(x, y, {255, 0, 0, 255});
    Sprite* mark = Sprite::createWithTexture(
        Director::instance().textureCache().addImage("test-red", redPixels));
    mark->setScale(4);
    mark->setPosition(384, 1000);
    game->screen()->addChild(mark, 50);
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
    EXPECT_EQ(capture->width(), 540);
    EXPECT_EQ(capture->height(), 960);
    EXPECT_TRUE(red(at(*capture, 384, 1000))) << "drawn at full height";
    EXPECT_FALSE(red(at(*capture, 384, 878)));
    Color4B centre = at(*capture, 384, 512), background = at(before, 384, 512);
    EXPECT_NEAR(centre.r, background.r, 8) << "no gear in the picture";
    EXPECT_NEAR(centre.g, background.g, 8);
    EXPECT_NEAR(centre.b, background.b, 8);
    EXPECT_EQ(game->hostRequests().back(), "ShowShareDailog");
}
