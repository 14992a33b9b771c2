// Sprites drawn as the outline of their visible pixels show what their whole quad showed:
// every outlined picture of the built assets, turned, scaled, flipped and cut to part of itself.
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "tests/harness/GameHarness.h"
#include "tests/pixel/PixelTest.h"

namespace pixeltest {
namespace {

namespace fs = std::filesystem;

// Draws a sprite twice into a 256 by 256 frame, as its whole quad and as the quads cut from its
// outline, and compares the two read-back images pixel by pixel. The first test runs through the
// names in the asset folder's outline list, and the second builds a small folder of its own where
// most outlines must be turned down. Both lean on the same contract: makeTrimmedQuads returns
// false when the caller has to draw the whole quad, and true with a count, which may be zero, when
// its own quads are enough. The clear colour is no neutral one, so a visible pixel lost to
// trimming shows up as a difference.
constexpr int kScreen = 256;

class TrimmedSpriteTest : public PixelTest {
protected:
    TrimmedSpriteTest() : PixelTest(kScreen, kScreen, kScreen, kScreen) {}
    void SetUp() override {
        PixelTest::SetUp();
        files_.setAssetRoot(SALON_ASSET_DIR);
        renderer_->setClearColor({0.16f, 0.35f, 0.55f, 1});  // what an undrawn pixel must keep
    }
    void TearDown() override {
        // Sprites waiting in the pool still refer to textures, so they go before the base class
        // takes down what it set up.
        AutoreleasePool::instance().drain();
        PixelTest::TearDown();
    }

    // Takes the picture's name from the text before the first tab; a line without a tab is taken
    // whole, because find then returns npos. A list that cannot be opened gives an empty result,
    // which the caller has to catch.
    std::vector<std::string> outlined() const {
        std::vector<std::string> names;
        std::ifstream in(fs::path(SALON_ASSET_DIR) / "outlines.txt");
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] != '#') names.push_back(line.substr(0, line.find('\t')));
        return names;
    }

    // The frame with `sprite` drawn once, trimmed or as its quad.
    Image shot(Sprite& sprite, const Affine& world, bool trimmed, double* fill = nullptr) {
        renderer_->beginFrame();
        Quad quads[Sprite::kMaxTrimmedQuads];
        // One is the count for the whole quad; makeTrimmedQuads replaces it when it succeeds.
        size_t count = 1;
        if (!trimmed || !sprite.makeTrimmedQuads(world, quads, count))
            sprite.makeQuad(world, quads[0]);
        renderer_->drawQuads(sprite.texture(), sprite.blendFunc(), quads, count);
        renderer_->endFrame();
        // The overdraw is read after endFrame, when the frame's drawing is complete, and before
        // another frame can replace it.
        if (fill) *fill = renderer_->overdraw();
        return renderer_->readScreen();
    }
};

// Placements of a sprite on the screen: the picture's larger side about `fit` pixels.
struct Placement {
    const char* name;
    // `fit` is in screen pixels, so 700 runs past the 256 pixel screen and tests a magnified
    // middle, while 200 leaves clear margins around the picture.
    float fit, degrees;
    bool flipX, flipY;
    Rect part;  // of the picture in fractions; {0, 0, 1, 1} is all of it
};

TEST_F(TrimmedSpriteTest, EveryOutlinedPictureDrawsTheSamePixelsAsItsQuad) {
    std::vector<std::string> names = outlined();
    // Without this check a missing or empty list would let the loop below pass with nothing
    // compared.
    ASSERT_GT(names.size(), 100u) << "no outlines in " << SALON_ASSET_DIR;
    const Placement placements[] = {
        {"upright, shrunk", 200, 0, false, false, {0, 0, 1, 1}},
        {"turned, grown", 700, 33, false, false, {0, 0, 1, 1}},
        {"flipped both ways", 230, -12, true, true, {0, 0, 1, 1}},
        {"a part of the picture", 240, 0, false, false, {0.1f, 0.35f, 0.5f, 0.5f}},
        {"a flipped part, turned", 260, 71, true, true, {0.4f, 0.05f, 0.6f, 0.45f}},
    };
    size_t compared = 0, trimmedFillBelow = 0;
    int worstChannel = 0;
    size_t worstOff = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Texture2D* texture = cache_->addImage(name);
        ASSERT_NE(texture, nullptr);
        ASSERT_NE(texture->outline(), nullptr) << "listed, so outlined";
        Sprite* sprite = Sprite::createWithTexture(texture);
        Size size = texture->contentSize();
        for (const Placement& p : placements) {
            SCOPED_TRACE(p.name);
            // The fractions become texture pixels: for a 200x100 picture, {0.1, 0.35, 0.5, 0.5}
            // gives a rectangle at (20, 35) of 100x50. It is set before contentSize is read, so
            // that the scale below fits the part and not the whole picture.
            sprite->setTextureRect(Rect(p.part.minX() * size.width, p.part.minY() * size.height,
                                        p.part.size.width * size.width,
                                        p.part.size.height * size.height));
            sprite->setFlipY(p.flipY);
            Size shown = sprite->contentSize();
            float scale = p.fit / std::max(shown.width, shown.height);
            float r = p.degrees * 3.14159265f / 180, c = std::cos(r) * scale,
                  s = std::sin(r) * scale;
            // The horizontal flip negates the world matrix's x axis, while the vertical one goes
            // through the sprite's own flag, so trimming is tried against both ways of mirroring.
            float sx = p.flipX ? -c : c, sy = p.flipX ? -s : s;
            // About the middle of the screen, the sprite's centre on it.
            Affine world{sx, sy, -s, c, 0, 0};
            // The matrix has no translation yet, so this is where the centre lands by turning and
            // scaling alone. An upright 100x50 sprite at scale 2 has it at (100, 50), and the
            // shift becomes (28, 78), which puts it at (128, 128).
            Vec2 mid = world.apply(Vec2(shown.width / 2, shown.height / 2));
            world.tx = kScreen / 2.f - mid.x, world.ty = kScreen / 2.f - mid.y;

            double quadFill = 0, trimmedFill = 0;
            Image quad = shot(*sprite, world, false, &quadFill);
            Image trimmed = shot(*sprite, world, true, &trimmedFill);
            // Counted instead of demanded each time, since a picture or part that is visible right
            // to its edges leaves little or nothing to trim.
            if (trimmedFill < quadFill) ++trimmedFillBelow;
            // Inside, the two triangulations round their interpolation apart now and then.
            size_t off = 0;
            int worst = 0;
            // Steps through four bytes a pixel and compares the three colour channels; the fourth
            // is left out. A pixel's difference is its worst channel, not the sum.
            for (size_t i = 0; i < quad.byteSize(); i += 4) {
                int d = 0;
                for (size_t k = 0; k < 3; ++k)
                    d = std::max(d, std::abs(int(quad.data()[i + k]) - int(trimmed.data()[i + k])));
                worst = std::max(worst, d);
                if (d > 0) ++off;
            }
            worstChannel = std::max(worstChannel, worst);
            EXPECT_LE(worst, 2);
            // The limit is 65536 / 200 = 327 pixels, about half a percent of the screen, and the
            // check above keeps those within two steps.
            EXPECT_LE(off, size_t(kScreen * kScreen / 200)) << "pixels a step or two off";
            worstOff = std::max(worstOff, off);
            ++compared;
        }
        // The pool has to let go of the sprite first, or its texture would still count as used and
        // stay in the cache. Doing this after each picture keeps the whole asset set from piling
        // up in memory.
        AutoreleasePool::instance().drain();
        cache_->removeUnusedTextures();
    }
    EXPECT_GT(trimmedFillBelow, compared / 2) << "trimming fills fewer pixels";
    std::printf(
        "trimmed sprites: %zu pictures x placements compared, worst channel off by %d, "
        "at most %zu of %d pixels off\n",
        compared, worstChannel, worstOff, kScreen * kScreen);
}

TEST_F(TrimmedSpriteTest, APictureWithoutAFittingOutlineOrABlendThatWritesClearDrawsItsQuad) {
    testing_support::TempDir dir;
    files_.setAssetRoot(dir.path());
    Image picture(8, 8);
    picture.setPixel(4, 4, {255, 255, 255, 255});
    for (const char* name : {"dot.png", "resized.png", "plain.png", "bent.png"})
        ASSERT_TRUE(picture.savePng(dir.path() + "/" + name));
    // The square from 2 to 6 encloses the one visible pixel at (4, 4). The resized entry is well
    // formed but gives 16x16 for an 8x8 picture, and plain.png has no entry. In the bent one the
    // corner (3, 3) turns against the others: the cross products at (6, 2) and (3, 3) are 4 and
    // -8.
    std::ofstream(dir.path() + "/outlines.txt")
        << "dot.png\t8\t8\t2,2 6,2 6,6 2,6\n"
        << "resized.png\t16\t16\t2,2 6,2 6,6 2,6\n"
        << "bent.png\t8\t8\t2,2 6,2 3,3 2,6\n"  // not convex
        << "outside.png\t8\t8\t0,0 9,0 9,8\n"   // past its picture
        << "cut.png\t8\n";
    std::vector<std::string> lines;
    // Set before the first image is loaded, so that complaints about the outline list are caught
    // whenever it is read.
    setLogSink([&](const std::string& l) { lines.push_back(l); });
    struct Case {
        const char* name;
        BlendFunc blend;
        bool trimmed;
    } cases[] = {
        {"dot.png", BlendFunc::premultiplied(), true},
        {"dot.png", BlendFunc::additive(), true},
        {"dot.png", {blend::ONE, blend::ZERO}, false},  // writes its clear pixels too
        {"resized.png", BlendFunc::premultiplied(), false},
        {"plain.png", BlendFunc::premultiplied(), false},
        {"bent.png", BlendFunc::premultiplied(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = Sprite::createWithTexture(cache_->addImage(c.name));
        sprite->setBlendFunc(c.blend);
        Quad quads[Sprite::kMaxTrimmedQuads];
        size_t count = 0;
        EXPECT_EQ(sprite->makeTrimmedQuads(Affine{}, quads, count), c.trimmed);
        if (c.trimmed) {
            // An outline of four corners fits into a single quad.
            EXPECT_EQ(count, 1u);
        }
    }
    // The sink refers to the local `lines`, so it is taken away before that goes out of scope.
    setLogSink({});
    // The exact list also shows that a size mismatch and a missing entry are passed over without a
    // message, and that loading several images does not repeat the complaints.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "outlines.txt: line 3 is no outline; its image draws whole",
                         "outlines.txt: line 4 is no outline; its image draws whole",
                         "outlines.txt: line 5 is no outline; its image draws whole"}));

    // A texture rectangle beside the visible part draws nothing at all.
    Sprite* sprite = Sprite::createWithTexture(cache_->addImage("dot.png"));
    // The rectangle spans x from 6.5 to 8, while the outline ends at 6.
    sprite->setTextureRect(Rect(6.5f, 0, 1.5f, 8));
    Quad quads[Sprite::kMaxTrimmedQuads];
    // Starts at a wrong value, so the zero below has to come from the call. The true result tells
    // "nothing to draw" apart from "draw the whole quad".
    size_t count = 9;
    EXPECT_TRUE(sprite->makeTrimmedQuads(Affine{}, quads, count));
    EXPECT_EQ(count, 0u);
}

}  // namespace
}  // namespace pixeltest
