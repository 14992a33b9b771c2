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

}  // namespace
