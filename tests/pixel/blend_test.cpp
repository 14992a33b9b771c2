/*
 * Compares the renderer's blending with the same arithmetic done on the CPU. factor() and
 * blended() work out the expected pixel, while drawPairs() draws each blend pair into its own
 * cell, once in a render target and once on the screen. The remaining tests use fixed numbers for
 * single effects: erasing with a brush, painting only on covered parts, and tinting by vertex
 * colour. Colours are premultiplied, and results may differ by one step because of rounding.
 */
#include <algorithm>
#include <cmath>

#include "tests/pixel/PixelTest.h"

namespace pixeltest {
namespace {

using BlendTest = PixelTest;

// What GL computes for one channel: source × its factor + destination × its factor.
float factor(uint32_t f, int channel, Color4B s, Color4B d) {
    // Factors are fractions from 0 to 1, while the colours they scale stay in 0 to 255.
    auto n = [](uint8_t v) { return v / 255.f; };
    float sc[4] = {n(s.r), n(s.g), n(s.b), n(s.a)}, dc[4] = {n(d.r), n(d.g), n(d.b), n(d.a)};
    switch (f) {
        case blend::ZERO:
            return 0;
        case blend::ONE:
            return 1;
        case blend::SRC_COLOR:
            // The colour factors differ by channel, and for channel 3 they are the alpha itself.
            return sc[channel];
        case blend::ONE_MINUS_SRC_COLOR:
            return 1 - sc[channel];
        case blend::SRC_ALPHA:
            return sc[3];
        case blend::ONE_MINUS_SRC_ALPHA:
            return 1 - sc[3];
        case blend::DST_ALPHA:
            return dc[3];
        case blend::ONE_MINUS_DST_ALPHA:
            return 1 - dc[3];
        case blend::DST_COLOR:
            return dc[channel];
        case blend::ONE_MINUS_DST_COLOR:
            return 1 - dc[channel];
    }
    return 0;
}

// Sums above 255 are cut off, as in a framebuffer with 8 bits a channel. With DST_ALPHA and ONE, a
// source alpha of 200 over 160 gives 200 × 160 / 255 + 160 = 285, stored as 255. Red 200 over 100
// gives 125 + 100 = 225 and needs no cut.
Color4B blended(BlendFunc f, Color4B s, Color4B d) {
    uint8_t out[4];
    const uint8_t sv[4] = {s.r, s.g, s.b, s.a}, dv[4] = {d.r, d.g, d.b, d.a};
    for (int c = 0; c < 4; ++c) {
        float v = sv[c] * factor(f.src, c, s, d) + dv[c] * factor(f.dst, c, s, d);
        out[c] = uint8_t(std::lround(std::min(255.f, v)));
    }
    return {out[0], out[1], out[2], out[3]};
}

// The position in this list picks the cell in drawPairs() and in the checks. Eight pairs fill two
// rows of four; a ninth would start a row at y = 32, outside the 64 × 32 target.
const BlendFunc kPairs[] = {
    BlendFunc::premultiplied(),
    {blend::ZERO, blend::ONE_MINUS_SRC_ALPHA},  // erase
    {blend::DST_ALPHA, blend::ONE},             // paint only where there is paint
    BlendFunc::additive(),
    {blend::ONE, blend::ZERO},
    {blend::DST_COLOR, blend::ZERO},
    {blend::ONE_MINUS_DST_ALPHA, blend::ONE},
    {blend::SRC_COLOR, blend::ONE_MINUS_SRC_COLOR},
};
const Color4B kSource{200, 40, 120, 200};   // premultiplied texture pixel
const Color4B kVertex{255, 128, 255, 255};  // tints green to half
// An alpha between the extremes matters: at 255 or 0 the destination alpha factors would look the
// same as ONE or ZERO.
const Color4B kDest{100, 60, 20, 160};

// One cell per pair in one frame, alternating with the destination fills, so that a batch
// that ignored a blend change would show in the next cell.
void drawPairs(Texture2D* source, Renderer& r) {
    for (size_t i = 0; i < std::size(kPairs); ++i) {
        // Cells are 16 units wide and high, so pair 5 starts at (16, 16).
        float x = float(i % 4) * 16, y = float(i / 4) * 16;
        Quad dst = rectQuad(x, y, 16, 16, kDest);
        // ONE and ZERO store kDest exactly, alpha included, whatever the cell held before.
        r.drawQuads(nullptr, {blend::ONE, blend::ZERO}, &dst, 1);
        // The source leaves a margin of 4 units, so a cell shows the blended result at offset 8
        // and the bare destination at offset 1.
        Quad src = rectQuad(x + 4, y + 4, 8, 8, kVertex);
        r.drawQuads(source, kPairs[i], &src, 1);
    }
}

// This is the source colour that reaches blending, after the texture is multiplied by kVertex.
// Only green changes, because the other vertex channels are 255: 40 × 128 / 255 rounds to 20.
Color4B tinted() {
    return {kSource.r, uint8_t(std::lround(kSource.g * 128 / 255.f)), kSource.b, kSource.a};
}

TEST_F(BlendTest, EveryPairIsObeyedInARenderTarget) {
    Texture2D* source = solid("source", 4, 4, kSource);
    RenderTarget target(renderer_.get(), Size(64, 32));
    renderer_->beginFrame();
    renderer_->pushTarget(target);
    drawPairs(source, *renderer_);
    renderer_->popTarget();
    renderer_->endFrame();
    Image pixels = target.readPixels();
    for (size_t i = 0; i < std::size(kPairs); ++i) {
        int x = int(i % 4) * 16, y = int(i / 4) * 16;
        SCOPED_TRACE(testing::Message() << "pair " << i);
        EXPECT_TRUE(near(at(pixels, x + 8, y + 8), blended(kPairs[i], tinted(), kDest)));
        EXPECT_TRUE(near(at(pixels, x + 1, y + 1), kDest)) << "outside the source quad";
    }
}

TEST_F(BlendTest, EveryPairIsObeyedOnTheScreen) {
    Texture2D* source = solid("source", 4, 4, kSource);
    renderer_->beginFrame();
    drawPairs(source, *renderer_);
    renderer_->endFrame();
    Image shot = renderer_->readScreen();
    for (size_t i = 0; i < std::size(kPairs); ++i) {
        int x = int(i % 4) * 16, y = int(i / 4) * 16;
        SCOPED_TRACE(testing::Message() << "pair " << i);
        // Colour is still computed from the destination alpha of 160, so the screen has to store
        // alpha while blending. With DST_ALPHA and ONE, red should be 225; an opaque destination
        // would give 255.
        Color4B expected = blended(kPairs[i], tinted(), kDest);
        expected.a = 255;  // the screen reads back opaque
        EXPECT_TRUE(near(at(shot, x + 8, y + 8), expected));
    }
}

// A 16×16 brush: opaque core 4..12, half-transparent ring 2..14, transparent border. Drawn
// one texel per pixel, so filtering mixes nothing.
Image brush() {
    Image image(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            bool core = x >= 4 && x < 12 && y >= 4 && y < 12;
            bool ring = x >= 2 && x < 14 && y >= 2 && y < 14;
            uint8_t a = core ? 255 : ring ? 128 : 0;
            // All four channels are equal, which makes this premultiplied white.
            image.setPixel(x, y, {a, a, a, a});
        }
    }
    return image;
}

TEST_F(BlendTest, EraseCutsTheBrushShapeOutOfARenderTarget) {
    Texture2D* b = cache_->addImage("brush", brush());
    RenderTarget paint(renderer_.get(), Size(64, 64));
    paint.clear({0.8f, 0.4f, 0.2f, 1});
    renderer_->pushTarget(paint);
    // The brush lands with its corner at (8, 8), so the core covers 12 to 20 and the ring 10 to 22
    // on both axes. Only the brush's alpha counts, as its colour is multiplied by ZERO.
    draw(b, rectQuad(8, 8, 16, 16), {blend::ZERO, blend::ONE_MINUS_SRC_ALPHA});
    renderer_->popTarget();
    Image pixels = paint.readPixels();
    EXPECT_TRUE(near(at(pixels, 16, 16), {0, 0, 0, 0})) << "core erased";
    // The ring keeps 127 / 255 of the paint, so 204, 102, 51, 255 become about 102, 51, 25, 127.
    EXPECT_TRUE(near(at(pixels, 11, 16), {102, 51, 25, 127})) << "ring half erased";
    EXPECT_TRUE(near(at(pixels, 9, 9), {204, 102, 51, 255})) << "brush border untouched";
    EXPECT_TRUE(near(at(pixels, 48, 48), {204, 102, 51, 255})) << "outside the brush";

    // Drawn over green, the hole shows green.
    renderer_->setClearColor({0, 1, 0, 1});
    renderer_->beginFrame();
    Quad whole = rectQuad(0, 0, 64, 64);
    std::swap(whole.bl.v, whole.tl.v);  // render target rows are bottom-up
    std::swap(whole.br.v, whole.tr.v);
    draw(paint.texture(), whole);
    renderer_->endFrame();
    // The hole has neither colour nor alpha left, so the premultiplied blend adds nothing to the
    // background.
    EXPECT_TRUE(near(screenPixel(16, 16), {0, 255, 0, 255}));
    EXPECT_TRUE(near(screenPixel(48, 48), {204, 102, 51, 255}));
}

TEST_F(BlendTest, DstAlphaOnePaintsOnlyWhereTheTargetIsOpaque) {
    RenderTarget face(renderer_.get(), Size(64, 64));
    renderer_->pushTarget(face);
    draw(nullptr, rectQuad(0, 0, 32, 64, {200, 150, 100, 255}));  // opaque left half
    draw(nullptr, rectQuad(32, 0, 16, 64, {50, 40, 30, 128}));    // half-covered strip
    // The layer (blush) over everything, once.
    draw(nullptr, rectQuad(0, 0, 64, 64, {40, 0, 20, 255}), {blend::DST_ALPHA, blend::ONE});
    renderer_->popTarget();
    Image pixels = face.readPixels();
    EXPECT_TRUE(near(at(pixels, 10, 10), {240, 150, 120, 255}));
    // The layer adds 40 × 128 / 255 = 20 to red, giving 70. Alpha rises to full as well, so laying
    // it on a second time would add the whole 40; the layer must be drawn just once.
    EXPECT_TRUE(near(at(pixels, 40, 10), {70, 40, 40, 255}));
    EXPECT_TRUE(near(at(pixels, 56, 10), {0, 0, 0, 0})) << "transparent part stays empty";
}

// Red is 200 × 128 / 255 = 100, and alpha 255 becomes 128. Stretching the texture does no harm,
// since its texels are all the same colour.
TEST_F(BlendTest, VertexColourMultipliesTheTexture) {
    Texture2D* t = solid("t", 2, 2, {200, 100, 50, 255});
    RenderTarget target(renderer_.get(), Size(16, 16));
    renderer_->pushTarget(target);
    draw(t, rectQuad(0, 0, 16, 16, {128, 128, 128, 128}), {blend::ONE, blend::ZERO});
    renderer_->popTarget();
    EXPECT_TRUE(near(at(target.readPixels(), 8, 8), {100, 50, 25, 128}));
}

}  // namespace
}  // namespace pixeltest
