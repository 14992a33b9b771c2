/*
 * Destroys the GL context in the middle of a test and checks that textures and render targets
 * still show what they did before. The base fixture's loseContext() saves target contents while
 * the old context is alive, builds a new one, restores the renderer and then reloads the cached
 * textures. The tests take a picture before and after that call and compare the two. The same
 * Texture2D and RenderTarget objects are used throughout, so pointers held elsewhere have to stay
 * usable.
 */
#include <unistd.h>

#include <filesystem>

#include "tests/pixel/PixelTest.h"

namespace pixeltest {
namespace {

namespace fs = std::filesystem;

// A 2 × 2 picture with four distinct corners, so a wrong or blank texture shows.
Image corners() {
    Image image(2, 2);
    image.setPixel(0, 0, {255, 0, 0, 255});
    image.setPixel(1, 0, {0, 255, 0, 255});
    image.setPixel(0, 1, {0, 0, 255, 255});
    image.setPixel(1, 1, {60, 60, 60, 128});
    return image;
}

class ContextLossTest : public PixelTest {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folder.
        dir_ = fs::temp_directory_path() / ("context_loss_" + std::to_string(getpid()));
        fs::create_directories(dir_);
        ASSERT_TRUE(corners().savePng((dir_ / "corners.png").string()));
        files_.setAssetRoot(dir_.string());
        PixelTest::SetUp();
    }
    void TearDown() override {
        // The cache and context go first, and the folder stays until then, so the picture can be
        // read again after a loss.
        PixelTest::TearDown();
        fs::remove_all(dir_);
    }

    Image frameWith(Texture2D* t) {
        renderer_->beginFrame();
        draw(t, rectQuad(0, 0, 64, 64));
        renderer_->endFrame();
        return renderer_->readScreen();
    }

    fs::path dir_;
};

TEST_F(ContextLossTest, TexturesComeBackWithTheSamePicture) {
    Texture2D* file = cache_->addImage("corners.png");
    // This one has no file behind its key, so it covers pictures that exist only in memory.
    Texture2D* embedded = cache_->addImage("embedded", corners());
    ASSERT_TRUE(file && embedded);
    Image before = frameWith(file);
    // Stretched to 64 pixels, the texel centres lie at 16 and 48. Samples at 8 and 56 are outside
    // them, so filtering does not mix in a neighbour.
    EXPECT_TRUE(near(before.pixel(8, 8), {255, 0, 0, 255}));

    loseContext();
    EXPECT_EQ(cache_->addImage("corners.png"), file) << "the same texture object";
    EXPECT_NE(file->glName(), 0u);
    for (Texture2D* t : {file, embedded}) {
        Image after = frameWith(t);
        for (auto [x, y] : {std::pair{8, 8}, {56, 8}, {8, 56}, {56, 56}}) {
            EXPECT_TRUE(near(after.pixel(x, y), before.pixel(x, y))) << x << "," << y;
        }
    }
}

TEST_F(ContextLossTest, ATextureFreedAfterTheLossLeavesNewTexturesAlone) {
    Texture2D* old = cache_->addImage("corners.png");
    // The extra reference keeps the object alive when the cache lets go of it. The reload then
    // does not reach it, and it still carries a name from the lost context.
    old->retain();
    cache_->removeAll();
    loseContext();
    // The new context hands out the dead name again; freeing the old texture must not
    // delete the new one.
    Texture2D* fresh = solid("fresh", 2, 2, {0, 200, 0, 255});
    old->release();
    EXPECT_TRUE(near(frameWith(fresh).pixel(30, 30), {0, 200, 0, 255}));
}

TEST_F(ContextLossTest, RenderTargetContentsSurvive) {
    RenderTarget painted(renderer_.get(), Size(32, 32));
    RenderTarget untouched(renderer_.get(), Size(8, 8));
    renderer_->pushTarget(painted);
    draw(nullptr, rectQuad(0, 0, 16, 32, {200, 100, 0, 255}));
    draw(nullptr, rectQuad(16, 0, 16, 16, {0, 0, 50, 128}));
    renderer_->popTarget();
    Image before = painted.readPixels();

    loseContext();
    Image after = painted.readPixels();
    ASSERT_EQ(after.byteSize(), before.byteSize());
    // Saved contents are copied back, not drawn again, so they must match to the byte.
    EXPECT_TRUE(std::equal(before.data(), before.data() + before.byteSize(), after.data()));
    EXPECT_TRUE(near(untouched.readPixels().pixel(4, 4), {0, 0, 0, 0}));

    // Still a working target, and its texture draws.
    renderer_->pushTarget(painted);
    draw(nullptr, rectQuad(16, 16, 16, 16, {0, 255, 0, 255}));
    renderer_->popTarget();
    Image more = painted.readPixels();
    // The new quad fills the upper right in bottom-up coordinates, which is rows 0 to 15 of this
    // top-down image.
    EXPECT_TRUE(near(more.pixel(24, 8), {0, 255, 0, 255}));
    EXPECT_TRUE(near(more.pixel(4, 4), {200, 100, 0, 255}));
    Image shot = frameWith(painted.texture());
    // The target is shown here without flipping v. The left half has one colour over its full
    // height, so the sample is right either way up.
    EXPECT_TRUE(near(shot.pixel(4, 40), {200, 100, 0, 255}));
}

}  // namespace
}  // namespace pixeltest
