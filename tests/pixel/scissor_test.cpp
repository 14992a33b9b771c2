#include "tests/pixel/PixelTest.h"

namespace pixeltest {
namespace {

const Color4B kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255};

// The game's canvas on a small screen: 768 × 1024 design units on 96 × 128 pixels, so one
// pixel is 8 units and a clip that ignored the scale would miss by far.
class ScissorTest : public PixelTest {
protected:
    ScissorTest() : PixelTest(96, 128, 768, 1024) {}

    void fill(Color4B c) { draw(nullptr, rectQuad(0, 0, 768, 1024, c)); }

    // Pixels inside [x0, x1) × [y0, y1) are `in`, the ones just outside each edge are `out`.
    void expectBox(const Image& shot, int x0, int y0, int x1, int y1, Color4B in, Color4B out) {
        EXPECT_TRUE(near(at(shot, x0, y0), in)) << "bottom left";
        EXPECT_TRUE(near(at(shot, x1 - 1, y1 - 1), in)) << "top right";
        EXPECT_TRUE(near(at(shot, x0 - 1, y0), out)) << "left of it";
        EXPECT_TRUE(near(at(shot, x1, y1 - 1), out)) << "right of it";
        EXPECT_TRUE(near(at(shot, x0, y0 - 1), out)) << "below it";
        EXPECT_TRUE(near(at(shot, x1 - 1, y1), out)) << "above it";
    }
};

TEST_F(ScissorTest, ClipsTheScreenInDesignUnits) {
    renderer_->beginFrame();
    renderer_->pushScissor(Rect(80, 160, 320, 400));  // pixels 10..50 × 20..70
    fill(kWhite);
    renderer_->popScissor();
    renderer_->endFrame();
    expectBox(renderer_->readScreen(), 10, 20, 50, 70, kWhite, kBlack);
}

TEST_F(ScissorTest, NestedClipsIntersectAndPopBack) {
    renderer_->beginFrame();
    renderer_->pushScissor(Rect(80, 160, 320, 400));
    renderer_->pushScissor(Rect(240, 0, 528, 296));  // ∩ = 240..400 × 160..296
    fill(kWhite);
    renderer_->popScissor();
    draw(nullptr, rectQuad(0, 800, 768, 224, kRed));  // outer clip again: 10..50 × 20..70
    draw(nullptr, rectQuad(0, 480, 768, 80, kRed));   // rows 60..70 of it
    renderer_->popScissor();
    renderer_->endFrame();
    Image shot = renderer_->readScreen();
    expectBox(shot, 30, 20, 50, 37, kWhite, kBlack);
    EXPECT_TRUE(near(at(shot, 12, 65), kRed));
    EXPECT_TRUE(near(at(shot, 9, 65), kBlack));
    EXPECT_TRUE(near(at(shot, 12, 110), kBlack));
}

TEST_F(ScissorTest, DisjointClipsDrawNothing) {
    renderer_->beginFrame();
    renderer_->pushScissor(Rect(0, 0, 100, 100));
    renderer_->pushScissor(Rect(400, 400, 100, 100));
    fill(kWhite);
    renderer_->popScissor();
    renderer_->popScissor();
    renderer_->endFrame();
    Image shot = renderer_->readScreen();
    EXPECT_TRUE(near(at(shot, 5, 5), kBlack));
    EXPECT_TRUE(near(at(shot, 55, 55), kBlack));
}

TEST_F(ScissorTest, ClipsARenderTargetThroughItsOwnScale) {
    // 64 × 64 design units on 32 × 32 pixels.
    RenderTarget target(renderer_.get(), Size(64, 64), 32, 32);
    renderer_->beginFrame();
    renderer_->pushScissor(Rect(0, 0, 8, 8));  // the screen's clip does not reach the target
    renderer_->pushTarget(target);
    renderer_->pushScissor(Rect(16, 16, 32, 24));  // pixels 8..24 × 8..20
    draw(nullptr, rectQuad(0, 0, 64, 64, kWhite));
    renderer_->popScissor();
    draw(nullptr, rectQuad(0, 60, 64, 4, kRed));  // unclipped inside the target
    renderer_->popTarget();
    fill(kRed);  // the screen's clip holds again after the target
    renderer_->popScissor();
    renderer_->endFrame();

    Image pixels = target.readPixels();
    expectBox(pixels, 8, 8, 24, 20, kWhite, {0, 0, 0, 0});
    EXPECT_TRUE(near(at(pixels, 3, 31), kRed));
    Image shot = renderer_->readScreen();
    EXPECT_TRUE(near(at(shot, 0, 0), kRed));
    EXPECT_TRUE(near(at(shot, 1, 1), kBlack)) << "8 units is one pixel";
}

// A runner between screenshots: the unseen screen is left as it was, a target drawn inside
// the frame gets every pixel, and the next seen frame draws the screen with its clips again.
TEST_F(ScissorTest, AnUnseenScreenIsSkippedButItsTargetsAreDrawn) {
    renderer_->beginFrame();
    fill(kRed);
    renderer_->endFrame();
    RenderTarget target(renderer_.get(), Size(64, 64), 32, 32);
    renderer_->setScreenSeen(false);
    renderer_->beginFrame();
    fill(kWhite);
    renderer_->pushScissor(Rect(0, 0, 8, 8));
    renderer_->pushTarget(target);
    renderer_->pushScissor(Rect(16, 16, 32, 24));
    draw(nullptr, rectQuad(0, 0, 64, 64, kWhite));
    renderer_->popScissor();
    renderer_->popTarget();
    fill(kWhite);
    renderer_->popScissor();
    renderer_->endFrame();
    expectBox(target.readPixels(), 8, 8, 24, 20, kWhite, {0, 0, 0, 0});
    Image unseen = renderer_->readScreen();
    EXPECT_TRUE(near(at(unseen, 5, 5), kRed)) << "the screen was drawn while unseen";
    EXPECT_TRUE(near(at(unseen, 95, 127), kRed));

    renderer_->setScreenSeen(true);
    renderer_->beginFrame();
    renderer_->pushScissor(Rect(80, 160, 320, 400));
    fill(kWhite);
    renderer_->popScissor();
    renderer_->endFrame();
    expectBox(renderer_->readScreen(), 10, 20, 50, 70, kWhite, kBlack);
}

// A letterboxed screen: the canvas sits in a centred viewport and the clip follows it.
class LetterboxTest : public PixelTest {
protected:
    LetterboxTest() : PixelTest(100, 100, 90, 160) {}
};

TEST_F(LetterboxTest, BarsStayBlackAndClipsFollowTheViewport) {
    Viewport box = GLRenderer::fitAspect(100, 100, 9, 16);
    EXPECT_EQ(box, (Viewport{22, 0, 56, 100}));
    renderer_->setScreen(context_->framebuffer(), 100, 100, box);
    renderer_->setClearColor({0, 0, 1, 1});
    renderer_->beginFrame();
    renderer_->pushScissor(Rect(0, 0, 45, 80));  // the canvas' lower left quarter
    draw(nullptr, rectQuad(0, 0, 90, 160, kWhite));
    renderer_->popScissor();
    renderer_->endFrame();
    Image shot = renderer_->readScreen();
    EXPECT_TRUE(near(at(shot, 10, 50), kBlack)) << "bar";
    EXPECT_TRUE(near(at(shot, 90, 50), kBlack)) << "bar";
    EXPECT_TRUE(near(at(shot, 22, 0), kWhite));
    EXPECT_TRUE(near(at(shot, 49, 49), kWhite));
    EXPECT_TRUE(near(at(shot, 50, 49), {0, 0, 255, 255}));
    EXPECT_TRUE(near(at(shot, 49, 50), {0, 0, 255, 255}));
    EXPECT_TRUE(near(at(shot, 77, 99), {0, 0, 255, 255}));
}

}  // namespace
}  // namespace pixeltest
