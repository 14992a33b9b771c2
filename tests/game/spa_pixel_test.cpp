// The soap's stroke drawn for real: the snapshot of the face is cut along the finger's path
// only, so the face beneath shows there and nowhere else.
#include "engine/director/Director.h"
#include "engine/render/RenderTarget.h"
#include "tests/game/SpaFixture.h"

using namespace engine;

namespace {

class SpaPixelTest : public SpaFixture {
protected:
    void SetUp() override {
        launch(1, true);
        enterSpa();
    }
    // The paint texture's alpha under a point of the spa layer (it lies centred on the layer).
    uint8_t alphaAt(const Image& pixels, Vec2 p) {
        int x = static_cast<int>(p.x / 768 * static_cast<float>(pixels.width()));
        int y = static_cast<int>((1024 - p.y) / 1024 * static_cast<float>(pixels.height()));
        return pixels.pixel(x, y).a;
    }
};

TEST_F(SpaPixelTest, ASoapStrokeCutsTheSnapshotWhereRubbedOnly) {
    ASSERT_NE(Director::instance().glRenderer(), nullptr) << "no EGL context";
    hold(spa->Tool_Soap);
    moveTo({300, 450});
    moveTo({300, 450});  // the first move took the snapshot; this one rubs
    moveTo({460, 450});
    Image pixels = spa->Paint_Texture->target().readPixels();
    for (float x : {310.f, 380.f, 450.f}) EXPECT_EQ(alphaAt(pixels, {x, 450}), 0) << x;
    EXPECT_EQ(alphaAt(pixels, {380, 560}), 255) << "the face above the stroke";
    EXPECT_EQ(alphaAt(pixels, {380, 340}), 255) << "and below it";
    EXPECT_EQ(alphaAt(pixels, {700, 900}), 0) << "nothing outside the girl";
    lift();
}

// Share of the face's pixels that are near white, sampled on a grid of layer points.
float whiteShare(const Image& shot, const Spa_View* spa) {
    int white = 0, all = 0;
    for (float y = 360; y <= 680; y += 8) {
        for (float x = 240; x <= 530; x += 8) {
            Vec2 w = spa->convertToWorldSpace({x, y});
            int px = static_cast<int>(w.x / 768 * static_cast<float>(shot.width()));
            int py = static_cast<int>((1024 - w.y) / 1024 * static_cast<float>(shot.height()));
            Color4B c = shot.pixel(px, py);
            white += c.r > 235 && c.g > 235 && c.b > 235;
            ++all;
        }
    }
    return static_cast<float>(white) / static_cast<float>(all);
}

// What the snapshot took of the foam goes with the foam: once the shower has rinsed it off,
// the face beneath is as it was, not covered in white.
TEST_F(SpaPixelTest, TheRinsedFaceIsNoWhiterThanTheDirtyOne) {
    ASSERT_NE(Director::instance().glRenderer(), nullptr) << "no EGL context";
    game->drawStill();
    const float dirty = whiteShare(game->screenshot(), spa);
    hold(spa->Tool_Soap);
    for (float y = 430; y <= 520; y += 15) moveTo({300, y});
    lift();
    hold(spa->Tool_Shower);
    for (int i = 0; i < 100; ++i) moveTo({470, 640 - 3.0f * static_cast<float>(i)});
    ASSERT_FALSE(spa->Soap_Foam->isVisible()) << "rinsed off";
    ASSERT_LT(spa->Water_Drop[0]->opacity(), 250) << "the shower has not completed";
    game->drawStill();
    const float rinsed = whiteShare(game->screenshot(), spa);
    EXPECT_LE(rinsed, dirty + 0.01f) << "dirty " << dirty;
    lift();
}

}  // namespace
