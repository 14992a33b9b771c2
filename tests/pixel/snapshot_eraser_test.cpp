// Painting by reveal, drawn for real: a snapshot in a render texture, cut by a brush along a
// stroke, the stamps of one segment in one draw call.
#include <memory>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/pixel/PixelTest.h"
#include "widgets/SnapshotEraser.h"

namespace pixeltest {
namespace {

// Draws a red square into a render texture through SnapshotEraser, erases parts of it with a
// brush, and reads pixels back to see what is left. The fixture starts the director on an
// off-screen context and runs one empty frame before adding the nodes. The tests run no further
// frame, so what they read comes from their own painter calls. Each test takes a snapshot first,
// because strokes and redraws work on what the texture already holds; GL call counts are checked
// alongside the pixels.
const Color4B kRed{255, 0, 0, 255}, kClear{0, 0, 0, 0};

// The game's 768 x 1024 canvas on 192 x 256 pixels: 4 design units a pixel.
class SnapshotEraserTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 192, kHeight = 256;

    void SetUp() override {
        Director& d = Director::instance();
        d.reset();
        context_ = std::make_unique<headless::EglContext>(kWidth, kHeight);
        ASSERT_TRUE(startDirectorOn(*context_, kWidth, kHeight));
        scene_ = Scene::create();
        d.runWithScene(scene_);
        d.mainLoop(1.0f / 60);
        texture_ = RenderTexture::create(768, 1024);
        texture_->setPosition(384, 512);
        scene_->addChild(texture_);
        face_ = solid("face", 8, kRed);
        // Covers x 128 to 640 and y 256 to 768; the sample points below are chosen against these
        // edges.
        face_->setScale(64);  // 512 units square around the centre
        face_->setPosition(384, 512);
        brush_ = solid("brush", 8, {255, 255, 255, 255});  // 8 units square
        scene_->addChild(face_);
        scene_->addChild(brush_);
        painter_ = SnapshotEraser(texture_, brush_);
    }

    void TearDown() override {
        // The director lets go of its GL objects here, so the context must still exist; swapping
        // the two lines would free them without one.
        Director::instance().reset();
        context_.reset();
    }

    Sprite* solid(const char* key, int size, Color4B color) {
        Image image(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) image.setPixel(x, y, color);
        return Sprite::createWithTexture(Director::instance().textureCache().addImage(key, image));
    }

    // The texture's pixel under a design point.
    Color4B at(float x, float y) {
        Image pixels = texture_->target().readPixels();
        // Design y runs up while image rows run down, hence the flip: (384, 512) reads column 96,
        // row 255 - 128 = 127.
        return pixels.pixel(static_cast<int>(x / 4), pixels.height() - 1 - static_cast<int>(y / 4));
    }

    std::unique_ptr<headless::EglContext> context_;
    Scene* scene_ = nullptr;
    RenderTexture* texture_ = nullptr;
    Sprite* face_ = nullptr;
    Sprite* brush_ = nullptr;
    SnapshotEraser painter_;
};

TEST_F(SnapshotEraserTest, AStrokeCutsTheSnapshotAlongItsPathOnly) {
    EXPECT_EQ(brush_->blendFunc(), SnapshotEraser::kEraseBlend);
    painter_.snapshot({face_});
    EXPECT_TRUE(near(at(384, 512), kRed)) << "the snapshot holds the face";
    EXPECT_TRUE(near(at(40, 40), kClear)) << "and nothing outside it";

    std::vector<Vec2> placed;
    // The callback has to move the brush itself; stroke only hands it each point.
    int stamps = painter_.stroke({200, 400}, {500, 400}, [&](Vec2 p) {
        placed.push_back(p);
        brush_->setPosition(p);
    });
    // One stamp per unit over 300 units, plus one because both ends are stamped.
    EXPECT_EQ(stamps, 301);
    ASSERT_EQ(placed.size(), 301u);
    EXPECT_EQ(placed.front(), Vec2(200, 400)) << "from the current point...";
    EXPECT_EQ(placed.back(), Vec2(500, 400)) << "...back to the previous one";

    // Stamps reach 4 units around each point, so the cut spans x 196 to 504 and y 396 to 404; y
    // 401 reads the pixel row for 400 to 404, wholly inside it.
    for (float x : {202.f, 300.f, 420.f, 498.f}) EXPECT_TRUE(near(at(x, 401), kClear)) << x;
    EXPECT_TRUE(near(at(300, 420), kRed)) << "above the path";
    EXPECT_TRUE(near(at(300, 380), kRed)) << "below the path";
    EXPECT_TRUE(near(at(540, 401), kRed)) << "past its end";
    EXPECT_TRUE(near(at(600, 600), kRed));
}

TEST_F(SnapshotEraserTest, OneSegmentIsOneDrawCallAndStillPointsStampOnce) {
    painter_.snapshot({face_});
    GLRenderer& gl = *Director::instance().glRenderer();
    // Zeroed before each stroke so that the snapshot's own drawing is not counted.
    gl.resetStats();
    int stamps =
        painter_.stroke({300, 300}, {300, 300.5f}, [&](Vec2 p) { brush_->setPosition(p); });
    EXPECT_EQ(stamps, 1) << "a segment shorter than a unit";
    gl.resetStats();
    stamps = painter_.stroke({150, 700}, {600, 700}, [&](Vec2 p) { brush_->setPosition(p); });
    EXPECT_EQ(stamps, 451);
    EXPECT_EQ(gl.drawCalls(), 1u);
    EXPECT_EQ(gl.quadsDrawn(), 451u);
    gl.resetStats();
    // These stamps span x 6 to 64 at y 900, clear of the face on both axes.
    stamps = painter_.stroke({10, 900}, {60, 900}, [&](Vec2 p) { brush_->setPosition(p); });
    EXPECT_EQ(stamps, 51) << "off the snapshot, the stamps are still counted...";
    EXPECT_EQ(gl.quadsDrawn(), 0u) << "...but have nothing to take away";

    gl.resetStats();
    painter_.stroke(
        {100, 600}, {200, 600}, [&](Vec2 p) { brush_->setPosition(p); }, face_);
    EXPECT_EQ(gl.drawCalls(), 2u) << "the stamps, then the picture drawn after them";
}

// Something laid over the snapshot fades by the share the face is drawn again with, and goes
// at a full redraw; a cut in the snapshot takes that share of the face.
TEST_F(SnapshotEraserTest, ARedrawFadesWhatLiesOverTheSnapshot) {
    painter_.snapshot({face_});
    painter_.stroke({200, 400}, {200, 400}, [&](Vec2 p) { brush_->setPosition(p); });
    Sprite* overlay = solid("overlay", 8, {0, 0, 200, 255});
    overlay->setScale(64);
    overlay->setPosition(384, 512);
    // Adds the overlay weighted by the alpha already there: over the face 200 blue joins 255 red,
    // while in the cut, where alpha is 0, it adds nothing.
    overlay->setBlendFunc({blend::DST_ALPHA, blend::ONE});
    scene_->addChild(overlay);
    painter_.snapshot({overlay});
    EXPECT_TRUE(near(at(384, 512), {255, 0, 200, 255}));
    // At one half, red stays 255 / 2 + 255 / 2 and blue drops from 200 to 100; the empty cut gets
    // 127.5 of red and alpha, hence the tolerance.
    painter_.redraw(std::vector<Node*>{face_}, 0.5f);
    EXPECT_TRUE(near(at(384, 512), {255, 0, 100, 255}, 2)) << "half the overlay is left";
    EXPECT_TRUE(near(at(200, 400), {128, 0, 0, 128}, 2)) << "the cut takes half the face";
    EXPECT_EQ(face_->opacity(), 255) << "its own opacity stays";
    painter_.redraw(std::vector<Node*>{face_}, 1);
    EXPECT_TRUE(near(at(384, 512), kRed)) << "the face alone";
}

TEST_F(SnapshotEraserTest, ClearEmptiesAndAMissingTextureDoesNothing) {
    painter_.snapshot({face_});
    painter_.clear();
    EXPECT_TRUE(near(at(384, 512), kClear));
    // Built without texture or brush: stroke returns 0, where ten units would otherwise give 11
    // stamps.
    SnapshotEraser none;
    EXPECT_EQ(none.stroke({0, 0}, {10, 0}, [](Vec2) {}), 0);
    none.snapshot({face_});
    none.clear();
}

}  // namespace
}  // namespace pixeltest
