/*
 * Checks how the renderer gathers quads into draw calls, by counting calls and then sampling a
 * pixel to show that the quads really arrived. The fixture makes 20 small grey textures, and
 * stamp() submits one 4 × 4 quad at a time through the base fixture's draw(). Counts are read only
 * after endFrame() or popTarget(), once the last run has been sent.
 */
#include <string>
#include <vector>

#include "tests/pixel/PixelTest.h"

namespace pixeltest {
namespace {

class BatchingTest : public PixelTest {
protected:
    void SetUp() override {
        PixelTest::SetUp();
        for (int i = 0; i < 20; ++i) {
            // The greys run from 5 to 195 in steps of 10, so a sampled pixel tells which texture
            // was drawn: number 19 gives 195.
            uint8_t v = uint8_t(10 * i + 5);
            textures_.push_back(solid("t" + std::to_string(i), 2, 2, {v, v, v, 255}));
        }
    }

    // Quads are handed over one by one, as nodes do.
    void stamp(Texture2D* t, float x, float y, BlendFunc b = BlendFunc::premultiplied()) {
        draw(t, rectQuad(x, y, 4, 4), b);
    }

    std::vector<Texture2D*> textures_;
};

TEST_F(BatchingTest, RunsOfOneTextureAreOneDrawCallEach) {
    renderer_->beginFrame();
    // Fifteen stamps in a row share a texture, giving 300 / 15 = 20 runs. The last stamp, 299,
    // lies in column 11 and row 18, at (44, 54), so its middle is (46, 56).
    for (int i = 0; i < 300; ++i) stamp(textures_[i / 15], float(i % 16) * 4, float(i / 16) * 3);
    renderer_->endFrame();
    EXPECT_EQ(renderer_->drawCalls(), 20u);
    EXPECT_EQ(renderer_->quadsDrawn(), 300u);
    // The last run is really on screen, in the order drawn.
    EXPECT_TRUE(near(screenPixel(2 + 4 * (299 % 16), 2 + 3 * (299 / 16)), {195, 195, 195, 255}));
}

TEST_F(BatchingTest, AnyChangeOfTextureOrBlendStartsANewCall) {
    // The two lists run in parallel and must have the same length. Order matters more than
    // merging: 0, 1, 0, 1 has to stay four calls, since overlapping quads would otherwise change
    // places.
    struct Case {
        const char* name;
        std::vector<int> textures;  // -1: untextured
        std::vector<bool> additive;
        unsigned calls;
    } cases[] = {
        {"same texture", {0, 0, 0, 0}, {0, 0, 0, 0}, 1},
        {"alternating textures keep their order", {0, 1, 0, 1}, {0, 0, 0, 0}, 4},
        {"blend change on one texture", {0, 0, 0, 0}, {0, 1, 1, 0}, 3},
        {"untextured between textured", {0, -1, -1, 0}, {0, 0, 0, 0}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer_->beginFrame();
        for (size_t i = 0; i < c.textures.size(); ++i) {
            Texture2D* t = c.textures[i] < 0 ? nullptr : textures_[size_t(c.textures[i])];
            stamp(t, 0, 0, c.additive[i] ? BlendFunc::additive() : BlendFunc::premultiplied());
        }
        renderer_->endFrame();
        EXPECT_EQ(renderer_->drawCalls(), c.calls);
    }
}

TEST_F(BatchingTest, ThousandStampsIntoARenderTargetAreOneCall) {
    RenderTarget target(renderer_.get(), Size(64, 64));
    // No beginFrame() comes before this count, so the statistics are reset by hand.
    renderer_->resetStats();
    renderer_->pushTarget(target);
    // The integer division comes first: stamp 999 is in row 16, at y = 48. Columns end at x = 59,
    // so the stamps stay inside the target and overlap enough to cover (30, 30).
    for (int i = 0; i < 1000; ++i) stamp(textures_[3], float(i % 60), float(i / 60 * 3));
    renderer_->popTarget();
    EXPECT_EQ(renderer_->drawCalls(), 1u);
    EXPECT_TRUE(near(at(target.readPixels(), 30, 30), {35, 35, 35, 255}));
}

TEST_F(BatchingTest, OneCallPerQuadModeIsForComparisonOnly) {
    // The same 20 runs as in the first test now cost one call for each of the 300 quads.
    renderer_->setOneDrawCallPerQuad(true);
    renderer_->beginFrame();
    for (int i = 0; i < 300; ++i) stamp(textures_[i / 15], 0, 0);
    renderer_->endFrame();
    EXPECT_EQ(renderer_->drawCalls(), 300u);
}

TEST_F(BatchingTest, ABatchLargerThanOneIndexBufferIsSplitAndComplete) {
    std::vector<Quad> quads(20000, rectQuad(0, 0, 2, 2));
    // The last quad alone reaches the far corner, so losing the tail of the second call would
    // leave black there.
    quads.back() = rectQuad(60, 60, 4, 4);
    renderer_->beginFrame();
    renderer_->drawQuads(textures_[19], BlendFunc::premultiplied(), quads.data(), quads.size());
    renderer_->endFrame();
    EXPECT_EQ(renderer_->drawCalls(), 2u);
    EXPECT_TRUE(near(screenPixel(62, 62), {195, 195, 195, 255}));
}

TEST_F(BatchingTest, TexturesOffTheGpuAreSkippedNotDrawnBlack) {
    cache_->setGraphicsEnabled(false);  // keeps the textures, drops their pixels
    // A green background tells a skipped quad from one drawn black.
    renderer_->setClearColor({0, 1, 0, 1});
    renderer_->beginFrame();
    stamp(textures_[0], 0, 0);
    renderer_->endFrame();
    EXPECT_EQ(renderer_->drawCalls(), 0u);
    EXPECT_TRUE(near(screenPixel(1, 1), {0, 255, 0, 255}));
}

}  // namespace
}  // namespace pixeltest
