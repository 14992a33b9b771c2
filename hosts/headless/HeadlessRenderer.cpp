/*
 * Owns the offscreen context and hands its framebuffer to the director as the screen. attach()
 * makes the first context, replaceContext() swaps it for another, and present() waits for a
 * frame's drawing to finish. An empty context pointer means there is nothing to draw into, and the
 * last two then do nothing.
 */
#include "hosts/headless/HeadlessRenderer.h"

#include <GLES2/gl2.h>

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "hosts/headless/EglContext.h"

namespace host {

struct HeadlessRenderer::Impl {
    std::unique_ptr<headless::EglContext> context;
};

HeadlessRenderer::HeadlessRenderer(int width, int height)
    : impl_(std::make_unique<Impl>()), width_(width), height_(height) {}

HeadlessRenderer::~HeadlessRenderer() = default;

void HeadlessRenderer::attach() {
    if (!makeContext("")) return;
    engine::Director& director = engine::Director::instance();
    director.setGraphicsAvailable(true);
    director.setScreen(impl_->context->framebuffer(), width_, height_);
}

void HeadlessRenderer::replaceContext() {
    if (!impl_->context) return;
    // Freed before makeContext() runs, because its assignment alone would build the new context
    // while the old one still existed.
    impl_->context.reset();
    if (makeContext("new "))
        engine::Director::instance().setScreen(impl_->context->framebuffer(), width_, height_);
}

bool HeadlessRenderer::makeContext(const char* which) {
    impl_->context = std::make_unique<headless::EglContext>(width_, height_);
    if (impl_->context->valid()) return true;
    engine::warn("headless: no %sOpenGL ES context (%s); running without drawing", which,
                 impl_->context->error().c_str());
    // Dropping the invalid context keeps the rule that a set pointer is a usable one.
    impl_->context.reset();
    return false;
}

void HeadlessRenderer::present() {
    if (impl_->context) glFinish();
}

}  // namespace host
