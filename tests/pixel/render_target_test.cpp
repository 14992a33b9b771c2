#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/base/Log.h"
#include "tests/pixel/PixelTest.h"

namespace pixeltest {
namespace {

using RenderTargetTest = PixelTest;

const Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255};
const Color4B kClear{0, 0, 0, 0};

TEST_F(RenderTargetTest, PushingAgainKeepsWhatWasDrawn) {
    RenderTarget target(renderer_.get(), Size(32, 32));
    EXPECT_TRUE(near(at(target.readPixels(), 5, 5), kClear)) << "a new target is transparent";
    renderer_->pushTarget(target);
    draw(nullptr, rectQuad(0, 0, 16, 32, kRed));
    renderer_->popTarget();
    renderer_->beginFrame();  // a frame in between changes nothing in the target
    renderer_->endFrame();
    // Pushing must not clear: the second quad covers only the right half, so red on the left can
    // only come from the first push.
    renderer_->pushTarget(target);
    draw(nullptr, rectQuad(16, 0, 16, 32, kBlue));
    renderer_->popTarget();
    Image pixels = target.readPixels();
    EXPECT_TRUE(near(at(pixels, 4, 4), kRed));
    EXPECT_TRUE(near(at(pixels, 28, 4), kBlue));
}

// A target made mid-frame, while the screen or another target is bound, clears only itself.
TEST_F(RenderTargetTest, ANewTargetLeavesWhatIsBoundAsItWas) {
    RenderTarget outer(renderer_.get(), Size(32, 32));
    renderer_->beginFrame();
    draw(nullptr, rectQuad(0, 0, 64, 64, kBlue));
    // The blue has to be in the framebuffer before the next target is made. Left waiting, it would
    // be drawn later and hide a clear that hit the screen by mistake. The same holds for the red
    // in the outer target.
    renderer_->flush();
    RenderTarget madeOnScreen(renderer_.get(), Size(16, 16));
    renderer_->pushTarget(outer);
    draw(nullptr, rectQuad(0, 0, 32, 32, kRed));
    renderer_->flush();
    RenderTarget madeInTarget(renderer_.get(), Size(16, 16));
    renderer_->popTarget();
    renderer_->endFrame();
    EXPECT_TRUE(near(screenPixel(5, 5), kBlue));
    EXPECT_TRUE(near(at(outer.readPixels(), 5, 5), kRed));
    EXPECT_TRUE(near(at(madeInTarget.readPixels(), 5, 5), kClear));
}

// What a target knows of where it was drawn into, so that showing it fills no more than that.
TEST_F(RenderTargetTest, KnowsTheAreaDrawnIntoSinceItWasClearedTransparent) {
    RenderTarget target(renderer_.get(), Size(32, 32));
    auto area = [&] {
        // A plain vector makes a failed comparison print all four numbers.
        Rect r = target.drawnArea();
        return std::vector<float>{r.minX(), r.minY(), r.size.width, r.size.height};
    };
    EXPECT_EQ(area(), (std::vector<float>{0, 0, 0, 0})) << "a new target is empty";
    renderer_->pushTarget(target);
    draw(nullptr, rectQuad(4, 6, 8, 2, kRed));
    draw(nullptr, rectQuad(20, 10, 4, 4, kBlue));
    draw(nullptr, rectQuad(28, -8, 16, 12, kGreen));  // cut to the target
    renderer_->popTarget();
    // The area is one box around all three quads. Green is cut to x 28 to 32 and y 0 to 4, red
    // starts at x = 4, and blue ends at y = 14, which gives a width of 28 and a height of 14.
    EXPECT_EQ(area(), (std::vector<float>{4, 0, 28, 14}));
    target.clear({0, 0, 0, 0});
    EXPECT_EQ(area(), (std::vector<float>{0, 0, 0, 0}));
    target.clear({0, 0.5f, 0, 0.5f});  // a colour fills it all
    EXPECT_EQ(area(), (std::vector<float>{0, 0, 32, 32}));
}

// An eraser's pair only takes away: where nothing was drawn it has nothing to do, so it
// neither costs fill there nor widens what the target shows.
TEST_F(RenderTargetTest, AnEraserTakesAwayOnlyWhereSomethingWasDrawn) {
    const BlendFunc erase{blend::ZERO, blend::ONE_MINUS_SRC_ALPHA};
    RenderTarget target(renderer_.get(), Size(32, 32));
    renderer_->pushTarget(target);
    draw(nullptr, rectQuad(0, 0, 8, 8, kBlue), erase);  // still transparent: nothing to take
    renderer_->flush();
    EXPECT_EQ(renderer_->drawCalls(), 0u);
    draw(nullptr, rectQuad(4, 4, 16, 16, kRed));
    renderer_->flush();
    renderer_->resetStats();
    draw(nullptr, rectQuad(24, 24, 8, 8, kBlue), erase);  // beside the red: nothing there
    draw(nullptr, rectQuad(0, 0, 8, 8, kBlue), erase);    // over the red's corner
    renderer_->popTarget();
    EXPECT_EQ(renderer_->quadsDrawn(), 1u);
    Rect r = target.drawnArea();
    EXPECT_EQ((std::vector<float>{r.minX(), r.minY(), r.size.width, r.size.height}),
              (std::vector<float>{4, 4, 16, 16}));
    Image pixels = target.readPixels();
    EXPECT_TRUE(near(at(pixels, 6, 6), kClear)) << "the corner is erased";
    EXPECT_TRUE(near(at(pixels, 12, 12), kRed));
}

TEST_F(RenderTargetTest, ClearReplacesEverythingInDrawingOrder) {
    RenderTarget target(renderer_.get(), Size(32, 32));
    renderer_->pushTarget(target);
    draw(nullptr, rectQuad(0, 0, 32, 32, kRed));
    target.clear({0, 0.5f, 0, 0.5f});  // while pushed: the red quad must go first
    draw(nullptr, rectQuad(0, 0, 8, 8, kBlue));
    renderer_->popTarget();
    Image pixels = target.readPixels();
    // Half of 255 is 127.5, so the tolerance of one step accepts either rounding. Red here would
    // mean the waiting quad was drawn after the clear.
    EXPECT_TRUE(near(at(pixels, 20, 20), {0, 128, 0, 128}));
    EXPECT_TRUE(near(at(pixels, 2, 2), kBlue));
    EXPECT_EQ(pixels.width(), 32);
}

// Emptying clears only what was drawn: odd edges at an odd scale, a quad past the edge and a
// clip pushed meanwhile must still leave no pixel behind, and the clip must hold afterwards.
TEST_F(RenderTargetTest, EmptyingLeavesNothingOfWhatWasDrawnAndKeepsTheClip) {
    RenderTarget target(renderer_.get(), Size(64, 64), 40, 40);
    renderer_->pushTarget(target);
    draw(nullptr, rectQuad(40.3f, 20.7f, 7.9f, 5.2f, kRed));
    draw(nullptr, rectQuad(50, 50, 30, 30, kBlue));
    renderer_->pushScissor(Rect(0, 0, 32, 64));  // the target's left half
    target.clear({0, 0, 0, 0});
    draw(nullptr, rectQuad(0, 0, 64, 64, kGreen));
    renderer_->popScissor();
    renderer_->popTarget();
    Image pixels = target.readPixels();
    int wrong = 0;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            wrong += !near(pixels.pixel(x, y), x < 20 ? kGreen : kClear);
    EXPECT_EQ(wrong, 0);
    target.clear({0, 0, 0, 0});  // after a whole-target draw, the whole target
    renderer_->pushTarget(target);
    draw(nullptr, rectQuad(0, 0, 64, 64, kRed));
    renderer_->popTarget();
    target.clear({0, 0, 0, 0});
    EXPECT_TRUE(near(at(target.readPixels(), 39, 0), kClear));
    EXPECT_TRUE(near(at(target.readPixels(), 0, 39), kClear));
}

TEST_F(RenderTargetTest, DrawsUprightOnTheScreenWithFlippedV) {
    RenderTarget target(renderer_.get(), Size(64, 64), 32, 32);  // half the pixels
    EXPECT_TRUE(target.texture()->flippedY());
    EXPECT_EQ(target.texture()->contentSize(), Size(64, 64));
    EXPECT_EQ(target.texture()->pixelsWide(), 32);
    renderer_->pushTarget(target);
    // The target is 64 units high but has 32 rows, so units 32 to 64 become the upper 16 rows.
    draw(nullptr, rectQuad(0, 32, 64, 32, kRed));  // top half, in the target's design units
    draw(nullptr, rectQuad(0, 0, 64, 32, kBlue));
    renderer_->popTarget();
    Image pixels = target.readPixels();
    EXPECT_TRUE(near(pixels.pixel(5, 2), kRed)) << "read back top-down";
    EXPECT_TRUE(near(pixels.pixel(5, 29), kBlue));

    renderer_->beginFrame();
    Quad q = rectQuad(0, 0, 64, 64);
    // rectQuad() puts v = 0 at the top edge, but a target's first row is its bottom one, so v is
    // swapped to show the picture upright.
    std::swap(q.bl.v, q.tl.v);
    std::swap(q.br.v, q.tr.v);
    draw(target.texture(), q);
    renderer_->endFrame();
    EXPECT_TRUE(near(screenPixel(10, 60), kRed));
    EXPECT_TRUE(near(screenPixel(10, 3), kBlue));
}

TEST_F(RenderTargetTest, TakesItsPixelSizeFromTheScreenScale) {
    // The 64 × 64 design canvas is squeezed into a viewport 32 pixels wide. It is set before the
    // target is made, which then gets 40 × 0.5 = 20 by 20 × 1 = 20 pixels.
    renderer_->setScreen(context_->framebuffer(), 64, 64, {0, 0, 32, 64});  // 0.5 × 1
    RenderTarget target(renderer_.get(), Size(40, 20));
    EXPECT_EQ(target.pixelsWide(), 20);
    EXPECT_EQ(target.pixelsHigh(), 20);
}

// Collects log lines for as long as it lives. The sink holds a pointer to this object, so the
// destructor removes it, even when an assertion leaves the test early. A copy would break this,
// since destroying it would remove the sink too.
struct LogLines {
    LogLines() {
        setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogLines() { setLogSink({}); }
    std::vector<std::string> lines;
};

TEST_F(RenderTargetTest, SavesAPngThatDecodesToTheSamePicture) {
    RenderTarget target(renderer_.get(), Size(32, 32));
    target.clear({0, 0, 0, 0});
    renderer_->pushTarget(target);
    // PNG stores colour not multiplied by alpha, so a half-transparent quad is where saving and
    // loading can shift a value by rounding. The comparison below therefore uses near().
    draw(nullptr, rectQuad(0, 0, 16, 16, {60, 120, 30, 128}));
    draw(nullptr, rectQuad(16, 16, 16, 16, kGreen));
    renderer_->popTarget();
    std::string path =
        std::filesystem::temp_directory_path() / ("rt_save_" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(target.saveToFile(path));
    auto bytes = FileSystem::readFile(path);
    // The file is deleted before the next assertion can end the test and leave it behind.
    std::remove(path.c_str());
    ASSERT_TRUE(bytes);
    auto decoded = Image::decodePng(bytes->data(), bytes->size());
    ASSERT_TRUE(decoded);
    Image pixels = target.readPixels();
    ASSERT_EQ(decoded->width(), 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            ASSERT_TRUE(near(decoded->pixel(x, y), pixels.pixel(x, y))) << x << "," << y;
        }
    }

    // Created only now, so the count covers the failed save alone: one line for a folder that does
    // not exist.
    LogLines log;
    EXPECT_FALSE(target.saveToFile("/nonexistent-dir/face.png"));
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(RenderTargetTest, WithoutGraphicsKeepsACpuPictureThatSaves) {
    RenderTarget target(nullptr, Size(8, 4));
    EXPECT_TRUE(target.valid());
    target.clear({0.2f, 0.4f, 0, 1});
    // Exact equality works here because 0.2 × 255 = 51 and 0.4 × 255 = 102 are whole numbers. (7,
    // 3) is the last pixel of the 8 × 4 picture, at one pixel per unit.
    EXPECT_EQ(target.readPixels().pixel(7, 3), (Color4B{51, 102, 0, 255}));
    std::string path =
        std::filesystem::temp_directory_path() / ("rt_cpu_" + std::to_string(getpid()) + ".png");
    EXPECT_TRUE(target.saveToFile(path));
    std::remove(path.c_str());
}

}  // namespace
}  // namespace pixeltest
