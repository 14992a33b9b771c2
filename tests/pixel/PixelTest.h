#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/base/FileSystem.h"
#include "engine/director/Director.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/TextureCache.h"
#include "hosts/headless/EglContext.h"

namespace engine {
inline std::ostream& operator<<(std::ostream& os, const Color4B& c) {
    return os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace engine

namespace pixeltest {

using namespace engine;

// Puts the director on a headless context of width x height pixels showing the game's
// 768 x 1024 exact-fit canvas, with graphics on.
inline ::testing::AssertionResult startDirectorOn(headless::EglContext& context, int width,
                                                  int height) {
    if (!context.valid()) return ::testing::AssertionFailure() << context.error();
    Director& d = Director::instance();
    d.sharedView().setFrameSize(width, height);
    d.setOpenGLView(&d.sharedView());
    d.sharedView().setDesignResolution(768, 1024, View::Policy::ExactFit);
    d.setGraphicsAvailable(true);
    d.setScreen(context.framebuffer(), width, height);
    d.startGraphics();
    if (!d.glRenderer()) return ::testing::AssertionFailure() << "no renderer";
    return ::testing::AssertionSuccess();
}

// Channels within one step of each other: blending rounds in the last bit.
inline ::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance = 1) {
    auto close = [&](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) <= tolerance; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b) &&
        close(actual.a, expected.a)) {
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "got " << actual << ", expected " << expected;
    return failure;
}

// An axis-aligned quad in window design units showing the whole texture.
inline Quad rectQuad(float x, float y, float w, float h, Color4B color = {}) {
    Quad q;
    q.bl = {x, y, 0, 1, color};
    q.br = {x + w, y, 1, 1, color};
    q.tl = {x, y + h, 0, 0, color};
    q.tr = {x + w, y + h, 1, 0, color};
    return q;
}

// A headless context whose screen is width × height pixels showing a design canvas of
// designW × designH units; the texture cache has graphics on.
class PixelTest : public ::testing::Test {
protected:
    explicit PixelTest(int width = 64, int height = 64, float designW = 64, float designH = 64)
        : width_(width), height_(height), design_(designW, designH) {}

    void SetUp() override { makeContext(); }

    void makeContext() {
        context_ = std::make_unique<headless::EglContext>(width_, height_);
        ASSERT_TRUE(context_->valid()) << context_->error();
        if (!renderer_) {
            renderer_ = std::make_unique<GLRenderer>(design_);
            cache_ = std::make_unique<TextureCache>(files_);
            cache_->setGraphicsEnabled(true);
        }
        ASSERT_TRUE(renderer_->valid());
        renderer_->setScreen(context_->framebuffer(), width_, height_);
        renderer_->setClearColor({0, 0, 0, 1});
    }

    // The context goes away and a new one comes, as when a phone switches apps.
    void loseContext() {
        renderer_->saveTargets();
        context_.reset();
        makeContext();
        ASSERT_TRUE(renderer_->contextRecreated());
        renderer_->setScreen(context_->framebuffer(), width_, height_);
        cache_->reloadAllTextures();
    }

    void TearDown() override {
        cache_.reset();
        renderer_.reset();
        context_.reset();
    }

    // A texture of one premultiplied colour, or of a picture given pixel by pixel.
    Texture2D* solid(const std::string& key, int w, int h, Color4B color) {
        Image image(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) image.setPixel(x, y, color);
        return cache_->addImage(key, image);
    }

    void draw(Texture2D* texture, const Quad& quad, BlendFunc blend = BlendFunc::premultiplied()) {
        renderer_->drawQuads(texture, blend, &quad, 1);
    }

    // The texture one texel a pixel, through its page coordinates as a sprite draws it.
    Image texels(Texture2D* t) {
        RenderTarget target(renderer_.get(), t->contentSize(), t->pixelsWide(), t->pixelsHigh());
        renderer_->pushTarget(target);
        Quad q = rectQuad(0, 0, t->contentSize().width, t->contentSize().height);
        for (QuadVertex* v : {&q.bl, &q.br, &q.tl, &q.tr})
            v->u = t->pageU(v->u), v->v = t->pageV(v->v);
        draw(t, q, {blend::ONE, blend::ZERO});
        renderer_->popTarget();
        return target.readPixels();
    }

    // A screen pixel by framebuffer coordinates, origin bottom left like the design canvas.
    Color4B screenPixel(int x, int y) {
        Image shot = renderer_->readScreen();
        return shot.pixel(x, shot.height() - 1 - y);
    }
    static Color4B at(const Image& topDown, int x, int y) {
        return topDown.pixel(x, topDown.height() - 1 - y);
    }

    int width_, height_;
    Size design_;
    FileSystem files_;
    std::unique_ptr<headless::EglContext> context_;
    std::unique_ptr<GLRenderer> renderer_;
    std::unique_ptr<TextureCache> cache_;
};

}  // namespace pixeltest
