// The scrolling strip's scissor clip, on screen and inside a render texture, drawn by the
// director as the game draws it.
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/pixel/PixelTest.h"
#include "widgets/ScreenLayout.h"
#include "widgets/VEScrollView.h"

namespace pixeltest {
namespace {

const Color4B kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255};
const Color4B kClear{0, 0, 0, 0};

// The game's canvas at 4 design units a pixel: a 768 x 1024 exact-fit design on 192 x 256.
class StripClipTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 192, kHeight = 256;

    void SetUp() override {
        isIphone5 = false;
        setLogSink([](const std::string&) {});  // every strip logs its type at creation
        Director& d = Director::instance();
        d.reset();
        context_ = std::make_unique<headless::EglContext>(kWidth, kHeight);
        ASSERT_TRUE(startDirectorOn(*context_, kWidth, kHeight));
        d.glRenderer()->setClearColor({0, 0, 0, 1});
        buildScene();
    }

    void TearDown() override {
        Director::instance().reset();  // GL objects go before their context
        context_.reset();
        setLogSink({});
        isIphone5 = false;
    }

    Sprite* solidSprite(const char* key, Color4B color) {
        Image image(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) image.setPixel(x, y, color);
        return Sprite::createWithTexture(Director::instance().textureCache().addImage(key, image));
    }

    // As on the makeup screen: a squeezed activity layer holding a tall-screen strip whose
    // only cell is drawn far larger than the window; a red square right of it, drawn after.
    void buildScene() {
        isIphone5 = true;
        scene_ = Scene::create();
        layer_ = Layer::create();
        layer_->setScaleY(0.75f);
        scene_->addChild(layer_);
        strip_ = VEScrollView::create();
        strip_->setPosition(384, 512);
        strip_->setViewSize({200, 384});
        strip_->m_nScrollType = VEScrollView::kVertical;
        layer_->addChild(strip_, 10);
        Sprite* cell = solidSprite("white", kWhite);
        cell->setScaleX(100);  // laid out as 4 x 4, drawn 400 x 4000
        cell->setScaleY(1000);
        strip_->addCell(cell);
        Sprite* after = solidSprite("red", kRed);
        after->setScale(10);
        after->setPosition(560, 512);
        layer_->addChild(after, 20);
        Director::instance().runWithScene(scene_);
    }

    // Pixels inside [x0, x1) x [y0, y1) are `in`, those just outside each edge are `out`.
    static void expectBox(const Image& topDown, int x0, int y0, int x1, int y1, Color4B in,
                          Color4B out) {
        auto px = [&](int x, int y) { return topDown.pixel(x, topDown.height() - 1 - y); };
        EXPECT_TRUE(near(px(x0, y0), in)) << "bottom left";
        EXPECT_TRUE(near(px(x1 - 1, y1 - 1), in)) << "top right";
        EXPECT_TRUE(near(px(x0 - 1, y0), out)) << "left of it";
        EXPECT_TRUE(near(px(x1, y1 - 1), out)) << "right of it";
        EXPECT_TRUE(near(px(x0, y0 - 1), out)) << "below it";
        EXPECT_TRUE(near(px(x1 - 1, y1), out)) << "above it";
    }
    static Color4B pixelAt(const Image& topDown, int x, int y) {
        return topDown.pixel(x, topDown.height() - 1 - y);
    }

    std::unique_ptr<headless::EglContext> context_;
    Scene* scene_ = nullptr;
    Layer* layer_ = nullptr;
    VEScrollView* strip_ = nullptr;
};

TEST_F(StripClipTest, ClipsTheScreenToTheUnscaledWindowAtItsSqueezedCorner) {
    Director::instance().mainLoop(1.0f / 60);
    Image shot = Director::instance().glRenderer()->readScreen();
    // Corner (284, 320) in the layer is (284, 368) in the window; size 200 x 384 units.
    expectBox(shot, 71, 92, 121, 188, kWhite, kBlack);
    EXPECT_TRUE(near(pixelAt(shot, 140, 128), kRed)) << "drawn after the strip, unclipped";
}

TEST_F(StripClipTest, ClipsInsideARenderTextureWhereTheStripIsDrawnThere) {
    Director::instance().mainLoop(1.0f / 60);
    // A capture of the unsqueezed layer, as the share button takes it.
    RefPtr<RenderTexture> capture(RenderTexture::create(768, 1024));
    layer_->setScaleY(1);
    capture->begin();
    capture->drawNode(*layer_);
    capture->end();
    layer_->setScaleY(0.75f);
    Image pixels = capture->target().readPixels();
    ASSERT_EQ(pixels.width(), kWidth);
    expectBox(pixels, 71, 80, 121, 176, kWhite, kClear);
    EXPECT_TRUE(near(pixelAt(pixels, 140, 128), kRed));

    // The screen keeps its own clip.
    Director::instance().mainLoop(1.0f / 60);
    expectBox(Director::instance().glRenderer()->readScreen(), 71, 92, 121, 188, kWhite, kBlack);
}

}  // namespace
}  // namespace pixeltest
